/*
 * Tests the logic behind opening a file. readSourceText reads a file into its bytes, a text whose
 * lines all end in CR LF, and those lines, with a SourceKind that decides how the file is decoded
 * and an optional size limit. readStatement gives the operation-line count the Open command shows,
 * defaultDestinationPath builds the output path, layoutOfxForDisplay lays OFX out in seven steps
 * around a marker taken from a reference text, and countOfxTransactions counts STMTTRN tags. Each
 * test writes its files into a TempFolder of its own.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "OfxSample.h"
#include "ofx/OfxLayout.h"
#include "read/SourceText.h"
#include "read/StatementFormats.h"
#include "support/TempFolder.h"
#include "text/Lines.h"
#include "text/OpenLimit.h"

namespace relvo {
namespace {

using test::TempFolder;
using namespace std::string_literals;

// Builds count dated operation lines, latest day first, each ended by CR LF; days below 10 get a
// leading zero, so datedLines(2) gives lines for 02/03/2024 and then 01/03/2024.
std::string datedLines(int count) {
    std::string lines;
    for (int day = count; day >= 1; --day) {
        lines += (day < 10 ? "0" : "") + std::to_string(day) + "/03/2024\tCARTE\t-1,00\r\n";
    }
    return lines;
}

TEST(ReadSourceText, EndsEveryLineWithCrLf) {
    TempFolder folder;
    // The bytes mix a lone CR, a lone LF, two CR LF and no final line end, so each kind of line
    // end is tried.
    const auto source = readSourceText(folder.write("mixed.tsv", "a\rb\nc\r\n\r\nd"));
    ASSERT_TRUE(source);
    EXPECT_EQ(source->bytes, "a\rb\nc\r\n\r\nd");
    // The lone CR becomes CR LF, the lone LF is left inside its line, and the unterminated last
    // line gets CR LF; bytes stays as read.
    EXPECT_EQ(source->text, "a\r\nb\nc\r\n\r\nd\r\n");
    // Four lines: "b\nc" is one line since a lone LF does not end a line here, and the empty line
    // between the two CR LF is kept.
    EXPECT_EQ(source->lines(), (std::vector<std::string_view>{"a", "b\nc", "", "d"}));

    // An empty file still reads; it gives an empty text and no lines, not one empty line.
    const auto empty = readSourceText(folder.write("empty.tsv", ""));
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->text, "");
    EXPECT_TRUE(empty->lines().empty());
}

TEST(ReadSourceText, FailsWhenTheFileCannotBeOpened) {
    TempFolder folder;
    // The one-argument form fails both for a missing file and for a folder.
    EXPECT_FALSE(readSourceText(folder.path() / "missing.tsv"));
    EXPECT_FALSE(readSourceText(folder.path()));
    for (const SourceKind kind : {SourceKind::tsvStatement, SourceKind::ofxFile}) {
        // With no limit a folder cannot be opened; with kLargestOpenedFile the size check comes
        // first, and a missing file, whose size cannot be read, is reported as TooLarge.
        EXPECT_EQ(readSourceText(folder.path(), kind, std::nullopt).kind, SourceReading::Kind::CannotOpen);
        // With the window's limit, a size that cannot be read is refused as too large.
        EXPECT_EQ(readSourceText(folder.path() / "missing.tsv", kind, kLargestOpenedFile).kind,
                  SourceReading::Kind::TooLarge);
    }
}

// A statement is shown in Windows-1252 whatever its encoding, cut by the statement's line rule.
TEST(ReadSourceText, ReadsAStatementInAnyEncoding) {
    // The bytes start with the UTF-16 little-endian byte order mark; the header line ends in a
    // lone LF, and a quoted label holds a CR LF.
    TempFolder folder;
    const auto path = folder.write("releve.tsv",
                                   "\xFF\xFE"
                                   "D\0a\0t\0e\0\n\0"
                                   "0\0001\0/\0000\0003\0/\0002\0000\0002\0004\0\t\0\"\0\xC9\0\r\0\n\0"
                                   "B\0\"\0\t\0-\0001\0\r\0\n\0\x41\x01"s);
    // Read as a statement, so it is converted to Windows-1252 and cut by the statement's line
    // rule.
    const SourceReading reading = readSourceText(path, SourceKind::tsvStatement, kLargestOpenedFile);
    ASSERT_EQ(reading.kind, SourceReading::Kind::Read);
    const SourceText& source = reading.source;
    // bytes holds the converted text: each UTF-16 unit becomes one byte, and the final unit, which
    // Windows-1252 cannot hold, becomes '?'.
    EXPECT_EQ(source.bytes, "Date\n01/03/2024\t\"\xC9\r\nB\"\t-1\r\n?");
    // Under the statement rule the lone LF after "Date" ends a line while the CR LF inside quotes
    // does not, so the quoted label stays in one line.
    EXPECT_EQ(source.lines(), (std::vector<std::string_view>{"Date", "01/03/2024\t\"\xC9\r\nB\"\t-1", "?"}));
    EXPECT_EQ(source.text, "Date\r\n01/03/2024\t\"\xC9\r\nB\"\t-1\r\n?\r\n");
    // Counted from the first dated line to the end: the dated line and the "?" line give 2.
    EXPECT_EQ(source.operationLineCount, 2);
    // The replaced character is recorded with its code point, 0x141, so it can be reported.
    EXPECT_EQ(source.replacedCharacters, (std::vector<ReplacedCharacter>{{4, 0x141}}));
}

// An OFX file keeps its bytes, since the modification writes them back, and its size is counted in bytes.
TEST(ReadSourceText, KeepsTheBytesOfAnOfxFile) {
    TempFolder folder;
    const std::string utf8 = "\xEF\xBB\xBF<NAME>CAF\xC3\x89\n<MEMO>x";
    const SourceReading reading =
        readSourceText(folder.write("releve.ofx", utf8), SourceKind::ofxFile, kLargestOpenedFile);
    ASSERT_EQ(reading.kind, SourceReading::Kind::Read);
    // An OFX file is not converted: bytes keeps the BOM and UTF-8 as they were.
    EXPECT_EQ(reading.source.bytes, utf8);
    // One line only: the lone LF does not end a line, and the file has no CR LF.
    EXPECT_EQ(reading.source.lines(), (std::vector<std::string_view>{"\xEF\xBB\xBF<NAME>CAF\xC3\x89\n<MEMO>x"}));

    // The limit is inclusive: a file of exactly kLargestOpenedFile bytes reads, one byte more is
    // TooLarge, and with no limit the larger file still reads.
    const auto largest = folder.write("limite.ofx", std::string(kLargestOpenedFile, 'x'));
    EXPECT_EQ(readSourceText(largest, SourceKind::ofxFile, kLargestOpenedFile).kind, SourceReading::Kind::Read);
    const auto over = folder.write("trop.ofx", std::string(kLargestOpenedFile + 1, 'x'));
    EXPECT_EQ(readSourceText(over, SourceKind::ofxFile, kLargestOpenedFile).kind, SourceReading::Kind::TooLarge);
    EXPECT_EQ(readSourceText(over, SourceKind::ofxFile, std::nullopt).kind, SourceReading::Kind::Read);
}

// A file's bytes and the operation-line count readStatement must give for them.
struct CountCase {
    const char* name;
    std::string bytes;
    int count;
};

// The count the Open command shows: the operation lines, from the first date line to the end.
TEST(OperationLineCount, CountsFromTheFirstDateLineToTheEnd) {
    // Two heading lines before the operations; neither starts with a date.
    const std::string heading = "Compte :\t30004\r\nDate\tLibell\xE9\tMontant(EUROS)\r\n";
    // A trailing empty line and a closing line after the operations both count, since the count
    // runs to the end of the file. A heading line that starts with a valid date starts the count
    // early, giving 1 + 2 + 2 = 5, while 31/02, not a real date, does not.
    const CountCase cases[] = {
        {"empty file", "", 0},
        {"no dated line", heading + "Solde final\t12,00\r\n", 0},
        {"heading and twelve dated lines", heading + datedLines(12), 12},
        {"trailing empty line counts", heading + datedLines(12) + "\r\n", 13},
        {"closing line counts", heading + datedLines(12) + "\r\nSolde final\t1,00", 14},
        {"heading line starting with a date", "15/04/2024 : export\r\n" + heading + datedLines(2), 5},
        {"31/02 does not start the count", "31/02/2024\tX\t1\r\n" + datedLines(1), 1},
        {"LF-only file beginning with a date", "01/03/2024\tA\t1\n02/03/2024\tB\t2\n", 2},
        {"LF-only file with a heading", "Date\tLibell\xE9\n01/03/2024\tA\t1\n", 1},
        {"lone LF inside a label", heading + "01/03/2024\t\"CARTE\nLIBRAIRIE\"\t-1\r\n", 1},
        {"CR LF inside a label", heading + "01/03/2024\t\"CARTE\r\nLIBRAIRIE\"\t-1\r\n", 1},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Only the count is checked; readStatement works on bytes, with no file.
        EXPECT_EQ(readStatement(testCase.bytes).operationLineCount, testCase.count);
    }
}

struct DestinationCase {
    const char* name;
    std::string_view source;
    std::string_view extension;
    std::string_view destination;
};

// Everything after the last dot of the file name is replaced by the extension; a dot in a folder
// name or at the start of a hidden file's name is not an extension, so the extension is added
// after the whole name, and an empty path gives just the dot and the extension.
TEST(DefaultDestinationPath, CutsAfterTheLastDotOfTheFileName) {
    const DestinationCase cases[] = {
        {"TSV to QIF", "/home/marie/releve.tsv", "qif", "/home/marie/releve.qif"},
        {"TSV to OFX", "/home/marie/releve.tsv", "ofx", "/home/marie/releve.ofx"},
        {"case of the kept part unchanged", "/home/marie/RELEVE.TSV", "qif", "/home/marie/RELEVE.qif"},
        {"last dot of several", "/tmp/releve.2024.03.tsv", "qif", "/tmp/releve.2024.03.qif"},
        {"only dot in a folder name", "/home/marie.dupont/releve", "qif", "/home/marie.dupont/releve.qif"},
        {"no dot at all", "/home/marie/releve", "qif", "/home/marie/releve.qif"},
        {"relative folder with a dot", "backup.2024/releve", "qif", "backup.2024/releve.qif"},
        {"current folder named", "./releve", "qif", "./releve.qif"},
        {"hidden file with an extension", "/tmp/.releve.tsv", "ofx", "/tmp/.releve.ofx"},
        {"dot at the end", "/tmp/releve.", "ofx", "/tmp/releve.ofx"},
        {"hidden file", "/tmp/.releve", "qif", "/tmp/.releve.qif"},
        {"empty path", "", "ofx", ".ofx"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(defaultDestinationPath(testCase.source, testCase.extension), testCase.destination);
    }
}

// A text, the reference its marker is taken from, and the layout expected.
struct LayoutCase {
    const char* name;
    std::string text;
    std::string reference;
    std::string laidOut;
};

// A reference text whose 524th character starts `marker`, followed by `after`.
std::string referenceWithMarker(std::string_view marker, std::string_view after = {}) {
    // Puts 523 dots before marker so that marker starts at the 524th character;
    // layoutOfxForDisplay takes at most 15 characters from there, so after is ignored unless
    // marker is shorter.
    return std::string(523, '.') + std::string(marker) + std::string(after);
}

// Steps 1 to 3 put breaks after the marker, before <STMTTRN> and before </BANKTRANLIST>; step 4
// then turns every LF into CR LF, so those breaks become CR CR LF. Steps 5 to 7 come after step 4
// and add plain CR LF before <BANKTRANLIST>, <BANKACCTFROM> and <BANKMSGSRSV1>. Tags match whole
// and in exact case.
TEST(LayoutOfxForDisplay, AppliesTheSevenStepsInOrder) {
    const LayoutCase cases[] = {
        {"empty text", "", referenceWithMarker("<DTEND>20070528"), ""},
        {"no tag and no marker: unchanged", "plain text", "short", "plain text"},
        {"reference of 523 characters gives no marker", "....", std::string(523, '.'), "...."},
        {"reference of 524 characters gives a one-character marker", "aXbX", referenceWithMarker("X"),
         "aX\r\r\nbX\r\r\n"},
        {"reference of 530 characters gives a seven-character marker", "<DTEND>20070528<DTEND>",
         referenceWithMarker("<DTEND>"), "<DTEND>\r\r\n20070528<DTEND>\r\r\n"},
        {"marker of fifteen characters, rest of the reference ignored", "<DTEND>20070528X",
         referenceWithMarker("<DTEND>20070528", "<STMTTRN>"), "<DTEND>20070528\r\r\nX"},
        {"marker not found in the text", "<OFX>", referenceWithMarker("<DTEND>20070528"), "<OFX>"},
        {"step 2 before each STMTTRN", "<STMTTRN>a<STMTTRN>b", "", "\r\r\n<STMTTRN>a\r\r\n<STMTTRN>b"},
        {"step 3 before the list end", "x</BANKTRANLIST>", "", "x\r\r\n\r\r\n</BANKTRANLIST>"},
        {"step 4 makes every LF a CR LF", "a\nb\r\nc", "", "a\r\nb\r\r\nc"},
        {"steps 1 to 3 breaks become CR CR LF in a CR LF text",
         "<DTEND>20070528<STMTTRN>x</STMTTRN></BANKTRANLIST>\r\n", referenceWithMarker("<DTEND>20070528"),
         "<DTEND>20070528\r\r\n\r\r\n<STMTTRN>x</STMTTRN>\r\r\n\r\r\n</BANKTRANLIST>\r\r\n"},
        {"steps 5 to 7 add plain CR LF after step 4", "<BANKMSGSRSV1><BANKACCTFROM>a</BANKACCTFROM><BANKTRANLIST>", "",
         "\r\n<BANKMSGSRSV1>\r\n\r\n<BANKACCTFROM>a</BANKACCTFROM>\r\n\r\n<BANKTRANLIST>"},
        {"marker that is a tag goes before step 2", "<STMTTRN>a", referenceWithMarker("<STMTTRN>"),
         "\r\r\n<STMTTRN>\r\r\na"},
        {"exact case only", "<stmttrn><BankTranList>", "", "<stmttrn><BankTranList>"},
        {"closing tags other than the list end untouched", "</STMTTRN></BANKMSGSRSV1></BANKACCTFROM>", "",
         "</STMTTRN></BANKMSGSRSV1></BANKACCTFROM>"},
        // The bank's block before the 524th character is left out of the count, so that the marker
        // is the end date it is without it rather than a piece of a tag.
        {"a bank block before the marker moves it by its length", "<DTEND>20070528x",
         "<FI><ORG>B<FID>1</FI>" + referenceWithMarker("<DTEND>20070528"), "<DTEND>20070528\r\r\nx"},
        {"a bank block after the marker leaves it", "<DTEND>20070528x",
         referenceWithMarker("<DTEND>20070528", "<FI><ORG>B<FID>1</FI>"), "<DTEND>20070528\r\r\nx"},
        {"a bank block never closed leaves it", "<DTEND>20070528x",
         "<FI><ORG>B" + referenceWithMarker("<DTEND>20070528"), "<DTEND>20070528x"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(layoutOfxForDisplay(testCase.text, testCase.reference), testCase.laidOut);
    }
}

TEST(LayoutOfxForDisplay, LaysOutAWrittenStatementAsTheOpenCommandShowsIt) {
    using namespace test;
    TempFolder folder;
    const auto source = readSourceText(folder.write("releve.ofx", writtenOfxStatement()));
    ASSERT_TRUE(source);
    // Guards the fixture: the laid-out view below depends on the marker being the list's end date.
    ASSERT_EQ(source->text.substr(523, 15), "<DTEND>20070528") << "fixture out of shape";

    // The header's lone LFs become CR LF; the breaks of steps 1 to 3 come before step 4 and get a CR more.
    std::string header;
    // The header's lone LFs stay in the read text, so step 4 turns each into CR LF.
    for (const char character : kOfxHeader)
        header += character == '\n' ? std::string("\r\n") : std::string(1, character);

    // The marker ends kOfxListStart, so step 1 puts a break after it and step 2 another before the
    // first STMTTRN, both doubled by step 4; readSourceText ended the text with CR LF, whose LF
    // step 4 also doubles, giving the final CR CR LF.
    const std::string expected = header + kOfxSignOn + "\r\n" + kOfxMessages + "\r\n\r\n" + kOfxAccount + "\r\n\r\n" +
                                 kOfxListStart + "\r\r\n" + "\r\r\n" + kOfxFirstOperation + "\r\r\n" +
                                 kOfxSecondOperation + "\r\r\n\r\r\n" + kOfxClosing + "\r\r\n";
    // The text is its own reference, as when the Open command shows a file.
    EXPECT_EQ(layoutOfxForDisplay(source->text, source->text), expected);
}

struct TransactionCountCase {
    const char* name;
    std::string text;
    int count;
};

// Only the exact tag <STMTTRN> counts: <STMTTRNRS> and lower case do not, and adjacent tags each
// count.
TEST(CountOfxTransactions, CountsStmttrnElements) {
    const TransactionCountCase cases[] = {
        {"none", "<OFX></OFX>", 0},
        {"written statement", test::writtenOfxStatement(), 2},
        {"the response wrapper is not an operation", "<STMTTRNRS></STMTTRNRS>", 0},
        {"lower case is not counted", "<stmttrn>", 0},
        {"adjacent elements", "<STMTTRN><STMTTRN><STMTTRN>", 3},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(countOfxTransactions(testCase.text), testCase.count);
    }
}

}  // namespace
}  // namespace relvo
