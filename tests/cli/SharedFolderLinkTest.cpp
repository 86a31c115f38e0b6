#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "cli/CliCommands.h"
#include "support/CliRun.h"
#include "support/TempFolder.h"

namespace relvo::cli {
namespace {

namespace fs = std::filesystem;
using test::readBytes;
using test::TempFolder;

const fs::path kData = RELVO_TEST_DATA;

// Every file the command line writes refuses a link that another user left in a shared sticky
// folder (as /tmp): the QIF and OFX destinations and the OFX statement rewritten in place. The
// command ends as for a file it cannot write and names the link; the file it leads to is untouched.
TEST(SharedFolderLinkTest, EveryCommandRefusesALinkAnotherUserPlanted) {
    const std::string statement = readBytes(kData / "qif" / "card-and-cheque.tsv");
    const std::string ofxStatement = readBytes(kData / "ofx" / "modification" / "releve.ofx");
    ASSERT_FALSE(statement.empty());
    ASSERT_FALSE(ofxStatement.empty());
    const struct {
        const char* name;
        std::vector<std::string> options;
        bool linkIsTheSource;  // modify-ofx: the link is the statement to rewrite
        std::string linkedContent;
    } cases[] = {
        {"qif", {"qif"}, false, "mine"},
        {"ofx",
         {"ofx", "--bank", "12345", "--branch", "11111", "--account", "1234567A123", "--key", "11"},
         false,
         "mine"},
        {"modify-ofx", {"modify-ofx"}, true, ofxStatement},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const TempFolder folder;
        const auto source = folder.write("releve.tsv", statement);
        const auto linked = folder.write("victime.ofx", testCase.linkedContent);
        const auto shared = folder.path() / "partage";
        fs::create_directory(shared);
        fs::permissions(shared, fs::perms::all | fs::perms::sticky_bit);
        const auto link = shared / "releve.ofx";
        fs::create_symlink(linked, link);
        ASSERT_EQ(::lchown(link.c_str(), 65534, 65534), 0);

        std::vector<std::string> arguments = testCase.options;
        if (!testCase.linkIsTheSource) arguments.push_back(source.string());
        arguments.push_back(link.string());
        const test::CliRun run = test::runCommandLine(arguments, folder.path());
        EXPECT_EQ(run.status, kFileError);
        EXPECT_EQ(run.err, "Impossible d'écrire le fichier : " + link.string() + " (" +
                               std::generic_category().message(EACCES) + ")\nLe lien symbolique " + link.string() +
                               " a été laissé par un autre utilisateur dans un dossier partagé : il n'a pas été "
                               "suivi et rien n'a été écrit.\n");
        EXPECT_EQ(readBytes(linked), testCase.linkedContent);
    }
}

}  // namespace
}  // namespace relvo::cli
