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

// The text with every "," and "." taken out of the values of its TRNAMT and BALAMT elements.
inline std::string withoutAmountSeparators(std::string_view text) {
    std::string kept;
    kept.reserve(text.size());
    bool inAmount = false;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '<') {
            const std::string_view rest = text.substr(at);
            inAmount = rest.starts_with("<TRNAMT>") || rest.starts_with("<BALAMT>");
            if (inAmount) {
                kept.append(rest.substr(0, 8));
                at += 7;
                continue;
            }
        }
        if (inAmount && (text[at] == ',' || text[at] == '.')) continue;
        kept += text[at];
    }
    return kept;
}

// True when `modified` differs from `source` only by "," and "." changed or taken out inside the
// value of a TRNAMT or BALAMT element and by NAME and MEMO swapped in tag names.
inline ::testing::AssertionResult onlyAmountsAndCommentTagsDiffer(std::string_view sourceText,
                                                                  std::string_view modifiedText) {
    const std::string source = withoutAmountSeparators(sourceText);
    const std::string modified = withoutAmountSeparators(modifiedText);
    if (source.size() != modified.size()) {
        return ::testing::AssertionFailure() << "the length changed outside amount separators";
    }
    for (std::size_t at = 0; at < source.size(); ++at) {
        if (source[at] == modified[at]) continue;
        const std::size_t open = source.rfind('<', at);
        const auto isCommentTag = [](std::string_view text) {
            return text.starts_with("<NAME>") || text.starts_with("<MEMO>") || text.starts_with("</NAME>") ||
                   text.starts_with("</MEMO>");
        };
        const bool inCommentTag = open != std::string::npos && at < source.find('>', open) &&
                                  isCommentTag(std::string_view(source).substr(open)) &&
                                  isCommentTag(std::string_view(modified).substr(open));
        if (!inCommentTag) {
            return ::testing::AssertionFailure()
                   << "byte " << at << " changed outside amounts and comment tags: \""
                   << std::string_view(source).substr(open == std::string::npos ? at : open, 40) << "\"";
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace relvo::robustness
