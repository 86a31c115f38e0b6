/*
 * Tests how a TAB-separated statement, or in places a bank file or a hand-built Statement, is
 * turned into an OFX SGML document. Most tests build input with tsvStatement and the local convert
 * helper, which pin the bank identity and the server moment so the text comes out the same on
 * every run. recordsWithoutFitid and elementValue then pull records and element values back out of
 * the text. Case tables run under SCOPED_TRACE so a failure names its case. Checks cover
 * transaction types, amount formatting and rounding, SGML escaping, statement dates and balances,
 * skipped-line numbers and reasons, FITIDs, and the NoOperation outcome.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ConvertOfxTestSupport.h"
#include "convert/OfxFileConversion.h"
#include "ofx/OfxLayout.h"
#include "support/TempFolder.h"
#include "text/TextReplace.h"

namespace relvo {
namespace {

using test::elementValue;
using test::kExampleIdentity;
using test::kExampleMoment;
using test::recordsWithoutFitid;
using test::tsvStatement;

// Default-constructed options are used unless a test passes its own; the fixed identity and moment
// keep DTSERVER and the account block stable, which the byte-for-byte golden comparison needs.
OfxConversionOutcome convert(const std::vector<std::string>& operationLines, OfxConversionOptions options = {}) {
    return convertTextToOfx(tsvStatement(operationLines), options, kExampleIdentity, kExampleMoment);
}

std::string transactionList(const std::string& ofx) {
    // Skips "<DTEND>" (7 characters) and its 8-digit date, so for "<DTEND>20070528<STMTTRN>..."
    // the result starts at <STMTTRN> and stops just before </BANKTRANLIST>.
    const std::size_t start = ofx.find("<DTEND>") + 15;
    return ofx.substr(start, ofx.find("</BANKTRANLIST>") - start);
}

TEST(ConvertToOfx, WorkedExampleByteForByte) {
    const std::string golden = test::readBytes(RELVO_TEST_DATA "/ofx/conversion/worked-example.ofx");
    // A missing or unreadable data file fails here instead of being compared as an empty golden
    // text.
    ASSERT_FALSE(golden.empty());

    const auto notes = convert({"28/05/2007\tCARTE ABC\t-45,30"});
    ASSERT_EQ(notes.kind, OfxConversionOutcome::Kind::Converted);
    EXPECT_EQ(notes.ofxText, golden);

    // The aggregate order is invert, label element, then an empty optional; only the label element
    // changes from the first conversion.
    const auto name = convert({"28/05/2007\tCARTE ABC\t-45,30"}, {false, CommentField::name, std::nullopt});
    ASSERT_EQ(name.kind, OfxConversionOutcome::Kind::Converted);
    // Switching the label element must change only the tag that holds the label; every other byte
    // must still match the golden file.
    EXPECT_EQ(name.ofxText, replaceAll(golden, "<MEMO>", "<NAME>"));
}

TEST(ConvertToOfx, HeaderOfNineLfLinesThenOneBodyLine) {
    const std::string header =
        "OFXHEADER:100\nDATA:OFXSGML\nVERSION:102\nSECURITY:NONE\nENCODING:USASCII\nCHARSET:1252\n"
        "COMPRESSION:NONE\nOLDFILEUID:NONE\nNEWFILEUID:NONE\n";
    // The first label is quoted and spans two lines, so the body checks below also prove that an
    // embedded line end never reaches the output.
    const auto outcome = convert({"28/05/2007\t\"PAIEMENT\nLIBRAIRIE\"\t-18,90", "27/05/2007\tVIREMENT\t100"});
    ASSERT_EQ(outcome.kind, OfxConversionOutcome::Kind::Converted);
    const std::string& ofx = outcome.ofxText;

    EXPECT_EQ(ofx.substr(0, header.size()), header);
    EXPECT_EQ(ofx.substr(header.size(), 5), "<OFX>") << "no blank line after the header";
    // Searching from the end of the header for either CR or LF checks that the whole body, records
    // included, is a single line.
    EXPECT_EQ(ofx.find_first_of("\r\n", header.size()), std::string::npos) << "the body is one line";
    EXPECT_TRUE(ofx.ends_with("</BANKMSGSRSV1></OFX>")) << "nothing after </OFX>";
}

// One table row: name for the trace, operation lines without heading, whether amounts are
// inverted, and the expected records in output order with each FITID shown as *.
struct RecordCase {
    const char* name;
    std::vector<std::string> lines;
    bool invert;
    std::vector<std::string> records;
};

// Type rules pinned here: "CARTE " gives ATM but "CARTEX" gives PAYMENT, "DEBIT CARTE BANCAIRE"
// gives POS, other debits PAYMENT, credits DIRECTDEP, and a debit CHEQUE gives CHECK with the
// digit run as CHECKNUM. Amounts use a dot and two decimals, drop the leading zero below one and
// round half away from zero: -1,005 gives -1.01 and 2,675 gives 2.68. With inversion the type
// follows the written sign, so 120 becomes PAYMENT -120.00, and -0,005 becomes .01.
const std::vector<RecordCase> kRecordCases = {
    {"a card payment is ATM",
     {"28/05/2007\tCARTE ABC\t-45,30"},
     false,
     {"<STMTTRN><TRNTYPE>ATM<DTPOSTED>20070528<TRNAMT>-45.30<FITID>*<MEMO>CARTE ABC</STMTTRN>"}},
    {"CARTE followed by a letter is PAYMENT",
     {"28/05/2007\tCARTEX ABC\t-10"},
     false,
     {"<STMTTRN><TRNTYPE>PAYMENT<DTPOSTED>20070528<TRNAMT>-10.00<FITID>*<MEMO>CARTEX ABC</STMTTRN>"}},
    {"DEBIT CARTE BANCAIRE is POS",
     {"28/05/2007\tDEBIT CARTE BANCAIRE 12\t-12,5"},
     false,
     {"<STMTTRN><TRNTYPE>POS<DTPOSTED>20070528<TRNAMT>-12.50<FITID>*<MEMO>DEBIT CARTE BANCAIRE 12</STMTTRN>"}},
    {"any other debit is PAYMENT",
     {"28/05/2007\tPRLV SEPA EDF\t-80,00"},
     false,
     {"<STMTTRN><TRNTYPE>PAYMENT<DTPOSTED>20070528<TRNAMT>-80.00<FITID>*<MEMO>PRLV SEPA EDF</STMTTRN>"}},
    {"a cheque carries its number",
     {"28/05/2007\tCHEQUE N\xB0 1234567\t-250,00"},
     false,
     {"<STMTTRN><TRNTYPE>CHECK<DTPOSTED>20070528<TRNAMT>-250.00<FITID>*<CHECKNUM>1234567<MEMO>CHEQUE N\xB0 "
      "1234567</STMTTRN>"}},
    {"the cheque number is every digit after the spaces that follow N\xB0",
     {"28/05/2007\tCHEQUE N\xB0  123456789 X1\t-1"},
     false,
     {"<STMTTRN><TRNTYPE>CHECK<DTPOSTED>20070528<TRNAMT>-1.00<FITID>*<CHECKNUM>123456789<MEMO>CHEQUE N\xB0  "
      "123456789 X1</STMTTRN>"}},
    {"a cheque number right after N\xB0 loses no digit",
     {"28/05/2007\tCHEQUE N\xB0"
      "1234567\t-1"},
     false,
     {"<STMTTRN><TRNTYPE>CHECK<DTPOSTED>20070528<TRNAMT>-1.00<FITID>*<CHECKNUM>1234567<MEMO>CHEQUE "
      "N\xB0"
      "1234567</STMTTRN>"}},
    {"CHEQUE N\xB0 without digits is CHECK without a CHECKNUM element",
     {"28/05/2007\tCHEQUE N\xB0 X\t-1"},
     false,
     {"<STMTTRN><TRNTYPE>CHECK<DTPOSTED>20070528<TRNAMT>-1.00<FITID>*<MEMO>CHEQUE N\xB0 X</STMTTRN>"}},
    {"CHEQUE alone is CHECK without a CHECKNUM element",
     {"28/05/2007\tCHEQUE\t-10"},
     false,
     {"<STMTTRN><TRNTYPE>CHECK<DTPOSTED>20070528<TRNAMT>-10.00<FITID>*<MEMO>CHEQUE</STMTTRN>"}},
    {"a credit labelled CHEQUE N\xB0 is DIRECTDEP without number",
     {"28/05/2007\tCHEQUE N\xB0 1234567\t120"},
     false,
     {"<STMTTRN><TRNTYPE>DIRECTDEP<DTPOSTED>20070528<TRNAMT>120.00<FITID>*<MEMO>CHEQUE N\xB0 1234567</STMTTRN>"}},
    {"amounts below one have no leading zero",
     {"28/05/2007\tA\t0,5", "28/05/2007\tB\t-0,05"},
     false,
     {"<STMTTRN><TRNTYPE>DIRECTDEP<DTPOSTED>20070528<TRNAMT>.50<FITID>*<MEMO>A</STMTTRN>",
      "<STMTTRN><TRNTYPE>PAYMENT<DTPOSTED>20070528<TRNAMT>-.05<FITID>*<MEMO>B</STMTTRN>"}},
    {"rounding is half away from zero",
     {"28/05/2007\tA\t-1,005", "28/05/2007\tB\t2,675"},
     false,
     {"<STMTTRN><TRNTYPE>PAYMENT<DTPOSTED>20070528<TRNAMT>-1.01<FITID>*<MEMO>A</STMTTRN>",
      "<STMTTRN><TRNTYPE>DIRECTDEP<DTPOSTED>20070528<TRNAMT>2.68<FITID>*<MEMO>B</STMTTRN>"}},
    {"a zero amount gives no record",
     {"28/05/2007\tA\t0,00", "27/05/2007\tB\t-1"},
     false,
     {"<STMTTRN><TRNTYPE>PAYMENT<DTPOSTED>20070527<TRNAMT>-1.00<FITID>*<MEMO>B</STMTTRN>"}},
    {"a line with fewer than three fields gives no record",
     {"28/05/2007\tA", "28/05/2007", "27/05/2007\tB\t-1"},
     false,
     {"<STMTTRN><TRNTYPE>PAYMENT<DTPOSTED>20070527<TRNAMT>-1.00<FITID>*<MEMO>B</STMTTRN>"}},
    {"fields after the third change nothing",
     {"28/05/2007\tA\t-1\tX\tY\tZ"},
     false,
     {"<STMTTRN><TRNTYPE>PAYMENT<DTPOSTED>20070528<TRNAMT>-1.00<FITID>*<MEMO>A</STMTTRN>"}},
    {"a two-line label keeps both lines, joined by a space",
     {"28/05/2007\t\"CARTE X4527\nLIBRAIRIE L'\xC9"
      "CUME 07/03\"\t-18,90"},
     false,
     {"<STMTTRN><TRNTYPE>ATM<DTPOSTED>20070528<TRNAMT>-18.90<FITID>*<MEMO>CARTE X4527 LIBRAIRIE L'\xC9"
      "CUME "
      "07/03</STMTTRN>"}},
    {"&, < and > are written as SGML entities",
     {"28/05/2007\tPRLV B&CO <PARIS> &C &amp;\t-3"},
     false,
     {"<STMTTRN><TRNTYPE>PAYMENT<DTPOSTED>20070528<TRNAMT>-3.00<FITID>*<MEMO>PRLV B&amp;CO &lt;PARIS&gt; &amp;C "
      "&amp;amp;</STMTTRN>"}},
    {"a label holding tags stays one record",
     {"28/05/2007\tA</STMTTRN><STMTTRN>B\t-3"},
     false,
     {"<STMTTRN><TRNTYPE>PAYMENT<DTPOSTED>20070528<TRNAMT>-3.00<FITID>*<MEMO>A&lt;/STMTTRN&gt;&lt;STMTTRN&gt;B"
      "</STMTTRN>"}},
    {"undefined bytes and control characters become ?",
     {"28/05/2007\tA\x81\x8D\x8F\x90\x9D\x01\x1F\x7F\x80\x9F\xFF Z\t-3"},
     false,
     {"<STMTTRN><TRNTYPE>PAYMENT<DTPOSTED>20070528<TRNAMT>-3.00<FITID>*<MEMO>A????????\x80\x9F\xFF "
      "Z</STMTTRN>"}},
    {"a TAB inside a quoted label stays in the label as a space, the amount is the third field",
     {"28/05/2007\t\"VIR /MOTIF FACTURE\t2024\"\t-3,50"},
     false,
     {"<STMTTRN><TRNTYPE>PAYMENT<DTPOSTED>20070528<TRNAMT>-3.50<FITID>*<MEMO>VIR /MOTIF FACTURE 2024</STMTTRN>"}},
    {"double quotes never reach the output",
     {"28/05/2007\tLE \"BON\" COIN\t\"-3,50\""},
     false,
     {"<STMTTRN><TRNTYPE>PAYMENT<DTPOSTED>20070528<TRNAMT>-3.50<FITID>*<MEMO>LE BON COIN</STMTTRN>"}},
    {"inverted: a debit becomes a positive deposit",
     {"28/05/2007\tCARTE A\t-45,3", "28/05/2007\tB\t-0,05"},
     true,
     {"<STMTTRN><TRNTYPE>DIRECTDEP<DTPOSTED>20070528<TRNAMT>45.30<FITID>*<MEMO>CARTE A</STMTTRN>",
      "<STMTTRN><TRNTYPE>DIRECTDEP<DTPOSTED>20070528<TRNAMT>.05<FITID>*<MEMO>B</STMTTRN>"}},
    {"inverted: the type follows the amount as written",
     {"28/05/2007\tVIR\t120", "28/05/2007\tCARTE B\t0,5"},
     true,
     {"<STMTTRN><TRNTYPE>PAYMENT<DTPOSTED>20070528<TRNAMT>-120.00<FITID>*<MEMO>VIR</STMTTRN>",
      "<STMTTRN><TRNTYPE>ATM<DTPOSTED>20070528<TRNAMT>-.50<FITID>*<MEMO>CARTE B</STMTTRN>"}},
    {"inverted: an amount that rounds to zero gives no record, as without inversion",
     {"28/05/2007\tA\t0,001", "28/05/2007\tB\t-0,001", "27/05/2007\tC\t-0,005"},
     true,
     {"<STMTTRN><TRNTYPE>DIRECTDEP<DTPOSTED>20070527<TRNAMT>.01<FITID>*<MEMO>C</STMTTRN>"}},
    {"inverted: a debit cheque is written as a deposit, a credit one as a cheque",
     {"28/05/2007\tCHEQUE N\xB0 0000042\t-60", "27/05/2007\tCHEQUE N\xB0 7\t60"},
     true,
     {"<STMTTRN><TRNTYPE>DIRECTDEP<DTPOSTED>20070528<TRNAMT>60.00<FITID>*<MEMO>CHEQUE N\xB0 0000042</STMTTRN>",
      "<STMTTRN><TRNTYPE>CHECK<DTPOSTED>20070527<TRNAMT>-60.00<FITID>*<CHECKNUM>7<MEMO>CHEQUE N\xB0 "
      "7</STMTTRN>"}},
};

// Every case must convert, since each table row yields at least one record.
TEST(ConvertToOfx, RecordOfEachKindOfLine) {
    for (const auto& testCase : kRecordCases) {
        SCOPED_TRACE(testCase.name);
        // The third option stays empty in every row; only invert varies.
        const auto outcome = convert(testCase.lines, {testCase.invert, CommentField::notes, std::nullopt});
        ASSERT_EQ(outcome.kind, OfxConversionOutcome::Kind::Converted);
        EXPECT_EQ(recordsWithoutFitid(outcome.ofxText), testCase.records);
        // Zero amounts and short lines may be left out, but none of them may be reported as
        // noAmountValue.
        for (const SkippedLine& skipped : outcome.skippedLines) EXPECT_NE(skipped.reason, SkipReason::noAmountValue);
    }
}

// Both label elements are tried on the same two lines, one a cheque and one a label holding
// tag-like text.
TEST(ConvertToOfx, LabelElementIsTheOneAskedFor) {
    const std::vector<std::string> lines = {"28/05/2007\tCHEQUE N\xB0 1234567\t-250",
                                            "27/05/2007\tVU <NAME> ET <MEMO>\t5"};

    const std::string notes = convert(lines, {false, CommentField::notes, std::nullopt}).ofxText;
    // The label's own "<NAME>" text is escaped, so in notes mode the search must find no real NAME
    // element at all.
    EXPECT_EQ(notes.find("<NAME>"), std::string::npos);
    EXPECT_EQ(recordsWithoutFitid(notes).back(),
              "<STMTTRN><TRNTYPE>DIRECTDEP<DTPOSTED>20070527<TRNAMT>5.00<FITID>*<MEMO>VU &lt;NAME&gt; ET "
              "&lt;MEMO&gt;</STMTTRN>");

    const std::string name = convert(lines, {false, CommentField::name, std::nullopt}).ofxText;
    EXPECT_EQ(name.find("<MEMO>"), std::string::npos);
    // In name mode CHECKNUM still comes before the label element, as it does before MEMO.
    EXPECT_EQ(recordsWithoutFitid(name).front(),
              "<STMTTRN><TRNTYPE>CHECK<DTPOSTED>20070528<TRNAMT>-250.00<FITID>*<CHECKNUM>1234567<NAME>CHEQUE N\xB0 "
              "1234567</STMTTRN>");
    EXPECT_EQ(recordsWithoutFitid(name).back(),
              "<STMTTRN><TRNTYPE>DIRECTDEP<DTPOSTED>20070527<TRNAMT>5.00<FITID>*<NAME>VU &lt;NAME&gt; ET "
              "&lt;MEMO&gt;</STMTTRN>");
}

// NAME is left out when the label is empty, even if written as "", but a single space is kept;
// MEMO is always written, empty or not.
TEST(ConvertToOfx, AnEmptyLabelGivesNoNameElement) {
    const struct {
        const char* name;
        const char* line;
        CommentField labelElement;
        const char* record;
    } cases[] = {
        {"empty label in NAME", "28/05/2007\t\t-1", CommentField::name,
         "<STMTTRN><TRNTYPE>PAYMENT<DTPOSTED>20070528<TRNAMT>-1.00<FITID>*</STMTTRN>"},
        {"quoted empty label in NAME", "28/05/2007\t\"\"\t-1", CommentField::name,
         "<STMTTRN><TRNTYPE>PAYMENT<DTPOSTED>20070528<TRNAMT>-1.00<FITID>*</STMTTRN>"},
        {"a space is a label", "28/05/2007\t \t-1", CommentField::name,
         "<STMTTRN><TRNTYPE>PAYMENT<DTPOSTED>20070528<TRNAMT>-1.00<FITID>*<NAME> </STMTTRN>"},
        {"empty label in MEMO, as always", "28/05/2007\t\t-1", CommentField::notes,
         "<STMTTRN><TRNTYPE>PAYMENT<DTPOSTED>20070528<TRNAMT>-1.00<FITID>*<MEMO></STMTTRN>"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const auto outcome = convert({testCase.line}, {false, testCase.labelElement, std::nullopt});
        ASSERT_EQ(outcome.kind, OfxConversionOutcome::Kind::Converted);
        EXPECT_EQ(recordsWithoutFitid(outcome.ofxText), std::vector<std::string>{testCase.record});
    }
}

// Rows without a closing balance leave balanceDate null, and the test then expects both DTASOF at
// start.
struct DatesCase {
    const char* name;
    std::vector<std::string> lines;
    const char* start;  // DTSTART, and both DTASOF without a balance
    const char* end;    // DTEND
    std::size_t recordCount;
    const char* balanceDate = nullptr;  // both DTASOF, for a statement that carries its balance
};

// DTSTART and DTEND are the earliest and latest dates of records only, whatever the line order.
// For example, in "only the dates of records count" the zero, unreadable and two-field lines on
// 30, 28 and 27 May are ignored, so both dates are 20070529. Text after the date inside its field
// is dropped.
const DatesCase kDatesCases[] = {
    {"a single operation gives every date", {"28/05/2007\tCARTE ABC\t-45,30"}, "20070528", "20070528", 1},
    {"newest first: DTSTART the earliest, DTEND the latest",
     {"30/05/2007\tA\t-1", "29/05/2007\tB\t-1", "01/05/2007\tC\t-1"},
     "20070501",
     "20070530",
     3},
    {"oldest first", {"01/05/2007\tA\t-1", "30/05/2007\tB\t-1"}, "20070501", "20070530", 2},
    {"in no order",
     {"15/05/2007\tA\t-1", "30/05/2007\tB\t-1", "01/05/2007\tC\t-1", "02/01/2008\tD\t-1"},
     "20070501",
     "20080102",
     4},
    {"an empty last line adds nothing", {"30/05/2007\tA\t-1", "29/05/2007\tB\t-1", ""}, "20070529", "20070530", 2},
    {"only the dates of records count",
     {"30/05/2007\tA\t0", "29/05/2007\tB\t-1", "28/05/2007\tB\tx", "27/05/2007\tB"},
     "20070529",
     "20070529",
     1},
    {"a closing balance line leaves the date of the last dated line and is the balance at it",
     {"30/05/2007\tA\t-1", "29/05/2007\tB\t-2", "", "Solde final\t13 999,99"},
     "20070529",
     "20070530",
     2,
     "20070530"},
    {"text after the date in its field is left out", {"30/05/2007 X\tA\t-1"}, "20070530", "20070530", 1},
};

TEST(ConvertToOfx, StatementDates) {
    for (const auto& testCase : kDatesCases) {
        SCOPED_TRACE(testCase.name);
        const auto outcome = convert(testCase.lines);
        ASSERT_EQ(outcome.kind, OfxConversionOutcome::Kind::Converted);
        const std::string& ofx = outcome.ofxText;
        // DTSERVER comes from kExampleMoment, so it is the same for every row.
        EXPECT_EQ(elementValue(ofx, "<DTSERVER>"), "20070530090507");
        EXPECT_EQ(elementValue(ofx, "<DTSTART>"), testCase.start);
        EXPECT_EQ(elementValue(ofx, "<DTEND>"), testCase.end);
        const char* balanceDate = testCase.balanceDate != nullptr ? testCase.balanceDate : testCase.start;
        EXPECT_EQ(elementValue(ofx, "<DTASOF>"), balanceDate);
        // Starting the search at <AVAILBAL> checks that balance's DTASOF as well as the first one
        // in the text.
        EXPECT_EQ(elementValue(ofx, "<DTASOF>", ofx.find("<AVAILBAL>")), balanceDate);
        EXPECT_EQ(recordsWithoutFitid(ofx).size(), testCase.recordCount);
    }
}

// The balance a TAB export gives fills both LEDGERBAL and AVAILBAL, with the same amount and day: the
// heading's "Solde au" as of the day it names, the closing "Solde" line (which wins) as of DTEND, the
// latest transaction written, whatever dated lines follow it without giving one.
TEST(ConvertToOfx, TheBalanceTheFileGivesFillsBothBalancesAtItsDay) {
    // The heading ends in CR LF and is put in front of the tsvStatement text, so it becomes the
    // file's first line.
    const std::string heading = "Solde au 15/04/2024 :\t33279,54\r\n";
    // The closing amount may sit in the second or third field: "13 999,99" gives 13999.99 with the
    // space dropped, and "Solde final\t\t-5" gives -5.00. A zero or rounds-to-zero line dated
    // later gives no record, so the day stays 20070529.
    const struct {
        const char* name;
        std::string bytes;
        const char* amount;
        const char* day;  // DTEND, unless the heading's own
    } cases[] = {
        {"closing line, operations newest first",
         tsvStatement({"30/05/2007\tA\t-1", "29/05/2007\tB\t-2", "", "Solde final\t13 999,99"}), "13999.99",
         "20070530"},
        {"closing line after an operation of zero of a later day",
         tsvStatement({"29/05/2007\tB\t-2", "30/05/2007\tA\t0", "Solde final\t13 999,99"}), "13999.99", "20070529"},
        {"closing line after an amount rounding to zero of a later day",
         tsvStatement({"31/05/2007\tA\t-0,001", "29/05/2007\tB\t-2", "Solde final\t\t-5"}), "-5.00", "20070529"},
        {"closing line after a two-line label of zero of a later day",
         tsvStatement({"29/05/2007\tB\t-2", "30/05/2007\t\"A\r\nZ\"\t0,00", "Solde\t1"}), "1.00", "20070529"},
        {"closing line after a dated line without amount",
         tsvStatement({"29/05/2007\tB\t-2", "30/05/2007\tA\tx", "Solde final\t7"}), "7.00", "20070529"},
        {"heading alone: its own day, after DTEND", heading + tsvStatement({"29/05/2007\tB\t-2"}), "33279.54",
         "20240415"},
        {"heading and closing line: the closing line wins",
         heading + tsvStatement({"29/05/2007\tB\t-2", "30/05/2007\tA\t0", "Solde final\t7"}), "7.00", "20070529"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const auto outcome = convertTextToOfx(testCase.bytes, {}, kExampleIdentity, kExampleMoment);
        ASSERT_EQ(outcome.kind, OfxConversionOutcome::Kind::Converted);
        const std::string& ofx = outcome.ofxText;
        for (const char* balance : {"<LEDGERBAL>", "<AVAILBAL>"}) {
            SCOPED_TRACE(balance);
            EXPECT_EQ(elementValue(ofx, "<BALAMT>", ofx.find(balance)), testCase.amount);
            EXPECT_EQ(elementValue(ofx, "<DTASOF>", ofx.find(balance)), testCase.day);
        }
        // Only the heading-alone case has a day (20240415) later than DTEND (20070529); every
        // other case expects its balance day to equal DTEND.
        if (std::string_view(testCase.day) != "20240415") {
            EXPECT_EQ(elementValue(ofx, "<DTEND>"), testCase.day);
        }
    }
}

TEST(ConvertToOfx, ServerTimeHasTwoDigitsPerField) {
    // Each field is zero-padded to two digits: 2024-1-2 3:04:05 gives 20240102030405.
    const auto outcome =
        convertTextToOfx(tsvStatement({"28/05/2007\tA\t-1"}), {}, kExampleIdentity, LocalDateTime{2024, 1, 2, 3, 4, 5});
    EXPECT_EQ(elementValue(outcome.ofxText, "<DTSERVER>"), "20240102030405");
}

TEST(ConvertToOfx, IdentityIsWrittenAsStored) {
    // Leading zeros and the embedded space must survive, and ACCTTYPE CHECKING is placed between
    // ACCTID and ACCTKEY.
    const BankIdentity identity{"00012", "a b", "x", "9"};
    const auto outcome = convertTextToOfx(tsvStatement({"28/05/2007\tA\t-1"}), {}, identity, kExampleMoment);
    EXPECT_NE(outcome.ofxText.find("<BANKID>00012<BRANCHID>a b<ACCTID>x<ACCTTYPE>CHECKING<ACCTKEY>9</BANKACCTFROM>"),
              std::string::npos);
}

struct NotAStatementCase {
    const char* name;
    std::string bytes;
};

// Each input yields no record, so the outcome is NoOperation with no OFX text at all rather than
// an empty statement.
TEST(ConvertToOfx, NoRecordMeansNotAStatement) {
    // "31/02/2007" is a date that does not exist; in the last case the zero line gives no record
    // and the "Solde final" line carries no date.
    const NotAStatementCase cases[] = {
        {"an empty file", ""},
        {"no line begins with a date", "Date\tLibell\xE9\tMontant\r\nbonjour\r\n"},
        {"a date that does not exist", "31/02/2007\tA\t-1\r\n"},
        {"every amount is zero", tsvStatement({"28/05/2007\tA\t0", "27/05/2007\tB\t-0,00"})},
        {"every line has fewer than three fields", tsvStatement({"28/05/2007\tA", ""})},
        {"no amount has a value", tsvStatement({"28/05/2007\tA\t", "27/05/2007\tB\tabc"})},
        {"no line after the first is dated", tsvStatement({"28/05/2007\tA\t0", "Solde final\t\t13 999,99"})},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const auto outcome = convertTextToOfx(testCase.bytes, {}, kExampleIdentity, kExampleMoment);
        EXPECT_EQ(outcome.kind, OfxConversionOutcome::Kind::NoOperation);
        EXPECT_TRUE(outcome.ofxText.empty());
    }
}

TEST(ConvertToOfx, LinesLeftOutAreNumberedWithTheirReason) {
    // Heading on line 1, operations from line 2.
    const auto outcome = convert({"28/05/2007\tA\t-1", "27/05/2007\tB\t", "27/05/2007\tC\t12,3,4", "26/05/2007\tD\t0",
                                  "", "25/05/2007\tE\t1e9", "31/02/2007\tF\t-1", "6/3/2024\tG\t-1",
                                  "Solde final\t\t13 999,99", "Solde final\t13 999,99"});
    ASSERT_EQ(outcome.kind, OfxConversionOutcome::Kind::Converted);
    EXPECT_EQ(recordsWithoutFitid(outcome.ofxText).size(), 1u);
    using enum SkipReason;
    EXPECT_EQ(outcome.skippedLines, (std::vector<SkippedLine>{{3, noAmountValue},
                                                              {4, noAmountValue},
                                                              {5, zeroAmount},
                                                              {7, noAmountValue},
                                                              {8, noDate},
                                                              {9, noDate},
                                                              {10, noDate}}));
    EXPECT_EQ(elementValue(outcome.ofxText, "<DTSTART>"), "20070528");
}

// Rounding to two decimals decides: 0,0049 and 000,00499 give zero, while 0,005 and -0,005 reach
// one cent and give a record.
TEST(ConvertToOfx, AnAmountThatRoundsToZeroIsAZeroAmount) {
    const struct {
        const char* amount;
        bool zero;
    } cases[] = {
        {"0", true},       {"-0,00", true},     {"-0,001", true}, {"0,004", true},
        {"-0,0049", true}, {"000,00499", true}, {"0,005", false}, {"-0,005", false},
        {"0,01", false},   {"-0,0051", false},  {"1,001", false}, {"10", false},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.amount);
        // The second line always gives a record, so the outcome stays Converted when the first
        // rounds to zero.
        const auto outcome = convert({std::string("28/05/2007\tA\t") + testCase.amount, "27/05/2007\tB\t-1"});
        ASSERT_EQ(outcome.kind, OfxConversionOutcome::Kind::Converted);
        EXPECT_EQ(recordsWithoutFitid(outcome.ofxText).size(), testCase.zero ? 1u : 2u);
        const std::vector<SkippedLine> expected =
            testCase.zero ? std::vector<SkippedLine>{{2, SkipReason::zeroAmount}} : std::vector<SkippedLine>{};
        EXPECT_EQ(outcome.skippedLines, expected);
    }
}

TEST(ConvertToOfx, TheDocumentLaidOutPutsTheEndDateOnItsOwnLine) {
    const auto outcome = convert({"28/05/2007\tCARTE ABC\t-45,30", "27/05/2007\tVIR\t10"});
    ASSERT_EQ(outcome.kind, OfxConversionOutcome::Kind::Converted);
    // With the usual field widths the end date closes its own line, as when an OFX file is opened.
    const std::string laidOut = layoutOfxForDisplay(outcome.ofxText, outcome.ofxText);
    EXPECT_NE(laidOut.find("<DTEND>20070528\r\r\n\r\r\n<STMTTRN>"), std::string::npos);
    // The raw transaction list, unlike the laid-out one, must hold no LF.
    EXPECT_EQ(transactionList(outcome.ofxText).find('\n'), std::string::npos);
}

TEST(ConvertToOfx, LinesLeftOutAreNumberedWhateverEndsTheLines) {
    struct NumberingCase {
        const char* name;
        std::string bytes;
        std::vector<int> linesWithoutAmount;
    };
    // CR LF, a lone CR and a lone LF each end one line. In "Da\nte\r\n" the heading takes two
    // lines, so the unreadable line is 4; in "CR after CR" the empty line between two CRs counts,
    // again giving 4. Each case has exactly one unreadable amount.
    const NumberingCase cases[] = {
        {"CR LF, last line ended", "Date\r\n28/05/2007\tA\t-1\r\n27/05/2007\tB\tx\r\n", {3}},
        {"last line not ended", "Date\r\n28/05/2007\tA\t-1\r\n27/05/2007\tB\tx", {3}},
        {"lone CR ends a line", "Date\r28/05/2007\tA\tx\r27/05/2007\tB\t-1\r", {2}},
        {"lone LF ends a line too", "Da\nte\r\n28/05/2007\tA\t-1\r\n27/05/2007\tB\tx\n\r\n", {4}},
        {"a two-line label counts two lines", "Date\n28/05/2007\t\"A\r\nB\"\t-1\n27/05/2007\tB\tx\n", {4}},
        {"empty lines counted", "\r\n\r\nDate\r\n28/05/2007\tA\t-1\r\n\r\n27/05/2007\tB\tx\r\n", {6}},
        {"CR after CR", "Date\r\r28/05/2007\tA\t-1\r\n27/05/2007\tB\tx\r\r", {4}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const auto outcome = convertTextToOfx(testCase.bytes, {}, kExampleIdentity, kExampleMoment);
        ASSERT_EQ(outcome.kind, OfxConversionOutcome::Kind::Converted);
        std::vector<int> numbers;
        for (const SkippedLine& skipped : outcome.skippedLines) numbers.push_back(skipped.lineNumber);
        EXPECT_EQ(numbers, testCase.linesWithoutAmount);
    }
}

// A label over two lines that gives no transaction is reported on both its lines, whatever the reason:
// an amount of zero as an unreadable one.
TEST(ConvertToOfx, ALabelOverTwoLinesLeftOutReportsBothLines) {
    using enum SkipReason;
    const struct {
        const char* name;
        std::string bytes;
        std::vector<SkippedLine> skipped;
    } cases[] = {
        {"zero, CR LF",
         "Date\r\n28/05/2007\t\"A\r\nB\"\t0\r\n27/05/2007\tC\t-1\r\n",
         {{2, zeroAmount}, {3, zeroAmount}}},
        {"zero, LF", "Date\n28/05/2007\t\"A\nB\"\t-0,00\n27/05/2007\tC\t-1\n", {{2, zeroAmount}, {3, zeroAmount}}},
        {"rounds to zero, lone CR",
         "Date\r28/05/2007\t\"A\rB\"\t0,004\r27/05/2007\tC\t-1\r",
         {{2, zeroAmount}, {3, zeroAmount}}},
        {"unreadable amount",
         "Date\r\n28/05/2007\t\"A\r\nB\"\tx\r\n27/05/2007\tC\t-1\r\n",
         {{2, noAmountValue}, {3, noAmountValue}}},
        {"zero after an unreadable one, both over two lines",
         "Date\r\n28/05/2007\t\"A\r\nB\"\tx\r\n27/05/2007\tC\t-1\r\n26/05/2007\t\"D\r\nE\"\t0\r\n",
         {{2, noAmountValue}, {3, noAmountValue}, {5, zeroAmount}, {6, zeroAmount}}},
        {"zero on one line", "Date\r\n28/05/2007\tA\t0\r\n27/05/2007\tC\t-1\r\n", {{2, zeroAmount}}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const auto outcome = convertTextToOfx(testCase.bytes, {}, kExampleIdentity, kExampleMoment);
        ASSERT_EQ(outcome.kind, OfxConversionOutcome::Kind::Converted);
        EXPECT_EQ(outcome.skippedLines, testCase.skipped);
    }
}

// With the labels read by their rules, a card payment of a file with value dates: DTUSER is the day
// the card was used, not the value date; NAME comes before MEMO; the FITIDs stay those written without.
TEST(ConvertToOfx, CleanLabelsTakeTheCardDayAndKeepTheFitids) {
    // The identity's values appear in none of the checks below; the same fixed moment is used for
    // both conversions.
    const BankIdentity identity{"12345", "11111", "1234567A123", "11"};
    const std::string source = RELVO_TEST_DATA "/banks/bpce.csv";
    OfxConversionOptions options;
    // The first conversion uses default options, so labels are read as written; only cleanLabels
    // changes for the second.
    const auto whole = convertFileToOfx(source, options, identity, {2024, 11, 16, 9, 0, 0});
    options.cleanLabels = true;
    const auto cleaned = convertFileToOfx(source, options, identity, {2024, 11, 16, 9, 0, 0});
    ASSERT_EQ(whole.kind, OfxConversionOutcome::Kind::Converted);
    ASSERT_EQ(cleaned.kind, OfxConversionOutcome::Kind::Converted);

    // With cleaned labels the card payment is POS and gains a NAME before the full MEMO; without
    // cleaning it is PAYMENT with MEMO only, and DTUSER is 20241114 in both.
    EXPECT_EQ(recordsWithoutFitid(cleaned.ofxText).front(),
              "<STMTTRN><TRNTYPE>POS<DTPOSTED>20241115<DTUSER>20241114<TRNAMT>-45.50<FITID>*<NAME>SUPERMARCHE "
              "CENTRAL<MEMO>CB SUPERMARCHE CENTRAL FACT 141124</STMTTRN>");
    EXPECT_EQ(recordsWithoutFitid(whole.ofxText).front(),
              "<STMTTRN><TRNTYPE>PAYMENT<DTPOSTED>20241115<DTUSER>20241114<TRNAMT>-45.50<FITID>*<MEMO>CB "
              "SUPERMARCHE CENTRAL FACT 141124</STMTTRN>");
    // The operation date (13/11) stands for DTUSER there; the card's day in the label (12/11) wins.
    const std::string otherDay =
        "Date de comptabilisation;Libelle simplifie;Libelle operation;Reference;"
        "Informations complementaires;Type operation;Categorie;Sous categorie;Debit;Credit;"
        "Date operation;Date de valeur;Pointage operation\r\n"
        "15/11/2024;SUPERMARCHE;CB SUPERMARCHE FACT 121124;;;Carte bancaire;;;-5,00;;"
        "13/11/2024;15/11/2024;0\r\n";
    // options still has cleanLabels set from above, so the card day read from the label is the one
    // tested.
    const auto dayOfTheCard = convertTextToOfx(otherDay, options, identity, {2024, 11, 16, 9, 0, 0});
    ASSERT_EQ(dayOfTheCard.kind, OfxConversionOutcome::Kind::Converted);
    EXPECT_NE(dayOfTheCard.ofxText.find("<DTUSER>20241112<"), std::string::npos);

    // Collects each "<FITID>" tag with its value, up to the next '<', so two conversions can be
    // compared value by value.
    const auto fitids = [](const std::string& text) {
        std::vector<std::string> found;
        // Searching again from at + 1 moves past the tag just found, so each FITID is collected
        // once.
        for (std::size_t at = text.find("<FITID>"); at != std::string::npos; at = text.find("<FITID>", at + 1)) {
            found.push_back(text.substr(at, text.find('<', at + 1) - at));
        }
        return found;
    };
    EXPECT_EQ(fitids(cleaned.ofxText), fitids(whole.ofxText));
    // The bank file gives three records, so three FITIDs must match between the two conversions.
    EXPECT_EQ(fitids(whole.ofxText).size(), 3u);
}

// A bank's references give the FITIDs: every one of a document differs, a reference given once is
// its FITID as written, and none carries a line end or runs past the 255 characters OFX allows.
TEST(ConvertToOfx, ReferencesGiveDistinctFitidsThatFit) {
    struct Case {
        const char* name;
        std::vector<std::string> references;
        std::vector<std::string> fitids;  // empty: only checked to differ and to fit
    };
    // A repeated reference takes the first "-n" suffix no other reference holds: in {"tx-1",
    // "tx-1", "tx-1-1"} the repeat skips tx-1-1, which the third holds, and becomes tx-1-2.
    const Case cases[] = {
        {"given once each", {"tx-1", "tx-2", "tx-1-1"}, {"tx-1", "tx-2", "tx-1-1"}},
        {"a repeat whose suffix another holds", {"tx-1", "tx-1", "tx-1-1"}, {"tx-1", "tx-1-2", "tx-1-1"}},
        {"a repeat of a reference that repeats", {"a", "a", "a-1", "a-1"}, {"a", "a-2", "a-1", "a-1-1"}},
        {"a line end and a control byte", {"tx\r\n</STMTTRN>", "tx\x01", "tx\x02"}, {}},
        {"300 characters, twice and once more",
         {std::string(300, 'x'), std::string(300, 'x'), std::string(301, 'x')},
         {}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // The Statement is built directly, so references reach the OFX writer without any text
        // parsing.
        Statement statement;
        statement.formatName = "test";
        for (std::size_t index = 0; index < testCase.references.size(); ++index) {
            Operation operation;
            // Each operation gets its own day, January 1 plus its index, and a line number from 2
            // as if a heading came first.
            operation.date = CalendarDate{2026, 1, 1 + static_cast<int>(index)};
            operation.amount = *parseAmount("-1,00");
            operation.label = "CARTE";
            operation.bankReference = testCase.references[index];
            operation.lineNumber = static_cast<int>(index) + 2;
            statement.operations.push_back(operation);
        }
        const auto outcome = convertStatementToOfx(statement, {}, kExampleIdentity, kExampleMoment);
        ASSERT_EQ(outcome.kind, OfxConversionOutcome::Kind::Converted);
        const std::vector<std::string> fitids = test::fitidsOf(outcome.ofxText);
        ASSERT_EQ(fitids.size(), testCase.references.size());
        if (!testCase.fitids.empty()) {
            EXPECT_EQ(fitids, testCase.fitids);
        }
        // Putting the FITIDs into a set drops repeats, so an equal size means every FITID in the
        // document is different.
        EXPECT_EQ(std::set<std::string>(fitids.begin(), fitids.end()).size(), fitids.size());
        for (const std::string& fitid : fitids) {
            EXPECT_LE(fitid.size(), 255U);
            EXPECT_EQ(fitid.find_first_of("\r\n\x01\x02"), std::string::npos) << fitid;
        }
        // A reference holding CR LF must not break the body onto more than one line.
        EXPECT_EQ(outcome.ofxText.find_first_of("\r\n", outcome.ofxText.find("<OFX>")), std::string::npos);
    }
}

}  // namespace
}  // namespace relvo
