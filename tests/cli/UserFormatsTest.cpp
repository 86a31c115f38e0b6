// The user's formats on the command line: read from the "formats" folder beside the configuration
// file and recognised as the built-in ones, or named with --format-file; a faulty one is named with
// its file, line and key and left out, the others still read.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/CliCommands.h"
#include "cli/ConversionWithIdentity.h"
#include "support/CliRun.h"
#include "support/TempFolder.h"

namespace relvo::cli {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

const std::string kUserFormats = std::string(RELVO_TEST_DATA) + "/user-formats/";

// The configuration folder, with these format files in its "formats" folder.
void addFormats(const TempFolder& folder, const std::vector<std::string>& files) {
    fs::create_directories(folder.path() / "formats");
    for (const std::string& file : files) fs::copy_file(kUserFormats + file, folder.path() / "formats" / file);
}

std::size_t countOf(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

const char* recordMark(const std::string& command) { return command == "qif" ? "\r\n^" : "<STMTTRN>"; }

// A file in a layout no built-in format knows: refused; read once the user's folder describes it,
// or once --format-file names its description.
TEST(UserFormats, AUserFormatReadsAFileNoBuiltInFormatKnows) {
    const std::string source = kUserFormats + "banque-inconnue.csv";
    for (const std::string command : {"qif", "ofx"}) {
        SCOPED_TRACE(command);
        TempFolder bare;
        EXPECT_EQ(convert(command, bare, source).status, kNotRecognised);

        TempFolder withFormat;
        addFormats(withFormat, {"banque-inconnue.toml"});
        const test::CliRun recognised = convert(command, withFormat, source);
        EXPECT_EQ(recognised.status, kDone) << recognised.err;
        EXPECT_EQ(countOf(recognised.out, recordMark(command)), 3u) << recognised.out;

        const test::CliRun named =
            convert(command, bare, source, {"--format-file", kUserFormats + "banque-inconnue.toml"});
        EXPECT_EQ(named.status, kDone) << named.err;
        EXPECT_EQ(named.out, recognised.out);
    }
}

// "formats" lists the user's formats after the built-in ones, with the file each comes from.
TEST(UserFormats, FormatsListsEachFormatWithWhereItComesFrom) {
    TempFolder folder;
    addFormats(folder, {"banque-inconnue.toml"});
    const test::CliRun listed = test::runCommandLine({"formats"}, folder.path());
    ASSERT_EQ(listed.status, kDone);
    const std::string file = (folder.path() / "formats" / "banque-inconnue.toml").string();
    EXPECT_TRUE(listed.out.ends_with("Banque inconnue\tBanque Inconnue\t" + file + "\n")) << listed.out;
    EXPECT_NE(listed.out.find("Fortuneo\tFortuneo\tintégré\n"), std::string::npos) << listed.out;
    // Found by its name too.
    const test::CliRun forced =
        convert("qif", folder, kUserFormats + "banque-inconnue.csv", {"--format", "banque inconnue"});
    EXPECT_EQ(forced.status, kDone) << forced.err;
}

// A faulty file is named with its line and key, on every command that reads formats, and left
// out: the good ones still read.
TEST(UserFormats, AFaultyUserFormatIsNamedAndLeftOut) {
    TempFolder folder;
    addFormats(folder, {"banque-inconnue.toml", "fautif.toml"});
    const std::string fault = "relvo-convert : format de l'utilisateur laissé de côté : " +
                              (folder.path() / "formats" / "fautif.toml").string() +
                              ", ligne 7, clé « roles.montant » : clé inconnue\n";
    const test::CliRun converted = convert("qif", folder, kUserFormats + "banque-inconnue.csv");
    EXPECT_EQ(converted.status, kDone);
    EXPECT_TRUE(converted.err.starts_with(fault)) << converted.err;
    const test::CliRun listed = test::runCommandLine({"formats"}, folder.path());
    EXPECT_EQ(listed.status, kDone);
    EXPECT_TRUE(listed.err.starts_with(fault)) << listed.err;
    EXPECT_EQ(listed.out.find("Fautif"), std::string::npos);

    // Named with --format-file, it is wrong usage, its faults said.
    TempFolder bare;
    const test::CliRun named =
        convert("ofx", bare, kUserFormats + "banque-inconnue.csv", {"--format-file", kUserFormats + "fautif.toml"});
    EXPECT_EQ(named.status, kWrongUsage);
    EXPECT_NE(named.err.find("fautif.toml, ligne 7, clé « roles.montant » : clé inconnue"), std::string::npos)
        << named.err;
}

// A user's format that reads the same file as a built-in one is the one that reads it, and says so.
TEST(UserFormats, TheUsersFormatWinsOverTheBuiltInOneThatReadsTheSameFile) {
    for (const std::string command : {"qif", "ofx"}) {
        SCOPED_TRACE(command);
        TempFolder folder;
        addFormats(folder, {"fortuneo-a-moi.toml"});
        const test::CliRun converted = convert(command, folder, std::string(RELVO_TEST_DATA) + "/banks/fortuneo.csv");
        EXPECT_EQ(converted.status, kDone) << converted.err;
        EXPECT_NE(converted.err.find("Relevé lu selon le format de l'utilisateur « Mon Fortuneo » (" +
                                     (folder.path() / "formats" / "fortuneo-a-moi.toml").string() +
                                     "), et non selon le format « Fortuneo » de Relvo."),
                  std::string::npos)
            << converted.err;
        EXPECT_EQ(countOf(converted.out, recordMark(command)), 3u);
    }
}

}  // namespace
}  // namespace relvo::cli
