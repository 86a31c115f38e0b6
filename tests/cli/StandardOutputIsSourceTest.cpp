#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "cli/CliCommands.h"
#include "support/TempFolder.h"

namespace relvo::cli {
namespace {

namespace fs = std::filesystem;
using test::readBytes;
using test::TempFolder;

struct ProcessRun {
    int status = -1;
    std::string err;
};

// Runs relvo-convert as a process, its standard output sent where `redirection` says (a shell
// redirection), its standard error read back.
ProcessRun runWithOutput(const std::string& arguments, const std::string& redirection) {
    const std::string command = "'" + std::string(RELVO_CONVERT_PROGRAM) + "' " + arguments + " 2>&1 " + redirection;
    ProcessRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[4096];
    for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.err.append(buffer, read);
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Standard output that is the source file itself ("ofx s.csv - >> s.csv") is refused as a
// destination that is the source: nothing written, whichever name or link leads to the file.
TEST(StandardOutputIsSource, IsRefusedLikeADestinationThatIsTheSource) {
    TempFolder folder;
    const std::string statement = readBytes(std::string(RELVO_TEST_DATA) + "/ofx/conversion/worked-example.tsv");
    const fs::path source = folder.write("releve.tsv", statement);
    fs::create_hard_link(source, folder.path() / "lien-dur.tsv");
    const fs::path other = folder.path() / "autre.ofx";
    const std::string s = "'" + source.string() + "'";
    const std::string ofx = "ofx --bank 12345 --branch 11111 --account 1234567A123 --key 11 " + s + " -";
    const std::string qif = "qif " + s + " -";
    const struct {
        const char* name;
        std::string arguments;
        std::string redirection;
    } cases[] = {
        {"ofx appended to its source", ofx, ">> " + s},
        {"qif appended to its source", qif, ">> " + s},
        {"ofx written into its source, not emptied first", ofx, "1<> " + s},
        {"qif appended through a hard link", qif, ">> '" + (folder.path() / "lien-dur.tsv").string() + "'"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const ProcessRun run = runWithOutput(testCase.arguments, testCase.redirection);
        EXPECT_EQ(run.status, kDestinationIsSource);
        EXPECT_EQ(run.err, "Le fichier source ne peut pas être choisi comme destination\n");
        EXPECT_EQ(readBytes(source), statement);
    }
    // Another file as standard output takes the document.
    for (const std::string& arguments : {ofx, qif}) {
        SCOPED_TRACE(arguments);
        const ProcessRun run = runWithOutput(arguments, ">> '" + other.string() + "'");
        EXPECT_EQ(run.status, kDone) << run.err;
        EXPECT_FALSE(readBytes(other).empty());
    }
}

}  // namespace
}  // namespace relvo::cli
