#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "read/delimited/DelimitedRecords.h"

namespace relvo {
namespace {

using Fields = std::vector<std::string>;

struct RecordsCase {
    const char* name;
    std::string text;
    char separator;
    std::vector<Fields> fields;
    std::vector<std::pair<int, int>> lines;  // each record's first and last line
};

void PrintTo(const RecordsCase& records, std::ostream* out) { *out << records.name; }

class SplitRecordsTest : public testing::TestWithParam<RecordsCase> {};

TEST_P(SplitRecordsTest, SplitsAsASpreadsheetWrites) {
    const RecordsCase& expected = GetParam();
    const std::vector<DelimitedRecord> records = splitRecords(expected.text, expected.separator);
    std::vector<Fields> fields;
    std::vector<std::pair<int, int>> lines;
    for (const DelimitedRecord& record : records) {
        fields.push_back(record.fields);
        lines.emplace_back(record.lineNumber, record.lastLineNumber);
        EXPECT_FALSE(record.unclosedQuote);
    }
    EXPECT_EQ(fields, expected.fields);
    EXPECT_EQ(lines, expected.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SplitRecordsTest,
    testing::Values(
        RecordsCase{"QuotedSeparators", "a;\"b;c\";d\r\n", ';', {{"a", "b;c", "d"}}, {{1, 1}}},
        RecordsCase{"DoubledQuotes", "\"dit \"\"oui\"\"\",x\n", ',', {{"dit \"oui\"", "x"}}, {{1, 1}}},
        // Every line end inside quotes is one line break; the lines still count.
        RecordsCase{"LineEndsInsideQuotes",
                    "1;\"a\r\nb\nc\rd\";2\r\n3;x;4\n",
                    ';',
                    {{"1", "a\nb\nc\nd", "2"}, {"3", "x", "4"}},
                    {{1, 4}, {5, 5}}},
        RecordsCase{"TextFormula", "=\"0123\";01/02/2026;=\"a;b\"\r\n", ';', {{"0123", "01/02/2026", "a;b"}}, {{1, 1}}},
        RecordsCase{"EqualsSignAlone", "=1+1;a\n", ';', {{"=1+1", "a"}}, {{1, 1}}},
        RecordsCase{
            "LineEndsCrLfCr", "a\r\nb\rc\nd", ';', {{"a"}, {"b"}, {"c"}, {"d"}}, {{1, 1}, {2, 2}, {3, 3}, {4, 4}}},
        RecordsCase{"EmptyLinesAndTrailingSeparator",
                    "a;\r\n\r\n;;\r\n",
                    ';',
                    {{"a", ""}, {""}, {"", "", ""}},
                    {{1, 1}, {2, 2}, {3, 3}}},
        RecordsCase{"Tabs", "Date\t\"Libell\xE9\t1\"\t-1,00\r\n", '\t', {{"Date", "Libell\xE9\t1", "-1,00"}}, {{1, 1}}},
        // Text after a closing quote stays in the field, as written.
        RecordsCase{"TextAfterClosingQuote", "\"a\" b;c\n", ';', {{"a b", "c"}}, {{1, 1}}},
        RecordsCase{"EmptyText", "", ';', {}, {}}));

TEST(SplitRecordsTest, AnUnclosedQuoteRunsToTheEndAndIsMarked) {
    const std::vector<DelimitedRecord> records = splitRecords("a;b\r\n1;\"open\r\n2;x\r\n", ';');
    ASSERT_EQ(records.size(), 2u);
    EXPECT_FALSE(records[0].unclosedQuote);
    EXPECT_TRUE(records[1].unclosedQuote);
    EXPECT_EQ(records[1].fields, (Fields{"1", "open\n2;x\n"}));
    EXPECT_EQ(records[1].lineNumber, 2);
}

// With a test of the lines that start a row, an open quote ends before the first such line: the
// lines before it are its own, the record ends there, and the reading goes on with that line.
TEST(DelimitedReaderTest, AnUnclosedQuoteEndsBeforeALineThatStartsARow) {
    const std::string text = "1;\"open\r\nmore\n2;x\r\n3;\"a\nb\";y\n";
    DelimitedReader reader(text, ';');
    reader.endQuotesBeforeRows(
        [](std::string_view line) { return line.size() > 1 && line[0] >= '0' && line[0] <= '9'; });
    std::vector<DelimitedRecord> records;
    for (DelimitedRecord record; reader.next(record);) records.push_back(record);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].fields, (Fields{"1", "open\nmore"}));
    EXPECT_TRUE(records[0].unclosedQuote);
    EXPECT_TRUE(records[0].endsBeforeRow);
    EXPECT_EQ(records[0].lastLineNumber, 2);
    EXPECT_EQ(records[1].fields, (Fields{"2", "x"}));
    EXPECT_EQ(records[1].lineNumber, 3);
    EXPECT_FALSE(records[1].endsBeforeRow);
    // A closed quote over two lines is read as before.
    EXPECT_EQ(records[2].fields, (Fields{"3", "a\nb", "y"}));
    EXPECT_FALSE(records[2].unclosedQuote);
    // Read again from a record given before.
    reader.resumeAt(records[1]);
    DelimitedRecord again;
    ASSERT_TRUE(reader.next(again));
    EXPECT_EQ(again.fields, records[1].fields);
    EXPECT_EQ(again.lineNumber, 3);
}

TEST(SplitRecordsTest, BlankRecordsHoldNoTextInAnyField) {
    const std::vector<DelimitedRecord> records = splitRecords(";;\n \xA0;\t\n;x\n", ';');
    ASSERT_EQ(records.size(), 3u);
    EXPECT_TRUE(records[0].isBlank());
    EXPECT_TRUE(records[1].isBlank());
    EXPECT_FALSE(records[2].isBlank());
    EXPECT_EQ(records[2].field(1), "x");
    EXPECT_EQ(records[2].field(5), "");
}

// A line of far more fields than any table has keeps the first kMostFieldsKept, and whether any
// other held text; the next record is read as usual.
TEST(SplitRecordsTest, KeepsAtMostTheFieldsATableCanHave) {
    const struct {
        const char* name;
        std::string line;
        bool textBeyond;
        bool blank;
    } cases[] = {
        {"trailing separators", "a;b" + std::string(100000, ';'), false, false},
        {"text far beyond", "a;b" + std::string(1000, ';') + "x", true, false},
        {"only separators", std::string(100000, ';'), false, true},
        {"only separators, then text", std::string(100000, ';') + "\"x\"", true, false},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const auto records = splitRecords(testCase.line + "\r\nc;d\r\n", ';');
        ASSERT_EQ(records.size(), 2u);
        EXPECT_EQ(records[0].fields.size(), kMostFieldsKept);
        EXPECT_EQ(records[0].textBeyondKeptFields, testCase.textBeyond);
        EXPECT_EQ(records[0].isBlank(), testCase.blank);
        EXPECT_EQ(records[1].fields, (std::vector<std::string>{"c", "d"}));
        EXPECT_EQ(records[1].lineNumber, 2);
    }
}

TEST(PhysicalLinesTest, CutsAtEveryLineEndOutsideAndInsideQuotes) {
    EXPECT_EQ(physicalLines("a\r\n\"b\nc\"\rd\n"), (std::vector<std::string_view>{"a", "\"b", "c\"", "d"}));
    EXPECT_EQ(physicalLines("a\r\n\r\n"), (std::vector<std::string_view>{"a", ""}));
}

}  // namespace
}  // namespace relvo
