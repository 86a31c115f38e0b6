/*
 * Tests the modify-ofx command through runCommandLine: an in-place rewrite driven by --name and
 * --comma, the notice about MEMOs kept, --preview, refusals and file errors, and "--" ending the
 * options. Expected bytes come from golden files under kData or are written inline. Each case
 * checks the status, both output streams and the file's bytes afterwards, so a refusal can be
 * shown to leave the file untouched.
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

// Golden sources and rewritten results for modify-ofx.
const std::filesystem::path kData = std::filesystem::path(RELVO_TEST_DATA) / "ofx" / "modification";

// The temporary folder is passed as the program folder for each run.
test::CliRun run(const TempFolder& folder, const std::vector<std::string>& arguments) {
    return test::runCommandLine(arguments, folder.path());
}

// options go between "modify-ofx" and the path; expected is the whole file after the rewrite.
struct RewriteCase {
    const char* name;
    std::vector<std::string> options;
    std::string expected;
};

TEST(ModifyOfxCliTest, RewritesInPlaceWithTheOptions) {
    const std::string source = readBytes(kData / "releve.ofx");
    // The source must have content; otherwise every case would compare against a file that holds
    // nothing.
    ASSERT_FALSE(source.empty());
    const std::string nameComma = readBytes(kData / "releve-name-comma.ofx");
    const RewriteCase cases[] = {
        {"defaults: notes and point", {}, readBytes(kData / "releve-notes-point.ofx")},
        {"--name --comma", {"--name", "--comma"}, nameComma},
        {"options in any order", {"--comma", "--name"}, nameComma},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // A fresh folder for each case, so every rewrite starts from the original source.
        const TempFolder folder;
        const auto path = folder.write("releve.ofx", source);
        std::vector<std::string> arguments{"modify-ofx"};
        arguments.insert(arguments.end(), testCase.options.begin(), testCase.options.end());
        arguments.push_back(path.string());

        const test::CliRun result = run(folder, arguments);
        EXPECT_EQ(result.status, kDone);
        // A successful rewrite prints nothing on either stream.
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(readBytes(path), testCase.expected);
    }
}

TEST(ModifyOfxCliTest, SaysWhichTransactionsKeptTheirMemoForTheirPayee) {
    // With --name each MEMO becomes a NAME, except in a transaction whose PAYEE block already
    // names the payee. Those MEMOs are kept and counted on standard error; an empty MEMO is kept
    // with no notice. The rewritten file gains a trailing "\r\n\r\n".
    const struct {
        const char* name;
        std::string source;
        std::string expected;
        std::string err;
    } cases[] = {
        {"one PAYEE", "<OFX><STMTTRN><PAYEE><NAME>X</PAYEE><MEMO>A</STMTTRN><STMTTRN><MEMO>B</STMTTRN>",
         "<OFX><STMTTRN><PAYEE><NAME>X</PAYEE><MEMO>A</STMTTRN><STMTTRN><NAME>B</STMTTRN>\r\n\r\n",
         "1 opération garde son MEMO : son bloc PAYEE porte déjà le nom.\n"},
        {"an empty MEMO is kept without a word", "<OFX><STMTTRN><MEMO></STMTTRN><STMTTRN><MEMO>B</STMTTRN>",
         "<OFX><STMTTRN><MEMO></STMTTRN><STMTTRN><NAME>B</STMTTRN>\r\n\r\n", ""},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const TempFolder folder;
        const auto path = folder.write("releve.ofx", testCase.source);
        const test::CliRun result = run(folder, {"modify-ofx", "--name", path.string()});
        EXPECT_EQ(result.status, kDone);
        EXPECT_EQ(result.err, testCase.err);
        EXPECT_EQ(readBytes(path), testCase.expected);
    }
}

TEST(ModifyOfxCliTest, PreviewPrintsTheViewAndWritesNothing) {
    const TempFolder folder;
    const std::string source = readBytes(kData / "releve.ofx");
    const auto path = folder.write("releve.ofx", source);

    // --preview prints the rewritten view on standard output and leaves the file as it was.
    const test::CliRun result = run(folder, {"modify-ofx", "--preview", "--name", "--comma", path.string()});
    EXPECT_EQ(result.status, kDone);
    EXPECT_EQ(result.out, readBytes(kData / "releve-name-comma-preview.txt"));
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(readBytes(path), source);
}

TEST(ModifyOfxCliTest, RefusesWrongLinesAndReportsFileErrors) {
    const TempFolder folder;
    const auto path = folder.write("releve.ofx", "<OFX>\r\n");
    const std::string absent = (folder.path() / "absent.ofx").string();
    const auto readOnly = folder.write("lecture-seule.ofx", "<OFX><STMTTRN><NAME>A\r\n");
    // Only read bits remain, so the rewrite fails with EACCES and the error message carries the
    // system's text.
    std::filesystem::permissions(readOnly, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                               std::filesystem::perms::others_read);
    const struct {
        const char* name;
        std::vector<std::string> arguments;
        int status;
        std::string err;
    } cases[] = {
        {"no file",
         {"modify-ofx", "--name"},
         kWrongUsage,
         "relvo-convert modify-ofx : fichier OFX manquant\n\n" + std::string(kUsage)},
        {"unknown option",
         {"modify-ofx", "--virgule", path.string()},
         kWrongUsage,
         "relvo-convert modify-ofx : option inconnue « --virgule »\n\n" + std::string(kUsage)},
        {"two files",
         {"modify-ofx", path.string(), path.string()},
         kWrongUsage,
         "relvo-convert modify-ofx : un seul fichier est attendu\n\n" + std::string(kUsage)},
        {"a missing file, with the system's reason",
         {"modify-ofx", absent},
         kFileError,
         "Impossible d'ouvrir le fichier: " + absent + " (" + std::generic_category().message(ENOENT) + ")\n"},
        {"a file that is no OFX statement",
         {"modify-ofx", "/proc/version"},
         kRefused,
         "Ce fichier n'est pas un relevé OFX : il n'a pas été modifié. (/proc/version)\n"},
        {"a write-protected statement",
         {"modify-ofx", readOnly.string()},
         kFileError,
         "Impossible d'écrire le fichier : " + readOnly.string() + " (" + std::generic_category().message(EACCES) +
             ")\n"},
    };
    // After every case both files keep their bytes and absent.ofx still does not exist: neither
    // usage errors nor refusals write anything.
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const test::CliRun result = run(folder, testCase.arguments);
        EXPECT_EQ(result.status, testCase.status);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, testCase.err);
        EXPECT_EQ(readBytes(path), "<OFX>\r\n");
        EXPECT_EQ(readBytes(readOnly), "<OFX><STMTTRN><NAME>A\r\n");
        EXPECT_FALSE(std::filesystem::exists(absent));
    }
}

TEST(ModifyOfxCliTest, DoubleDashEndsTheOptions) {
    const TempFolder folder;
    // A file literally named "--name", reached through a relative path after the current folder
    // changes.
    const auto path = folder.write("--name", "<OFX><STMTTRN><NAME>A\r\n");
    const test::CurrentFolderGuard currentFolder;
    std::filesystem::current_path(folder.path());
    // After "--", "--name" is the file and not an option, so the default rewrite runs and turns
    // NAME into MEMO.
    const test::CliRun result = run(folder, {"modify-ofx", "--", "--name"});

    EXPECT_EQ(result.status, kDone);
    EXPECT_EQ(readBytes(path), "<OFX><STMTTRN><MEMO>A\r\n\r\n");
}

}  // namespace
}  // namespace relvo::cli
