#pragma once

namespace relvo {

// On every interrupting signal (text/InterruptingSignals.h: SIGINT, SIGTERM, SIGHUP, SIGQUIT,
// SIGUSR1, SIGPIPE...): removes the temporary file a rewrite is writing, if any, and ends the
// program with status 128 + the signal's number. A rewrite in place holds these signals until it is
// complete, so no file is left half written. SIGXFSZ is ignored: a write over the size limit fails
// as a write error.
void installInterruptionHandlers();

}  // namespace relvo
