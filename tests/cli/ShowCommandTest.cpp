/*
 * Runs the show subcommand on OFX files and compares its output byte for byte, and checks its
 * status and messages for wrong command lines and for files it cannot open. The first test also
 * reads each file again afterwards, since show must only read the file.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <system_error>
#include <vector>

#include "cli/CliCommands.h"
#include "support/CliRun.h"
#include "support/TempFolder.h"

namespace relvo::cli {
namespace {

using test::readBytes;
using test::TempFolder;

// Prepends "show" to a copy of the arguments and runs the command with the folder passed as the
// run's folder.
test::CliRun show(const TempFolder& folder, std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "show");
    return test::runCommandLine(arguments, folder.path());
}

// Joins times copies of piece; a times of zero or less gives an empty string.
std::string repeated(const std::string& piece, int times) {
    std::string text;
    for (int index = 0; index < times; ++index) text += piece;
    return text;
}

TEST(ShowCliTest, PrintsTheLaidOutStatementExactly) {
    const TempFolder folder;
    const auto data = std::filesystem::path(RELVO_TEST_DATA) / "ofx" / "modification";
    const struct {
        const char* name;
        std::filesystem::path file;
        std::string expected;
    } cases[] = {
        {"a statement as the converter writes it", data / "releve.ofx", readBytes(data / "releve-show.txt")},
        {"lone CR lines are read as lines", folder.write("cr.ofx", "<OFX>\r</OFX>"), "<OFX>\r\r\n</OFX>\r\r\n"},
        // 70,001 bytes, beyond the Open command's limit; the marker is fifteen "x".
        {"a file larger than the Open limit", folder.write("large.ofx", std::string(70'000, 'x') + "\r"),
         repeated(std::string(15, 'x') + "\r\r\n", 4666) + std::string(10, 'x') + "\r\r\n"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const std::string before = readBytes(testCase.file);
        // Guards against an unreadable reference file, which would leave an empty expected text.
        ASSERT_FALSE(testCase.expected.empty());
        const test::CliRun result = show(folder, {testCase.file.string()});
        EXPECT_EQ(result.status, kDone);
        EXPECT_EQ(result.out, testCase.expected);
        EXPECT_EQ(result.err, "");
        // The file must come out of the run with the same bytes it had before.
        EXPECT_EQ(readBytes(testCase.file), before);
    }
}

TEST(ShowCliTest, RefusesWrongLinesAndReportsUnreadableFiles) {
    const TempFolder folder;
    const std::string absent = (folder.path() / "absent.ofx").string();
    const std::string usage(kUsage);
    const struct {
        const char* name;
        std::vector<std::string> arguments;
        int status;
        std::string err;
    } cases[] = {
        {"no file", {}, kWrongUsage, "relvo-convert show : un fichier OFX est attendu\n\n" + usage},
        {"two files", {absent, absent}, kWrongUsage, "relvo-convert show : un fichier OFX est attendu\n\n" + usage},
        {"an option", {"--comma", absent}, kWrongUsage, "relvo-convert show : option inconnue « --comma »\n\n" + usage},
        {"a missing file",
         {absent},
         kFileError,
         "Impossible d'ouvrir le fichier: " + absent + " (" + std::generic_category().message(ENOENT) + ")\n"},
        {"a folder",
         {folder.path().string()},
         kFileError,
         "Impossible d'ouvrir le fichier: " + folder.path().string() + " (" + std::generic_category().message(EISDIR) +
             ")\n"},
        {"a missing file after \"--\"",
         {"--", "--comma"},
         kFileError,
         "Impossible d'ouvrir le fichier: --comma (" + std::generic_category().message(ENOENT) + ")\n"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const test::CliRun result = show(folder, testCase.arguments);
        EXPECT_EQ(result.status, testCase.status);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, testCase.err);
    }
}

}  // namespace
}  // namespace relvo::cli
