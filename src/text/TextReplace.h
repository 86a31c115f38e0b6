#pragma once

#include <string>
#include <string_view>

namespace relvo {

// Every occurrence of `from` (non-empty), searched left to right without overlap and with exact
// comparison, replaced by `to`, in one pass over the text.
std::string replaceAll(std::string_view text, std::string_view from, std::string_view to);

// The same replacement made inside `text`, for a `to` as long as `from` (nothing is done
// otherwise): no copy, and the same result as replaceAll since the search never looks back.
void replaceAllInPlace(std::string& text, std::string_view from, std::string_view to);

}  // namespace relvo
