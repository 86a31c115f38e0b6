#include <gtest/gtest.h>

#include <vector>

#include "statement/SkippedLines.h"

namespace relvo {
namespace {

// Lines of every shape that joins a run or starts another: consecutive lines for one reason, a gap
// in the line numbers, the second file line of a label over two lines (same place among the
// operation lines), another reason, another column, a column seen before.
const std::vector<SkippedLine> kLines = {
    {3, SkipReason::tooFewFields, 0},
    {4, SkipReason::tooFewFields, 1},
    {5, SkipReason::tooFewFields, 2},
    {7, SkipReason::tooFewFields, 4},
    {8, SkipReason::tooFewFields, 4},
    {9, SkipReason::noDate, 5},
    {10, SkipReason::noAmountValue, 6, "Montant"},
    {11, SkipReason::noAmountValue, 7, "Montant"},
    {12, SkipReason::noAmountValue, 8,
     "D\xE9"
     "bit"},
    {13, SkipReason::noAmountValue, 9, "Montant"},
    {14, SkipReason::noAmountValue, 10},
};

TEST(SkippedLines, GivesBackEachLineAsItWasAdded) {
    SkippedLines lines;
    for (const SkippedLine& line : kLines) lines.push_back(line);
    EXPECT_EQ(lines.size(), kLines.size());
    std::vector<SkippedLine> back;
    std::vector<int> operationLines;
    for (const SkippedLine& line : lines) {
        back.push_back(line);
        operationLines.push_back(line.operationLine);
    }
    EXPECT_EQ(back, kLines);
    EXPECT_EQ(operationLines, (std::vector<int>{0, 1, 2, 4, 4, 5, 6, 7, 8, 9, 10}));
    for (std::size_t index = 0; index < kLines.size(); ++index) EXPECT_EQ(lines[index], kLines[index]);
    EXPECT_EQ(lines.front(), kLines.front());
    EXPECT_EQ(lines.back(), kLines.back());
    EXPECT_EQ(lines, SkippedLines(kLines));
}

TEST(SkippedLines, TakesOffTheLastLine) {
    SkippedLines lines(kLines);
    std::vector<SkippedLine> expected = kLines;
    while (!expected.empty()) {
        ASSERT_EQ(lines, expected);
        lines.pop_back();
        expected.pop_back();
    }
    EXPECT_TRUE(lines.empty());
    lines.push_back({20, SkipReason::noDate, 3});
    EXPECT_EQ(lines, (std::vector<SkippedLine>{{20, SkipReason::noDate, 3}}));
}

// A million lines of junk in a row are one run: the lines still count and read back one by one.
TEST(SkippedLines, CountsAMillionLinesInARow) {
    SkippedLines lines;
    constexpr int kCount = 1'000'000;
    for (int index = 0; index < kCount; ++index) lines.push_back({index + 2, SkipReason::tooFewFields, index});
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kCount));
    EXPECT_EQ(lines.back().lineNumber, kCount + 1);
    int expectedLine = 2;
    bool inOrder = true;
    for (const SkippedLine& line : lines) inOrder = inOrder && line.lineNumber == expectedLine++;
    EXPECT_TRUE(inOrder);
    EXPECT_EQ(expectedLine, kCount + 2);
}

}  // namespace
}  // namespace relvo
