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
    const StatementCase cases[] = {
        {"empty file", "", {}},
        {"heading only", kHeading, {}},
        {"operations after the heading",
         kHeading + "06/03/2024\tPRLV SEPA\t-1234,56\r\n05/03/2024\tVIR SEPA\t2345,67",
         {{"06/03/2024", "PRLV SEPA", "-1234,56", 3}, {"05/03/2024", "VIR SEPA", "2345,67", 3}}},
        {"empty line and closing line after the operations count too",
         "06/03/2024\tX\t-1\r\n\r\nSolde final\t13 999,99\r\n",
         {{"06/03/2024", "X", "-1", 3}, {"", "", "", 0}, {"Solde final", "13 999,99", "", 2}}},
        {"heading line starting with a date is the first operation",
         "15/04/2024 : t\xE9l\xE9"
         "chargement\r\nDate\tLibell\xE9\tMontant\r\n",
         {{"15/04/2024 : t\xE9l\xE9"
           "chargement",
           "", "", 1},
          {"Date", "Libell\xE9", "Montant", 3}}},
        {"date alone", "28/05/2007", {{"28/05/2007", "", "", 1}}},
        {"31 February does not start the operations", "31/02/2007\tX\t1\r\n", {}},
        {"quoted label with a lone LF stays one operation",
         "08/03/2024\t\"PAIEMENT CARTE\nLIBRAIRIE\"\t-18,90\r\n",
         {{"08/03/2024", "\"PAIEMENT CARTE\nLIBRAIRIE\"", "-18,90", 3}}},
        {"TAB inside quotes cuts the label",
         "08/03/2024\t\"CARTE\tLIBRAIRIE\"\t-18,90\r\n",
         {{"08/03/2024", "\"CARTE", "LIBRAIRIE\"", 4}}},
        {"CR inside quotes ends the line",
         "08/03/2024\t\"CARTE\rLIBRAIRIE\"\t-18,90\r\n",
         {{"08/03/2024", "\"CARTE", "", 2}, {"LIBRAIRIE\"", "-18,90", "", 2}}},
        {"fields beyond the third are counted, not kept", "01/01/2024\ta\tb\tc\td\r\n", {{"01/01/2024", "a", "b", 5}}},
        {"trailing TAB makes an empty field", "01/01/2024\tX\t\r\n", {{"01/01/2024", "X", "", 3}}},
        {"TAB alone makes two empty fields", "01/01/2024\r\n\t\r\n", {{"01/01/2024", "", "", 1}, {"", "", "", 2}}},
        {"LF-only file beginning with a date is one operation",
         "28/05/2007\tA\t-1\n27/05/2007\tB\t-2\n",
         {{"28/05/2007", "A", "-1\n27/05/2007", 5}}},
        {"LF-only file with a heading has no operation", "Date\tLibell\xE9\n28/05/2007\tA\t-1\n", {}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(parseTsvStatement(testCase.bytes).operations, testCase.operations);
    }
}

TEST(ParseTsvStatement, CountsATrailingEmptyLineAsAnOperation) {
    const std::string statement = kHeading + twelveDatedLines();
    EXPECT_EQ(parseTsvStatement(statement).operations.size(), 12u);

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
    EXPECT_EQ(statement->operations.front(), (StatementOperation{"12/03/2024", "CARTE X4527", "-12,50", 3}));

    const auto empty = readTsvStatement(folder.write("empty.tsv", ""));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->operations.empty());
}

TEST(ReadTsvStatement, ReadsTheShortSample) {
    const auto statement = readTsvStatement(std::filesystem::path(RELVO_SAMPLES) / "releve-court.tsv");
    ASSERT_TRUE(statement);
    // Seven operations, the empty line and the closing balance line.
    ASSERT_EQ(statement->operations.size(), 9u);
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
    EXPECT_EQ(readTsvStatement(folder.path() / "missing.tsv"), std::nullopt);
    EXPECT_EQ(readTsvStatement(folder.path()), std::nullopt);
}

}  // namespace
}  // namespace relvo
