#include "robustness/BadContents.h"

namespace relvo::robustness {
namespace {

using OfxKind = OfxConversionOutcome::Kind;
using enum SkipReason;

std::string repeated(const std::string& piece, std::size_t times) {
    std::string text;
    text.reserve(piece.size() * times);
    for (std::size_t index = 0; index < times; ++index) text += piece;
    return text;
}

// The bytes first..last, both included.
std::string byteRange(int first, int last) {
    std::string bytes;
    for (int value = first; value <= last; ++value) bytes += static_cast<char>(value);
    return bytes;
}

// A QIF record as written with point and notes, without a cheque number.
std::string qifRecord(const std::string& date, const std::string& amount, const std::string& label) {
    return "\r\nD" + date + "\r\nT" + amount + "\r\nM" + label + "\r\n^";
}

BadContent named(std::string name) {
    BadContent content;
    content.name = std::move(name);
    return content;
}

BadContent emptyFile() {
    BadContent content = named("an empty file");
    content.qif = QifConversionOutcome::Kind::NoOperation;
    return content;
}

// Three NULs, then all 256 byte values four times; the CRs cut it into five lines, none of them dated
// (the configuration file, whose lines end at LF too, sees nine).
BadContent binaryFile() {
    BadContent content = named("a binary file with NUL bytes and all 256 byte values");
    content.bytes = std::string(3, '\0') + repeated(byteRange(0, 255), 4);
    content.qif = QifConversionOutcome::Kind::NoOperation;
    content.settings.accountingProgramPath = byteRange(11, 12);
    content.settings.bankIdentity = {byteRange(14, 255) + byteRange(0, 9), byteRange(11, 12),
                                     byteRange(14, 255) + byteRange(0, 9), byteRange(11, 12)};
    return content;
}

// After a date, the bytes 0 to 8 (NUL among them), a TAB and the LF that ends the first line with an
// empty amount; the second line holds 11 and 12 up to the lone CR; the third every byte from 14 on,
// quotes and 0xFF included, in a single field; a card payment closes the statement.
BadContent binaryAfterDate() {
    BadContent content = named("a date line followed by every byte value");
    content.bytes = "28/05/2007\t" + byteRange(0, 255) + "\r\n27/05/2007\tCARTE X\t-2,00";
    content.operations = 4;
    // Line 1 ends at the LF: its amount field is empty. "\x0B\x0C" (ended by the lone CR) and the
    // bytes from 14 on are lines of one field.
    content.qifCount = 1;
    content.qifRecords = 1;
    content.qifPieces = {"!Type:Bank\r\n" + qifRecord("27/05/2007", "-2.00", "CARTE X")};
    content.qifSkipped = {{1, noAmountValue}, {2, tooFewFields}, {3, tooFewFields}};
    content.ofx = OfxKind::Converted;
    content.ofxRecords = 1;
    content.ofxSkipped = content.qifSkipped;
    content.ofxPieces = {"<DTSTART>20070527<DTEND>20070527<STMTTRN><TRNTYPE>ATM<DTPOSTED>20070527<TRNAMT>-2.00<FITID>",
                         "<MEMO>CARTE X</STMTTRN></BANKTRANLIST>"};
    content.settings.accountingProgramPath = byteRange(11, 12);  // the LF of the first line ends it there
    return content;
}

// One operation line of 10 MB (2 MB under the sanitizer) without a line end: its label repeats OFX tags, quotes, ","
// and ".".
BadContent tenMegabyteLine() {
    const std::string unit = "<STMTTRN><NAME>\"A,1.5\"</BANKTRANLIST>";
    const std::string cleanUnit = "<STMTTRN><NAME>A,1.5</BANKTRANLIST>";
    const std::size_t units = kOneLineSize / unit.size();
    BadContent content = named("a " + std::to_string(kOneLineSize / 1'000'000) + " MB file of one line");
    content.bytes = "28/05/2007\t" + repeated(unit, units) + "\t-1,00";
    content.operations = 1;
    content.qifCount = 1;
    content.qifRecords = 1;
    content.qifPieces = {"!Type:Bank\r\n" + qifRecord("28/05/2007", "-1.00", repeated(cleanUnit, units)) + "\r\n"};
    content.ofx = OfxKind::Converted;
    content.ofxRecords = 1;
    // The label's tags are text, written as SGML entities.
    content.ofxPieces = {"<DTSTART>20070528<DTEND>20070528<STMTTRN><TRNTYPE>PAYMENT<DTPOSTED>20070528<TRNAMT>-1.00",
                         "<MEMO>" + repeated("&lt;STMTTRN&gt;&lt;NAME&gt;A,1.5&lt;/BANKTRANLIST&gt;", units) +
                             "</STMTTRN></BANKTRANLIST><LEDGERBAL>"};
    return content;
}

// Every line is an operation; one in a thousand has an amount, so that the OFX document stays small
// while every line still goes through every reader.
BadContent manyShortLines() {
    const std::string debit = "01/02/2003\tX\t-1";
    const std::string zero = "01/02/2003\tX\t0";
    BadContent content = named("a file of " + std::to_string(kManyLines) + " short lines");
    content.bytes.reserve(kManyLines * (debit.size() + 2));
    for (std::size_t index = 0; index < kManyLines; ++index)
        content.bytes += (index % 1000 == 0 ? debit : zero) + "\r\n";
    content.operations = kManyLines;
    content.qifCount = static_cast<int>(kManyLines);
    content.qifRecords = kManyLines;
    content.qifPieces = {"!Type:Bank\r\n" + qifRecord("01/02/2003", "-1.00", "X") +
                         qifRecord("01/02/2003", ".00", "X")};
    content.ofx = OfxKind::Converted;
    content.ofxRecords = kManyLines / 1000;
    for (std::size_t index = 0; index < kManyLines; ++index) {
        if (index % 1000 != 0) content.ofxSkipped.push_back({static_cast<int>(index) + 1, zeroAmount});
    }
    content.ofxPieces = {"<DTSTART>20030201<DTEND>20030201<STMTTRN><TRNTYPE>PAYMENT<DTPOSTED>20030201<TRNAMT>-1.00"};
    content.settings = {zero, {zero, zero, zero, zero}};
    return content;
}

// 00/00/0000 and 29/02/1900 (1900 is no leap year) are no dates: no line opens the statement.
BadContent impossibleDatesOnly() {
    BadContent content = named("the dates 00/00/0000 and 29/02/1900 only");
    content.bytes = "Date\tLibell\xE9\tMontant\r\n00/00/0000\tZERO\t-1,00\r\n29/02/1900\tNOT LEAP\t-2,00\r\n";
    content.qif = QifConversionOutcome::Kind::NoOperation;
    content.settings.accountingProgramPath = "00/00/0000\tZERO\t-1,00";
    return content;
}

// 31/12/9999 opens the statement; the impossible dates after it are operation lines without a date.
BadContent extremeDates() {
    BadContent content = named("31/12/9999 followed by 00/00/0000 and 29/02/1900");
    content.bytes = "31/12/9999\tLAST DAY\t-3,00\r\n00/00/0000\tZERO\t-1,00\r\n29/02/1900\tNOT LEAP\t2,00\r\n";
    content.operations = 3;
    content.qifCount = 1;
    content.qifRecords = 1;
    content.qifPieces = {"!Type:Bank\r\n" + qifRecord("31/12/9999", "-3.00", "LAST DAY") + "\r\n"};
    content.qifSkipped = {{2, noDate}, {3, noDate}};
    content.ofx = OfxKind::Converted;
    content.ofxRecords = 1;
    content.ofxSkipped = content.qifSkipped;
    content.ofxPieces = {"<DTSTART>99991231<DTEND>99991231<STMTTRN><TRNTYPE>PAYMENT<DTPOSTED>99991231<TRNAMT>-3.00",
                         "<AVAILBAL><BALAMT>00.00<DTASOF>99991231</AVAILBAL>"};
    content.settings.accountingProgramPath = "00/00/0000\tZERO\t-1,00";
    return content;
}

BadContent oddAmounts() {
    const std::string nines = std::string(1000, '9');
    const std::string digits = repeated("1234567890", 100);
    const std::string hugeDebit = "05/01/2020\tHUGE DEBIT\t-" + nines + ",995";
    BadContent content = named("amounts of 1,000 digits, \"-\", \",\", \"--1\" and \"1,2,3\"");
    content.bytes = "Date\tLibell\xE9\tMontant\r\n" + hugeDebit + "\r\n04/01/2020\tHUGE CREDIT\t" + digits +
                    "\r\n03/01/2020\tMINUS\t-\r\n02/01/2020\tCOMMA\t,\r\n01/01/2020\tDOUBLE MINUS\t--1\r\n"
                    "01/01/2020\tTHREE PARTS\t1,2,3\r\n";
    content.operations = 6;
    content.qifCount = 2;
    content.qifRecords = 2;
    // ",995" rounds up through the thousand nines; the texts that are no number yield no record.
    content.qifPieces = {"!Type:Bank\r\n" +
                         qifRecord("05/01/2020", "-1" + std::string(1000, '0') + ".00", "HUGE DEBIT") +
                         qifRecord("04/01/2020", digits + ".00", "HUGE CREDIT") + "\r\n"};
    content.qifSkipped = {{4, noAmountValue}, {5, noAmountValue}, {6, noAmountValue}, {7, noAmountValue}};
    content.ofx = OfxKind::Converted;
    content.ofxRecords = 2;
    content.ofxSkipped = content.qifSkipped;
    content.ofxPieces = {"<DTSTART>20200104<DTEND>20200105<STMTTRN><TRNTYPE>PAYMENT<DTPOSTED>20200105<TRNAMT>-1" +
                             std::string(1000, '0') + ".00<FITID>",
                         "<STMTTRN><TRNTYPE>DIRECTDEP<DTPOSTED>20200104<TRNAMT>" + digits + ".00<FITID>",
                         "<MEMO>HUGE CREDIT</STMTTRN></BANKTRANLIST>"};
    content.settings = {
        hugeDebit, {"02/01/2020\tCOMMA\t,", "01/01/2020\tDOUBLE MINUS\t--1", "01/01/2020\tTHREE PARTS\t1,2,3", ""}};
    return content;
}

// A cheque whose label is 100,000 characters, and a quoted label of as many broken by a lone LF.
BadContent longLabels() {
    const std::string chequeLabel = "CHEQUE N\xB0" + std::string(99'991, '7');
    const std::string xs(50'000, 'x');
    const std::string ys(49'998, 'y');
    const std::string quotedLine = "01/01/2020\t\"" + xs + "\n" + ys + "\"\t5,00";
    BadContent content = named("labels of 100,000 characters");
    content.bytes = "02/01/2020\t" + chequeLabel + "\t-10,00\r\n" + quotedLine;
    content.operations = 2;
    content.qifCount = 2;
    content.qifRecords = 2;
    // The cheque number is every digit of the label.
    content.qifPieces = {"\r\nD02/01/2020\r\nT-10.00\r\nM" + chequeLabel + "\r\nN" + std::string(99'991, '7') +
                         "\r\n^" + qifRecord("01/01/2020", "5.00", xs + " " + ys) + "\r\n"};
    content.ofx = OfxKind::Converted;
    content.ofxRecords = 2;
    content.ofxPieces = {"<DTSTART>20200101<DTEND>20200102<STMTTRN><TRNTYPE>CHECK<DTPOSTED>20200102<TRNAMT>-10.00",
                         "<CHECKNUM>" + std::string(99'991, '7') + "<MEMO>" + chequeLabel + "</STMTTRN>",
                         "<STMTTRN><TRNTYPE>DIRECTDEP<DTPOSTED>20200101<TRNAMT>5.00<FITID>",
                         "<MEMO>" + xs + " " + ys + "</STMTTRN></BANKTRANLIST>"};
    content.settings.accountingProgramPath = "01/01/2020\t\"" + xs;  // up to the LF
    return content;
}

// Quoted headings, a quoted date that opens nothing, quotes and TABs in and between every field.
BadContent tabsAndQuotes() {
    BadContent content = named("TABs and quotes everywhere");
    content.bytes =
        "\"Date\"\t\"Libell\xE9\"\t\"Montant\"\t\t\"\"\"\"\r\n"
        "\"28/05/2007\"\t\"QUOTED DATE\"\t\"-1,00\"\r\n"
        "27/05/2007\t\"A\t\"B\"\t\"-2,00\"\t\"\t\"\t\r\n"
        "26/05/2007\t\"CARTE\"\t\"-3,00\"\r\n"
        "\t\t\t\t\r\n"
        "25/05/2007\t\"DEBIT CARTE BANCAIRE\"\t\"-4\"\t\"";
    content.operations = 4;
    // Both conversions take the quotes out of every field: the quoted label "A<TAB>" holds its TAB,
    // written as a space, and what follows its closing quote; a line of TABs has no date.
    content.qifCount = 3;
    content.qifRecords = 3;
    content.qifPieces = {"!Type:Bank\r\n" + qifRecord("27/05/2007", "-2.00", "A B") +
                         qifRecord("26/05/2007", "-3.00", "CARTE") +
                         qifRecord("25/05/2007", "-4.00", "DEBIT CARTE BANCAIRE") + "\r\n"};
    content.qifSkipped = {{5, noDate}};
    content.ofx = OfxKind::Converted;
    content.ofxRecords = 3;
    content.ofxSkipped = content.qifSkipped;
    content.ofxPieces = {"<DTSTART>20070525<DTEND>20070527<STMTTRN><TRNTYPE>PAYMENT<DTPOSTED>20070527<TRNAMT>-2.00",
                         "<MEMO>A B</STMTTRN><STMTTRN><TRNTYPE>PAYMENT<DTPOSTED>20070526<TRNAMT>-3.00",
                         "<MEMO>CARTE</STMTTRN><STMTTRN><TRNTYPE>POS<DTPOSTED>20070525<TRNAMT>-4.00<FITID>",
                         "<MEMO>DEBIT CARTE BANCAIRE</STMTTRN></BANKTRANLIST>"};
    content.settings = {"\"28/05/2007\"\t\"QUOTED DATE\"\t\"-1,00\"",
                        {"\t\t\t\t", "25/05/2007\t\"DEBIT CARTE BANCAIRE\"\t\"-4\"\t\"", "", ""}};
    return content;
}

}  // namespace

// An OFX statement given where a TSV one is expected: no dated line, so no operation. Its
// identifiers, names and amounts hold "," and "." and one transaction has both NAME and MEMO.
BadContent ofxStatement() {
    BadContent content = named("an OFX statement with separators in identifiers, names and amounts");
    content.bytes =
        "OFXHEADER:100 <OFX><STMTTRN><TRNAMT>2,345.67<FITID>ABC.1<NAME>LOYER MARS, AVRIL<MEMO>EDF"
        "</STMTTRN><STMTTRN><DTPOSTED>20240301.5<TRNAMT>-1,5<NAME>X.Y</NAME></STMTTRN>"
        "<LEDGERBAL><BALAMT>00.00</LEDGERBAL></OFX>";
    content.qif = QifConversionOutcome::Kind::NoOperation;
    content.settings.accountingProgramPath = "";
    return content;
}

const std::vector<BadContent>& badContents() {
    static const std::vector<BadContent> contents = {
        emptyFile(),    binaryFile(), binaryAfterDate(), tenMegabyteLine(), manyShortLines(), impossibleDatesOnly(),
        extremeDates(), oddAmounts(), longLabels(),      tabsAndQuotes(),   ofxStatement(),
    };
    return contents;
}

}  // namespace relvo::robustness
