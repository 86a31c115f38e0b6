// The guess on the command line: "guess FILE" writes a format file that converts as --guess does,
// which importers read back (Finance::QIF, libofx, ofxparse); --guess reads even a file a format recognises, and says
// so; a file whose layout cannot be guessed is refused with the reason; a file no format reads is refused with guess
// and --guess named.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli/CliCommands.h"
#include "cli/ConversionWithIdentity.h"
#include "support/CliRun.h"
#include "support/CommandOutput.h"
#include "support/TempFolder.h"

namespace relvo::cli {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

// A statement that no built-in format recognises: converting it without --guess is refused with
// kNotRecognised, so only a guess or a format file can read it.
const std::string kUnknownBank = std::string(RELVO_TEST_DATA) + "/user-formats/banque-inconnue.csv";

// Substring test, so each check matches one expected line wherever it falls in the output.
bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(GuessCommand, TheFormatItWritesConvertsAsTheGuessDoes) {
    TempFolder folder;
    // guess writes the format file on standard output and explains itself on standard error: the
    // role given to each column, then sample lines with date, amount and label separated by two
    // spaces.
    const test::CliRun guessed = test::runCommandLine({"guess", kUnknownBank}, folder.path());
    ASSERT_EQ(guessed.status, kDone) << guessed.err;
    EXPECT_TRUE(contains(guessed.out, "name = 'Format de banque-inconnue.csv'")) << guessed.out;
    EXPECT_TRUE(contains(guessed.out, "amount = 'Valeur'")) << guessed.out;
    EXPECT_TRUE(contains(guessed.err, "Colonnes : « Date » : date, « Description » : libellé, « Valeur » : montant"))
        << guessed.err;
    EXPECT_TRUE(contains(guessed.err, "  02/03/2026  -4,20  BOULANGERIE DU COIN\n")) << guessed.err;
    EXPECT_TRUE(contains(guessed.err, "  05/03/2026  1500,00  VIREMENT SALAIRE\n")) << guessed.err;
    // The guessed text is saved unchanged, so the format file that --format-file reads is exactly
    // what guess printed.
    const fs::path formatFile = folder.path() / "mien.toml";
    std::ofstream(formatFile) << guessed.out;

    // For each target, converting through --guess and through the saved file must give
    // byte-identical output, and the guessed run must say on standard error which columns it read.
    for (const std::string command : {"qif", "ofx"}) {
        SCOPED_TRACE(command);
        const test::CliRun byGuess = convert(command, folder, kUnknownBank, {"--guess"});
        const test::CliRun byFile = convert(command, folder, kUnknownBank, {"--format-file", formatFile.string()});
        ASSERT_EQ(byGuess.status, kDone) << byGuess.err;
        ASSERT_EQ(byFile.status, kDone) << byFile.err;
        EXPECT_EQ(byGuess.out, byFile.out);
        EXPECT_TRUE(contains(byGuess.err, "relevé lu selon un format deviné (« Date » : date")) << byGuess.err;
        // The CSV amount "1500,00" comes out with a dot, "1500.00"; QIF lines end in CRLF.
        EXPECT_TRUE(contains(byGuess.out, command == "qif" ? "D05/03/2026\r\nT1500.00" : "<TRNAMT>1500.00"));
    }
}

// Third-party readers are run on the converted files, so the guessed format gives files those
// importers accept.
TEST(GuessCommand, ImportersReadBackAFileConvertedThroughTheGuess) {
    TempFolder folder;
    const fs::path qif = folder.path() / "devine.qif";
    const fs::path ofx = folder.path() / "devine.ofx";
    ASSERT_EQ(convert("qif", folder, kUnknownBank, {"--guess"}, qif.string()).status, kDone);
    ASSERT_EQ(convert("ofx", folder, kUnknownBank, {"--guess"}, ofx.string()).status, kDone);

    // Each path is wrapped in single quotes so the shell keeps it as one word.
    const auto shell = [&](const std::string& command) { return test::runCommand(command, folder.path() / "err"); };
    const test::CommandResult records =
        shell(std::string("'") + RELVO_PERL + "' '" + RELVO_QIF_READER + "' '" + qif.string() + "' cp1252");
    ASSERT_EQ(records.status, 0) << records.errors;
    // The QIF reader prints date, amount, payee and two empty fields separated by pipes, with a
    // dot decimal.
    EXPECT_TRUE(contains(records.output, "02/03/2026|-4.20|BOULANGERIE DU COIN||\n")) << records.output;
    EXPECT_TRUE(contains(records.output, "05/03/2026|1500.00|VIREMENT SALAIRE||\n")) << records.output;

    const test::CommandResult dump = shell(std::string("'") + RELVO_OFXDUMP + "' '" + ofx.string() + "'");
    ASSERT_EQ(dump.status, 0) << dump.errors;
    EXPECT_TRUE(contains(dump.output, "Total money amount: -4.20")) << dump.output;
    EXPECT_TRUE(contains(dump.output, "Total money amount: 1500.00")) << dump.output;

    const test::CommandResult parsed =
        shell(std::string("'") + RELVO_PYTHON3 + "' '" + RELVO_OFXPARSE_SCRIPT + "' '" + ofx.string() + "'");
    ASSERT_EQ(parsed.status, 0) << parsed.errors;
    // ofxparse output gives the date in ISO form, 2026-03-02, with tab-separated fields.
    EXPECT_TRUE(contains(parsed.output, "TRN\t2026-03-02\t\t-4.20\t")) << parsed.output;
    EXPECT_TRUE(contains(parsed.output, "\tBOULANGERIE DU COIN\t")) << parsed.output;
}

// A file a built-in format recognises: --guess must not change the conversion, and only the
// guessed run mentions "format deviné".
TEST(GuessCommand, GuessReadsAFileAFormatRecognisesAndSaysSo) {
    TempFolder folder;
    const std::string bankFile = std::string(RELVO_TEST_DATA) + "/banks/credit-mutuel.csv";
    const test::CliRun byFormat = convert("qif", folder, bankFile, {});
    const test::CliRun byGuess = convert("qif", folder, bankFile, {"--guess"});
    ASSERT_EQ(byGuess.status, kDone) << byGuess.err;
    EXPECT_EQ(byGuess.out, byFormat.out);
    EXPECT_TRUE(contains(byGuess.err, "format deviné")) << byGuess.err;
    EXPECT_FALSE(contains(byFormat.err, "format deviné"));
}

TEST(GuessCommand, RefusalsNameWhatStopsTheGuessOrHowToGuess) {
    TempFolder folder;
    // A file without header: nothing names its columns.
    const std::string headerless = std::string(RELVO_TEST_DATA) + "/banks/ing.csv";
    // With no header there are no column names to guess from, so guess refuses with the reason and
    // prints nothing on standard output; ofx --guess refuses the same file.
    const test::CliRun guess = test::runCommandLine({"guess", headerless}, folder.path());
    EXPECT_EQ(guess.status, kNotRecognised);
    EXPECT_TRUE(contains(guess.err, "aucun format ne se devine")) << guess.err;
    EXPECT_TRUE(contains(guess.err, "pas d'en-tête")) << guess.err;
    EXPECT_TRUE(guess.out.empty());
    EXPECT_EQ(convert("ofx", folder, headerless, {"--guess"}).status, kNotRecognised);

    // Without --guess, the refusal of an unknown layout names both ways to read it: the guess
    // command and the --guess option.
    const test::CliRun unrecognised = convert("qif", folder, kUnknownBank, {});
    EXPECT_EQ(unrecognised.status, kNotRecognised);
    EXPECT_TRUE(contains(unrecognised.err, "« relvo-convert guess FICHIER »")) << unrecognised.err;
    EXPECT_TRUE(contains(unrecognised.err, "--guess")) << unrecognised.err;

    // Usage errors: guess with no file, guess with two files, and --guess combined with a named
    // --format.
    EXPECT_EQ(test::runCommandLine({"guess"}, folder.path()).status, kWrongUsage);
    EXPECT_EQ(test::runCommandLine({"guess", kUnknownBank, "autre.csv"}, folder.path()).status, kWrongUsage);
    EXPECT_EQ(convert("qif", folder, kUnknownBank, {"--guess", "--format", "Fortuneo"}).status, kWrongUsage);
}

}  // namespace
}  // namespace relvo::cli
