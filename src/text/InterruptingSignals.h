#pragma once

#include <signal.h>

namespace relvo {

// The signals that end the program by default and that come from outside it: a person (Ctrl-C,
// Ctrl-\, kill), the system (a hang-up, a closed pipe, a timer or a CPU limit) or another program
// (SIGUSR1, real-time signals). Not those of a fault in the program itself (SIGSEGV, SIGABRT...),
// nor SIGXFSZ, which the program ignores so that an over-size write fails with EFBIG.
sigset_t interruptingSignals();

}  // namespace relvo
