#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "statement/Statement.h"

namespace relvo {

// The lines the warning names; it counts the others.
inline constexpr std::size_t kListedSkippedLines = 20;

// Why the line was left out, in French (UTF-8), as the warning says it after "ligne 12 : ".
std::string skippedLineReason(const SkippedLine& skipped);

// The warning for the lines left out, in UTF-8 with CR LF between lines: how many, then the first
// kListedSkippedLines one line each ("ligne 12 : ..."), then how many others ("… et 1 234 autres
// lignes"), counts grouped by thousands; empty when none was left out.
std::string skippedLinesText(const SkippedLines& skippedLines);

// The warning for a statement whose balances or operation count disagree with its operations, in
// UTF-8: the line and what disagrees.
std::string balanceMismatchText(const BalanceMismatch& mismatch);

}  // namespace relvo
