/*
 * Drives the qif subcommand through test::runCommandLine and checks its exit status, its standard
 * output and error text, and the exact bytes it writes against reference QIF files from the test
 * data. Each test gets a fresh temporary folder from the fixture; statements are copied or written
 * there so that a destination left to its default lands in that folder and not beside the shared
 * data. The tests cover the options, the messages for refused or unreadable input, the guards that
 * keep the source from being overwritten, and the per-program output chosen with --for.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "cli/CliCommands.h"
#include "support/CliRun.h"
#include "support/TempFolder.h"
#include "text/TextReplace.h"
#include "text/Windows1252.h"

namespace relvo::cli {
namespace {

namespace fs = std::filesystem;
using test::readBytes;
using test::TempFolder;

// Every data file is reached by appending its name to this prefix, so the name must begin right
// after the trailing slash.
const std::string kDataFolder = std::string(RELVO_TEST_DATA) + "/qif/";

// Takes the argument vector by value so that "qif" can be prepended without touching the caller's
// list; the rest runs as the command line would.
test::CliRun runQif(std::vector<std::string> arguments, const std::filesystem::path& programFolder) {
    arguments.insert(arguments.begin(), "qif");
    return test::runCommandLine(arguments, programFolder);
}

// Each test owns its folder, so files written by one test never reach another.
class QifCommand : public ::testing::Test {
protected:
    // A copy of a statement of the test data in the test's own folder.
    std::string copyOfStatement(const std::string& name) const {
        // The copy matters when no destination is given: the output is written beside the source,
        // and here that means inside the test's folder.
        return folder.write(name, readBytes(kDataFolder + name)).string();
    }

    TempFolder folder;
};

// With only a source, the output takes the source's name with a .qif extension, for example
// card-and-cheque.tsv gives card-and-cheque.qif in the same folder.
TEST_F(QifCommand, WritesBesideTheSourceTheBytesTheWindowWrites) {
    const std::string source = copyOfStatement("card-and-cheque.tsv");
    const test::CliRun run = runQif({source}, folder.path());
    EXPECT_EQ(run.status, kDone);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "2 opérations converties...\n");
    EXPECT_EQ(readBytes(folder.path() / "card-and-cheque.qif"), readBytes(kDataFolder + "card-and-cheque-all.qif"));
}

TEST_F(QifCommand, TakesEveryOptionOfTheDialog) {
    const std::string source = copyOfStatement("releve-court.tsv");
    const std::string destination = (folder.path() / "sortie.qif").string();
    // Five options and a destination are mixed in one line; the source sits between options, so
    // their order does not bind where the source may appear.
    const test::CliRun run = runQif(
        {"--payee", source, "--first", "3", "--comma", "--invert", "--no-cheque-number", destination}, folder.path());
    EXPECT_EQ(run.status, kDone);
    EXPECT_EQ(run.err, "3 opérations converties...\n");
    EXPECT_EQ(readBytes(destination), readBytes(kDataFolder + "releve-court-first3-comma-payee-invert.qif"));
}

TEST_F(QifCommand, CleanWritesThePayeeReadFromTheLabelAndTheWholeLabel) {
    // The source is read in place from the data folder; this is safe only because "-" sends the
    // output to standard output and writes nothing beside it.
    const test::CliRun run = runQif({"--clean", kDataFolder + "releve-court.tsv", "-"}, folder.path());
    EXPECT_EQ(run.status, kDone);
    EXPECT_EQ(run.out, readBytes(kDataFolder + "releve-court-clean.qif"));
}

TEST_F(QifCommand, WritesToStandardOutputForADash) {
    const test::CliRun run = runQif({"--first", "1", kDataFolder + "card-and-cheque.tsv", "-"}, folder.path());
    EXPECT_EQ(run.status, kDone);
    EXPECT_EQ(run.out, readBytes(kDataFolder + "card-and-cheque-first1.qif"));
    EXPECT_EQ(run.err, "1 opération convertie...\n");
    // Nothing at all may appear in the folder, not even a default .qif file beside a source.
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

TEST_F(QifCommand, NamesTwentyLinesLeftOutAndCountsTheOthers) {
    const struct {
        const char* name;
        int junkLines;
        const char* lastErrorLines;
    } cases[] = {
        {"twenty", 20, "ligne 21 : moins de trois champs (date, libellé, montant)\n1 opération convertie...\n"},
        {"twenty-five", 25,
         "ligne 21 : moins de trois champs (date, libellé, montant)\n… et 5 autres lignes\n1 opération "
         "convertie...\n"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        std::string statement = "01/01/2024\tA\t-1\r\n";
        for (int line = 0; line < testCase.junkLines; ++line) statement += "x\r\n";
        const std::string source = folder.write("junk.tsv", statement).string();
        const test::CliRun run = runQif({source, "-"}, folder.path());
        EXPECT_EQ(run.status, kDone);
        EXPECT_TRUE(run.err.ends_with(testCase.lastErrorLines)) << run.err;
        // Once more than twenty lines are left out, error output has exactly one more line, the
        // "autres lignes" summary, so the count goes from 22 to 23.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), testCase.junkLines > 20 ? 23 : 22);
    }
}

TEST_F(QifCommand, ReplacesAnExistingDestination) {
    // The existing 5000-byte file is longer than the expected output, so any leftover tail would
    // show in the byte comparison.
    const std::string destination = folder.write("sortie.qif", std::string(5000, 'x')).string();
    EXPECT_EQ(runQif({kDataFolder + "card-and-cheque.tsv", destination}, folder.path()).status, kDone);
    EXPECT_EQ(readBytes(destination), readBytes(kDataFolder + "card-and-cheque-all.qif"));
}

TEST_F(QifCommand, RefusesWithTheWindowsMessages) {
    // The first line holds only a date, so it yields no record even though the second line is well
    // formed.
    const std::string notTsv = folder.write("notes.tsv", "28/05/2007\r\n27/05/2007\tB\t2\r\n").string();
    struct Row {
        const char* name;
        std::vector<std::string> arguments;
        const char* message;
    };
    // card-and-cheque.tsv holds two operations, so --first 2 reaches the count and is refused; the
    // two "non conforme" messages differ in the spacing before their last line, and each is
    // compared exactly.
    const Row kRows[] = {
        {"count equal to the operations",
         {"--first", "2", kDataFolder + "card-and-cheque.tsv"},
         "Vous avez rentré un chiffre égal ou plus grand que le nombre d'opérations disponibles\n"},
        {"count zero",
         {"--first", "0", kDataFolder + "card-and-cheque.tsv"},
         "Ce n'est pas un fichier conforme aux fichiers bancaires TSV\n\n"
         "                  Il ne peut pas être converti !\n"},
        {"first line yields no record",
         {notTsv},
         "Ce n'est pas un fichier conforme aux fichiers bancaires TSV\n\n"
         "Il ne peut pas être converti !\n"},
    };
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        std::vector<std::string> arguments = row.arguments;
        arguments.push_back((folder.path() / "sortie.qif").string());
        const test::CliRun run = runQif(arguments, folder.path());
        EXPECT_EQ(run.status, kRefused);
        EXPECT_EQ(run.err, row.message);
        // In no case may a refused run leave a destination file behind.
        EXPECT_FALSE(std::filesystem::exists(folder.path() / "sortie.qif"));
    }
}

// Every line left out: nothing to write. The QIF command refuses it as the OFX command does, with
// the same status, writing nothing, to a file already there as to standard output.
TEST_F(QifCommand, RefusesAStatementWithNothingToWriteAsTheOfxCommandDoes) {
    // The OFX command needs a bank identity to get as far as reading the statement; these values
    // only fill its options.
    const std::vector<std::string> identity = {"--bank", "12345", "--branch", "2", "--account", "3", "--key", "4"};
    struct Row {
        const char* name;
        const char* bytes;
    };
    // Both statements leave out every line, the second through a quoted label that runs over two
    // lines.
    const Row kRows[] = {
        {"every amount unreadable", "28/05/2007\tA\tabc\r\n27/05/2007\tB\t\r\n"},
        {"a label over two lines, amount unreadable", "28/05/2007\t\"A\r\nB\"\tabc\r\n"},
    };
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        const std::string source = folder.write("releve.tsv", row.bytes).string();
        // Each statement is tried against standard output and against an existing file holding
        // "ancien", which must survive unchanged.
        for (const std::string& destination : {std::string("-"), folder.write("sortie", "ancien").string()}) {
            const test::CliRun qifRun = runQif({source, destination}, folder.path());
            std::vector<std::string> ofx = identity;
            ofx.insert(ofx.begin(), "ofx");
            ofx.insert(ofx.end(), {source, destination});
            const test::CliRun ofxRun = test::runCommandLine(ofx, folder.path());
            EXPECT_EQ(ofxRun.status, kRefused);
            EXPECT_EQ(qifRun.status, ofxRun.status);
            EXPECT_EQ(qifRun.out, "");
            EXPECT_TRUE(qifRun.err.starts_with("Ce n'est pas un fichier conforme aux fichiers bancaires TSV\n"))
                << qifRun.err;
            if (destination != "-") EXPECT_EQ(readBytes(destination), "ancien");
        }
    }
    // The first lines only, all of them left out: refused too, the file left as it was.
    const std::string source = folder.write("releve.tsv", "28/05/2007\tA\tabc\r\n27/05/2007\tB\t2\r\n").string();
    const std::string destination = folder.write("sortie", "ancien").string();
    // Here the second line is valid, but --first 1 keeps only the first, which is left out.
    EXPECT_EQ(runQif({"--first", "1", source, destination}, folder.path()).status, kRefused);
    EXPECT_EQ(readBytes(destination), "ancien");
}

TEST_F(QifCommand, ReportsFilesThatCannotBeReadOrWritten) {
    const std::string missing = (folder.path() / "absent.tsv").string();
    const test::CliRun unreadable = runQif({missing}, folder.path());
    EXPECT_EQ(unreadable.status, kFileError);
    // The open message has no space before its colon while the write message has one, so both
    // strings are spelled out in full.
    EXPECT_EQ(unreadable.err,
              "Impossible d'ouvrir le fichier: " + missing + " (" + std::generic_category().message(ENOENT) + ")\n");

    // The missing parent folder makes the write fail with ENOENT before any file can be created.
    const std::string destination = (folder.path() / "dossier absent" / "sortie.qif").string();
    const test::CliRun unwritable = runQif({kDataFolder + "card-and-cheque.tsv", destination}, folder.path());
    EXPECT_EQ(unwritable.status, kFileError);
    EXPECT_EQ(unwritable.err, "Impossible d'écrire le fichier : " + destination + " (" +
                                  std::generic_category().message(ENOENT) + ")\n");

    // A write-protected file is the user's "do not touch", even for the superuser.
    const auto protectedFile = folder.write("protege.qif", "ancien");
    // Owner write permission is removed, so the expected error is EACCES and the old content must
    // remain.
    fs::permissions(protectedFile, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const test::CliRun refused = runQif({kDataFolder + "card-and-cheque.tsv", protectedFile.string()}, folder.path());
    EXPECT_EQ(refused.status, kFileError);
    EXPECT_EQ(refused.err, "Impossible d'écrire le fichier : " + protectedFile.string() + " (" +
                               std::generic_category().message(EACCES) + ")\n");
    EXPECT_EQ(readBytes(protectedFile), "ancien");
}

TEST_F(QifCommand, NeverWritesOverItsSource) {
    const std::string statement = readBytes(kDataFolder + "card-and-cheque.tsv");
    const std::string source = folder.write("releve.tsv", statement).string();
    // Its default destination, releve.qif beside itself, is this very file.
    const std::string qifSource = folder.write("releve.qif", statement).string();
    fs::create_hard_link(source, folder.path() / "lien-dur.qif");
    fs::create_symlink("releve.tsv", folder.path() / "lien.qif");
    // Each case names the source again, by the same path, through ".", by default naming, through
    // a hard link, or through a symbolic link, so identity is checked on the file and not on the
    // spelling of its path.
    const struct {
        const char* name;
        std::vector<std::string> arguments;
    } cases[] = {
        {"the same path twice", {source, source}},
        {"the same file written another way", {source, (folder.path() / "." / "releve.tsv").string()}},
        {"a source whose default destination is itself", {qifSource}},
        {"a hard link to the source", {source, (folder.path() / "lien-dur.qif").string()}},
        {"a symbolic link to the source", {source, (folder.path() / "lien.qif").string()}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const test::CliRun run = runQif(testCase.arguments, folder.path());
        EXPECT_EQ(run.status, kDestinationIsSource);
        EXPECT_EQ(run.err, "Le fichier source ne peut pas être choisi comme destination\n");
        EXPECT_EQ(run.out, "");
    }
    EXPECT_EQ(readBytes(source), statement);
    EXPECT_EQ(readBytes(qifSource), statement);
    EXPECT_TRUE(fs::is_symlink(folder.path() / "lien.qif"));
    // The four entries are releve.tsv, releve.qif and the two links; a fifth would mean some case
    // wrote a file.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), {}), 4) << "nothing written";
}

TEST_F(QifCommand, DoubleDashEndsTheOptions) {
    // A source literally named "--comma" can only be passed after "--".
    folder.write("--comma", readBytes(kDataFolder + "card-and-cheque.tsv"));
    const test::CurrentFolderGuard currentFolder;
    fs::current_path(folder.path());
    // After "--", "--comma" is the source and "--payee" the destination, both relative to the
    // current folder; the output must match the run with no options at all.
    const test::CliRun run = runQif({"--", "--comma", "--payee"}, folder.path());
    EXPECT_EQ(run.status, kDone) << run.err;
    EXPECT_EQ(readBytes(folder.path() / "--payee"), readBytes(kDataFolder + "card-and-cheque-all.qif"));
}

TEST_F(QifCommand, ForAProgramWritesWhatItReadsAndSaysWhatToDoThere) {
    const test::CliRun homebank =
        runQif({"--for", "homebank", kDataFolder + "card-and-cheque.tsv", "-"}, folder.path());
    EXPECT_EQ(homebank.status, kDone);
    // The same records in UTF-8, their dates month first.
    const std::string dayFirst = readBytes(kDataFolder + "card-and-cheque-all.qif");
    // HomeBank output differs from the default only in its encoding, converted from Windows-1252
    // to UTF-8, and in the two dates turned month first.
    EXPECT_EQ(homebank.out, windows1252ToUtf8(replaceAll(replaceAll(dayFirst, "D28/05/2007", "D05/28/2007"),
                                                         "D25/05/2007", "D05/25/2007")));
    EXPECT_EQ(homebank.err,
              "Dans l'assistant d'import de HomeBank, laissez l'ordre des dates sur « m-j-a » : les dates sont "
              "écrites le mois d'abord pour lui. Pour importer à nouveau un relevé, choisissez le compte existant : "
              "sinon HomeBank crée un autre compte et les opérations y sont en double.\n"
              "2 opérations converties...\n");

    // A program with nothing to do there says nothing more; "autre" is the file of every program.
    const test::CliRun skrooge = runQif({"--for", "Skrooge", kDataFolder + "card-and-cheque.tsv", "-"}, folder.path());
    EXPECT_EQ(skrooge.err, "2 opérations converties...\n");
    const test::CliRun other = runQif({"--for", "autre", kDataFolder + "card-and-cheque.tsv", "-"}, folder.path());
    // "autre" must give byte for byte the default output, dates day first.
    EXPECT_EQ(other.out, dayFirst);

    const test::CliRun unknown = runQif({"--for", "quicken", kDataFolder + "card-and-cheque.tsv"}, folder.path());
    EXPECT_EQ(unknown.status, kWrongUsage);
    EXPECT_TRUE(
        unknown.err.starts_with("relvo-convert qif : --for attend un de ces logiciels : autre gnucash "
                                "homebank kmymoney grisbi skrooge mmex\n"));
}

TEST_F(QifCommand, ShowsTheUsageForAWrongCommandLine) {
    const std::string source = kDataFolder + "card-and-cheque.tsv";
    // The cases cover no source, --first without a value, a value that is not a plain non-negative
    // number or that overflows, an unknown option, --for swallowing the source as its program, an
    // unknown program, and one path too many.
    const std::vector<std::string> kCases[] = {
        {},
        {"--first"},
        {source, "--first"},
        {"--first", "abc", source},
        {"--first", "-1", source},
        {"--first", "3x", source},
        {"--first", "99999999999", source},
        {"--virgule", source},
        {"--for", source},
        {"--for", "quicken", source},
        {source, "a.qif", "b.qif"},
    };
    for (const auto& arguments : kCases) {
        std::string shown;
        for (const auto& argument : arguments) shown += "[" + argument + "]";
        SCOPED_TRACE(shown);
        const test::CliRun run = runQif(arguments, folder.path());
        EXPECT_EQ(run.status, kWrongUsage);
        EXPECT_NE(run.err.find(kUsage), std::string::npos);
        EXPECT_EQ(run.out, "");
    }
    // None of these runs may create the default output beside the shared data file.
    EXPECT_FALSE(std::filesystem::exists(kDataFolder + "card-and-cheque.qif"));
}

}  // namespace
}  // namespace relvo::cli
