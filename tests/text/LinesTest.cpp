#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "text/Lines.h"
#include "text/TextReplace.h"

namespace relvo {
namespace {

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

struct StatementLineCase {
    const char* name;
    std::string_view text;
    std::vector<std::string> lines;
    std::vector<int> lineNumbers;
};

// The views keep a joined line end as it is; every line end of the file counts in the numbers.
TEST(SplitStatementLines, EndsLinesAtEveryLineEndButTheOneInAnOpenLabel) {
    const StatementLineCase cases[] = {
        {"empty text has no lines", "", {}, {}},
        {"CR LF, lone CR and lone LF each end a line", "a\r\nb\rc\nd", {"a", "b", "c", "d"}, {1, 2, 3, 4}},
        {"LF CR is two line ends", "a\n\rb", {"a", "", "b"}, {1, 2, 3}},
        {"CR LF CR LF gives an empty last line", "a\r\n\r\n", {"a", ""}, {1, 2}},
        {"open label joins its CR LF", "d\t\"A\r\nB\"\tx\r\ne", {"d\t\"A\r\nB\"\tx", "e"}, {1, 3}},
        {"open label joins its lone CR", "d\t\"A\rB\"\tx\ne", {"d\t\"A\rB\"\tx", "e"}, {1, 3}},
        {"open label joins its lone LF", "d\t\"A\nB\"\tx\re", {"d\t\"A\nB\"\tx", "e"}, {1, 3}},
        {"joined line ends at the next line end, quotes or not", "d\t\"A\n\"B\n\"C\n", {"d\t\"A\n\"B", "\"C"}, {1, 3}},
        {"an empty joined line", "d\t\"\r\n\r\ne", {"d\t\"\r\n", "e"}, {1, 3}},
        {"closed label", "d\t\"A\"\nB", {"d\t\"A\"", "B"}, {1, 2}},
        {"doubled quotes close nothing", "d\t\"A\"\"\nB\"", {"d\t\"A\"\"\nB\""}, {1}},
        {"doubled then closing quote", "d\t\"A\"\"\"\nB", {"d\t\"A\"\"\"", "B"}, {1, 2}},
        {"quote in the third field opens nothing", "d\tA\t\"B\nC", {"d\tA\t\"B", "C"}, {1, 2}},
        {"open label at the very end", "d\t\"A\r\n", {"d\t\"A"}, {1}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        std::vector<std::string> lines;
        std::vector<int> numbers;
        for (const StatementLine& line : splitStatementLines(testCase.text)) {
            lines.emplace_back(line.text);
            numbers.push_back(line.lineNumber);
        }
        EXPECT_EQ(lines, testCase.lines);
        EXPECT_EQ(numbers, testCase.lineNumbers);
        // The TABs found while cutting are those of the line's text, joined line ends included.
        for (const StatementLine& line : splitStatementLines(testCase.text)) {
            const LineTabs expected = tabsOf(line.text);
            EXPECT_EQ(line.tabs.count, expected.count) << line.text;
            EXPECT_EQ(line.tabs.first, expected.first) << line.text;
        }
    }
}

TEST(SplitStatementLines, KeepsTheFirstThreeTabsAndCountsThemAll) {
    const auto lines = splitStatementLines("a\tb\tc\td\te\r\n\t\r\nabcdefghijklmnopqrstuvwxyz\x01\x0D\x0E\tz\n\xFF\t");
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].tabs.count, 4u);
    EXPECT_EQ(lines[0].tabs.first, (std::array<std::size_t, 3>{1, 3, 5}));
    EXPECT_EQ(lines[1].tabs.count, 1u);
    EXPECT_EQ(lines[1].tabs.first[0], 0u);
    EXPECT_EQ(lines[2].text, "abcdefghijklmnopqrstuvwxyz\x01") << "a control byte is no line end";
    EXPECT_EQ(lines[2].tabs.count, 0u);
    EXPECT_EQ(lines[3].text, "\x0E\tz");
    EXPECT_EQ(lines[3].tabs.first[0], 1u);
    EXPECT_EQ(lines[4].tabs.count, 1u);
}

TEST(SplitStatementLines, SaysWhichLinesHoldALabelBreakWrittenWithCr) {
    const auto lines = splitStatementLines("d\t\"A\r\nB\"\tx\r\nd\t\"A\rB\"\tx\nd\t\"A\nB\"\tx\r\nd\tA\tx\r");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_TRUE(lines[0].labelBreakHasCr) << "CR LF";
    EXPECT_TRUE(lines[1].labelBreakHasCr) << "lone CR";
    EXPECT_FALSE(lines[2].labelBreakHasCr) << "lone LF, as the bank writes it";
    EXPECT_FALSE(lines[3].labelBreakHasCr) << "no label break";
}

// Counted by blocks of bytes: the count must go on past each block and past 255 line ends.
TEST(ExpectedStatementLines, CountsTheLinesOfATextWithOneKindOfLineEnd) {
    EXPECT_EQ(expectedStatementLines(""), 1u);
    EXPECT_EQ(expectedStatementLines("a"), 1u);
    EXPECT_EQ(expectedStatementLines("\r"), 2u);
    EXPECT_EQ(expectedStatementLines(std::string(1000, '\n')), 1001u);
    EXPECT_EQ(expectedStatementLines(std::string(300, '\r') + "\n\n"), 301u) << "the commoner kind";
    for (const std::size_t width : {1, 2, 10, 253, 254, 255}) {
        std::string crLf;
        for (int line = 0; line < 700; ++line) crLf += std::string(width, 'x') + "\r\n";
        EXPECT_EQ(expectedStatementLines(crLf), 701u) << width;
        EXPECT_EQ(splitStatementLines(crLf).size(), 700u) << "no line after the last line end";
    }
}

TEST(JoinWithCrLf, EndsEveryLineWithCrLf) {
    EXPECT_EQ(joinWithCrLf({}), "");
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
        if (testCase.from.size() == testCase.to.size()) {
            EXPECT_EQ(text, replaceAll(testCase.text, testCase.from, testCase.to));
        }
    }
}

}  // namespace
}  // namespace relvo
