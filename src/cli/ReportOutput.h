#pragma once

#include <ostream>

#include "convert/ConversionReport.h"

namespace relvo::cli {

// Prints what a conversion's report says on the error stream, with plain line ends for a terminal:
// its warnings (warningsOf), then its problem with the system's reason. Gives the exit status.
int printReport(const ConversionReport& report, std::ostream& err);

}  // namespace relvo::cli
