#pragma once

#include <algorithm>
#include <cstring>
#include <string_view>

namespace relvo {

// The next "<" from `from` on, or the text's size.
inline std::size_t nextTagStart(std::string_view text, std::size_t from) {
    return std::min(text.find('<', from), text.size());
}

// True when `tag` stands at `at` in `text`. Written out so that, for a tag known when compiling,
// the comparison is a few instructions instead of a library call.
inline bool hasTagAt(std::string_view text, std::size_t at, std::string_view tag) {
    return text.size() - at >= tag.size() && std::memcmp(text.data() + at, tag.data(), tag.size()) == 0;
}

}  // namespace relvo
