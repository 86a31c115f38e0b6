#pragma once

#include <string>
#include <vector>

#include "statement/Statement.h"

namespace relvo {

// The warning that lists the lines left out, one line each ("ligne 12 : ..."), in UTF-8 with CR LF
// between lines; empty when none was left out.
std::string skippedLinesText(const std::vector<SkippedLine>& skippedLines);

}  // namespace relvo
