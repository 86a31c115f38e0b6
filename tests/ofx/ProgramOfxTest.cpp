// The OFX file each accounting program is given: its encoding, where the label goes, its lines and
// its accounts, and the NAME every program keeps whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ConvertOfxTestSupport.h"
#include "ofx/OfxTransaction.h"
#include "read/StatementFormats.h"
#include "support/TempFolder.h"

namespace relvo {
namespace {

using test::kExampleIdentity;
using test::kExampleMoment;
using test::recordsWithoutFitid;
using test::tsvStatement;

// The program is written into the copy of the options after they arrive, so it always overrides
// any program the caller set. The identity and moment are fixed, so two calls differ only by
// program and options.
OfxConversionOutcome convertFor(AccountingProgram program, const std::vector<std::string>& lines,
                                OfxConversionOptions options = {}) {
    options.program = program;
    return convertTextToOfx(tsvStatement(lines), options, kExampleIdentity, kExampleMoment);
}

// The file's bytes for a document, as convertFileToOfxBytes hands them on.
std::string fileBytes(const OfxConversionOutcome& outcome, AccountingProgram program) {
    // The tests check encodings and line layout on these bytes, not on ofxText, because the
    // per-program encoding and layout appear only here.
    return ofxFileBytes(outcome.ofxText, program);
}

// One row per program: a trace name, the label element the user picked, the header lines expected
// between SECURITY and COMPRESSION, and the expected record.
struct ProgramCase {
    const char* name;
    AccountingProgram program;
    CommentField chosen;
    const char* encodingLines;
    const char* record;  // the record of "CAFÉ & THÉ" in the file's own bytes, its FITID as "*"
};

// The source label holds the Windows-1252 byte 0xC9. The Windows-1252 row keeps that byte, and the
// UTF-8 rows hold 0xC3 0x89 instead. Grisbi picked notes yet gets NAME, and Money Manager Ex
// picked name yet gets MEMO. Only Money Manager Ex puts each element on its own line, its record
// starting with "\n".
const ProgramCase kProgramCases[] = {
    {"other: Windows-1252, the label where chosen", AccountingProgram::other, CommentField::notes,
     "ENCODING:USASCII\nCHARSET:1252\n",
     "<STMTTRN><TRNTYPE>PAYMENT<DTPOSTED>20070528<TRNAMT>-4.50<FITID>*<MEMO>CAF\xC9 &amp; TH\xC9</STMTTRN>"},
    {"GnuCash: UTF-8, the label where chosen", AccountingProgram::gnucash, CommentField::name,
     "ENCODING:UTF-8\nCHARSET:NONE\n",
     "<STMTTRN><TRNTYPE>PAYMENT<DTPOSTED>20070528<TRNAMT>-4.50<FITID>*<NAME>CAF\xC3\x89 &amp; TH\xC3\x89</STMTTRN>"},
    {"Grisbi: NAME, its payee, whatever was chosen", AccountingProgram::grisbi, CommentField::notes,
     "ENCODING:UTF-8\nCHARSET:NONE\n",
     "<STMTTRN><TRNTYPE>PAYMENT<DTPOSTED>20070528<TRNAMT>-4.50<FITID>*<NAME>CAF\xC3\x89 &amp; TH\xC3\x89</STMTTRN>"},
    {"Money Manager Ex: MEMO, the only element it reads", AccountingProgram::moneyManagerEx, CommentField::name,
     "ENCODING:UTF-8\nCHARSET:NONE\n",
     "\n<STMTTRN>\n<TRNTYPE>PAYMENT\n<DTPOSTED>20070528\n<TRNAMT>-4.50\n<FITID>*\n<MEMO>CAF\xC3\x89 &amp; "
     "TH\xC3\x89\n</STMTTRN>"},
};

TEST(ProgramOfx, EachProgramGetsItsEncodingAndItsLabelElement) {
    for (const ProgramCase& example : kProgramCases) {
        SCOPED_TRACE(example.name);
        OfxConversionOptions options;
        options.commentField = example.chosen;
        // The amount "-4,5" must come out as TRNAMT -4.50, and "&" as "&amp;".
        const auto outcome = convertFor(example.program, {"28/05/2007\tCAF\xC9 & TH\xC9\t-4,5"}, options);
        ASSERT_EQ(outcome.kind, OfxConversionOutcome::Kind::Converted);
        const std::string bytes = fileBytes(outcome, example.program);
        EXPECT_NE(bytes.find(std::string("SECURITY:NONE\n") + example.encodingLines + "COMPRESSION:NONE\n"),
                  std::string::npos);
        // The record of the file, its FITID taken out.
        const std::size_t start = bytes.find("<STMTTRN>") - (bytes[bytes.find("<STMTTRN>") - 1] == '\n' ? 1 : 0);
        // 10 is the length of "</STMTTRN>", so the record ends just after its closing tag.
        std::string record = bytes.substr(start, bytes.find("</STMTTRN>") + 10 - start);
        // 7 is the length of "<FITID>", so `fitid` points at the first byte of its value.
        const std::size_t fitid = record.find("<FITID>") + 7;
        // The value ends at a newline in the line-per-element layout, or at the next "<"
        // otherwise. Replacing it by "*" keeps the comparison independent of the FITID written.
        record.replace(fitid, record.find_first_of("\n<", fitid) - fitid, "*");
        EXPECT_EQ(record, example.record);
    }
}

// The line-per-element layout only inserts newlines: with every '\n' removed from "<OFX>" on, the
// bytes must equal ofxText from "<OFX>" on. The labels here are ASCII, so no re-encoding changes a
// byte.
TEST(ProgramOfx, AnElementALineKeepsEveryByteOfTheDocument) {
    const auto outcome =
        convertFor(AccountingProgram::moneyManagerEx, {"28/05/2007\tA <B> C\t-4,5", "29/05/2007\tD\t1"});
    ASSERT_EQ(outcome.kind, OfxConversionOutcome::Kind::Converted);
    const std::string bytes = fileBytes(outcome, AccountingProgram::moneyManagerEx);
    std::string joined;
    for (const char byte : bytes.substr(bytes.find("<OFX>"))) {
        if (byte != '\n') joined += byte;
    }
    EXPECT_EQ(joined, outcome.ofxText.substr(outcome.ofxText.find("<OFX>")));
    // Each line of the body holds one element, its value with it; a label's "<" stays escaped.
    EXPECT_NE(bytes.find("\n<MEMO>A &lt;B&gt; C\n"), std::string::npos);
    // The header ends with a blank line, and "<OFX>" and its first child each start their own
    // line.
    EXPECT_NE(bytes.find("NEWFILEUID:NONE\n\n<OFX>\n<SIGNONMSGSRSV1>\n"), std::string::npos);
}

TEST(ProgramOfx, AProgramThatReadsOneAccountAFileRefusesSeveral) {
    const auto statement = readStatementFile(RELVO_TEST_DATA "/banks/boursorama-2026.csv");
    ASSERT_TRUE(statement.hasValue());
    // The refusal below only means something if the fixture really has more than one account.
    ASSERT_GT(statement->accounts.size(), 1U) << "the fixture holds several accounts";
    OfxConversionOptions options;
    options.program = AccountingProgram::moneyManagerEx;
    const auto refused = convertStatementToOfx(*statement, options, kExampleIdentity, kExampleMoment);
    EXPECT_EQ(refused.kind, OfxConversionOutcome::Kind::TooManyAccounts);
    // The refusal still names the program, for the message shown to the user, and carries no text.
    EXPECT_EQ(refused.programName, "Money Manager Ex");
    EXPECT_TRUE(refused.ofxText.empty());

    // The same statement converts for GnuCash once both accounts are given their identities as
    // given by the user.
    options.program = AccountingProgram::gnucash;
    options.givenIdentities = {{"00040000001", {{"40618", "80264", "00040000001", "53"}, IdentitySource::given}},
                               {"00040000002", {{"40618", "80264", "00040000002", "50"}, IdentitySource::given}}};
    EXPECT_EQ(convertStatementToOfx(*statement, options, kExampleIdentity, kExampleMoment).kind,
              OfxConversionOutcome::Kind::Converted);
}

TEST(OfxName, IsCutOnACharacterWithinTheBytesImportersKeep) {
    struct Case {
        const char* name;
        std::string label;
        std::size_t kept;
    };
    // The limit is counted in UTF-8 bytes of the output. 60 Windows-1252 "\xC9" become 2 bytes
    // each, so 48 characters fill the 96 bytes. A three-byte euro after 94 "A" would end at byte
    // 97, so it is dropped whole and 94 bytes remain.
    const Case cases[] = {
        {"96 ASCII characters are kept whole", std::string(96, 'A'), 96},
        {"a 97th is cut", std::string(97, 'A'), 96},
        {"an accented letter takes two bytes", std::string(60, '\xC9'), 48},
        {"a euro sign takes three, never split", std::string(94, 'A') + "\x80", 94},
        {"a label of no byte", "", 0},
    };
    for (const Case& example : cases) {
        SCOPED_TRACE(example.name);
        EXPECT_EQ(ofxNameText(example.label).size(), example.kept);
    }
}

TEST(OfxName, ALabelTooLongForNameIsWholeInMemo) {
    // The label is 28 + 80 = 108 bytes: NAME keeps the first 96, and MEMO repeats the label whole
    // because NAME could not hold it.
    const std::string label = "VIR SEPA RECU /DE EMPLOYEUR " + std::string(80, 'X');
    OfxConversionOptions options;
    options.commentField = CommentField::name;
    const auto outcome = convertFor(AccountingProgram::other, {"28/05/2007\t" + label + "\t100"}, options);
    ASSERT_EQ(outcome.kind, OfxConversionOutcome::Kind::Converted);
    EXPECT_EQ(recordsWithoutFitid(outcome.ofxText),
              std::vector<std::string>{"<STMTTRN><TRNTYPE>DIRECTDEP<DTPOSTED>20070528<TRNAMT>100.00<FITID>*<NAME>" +
                                       label.substr(0, 96) + "<MEMO>" + label + "</STMTTRN>"});
}

// The heading's "Solde au 15/04/2024" balance of 33279,54 must become both LEDGERBAL and AVAILBAL,
// dated 20240415 as the heading says, not by the January operations.
TEST(ProgramOfx, TheBalanceOfTheHeadingIsTheStatementsAsOfItsDay) {
    const std::string statement =
        "Num\xE9ro de compte :\t30004 01234 00012345678 90\r\n"
        "Solde au 15/04/2024 :\t33279,54\r\n"
        "\r\n" +
        tsvStatement({"06/01/2024\tCARTE\t-10,00", "02/01/2024\tVIREMENT\t20,00"});
    const auto outcome = convertTextToOfx(statement, {}, kExampleIdentity, kExampleMoment);
    ASSERT_EQ(outcome.kind, OfxConversionOutcome::Kind::Converted);
    EXPECT_NE(outcome.ofxText.find("<LEDGERBAL><BALAMT>33279.54<DTASOF>20240415</LEDGERBAL>"
                                   "<AVAILBAL><BALAMT>33279.54<DTASOF>20240415</AVAILBAL>"),
              std::string::npos);
}

}  // namespace
}  // namespace relvo
