/*
 * Tests the ofx command from end to end. Each run goes through runCommandLine, with the fixture's
 * programFolder as the folder where the configuration file is looked for and the user's files in a
 * second temporary folder. Golden OFX files fix the output bytes, and --server-time fixes DTSERVER
 * so those bytes can match. The tests check how the bank identity is built part by part from
 * options and configuration, and that each refusal names where the faulty value came from. They
 * also cover file errors, usage errors, streaming a long document, and statements that name their
 * own accounts.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "cli/CliCommands.h"
#include "convert/OfxFileConversion.h"
#include "ofx/ConvertToOfx.h"
#include "ofx/OfxConversionMessages.h"
#include "read/StatementFormats.h"
#include "settings/Settings.h"
#include "support/CliRun.h"
#include "support/TempFolder.h"
#include "text/StreamedText.h"
#include "text/TextReplace.h"

namespace relvo::cli {
namespace {

namespace fs = std::filesystem;
using test::readBytes;
using test::TempFolder;

// Ends with a slash, so file names are appended directly.
const std::string kDataFolder = std::string(RELVO_TEST_DATA) + "/ofx/conversion/";
// Bank, branch, account and key, with lengths 5, 5, 11 and 2: each at the limit the overlong test
// enforces.
const BankIdentity kIdentity{"12345", "11111", "1234567A123", "11"};
// The closing sentence of every identity refusal, telling the user both ways to give the identity.
const std::string kGiveIdentity =
    "\nParamétrez vos données bancaires dans le menu Options de Relvo, ou donnez-les avec --bank, --branch, "
    "--account et --key\n";

// The closing part of a refusal whose faulty value came from the named option rather than from the
// configuration.
std::string givenBy(const char* option) { return "\nCorrigez la valeur donnée par " + std::string(option) + "\n"; }

class OfxCommand : public ::testing::Test {
protected:
    // Every test argument list is given to the ofx command; the configuration is looked for in
    // programFolder.
    test::CliRun run(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), "ofx");
        return test::runCommandLine(arguments, programFolder.path());
    }

    // Writes a configuration file holding the identity, with an empty first setting.
    void writeSettings(const BankIdentity& identity) {
        programFolder.write(std::string(kSettingsFileName), settingsFileText(Settings{"", identity}));
    }

    // Refusal messages carry this absolute path, so expected texts are built from it rather than
    // written out.
    fs::path settingsFile() const { return programFolder.path() / kSettingsFileName; }

    // The end of a refusal of a part read from the configuration file, as the file was found.
    std::string readFromFile() const {
        return "\nValeur lue dans le fichier de configuration " + settingsFile().string() + kGiveIdentity;
    }
    std::string fileMissing() const {
        return "\nLe fichier de configuration " + settingsFile().string() + " n'existe pas" + kGiveIdentity;
    }

    // A copy of a statement of the test data in the test's own folder.
    fs::path copyOfStatement(const std::string& name) const {
        // The command writes beside its source, so a copy keeps its output out of the test data.
        return folder.write(name, readBytes(kDataFolder + name));
    }

    TempFolder programFolder;  // where the configuration file lives
    TempFolder folder;         // the user's files
};

// With no destination argument, the output goes beside the source with .ofx in place of .tsv.
TEST_F(OfxCommand, WritesBesideTheSourceTheBytesOfTheWindow) {
    writeSettings(kIdentity);
    const auto source = copyOfStatement("worked-example.tsv");
    const test::CliRun result = run({"--server-time", "20070530090507", source.string()});
    EXPECT_EQ(result.status, kDone);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(readBytes(folder.path() / "worked-example.ofx"), readBytes(kDataFolder + "worked-example.ofx"));
}

// A document of several pieces is written as it is made, with the bytes the window keeps: to a new
// file, over a file with another link (rewritten in place, its old content longer) and to
// standard output.
TEST_F(OfxCommand, WritesALongDocumentAsItIsMadeWithTheBytesTheWindowKeeps) {
    writeSettings(kIdentity);
    std::string statement = "Date\tLibell\xE9\tMontant(EUROS)\r\n";
    // 20000 lines make a document longer than two StreamedText pieces, as checked below.
    for (int index = 0; index < 20'000; ++index) {
        statement += "06/03/2024\tPAIEMENT PAR CARTE X4527 CAFE " + std::to_string(index) + "\t-3,50\r\n";
    }
    const fs::path source = folder.write("long.tsv", statement);
    // The same conversion run directly with the same identity and time gives the reference bytes
    // that each command-line output must equal.
    const OfxConversionOutcome kept = convertFileToOfx(source, {}, kIdentity, LocalDateTime{2007, 5, 30, 9, 5, 7});
    ASSERT_EQ(kept.kind, OfxConversionOutcome::Kind::Converted);
    ASSERT_GT(kept.ofxText.size(), 2 * StreamedText::kPieceSize);
    // The file starts 100 bytes longer than the document, so a rewrite that kept its old length
    // would leave trailing 'o's behind.
    const fs::path linked = folder.write("linked.ofx", std::string(kept.ofxText.size() + 100, 'o'));
    // A second hard link to the same file: if it also shows the new content, the file was
    // rewritten in place and not replaced.
    fs::create_hard_link(linked, folder.path() / "other-link.ofx");

    // "-" sends the document to standard output; the other two destinations are files in the
    // user's folder.
    for (const std::string destination : {"new.ofx", "linked.ofx", "-"}) {
        SCOPED_TRACE(destination);
        const test::CliRun result = run({"--server-time", "20070530090507", source.string(),
                                         destination == "-" ? destination : (folder.path() / destination).string()});
        EXPECT_EQ(result.status, kDone);
        EXPECT_EQ(result.err, "");
        EXPECT_TRUE((destination == "-" ? result.out : readBytes(folder.path() / destination)) == kept.ofxText);
    }
    EXPECT_TRUE(readBytes(folder.path() / "other-link.ofx") == kept.ofxText);
}

TEST_F(OfxCommand, TakesTheDialogsOptionsAndTheIdentityOptions) {
    const auto source = copyOfStatement("statement-of-every-kind.tsv");
    const struct {
        const char* name;
        std::vector<std::string> options;
        const char* golden;
    } cases[] = {
        {"label in MEMO", {}, "statement-of-every-kind.ofx"},
        {"label in NAME, amounts inverted", {"--invert", "--name"}, "statement-of-every-kind-name-inverted.ofx"},
        {"payee, card day and kind read from the labels", {"--clean"}, "statement-of-every-kind-clean.ofx"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        std::vector<std::string> arguments = testCase.options;
        // The whole identity is given by options, so no configuration file is needed;
        // --server-time fixes the timestamp.
        const std::vector<std::string> identity = {"--bank",        "12345",         "--branch", "11111",
                                                   "--account",     "1234567A123",   "--key",    "11",
                                                   "--server-time", "20240401083000"};
        arguments.insert(arguments.end(), identity.begin(), identity.end());
        arguments.push_back(source.string());
        arguments.push_back("-");
        const test::CliRun result = run(arguments);
        EXPECT_EQ(result.status, kDone);
        EXPECT_EQ(result.out, readBytes(kDataFolder + testCase.golden));
        EXPECT_EQ(result.err, "1 ligne du relevé n'a pas été convertie :\nligne 15 : montant nul\n");
    }
    // The folder holds only the source, because "-" wrote no file.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), {}), 1) << "\"-\" writes no file";
}

// A value longer than its box is refused, never cut (a shortened account number names another
// account), whether it comes from the file or from an option; the message names the field and
// where its value came from.
TEST_F(OfxCommand, OverlongPartsAreRefusedWhereverTheyComeFrom) {
    // Every stored part is one character too long: bank 6, branch 6, account 12, key 3.
    writeSettings({"123456", "111112", "000123456789", "901"});
    const auto source = copyOfStatement("worked-example.tsv");
    const struct {
        const char* name;
        std::vector<std::string> options;
        std::string message;
    } cases[] = {
        {"bank code of six from the file", {}, "Le champ \"Banque\" a plus de 5 caractères." + readFromFile()},
        {"account of twelve from the file",
         {"--bank", "12345", "--branch", "22222", "--key", "11"},
         "Le champ \"N° de compte\" a plus de 11 caractères." + readFromFile()},
        {"key of three from the file",
         {"--bank", "12345", "--branch", "22222", "--account", "1234567A123"},
         "Le champ \"Clé\" a plus de 2 caractères." + readFromFile()},
        {"account of forty given by --account",
         {"--bank", "12345", "--branch", "22222", "--account", std::string(40, '1'), "--key", "11"},
         "Le champ \"N° de compte\" a plus de 11 caractères." + givenBy("--account")},
        {"key of three given by --key",
         {"--bank", "12345", "--branch", "22222", "--account", "1234567A123", "--key", "113"},
         "Le champ \"Clé\" a plus de 2 caractères." + givenBy("--key")},
        {"branch of six given by --branch",
         {"--bank", "12345", "--branch", "123456", "--account", "1", "--key", "11"},
         "Le champ \"Guichet\" a plus de 5 caractères." + givenBy("--branch")},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        std::vector<std::string> arguments = testCase.options;
        arguments.insert(arguments.end(), {source.string(), "-"});
        const test::CliRun refused = run(arguments);
        EXPECT_EQ(refused.status, kRefused);
        EXPECT_EQ(refused.err, testCase.message);
        EXPECT_EQ(refused.out, "");
    }
}

// The stored identity lacks its key, so a run that gives no --key is refused with the
// configuration named.
TEST_F(OfxCommand, IdentityIsReplacedPartByPart) {
    writeSettings({"12345", "11111", "1234567A123", ""});
    const auto source = copyOfStatement("worked-example.tsv");

    const test::CliRun incomplete = run({source.string(), "-"});
    EXPECT_EQ(incomplete.status, kRefused);
    EXPECT_EQ(incomplete.err, "Le code Clé doit être constitué de 2 caractères numériques" + readFromFile());
    EXPECT_EQ(incomplete.out, "");

    // Options replace only the parts they name: bank and account still come from the file, and
    // branch and key from the options.
    const test::CliRun completed = run({"--key", "13", "--branch", "22222", source.string(), "-"});
    EXPECT_EQ(completed.status, kDone);
    EXPECT_NE(completed.out.find("<BANKID>12345<BRANCHID>22222<ACCTID>1234567A123<ACCTTYPE>CHECKING<ACCTKEY>13<"),
              std::string::npos);

    // An empty --bank counts as given and does not fall back to the stored bank, so the refusal
    // names --bank.
    const test::CliRun emptied = run({"--key", "11", "--bank", "", source.string(), "-"});
    EXPECT_EQ(emptied.status, kRefused);
    EXPECT_EQ(emptied.err,
              "Le code Banque doit être constitué de 5 caractères numériques (ex:12345)" + givenBy("--bank"));
}

// The command line never creates the configuration file, reads it only when a part of the identity
// is missing, and never waits on a pipe or a folder in its place; a refusal names the file it looked
// for and the options that give the identity.
TEST_F(OfxCommand, ConfigurationIsNamedNeverCreatedAndNeverWaitedOn) {
    const auto source = copyOfStatement("worked-example.tsv");
    const std::vector<std::string> wholeIdentity = {"--bank",    "12345",       "--branch", "11111",
                                                    "--account", "1234567A123", "--key",    "11"};
    // The suffix used when the configuration path is a pipe or a folder.
    const std::string notRegular = "\nLe fichier de configuration " + settingsFile().string() +
                                   " n'est pas un fichier ordinaire : il n'est pas lu";
    const std::string bankSentence = "Le code Banque doit être constitué de 5 caractères numériques (ex:12345)";
    enum class Place { missing, fifo, folder };
    const struct {
        const char* name;
        Place place;
        bool identityGiven;
        int status;
        std::string message;
    } cases[] = {
        {"missing, no option", Place::missing, false, kRefused, bankSentence + fileMissing()},
        {"missing, every part given", Place::missing, true, kDone, ""},
        {"a pipe, no option", Place::fifo, false, kRefused, bankSentence + notRegular + kGiveIdentity},
        {"a pipe, every part given", Place::fifo, true, kDone, ""},
        {"a folder, no option", Place::folder, false, kRefused, bankSentence + notRegular + kGiveIdentity},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Clears whatever the previous case left at the configuration path.
        fs::remove_all(settingsFile());
        if (testCase.place == Place::fifo) {
            // A FIFO with no writer: a plain open for reading would block, so a finished run shows
            // that the pipe was not read.
            ASSERT_EQ(::mkfifo(settingsFile().c_str(), 0600), 0);
        }
        if (testCase.place == Place::folder) fs::create_directory(settingsFile());
        std::vector<std::string> arguments = testCase.identityGiven ? wholeIdentity : std::vector<std::string>{};
        arguments.insert(arguments.end(), {source.string(), "-"});
        const test::CliRun result = run(arguments);
        EXPECT_EQ(result.status, testCase.status);
        EXPECT_EQ(result.err, testCase.message);
        // The path exists only where the case created it, so a run never creates the
        // configuration.
        EXPECT_EQ(fs::exists(settingsFile()), testCase.place != Place::missing);
    }
}

TEST_F(OfxCommand, ServerTimeDefaultsToTheLocalClock) {
    writeSettings(kIdentity);
    const auto source = copyOfStatement("worked-example.tsv");
    // compactDateTime gives 14 digits, for example "20070530090507", so comparing the text orders
    // the times. The stamp must fall between the times taken before and after the run.
    const std::string before = compactDateTime(currentLocalDateTime());
    const test::CliRun result = run({source.string(), "-"});
    const std::string after = compactDateTime(currentLocalDateTime());
    ASSERT_EQ(result.status, kDone);
    // 10 is the length of "<DTSERVER>", so the stamp starts right after the tag.
    const std::size_t stamp = result.out.find("<DTSERVER>") + 10;
    EXPECT_GE(result.out.substr(stamp, 14), before);
    EXPECT_LE(result.out.substr(stamp, 14), after);
}

TEST_F(OfxCommand, RelativePathsAreFromTheCurrentFolderNotTheProgramFolder) {
    writeSettings(kIdentity);
    copyOfStatement("worked-example.tsv");
    const test::CurrentFolderGuard currentFolder;
    fs::current_path(folder.path());
    // Both paths are relative and resolve against the current folder, which is now the user's
    // folder.
    const test::CliRun result = run({"--server-time", "20070530090507", "worked-example.tsv", "sortie.ofx"});
    EXPECT_EQ(result.status, kDone) << result.err;
    EXPECT_EQ(readBytes(folder.path() / "sortie.ofx"), readBytes(kDataFolder + "worked-example.ofx"));
    EXPECT_FALSE(fs::exists(programFolder.path() / "sortie.ofx"));
}

TEST_F(OfxCommand, RefusalsAndFileErrorsWithTheWindowsMessages) {
    const auto statement = copyOfStatement("worked-example.tsv");
    const auto notAStatement = folder.write("notes.tsv", "bonjour\r\n");
    const std::string missing = (folder.path() / "absent.tsv").string();
    const std::string unwritable = (folder.path() / "dossier absent" / "sortie.ofx").string();
    const std::string destination = (folder.path() / "sortie.ofx").string();
    const struct {
        const char* name;
        std::vector<std::string> arguments;
        int status;
        std::string message;
    } cases[] = {
        {"not a statement, even without identity",
         {notAStatement.string(), destination},
         kNotRecognised,
         replaceAll(readStatement("bonjour\r\n").refusal, "\r\n", "\n") + "\n\nIl ne peut pas être converti !\n"},
        {"no configuration: no bank code",
         {statement.string(), destination},
         kRefused,
         "Le code Banque doit être constitué de 5 caractères numériques (ex:12345)" + fileMissing()},
        {"source missing, with the system's reason",
         {missing, destination},
         kFileError,
         "Impossible d'ouvrir le fichier: " + missing + " (" + std::generic_category().message(ENOENT) + ")\n"},
        {"destination in a missing folder, with the system's reason",
         {"--bank", "12345", "--branch", "2", "--account", "3", "--key", "4", statement.string(), unwritable},
         kFileError,
         "Impossible d'écrire le fichier : " + unwritable + " (" + std::generic_category().message(ENOENT) + ")\n"},
        {"destination is the source",
         {"--bank", "12345", "--branch", "2", "--account", "3", "--key", "4", statement.string(), statement.string()},
         kDestinationIsSource,
         "Le fichier source ne peut pas être choisi comme destination\n"},
        {"bank code that is no five digits",
         {"--bank", "<X>&", "--branch", "2", "--account", "3", "--key", "4", statement.string(), destination},
         kRefused,
         "Le code Banque doit être constitué de 5 caractères numériques (ex:12345)" + givenBy("--bank")},
        {"account number with markup",
         {"--bank", "12345", "--branch", "2", "--account", "<ACCTID>", "--key", "4", statement.string(), destination},
         kRefused,
         "Le N° de Compte doit être constitué de caractères numériques et alphabétiques" + givenBy("--account")},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const test::CliRun result = run(testCase.arguments);
        EXPECT_EQ(result.status, testCase.status);
        EXPECT_EQ(result.err, testCase.message);
        EXPECT_EQ(result.out, "");
        // No case creates the destination.
        EXPECT_FALSE(fs::exists(destination));
    }
    // The source keeps its bytes, even in the case that named it as the destination.
    EXPECT_EQ(readBytes(statement), readBytes(kDataFolder + "worked-example.tsv"));
}

TEST_F(OfxCommand, ConfigurationOfLfLinesAndItsChecks) {
    const auto source = copyOfStatement("worked-example.tsv");
    const auto configuration = std::string(kSettingsFileName);
    // LF line endings: the four lines after "# RIB #" give bank, branch, account and key.
    programFolder.write(configuration, "# CHEMIN #\n\n\n# RIB #\n30004\n00123\n1234567A123\n45\n");
    const test::CliRun lfLines = run({source.string(), "-"});
    EXPECT_EQ(lfLines.status, kDone) << lfLines.err;
    EXPECT_NE(lfLines.out.find("<BANKID>30004<BRANCHID>00123<ACCTID>1234567A123<ACCTTYPE>CHECKING<ACCTKEY>45<"),
              std::string::npos);

    // Values from the file pass the checks of the preferences before they reach the document.
    programFolder.write(configuration, "#\r\n\r\n\r\n#\r\n<X>&\r\n00123\r\n1234567A123\r\n45\r\n");
    const test::CliRun garbage = run({source.string(), "-"});
    EXPECT_EQ(garbage.status, kRefused);
    EXPECT_EQ(garbage.err, "Le code Banque doit être constitué de 5 caractères numériques (ex:12345)" + readFromFile());
    EXPECT_EQ(garbage.out, "");
}

TEST_F(OfxCommand, DoubleDashEndsTheOptions) {
    writeSettings(kIdentity);
    const auto source = folder.write("--name", readBytes(kDataFolder + "worked-example.tsv"));
    const test::CurrentFolderGuard currentFolder;
    fs::current_path(folder.path());
    // After "--", "--name" is the source and "--invert" the destination, both taken as file names.
    const test::CliRun result = run({"--server-time", "20070530090507", "--", "--name", "--invert"});
    EXPECT_EQ(result.status, kDone) << result.err;
    EXPECT_EQ(readBytes(folder.path() / "--invert"), readBytes(kDataFolder + "worked-example.ofx"));
}

TEST_F(OfxCommand, LinesLeftOutAreReportedOnStandardError) {
    writeSettings(kIdentity);
    const auto source =
        folder.write("releve.tsv", "Date\tLibell\xE9\tMontant\r\n28/05/2007\tA\t-1\r\n27/05/2007\tB\t\r\n");
    const test::CliRun result = run({source.string(), "-"});
    EXPECT_EQ(result.status, kDone);
    EXPECT_EQ(result.err,
              "1 ligne du relevé n'a pas été convertie :\nligne 3 : montant vide ou qui n'est pas un nombre\n");
    EXPECT_NE(result.out.find("<MEMO>A</STMTTRN>"), std::string::npos);
}

// The accounts a file names are its operations' accounts: an identity option that cannot apply to
// them is not written, and the terminal says so, naming what was written instead.
TEST_F(OfxCommand, AccountOptionTheFileOverridesIsSaidNotWritten) {
    writeSettings(kIdentity);
    const std::string banks = std::string(RELVO_TEST_DATA) + "/banks/";
    const auto tsv = copyOfStatement("worked-example.tsv");
    const auto societeGenerale = folder.write("sg.csv", readBytes(banks + "sg-2026.csv"));
    const auto boursoBank = folder.write("bourso.csv", readBytes(banks + "boursorama-2026.csv"));
    const struct {
        const char* name;
        std::vector<std::string> arguments;
        std::string notice;
        std::vector<std::string> accounts;
    } cases[] = {
        {"a file that names no account takes the option",
         {"--account", "99999999999", tsv.string()},
         "",
         {"99999999999"}},
        {"one account of the file",
         {"--account", "99999999999", societeGenerale.string()},
         "relvo-convert ofx : --account 99999999999 n'est pas écrit : le relevé donne son compte, 00051234567\n",
         {"00051234567"}},
        {"two accounts of the file",
         {"--account", "99999999999", "--account-rib", "00040000001=40618 80264 00040000001 53", "--account-rib",
          "00040000002=FR7640618802640004000000250", boursoBank.string()},
         "relvo-convert ofx : --account 99999999999 n'est pas écrit : le relevé donne ses comptes, 00040000001, "
         "00040000002\n",
         {"00040000001", "00040000002"}},
        {"a balance for one account", {"--balance", "10,00", societeGenerale.string()}, "", {"00051234567"}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        std::vector<std::string> arguments = testCase.arguments;
        arguments.push_back("-");
        const test::CliRun result = run(arguments);
        EXPECT_EQ(result.status, kDone) << result.err;
        // Only the start of standard error is compared with the notice. When no notice is
        // expected, no "n'est pas écrit" may appear anywhere in it.
        EXPECT_EQ(result.err.substr(0, testCase.notice.size()), testCase.notice);
        if (testCase.notice.empty()) EXPECT_EQ(result.err.find("n'est pas écrit"), std::string::npos) << result.err;
        std::vector<std::string> accounts;
        for (std::size_t at = result.out.find("<ACCTID>"); at != std::string::npos;
             at = result.out.find("<ACCTID>", at + 1)) {
            // Takes the text between "<ACCTID>" (8 characters) and the next '<'.
            accounts.push_back(result.out.substr(at + 8, result.out.find('<', at + 8) - at - 8));
        }
        EXPECT_EQ(accounts, testCase.accounts);
        // Only the balance case gives --balance first, and only it may write a BALAMT of 10.00.
        const bool balanceGiven = testCase.arguments.front() == "--balance";
        EXPECT_EQ(result.out.find("<BALAMT>10.00") != std::string::npos, balanceGiven);
    }
}

// Each account of a file of several gets the RIB given for it, on the command line or remembered
// in the configuration; one without is refused, nothing written, the terminal saying how to give it.
TEST_F(OfxCommand, EachAccountOfAFileTakesTheRibGivenForIt) {
    const std::string accounts = std::string(RELVO_TEST_DATA) + "/accounts/";
    const auto bpFile = folder.write("bp.csv", readBytes(accounts + "banque-populaire-masque.csv"));
    Settings settings{"", kIdentity};
    // The configuration remembers a RIB for the masked account ****1234, so only ****7788 still
    // needs one.
    settings.accountIdentities["****1234"] = {"10907", "00001", "00012340001", "85"};
    programFolder.write(std::string(kSettingsFileName), settingsFileText(settings));
    const std::string destination = (folder.path() / "bp.ofx").string();
    const struct {
        const char* name;
        std::vector<std::string> arguments;
        int status;
        std::vector<std::string> errLines;  // each found in the standard error
        std::vector<std::string> accounts;
    } cases[] = {
        {"one account without RIB",
         {bpFile.string(), destination},
         kRefused,
         {"relvo-convert ofx : rien n'a été écrit : ces comptes du relevé n'ont pas de coordonnées bancaires (RIB) "
          "sûres :\n- compte ****7788, 2 opérations : RIB à donner\n",
          "--account-rib \"****7788=BBBBB GGGGG CCCCCCCCCCC KK\""},
         {}},
        {"its RIB given, the other's remembered",
         {"--account-rib", "****7788=10907 00001 00077880001 55", bpFile.string(), destination},
         kDone,
         {"Comptes écrits dans le fichier OFX :\n- compte ****7788, 2 opérations, RIB 10907 00001 00077880001 55 "
          "donné pour cette conversion\n- compte ****1234, 1 opération, RIB 10907 00001 00012340001 85 retenu dans "
          "la configuration\n",
          "ligne 4 : ligne sans compte"},
         {"00077880001", "00012340001"}},
        {"a balance for the two accounts",
         {"--account-rib", "****7788=10907 00001 00077880001 55", "--balance", "10,00", bpFile.string(), destination},
         kRefused,
         {"Un solde en fin de relevé ne se donne que pour un relevé d'un seul compte ; celui-ci en a 2 (compte "
          "****7788, compte ****1234).\nRien n'a été écrit"},
         {}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Removes any earlier output, so the existence check below reflects this run alone.
        fs::remove(destination);
        const test::CliRun result = run(testCase.arguments);
        EXPECT_EQ(result.status, testCase.status) << result.err;
        for (const std::string& line : testCase.errLines)
            EXPECT_NE(result.err.find(line), std::string::npos) << result.err;
        const std::string written = readBytes(destination);
        // A refused run leaves no destination, so "rien n'a été écrit" holds.
        EXPECT_EQ(fs::exists(destination), testCase.status == kDone);
        std::vector<std::string> accountIds;
        for (std::size_t at = written.find("<ACCTID>"); at != std::string::npos;
             at = written.find("<ACCTID>", at + 1)) {
            accountIds.push_back(written.substr(at + 8, written.find('<', at + 8) - at - 8));
        }
        EXPECT_EQ(accountIds, testCase.accounts);
    }
}

TEST_F(OfxCommand, AnAccountRibWithAWrongKeyIsAWrongCommandLine) {
    const auto source = copyOfStatement("worked-example.tsv");
    // Each value is rejected as a whole command-line error: a key that does not match, no NUMERO=
    // part, an IBAN form with a wrong key, or an empty RIB.
    for (const std::string value : {"****7788=10907 00001 00077880001 56", "10907 00001 00077880001 55",
                                    "****7788=FR7710907000010007788000155", "****7788="}) {
        SCOPED_TRACE(value);
        const test::CliRun result = run({"--account-rib", value, source.string(), "-"});
        EXPECT_EQ(result.status, kWrongUsage);
        EXPECT_NE(result.err.find("--account-rib attend NUMERO=RIB"), std::string::npos) << result.err;
        EXPECT_EQ(result.out, "");
    }
}

TEST_F(OfxCommand, ShowsTheUsageForAWrongCommandLine) {
    const std::string source = copyOfStatement("worked-example.tsv").string();
    // Each line is a wrong command line: no arguments, an option without its value, a non-ASCII
    // account, --server-time with 13 characters, a 31st of February, hour 25 or a non-digit,
    // --payee, an unknown --for target, --for mmex with --name, and three positional arguments.
    const std::vector<std::string> cases[] = {
        {},
        {"--bank"},
        {source, "--key"},
        {"--account", "12\xC3\xA9", source},
        {"--server-time", "2007053009050", source},
        {"--server-time", "20070231090507", source},
        {"--server-time", "20070530250507", source},
        {"--server-time", "2007053009050x", source},
        {"--payee", source},
        {"--for", "ms-money", source},
        {"--for", "mmex", "--name", source},
        {source, "a.ofx", "b.ofx"},
    };
    for (const auto& arguments : cases) {
        std::string shown;
        for (const auto& argument : arguments) shown += "[" + argument + "]";
        SCOPED_TRACE(shown);
        const test::CliRun result = run(arguments);
        EXPECT_EQ(result.status, kWrongUsage);
        EXPECT_NE(result.err.find(kUsage), std::string::npos);
        EXPECT_EQ(result.out, "");
    }
    // Only the source remains: no usage error wrote a file.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), {}), 1) << "nothing written";
}

}  // namespace
}  // namespace relvo::cli
