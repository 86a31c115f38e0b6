/*
 * Checks the QIF conversion from end to end. Statement bytes go through readStatement and
 * buildQifTextFromStatement, and whole files go through buildQifText. Each test compares the
 * outcome's kind, converted count, skipped lines and QIF text with exact bytes or with reference
 * .qif files. Helpers build the options for the first-operations mode and strip the "!Type:Bank"
 * header and the final CR LF, so that record text can be compared directly. The cases cover amount
 * rounding, dates, cheque numbers, label cleaning, count refusal, skipped-line reports,
 * per-program encoding and date order, and one register per account.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "qif/BuildQifText.h"
#include "qif/QifMessages.h"
#include "read/StatementFormats.h"
#include "statement/SkippedLinesText.h"
#include "support/TempFolder.h"

namespace relvo {
namespace {

using Kind = QifConversionOutcome::Kind;
using test::readBytes;

// Reference statements and expected .qif files are read from the qif subfolder of the folder given
// by the RELVO_TEST_DATA build definition.
const std::string kDataFolder = std::string(RELVO_TEST_DATA) + "/qif/";

// Builds options for the first-operations mode. requested is the count the user typed and
// available is the count the dialog showed; the tests expect Converted only when requested is
// below available.
QifConversionOptions firstOperations(int requested, int available) {
    QifConversionOptions options;
    options.convertAll = false;
    options.requestedCount = requested;
    options.availableCount = available;
    return options;
}

// The bytes go through readStatement, so they are parsed exactly as a file's content would be
// without touching the disk; default options convert every operation.
QifConversionOutcome convertBytes(std::string_view bytes, const QifConversionOptions& options = {}) {
    return buildQifTextFromStatement(readStatement(bytes), options);
}

// The records of a statement converted whole, without the header and the final CR LF.
std::string recordsOf(std::string_view bytes, const QifConversionOptions& options = {}) {
    const QifConversionOutcome outcome = convertBytes(bytes, options);
    // Each caller expects a successful conversion; on failure the check is recorded but the text
    // is still cut and compared.
    EXPECT_EQ(outcome.kind, Kind::Converted);
    const std::string_view text = outcome.qifText;
    const std::string_view header = "!Type:Bank\r\n";
    if (!text.starts_with(header) || !text.ends_with("\r\n")) {
        ADD_FAILURE() << "not a QIF text: " << text;
        return {};
    }
    // Removes the 12-byte header and the 2-byte trailing CR LF, so each record starts with CR LF
    // and ends with '^'.
    return std::string(text.substr(header.size(), text.size() - header.size() - 2));
}

TEST(BuildQifText, ConvertsEveryOperationByteForByte) {
    QifConversionOptions options;
    // Default options convert every operation.
    const QifConversionOutcome outcome = buildQifText(kDataFolder + "card-and-cheque.tsv", options);
    ASSERT_EQ(outcome.kind, Kind::Converted);
    EXPECT_EQ(outcome.convertedCount, 2);
    // qifFileBytes turns the outcome text into the bytes written to disk, which are compared byte
    // for byte with the reference file.
    EXPECT_EQ(qifFileBytes(outcome.qifText), readBytes(kDataFolder + "card-and-cheque-all.qif"));
    // The text shown is the file without its last CR LF.
    EXPECT_TRUE(outcome.qifText.ends_with("\r\n^\r\n"));
}

TEST(BuildQifText, ConvertsTheFirstOperationByteForByte) {
    // Requesting 1 of the 2 shown operations keeps only the first record.
    const QifConversionOutcome outcome = buildQifText(kDataFolder + "card-and-cheque.tsv", firstOperations(1, 2));
    ASSERT_EQ(outcome.kind, Kind::Converted);
    EXPECT_EQ(outcome.convertedCount, 1);
    EXPECT_EQ(qifFileBytes(outcome.qifText), readBytes(kDataFolder + "card-and-cheque-first1.qif"));
}

TEST(BuildQifText, ConvertsTheSampleStatementWithEachOption) {
    const std::string source = kDataFolder + "releve-court.tsv";
    const QifConversionOutcome whole = buildQifText(source, {});
    ASSERT_EQ(whole.kind, Kind::Converted);
    EXPECT_EQ(whole.convertedCount, 7);  // the records: not the empty line nor the closing line
    EXPECT_TRUE(whole.skippedLines.empty());
    EXPECT_EQ(qifFileBytes(whole.qifText), readBytes(kDataFolder + "releve-court-all.qif"));

    // Asks for 3 of 9 shown operations and sets every non-default option at once: comma separator,
    // label in the payee field, inverted amounts and no cheque number.
    QifConversionOptions options = firstOperations(3, 9);
    options.decimalSeparator = DecimalSeparator::comma;
    options.commentField = CommentField::name;
    options.invertAmounts = true;
    options.takeChequeNumber = false;
    const QifConversionOutcome first = buildQifText(source, options);
    ASSERT_EQ(first.kind, Kind::Converted);
    EXPECT_EQ(first.convertedCount, 3);
    EXPECT_EQ(qifFileBytes(first.qifText), readBytes(kDataFolder + "releve-court-first3-comma-payee-invert.qif"));
}

TEST(BuildQifText, WritesAmountsWithTwoDecimalsAndNoLeadingZero) {
    struct Row {
        const char* amount;
        const char* point;
        const char* comma;
        const char* pointInverted;
    };
    // Each row gives a statement amount and three expected T lines: with a point, with a comma,
    // and with a point and the sign inverted. "0,5" gives ".50" because the leading zero is
    // dropped. "9,999" rounds to 10.00, the carry reaching the units. Any amount that rounds to
    // zero is written .00 with no sign, inverted or not. The last row expects the byte between 12
    // and 345 to be ignored.
    constexpr Row kRows[] = {
        {"-45,30", "-45.30", "-45,30", "45.30"},
        {"120", "120.00", "120,00", "-120.00"},
        {"0,5", ".50", ",50", "-.50"},
        {"-0,05", "-.05", "-,05", ".05"},
        {"0", ".00", ",00", ".00"},
        {"-0", ".00", ",00", ".00"},
        {"1500,567", "1500.57", "1500,57", "-1500.57"},
        {"0,005", ".01", ",01", "-.01"},        // half away from zero
        {"-0,005", "-.01", "-,01", ".01"},      // half away from zero
        {"0,004", ".00", ",00", ".00"},         // rounds to zero: no sign either way
        {"-0,004", ".00", ",00", ".00"},        // rounds to zero: no sign either way
        {"9,999", "10.00", "10,00", "-10.00"},  // the carry reaches the units
        {"007,10", "7.10", "7,10", "-7.10"},
        {"12\xA0"
         "345,00",
         "12345.00", "12345,00", "-12345.00"},
    };
    // The "T" line of the record of an operation of that amount.
    const auto amountLine = [](const char* amount, DecimalSeparator separator, bool invert) {
        // Builds a one-line statement with a date, the label X and the amount, then cuts out what
        // lies between "\r\nT" and the next CR, which is the amount as written.
        QifConversionOptions options;
        options.decimalSeparator = separator;
        options.invertAmounts = invert;
        const std::string records = recordsOf(std::string("01/01/2024\tX\t") + amount, options);
        // The +3 skips the CR LF and the T letter.
        const std::size_t start = records.find("\r\nT") + 3;
        return records.substr(start, records.find('\r', start) - start);
    };
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.amount);
        EXPECT_EQ(amountLine(row.amount, DecimalSeparator::point, false), row.point);
        EXPECT_EQ(amountLine(row.amount, DecimalSeparator::comma, false), row.comma);
        EXPECT_EQ(amountLine(row.amount, DecimalSeparator::point, true), row.pointInverted);
    }
    // Not a number: no record, whatever the options.
    for (const char* amount : {"", "abc", "-12,5,0", "1.234,5"}) {
        SCOPED_TRACE(amount);
        // Only convertedCount is checked: these lines give no record. "1.234,5" shows that a point
        // is not taken as a thousands separator.
        EXPECT_EQ(convertBytes(std::string("01/01/2024\tX\t") + amount).convertedCount, 0);
    }
}

TEST(BuildQifText, WritesTheDateAloneWhateverFollowsItInItsField) {
    const struct {
        const char* name;
        const char* dateField;
        const char* dateLine;
    } cases[] = {
        {"the bank's date", "02/03/2024", "D02/03/2024"},
        {"a point after the date", "02/03/2024.", "D02/03/2024"},
        {"a time after the date", "02/03/2024 10:15", "D02/03/2024"},
        {"quotes around the date", "\"02/03/2024\"", "D02/03/2024"},
        {"quotes and text around the date", "\"29/02/2024\" lundi", "D29/02/2024"},
    };
    // A first line of the bank's own form starts the operations.
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const std::string records = recordsOf(std::string("01/01/2024\tA\t1\r\n") + testCase.dateField + "\tX\t-1");
        // The second record begins after the first '^'. The text up to its T line must be only CR
        // LF and the D line, so nothing after the date survives.
        const std::size_t second = records.find("^") + 1;
        EXPECT_EQ(records.substr(second, records.find("\r\nT", second) - second),
                  std::string("\r\n") + testCase.dateLine);
    }
}

TEST(BuildQifText, TakesTheChequeNumberFromTheLabel) {
    struct Row {
        const char* name;
        const char* label;
        bool takeChequeNumber;
        const char* expectedLines;  // the label line and the number line
    };
    // Only a label that begins with the cheque wording in capitals gives an N line. The number is
    // the run of digits right after the wording, after any spaces: "123456789 B2" yields
    // 123456789, and "X42" yields nothing.
    constexpr Row kRows[] = {
        {"spaces after N\xB0 left out", "CHEQUE N\xB0  1234567", true, "MCHEQUE N\xB0  1234567\r\nN1234567\r\n"},
        {"no space",
         "CHEQUE N\xB0"
         "1234567",
         true,
         "MCHEQUE N\xB0"
         "1234567\r\nN1234567\r\n"},
        {"every digit, no more", "CHEQUE N\xB0 123456789 B2", true, "MCHEQUE N\xB0 123456789 B2\r\nN123456789\r\n"},
        {"short number", "CHEQUE N\xB0 12", true, "MCHEQUE N\xB0 12\r\nN12\r\n"},
        {"quoted label", "\"CHEQUE N\xB0 42\"", true, "MCHEQUE N\xB0 42\r\nN42\r\n"},
        {"no digit", "CHEQUE N\xB0 X42", true, "MCHEQUE N\xB0 X42\r\n"},
        {"wording alone", "CHEQUE N\xB0", true, "MCHEQUE N\xB0\r\n"},
        {"other letter case", "Cheque N\xB0 1234567", true, "MCheque N\xB0 1234567\r\n"},
        {"not at the start", "REMISE CHEQUE N\xB0 1234567", true, "MREMISE CHEQUE N\xB0 1234567\r\n"},
        {"option off", "CHEQUE N\xB0 1234567", false, "MCHEQUE N\xB0 1234567\r\n"},
    };
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        QifConversionOptions options;
        options.takeChequeNumber = row.takeChequeNumber;
        // The label stays whole in the M line; the N line, when present, comes after it and before
        // the closing '^'.
        const std::string records = recordsOf(std::string("25/05/2007\t") + row.label + "\t-120\r\n", options);
        EXPECT_EQ(records, std::string("\r\nD25/05/2007\r\nT-120.00\r\n") + row.expectedLines + "^");
    }
}

TEST(BuildQifText, CleansTheLabelAndPutsItWhereAsked) {
    // The label has doubled quotes and an embedded LF. The expected text shows the outer quotes
    // and the doubled quotes removed, the LF turned into a space, and the fields after the amount
    // ignored.
    const std::string statement = "28/05/2007\t\"CARTE \"\"X1234\"\" SUPER\nMARCHE\"\t-45,30\textra\tfields\r\n";
    EXPECT_EQ(recordsOf(statement), "\r\nD28/05/2007\r\nT-45.30\r\nMCARTE X1234 SUPER MARCHE\r\n^");
    QifConversionOptions payee;
    // CommentField::name moves the label from the M (memo) line to the P (payee) line.
    payee.commentField = CommentField::name;
    EXPECT_EQ(recordsOf(statement, payee), "\r\nD28/05/2007\r\nT-45.30\r\nPCARTE X1234 SUPER MARCHE\r\n^");
    // An empty label still gives its line.
    EXPECT_EQ(recordsOf("28/05/2007\t\t5\r\n"), "\r\nD28/05/2007\r\nT5.00\r\nM\r\n^");
}

TEST(BuildQifText, RefusesACountThatIsNotBelowTheCountShown) {
    struct Row {
        const char* name;
        int requested;
        int available;
    };
    // In every row requested is not below available, including 0 of 0 and -1 of -1. Each row must
    // be refused with CountTooLarge even though the statement holds two operations.
    constexpr Row kRows[] = {
        {"equal", 2, 2},
        {"greater", 5, 2},
        {"count shown not a number", 0, 0},
        {"both negative", -1, -1},
    };
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(
            convertBytes("28/05/2007\tA\t1\r\n27/05/2007\tB\t2\r\n", firstOperations(row.requested, row.available))
                .kind,
            Kind::CountTooLarge);
    }
    // The count is checked before the file is read.
    test::TempFolder folder;
    // The source does not exist, yet the kind is CountTooLarge rather than CannotOpenSource.
    EXPECT_EQ(buildQifText(folder.path() / "gone.tsv", firstOperations(3, 3)).kind, Kind::CountTooLarge);
}

TEST(BuildQifText, ConvertsTheFirstOperationsOnly) {
    // A heading line is followed by ten operations dated 10 May down to 1 May, so the first three
    // in file order are days 10, 9 and 8.
    std::string statement = "Date\tLibell\xE9\tMontant\r\n";
    for (int day = 10; day >= 1; --day) {
        statement += (day < 10 ? "0" : "") + std::to_string(day) + "/05/2007\tOP" + std::to_string(day) + "\t-1\r\n";
    }
    const QifConversionOutcome three = convertBytes(statement, firstOperations(3, 10));
    ASSERT_EQ(three.kind, Kind::Converted);
    EXPECT_EQ(three.convertedCount, 3);
    // The full text shows the layout: the header, then each record as CR LF, D, T and M lines and
    // '^', then one final CR LF.
    EXPECT_EQ(three.qifText,
              "!Type:Bank\r\n"
              "\r\nD10/05/2007\r\nT-1.00\r\nMOP10\r\n^"
              "\r\nD09/05/2007\r\nT-1.00\r\nMOP9\r\n^"
              "\r\nD08/05/2007\r\nT-1.00\r\nMOP8\r\n^\r\n");

    // The file lost operations since the count was shown: those there are are converted.
    const QifConversionOutcome shrunk =
        convertBytes("02/05/2007\tA\t1\r\n01/05/2007\tB\t2\r\n", firstOperations(5, 10));
    ASSERT_EQ(shrunk.kind, Kind::Converted);
    EXPECT_EQ(shrunk.convertedCount, 2);
    // The last D line belongs to the second record, so both operations were written although 5
    // were requested.
    EXPECT_EQ(shrunk.qifText.find("\r\nD01/05/2007"), shrunk.qifText.rfind("\r\nD"));
}

TEST(BuildQifText, ConvertsMoreThan255Operations) {
    std::string statement;
    for (int index = 0; index < 400; ++index) statement += "28/05/2007\tCARTE\t-1\r\n";
    // 300 requested of 400 lines. Counting the '^' marks checks that exactly 300 records come out,
    // with no cut at 255.
    const QifConversionOutcome outcome = convertBytes(statement, firstOperations(300, 400));
    ASSERT_EQ(outcome.kind, Kind::Converted);
    EXPECT_EQ(outcome.convertedCount, 300);
    std::size_t records = 0;
    for (std::size_t at = outcome.qifText.find('^'); at != std::string::npos; at = outcome.qifText.find('^', at + 1)) {
        ++records;
    }
    EXPECT_EQ(records, 300u);
}

TEST(BuildQifText, CountsEmptyAndShortLinesWithoutARecord) {
    // A statement ending with an empty line and a closing balance line.
    const std::string statement = "28/05/2007\tA\t1\r\n\r\nSolde final\t13 999,99\r\n";
    const QifConversionOutcome whole = convertBytes(statement);
    ASSERT_EQ(whole.kind, Kind::Converted);
    EXPECT_EQ(whole.convertedCount, 1);
    EXPECT_EQ(whole.qifText, "!Type:Bank\r\n\r\nD28/05/2007\r\nT1.00\r\nMA\r\n^\r\n");
    // The closing balance line is no line lost; another short line is.
    EXPECT_TRUE(whole.skippedLines.empty());
    EXPECT_EQ(convertBytes("28/05/2007\tA\t1\r\nTotal\t13 999,99\r\n").skippedLines,
              (std::vector<SkippedLine>{{2, SkipReason::tooFewFields}}));

    // An empty line among the first operations is one of them, without a record.
    const QifConversionOutcome first =
        convertBytes("28/05/2007\tA\t1\r\n\r\n27/05/2007\tB\t2\r\n", firstOperations(2, 3));
    ASSERT_EQ(first.kind, Kind::Converted);
    EXPECT_EQ(first.convertedCount, 1);
    EXPECT_TRUE(first.skippedLines.empty());
    EXPECT_EQ(first.qifText, "!Type:Bank\r\n\r\nD28/05/2007\r\nT1.00\r\nMA\r\n^\r\n");
}

TEST(BuildQifText, LeavesOutUndatedLinesAndAmountsWithoutValueAndSaysWhy) {
    // No heading: the operations start on line 1.
    const std::string statement =
        "28/05/2007\tA\t1\r\n27/05/2007\tB\t1e9\r\n27/05/2007\tC\t--5\r\n27/05/2007\tD\t5-\r\n"
        "27/05/2007\tE\t-\r\n27/05/2007\tF\t1,2,3\r\n27/05/2007\tG\t\r\n31/02/2024\tH\t-1\r\n6/3/2024\tI\t-1\r\n"
        "Solde final\t\t13 999,99\r\n26/05/2007\tZERO\t0\r\n\r\n25/05/2007\t\"Q\"\t\"-3,00\"\r\n";
    const QifConversionOutcome outcome = convertBytes(statement);
    ASSERT_EQ(outcome.kind, Kind::Converted);
    // Only A, ZERO and Q become records. A zero amount still gives a record written .00, and the
    // quotes around the label and the amount are dropped.
    EXPECT_EQ(outcome.qifText,
              "!Type:Bank\r\n\r\nD28/05/2007\r\nT1.00\r\nMA\r\n^\r\nD26/05/2007\r\nT.00\r\nMZERO\r\n^"
              "\r\nD25/05/2007\r\nT-3.00\r\nMQ\r\n^\r\n");
    EXPECT_EQ(outcome.convertedCount, 3);
    using enum SkipReason;
    EXPECT_EQ(outcome.skippedLines, (std::vector<SkippedLine>{{2, noAmountValue},
                                                              {3, noAmountValue},
                                                              {4, noAmountValue},
                                                              {5, noAmountValue},
                                                              {6, noAmountValue},
                                                              {7, noAmountValue},
                                                              {8, noDate},
                                                              {9, noDate},
                                                              {10, noDate}}));
    // Only the start of the French summary is checked here; its full wording is tested through
    // skippedLinesText below.
    EXPECT_TRUE(
        qifSkippedLinesText(outcome).starts_with("9 lignes du relevé n'ont pas été converties :\r\nligne 2 : "));
}

TEST(SkippedLinesText, OneLinePerLineLeftOutWithItsReason) {
    // An empty list gives empty text. Otherwise the heading agrees in number with the count (ligne
    // or lignes, a or ont, convertie or converties), and the lines are joined by CR LF with none
    // after the last.
    EXPECT_EQ(skippedLinesText({}), "");
    EXPECT_EQ(skippedLinesText({{7, SkipReason::zeroAmount}}),
              "1 ligne du relevé n'a pas été convertie :\r\nligne 7 : montant nul");
    EXPECT_EQ(skippedLinesText({{3, SkipReason::tooFewFields},
                                {12, SkipReason::noDate},
                                {13, SkipReason::noAmountValue},
                                {14, SkipReason::zeroAmount}}),
              "4 lignes du relevé n'ont pas été converties :\r\n"
              "ligne 3 : moins de trois champs (date, libellé, montant)\r\n"
              "ligne 12 : pas de date JJ/MM/AAAA en début de ligne\r\n"
              "ligne 13 : montant vide ou qui n'est pas un nombre\r\n"
              "ligne 14 : montant nul");
}

TEST(SkippedLinesText, NamesTheFirstTwentyLinesAndCountsTheOthers) {
    const struct {
        const char* name;
        std::size_t count;
        const char* firstLine;
        const char* lastLine;
    } cases[] = {
        {"twenty lines are all named", 20, "20 lignes du relevé n'ont pas été converties :", "ligne 21 : montant nul"},
        {"one more is counted", 21, "21 lignes du relevé n'ont pas été converties :", "… et 1 autre ligne"},
        {"many more", 1020, "1 020 lignes du relevé n'ont pas été converties :", "… et 1 000 autres lignes"},
        {"millions", 1234587, "1 234 587 lignes du relevé n'ont pas été converties :", "… et 1 234 567 autres lignes"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        std::vector<SkippedLine> skipped;
        for (std::size_t index = 0; index < testCase.count; ++index) {
            skipped.push_back({static_cast<int>(index) + 2, SkipReason::zeroAmount});
        }
        const std::string text = skippedLinesText(skipped);
        EXPECT_TRUE(text.starts_with(std::string(testCase.firstLine) + "\r\nligne 2 : montant nul\r\n"));
        EXPECT_TRUE(text.ends_with(std::string("\r\nligne 21 : montant nul") +
                                   (testCase.count > 20 ? std::string("\r\n") + testCase.lastLine : "")))
            << text.substr(text.size() - std::min<std::size_t>(text.size(), 120));
        // The heading plus 20 named lines give 20 line breaks; a summary adds one more.
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), testCase.count > 20 ? 21 : 20);
    }
}

TEST(BuildQifText, WritesLabelBytesImportersCannotDecodeAsQuestionMarks) {
    const std::string statement = "28/05/2007\tA\x81\x8D\x8F\x90\x9D\x01\x1F\x7F&<>\x80\xFF\t-1\r\n";
    // Several control and high bytes of the label are each written as '?', while &, < and > and
    // the two last high bytes pass unchanged.
    EXPECT_EQ(recordsOf(statement), "\r\nD28/05/2007\r\nT-1.00\r\nMA????????&<>\x80\xFF\r\n^");
}

TEST(BuildQifText, RefusesAStatementWhoseFirstOperationsYieldNoRecord) {
    struct Row {
        const char* name;
        const char* statement;
        QifConversionOptions options;
        Kind expected;
        int convertedCount;  // with Converted
    };
    const char* const dateOnlyThenOperation = "28/05/2007\r\n27/05/2007\tB\t2\r\n";
    // In every-operation mode, a short first line makes the whole statement refused even when the
    // next line is a full operation. In first-operations mode, a short line only uses up one
    // place. A requested count of zero or less gives NoOperation, not CountTooLarge.
    const Row kRows[] = {
        {"every operation: first line short", dateOnlyThenOperation, {}, Kind::NoOperation, 0},
        {"every operation: two fields first", "28/05/2007\tA\r\n27/05/2007\tB\t2\r\n", {}, Kind::NoOperation, 0},
        {"every operation: one short line alone", "28/05/2007\r\n", {}, Kind::NoOperation, 0},
        {"every operation: no operation line", "Date\tLibell\xE9\tMontant\r\n", {}, Kind::NoOperation, 0},
        {"every operation: empty file", "", {}, Kind::NoOperation, 0},
        {"first operations: none complete", "28/05/2007\r\n\r\n27/05/2007\tB\t2\r\n", firstOperations(2, 3),
         Kind::NoOperation, 0},
        {"first operations: the second one is", dateOnlyThenOperation, firstOperations(2, 3), Kind::Converted, 1},
        {"first operations: zero", dateOnlyThenOperation, firstOperations(0, 2), Kind::NoOperation, 0},
        {"first operations: negative", dateOnlyThenOperation, firstOperations(-3, 2), Kind::NoOperation, 0},
        // Nothing to write, the lines of fields left out: no empty register is written over a file.
        {"every operation: one line of fields without amount", "28/05/2007\t\r\n", {}, Kind::NoOperation, 0},
        {"every operation: every amount unreadable",
         "28/05/2007\tA\tx\r\n27/05/2007\tB\t\r\n",
         {},
         Kind::NoOperation,
         0},
        {"first operations: a line of fields left out", "28/05/2007\tA\tx\r\n27/05/2007\tB\t2\r\n",
         firstOperations(1, 2), Kind::NoOperation, 0},
        {"first operations: a line left out, then an operation", "28/05/2007\tA\tx\r\n27/05/2007\tB\t2\r\n",
         firstOperations(2, 3), Kind::Converted, 1},
        {"every operation: only zeros, each a record",
         "28/05/2007\tA\t0\r\n27/05/2007\tB\t-0,001\r\n",
         {},
         Kind::Converted,
         2},
    };
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        const QifConversionOutcome outcome = convertBytes(row.statement, row.options);
        EXPECT_EQ(outcome.kind, row.expected);
        if (outcome.kind == Kind::Converted) {
            EXPECT_EQ(outcome.convertedCount, row.convertedCount);
        } else {
            // A refused outcome must carry no text.
            EXPECT_EQ(outcome.qifText, "");
        }
    }
}

// A file without any operation line is refused in both modes with the OFX conversion's message; a
// statement whose operations yield no record keeps the message of its mode.
TEST(BuildQifText, RefusesAFileWithoutOperationLineWithTheOfxMessage) {
    // This text holds no operation line, so readStatement fills its refusal.
    const std::string notAStatement = "Notes\r\npas de relev\xE9 ici\r\n";
    // What was seen, then the end of the OFX conversion's refusal.
    const std::string ofxMessage =
        readStatement(notAStatement).refusal + "\r\n\r\nIl ne peut pas \xC3\xAAtre converti !";
    EXPECT_TRUE(ofxMessage.starts_with("Format de relev\xC3\xA9 non reconnu."));
    for (const bool convertAll : {true, false}) {
        SCOPED_TRACE(convertAll ? "every operation" : "first operations");
        // -1 is below 0, so the count check passes and the refusal comes from the statement
        // itself.
        const QifConversionOptions options = convertAll ? QifConversionOptions{} : firstOperations(-1, 0);
        const QifConversionOutcome outcome = convertBytes(notAStatement, options);
        ASSERT_EQ(outcome.kind, Kind::NoOperation);
        EXPECT_TRUE(outcome.noOperationLine);
        // In both modes the message is the reading refusal followed by the OFX conversion's
        // closing sentence.
        EXPECT_EQ(notATsvStatementText(outcome, convertAll), ofxMessage);
    }
    const QifConversionOutcome noRecord = convertBytes("28/05/2007\r\n27/05/2007\tB\t2\r\n");
    ASSERT_EQ(noRecord.kind, Kind::NoOperation);
    EXPECT_FALSE(noRecord.noOperationLine);
    // A statement with operation lines but no record gets the mode's own message, the same one the
    // one-argument overload gives.
    EXPECT_EQ(notATsvStatementText(noRecord, true), notATsvStatementText(true));
}

TEST(BuildQifText, ReportsASourceThatCannotBeOpened) {
    test::TempFolder folder;
    // A missing file and a folder both give CannotOpenSource, in either mode.
    EXPECT_EQ(buildQifText(folder.path() / "gone.tsv", {}).kind, Kind::CannotOpenSource);
    EXPECT_EQ(buildQifText(folder.path(), firstOperations(1, 2)).kind, Kind::CannotOpenSource);
}

TEST(BuildQifText, WritesTheDatesAndTheEncodingEachProgramReads) {
    // The label byte after CAF and the date 06/03 together show both the encoding used and the
    // order of day and month.
    const std::string statement = "Date\tLibell\xE9\tMontant(EUROS)\r\n06/03/2024\tCAF\xC9\t-3,50\r\n";
    struct Case {
        const char* name;
        AccountingProgram program;
        bool utf8Box;
        const char* file;
    };
    // Only the other program without the box keeps the label byte as read. The box, GnuCash and
    // HomeBank give its UTF-8 form, and only HomeBank writes the month first.
    const Case cases[] = {
        {"other: Windows-1252, day first", AccountingProgram::other, false,
         "!Type:Bank\r\n\r\nD06/03/2024\r\nT-3.50\r\nMCAF\xC9\r\n^\r\n\r\n"},
        {"other with the UTF-8 box", AccountingProgram::other, true,
         "!Type:Bank\r\n\r\nD06/03/2024\r\nT-3.50\r\nMCAF\xC3\x89\r\n^\r\n\r\n"},
        {"GnuCash: UTF-8, day first", AccountingProgram::gnucash, false,
         "!Type:Bank\r\n\r\nD06/03/2024\r\nT-3.50\r\nMCAF\xC3\x89\r\n^\r\n\r\n"},
        {"HomeBank: UTF-8, month first", AccountingProgram::homebank, false,
         "!Type:Bank\r\n\r\nD03/06/2024\r\nT-3.50\r\nMCAF\xC3\x89\r\n^\r\n\r\n"},
    };
    for (const Case& example : cases) {
        SCOPED_TRACE(example.name);
        QifConversionOptions options;
        options.program = example.program;
        options.utf8File = example.utf8Box;
        const QifConversionOutcome outcome = convertBytes(statement, options);
        ASSERT_EQ(outcome.kind, Kind::Converted);
        // qifFileBytes applies the encoding and the date order from the options; each expected
        // file ends in two CR LF pairs.
        EXPECT_EQ(qifFileBytes(outcome.qifText, options), example.file);
    }
}

// Each account of a file has its register, named by its number or its name; a row without account
// in a file whose other rows name theirs gets none, not an "!Account" with an empty name.
TEST(BuildQifText, EachAccountOfAFileHasItsNamedRegister) {
    const struct {
        const char* file;
        std::vector<std::string> accountNames;
        // A skippedLine of 0 means no line is expected to be left out.
        int skippedLine;
    } cases[] = {
        {"n26-2023-deux-espaces.csv", {"NCompte principal", "NVacances"}, 0},
        {"banque-populaire-masque.csv", {"N****7788", "N****1234"}, 4},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.file);
        const QifConversionOutcome outcome =
            buildQifText(std::string(RELVO_TEST_DATA) + "/accounts/" + test.file, QifConversionOptions{});
        ASSERT_EQ(outcome.kind, Kind::Converted);
        std::vector<std::string> names;
        for (std::size_t at = outcome.qifText.find("!Account\r\n"); at != std::string::npos;
             at = outcome.qifText.find("!Account\r\n", at + 1)) {
            // The +10 skips "!Account\r\n"; the name line that follows starts with N and runs to
            // the next CR LF.
            const std::size_t name = at + 10;
            names.push_back(outcome.qifText.substr(name, outcome.qifText.find("\r\n", name) - name));
        }
        EXPECT_EQ(names, test.accountNames);
        if (test.skippedLine == 0) {
            EXPECT_TRUE(outcome.skippedLines.empty());
        } else {
            ASSERT_EQ(outcome.skippedLines.size(), 1u);
            EXPECT_EQ(outcome.skippedLines.front().lineNumber, test.skippedLine);
            EXPECT_EQ(outcome.skippedLines.front().reason, SkipReason::noAccount);
        }
    }
}

}  // namespace
}  // namespace relvo
