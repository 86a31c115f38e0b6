#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace relvo {

// How a statement is divided into lines on screen and on paper: CR CR LF, CR LF, a lone CR and a
// lone LF each end one line (the laid-out OFX text holds CR CR LF, the bank's labels lone LFs).

// Length of the line break that starts at `index` of `text`; 0 when none starts there.
std::size_t shownLineBreakLength(std::string_view text, std::size_t index);

// The lines of `text` by that rule; a break at the very end starts no further line.
std::vector<std::string_view> shownLines(std::string_view text);

}  // namespace relvo
