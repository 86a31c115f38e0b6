// The command line on statements as people really hand them over: any encoding, any line ending,
// a text that is no statement, a QIF file in UTF-8 and a closing balance.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/CliCommands.h"
#include "convert/OfxFileConversion.h"
#include "ofx/ConvertToOfx.h"
#include "qif/BuildQifText.h"
#include "read/StatementFormats.h"
#include "support/CliRun.h"
#include "support/TempFolder.h"
#include "text/TextReplace.h"
#include "text/Windows1252.h"

namespace relvo::cli {
namespace {

namespace fs = std::filesystem;
using test::readBytes;
using test::TempFolder;

// Ends with a slash so file names are appended directly, as kStatements + name.
const std::string kStatements = std::string(RELVO_TEST_DATA) + "/statements/";
const std::string kBankFile = kStatements + "releve-windows-1252.tsv";
// Given only to ofx runs, with a fixed --server-time, so every OFX run states the same time and
// runs made at different moments compare byte for byte.
const std::vector<std::string> kIdentity = {"--bank",      "12345", "--branch", "11111",         "--account",
                                            "1234567A123", "--key", "11",       "--server-time", "20240415120000"};

// The command goes first and, for ofx alone, the identity right after it, before the caller's
// options; for example run("ofx", {"--name", f, "-"}) becomes {"ofx", "--bank", "12345", ...,
// "20240415120000", "--name", f, "-"}. The vector is taken by value, so the caller's copy is
// untouched.
test::CliRun run(const std::string& command, std::vector<std::string> arguments, const fs::path& programFolder) {
    arguments.insert(arguments.begin(), command);
    if (command == "ofx") arguments.insert(arguments.begin() + 1, kIdentity.begin(), kIdentity.end());
    return test::runCommandLine(arguments, programFolder);
}

// The value of an OFX element: the text after its tag up to the next "<".
std::vector<std::string> elementValues(const std::string& ofx, const std::string& tag) {
    std::vector<std::string> values;
    // The search restarts at at + 1 so each occurrence is taken once. With no "<" after the tag,
    // find gives npos and substr keeps the rest of the text; "<BALAMT>00.00<DTASOF>" with tag
    // "<BALAMT>" gives "00.00".
    for (std::size_t at = ofx.find(tag); at != std::string::npos; at = ofx.find(tag, at + 1)) {
        const std::size_t start = at + tag.size();
        values.push_back(ofx.substr(start, ofx.find('<', start) - start));
    }
    return values;
}

TEST(StatementForms, TheSameStatementGivesTheSameFilesWhateverItsEncodingAndLineEnds) {
    TempFolder folder;
    const std::vector<std::string> qifOptions = {"--first", "4", "--payee", "--comma", "--invert"};
    struct Expected {
        std::vector<std::string> options;
        std::string command;
        std::string bytes;
        std::string messages;
    };
    // Three outputs to compare: plain QIF, QIF with qifOptions, OFX with --name; bytes and
    // messages stay empty until the loop below fills them from the bank's own Windows-1252 file.
    std::vector<Expected> expected = {{{}, "qif", {}, {}}, {qifOptions, "qif", {}, {}}, {{"--name"}, "ofx", {}, {}}};
    for (Expected& output : expected) {
        auto arguments = output.options;
        arguments.insert(arguments.end(), {kBankFile, "-"});
        // The bank's file is the reference: every other encoding and line ending must give the
        // same standard output and the same standard error.
        const test::CliRun reference = run(output.command, arguments, folder.path());
        ASSERT_EQ(reference.status, kDone) << reference.err;
        output.bytes = reference.out;
        output.messages = reference.err;
    }
    // The bank's file itself: six records, the two-line label on one line, FITIDs that differ.
    EXPECT_NE(expected[0].bytes.find("\r\nMPAIEMENT PAR CARTE X4527 LIBRAIRIE L'\xC9"
                                     "CUME\r\n"),
              std::string::npos);
    // One FITID per transaction, so six values mean all six records reached the OFX.
    EXPECT_EQ(elementValues(expected[2].bytes, "<FITID>").size(), 6u);

    for (const char* name : {"releve-utf-8.tsv", "releve-utf-8-bom.tsv", "releve-utf-16le.tsv", "releve-utf-16be.tsv",
                             "releve-crlf.tsv", "releve-lf.tsv", "releve-mixed.tsv"}) {
        SCOPED_TRACE(name);
        for (const Expected& output : expected) {
            // The trace names the command and its first option, telling which of the three outputs
            // differed.
            SCOPED_TRACE(output.command + (output.options.empty() ? "" : " " + output.options.front()));
            auto arguments = output.options;
            arguments.insert(arguments.end(), {kStatements + name, "-"});
            const test::CliRun converted = run(output.command, arguments, folder.path());
            EXPECT_EQ(converted.status, kDone);
            EXPECT_TRUE(converted.out == output.bytes) << converted.out;
            // Equal messages mean no replacement warning and no skipped-line report appeared that
            // the bank's file does not give.
            EXPECT_EQ(converted.err, output.messages) << "no character replaced, no line left out";
        }
    }
}

// The conversions' own file reading, which the window uses, decodes alike.
TEST(StatementForms, ConversionsReadEveryEncodingFromTheirPath) {
    TempFolder folder;
    const BankIdentity identity{"12345", "11111", "1234567A123", "11"};
    const LocalDateTime moment{2024, 4, 15, 12, 0, 0};
    const auto convert = [&](const std::string& source) {
        const fs::path destination = folder.path() / "releve.ofx";
        // Each call writes to the same releve.ofx, so the bytes read back are those of this call
        // alone.
        const OfxConversionOutcome ofx = convertFileToOfxFile(true, source, destination, {}, identity, moment);
        EXPECT_EQ(ofx.kind, OfxConversionOutcome::Kind::Converted);
        return std::pair(buildQifText(source, {}), readBytes(destination));
    };
    // Results of the bank's file, against which the other three encodings are compared through the
    // conversion functions rather than the command line.
    const auto [bankQif, bankOfx] = convert(kBankFile);
    ASSERT_EQ(bankQif.kind, QifConversionOutcome::Kind::Converted);
    for (const char* name : {"releve-utf-8-bom.tsv", "releve-utf-16be.tsv", "releve-mixed.tsv"}) {
        SCOPED_TRACE(name);
        const auto [qif, ofx] = convert(kStatements + name);
        EXPECT_EQ(qif.qifText, bankQif.qifText);
        EXPECT_EQ(qif.convertedCount, 6);
        EXPECT_TRUE(ofx == bankOfx);
    }
    const std::string outside = kStatements + "releve-hors-windows-1252.tsv";
    // Each pair is a line number and the code point that Windows-1252 lacks; QIF and OFX
    // conversion must report the same list.
    const std::vector<ReplacedCharacter> replaced = {{2, 0x141}, {3, 0x1F381}};
    EXPECT_EQ(buildQifText(outside, {}).replacedCharacters, replaced);
    EXPECT_EQ(convertFileToOfxFile(true, outside, folder.path() / "hors.ofx", {}, identity, moment).replacedCharacters,
              replaced);
}

TEST(StatementForms, ReportsTheReplacedCharactersWithTheirLines) {
    TempFolder folder;
    const std::string source = kStatements + "releve-hors-windows-1252.tsv";
    // The warning is printed in UTF-8 on standard error even though the QIF itself is written in
    // Windows-1252.
    const std::string warning =
        "2 caract\xC3\xA8res du relev\xC3\xA9 n'existent pas en Windows-1252 : ils ont \xC3\xA9t\xC3\xA9 "
        "remplac\xC3\xA9s par \xC2\xAB ? \xC2\xBB.\n"
        "Ligne 2 : \xC2\xAB \xC5\x81 \xC2\xBB (U+0141)\n"
        "Ligne 3 : \xC2\xAB \xF0\x9F\x8E\x81 \xC2\xBB (U+1F381)\n";

    const test::CliRun qif = run("qif", {source, "-"}, folder.path());
    EXPECT_EQ(qif.status, kDone);
    // QIF adds the count of converted operations after the warning; OFX, checked below, prints the
    // warning alone.
    EXPECT_EQ(qif.err, warning + "2 op\xC3\xA9rations converties...\n");
    // The character outside Windows-1252 is written as "?" while the rest of the label keeps its
    // letters.
    EXPECT_NE(qif.out.find("MCARTE BIA?YSTOK\r\n"), std::string::npos);
    EXPECT_NE(qif.out.find("MCADEAU ? POUR LO\xCF"
                           "C\r\n"),
              std::string::npos);

    const test::CliRun ofx = run("ofx", {source, "-"}, folder.path());
    EXPECT_EQ(ofx.status, kDone);
    EXPECT_EQ(ofx.err, warning);
    EXPECT_NE(ofx.out.find("<MEMO>CARTE BIA?YSTOK</STMTTRN>"), std::string::npos);
}

// A text without any operation line is refused by both conversions, and an existing file stays.
TEST(StatementForms, ATextWithoutOperationIsNeitherConvertedNorWritten) {
    TempFolder folder;
    // The notes are copied into the temporary folder so the refusal is about that copy.
    const std::string notes = folder.write("notes.txt", readBytes(kStatements + "notes.txt")).string();
    const auto qifFile = folder.write("releve.qif", "ancien QIF");
    const auto ofxFile = folder.write("releve.ofx", "ancien OFX");
    // The expected message is the reader's own refusal with CR LF turned into LF, followed by the
    // closing sentence the command line adds.
    const std::string message = replaceAll(readStatement(readBytes(notes)).refusal, "\r\n", "\n") +
                                "\n\nIl ne peut pas \xC3\xAAtre converti !\n";
    // Guards that the refusal really says the format is unrecognised, so the comparison below
    // cannot pass on two messages that merely agree.
    EXPECT_TRUE(message.starts_with("Format de relev\xC3\xA9 non reconnu.\nEncodage lu : Windows-1252"));
    for (const std::string command : {"qif", "ofx"}) {
        SCOPED_TRACE(command);
        const fs::path destination = command == "qif" ? qifFile : ofxFile;
        const test::CliRun refused = run(command, {notes, destination.string()}, folder.path());
        EXPECT_EQ(refused.status, kNotRecognised);
        EXPECT_EQ(refused.err, message);
        // Refused conversions leave each pre-existing destination with its old bytes.
        EXPECT_EQ(readBytes(destination), command == "qif" ? "ancien QIF" : "ancien OFX");
    }
}

TEST(StatementForms, Utf8WritesTheSameQifInUtf8WithoutBom) {
    TempFolder folder;
    const test::CliRun windows1252 = run("qif", {kBankFile, "-"}, folder.path());
    const test::CliRun utf8 = run("qif", {"--utf8", kBankFile, "-"}, folder.path());
    ASSERT_EQ(utf8.status, kDone);
    EXPECT_EQ(utf8.err, windows1252.err);
    // The UTF-8 QIF is exactly the Windows-1252 one recoded; starting with "!Type:Bank" shows no
    // byte-order mark precedes it.
    EXPECT_EQ(utf8.out, windows1252ToUtf8(windows1252.out));
    EXPECT_TRUE(utf8.out.starts_with("!Type:Bank\r\n"));
    EXPECT_NE(utf8.out.find("MCHEQUE N\xC2\xB0 1234567\r\nN1234567\r\n"), std::string::npos);
    EXPECT_NE(utf8.out.find("MPRLV SEPA \xC5\x92UVRE \xE2\x82\xAC SOLIDAIRE\r\n"), std::string::npos);
}

// A balance as typed on the command line and the amount OFX must write for it.
struct BalanceCase {
    const char* typed;
    const char* written;
};

TEST(StatementForms, BalanceGoesIntoBothBalancesAsOfTheEndDate) {
    TempFolder folder;
    const test::CliRun without = run("ofx", {kBankFile, "-"}, folder.path());
    ASSERT_EQ(without.status, kDone);
    // Two BALAMT values, the ledger and the available balance, as the ofxdump test below reads
    // them; with no --balance both are 00.00 dated 20240303, the date of the earliest record.
    EXPECT_EQ(elementValues(without.out, "<BALAMT>"), (std::vector<std::string>{"00.00", "00.00"}));
    EXPECT_EQ(elementValues(without.out, "<DTASOF>"), (std::vector<std::string>{"20240303", "20240303"}));

    // Comma as decimal mark, spaces as thousands separators, a sign, fewer than two decimals
    // padded: "0,5" gives "0.50", and "-0,050" gives "-0.05" since the dropped decimal is a zero.
    const BalanceCase cases[] = {
        {"-1 234,56", "-1234.56"},
        {"13999,99", "13999.99"},
        {"+12", "12.00"},
        {"0,5", "0.50"},
        {"-0,050", "-0.05"},  // decimals beyond the cents that are zeros
        {"1\xC2\xA0"
         "234,5",
         "1234.50"},  // a non-breaking space, as the terminal writes it
        {" 7 ", "7.00"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.typed);
        const test::CliRun with = run("ofx", {"--balance", testCase.typed, kBankFile, "-"}, folder.path());
        ASSERT_EQ(with.status, kDone) << with.err;
        EXPECT_EQ(elementValues(with.out, "<BALAMT>"), (std::vector<std::string>{testCase.written, testCase.written}));
        // With a balance, both balances move to 20240308, the same date as DTEND, the latest
        // record's date.
        EXPECT_EQ(elementValues(with.out, "<DTASOF>"), (std::vector<std::string>{"20240308", "20240308"}));
        EXPECT_EQ(elementValues(with.out, "<DTEND>"), (std::vector<std::string>{"20240308"}));
        // Nothing else of the document changes.
        const auto balances = [](const std::string& ofx) { return ofx.substr(0, ofx.find("<LEDGERBAL>")); };
        // Everything before <LEDGERBAL> must match the output without a balance.
        EXPECT_EQ(balances(with.out), balances(without.out));
    }

    const test::CliRun empty = run("ofx", {"--balance", "", kBankFile, "-"}, folder.path());
    EXPECT_EQ(empty.status, kDone);
    // An empty --balance gives the same document as no --balance at all.
    EXPECT_TRUE(empty.out == without.out) << "an empty balance is no balance";
}

TEST(StatementForms, UnreadableBalanceIsRefusedAndNothingWritten) {
    TempFolder folder;
    const std::string source = folder.write("releve.tsv", readBytes(kBankFile)).string();
    // Letters, two commas, a thousands group of four digits, a dot as separator and bare signs are
    // each refused.
    for (const char* typed : {"abc", "12,3,4", "1 2345,00", "12.345,6", "1.234", "-12.345", "--", "-"}) {
        SCOPED_TRACE(typed);
        const test::CliRun refused = run("ofx", {"--balance", typed, source}, folder.path());
        EXPECT_EQ(refused.status, kWrongUsage);
        EXPECT_TRUE(refused.err.starts_with(
            "relvo-convert ofx : --balance : Le solde en fin de relev\xC3\xA9 n'est pas un montant lisible.\n"));
        // Only the source is given, so the check is that no releve.ofx appears beside it.
        EXPECT_FALSE(fs::exists(folder.path() / "releve.ofx"));
    }
    // --balance given last, with nothing after it, is also wrong usage.
    EXPECT_EQ(run("ofx", {source, "--balance"}, folder.path()).status, kWrongUsage) << "no value";
}

// A balance is never rounded nor cut: one that would have to be is refused, saying why.
TEST(StatementForms, BalanceOfMoreThanTwoDecimalsOrTooManyDigitsIsRefused) {
    TempFolder folder;
    const std::string source = folder.write("releve.tsv", readBytes(kBankFile)).string();
    // "-0,054" is refused while "-0,050" is accepted: only a non-zero third decimal would need
    // rounding. Twenty-one digits exceed what the amount can hold.
    const std::pair<const char*, const char*> cases[] = {
        {"1 234,567",
         "Le solde en fin de relev\xC3\xA9 a plus de deux d\xC3\xA9"
         "cimales : Relvo ne l'arrondit pas.\n"},
        {"-0,054",
         "Le solde en fin de relev\xC3\xA9 a plus de deux d\xC3\xA9"
         "cimales : Relvo ne l'arrondit pas.\n"},
        {"100000000000000000000", "Le solde en fin de relev\xC3\xA9 a plus de chiffres qu'un compte n'en a.\n"},
    };
    for (const auto& [typed, first] : cases) {
        SCOPED_TRACE(typed);
        const test::CliRun refused = run("ofx", {"--balance", typed, source}, folder.path());
        EXPECT_EQ(refused.status, kWrongUsage);
        EXPECT_TRUE(refused.err.starts_with(std::string("relvo-convert ofx : --balance : ") + first)) << refused.err;
        EXPECT_FALSE(fs::exists(folder.path() / "releve.ofx"));
    }
}

// --- Importers read back what the command line writes ---

std::string commandOutput(const std::string& command) {
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return output;
    char buffer[4096];
    for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, read);
    // pclose returns 0 only when the command exits with status 0; any other result is prefixed
    // "failed: " so tests can tell a failing reader from its output.
    return ::pclose(pipe) == 0 ? output : "failed: " + output;
}

// Single quotes make the text one shell word, spaces included.
std::string quoted(const std::string& text) { return "'" + text + "'"; }

// Perl's Finance::QIF finds every record in both files, "é" and "°" intact in each encoding.
TEST(StatementForms, FinanceQifReadsBothEncodings) {
    // Perl loading the module and running "1" prints nothing and exits 0 only when Finance::QIF is
    // installed.
    ASSERT_TRUE(fs::exists(RELVO_PERL) && commandOutput(quoted(RELVO_PERL) + " -MFinance::QIF -e 1") == "")
        << "Perl's Finance::QIF not found: install the Debian package \"libfinance-qif-perl\"";
    TempFolder folder;
    const fs::path windows1252 = folder.path() / "releve.qif";
    const fs::path utf8 = folder.path() / "releve-utf8.qif";
    ASSERT_EQ(run("qif", {kBankFile, windows1252.string()}, folder.path()).status, kDone);
    ASSERT_EQ(run("qif", {"--utf8", kBankFile, utf8.string()}, folder.path()).status, kDone);

    // The reader script gets the file and the encoding to read it in; its standard error is merged
    // so failures show in the result.
    const auto read = [](const fs::path& file, const char* encoding) {
        return commandOutput(quoted(RELVO_PERL) + " " + quoted(RELVO_QIF_READER) + " " + quoted(file.string()) + " " +
                             encoding + " 2>&1");
    };
    // One line per record, in UTF-8, newest first; the cheque record alone carries its number in
    // the last field.
    const std::string records =
        "08/03/2024|-4.50|CAF\xC3\x89 DE LA GARE||\n"
        "07/03/2024|-18.90|PAIEMENT PAR CARTE X4527 LIBRAIRIE L'\xC3\x89"
        "CUME||\n"
        "06/03/2024|-120.00|CHEQUE N\xC2\xB0 1234567||1234567\n"
        "05/03/2024|1250.00|VIR SEPA LO\xC3\x8F"
        "C DURAND||\n"
        "04/03/2024|-15.00|PRLV SEPA \xC5\x92UVRE \xE2\x82\xAC SOLIDAIRE||\n"
        "03/03/2024|-2.30|CARTE X4527 BOULANGERIE||\n";
    EXPECT_EQ(read(windows1252, "cp1252"), records);
    EXPECT_EQ(read(utf8, "UTF-8"), records);
    // Reading the default file as UTF-8 must fail, showing it is not written in UTF-8.
    EXPECT_TRUE(read(windows1252, "UTF-8").starts_with("failed: ")) << "the default file is no UTF-8";
}

TEST(StatementForms, OfxdumpReadsTheGivenBalance) {
    ASSERT_TRUE(fs::exists(RELVO_OFXDUMP)) << "ofxdump not found: install the Debian package \"ofx\"";
    TempFolder folder;
    const fs::path ofx = folder.path() / "releve.ofx";
    const auto dump = [&] {
        // The dump's standard error is discarded, so only its report is searched.
        return commandOutput(quoted(RELVO_OFXDUMP) + " " + quoted(ofx.string()) + " 2>/dev/null");
    };

    ASSERT_EQ(run("ofx", {"--balance", "-1 234,56", kBankFile, ofx.string()}, folder.path()).status, kDone);
    const std::string given = dump();
    EXPECT_NE(given.find("Ledger balance: -1234.56\n"), std::string::npos) << given;
    // The ledger balance date, Friday 8 March, matches the 20240308 that OFX writes in DTASOF.
    EXPECT_NE(given.find("Ledger balance date: Fri Mar  8 "), std::string::npos);
    EXPECT_NE(given.find("Available balance: -1234.56\n"), std::string::npos);

    // The second run overwrites the same file without a balance: 0.00, dated at the earliest
    // record, Sunday 3 March.
    ASSERT_EQ(run("ofx", {kBankFile, ofx.string()}, folder.path()).status, kDone);
    const std::string unknown = dump();
    EXPECT_NE(unknown.find("Ledger balance: 0.00\n"), std::string::npos) << unknown;
    EXPECT_NE(unknown.find("Ledger balance date: Sun Mar  3 "), std::string::npos);
}

}  // namespace
}  // namespace relvo::cli
