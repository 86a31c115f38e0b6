#pragma once

namespace relvo::cli {

// On SIGINT, SIGTERM and SIGHUP: removes the temporary file a rewrite is writing, if any, and ends
// the program with status 128 + the signal's number. A rewrite in place holds these signals until
// it is complete, so no file is left half written.
void installInterruptionHandlers();

}  // namespace relvo::cli
