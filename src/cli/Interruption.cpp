/*
 * Installs one handler for SIGINT, SIGTERM and SIGHUP. It removes the pending temporary file and
 * exits at once with 128 plus the signal number.
 */
#include "cli/Interruption.h"

#include <signal.h>
#include <unistd.h>

#include "text/FileIo.h"

namespace relvo::cli {
namespace {

extern "C" void onInterruption(int signalNumber) {
    relvo::removePendingTemporaryFile();
    ::_exit(128 + signalNumber);
}

}  // namespace

void installInterruptionHandlers() {
    struct sigaction action {};
    action.sa_handler = onInterruption;
    sigemptyset(&action.sa_mask);
    // All three signals are blocked while the handler runs, so a second signal cannot interrupt
    // the removal.
    for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&action.sa_mask, signalNumber);
    for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP}) ::sigaction(signalNumber, &action, nullptr);
}

}  // namespace relvo::cli
