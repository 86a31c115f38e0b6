#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace relvo {

// Spaces that start each continuation of a line too wide for the page.
inline constexpr std::size_t kContinuationIndent = 8;

// A line's tabs replaced by spaces up to the next multiple of eight columns.
std::string expandTabs(std::string_view line);

// The pieces a line of Windows-1252 text prints as when `columns` characters fit across the page:
// tabs expanded first, then each piece cut after its last word that fits (inside a word only when
// no space leaves room), and every continuation indented by kContinuationIndent spaces. A line
// that fits is one piece, unchanged apart from its tabs.
std::vector<std::string> wrapPrintedLine(std::string_view line, std::size_t columns);

}  // namespace relvo
