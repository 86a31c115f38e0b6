#pragma once

#include <string>
#include <string_view>

namespace relvo {

// Every occurrence of `from` (non-empty), searched left to right without overlap and with exact
// comparison, replaced by `to`, in one pass over the text.
std::string replaceAll(std::string_view text, std::string_view from, std::string_view to);

}  // namespace relvo
