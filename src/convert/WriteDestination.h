#pragma once

#include <ostream>
#include <string_view>
#include <system_error>

#include "convert/ConversionReport.h"

namespace relvo {

// Writes bytes to standard output (or the stream standing for it) and flushes them; false when
// they could not all be written (a full disk, a closed pipe), `reason` then saying why as the
// system said it (an input/output error when it said nothing).
bool writeToOutput(std::ostream& out, std::string_view bytes, std::error_code& reason);

// Writes a conversion's bytes to its destination: standard output, or the file replaced whole
// (replaceFileContent). On failure, the report says so with `failureText` followed by the
// destination's name.
void writeDestination(const ConversionFiles& files, std::string_view bytes, const char* failureText,
                      ConversionReport& report);

// Records in `report` that the destination could not be written, its `writeFailure` already set:
// `failureText` followed by the destination's name, and the system's reason.
void reportWriteFailure(const ConversionFiles& files, const char* failureText, ConversionReport& report);

}  // namespace relvo
