#pragma once

#include <ostream>

#include "convert/ConversionReport.h"

namespace relvo::cli {

// Prints what a conversion's report says on the error stream, with plain line ends for a terminal:
// the characters read as "?", then the problem with the system's reason, or the lines left out of
// a file written and the transactions a rewrite left as they were. Gives the exit status.
int printReport(const ConversionReport& report, std::ostream& err);

}  // namespace relvo::cli
