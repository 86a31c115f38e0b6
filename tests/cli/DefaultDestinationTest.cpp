#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/CliCommands.h"
#include "settings/Settings.h"
#include "support/CliRun.h"
#include "support/TempFolder.h"

namespace relvo::cli {
namespace {

namespace fs = std::filesystem;

const std::string kStatement = test::readBytes(std::string(RELVO_TEST_DATA) + "/ofx/conversion/worked-example.tsv");

// A pipe holding the statement, its writing end closed, as `cat releve.tsv |` hands it over.
class FilledPipe {
public:
    FilledPipe() {
        if (::pipe(ends_) != 0) return;
        const bool written =
            ::write(ends_[1], kStatement.data(), kStatement.size()) == static_cast<ssize_t>(kStatement.size());
        ::close(ends_[1]);
        ends_[1] = -1;
        if (!written) ends_[0] = -1;
    }
    ~FilledPipe() {
        if (ends_[0] >= 0) ::close(ends_[0]);
    }
    FilledPipe(const FilledPipe&) = delete;
    FilledPipe& operator=(const FilledPipe&) = delete;

    fs::path path() const { return "/proc/self/fd/" + std::to_string(ends_[0]); }
    bool open() const { return ends_[0] >= 0; }

private:
    int ends_[2] = {-1, -1};
};

// A source that is not a regular file has no name beside which a destination could go: without a
// DESTINATION the command is refused as wrong usage, writes nothing, and says that "-" is standard output.
TEST(DefaultDestinationTest, SourceThatIsNotARegularFileNeedsADestination) {
    const test::TempFolder programFolder;
    programFolder.write(std::string(kSettingsFileName),
                        settingsFileText(Settings{"", BankIdentity{"12345", "11111", "1234567A123", "11"}}));
    const struct {
        const char* name;
        const char* command;
        bool throughLink;  // the source is a link in the user's folder to the pipe
    } cases[] = {
        {"qif, a pipe by /proc/self/fd", "qif", false},
        {"ofx, a pipe by /proc/self/fd", "ofx", false},
        {"qif, a link to a pipe", "qif", true},
        {"ofx, a link to a pipe", "ofx", true},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const test::TempFolder folder;
        const FilledPipe pipe;
        ASSERT_TRUE(pipe.open());
        fs::path source = pipe.path();
        if (testCase.throughLink) {
            source = folder.path() / "releve";
            fs::create_symlink(pipe.path(), source);
        }
        const test::CliRun run = test::runCommandLine({testCase.command, source.string()}, programFolder.path());
        EXPECT_EQ(run.status, kWrongUsage);
        EXPECT_EQ(run.out, "");
        EXPECT_TRUE(run.err.starts_with("relvo-convert " + std::string(testCase.command) + " : « " + source.string() +
                                        " » n'est pas un fichier ordinaire"))
            << run.err;
        EXPECT_NE(run.err.find("« - » pour écrire sur la sortie standard"), std::string::npos) << run.err;
        EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), {}), testCase.throughLink ? 1 : 0);
    }
}

// With a DESTINATION, the same pipe is read as before: "-" gives the converted text.
TEST(DefaultDestinationTest, PipeWithADestinationIsConverted) {
    const test::TempFolder programFolder;
    const struct {
        const char* command;
        std::vector<std::string> options;
        const char* written;
    } cases[] = {
        {"qif", {}, "D28/05/2007\r\nT-45.30\r\n"},
        {"ofx",
         {"--bank", "12345", "--branch", "11111", "--account", "1234567A123", "--key", "11"},
         "<DTSTART>20070528"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.command);
        const FilledPipe pipe;
        ASSERT_TRUE(pipe.open());
        std::vector<std::string> arguments{testCase.command};
        arguments.insert(arguments.end(), testCase.options.begin(), testCase.options.end());
        arguments.insert(arguments.end(), {pipe.path().string(), "-"});
        const test::CliRun run = test::runCommandLine(arguments, programFolder.path());
        EXPECT_EQ(run.status, kDone) << run.err;
        EXPECT_NE(run.out.find(testCase.written), std::string::npos) << run.out;
    }
}

}  // namespace
}  // namespace relvo::cli
