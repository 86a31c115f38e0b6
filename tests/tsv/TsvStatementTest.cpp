/*
 * Checks parseTsvStatement, which skips every line before the first line starting with a valid
 * date. From that line on, each line becomes an operation holding the first three TAB-separated
 * fields, the field count and the line number. readTsvStatement is checked on written files and on
 * a sample. Any line ending is accepted, and a label that opens with a quote left open joins the
 * next line with one LF.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/TempFolder.h"
#include "tsv/TsvStatement.h"

namespace relvo {
namespace {

const std::string kHeading =
    "Date de t\xE9l\xE9"
    "chargement :\t15/04/2024\r\n\r\nDate\tLibell\xE9\tMontant(EUROS)\r\n";

// Days 12 down to 1 of one month, each day zero-padded and its amount tied to it: day 3 gives
// "03/03/2024" and "-3,50".
std::string twelveDatedLines() {
    std::string lines;
    for (int day = 12; day >= 1; --day) {
        lines +=
            (day < 10 ? "0" : "") + std::to_string(day) + "/03/2024\tCARTE X4527\t-" + std::to_string(day) + ",50\r\n";
    }
    return lines;
}

struct StatementCase {
    const char* name;
    std::string bytes;
    std::vector<StatementOperation> operations;
};

TEST(ParseTsvStatement, TakesEveryLineFromTheFirstDateLine) {
    // An empty line after the first date line counts as an operation with no fields. The date test
    // looks at the line's start, so "15/04/2024 : ..." starts the operations while 31 February
    // starts nothing. Quotes do not protect a TAB, and fields past the third raise the count but
    // are dropped.
    const StatementCase cases[] = {
        {"empty file", "", {}},
        {"heading only", kHeading, {}},
        {"operations after the heading",
         kHeading + "06/03/2024\tPRLV SEPA\t-1234,56\r\n05/03/2024\tVIR SEPA\t2345,67",
         {{"06/03/2024", "PRLV SEPA", "-1234,56", 3, 4}, {"05/03/2024", "VIR SEPA", "2345,67", 3, 5}}},
        {"empty line and closing line after the operations count too",
         "06/03/2024\tX\t-1\r\n\r\nSolde final\t13 999,99\r\n",
         {{"06/03/2024", "X", "-1", 3, 1}, {"", "", "", 0, 2}, {"Solde final", "13 999,99", "", 2, 3}}},
        {"heading line starting with a date is the first operation",
         "15/04/2024 : t\xE9l\xE9"
         "chargement\r\nDate\tLibell\xE9\tMontant\r\n",
         {{"15/04/2024 : t\xE9l\xE9"
           "chargement",
           "", "", 1, 1},
          {"Date", "Libell\xE9", "Montant", 3, 2}}},
        {"date alone", "28/05/2007", {{"28/05/2007", "", "", 1, 1}}},
        {"31 February does not start the operations", "31/02/2007\tX\t1\r\n", {}},
        {"TAB inside quotes cuts the label",
         "08/03/2024\t\"CARTE\tLIBRAIRIE\"\t-18,90\r\n",
         {{"08/03/2024", "\"CARTE", "LIBRAIRIE\"", 4, 1}}},
        {"fields beyond the third are counted, not kept",
         "01/01/2024\ta\tb\tc\td\r\n",
         {{"01/01/2024", "a", "b", 5, 1}}},
        {"trailing TAB makes an empty field", "01/01/2024\tX\t\r\n", {{"01/01/2024", "X", "", 3, 1}}},
        {"TAB alone makes two empty fields",
         "01/01/2024\r\n\t\r\n",
         {{"01/01/2024", "", "", 1, 1}, {"", "", "", 2, 2}}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(parseTsvStatement(testCase.bytes).operations, testCase.operations);
    }
}

// The same operations whatever ends the lines: the line end inside a quoted label becomes one LF.
TEST(ParseTsvStatement, ReadsEveryLineEnding) {
    const std::vector<StatementOperation> operations = {
        {"08/03/2024", "\"PAIEMENT CARTE\nLIBRAIRIE\"", "-18,90", 3, 2},
        {"07/03/2024", "VIR SEPA", "100", 3, 4},
    };
    const StatementCase cases[] = {
        {"as the bank exports it",
         "Date\r\n08/03/2024\t\"PAIEMENT CARTE\nLIBRAIRIE\"\t-18,90\r\n07/03/2024\tVIR SEPA\t100\r\n", operations},
        {"CR LF everywhere",
         "Date\r\n08/03/2024\t\"PAIEMENT CARTE\r\nLIBRAIRIE\"\t-18,90\r\n07/03/2024\tVIR SEPA\t100\r\n", operations},
        {"LF everywhere", "Date\n08/03/2024\t\"PAIEMENT CARTE\nLIBRAIRIE\"\t-18,90\n07/03/2024\tVIR SEPA\t100\n",
         operations},
        {"lone CR everywhere", "Date\r08/03/2024\t\"PAIEMENT CARTE\rLIBRAIRIE\"\t-18,90\r07/03/2024\tVIR SEPA\t100",
         operations},
        {"mixed", "Date\n08/03/2024\t\"PAIEMENT CARTE\rLIBRAIRIE\"\t-18,90\r\n07/03/2024\tVIR SEPA\t100\r", operations},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(parseTsvStatement(testCase.bytes).operations, testCase.operations);
    }
}

// Only a quote that opens the label and stays open joins a line end, and only one.
TEST(ParseTsvStatement, JoinsOneLineEndAfterAnOpenQuotedLabel) {
    const StatementCase cases[] = {
        {"a second line end is not joined",
         "08/03/2024\t\"A\nB\nC\"\t-1\r\n",
         {{"08/03/2024", "\"A\nB", "", 2, 1}, {"C\"", "-1", "", 2, 3}}},
        {"a label closed on its line joins nothing",
         "08/03/2024\t\"A\"\n07/03/2024\tB\t-1\n",
         {{"08/03/2024", "\"A\"", "", 2, 1}, {"07/03/2024", "B", "-1", 3, 2}}},
        {"two quotes in a row do not close the label",
         "08/03/2024\t\"A \"\"B\"\"\r\nC\"\t-1\r\n",
         {{"08/03/2024", "\"A \"\"B\"\"\nC\"", "-1", 3, 1}}},
        {"a quote inside the label opens nothing",
         "08/03/2024\tA \"B\n07/03/2024\tC\t-1\n",
         {{"08/03/2024", "A \"B", "", 2, 1}, {"07/03/2024", "C", "-1", 3, 2}}},
        {"a quote in the date field opens nothing",
         "08/03/2024 \"\tA\n07/03/2024\tC\t-1\n",
         {{"08/03/2024 \"", "A", "", 2, 1}, {"07/03/2024", "C", "-1", 3, 2}}},
        {"an open label at the end of the file", "08/03/2024\t\"A\r\n", {{"08/03/2024", "\"A", "", 2, 1}}},
        {"an open label on the last line", "08/03/2024\t\"A\nB", {{"08/03/2024", "\"A\nB", "", 2, 1}}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(parseTsvStatement(testCase.bytes).operations, testCase.operations);
    }
}

TEST(ParseTsvStatement, CountsATrailingEmptyLineAsAnOperation) {
    const std::string statement = kHeading + twelveDatedLines();
    EXPECT_EQ(parseTsvStatement(statement).operations.size(), 12u);

    // One more CR LF adds an empty last line, which becomes a thirteenth operation with no fields
    // that isComplete rejects.
    const auto withEmptyLine = parseTsvStatement(statement + "\r\n").operations;
    ASSERT_EQ(withEmptyLine.size(), 13u);
    EXPECT_EQ(withEmptyLine.back().fieldCount, 0);
    EXPECT_FALSE(withEmptyLine.back().isComplete());
    EXPECT_TRUE(withEmptyLine.front().isComplete());
}

TEST(ReadTsvStatement, ReadsTheFile) {
    test::TempFolder folder;
    const auto file = folder.write("releve.tsv", kHeading + twelveDatedLines());
    const auto statement = readTsvStatement(file);
    ASSERT_TRUE(statement);
    ASSERT_EQ(statement->operations.size(), 12u);
    EXPECT_EQ(statement->operations.front(), (StatementOperation{"12/03/2024", "CARTE X4527", "-12,50", 3, 4}));

    // An empty file reads as a statement with no operations, unlike a file that cannot be opened.
    const auto empty = readTsvStatement(folder.write("empty.tsv", ""));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->operations.empty());
}

TEST(ReadTsvStatement, ReadsTheShortSample) {
    const auto statement = readTsvStatement(std::filesystem::path(RELVO_SAMPLES) / "releve-court.tsv");
    ASSERT_TRUE(statement);
    // Seven operations, the empty line and the closing balance line.
    ASSERT_EQ(statement->operations.size(), 9u);
    // The sample's bytes stay Windows-1252 and the amount stays text, byte 0xA0 included.
    EXPECT_EQ(statement->operations[2].label, "CHEQUE N\xB0 1234599");
    EXPECT_EQ(statement->operations[5].amount,
              "12\xA0"
              "345,00");
    EXPECT_EQ(statement->operations[6].label,
              "\"PAIEMENT PAR CARTE X4527\nLIBRAIRIE L'\xC9"
              "CUME 07/03\"");
    EXPECT_EQ(statement->operations[7].fieldCount, 0);
    EXPECT_EQ(statement->operations[8].date, "Solde final");
}

TEST(ReadTsvStatement, FailsWhenTheFileCannotBeOpened) {
    test::TempFolder folder;
    // A missing file and a folder both give no statement at all, which is distinct from an empty
    // one.
    EXPECT_EQ(readTsvStatement(folder.path() / "missing.tsv"), std::nullopt);
    EXPECT_EQ(readTsvStatement(folder.path()), std::nullopt);
}

}  // namespace
}  // namespace relvo
