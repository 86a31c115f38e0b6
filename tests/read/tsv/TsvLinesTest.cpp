/*
 * Checks how TsvLineReader cuts a statement into lines. CR LF, a lone CR and a lone LF each end a
 * line, unless a label opened by a quote at the start of the second field is still open. In that
 * case the line end stays in the line and the next file line is joined to it. A joined line takes
 * at most one more file line, and never one that starts with a DD/MM/YYYY date, even an impossible
 * one. Each TsvLine also tells whether it joins two lines and whether its label break holds a CR.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "read/tsv/TsvLines.h"

namespace relvo {
namespace {

// One row: the text, the expected lines, and the file line number each line starts on.
struct LineCase {
    const char* name;
    std::string_view text;
    std::vector<std::string> lines;
    std::vector<int> lineNumbers;
};

// The views keep a joined line end as it is; every line end of the file counts in the numbers.
TEST(TsvLineReader, EndsLinesAtEveryLineEndButTheOneInAnOpenLabel) {
    const LineCase cases[] = {
        {"empty text has no lines", "", {}, {}},
        {"CR LF, lone CR and lone LF each end a line", "a\r\nb\rc\nd", {"a", "b", "c", "d"}, {1, 2, 3, 4}},
        {"LF CR is two line ends", "a\n\rb", {"a", "", "b"}, {1, 2, 3}},
        {"CR LF CR LF gives an empty last line", "a\r\n\r\n", {"a", ""}, {1, 2}},
        {"a control byte is no line end", "a\x01\x0E\tb\r\nc", {"a\x01\x0E\tb", "c"}, {1, 2}},
        {"open label joins its CR LF", "d\t\"A\r\nB\"\tx\r\ne", {"d\t\"A\r\nB\"\tx", "e"}, {1, 3}},
        {"open label joins its lone CR", "d\t\"A\rB\"\tx\ne", {"d\t\"A\rB\"\tx", "e"}, {1, 3}},
        {"open label joins its lone LF", "d\t\"A\nB\"\tx\re", {"d\t\"A\nB\"\tx", "e"}, {1, 3}},
        {"joined line ends at the next line end, quotes or not", "d\t\"A\n\"B\n\"C\n", {"d\t\"A\n\"B", "\"C"}, {1, 3}},
        {"an empty joined line", "d\t\"\r\n\r\ne", {"d\t\"\r\n", "e"}, {1, 3}},
        {"closed label", "d\t\"A\"\nB", {"d\t\"A\"", "B"}, {1, 2}},
        {"doubled quotes close nothing", "d\t\"A\"\"\nB\"", {"d\t\"A\"\"\nB\""}, {1}},
        {"doubled then closing quote", "d\t\"A\"\"\"\nB", {"d\t\"A\"\"\"", "B"}, {1, 2}},
        {"quote in the third field opens nothing", "d\tA\t\"B\nC", {"d\tA\t\"B", "C"}, {1, 2}},
        {"quote inside the label opens nothing", "d\tA \"B\nC", {"d\tA \"B", "C"}, {1, 2}},
        {"open label at the very end", "d\t\"A\r\n", {"d\t\"A"}, {1}},
        {"open label on the last line", "d\t\"A\nB", {"d\t\"A\nB"}, {1}},
        {"a line starting with a date is never joined",
         "01/03/2024\t\"A\t-1\r\n02/03/2024\tB\t-2\r\n",
         {"01/03/2024\t\"A\t-1", "02/03/2024\tB\t-2"},
         {1, 2}},
        {"nor one starting with an impossible date", "d\t\"A\n31/02/2024\tB", {"d\t\"A", "31/02/2024\tB"}, {1, 2}},
        {"after a lone CR either", "d\t\"A\r01/01/2000", {"d\t\"A", "01/01/2000"}, {1, 2}},
        {"a line starting with a short date is joined", "d\t\"A\n1/03/2024\"\tx", {"d\t\"A\n1/03/2024\"\tx"}, {1}},
        {"a line with a date further on is joined",
         "d\t\"A\n LE 02/03/2024\"\tx",
         {"d\t\"A\n LE 02/03/2024\"\tx"},
         {1}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        std::vector<std::string> lines;
        std::vector<int> numbers;
        TsvLineReader reader(testCase.text);
        // next fills line and returns false once the text is used up.
        for (TsvLine line; reader.next(line);) {
            // line.text is a view into the test's text, so it is copied into a string.
            lines.emplace_back(line.text);
            numbers.push_back(line.lineNumber);
        }
        EXPECT_EQ(lines, testCase.lines);
        EXPECT_EQ(numbers, testCase.lineNumbers);
        // tsvStatementLines must find as many lines as the reader does.
        EXPECT_EQ(tsvStatementLines(testCase.text).size(), testCase.lines.size());
    }
}

// Only a joined line whose break is CR LF or a lone CR reports a CR.
TEST(TsvLineReader, SaysWhichLinesHoldALabelBreakWrittenWithCr) {
    TsvLineReader reader("d\t\"A\r\nB\"\tx\r\nd\t\"A\rB\"\tx\nd\t\"A\nB\"\tx\r\nd\tA\tx\r");
    std::vector<bool> breaks;
    for (TsvLine line; reader.next(line);) breaks.push_back(line.labelBreakHasCr);
    // CR LF, lone CR, lone LF as the bank writes it, no label break.
    EXPECT_EQ(breaks, (std::vector<bool>{true, true, false, false}));
}

// The second line is not joined because the next one starts with a date; the last is joined even
// though no line end follows it.
TEST(TsvLineReader, SaysWhichLinesJoinTwoFileLines) {
    TsvLineReader reader("d\t\"A\r\nB\"\tx\r\nd\t\"A\r\n01/01/2024\tB\r\nd\tA\tx\r\nd\t\"A\nB");
    std::vector<bool> joined;
    for (TsvLine line; reader.next(line);) joined.push_back(line.joinsTwoLines);
    EXPECT_EQ(joined, (std::vector<bool>{true, false, false, false, true}));
}

// The CR LF or lone CR kept in a joined line becomes one LF, so every way of writing the break
// gives the same text.
TEST(WithLabelBreakAsLf, MakesTheJoinedLineEndOneLf) {
    EXPECT_EQ(withLabelBreakAsLf("d\t\"A\r\nB\"\tx"), "d\t\"A\nB\"\tx");
    EXPECT_EQ(withLabelBreakAsLf("d\t\"A\rB\"\tx"), "d\t\"A\nB\"\tx");
}

}  // namespace
}  // namespace relvo
