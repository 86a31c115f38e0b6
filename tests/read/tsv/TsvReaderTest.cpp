/*
 * Checks reading the bank's tab-separated export into a Statement. Operations start at the first
 * line that passes isDateLine, and every line from there counts in operationLineCount. A line that
 * gives no operation becomes a skipped line with a reason, unless it is the closing balance line.
 * The describe helper turns a statement into short strings, so a whole result is compared at once.
 * Further tests cover line endings, kinds and cheque numbers, FITID hashes, LabelReading::skip,
 * format recognition and reading files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "read/StatementFormats.h"
#include "read/tsv/TsvReader.h"
#include "statement/Fnv1a64.h"
#include "support/TempFolder.h"

namespace relvo {
namespace {

const std::string kHeading =
    "Date de t\xE9l\xE9"
    "chargement :\t15/04/2024\r\n\r\nDate\tLibell\xE9\tMontant(EUROS)\r\n";

// A statement told in short lines: "12 @0 2024-03-06 -1234,56 |PRLV SEPA|" for an operation of
// file line 12, first of the operation lines; "13 @1 left out: noDate" for a line left out.
std::vector<std::string> describe(const Statement& statement) {
    std::vector<std::string> lines;
    for (const Operation& operation : statement.operations) {
        lines.push_back(std::to_string(operation.lineNumber) + " @" + std::to_string(operation.operationLine) + " " +
                        std::to_string(operation.date.year) + "-" + std::to_string(operation.date.month) + "-" +
                        std::to_string(operation.date.day) + " " + formatTwoDecimals(operation.amount) + " |" +
                        operation.label + "|");
    }
    // Indexed by the reason's enum value, so it must list the reasons in the order of their
    // enumerators.
    constexpr const char* kReasons[] = {"tooFewFields", "noDate", "noAmountValue", "zeroAmount"};
    for (const SkippedLine& skipped : statement.skippedLines) {
        lines.push_back(std::to_string(skipped.lineNumber) + " @" + std::to_string(skipped.operationLine) +
                        " left out: " + kReasons[static_cast<int>(skipped.reason)]);
    }
    // Operations come first and skipped lines after, whatever their file order, so expected
    // vectors follow that order.
    return lines;
}

// operationLineCount is how many lines, from the first date line on, were read as operation lines,
// left out or not.
struct StatementCase {
    const char* name;
    std::string text;
    int operationLineCount;
    std::vector<std::string> description;
};

TEST(ReadTsvStatement, TakesEveryLineFromTheFirstDateLine) {
    const StatementCase cases[] = {
        {"heading only", kHeading, 0, {}},
        {"operations after the heading",
         kHeading + "06/03/2024\tPRLV SEPA\t-1234,56\r\n05/03/2024\tVIR SEPA\t2345,67",
         2,
         {"4 @0 2024-3-6 -1234,56 |PRLV SEPA|", "5 @1 2024-3-5 2345,67 |VIR SEPA|"}},
        {"empty line and closing balance line after the operations count as operation lines",
         "06/03/2024\tX\t-1\r\n\r\nSolde final\t13 999,99\r\n",
         3,
         {"1 @0 2024-3-6 -1,00 |X|"}},
        {"a closing line without a balance is a line left out",
         "06/03/2024\tX\t-1\r\nSolde final\r\nSolde\tinconnu\r\nSolde\t1\t2\r\n",
         4,
         {"1 @0 2024-3-6 -1,00 |X|", "2 @1 left out: tooFewFields", "3 @2 left out: tooFewFields",
          "4 @3 left out: noDate"}},
        {"heading line starting with a date is the first operation line",
         "15/04/2024 : t\xE9l\xE9"
         "chargement\r\nDate\tLibell\xE9\tMontant\r\n",
         2,
         {"1 @0 left out: tooFewFields", "2 @1 left out: noDate"}},
        {"31 February does not start the operations",
         "31/02/2007\tX\t1\r\n01/03/2007\tY\t2\r\n",
         1,
         {"2 @0 2007-3-1 2,00 |Y|"}},
        {"TAB inside quotes belongs to the label, as a space",
         "08/03/2024\t\"CARTE\tLIBRAIRIE\"\t-18,90\r\n",
         1,
         {"1 @0 2024-3-8 -18,90 |CARTE LIBRAIRIE|"}},
        {"TAB inside quotes does not make the label's number an amount",
         "08/03/2024\t\"VIR /MOTIF FACTURE\t2024\"\t-3,50\r\n",
         1,
         {"1 @0 2024-3-8 -3,50 |VIR /MOTIF FACTURE 2024|"}},
        {"TABs inside quotes after a doubled quote",
         "08/03/2024\t\"A \"\"B\t\"\"\tC\"\t-1\t\"x\ty\"\r\n",
         1,
         {"1 @0 2024-3-8 -1,00 |A B  C|"}},
        {"TAB inside a label over two lines", "08/03/2024\t\"A\tB\r\nC\"\t-2\r\n", 1, {"1 @0 2024-3-8 -2,00 |A B C|"}},
        {"TAB inside a quoted amount", "08/03/2024\tX\t\"-1\t5\"\r\n", 1, {"1 @0 left out: noAmountValue"}},
        {"a quote never closed: the first TAB ends the label",
         "08/03/2024\t\"A\tB\t-1\r\n",
         1,
         {"1 @0 left out: noAmountValue"}},
        {"a quote inside the label closes nothing",
         "08/03/2024\tA \"B\tC\"\t-1\r\n",
         1,
         {"1 @0 left out: noAmountValue"}},
        {"a quote never closed does not take the next operation in",
         "01/03/2024\t\"VIR ABC\t-3,50\r\n02/03/2024\tX\t-1,00\r\n",
         2,
         {"1 @0 2024-3-1 -3,50 |VIR ABC|", "2 @1 2024-3-2 -1,00 |X|"}},
        {"a quote never closed before an impossible date: both lines reported",
         "01/03/2024\t\"VIR ABC\r\n31/02/2024\tX\t-1,00\r\n",
         2,
         {"1 @0 left out: tooFewFields", "2 @1 left out: noDate"}},
        {"a label over two lines left out: both file lines reported",
         "01/03/2024\t\"VIR\r\nABC\r\n02/03/2024\tX\t-1\r\n",
         2,
         {"3 @1 2024-3-2 -1,00 |X|", "1 @0 left out: tooFewFields", "2 @0 left out: tooFewFields"}},
        {"text after the closing quote stays in the field",
         "08/03/2024\t\"A\tB\" C\t-1\r\n",
         1,
         {"1 @0 2024-3-8 -1,00 |A B C|"}},
        {"fields beyond the third are ignored", "01/01/2024\ta\t1\tc\td\r\n", 1, {"1 @0 2024-1-1 1,00 |a|"}},
        {"empty amount", "01/01/2024\tX\t\r\n", 1, {"1 @0 left out: noAmountValue"}},
        {"TAB alone makes two empty fields",
         "01/01/2024\tX\t1\r\n\t\r\n",
         2,
         {"1 @0 2024-1-1 1,00 |X|", "2 @1 left out: tooFewFields"}},
        {"a zero amount is an operation", "01/01/2024\tX\t-0,00\r\n", 1, {"1 @0 2024-1-1 ,00 |X|"}},
        {"quotes and text around the date",
         "01/01/2024\tX\t1\r\n\"02/01/2024\" 10:00\tY\t2\r\n",
         2,
         {"1 @0 2024-1-1 1,00 |X|", "2 @1 2024-1-2 2,00 |Y|"}},
        {"quoted amount", "01/01/2024\tX\t\"-1 234,5\"\r\n", 1, {"1 @0 2024-1-1 -1234,50 |X|"}},
        {"an amount that reads two ways is left out",
         "01/01/2024\tX\t1.234\r\n02/01/2024\tY\t-1.5\r\n",
         2,
         {"2 @1 2024-1-2 -1,50 |Y|", "1 @0 left out: noAmountValue"}},
        {"label cleaned: quotes out, line break a space, undecodable bytes as ?",
         "01/01/2024\t\"A \"\"B\"\"\r\nC\x81\x7F\"\t1\r\n",
         1,
         {"1 @0 2024-1-1 1,00 |A B C??|"}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const Statement statement = readTsvStatement(testCase.text);
        EXPECT_EQ(statement.operationLineCount, testCase.operationLineCount);
        EXPECT_EQ(describe(statement), testCase.description);
    }
}

// The same operations whatever ends the lines: the line end inside a quoted label becomes one LF.
TEST(ReadTsvStatement, ReadsEveryLineEnding) {
    // CR LF, LF, lone CR and a mix: all must give the same two operations and line numbers.
    const std::string texts[] = {
        "Date\r\n08/03/2024\t\"PAIEMENT CARTE\nLIBRAIRIE\"\t-18,90\r\n07/03/2024\tVIR SEPA\t100\r\n",
        "Date\r\n08/03/2024\t\"PAIEMENT CARTE\r\nLIBRAIRIE\"\t-18,90\r\n07/03/2024\tVIR SEPA\t100\r\n",
        "Date\n08/03/2024\t\"PAIEMENT CARTE\nLIBRAIRIE\"\t-18,90\n07/03/2024\tVIR SEPA\t100\n",
        "Date\r08/03/2024\t\"PAIEMENT CARTE\rLIBRAIRIE\"\t-18,90\r07/03/2024\tVIR SEPA\t100",
        "Date\n08/03/2024\t\"PAIEMENT CARTE\rLIBRAIRIE\"\t-18,90\r\n07/03/2024\tVIR SEPA\t100\r",
    };
    for (const auto& text : texts) {
        SCOPED_TRACE(text);
        const Statement statement = readTsvStatement(text);
        EXPECT_EQ(describe(statement), (std::vector<std::string>{"2 @0 2024-3-8 -18,90 |PAIEMENT CARTE LIBRAIRIE|",
                                                                 "4 @1 2024-3-7 100,00 |VIR SEPA|"}));
        ASSERT_EQ(statement.operations.size(), 2u);
        // The FITID is hashed from the line with its label break as one LF, so it does not depend
        // on how the file ends its lines.
        EXPECT_EQ(statement.operations[0].fitidHash, fnv1a64("08/03/2024\t\"PAIEMENT CARTE\nLIBRAIRIE\"\t-18,90"));
    }
}

// One row: a label and the kind and cheque number it must give.
struct LabelCase {
    const char* label;
    OperationKind kind;
    const char* chequeNumber;
};

// The kind comes from how the label starts: "CARTEX" is other, and "REMISE CHEQUE" is not a
// cheque. The cheque number is the digits after the marker, past any spaces, up to the first
// non-digit: "12 34" gives "12" and "   0042X" gives "0042". It is empty when no digit follows.
TEST(ReadTsvStatement, TellsTheKindAndTheChequeNumberFromTheLabel) {
    const LabelCase cases[] = {
        {"CARTE X4527 RETRAIT DAB", OperationKind::cardWithdrawal, ""},
        {"CARTEX", OperationKind::other, ""},
        {"DEBIT CARTE BANCAIRE 07/03", OperationKind::cardPayment, ""},
        {"CHEQUE N\xB0 1234599", OperationKind::cheque, "1234599"},
        {"CHEQUE N\xB0"
         "12 34",
         OperationKind::cheque, "12"},
        {"CHEQUE N\xB0   0042X", OperationKind::cheque, "0042"},
        {"CHEQUE N\xB0", OperationKind::cheque, ""},
        {"CHEQUE EMIS", OperationKind::cheque, ""},
        {"REMISE CHEQUE N\xB0 12", OperationKind::other, ""},
        {"VIR SEPA", OperationKind::other, ""},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.label);
        // No line end follows the amount, and the line is still read.
        const Statement statement = readTsvStatement(std::string("01/01/2024\t") + testCase.label + "\t-1");
        ASSERT_EQ(statement.operations.size(), 1u);
        EXPECT_EQ(statement.operations[0].kind, testCase.kind);
        EXPECT_EQ(statement.operations[0].chequeNumber, testCase.chequeNumber);
    }
}

// The FITID is hashed from the cleaned field values, not the file bytes. The quotes and trailing
// text around the date go, the amount gets two decimals, fields past the third are dropped, and a
// TAB inside a quoted label stays a TAB in the hashed text.
TEST(ReadTsvStatement, MakesTheFitidOfTheFieldsValues) {
    const Statement statement = readTsvStatement(
        "01/02/2024\tB\t1\r\n\"01/02/2024\".\t\"A\"\t-1,5\tX\r\n01/02/2024\t\"A\tB\"\t-1\t\"x\ty\"\r\n");
    ASSERT_EQ(statement.operations.size(), 3u);
    EXPECT_EQ(statement.operations[2].fitidHash, fnv1a64("01/02/2024\tA\tB\t-1,00"));
    EXPECT_EQ(statement.operations[1].date, (CalendarDate{2024, 2, 1}));
    EXPECT_EQ(statement.operations[1].fitidHash, fnv1a64("01/02/2024\tA\t-1,50"));
}

// A conversion that writes whole labels has the operations read without their label details.
TEST(ReadTsvStatement, LeavesTheLabelDetailsOutWhenAskedTo) {
    const std::string text = "02/03/2024\tPAIEMENT PAR CARTE X4527 CAFE DES ARTS 01/03\t-3,50\r\n";
    const Statement read = readTsvStatement(text);
    // With LabelReading::skip the details stay at their default; apart from them, the operation
    // must equal the one read in full.
    Statement skipped = readTsvStatement(text, LabelReading::skip);
    ASSERT_EQ(read.operations.size(), 1u);
    ASSERT_EQ(skipped.operations.size(), 1u);
    EXPECT_EQ(read.operations[0].details.payee, "CAFE DES ARTS");
    EXPECT_EQ(skipped.operations[0].details, LabelDetails());
    Operation withDetails = skipped.operations[0];
    withDetails.details = read.operations[0].details;
    EXPECT_EQ(withDetails, read.operations[0]);
}

// Empty text gives no format name, and a heading with no date line is not recognised; one
// operation line is enough.
TEST(StatementFormats, RecogniseTheBanksExportOnly) {
    EXPECT_EQ(readStatement("").formatName, "");
    EXPECT_FALSE(readStatement(kHeading).isRecognised());
    const Statement statement = readStatement(kHeading + "06/03/2024\tPRLV SEPA\t-1234,56\r\n");
    EXPECT_EQ(statement.formatName, kTsvFormatName);
    EXPECT_EQ(statement.operations.size(), 1u);
}

// Reads the short sample from the folder given by RELVO_SAMPLES.
TEST(ReadStatementFile, ReadsTheShortSample) {
    const auto statement = readStatementFile(std::filesystem::path(RELVO_SAMPLES) / "releve-court.tsv");
    ASSERT_TRUE(statement);
    // Seven operations, the empty line and the closing balance line.
    EXPECT_EQ(statement->operationLineCount, 9);
    ASSERT_EQ(statement->operations.size(), 7u);
    EXPECT_EQ(statement->operations[2].chequeNumber, "1234599");
    EXPECT_EQ(formatTwoDecimals(statement->operations[5].amount), "12345,00");
    EXPECT_EQ(statement->operations[6].label,
              "PAIEMENT PAR CARTE X4527 LIBRAIRIE L'\xC9"
              "CUME 07/03");
    // The closing "Solde final" line is the balance after the latest operation, not a line lost.
    EXPECT_TRUE(statement->skippedLines.empty());
    ASSERT_EQ(statement->accounts.size(), 1u);
    ASSERT_TRUE(statement->accounts[0].closingBalance);
    EXPECT_EQ(formatTwoDecimals(statement->accounts[0].closingBalance->amount), "13999,99");
    // The closing balance takes the date of the latest operation.
    EXPECT_EQ(statement->accounts[0].closingBalance->date, (CalendarDate{2024, 3, 8}));
}

// A UTF-8 file has its labels turned into single bytes: "É" becomes one byte, and a character with
// no single-byte form becomes "?" and is listed in replacedCharacters. A missing file gives
// no_such_file_or_directory, and a folder path also fails.
TEST(ReadStatementFile, KeepsTheCharactersReplacedAndTheSystemsReason) {
    test::TempFolder folder;
    const auto statement = readStatementFile(folder.write("utf8.tsv", "01/01/2024\tCAF\xC3\x89 \xC5\x81\t-1\r\n"));
    ASSERT_TRUE(statement);
    EXPECT_EQ(statement->operations.at(0).label, "CAF\xC9 ?");
    EXPECT_EQ(statement->replacedCharacters, (std::vector<ReplacedCharacter>{{1, U'\u0141'}}));

    const auto missing = readStatementFile(folder.path() / "missing.tsv");
    EXPECT_FALSE(missing);
    EXPECT_EQ(missing.error(), std::errc::no_such_file_or_directory);
    EXPECT_FALSE(readStatementFile(folder.path()));
}

}  // namespace
}  // namespace relvo
