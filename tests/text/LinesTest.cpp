/*
 * Checks splitLines, joinWithCrLf, replaceAll and replaceAllInPlace through tables of named cases,
 * each run in one loop under SCOPED_TRACE so that a failure names its case. splitLines ends a line
 * at CR LF or at a lone CR, but keeps a lone LF inside the line. That is how a quoted label broken
 * by an LF stays on one line. The in-place replace is also checked against replaceAll whenever the
 * searched text and its replacement have the same length.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "text/Lines.h"
#include "text/TextReplace.h"

namespace relvo {
namespace {

// Builds each piece that splitLines yields into an owned std::string, so the result compares by
// value with the expected vector.
std::vector<std::string> linesOf(std::string_view text) {
    std::vector<std::string> lines;
    for (const auto line : splitLines(text)) lines.emplace_back(line);
    return lines;
}

struct LineCase {
    const char* name;
    std::string_view text;
    std::vector<std::string> lines;
};

TEST(SplitLines, FollowsTheOneLineRule) {
    // Worked through: "a\r\r\nb" ends "a" at the lone CR, the CR LF then closes an empty line, and
    // the unterminated "b" is the third line. In "a\n\rb" the LF stays in the first line because
    // only the CR ends it. Empty text gives no lines, yet "\r\n" alone gives one empty line.
    const LineCase cases[] = {
        {"empty text has no lines", "", {}},
        {"CR LF ends a line", "a\r\nb\r\n", {"a", "b"}},
        {"last line without terminator", "a\r\nb", {"a", "b"}},
        {"lone CR ends a line", "a\rb\r", {"a", "b"}},
        {"lone LF stays inside the line", "\"CARTE\nBOULANGERIE\"\t-3,10\r\n", {"\"CARTE\nBOULANGERIE\"\t-3,10"}},
        {"LF-only file is one line", "a\nb\nc\n", {"a\nb\nc\n"}},
        {"CR LF CR LF gives an empty last line", "a\r\n\r\n", {"a", ""}},
        {"CR CR LF is a line and an empty line", "a\r\r\nb", {"a", "", "b"}},
        {"LF CR: the LF belongs to the line", "a\n\rb", {"a\n", "b"}},
        {"a lone terminator is one empty line", "\r\n", {""}},
        {"lone CR at the very end", "a\r", {"a"}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(linesOf(testCase.text), testCase.lines);
    }
}

TEST(JoinWithCrLf, EndsEveryLineWithCrLf) {
    EXPECT_EQ(joinWithCrLf({}), "");
    // Every line gets CR LF, even the last one and an empty one. An LF inside a line passes
    // through unchanged. No lines at all gives the empty string, not a lone CR LF.
    EXPECT_EQ(joinWithCrLf({"a", "", "b\nc"}), "a\r\n\r\nb\nc\r\n");
    // A lone CR in the file becomes CR LF in the shown text.
    EXPECT_EQ(joinWithCrLf(splitLines("a\rb")), "a\r\nb\r\n");
}

struct ReplaceCase {
    const char* name;
    std::string_view text;
    std::string_view from;
    std::string_view to;
    std::string_view expected;
};

TEST(ReplaceAll, ReplacesLeftToRightWithoutOverlap) {
    // The search resumes after each inserted replacement. So "aaaa" holds two matches of "aa",
    // "aaa" holds one plus a leftover "a", and replacing LF with CR LF never finds the LF it just
    // wrote. An empty search text matches nothing.
    const ReplaceCase cases[] = {
        {"no occurrence", "abc", "x", "y", "abc"},
        {"every occurrence", "a.b.c", ".", ",", "a,b,c"},
        {"no overlap", "aaaa", "aa", "b", "bb"},
        {"odd overlap leaves the rest", "aaa", "aa", "b", "ba"},
        {"replacement holding the searched text is not searched again", "\n\n", "\n", "\r\n", "\r\n\r\n"},
        {"case-sensitive", "<stmttrn><STMTTRN>", "<STMTTRN>", "X", "<stmttrn>X"},
        {"removal", "a\"b\"", "\"", "", "ab"},
        {"empty text", "", "a", "b", ""},
        {"empty search text changes nothing", "abc", "", "x", "abc"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(replaceAll(testCase.text, testCase.from, testCase.to), testCase.expected);
    }
}

TEST(ReplaceAllInPlace, GivesWhatReplaceAllGivesForTextsOfTheSameLength) {
    // In "<MEMO<MEMO>>" the match at the start fails on the second '<', so the only occurrence
    // found begins at offset 5. When the two texts differ in length, the in-place version leaves
    // the text as it was.
    const ReplaceCase cases[] = {
        {"every occurrence", "a.b.c", ".", ",", "a,b,c"},
        {"odd overlap leaves the rest", "aaa", "aa", "ab", "aba"},
        {"a replacement that makes a new occurrence behind it is not searched", "aab", "ab", "aa", "aaa"},
        {"tag cut by another tag's start", "<MEMO<MEMO>>", "<MEMO>", "<NAME>", "<MEMO<NAME>>"},
        {"at both ends", "<MEMO>x<MEMO>", "<MEMO>", "<NAME>", "<NAME>x<NAME>"},
        {"empty text", "", "a", "b", ""},
        {"empty search text changes nothing", "abc", "", "", "abc"},
        {"texts of different lengths change nothing", "abc", "b", "xy", "abc"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        std::string text(testCase.text);
        replaceAllInPlace(text, testCase.from, testCase.to);
        EXPECT_EQ(text, testCase.expected);
        // The comparison is limited to equal lengths because for other lengths replaceAll changes
        // the text while the in-place version must not.
        if (testCase.from.size() == testCase.to.size()) {
            EXPECT_EQ(text, replaceAll(testCase.text, testCase.from, testCase.to));
        }
    }
}

}  // namespace
}  // namespace relvo
