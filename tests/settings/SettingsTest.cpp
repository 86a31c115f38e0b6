/*
 * Tests the configuration file format and how it is read and written. settingsFileText lays out
 * eleven CR LF lines: a heading, the program path, the accounting program's key, a heading, four
 * RIB parts, a blank line and two closing lines. Each remembered account adds a heading and five
 * lines after them. parseSettings takes values by line position alone and finds account blocks by
 * their heading. The file tests run in a fresh TempFolder and check which files get created, how
 * readSettingsFile classifies what lies at a path without waiting on it, and that saveSettings
 * reports failures and keeps the old file whole.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "settings/FileSizeLimit.h"
#include "settings/Settings.h"
#include "support/TempFolder.h"
#include "text/TextReplace.h"

namespace relvo {
namespace {

using test::readBytes;
using test::TempFolder;

class SettingsFileTest : public ::testing::Test {
protected:
    TempFolder folder_;
};

// Settings whose path holds bytes above 0x7F, used to check that those bytes pass through
// unchanged.
const Settings kAccented{"C:\\Program Files\\Comptes \xC9t\xE9\\money.exe", {"30003", "01234", "00051234A12", "47"}};

// The exact bytes expected for kAccented; the empty third line stands for an unset accounting
// program.
const std::string kAccentedFile =
    "# CHEMIN DU LOGICIEL DE COMPTABILITE (EX : MONEY OU QUICKEN) #\r\n"
    "C:\\Program Files\\Comptes \xC9t\xE9\\money.exe\r\n"
    "\r\n"
    "# INFORMATION BANCAIRES (RIB) #\r\n"
    "30003\r\n"
    "01234\r\n"
    "00051234A12\r\n"
    "47\r\n"
    "\r\n"
    "# FIN DU FICHIER DE CONFIGURATION #\r\n"
    "# NE DETRUISEZ PAS CE FICHIER #\r\n";

TEST(SettingsText, IsTheElevenCrLfLines) { EXPECT_EQ(settingsFileText(kAccented), kAccentedFile); }

TEST(SettingsText, EmptyValuesGiveEmptyLines) {
    // Every value line is then a bare CR LF: two after the first heading (path and program), then
    // four RIB lines and the blank ninth line.
    EXPECT_EQ(settingsFileText(Settings{}),
              "# CHEMIN DU LOGICIEL DE COMPTABILITE (EX : MONEY OU QUICKEN) #\r\n\r\n\r\n"
              "# INFORMATION BANCAIRES (RIB) #\r\n\r\n\r\n\r\n\r\n\r\n"
              "# FIN DU FICHIER DE CONFIGURATION #\r\n# NE DETRUISEZ PAS CE FICHIER #\r\n");
}

TEST(SettingsText, KeepsTheAccountingProgramOnTheThirdLine) {
    Settings settings = kAccented;
    settings.accountingProgram = "kmymoney";
    const std::string text = settingsFileText(settings);
    EXPECT_EQ(text, replaceAll(kAccentedFile, "money.exe\r\n\r\n", "money.exe\r\nkmymoney\r\n"));
    EXPECT_EQ(parseSettings(text), settings);
}

// The RIBs given for statements' accounts follow the eleven lines, which older versions read
// alone; each is read back by its heading, whatever stands between them.
TEST(SettingsText, KeepsEachRememberedAccountAfterTheElevenLines) {
    Settings settings = kAccented;
    // Each entry adds one heading and five lines: the name as the statement writes it, then bank,
    // branch, account and key.
    settings.accountIdentities["****7788"] = {"10907", "00001", "00077880001", "55"};
    settings.accountIdentities["Compte \xE9pargne"] = {"16958", "00001", "00011112222", "46"};
    const std::string heading =
        "# RIB D'UN COMPTE DE RELEVE : NUMERO OU NOM DANS LE RELEVE, BANQUE, GUICHET, COMPTE, CLE #\r\n";
    const std::string accounts = heading + "****7788\r\n10907\r\n00001\r\n00077880001\r\n55\r\n" + heading +
                                 "Compte \xE9pargne\r\n16958\r\n00001\r\n00011112222\r\n46\r\n";
    const std::string text = settingsFileText(settings);
    EXPECT_EQ(text, kAccentedFile + accounts);
    EXPECT_EQ(parseSettings(text), settings);
    // What older versions read is unchanged, and a hand-edited line between two accounts is no matter.
    EXPECT_EQ(parseSettings(kAccentedFile + accounts).bankIdentity, kAccented.bankIdentity);
    // Adds a comment line before the first heading and a blank line between the two blocks;
    // parsing must still give the same settings.
    const std::string edited = kAccentedFile + "# mes comptes\r\n" + replaceAll(accounts, "55\r\n#", "55\r\n\r\n#");
    EXPECT_EQ(parseSettings(edited), settings);
    // A heading whose five lines the file lacks gives nothing.
    EXPECT_TRUE(parseSettings(kAccentedFile + heading + "****7788\r\n10907\r\n").accountIdentities.empty());
}

TEST(AccountingProgramOf, TheChosenProgramElseTheOneOfThePath) {
    struct Case {
        const char* name;
        Settings settings;
        AccountingProgram expected;
    };
    const Case cases[] = {
        {"nothing stored", {}, AccountingProgram::other},
        {"a path of a known program", {"/usr/bin/homebank", {}, ""}, AccountingProgram::homebank},
        {"a Windows path", {"C:\\Program Files\\KMyMoney\\bin\\kmymoney.exe", {}, ""}, AccountingProgram::kmymoney},
        {"a Flatpak launcher",
         {"/var/lib/flatpak/exports/bin/org.gnucash.GnuCash", {}, ""},
         AccountingProgram::gnucash},
        {"the program chosen wins over the path", {"/usr/bin/homebank", {}, "grisbi"}, AccountingProgram::grisbi},
        {"other chosen for a known path", {"/usr/bin/skrooge", {}, "autre"}, AccountingProgram::other},
        {"an unknown path", {"C:\\Money\\msmoney.exe", {}, ""}, AccountingProgram::other},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(accountingProgramOf(c.settings), c.expected);
    }
}

TEST(ParseSettings, FindsValuesByLineNumberAlone) {
    struct Case {
        const char* name;
        std::string bytes;
        Settings expected;
    };
    const Case cases[] = {
        {"as written", kAccentedFile, kAccented},
        {"other text on the comment lines and after line 8",
         "chemin\r\nC:\\money.exe\r\nvide ?\r\nRIB\r\n11111\r\n22222\r\n1234567A123\r\n33\r\nx\r\ny\r\nz\r\nplus\r\n",
         {"C:\\money.exe", {"11111", "22222", "1234567A123", "33"}}},
        {"line 3 removed: values shift up one line",
         "# CHEMIN #\r\nC:\\money.exe\r\n# RIB #\r\n11111\r\n22222\r\n1234567A123\r\n33\r\n\r\n# FIN #\r\n",
         {"C:\\money.exe", {"22222", "1234567A123", "33", ""}}},
        {"values kept whole, spaces and all",
         "#\r\n  C:\\a b\\p.exe \r\n\r\n#\r\n 1 2 \r\n123456\r\n\r\nabc\r\n",
         {"  C:\\a b\\p.exe ", {" 1 2 ", "123456", "", "abc"}}},
        {"lone CR and lone LF end a line like CR LF",
         "#\rC:\\a.exe\n\r#\r\n11111\n22222\r33333\r\n44",
         {"C:\\a.exe", {"11111", "22222", "33333", "44"}}},
        {"LF lines as an editor saves them",
         "# CHEMIN #\nC:\\money.exe\n\n# RIB #\n30004\n00123\n1234567A123\n45\n\n# FIN #\n",
         {"C:\\money.exe", {"30004", "00123", "1234567A123", "45"}}},
        {"LF CR is two line ends", "#\n\rC:\\a.exe\r\n", {"", {}}},
        {"the accounting program's key on line 3, whatever its case",
         "#\r\n/usr/bin/gnucash\r\nHomeBank\r\n#\r\n11111\r\n22222\r\n1234567A123\r\n33\r\n",
         {"/usr/bin/gnucash", {"11111", "22222", "1234567A123", "33"}, "homebank"}},
        {"empty file", "", {}},
        {"two lines only", "#\r\nC:\\money.exe\r\n", {"C:\\money.exe", {}}},
        {"six lines, last unterminated",
         "#\r\nC:\\money.exe\r\n\r\n#\r\n11111\r\n22222",
         {"C:\\money.exe", {"11111", "22222", "", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(parseSettings(c.bytes), c.expected);
    }
}

// Leading and trailing spaces and bytes above 0x7F survive a save and a load. The second save then
// replaces the first file with kAccentedFile.
TEST_F(SettingsFileTest, RoundTripKeepsSpacesAndAccentsAsWindows1252) {
    const Settings spaced{" C:\\Mes Programmes\\Tr\xE9sorerie\\compta.exe ",
                          {"1 2 3", "\xE9t\xE9", "00051234A12", "4 "}};
    ASSERT_TRUE(saveSettings(settingsFilePath(folder_.path()), spaced));
    EXPECT_EQ(readBytes(folder_.path() / "config_Relvo.ini"), settingsFileText(spaced));
    EXPECT_EQ(loadSettings(settingsFilePath(folder_.path())), spaced);

    ASSERT_TRUE(saveSettings(settingsFilePath(folder_.path()), kAccented));
    EXPECT_EQ(readBytes(folder_.path() / "config_Relvo.ini"), kAccentedFile);
    EXPECT_EQ(loadSettings(settingsFilePath(folder_.path())), kAccented);
}

// In an existing folder the first load creates an empty file and returns empty settings. A second
// load leaves that file empty, and a later save fills it.
TEST_F(SettingsFileTest, FirstRunCreatesAnEmptyFileAndLeavesTheCurrentFolder) {
    const auto file = folder_.path() / "config_Relvo.ini";
    const auto startFolder = std::filesystem::current_path();
    ASSERT_FALSE(std::filesystem::exists(file));

    EXPECT_EQ(loadSettings(settingsFilePath(folder_.path())), Settings{});
    EXPECT_TRUE(std::filesystem::is_regular_file(file));
    EXPECT_EQ(std::filesystem::file_size(file), 0u);
    EXPECT_EQ(std::filesystem::current_path(), startFolder);

    EXPECT_EQ(loadSettings(settingsFilePath(folder_.path())), Settings{});
    EXPECT_EQ(std::filesystem::file_size(file), 0u);

    ASSERT_TRUE(saveSettings(settingsFilePath(folder_.path()), kAccented));
    EXPECT_EQ(readBytes(file), kAccentedFile);
}

TEST_F(SettingsFileTest, SaveLeavesTheCurrentFolder) {
    const auto startFolder = std::filesystem::current_path();
    ASSERT_TRUE(saveSettings(settingsFilePath(folder_.path()), kAccented));
    EXPECT_EQ(std::filesystem::current_path(), startFolder);
}

// A directory where the file should be gives empty settings and is neither removed nor replaced by
// a file.
TEST_F(SettingsFileTest, UnreadableFileGivesEmptyValuesAndIsLeftAlone) {
    // A folder in the file's place cannot be opened as a file, even by root.
    std::filesystem::create_directory(folder_.path() / "config_Relvo.ini");
    EXPECT_EQ(loadSettings(settingsFilePath(folder_.path())), Settings{});
    EXPECT_TRUE(std::filesystem::is_directory(folder_.path() / "config_Relvo.ini"));
}

// Only a regular file is read: a pipe with no writer, an endless device or a folder in the file's
// place are never waited on, and reading one creates nothing.
TEST_F(SettingsFileTest, ReadingTakesRegularFilesOnlyAndCreatesNothing) {
    using State = SettingsReading::State;
    const auto fifo = folder_.path() / "fifo.ini";
    // A pipe with no writer would block a reader forever, so this case passes only if the path is
    // never waited on.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directory(folder_.path() / "folder.ini");
    const auto link = folder_.path() / "link.ini";
    // The link points to the pipe, so it is expected to be classified as the pipe it points to.
    std::filesystem::create_symlink(fifo, link);
    const struct {
        const char* name;
        std::filesystem::path file;
        State state;
        Settings settings;
    } cases[] = {
        {"a regular file", folder_.write("config.ini", kAccentedFile), State::read, kAccented},
        {"missing", folder_.path() / "absent.ini", State::missing, {}},
        {"a pipe without writer", fifo, State::notARegularFile, {}},
        {"a link to a pipe", link, State::notARegularFile, {}},
        {"an endless device", "/dev/zero", State::notARegularFile, {}},
        {"a folder", folder_.path() / "folder.ini", State::notARegularFile, {}},
        {"under a file", folder_.path() / "config.ini" / "x", State::unreadable, {}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const SettingsReading reading = readSettingsFile(testCase.file);
        EXPECT_EQ(reading.state, testCase.state);
        EXPECT_EQ(reading.settings, testCase.settings);
        // An error is set only for missing and unreadable; notARegularFile carries none.
        EXPECT_EQ(static_cast<bool>(reading.error),
                  testCase.state == State::missing || testCase.state == State::unreadable);
    }
    EXPECT_FALSE(std::filesystem::exists(folder_.path() / "absent.ini"));
    // The window's reading leaves a pipe alone too, and creates only a missing file.
    EXPECT_EQ(loadSettings(fifo), Settings{});
    EXPECT_EQ(std::filesystem::status(fifo).type(), std::filesystem::file_type::fifo);
}

TEST_F(SettingsFileTest, MissingFolderGivesEmptyValuesAndCreatesNothing) {
    const auto missing = folder_.path() / "absent";
    // When the folder is missing, neither the folder nor the file is created.
    EXPECT_EQ(loadSettings(settingsFilePath(missing)), Settings{});
    EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST_F(SettingsFileTest, UnwritableDestinationIsReported) {
    struct Case {
        const char* name;
        std::filesystem::path folder;
    };
    const auto fileAsFolder = folder_.write("not-a-folder", "x");
    const auto folderWithDirectoryAsFile = folder_.path() / "blocked";
    // A directory named like the configuration file, so the save has to open a folder as a file.
    std::filesystem::create_directories(folderWithDirectoryAsFile / "config_Relvo.ini");
    const Case cases[] = {
        {"the program folder is a regular file", fileAsFolder},
        {"the configuration path is a folder", folderWithDirectoryAsFile},
        {"the program folder does not exist", folder_.path() / "absent"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(saveSettings(settingsFilePath(c.folder), kAccented));
    }
    // The failed save left the regular file that stands in for a folder untouched.
    EXPECT_EQ(readBytes(fileAsFolder), "x");
}

TEST_F(SettingsFileTest, WriteFailingHalfWayLeavesTheOldFileWhole) {
    ASSERT_TRUE(saveSettings(settingsFilePath(folder_.path()), kAccented));
    // A 300-character path makes the text longer than the 64-byte limit set below, so the write
    // stops partway.
    const Settings longer{std::string(300, 'p'), {"11111", "22222", "1234567A123", "33"}};
    {
        // The limit is scoped to this block, so the checks after it read the file without the
        // limit.
        const test::FileSizeLimit fullDisk(64);
        EXPECT_FALSE(saveSettings(settingsFilePath(folder_.path()), longer));
    }
    EXPECT_EQ(readBytes(folder_.path() / "config_Relvo.ini"), kAccentedFile);
    // Nothing but the configuration file is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.path()), {}), 1);
}

}  // namespace
}  // namespace relvo
