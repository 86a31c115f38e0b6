#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "read/StatementFormats.h"
#include "read/banks/StatementDescription.h"
#include "statement/SkippedLinesText.h"
#include "text/StatementText.h"

namespace relvo {
namespace {

using test::altered;
using test::describeBalanceMismatch;
using test::describeSkippedLines;
using test::fixtureText;

std::vector<std::string> operationLines(const Statement& statement) {
    std::vector<std::string> lines;
    for (const Operation& operation : statement.operations) {
        lines.push_back(std::to_string(operation.lineNumber) + " " + formatTwoDecimals(operation.amount));
    }
    return lines;
}

// A text with odd lines among its rows: read by the layout named, every row around the odd lines
// an operation, each odd line reported with its line and reason.
struct OddText {
    const char* what;
    std::string text;
    const char* format;
    std::vector<std::string> operations;  // line and amount
    std::vector<std::string> skipped;
    std::string mismatch = {};
};

void PrintTo(const OddText& odd, std::ostream* out) { *out << odd.what; }

class OddRowsTest : public testing::TestWithParam<OddText> {};

TEST_P(OddRowsTest, ReadsTheRowsAroundAndReportsTheOddLines) {
    const OddText& odd = GetParam();
    const Statement statement = readStatement(odd.text);
    ASSERT_TRUE(statement.isRecognised()) << statement.refusal;
    EXPECT_EQ(statement.formatName, odd.format);
    EXPECT_EQ(operationLines(statement), odd.operations);
    EXPECT_EQ(describeSkippedLines(statement), odd.skipped);
    EXPECT_EQ(describeBalanceMismatch(statement), odd.mismatch);
}

const std::string kFortuneoHeader =
    "Date op\xE9ration;Date valeur;libell\xE9;D\xE9"
    "bit;Cr\xE9"
    "dit;\r\n";

// A quote opened and never closed ends before the next line that reads as a row.
INSTANTIATE_TEST_SUITE_P(
    UnclosedQuote, OddRowsTest,
    testing::Values(OddText{"Fortuneo, an unclosed quote then two rows",
                            kFortuneoHeader + "13/12/2019;13/12/2019;\"OUVERT;-1,00;\r\n"
                                              "12/12/2019;12/12/2019;CARTE A;-2,00;\r\n"
                                              "11/12/2019;11/12/2019;CARTE B;;3,00;\r\n",
                            "Fortuneo",
                            {"3 -2,00", "4 3,00"},
                            {"2 unclosedQuote"}},
                    OddText{"Fortuneo, the quote's lines up to the next row are its own",
                            kFortuneoHeader + "13/12/2019;13/12/2019;\"OUVERT\r\nSUITE;-1,00;\r\n\r\n"
                                              "12/12/2019;12/12/2019;\"CARTE\r\nA\";-2,00;\r\n"
                                              "11/12/2019;11/12/2019;CARTE B;;3,00;\r\n",
                            "Fortuneo",
                            {"5 -2,00", "7 3,00"},
                            {"2 unclosedQuote"}},
                    OddText{"Crédit Agricole, an unclosed label before the next row",
                            altered("credit-agricole-2026.csv", "02/06/2026;\"Pr\xE9l\xE8vement\r\n",
                                    "01/07/2026;\"OUVERT;1,00;\r\n02/06/2026;\"Pr\xE9l\xE8vement\r\n"),
                            "Crédit Agricole",
                            {"10 -3116,50", "15 2450,00", "19 -42,10"},
                            {"18 unclosedQuote"}},
                    OddText{"Qonto, commas and a status first",
                            altered("qonto-en.csv", "Fournisseur Exemple,card", "\"Fournisseur Exemple,card"),
                            "Qonto (anglais)",
                            {"3 1200,00"},
                            {"2 unclosedQuote", "4 notBooked", "5 declined", "6 otherCurrency"}},
                    OddText{"ING, without header",
                            altered("ing.csv", "VIREMENT SEPA", "\"VIREMENT SEPA"),
                            "ING (jusqu'en 2022)",
                            {"1 -5,80", "3 -48,12"},
                            {"2 unclosedQuote"}}));

const std::string kCreditAgricole2019 = fixtureText("credit-agricole-2019.csv");
const std::string kCreditAgricoleRow = "18/12/2019;\"3446335 \r\nRemise De Cheque \r\n\";;30,13;\r\n";

// Crédit Agricole's table ends at its cards' sections, not at the first line that is no row.
INSTANTIATE_TEST_SUITE_P(
    CreditAgricoleOddRow, OddRowsTest,
    testing::Values(
        OddText{"a row without date, then a row",
                altered("credit-agricole-2019.csv", kCreditAgricoleRow,
                        ";SANS DATE;1,00;\r\n17/12/2019;CHEQUE;;2,00;\r\n" + kCreditAgricoleRow),
                "Crédit Agricole",
                {"11 -3,18", "16 2,00", "17 30,13"},
                {"15 noDate Date"}},
        OddText{"a label over two lines without quotes",
                altered("credit-agricole-2019.csv", kCreditAgricoleRow,
                        "17/12/2019;Paiement Par Carte\r\nBoulangerie;4,00;\r\n" + kCreditAgricoleRow),
                "Crédit Agricole",
                {"11 -3,18", "17 30,13"},
                {"15 missingColumns", "16 noDate Date"}},
        OddText{"a row with both its debit and its credit",
                altered("credit-agricole-2019.csv", kCreditAgricoleRow,
                        "17/12/2019;CHEQUE;1,00;2,00;\r\n" + kCreditAgricoleRow),
                "Crédit Agricole",
                {"11 -3,18", "16 30,13"},
                {"15 debitAndCredit"}},
        // The holder's line and the card's line open the sections: the card's operations are not the account's.
        OddText{"a card's operation in its section",
                altered("credit-agricole-2019.csv",
                        ";Pas d'op\xE9ration pour cette carte entre le 18/12/2019 et 18/12/2019;",
                        "17/12/2019;CARTE;9,00;"),
                "Crédit Agricole",
                {"11 -3,18", "15 30,13"},
                {}},
        OddText{"a card's operation in the section of a card whose number is masked with stars",
                altered("credit-agricole-2019.csv",
                        "VISA DUAL DI no  4999 07xx xxxx xx60;\r\n\r\n;Pas d'op\xE9ration pour cette carte entre le "
                        "18/12/2019 et 18/12/2019;",
                        "PREMIER no 4999 **** **** 1234;\r\n17/12/2019;CARTE;9,00;"),
                "Crédit Agricole",
                {"11 -3,18", "15 30,13"},
                {}}));

const std::string kCaisseEpargne = fixtureText("caisse-epargne-2016.csv");

// After the end of a table: a second export of the same layout and account is read, its balances
// checked on their own; any other line is reported.
INSTANTIATE_TEST_SUITE_P(
    AfterTheTable, OddRowsTest,
    testing::Values(OddText{"two Caisse d'Épargne exports joined",
                            kCaisseEpargne + kCaisseEpargne,
                            "Caisse d'Épargne (avant 2023)",
                            {"6 -12,30", "7 1500,00", "14 -12,30", "15 1500,00"},
                            {}},
                    OddText{
                        "two Caisse d'Épargne exports joined, the second's balance wrong",
                        kCaisseEpargne + altered("caisse-epargne-2016.csv", ";;;;1993,12", ";;;;1993,13"),
                        "Caisse d'Épargne (avant 2023)",
                        {"6 -12,30", "7 1500,00", "14 -12,30", "15 1500,00"},
                        {},
                        "12: le solde de fin (3480,82) n'est pas le solde de début augmenté des opérations (3480,83)"},
                    OddText{"two Caisse d'Épargne exports of different accounts joined",
                            kCaisseEpargne + altered("caisse-epargne-2016.csv", "01234567890", "01234567891"),
                            "Caisse d'Épargne (avant 2023)",
                            {"6 -12,30", "7 1500,00"},
                            {"9 afterTable", "10 afterTable", "12 afterTable", "13 afterTable", "14 afterTable",
                             "15 afterTable", "16 afterTable"}},
                    OddText{"a row after the Caisse d'Épargne opening balance",
                            kCaisseEpargne + "24/10/2016;1234565;CB EXEMPLE;-1,00;;\r\n\r\nFIN\r\n",
                            "Caisse d'Épargne (avant 2023)",
                            {"6 -12,30", "7 1500,00"},
                            {"9 afterTable", "11 afterTable"}},
                    OddText{"two Crédit Agricole exports joined, their cards' sections between",
                            kCreditAgricole2019 + kCreditAgricole2019,
                            "Crédit Agricole",
                            {"11 -3,18", "15 30,13", "33 -3,18", "37 30,13"},
                            {}}));

// Many lines after the end of a table, more than a heading holds: each one reported, in order,
// and an export after them still read.
TEST(OddRowsTest, ManyLinesAfterATableAreEachReportedAndAnExportAfterThemRead) {
    std::string text = kCaisseEpargne;
    std::vector<std::string> skipped;
    for (int line = 9; line < 209; ++line) {
        text += "24/10/2016;1;CB EXEMPLE;-1,00;;\r\n";
        skipped.push_back(std::to_string(line) + " afterTable");
    }
    const Statement statement = readStatement(text + kCaisseEpargne);
    EXPECT_EQ(operationLines(statement),
              (std::vector<std::string>{"6 -12,30", "7 1500,00", "214 -12,30", "215 1500,00"}));
    EXPECT_EQ(describeSkippedLines(statement), skipped);
    EXPECT_EQ(describeBalanceMismatch(statement), "");
}

// A file without header names its bank beside a line that is none of its rows.
INSTANTIATE_TEST_SUITE_P(Headerless, OddRowsTest,
                         testing::Values(OddText{"ING's total line",
                                                 fixtureText("ing.csv") + "Total;;;1796,08;EUR\r\n",
                                                 "ING (jusqu'en 2022)",
                                                 {"1 -5,80", "2 1850,00", "3 -48,12"},
                                                 {"4 notARow ING"}},
                                         OddText{"BNP Paribas' total line",
                                                 fixtureText("bnp-2022.csv") + "Total;;;;2 024,57\r\n",
                                                 "BNP Paribas",
                                                 {"2 -70,93", "3 -4,50", "4 2100,00"},
                                                 {"5 notARow BNP Paribas"}}));

// A row of far more fields than the table has: trailing separators alone leave it a row; text among
// them, however far, means it was split where it should not be.
INSTANTIATE_TEST_SUITE_P(ManyFields, OddRowsTest,
                         testing::Values(OddText{"a row followed by 100 000 separators",
                                                 altered("fortuneo.csv", "LIBRAIRIE EXEMPLE;-6,4;",
                                                         "LIBRAIRIE EXEMPLE;-6,4;" + std::string(100000, ';')),
                                                 "Fortuneo",
                                                 {"2 -6,40", "3 45,00", "4 -61,27"},
                                                 {}},
                                         OddText{"a row with text 100 000 fields on",
                                                 altered("fortuneo.csv", "LIBRAIRIE EXEMPLE;-6,4;",
                                                         "LIBRAIRIE EXEMPLE;-6,4;" + std::string(100000, ';') + "x"),
                                                 "Fortuneo",
                                                 {"3 45,00", "4 -61,27"},
                                                 {"2 extraColumns"}}));

// The warning says each new reason in words, the bank of a file without header named.
TEST(OddRowsTest, TheWarningSaysWhyEachLineIsLeftOut) {
    const struct {
        std::string text;
        const char* warning;
    } cases[] = {
        {kFortuneoHeader + "13/12/2019;13/12/2019;\"OUVERT;-1,00;\r\n12/12/2019;12/12/2019;A;-2,00;\r\n",
         "ligne 2 : guillemet ouvert jamais refermé"},
        {kCaisseEpargne + "24/10/2016;1234565;CB EXEMPLE;-1,00;;\r\n", "ligne 9 : ligne après la fin du relevé"},
        {altered("credit-agricole-2019.csv", kCreditAgricoleRow,
                 "17/12/2019;CHEQUE;1,00;2,00;\r\n" + kCreditAgricoleRow),
         "ligne 15 : montant à la fois dans la colonne du débit et dans celle du crédit"},
        {fixtureText("qonto-en.csv"), "ligne 5 : opération refusée"},
        {fixtureText("revolut-en.csv"), "ligne 4 : opération annulée"},
        {fixtureText("ing.csv") + "Total;;;1796,08;EUR\r\n",
         "ligne 4 : ligne qui n'a pas la forme d'une opération ING"},
    };
    for (const auto& testCase : cases) {
        const std::string warning = skippedLinesText(readStatement(testCase.text).skippedLines);
        EXPECT_NE(warning.find(std::string("\r\n") + testCase.warning), std::string::npos) << warning;
    }
}

// A file without header whose odd lines outnumber its rows is not the layout's.
TEST(OddRowsTest, AHeaderlessFileOfMoreOddLinesThanRowsIsNotTheLayouts) {
    const Statement statement = readStatement(fixtureText("ing.csv") + "Total;;;1796,08;EUR\r\nA;B\r\nC;D\r\nE;F\r\n");
    EXPECT_TRUE(statement.bankName.empty()) << statement.bankName;
    EXPECT_TRUE(statement.operations.empty());
}

}  // namespace
}  // namespace relvo
