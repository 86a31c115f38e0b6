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

// True when `modified` differs from `source` only by "," and "." swapped inside the value of a
// TRNAMT or BALAMT element and by NAME and MEMO swapped in tag names; both keep their length.
inline ::testing::AssertionResult onlyAmountsAndCommentTagsDiffer(std::string_view source, std::string_view modified) {
    if (source.size() != modified.size()) return ::testing::AssertionFailure() << "the length changed";
    for (std::size_t at = 0; at < source.size(); ++at) {
        if (source[at] == modified[at]) continue;
        const std::size_t open = source.rfind('<', at);
        const std::string_view tag =
            open == std::string_view::npos ? std::string_view() : source.substr(open, at - open);
        const bool separators =
            (source[at] == ',' || source[at] == '.') && (modified[at] == ',' || modified[at] == '.');
        const bool inAmount = tag.starts_with("<TRNAMT>") || tag.starts_with("<BALAMT>");
        const auto isCommentTag = [](std::string_view text) {
            return text.starts_with("<NAME>") || text.starts_with("<MEMO>") || text.starts_with("</NAME>") ||
                   text.starts_with("</MEMO>");
        };
        const bool inCommentTag = open != std::string_view::npos && at < source.find('>', open) &&
                                  isCommentTag(source.substr(open)) && isCommentTag(modified.substr(open));
        if (!(separators && inAmount) && !inCommentTag) {
            return ::testing::AssertionFailure()
                   << "byte " << at << " changed outside amounts and comment tags: \""
                   << source.substr(open == std::string_view::npos ? at : open, 40) << "\"";
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace relvo::robustness
