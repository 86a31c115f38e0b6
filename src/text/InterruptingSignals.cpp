#include "text/InterruptingSignals.h"

#include <initializer_list>

namespace relvo {

sigset_t interruptingSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    for (const int signalNumber : {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE, SIGVTALRM,
                                   SIGPROF, SIGIO, SIGPWR, SIGXCPU, SIGSTKFLT}) {
        sigaddset(&signals, signalNumber);
    }
    // SIGRTMIN already leaves out those the C library keeps for its threads.
    for (int signalNumber = SIGRTMIN; signalNumber <= SIGRTMAX; ++signalNumber) sigaddset(&signals, signalNumber);
    return signals;
}

}  // namespace relvo
