// Every writer of relvo-convert given a destination that is more than a plain file (hard links,
// a dangling link, another owner, extended attributes, a long name): each keeps what the file was,
// and leaves no temporary file beside it or in the temporary folder. Then where the default
// destination goes, and the identity from the configuration file checked before the OFX file.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <optional>

#include "robustness/BadContents.h"
#include "robustness/BadPlaces.h"
#include "robustness/ByteChecks.h"
#include "robustness/FolderSnapshot.h"
#include "settings/Settings.h"
#include "support/CliRun.h"
#include "support/TempFolder.h"

namespace relvo::robustness {

using test::CliRun;
using test::CurrentFolderGuard;
using test::runCommandLine;

namespace {

namespace fs = std::filesystem;
using test::readBytes;
using test::TempFolder;

// Content the destination holds before each run. Afterwards the file must differ from it, which
// shows that the writer replaced it rather than leaving it as it was.
constexpr const char* kOldContent = "<OFX><STMTTRN><NAME>OLD,1</STMTTRN>\r\n";

// Points TMPDIR to a folder of its own while it lives, so that a copy left there is seen.
class OwnTemporaryFolder {
public:
    // The old value is kept only when TMPDIR exists, so the destructor can unset it instead of
    // setting it to an empty string.
    OwnTemporaryFolder() {
        if (const char* old = ::getenv("TMPDIR")) saved_ = old;
        ::setenv("TMPDIR", folder_.path().c_str(), 1);
    }
    ~OwnTemporaryFolder() {
        if (saved_) {
            ::setenv("TMPDIR", saved_->c_str(), 1);
        } else {
            ::unsetenv("TMPDIR");
        }
    }
    // True when no writer left anything in the redirected temporary folder.
    bool isEmpty() const { return fs::is_empty(folder_.path()); }

private:
    // Members are built before the constructor body runs, so this folder exists before TMPDIR
    // points at it. They are destroyed after the destructor body, so TMPDIR is restored before the
    // folder goes.
    TempFolder folder_;
    std::optional<std::string> saved_;
};

enum class Situation { hardLinks, danglingLink, otherOwner, extendedAttribute, longName };

struct RewriteCase {
    const char* name;
    Situation situation;
};

// Every situation runs with each of the three writers in kWriters, fifteen combinations in all,
// less those skipped by a continue.
constexpr RewriteCase kSituations[] = {
    {"a file with two hard links keeps both, sharing the new content", Situation::hardLinks},
    {"a dangling symbolic link is written through and stays a link", Situation::danglingLink},
    {"a file of another owner and group keeps them", Situation::otherOwner},
    {"a file keeps its extended attributes", Situation::extendedAttribute},
    {"a file name of 250 bytes leaves room for the temporary name", Situation::longName},
};

// The commands that rewrite a file the user names; {file} is that file, {statement} a TSV statement.
const std::vector<std::vector<std::string>> kWriters = {
    {"qif", "{statement}", "{file}"},
    {"ofx", "--server-time", kServerTimeText, "{statement}", "{file}"},
    {"modify-ofx", "{file}"},
};

TEST(RewriteRobustnessTest, EveryWriterKeepsWhatTheFileWas) {
    for (const auto& writer : kWriters) {
        for (const RewriteCase& row : kSituations) {
            SCOPED_TRACE(writer.front() + ": " + row.name);
            const CurrentFolderGuard currentFolder;
            const TempFolder folder;
            const OwnTemporaryFolder temporary;  // made after the test's folder, which stays out of it
            const auto program = folder.path() / "program";
            fs::create_directory(program);
            // The configuration file goes in the program folder, which is passed to runCommandLine
            // below. It supplies kIdentity and an empty first field.
            folder.write("program/config_Relvo.ini", settingsFileText({"", kIdentity}));
            const std::string statement = folder.write("releve.tsv", kGoodStatement).string();

            fs::path file = folder.path() / "sortie.ofx";
            fs::path written = file;  // where the new content lands
            // 246 'r' characters plus ".ofx" make a 250-byte name, close to the 255-byte name
            // limit of common Linux file systems, so a temporary name made by lengthening this one
            // would not fit.
            if (row.situation == Situation::longName) file = written = folder.path() / (std::string(246, 'r') + ".ofx");
            if (row.situation == Situation::danglingLink) {
                written = folder.path() / "cible.ofx";
                // The link's relative target does not exist yet. The new content must appear at
                // cible.ofx, while file itself stays a link, as checked below.
                fs::create_symlink("cible.ofx", file);
                // modify-ofx reads the file it rewrites, and a dangling link has nothing to read,
                // so this pairing is skipped.
                if (writer.front() == "modify-ofx") continue;  // nothing to read there
            } else {
                folder.write(file.filename().string(), kOldContent);
            }
            // The content now has two names, so the writer must change the file in place for both
            // names to see it. st_nlink is checked to be 2 afterwards.
            if (row.situation == Situation::hardLinks) fs::create_hard_link(file, folder.path() / "autre-lien.ofx");
            if (row.situation == Situation::otherOwner) {
                // Giving a file to another owner and group needs root rights. Without them this
                // assertion stops the run.
                ASSERT_EQ(::chown(file.c_str(), 4321, 8765), 0);
            }
            if (row.situation == Situation::extendedAttribute &&
                ::setxattr(file.c_str(), "user.relvo", "garde", 5, 0) != 0) {
                continue;  // this file system keeps no user attributes
            }

            // Placeholders are replaced only when they make up a whole argument. Any other
            // argument, such as the server time, passes through unchanged.
            std::vector<std::string> arguments;
            for (const std::string& argument : writer) {
                arguments.push_back(argument == "{file}"        ? file.string()
                                    : argument == "{statement}" ? statement
                                                                : argument);
            }
            const CliRun run = runCommandLine(arguments, program);
            ASSERT_EQ(run.status, 0) << run.err;
            // Read through written: for the dangling link case that is cible.ofx, the link's
            // target.
            const std::string content = readBytes(written);
            EXPECT_FALSE(content.empty());
            EXPECT_NE(content, kOldContent);

            struct stat status {};
            // stat follows links, so for danglingLink the owner, links and attributes checked
            // below belong to the target file.
            ASSERT_EQ(::stat(written.c_str(), &status), 0);
            switch (row.situation) {
                case Situation::hardLinks:
                    EXPECT_EQ(status.st_nlink, 2u);
                    EXPECT_EQ(readBytes(folder.path() / "autre-lien.ofx"), content);
                    break;
                case Situation::danglingLink:
                    EXPECT_TRUE(fs::is_symlink(file));
                    break;
                case Situation::otherOwner:
                    EXPECT_EQ(status.st_uid, 4321u);
                    EXPECT_EQ(status.st_gid, 8765u);
                    break;
                case Situation::extendedAttribute: {
                    char value[16] = {};
                    // getxattr returns the value's length, 5 for "garde", and copies it without a
                    // terminator. The zero-filled 16-byte buffer supplies one for EXPECT_STREQ.
                    EXPECT_EQ(::getxattr(written.c_str(), "user.relvo", value, sizeof value), 5);
                    EXPECT_STREQ(value, "garde");
                    break;
                }
                case Situation::longName:
                    break;
            }
            // Only the program folder, the statement, the file and what the case made.
            const std::size_t expectedEntries =
                3 + (row.situation == Situation::hardLinks) + (row.situation == Situation::danglingLink);
            // The base is 3 entries. hardLinks adds autre-lien.ofx and danglingLink adds
            // cible.ofx, so those two expect 4 and the other situations expect 3.
            EXPECT_EQ(static_cast<std::size_t>(std::distance(fs::directory_iterator(folder.path()), {})),
                      expectedEntries)
                << "a temporary file was left beside the file";
            EXPECT_TRUE(temporary.isEmpty()) << "the copy in the temporary folder was left";
        }
    }
}

// A qif conversion given no destination must land beside its source, with the extension replaced,
// or .qif appended when the name has none. A dot in a folder name or a leading dot of a hidden
// file is not taken as an extension: "backup.2024/.releve" becomes "backup.2024/.releve.qif".
TEST(RewriteRobustnessTest, DefaultDestinationStaysBesideTheSourceUnderItsOwnName) {
    const struct {
        const char* name;
        const char* source;       // relative to the current folder
        const char* destination;  // where the conversion lands
    } cases[] = {
        {"a folder with a dot, a name without one", "backup.2024/releve", "backup.2024/releve.qif"},
        {"a hidden file", "backup.2024/.releve", "backup.2024/.releve.qif"},
        {"the current folder named", "./releve", "releve.qif"},
        {"a name with an extension", "backup.2024/releve.tsv", "backup.2024/releve.qif"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        const CurrentFolderGuard currentFolder;
        const TempFolder folder;
        fs::create_directory(folder.path() / "backup.2024");
        folder.write(row.source, kGoodStatement);
        // backup.qif is the name a source path cut at its first dot would give for
        // "backup.2024/releve", so it must stay untouched.
        const auto unrelated = folder.write("backup.qif", "le QIF d'un autre jour");
        const FolderSnapshot before(folder.path());
        // The source paths are relative, so the current folder moves into the test folder. The
        // guard puts it back at the end of the iteration.
        fs::current_path(folder.path());

        const CliRun run = runCommandLine({"qif", row.source}, folder.path());
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(holds(readBytes(folder.path() / row.destination), "!Type:Bank"));
        EXPECT_EQ(readBytes(unrelated), "le QIF d'un autre jour");
        // The destination is the one entry allowed to change. It is normalized so "./releve" gives
        // "releve.qif", the same relative form the snapshot uses.
        EXPECT_TRUE(
            FolderSnapshot(folder.path()).sameAs(before, {fs::path(row.destination).lexically_normal().string()}));
    }
}

// The ofx command reads the bank identity from the configuration file in the program folder.
// Accepted values appear in BANKID. Markup, binary bytes or a tag in a field make the program exit
// with status 1 and an error message, and leave the folder unchanged.
TEST(RewriteRobustnessTest, IdentityFromTheConfigurationPassesThePreferencesChecks) {
    const struct {
        const char* name;
        std::string configuration;
        // Expected exit status: 0 when the identity is accepted, 1 when it is refused.
        int status;
        const char* bankId;  // with status 0
    } cases[] = {
        {"LF lines read like CR LF lines", "#\n\n\n#\n30004\n00123\n1234567A123\n45\n", 0, "30004"},
        {"markup in the bank code", "#\r\n\r\n\r\n#\r\n<X>&\r\n00123\r\n1234567A123\r\n45\r\n", 1, nullptr},
        {"binary bytes in the bank code",
         std::string("#\r\n\r\n\r\n#\r\n\x01\xFF") + '\0' +
             "\x7F"
             "9\r\n1\r\n1\r\n1\r\n",
         1, nullptr},
        {"a tag in the account number", "#\r\n\r\n\r\n#\r\n30004\r\n00123\r\n<ACCTID>\r\n45\r\n", 1, nullptr},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        const CurrentFolderGuard currentFolder;
        const TempFolder folder;
        const auto program = folder.path() / "program";
        fs::create_directory(program);
        folder.write("program/config_Relvo.ini", row.configuration);
        const auto statement = folder.write("releve.tsv", kGoodStatement);
        const FolderSnapshot before(folder.path());

        const CliRun run = runCommandLine({"ofx", statement.string()}, program);
        EXPECT_EQ(run.status, row.status) << run.err;
        if (row.status == 0) {
            // The bank code must be the whole text of BANKID, so it is matched up to the '<' of
            // the next tag.
            EXPECT_TRUE(holds(readBytes(folder.path() / "releve.ofx"), std::string("<BANKID>") + row.bankId + "<"));
        } else {
            EXPECT_TRUE(holds(run.err, "doit être constitué"));
            // A refused identity must leave no partial releve.ofx and change nothing else in the
            // folder.
            EXPECT_TRUE(FolderSnapshot(folder.path()).sameAs(before));
        }
    }
}

}  // namespace
}  // namespace relvo::robustness
