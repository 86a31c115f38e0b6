#include "text/Interruption.h"

#include <signal.h>
#include <unistd.h>

#include "text/FileIo.h"
#include "text/InterruptingSignals.h"

namespace relvo {
namespace {

extern "C" void onInterruption(int signalNumber) {
    relvo::removePendingTemporaryFile();
    ::_exit(128 + signalNumber);
}

}  // namespace

void installInterruptionHandlers() {
    // A write beyond the file size limit (ulimit -f) then fails with EFBIG, and the rewrite puts the
    // old content back and says so, instead of the program dying with the file half written. Set
    // first: once a handler below is seen in place, this one is too.
    ::signal(SIGXFSZ, SIG_IGN);
    struct sigaction action {};
    action.sa_handler = onInterruption;
    action.sa_mask = interruptingSignals();
    for (int signalNumber = 1; signalNumber < NSIG; ++signalNumber) {
        if (sigismember(&action.sa_mask, signalNumber) == 1) ::sigaction(signalNumber, &action, nullptr);
    }
}

}  // namespace relvo
