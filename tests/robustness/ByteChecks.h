#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace relvo::robustness {

// Byte comparisons that stay readable on failure when the texts are megabytes long: they tell
// the sizes and where the texts part, never the whole texts.

inline ::testing::AssertionResult sameBytes(std::string_view actual, std::string_view expected) {
    if (actual == expected) return ::testing::AssertionSuccess();
    const auto parting = std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end());
    const std::size_t at = static_cast<std::size_t>(parting.first - actual.begin());
    return ::testing::AssertionFailure() << actual.size() << " bytes where " << expected.size()
                                         << " were expected; they differ from byte " << at << ": \""
                                         << actual.substr(at, 40) << "\" instead of \"" << expected.substr(at, 40)
                                         << "\"";
}

inline ::testing::AssertionResult holds(std::string_view text, std::string_view piece) {
    if (text.find(piece) != std::string_view::npos) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "a text of " << text.size() << " bytes lacks the " << piece.size()
                                         << " bytes \"" << piece.substr(0, 120) << "\"";
}

// How many times `piece` occurs in `text`, without overlap.
inline std::size_t occurrences(std::string_view text, std::string_view piece) {
    std::size_t count = 0;
    for (std::size_t found = text.find(piece); found != std::string_view::npos;
         found = text.find(piece, found + piece.size())) {
        ++count;
    }
    return count;
}

}  // namespace relvo::robustness
