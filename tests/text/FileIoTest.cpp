#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/TempFolder.h"
#include "text/AbandonedTemporaries.h"
#include "text/FileIo.h"
#include "text/FileIoMessages.h"

namespace relvo {
namespace {

namespace fs = std::filesystem;
using test::readBytes;
using test::TempFolder;

const std::string kAwkwardBytes = std::string("a\r\nb\rc\nd\0\xFF\xB0", 11);

std::size_t entriesIn(const fs::path& folder) {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++count;
    return count;
}

// Makes writes beyond `limit` bytes fail with EFBIG (root included) while the object lives.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t limit) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = ::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = saved_;
        lowered.rlim_cur = limit;
        ::setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        ::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit saved_{};
    sighandler_t previousHandler_ = SIG_DFL;
};

TEST(ReadFileBytes, GivesEveryByteOrNothing) {
    TempFolder folder;
    EXPECT_EQ(*readFileBytes(folder.write("bytes.tsv", kAwkwardBytes)), kAwkwardBytes);
    EXPECT_EQ(*readFileBytes(folder.write("empty.tsv", "")), "");
    EXPECT_FALSE(readFileBytes(folder.path() / "missing.tsv"));
    EXPECT_FALSE(readFileBytes(folder.path())) << "a folder is not a file";
    // A write-only kernel file: it opens (for root) but every read fails, which is no empty file.
    EXPECT_FALSE(readFileBytes("/proc/self/clear_refs"));
    // Devices are refused: /dev/zero would be read until memory runs out.
    EXPECT_FALSE(readFileBytes("/dev/zero"));
    EXPECT_FALSE(readFileBytes("/dev/null"));
}

TEST(ReadFileBytes, ReadsAPipeToItsEnd) {
    // What a shell's process substitution hands to the command line.
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    ASSERT_EQ(::write(ends[1], "a\tb", 3), 3);
    ::close(ends[1]);
    const auto fromPipe = readFileBytes("/proc/self/fd/" + std::to_string(ends[0]));
    ASSERT_TRUE(fromPipe);
    EXPECT_EQ(*fromPipe, "a\tb");
    ::close(ends[0]);
}

// AddressSanitizer reserves terabytes of address space (GCC and Clang say so in two ways).
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RELVO_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(RELVO_ADDRESS_SANITIZER)
constexpr bool kAddressSpaceReserved = true;
#else
constexpr bool kAddressSpaceReserved = false;
#endif

// A file that keeps growing while it is read is read up to the size it had when opened. Here a
// process extends it without end from the first read of its first 64 KiB, long before the reading
// of its 4 MiB is over. The reading runs in a process of its own whose memory is bounded, so that a
// reading without end fails that process, not the machine.
TEST(ReadFileBytes, StopsAtTheSizeTheFileHadWhenOpened) {
    if (kAddressSpaceReserved) GTEST_SKIP() << "the memory bound cannot be set under AddressSanitizer";
    const TempFolder folder;
    const std::string start = "Date\tLibell\xE9\tMontant\r\n" + std::string(4 << 20, 'x');
    const auto file = folder.write("journal.tsv", start);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t grower = ::fork();
    ASSERT_GE(grower, 0);
    if (grower == 0) {
        const int descriptor = ::open(file.c_str(), O_WRONLY | O_CLOEXEC);
        const int watch = ::inotify_init1(IN_CLOEXEC);
        const bool watching = watch >= 0 && ::inotify_add_watch(watch, file.c_str(), IN_ACCESS) >= 0;
        char event[sizeof(inotify_event) + 256];
        if (!watching || descriptor < 0 || ::write(ready[1], "r", 1) != 1) ::_exit(1);
        while (::read(watch, event, sizeof event) <= 0) {
        }
        // Holes, which cost no disk space and read as zeros.
        for (off_t size = static_cast<off_t>(start.size());; size += 1 << 20) {
            if (::ftruncate(descriptor, size) != 0) ::_exit(1);
        }
    }
    ::close(ready[1]);
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);

    const pid_t reader = ::fork();
    ASSERT_GE(reader, 0);
    if (reader == 0) {
        const rlimit memory{std::size_t{1} << 30, std::size_t{1} << 30};
        ::setrlimit(RLIMIT_AS, &memory);
        const auto bytes = readFileBytes(file);
        ::_exit(bytes && *bytes == start ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(reader, &status, 0), reader);
    ::kill(grower, SIGKILL);
    ::waitpid(grower, nullptr, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the reading never ended or read more";
}

TEST(RegularFileSize, IsKnownOnlyForRegularFiles) {
    TempFolder folder;
    const auto file = folder.write("statement.tsv", std::string(65001, 'x'));
    EXPECT_EQ(regularFileSize(file), 65001u);
    EXPECT_EQ(regularFileSize(folder.write("empty.tsv", "")), 0u);
    fs::create_symlink(file, folder.path() / "link.tsv");
    EXPECT_EQ(regularFileSize(folder.path() / "link.tsv"), 65001u);

    EXPECT_EQ(regularFileSize(folder.path() / "missing.tsv"), std::nullopt);
    EXPECT_EQ(regularFileSize(folder.path()), std::nullopt);
    const auto fifo = folder.path() / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(regularFileSize(fifo), std::nullopt);
}

TEST(WriteFileBytes, CreatesOrEmptiesTheFile) {
    TempFolder folder;
    const auto file = folder.path() / "out.qif";
    ASSERT_TRUE(writeFileBytes(file, kAwkwardBytes));
    EXPECT_EQ(readBytes(file), kAwkwardBytes);
    ASSERT_TRUE(writeFileBytes(file, "short"));
    EXPECT_EQ(readBytes(file), "short") << "the longer old content must be gone";
    ASSERT_TRUE(writeFileBytes(file, ""));
    EXPECT_EQ(fs::file_size(file), 0u);
}

TEST(WriteFileBytes, ReportsFailures) {
    TempFolder folder;
    EXPECT_FALSE(writeFileBytes(folder.path() / "no-such-folder" / "out.qif", "x"));
    EXPECT_FALSE(writeFileBytes(folder.path(), "x"));
    EXPECT_FALSE(writeFileBytes("/dev/full", "x"));
    const FileSizeLimit limit(100);
    EXPECT_FALSE(writeFileBytes(folder.path() / "big.qif", std::string(1000, 'x')));
}

TEST(ReplaceFileContent, ReplacesInPlaceKeepingPermissions) {
    TempFolder folder;
    const auto file = folder.write("releve.ofx", "old content, longer than the new one");
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(replaceFileContent(file, kAwkwardBytes));
    EXPECT_EQ(readBytes(file), kAwkwardBytes);
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(entriesIn(folder.path()), 1u) << "no temporary file may be left behind";
}

TEST(ReplaceFileContent, CreatesAMissingFile) {
    TempFolder folder;
    const auto file = folder.path() / "new.ofx";
    ASSERT_TRUE(replaceFileContent(file, "content"));
    EXPECT_EQ(readBytes(file), "content");
    EXPECT_EQ(entriesIn(folder.path()), 1u);
}

TEST(ReplaceFileContent, AcceptsAPathRelativeToTheCurrentFolder) {
    TempFolder folder;
    const fs::path previous = fs::current_path();
    fs::current_path(folder.path());
    const bool replaced = replaceFileContent("releve.ofx", "content");
    fs::current_path(previous);
    ASSERT_TRUE(replaced);
    EXPECT_EQ(readBytes(folder.path() / "releve.ofx"), "content");
    EXPECT_EQ(entriesIn(folder.path()), 1u);
}

TEST(ReplaceFileContent, ReplacesTheFileALinkNames) {
    TempFolder folder;
    const auto target = folder.write("target.ofx", "old");
    const auto link = folder.path() / "link.ofx";
    fs::create_symlink("target.ofx", link);
    ASSERT_TRUE(replaceFileContent(link, "new"));
    EXPECT_TRUE(fs::is_symlink(link)) << "the link itself must stay a link";
    EXPECT_EQ(readBytes(target), "new");
}

TEST(ReplaceFileContent, FailureLeavesTheOriginalIntact) {
    TempFolder folder;
    const auto file = folder.write("releve.ofx", "original");
    {
        const FileSizeLimit limit(100);
        EXPECT_FALSE(replaceFileContent(file, std::string(1000, 'x')));
    }
    EXPECT_EQ(readBytes(file), "original");
    EXPECT_EQ(entriesIn(folder.path()), 1u) << "the failed temporary file must be removed";

    EXPECT_FALSE(replaceFileContent(folder.path() / "missing-folder" / "x.ofx", "x"));
    EXPECT_FALSE(replaceFileContent(folder.path(), "x")) << "a folder is not replaced";
    EXPECT_TRUE(fs::is_directory(folder.path()));
}

TEST(ReplaceFileContent, WritesADeviceDirectly) {
    EXPECT_FALSE(replaceFileContent("/dev/full", "x"));
    EXPECT_TRUE(fs::is_character_file("/dev/full")) << "the device must not be replaced by a file";
    EXPECT_TRUE(replaceFileContent("/dev/null", "x"));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

TEST(FileErrors, GiveTheSystemsReason) {
    TempFolder folder;
    EXPECT_EQ(readFileBytes(folder.path() / "missing.tsv").error(), std::errc::no_such_file_or_directory);
    EXPECT_EQ(readFileBytes(folder.path()).error(), std::errc::is_a_directory);
    EXPECT_FALSE(readFileBytes(folder.write("ok.tsv", "x")).error()) << "none on success";

    EXPECT_EQ(writeFileBytes(folder.path() / "missing" / "out.qif", "x").error(), std::errc::no_such_file_or_directory);
    EXPECT_EQ(writeFileBytes("/dev/full", "x").error(), std::errc::no_space_on_device);
    EXPECT_FALSE(writeFileBytes(folder.path() / "ok.qif", "x").error()) << "none on success";

    ReplaceFailure failure;
    EXPECT_FALSE(replaceFileContent(folder.path(), "x", failure));
    EXPECT_EQ(failure.cause, std::errc::is_a_directory);
    EXPECT_FALSE(replaceFileContent(folder.path() / "missing" / "x.ofx", "x", failure));
    EXPECT_EQ(failure.cause, std::errc::no_such_file_or_directory);
    EXPECT_EQ(replaceFailureDetail(failure), " (" + failure.cause.message() + ")");
}

TEST(ReplaceFileContent, RefusesAWriteProtectedFileEvenForTheSuperuser) {
    TempFolder folder;
    const auto file = folder.write("releve.ofx", "kept");
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    ReplaceFailure failure;
    EXPECT_FALSE(replaceFileContent(file, "new", failure));
    EXPECT_EQ(failure.cause, std::errc::permission_denied);
    EXPECT_EQ(readBytes(file), "kept");
    EXPECT_EQ(entriesIn(folder.path()), 1u);
}

TEST(ReplaceFileContent, KeepsHardLinksOwnerAndAttributes) {
    TempFolder folder;
    const auto file = folder.write("releve.ofx", "old");
    fs::create_hard_link(file, folder.path() / "copie.ofx");
    ASSERT_EQ(::chown(file.c_str(), 4321, 8765), 0);
    const bool attributes = ::setxattr(file.c_str(), "user.relvo", "garde", 5, 0) == 0;
    ASSERT_TRUE(replaceFileContent(file, "new content"));
    EXPECT_EQ(readBytes(folder.path() / "copie.ofx"), "new content") << "the other link sees the new content";
    EXPECT_EQ(fs::hard_link_count(file), 2u);
    struct stat status {};
    ASSERT_EQ(::stat(file.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, 4321u);
    EXPECT_EQ(status.st_gid, 8765u);
    if (attributes) {
        EXPECT_EQ(::getxattr(file.c_str(), "user.relvo", nullptr, 0), 5);
    }

    // A file of one link goes through a temporary file and a rename: the same things are kept.
    const auto single = folder.write("seul.ofx", "old");
    ASSERT_EQ(::chown(single.c_str(), 4321, 8765), 0);
    const bool singleAttributes = ::setxattr(single.c_str(), "user.relvo", "garde", 5, 0) == 0;
    ASSERT_TRUE(replaceFileContent(single, "new"));
    ASSERT_EQ(::stat(single.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, 4321u);
    EXPECT_EQ(status.st_gid, 8765u);
    if (singleAttributes) {
        EXPECT_EQ(::getxattr(single.c_str(), "user.relvo", nullptr, 0), 5);
    }
    EXPECT_EQ(entriesIn(folder.path()), 3u);
}

TEST(ReplaceFileContent, RewriteInPlaceThatFailsMidwayPutsTheFileBack) {
    TempFolder folder;
    const std::string original(50, 'o');
    const auto file = folder.write("releve.ofx", original);
    fs::create_hard_link(file, folder.path() / "copie.ofx");  // several links: rewritten in place
    ReplaceFailure failure;
    {
        const FileSizeLimit limit(100);
        EXPECT_FALSE(replaceFileContent(file, std::string(1000, 'n'), failure));
    }
    EXPECT_EQ(failure.cause, std::errc::file_too_large);
    EXPECT_TRUE(failure.restoredFromCopy);
    EXPECT_TRUE(failure.keptCopy.empty());
    EXPECT_EQ(readBytes(file), original);
    EXPECT_EQ(fs::hard_link_count(file), 2u);
    EXPECT_NE(replaceFailureDetail(failure).find("remis dans son état d'origine"), std::string::npos);
}

// Bytes made piece by piece are written whole, in a new file, over a file renamed away and over a
// file rewritten in place (its old content longer than the new); when a piece cannot be written
// (over the size limit), the file is as it was and nothing is left beside it.
TEST(ReplaceFileContent, BytesMadePieceByPieceAreWrittenWholeOrNotAtAll) {
    const auto pieces = [](const std::vector<std::string>& texts) {
        return [texts](const ByteWriter& write) {
            return std::all_of(texts.begin(), texts.end(), [&](const std::string& text) { return write(text); });
        };
    };
    for (const bool linked : {false, true}) {
        SCOPED_TRACE(linked ? "rewritten in place" : "renamed over");
        TempFolder folder;
        const std::string original(80, 'o');  // below the limit, so that its copy can be made
        const auto file = folder.write("releve.ofx", original);
        if (linked) fs::create_hard_link(file, folder.path() / "copie.ofx");
        ReplaceFailure failure;
        EXPECT_TRUE(replaceFileContent(folder.path() / "nouveau.ofx", pieces({"ab", "", "cd"}), failure));
        EXPECT_EQ(readBytes(folder.path() / "nouveau.ofx"), "abcd");
        {
            const FileSizeLimit limit(100);
            EXPECT_FALSE(replaceFileContent(file, pieces({std::string(60, 'n'), std::string(60, 'n')}), failure));
        }
        EXPECT_EQ(failure.cause, std::errc::file_too_large);
        EXPECT_EQ(readBytes(file), original);
        EXPECT_EQ(entriesIn(folder.path()), linked ? 3u : 2u);
        ASSERT_TRUE(replaceFileContent(file, pieces({"new", " ", "content"}), failure));
        EXPECT_EQ(readBytes(file), "new content");
        if (linked) EXPECT_EQ(readBytes(folder.path() / "copie.ofx"), "new content");
    }
}

// Sets TMPDIR for one test and puts the old value back.
class TemporaryFolderVariable {
public:
    explicit TemporaryFolderVariable(const std::string& value) {
        if (const char* old = std::getenv("TMPDIR")) saved_ = old;
        ::setenv("TMPDIR", value.c_str(), 1);
    }
    ~TemporaryFolderVariable() {
        if (saved_) {
            ::setenv("TMPDIR", saved_->c_str(), 1);
        } else {
            ::unsetenv("TMPDIR");
        }
    }
    TemporaryFolderVariable(const TemporaryFolderVariable&) = delete;
    TemporaryFolderVariable& operator=(const TemporaryFolderVariable&) = delete;

private:
    std::optional<std::string> saved_;
};

// The copy of a rewrite in place never goes to the current folder: with TMPDIR naming no folder it
// goes to /tmp. The current folder here is one that was removed, where nothing can be made.
TEST(ReplaceFileContent, RewriteInPlaceKeepsItsCopyInTmpWhenTmpdirNamesNoFolder) {
    TempFolder folder;
    const auto file = folder.write("releve.ofx", "old");
    fs::create_hard_link(file, folder.path() / "copie.ofx");
    const auto notAFolder = folder.write("fichier", "x");
    const fs::path previous = fs::current_path();
    const struct {
        const char* name;
        std::string tmpdir;
    } cases[] = {
        {"missing", (folder.path() / "absent").string()},
        {"a file", notAFolder.string()},
        {"relative", "tmp"},
        {"empty", ""},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        {
            TempFolder gone;
            fs::current_path(gone.path());
        }
        const TemporaryFolderVariable tmpdir(testCase.tmpdir);
        ReplaceFailure failure;
        const bool replaced = replaceFileContent(file, std::string("new ") + testCase.name, failure);
        fs::current_path(previous);
        EXPECT_TRUE(replaced) << failure.cause.message();
        EXPECT_EQ(readBytes(folder.path() / "copie.ofx"), std::string("new ") + testCase.name);
        EXPECT_TRUE(failure.copyFolder.empty());
    }
    EXPECT_EQ(entriesIn(folder.path()), 3u);
}

// When no temporary folder takes the copy, the file is left as it was and the message names the
// folder and the reason, not the file.
TEST(ReplaceFileContent, CopyThatCannotBeMadeIsNamedWithItsFolder) {
    TempFolder folder;
    TempFolder temporary;
    const std::string original(1000, 'o');
    const auto file = folder.write("releve.ofx", original);
    fs::create_hard_link(file, folder.path() / "copie.ofx");
    const TemporaryFolderVariable tmpdir(temporary.path().string());
    ReplaceFailure failure;
    {
        const FileSizeLimit limit(100);  // no copy of 1,000 bytes can be written anywhere
        EXPECT_FALSE(replaceFileContent(file, "new", failure));
    }
    EXPECT_EQ(failure.cause, std::errc::file_too_large);
    EXPECT_EQ(failure.copyFolder, fs::path("/tmp")) << "tried after TMPDIR";
    EXPECT_FALSE(failure.restoredFromCopy);
    EXPECT_TRUE(failure.keptCopy.empty());
    EXPECT_EQ(readBytes(file), original);
    EXPECT_EQ(entriesIn(temporary.path()), 0u);
    EXPECT_EQ(replaceFailureDetail(failure),
              "\nLa copie de sûreté de son contenu n'a pas pu être faite dans le dossier temporaire /tmp (" +
                  std::generic_category().message(EFBIG) + ") : le fichier n'a pas été modifié.");
}

// A rewrite in place holds the file for its whole length: another one, here through another link,
// is refused at once, leaves the file as it was and says why.
TEST(ReplaceFileContent, RewriteInPlaceOfAFileAnotherRewriteHoldsIsRefused) {
    TempFolder folder;
    const auto file = folder.write("releve.ofx", "old content");
    const auto link = folder.path() / "copie.ofx";
    fs::create_hard_link(file, link);
    const int held = ::open(file.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    ReplaceFailure failure;
    EXPECT_FALSE(replaceFileContent(link, "new", failure));
    EXPECT_TRUE(failure.heldByAnotherRewrite);
    EXPECT_EQ(readBytes(file), "old content");
    EXPECT_EQ(replaceFailureDetail(failure),
              "\nUn autre Relvo réécrit ce fichier en ce moment : il n'a pas été modifié ; réessayez quand "
              "l'autre réécriture sera finie.");
    ::close(held);

    // Once the other rewrite is over, the file is rewritten.
    ReplaceFailure none;
    EXPECT_TRUE(replaceFileContent(link, "new", none));
    EXPECT_FALSE(none.heldByAnotherRewrite);
    EXPECT_EQ(readBytes(file), "new");
}

TEST(ReplaceFileContent, WritesThroughADanglingLinkAndTakesALongName) {
    TempFolder folder;
    const auto link = folder.path() / "lien.ofx";
    fs::create_symlink("cible.ofx", link);
    ASSERT_TRUE(replaceFileContent(link, "through"));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(readBytes(folder.path() / "cible.ofx"), "through");

    const auto longName = folder.write(std::string(251, 'r') + ".ofx", "old");
    ASSERT_TRUE(replaceFileContent(longName, "new"));
    EXPECT_EQ(readBytes(longName), "new");
    EXPECT_EQ(entriesIn(folder.path()), 3u);
}

// A link another user left in a folder that everyone may write and only owners may clean (sticky,
// as /tmp) is not followed, whether it leads to a file or nowhere: the kernel's protected_symlinks
// would refuse it too. The links that rule trusts are written through.
TEST(ReplaceFileContent, RefusesALinkAnotherUserPlantedInASharedStickyFolder) {
    constexpr uid_t kOther = 65534;
    const uid_t me = ::geteuid();
    const fs::perms sharedByAll = fs::perms::all | fs::perms::sticky_bit;
    const struct {
        const char* name;
        fs::perms folderMode;
        uid_t folderOwner;
        uid_t linkOwner;
        bool dangling;
        bool refused;
    } cases[] = {
        {"another user's link to a file", sharedByAll, me, kOther, false, true},
        {"another user's dangling link", sharedByAll, me, kOther, true, true},
        {"the user's own link", sharedByAll, me, me, false, false},
        {"a link of the folder's owner", sharedByAll, kOther, kOther, false, false},
        {"a folder that is not sticky", fs::perms::all, me, kOther, false, false},
        {"a sticky folder only its owner writes",
         fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
             fs::perms::others_exec | fs::perms::sticky_bit,
         me, kOther, false, false},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        TempFolder folder;
        const auto victim = testCase.dangling ? folder.path() / "absent.txt" : folder.write(".bashrc", "mine");
        const auto shared = folder.path() / "partage";
        fs::create_directory(shared);
        const auto link = shared / "releve.ofx";
        fs::create_symlink(victim, link);
        ASSERT_EQ(::lchown(link.c_str(), testCase.linkOwner, testCase.linkOwner), 0);
        ASSERT_EQ(::chown(shared.c_str(), testCase.folderOwner, testCase.folderOwner), 0);
        fs::permissions(shared, testCase.folderMode);

        ReplaceFailure failure;
        const bool replaced = replaceFileContent(link, "<OFX>", failure);
        const std::error_code emptied = writeFileBytes(link, "<OFX>").error();  // as "Enregistrer sous" does
        if (testCase.refused) {
            EXPECT_FALSE(replaced);
            EXPECT_EQ(emptied, std::errc::permission_denied);
            EXPECT_EQ(failure.cause, std::errc::permission_denied);
            EXPECT_EQ(failure.plantedLink, link);
            EXPECT_EQ(readBytes(victim), testCase.dangling ? "" : "mine");
            EXPECT_EQ(fs::exists(victim), !testCase.dangling);
            EXPECT_EQ(replaceFailureDetail(failure), " (" + failure.cause.message() + ")\nLe lien symbolique " +
                                                         link.string() +
                                                         " a été laissé par un autre utilisateur dans un dossier "
                                                         "partagé : il n'a pas été suivi et rien n'a été écrit.");
        } else {
            EXPECT_TRUE(replaced) << failure.cause.message();
            EXPECT_FALSE(emptied) << emptied.message();
            EXPECT_EQ(readBytes(victim), "<OFX>");
        }
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(entriesIn(shared), 1u);
    }
}

// The planted link is refused wherever it stands in a chain: here the user's own link leads to it.
TEST(ReplaceFileContent, RefusesAPlantedLinkFurtherDownAChain) {
    TempFolder folder;
    const auto victim = folder.write(".bashrc", "mine");
    const auto shared = folder.path() / "partage";
    fs::create_directory(shared);
    fs::permissions(shared, fs::perms::all | fs::perms::sticky_bit);
    const auto planted = shared / "releve.ofx";
    fs::create_symlink(victim, planted);
    ASSERT_EQ(::lchown(planted.c_str(), 65534, 65534), 0);
    const auto mine = folder.path() / "raccourci.ofx";
    fs::create_symlink(planted, mine);
    ReplaceFailure failure;
    EXPECT_FALSE(replaceFileContent(mine, "<OFX>", failure));
    EXPECT_EQ(failure.plantedLink, planted);
    EXPECT_EQ(readBytes(victim), "mine");
}

// The path of the entry of `folder` whose name holds `word`; empty when there is none.
fs::path entryNamed(const fs::path& folder, const std::string& word) {
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().find(word) != std::string::npos) return entry.path();
    }
    return {};
}

constexpr uid_t kNobody = 65534;

// Runs `body` in a child process that became the user "nobody", who may not write every folder as
// the superuser may; its exit status is what `body` gives.
pid_t runAsNobody(const std::function<int()>& body) {
    const pid_t child = ::fork();
    if (child == 0) {
        const bool dropped = ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
        ::_exit(dropped ? body() : 99);
    }
    return child;
}

int exitStatusOf(pid_t child) {
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// A rewrite in place killed by SIGKILL, which no program can catch, leaves a whole copy of the old
// content under a name that says what it is: beside the file, or in the temporary folder when the
// file's folder takes no new file. The next rewrite of the file finds it, leaves the file as it is
// and names the copy.
TEST(ReplaceFileContent, RewriteKilledMidwayLeavesANamedCopyTheNextRewriteNames) {
    TempFolder temporary;
    fs::permissions(temporary.path(), fs::perms::all);
    const TemporaryFolderVariable tmpdir(temporary.path().string());
    const std::string oldContent(16 << 20, 'o');
    const std::string newContent(16 << 20, 'n');
    const struct {
        const char* name;
        bool folderTakesFiles;  // else the copy goes to the temporary folder
    } cases[] = {{"a file of two links", true}, {"a file in a folder the user may not write", false}};
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        TempFolder folder;
        const auto file = folder.write("releve.ofx", oldContent);
        ASSERT_EQ(::chown(file.c_str(), kNobody, kNobody), 0);
        if (testCase.folderTakesFiles) {
            fs::create_hard_link(file, folder.path() / "copie.ofx");
            ASSERT_EQ(::chown(folder.path().c_str(), kNobody, kNobody), 0);
        } else {
            fs::permissions(folder.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                               fs::perms::others_read | fs::perms::others_exec);
        }
        const fs::path copyFolder = testCase.folderTakesFiles ? folder.path() : temporary.path();

        // The rewrite runs over and over until it is killed while its copy stands.
        fs::path copy;
        for (int attempt = 0; attempt < 20 && copy.empty(); ++attempt) {
            const pid_t child = runAsNobody([&] {
                while (true) replaceFileContent(file, newContent);
                return 0;
            });
            ASSERT_GT(child, 0);
            for (int wait = 0; wait < 20000 && entryNamed(copyFolder, "relvo-sauvegarde").empty(); ++wait) {
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
            copy = entryNamed(copyFolder, "relvo-sauvegarde");
        }
        ASSERT_FALSE(copy.empty()) << "no rewrite was killed while its copy stood";
        const std::string copyName = copy.filename().string();
        if (testCase.folderTakesFiles) {
            EXPECT_EQ(copyName, "releve.ofx.relvo-sauvegarde");
        } else {
            EXPECT_TRUE(copyName.starts_with("relvo-sauvegarde-") && copyName.ends_with("-releve.ofx")) << copyName;
        }
        const std::string kept = readBytes(copy);
        EXPECT_TRUE(kept == oldContent || kept == newContent) << "the copy is whole";

        const std::string before = readBytes(file);
        std::vector<fs::path> names{file};
        if (testCase.folderTakesFiles) names.push_back(folder.path() / "copie.ofx");
        for (const fs::path& name : names) {
            SCOPED_TRACE(name.filename().string());
            const pid_t next = runAsNobody([&] {
                ReplaceFailure failure;
                const bool refused = !replaceFileContent(name, "new", failure) && failure.leftCopy == copy &&
                                     replaceFailureDetail(failure).find(copy.string()) != std::string::npos;
                return refused ? 0 : 1;
            });
            EXPECT_EQ(exitStatusOf(next), 0) << "the next rewrite, under any name, names the copy and leaves the file";
        }
        EXPECT_EQ(readBytes(file), before);
        EXPECT_TRUE(fs::exists(copy));

        // Once the user has looked at the copy and removed it, the file is rewritten again under
        // any name, and nothing the killed rewrite made is left.
        fs::remove(copy);
        for (const fs::path& name : names) {
            EXPECT_EQ(exitStatusOf(runAsNobody([&] { return replaceFileContent(name, "new") ? 0 : 1; })), 0);
        }
        EXPECT_EQ(readBytes(file), "new");
        EXPECT_TRUE(entryNamed(temporary.path(), "relvo-sauvegarde").empty());
        EXPECT_TRUE(entryNamed(copyFolder, "relvo-sauvegarde").empty());
    }
}

void makeOlder(const fs::path& path, std::chrono::seconds age) {
    const timespec when{std::time(nullptr) - age.count(), 0};
    const timespec times[2] = {when, when};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

// The temporary file a write makes beside its destination stays when the write is killed outright.
// The next write in that folder removes it once nobody holds it, and leaves everything else.
TEST(ReplaceFileContent, RemovesTheTemporaryFilesOfKilledWritesOnly) {
    TempFolder folder;
    const auto held = folder.write(".relvo-Held01", "being written");
    const int holder = ::open(held.c_str(), O_RDONLY);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    const struct {
        const char* name;
        bool old;
        bool removed;
    } cases[] = {
        {".relvo-Ab12cD", true, true},                 // left by a killed write
        {".relvo-Ab12cE", false, false},               // just made, maybe not locked yet
        {".relvo-Held01", true, false},                // locked by a living write
        {".relvo-abc", true, false},                   // other names
        {".relvo-sauvegarde", true, false},            //
        {"relvo-Ab12cD", true, false},                 //
        {"releve.ofx.relvo-sauvegarde", true, false},  // a safety copy is the user's to look at
    };
    for (const auto& testCase : cases) {
        if (!fs::exists(folder.path() / testCase.name)) folder.write(testCase.name, "x");
        if (testCase.old) makeOlder(folder.path() / testCase.name, std::chrono::hours(1));
    }
    fs::create_directory(folder.path() / ".relvo-Folder");
    makeOlder(folder.path() / ".relvo-Folder", std::chrono::hours(1));

    // A write holds its own temporary file while it lives, however old: a cleaning meanwhile leaves it.
    const auto destination = folder.write("releve.qif", "old");
    bool ownKept = false;
    ReplaceFailure failure;
    const bool written = replaceFileContent(
        destination,
        [&](const ByteWriter& write) {
            for (const auto& entry : fs::directory_iterator(folder.path())) {
                const std::string name = entry.path().filename().string();
                const bool listed = std::any_of(std::begin(cases), std::end(cases),
                                                [&](const auto& testCase) { return name == testCase.name; });
                if (listed || !name.starts_with(".relvo-") || fs::is_directory(entry.path())) continue;
                makeOlder(entry.path(), std::chrono::hours(1));
                removeAbandonedTemporaries(folder.path());
                ownKept = fs::exists(entry.path());
            }
            return write("new");
        },
        failure);
    EXPECT_TRUE(ownKept);
    EXPECT_TRUE(written);
    for (const auto& testCase : cases) {
        EXPECT_EQ(fs::exists(folder.path() / testCase.name), !testCase.removed) << testCase.name;
    }
    EXPECT_TRUE(fs::is_directory(folder.path() / ".relvo-Folder"));
    ::close(holder);
}

TEST(IsSameFile, FindsTheSourceUnderEveryName) {
    TempFolder folder;
    const auto source = folder.write("releve.tsv", "x");
    const auto other = folder.write("autre.tsv", "x");
    fs::create_hard_link(source, folder.path() / "dur.qif");
    fs::create_symlink("releve.tsv", folder.path() / "lien.qif");
    fs::create_directory(folder.path() / "sous");
    const struct {
        const char* name;
        fs::path destination;
        bool same;
    } cases[] = {
        {"the same path", source, true},
        {"another spelling", folder.path() / "sous" / ".." / "releve.tsv", true},
        {"a hard link", folder.path() / "dur.qif", true},
        {"a symbolic link", folder.path() / "lien.qif", true},
        {"another file of the same bytes", other, false},
        {"a file that does not exist yet", folder.path() / "nouveau.qif", false},
        {"an empty path", fs::path(), false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(isSameFile(source, row.destination), row.same);
    }
    // Neither exists yet: the same place all the same.
    EXPECT_TRUE(isSameFile(folder.path() / "a.tsv", folder.path() / "sous" / ".." / "a.tsv"));
}

TEST(ReplaceFileContent, FileInAFolderTheUserMayNotWriteIsRewrittenInPlace) {
    // The superuser may write any folder: the rewrite runs in a child that became "nobody".
    TempFolder folder;
    fs::permissions(folder.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                       fs::perms::others_read | fs::perms::others_exec);
    const auto file = folder.write("releve.ofx", "old content");
    ASSERT_EQ(::chown(file.c_str(), kNobody, kNobody), 0);
    struct stat before {};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const bool dropped = ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
        ReplaceFailure failure;
        const bool replaced = dropped && replaceFileContent(file, "new", failure);
        ::_exit(replaced ? 0 : 10 + failure.cause.value());
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(readBytes(file), "new");
    struct stat after {};
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "the same file, written over";
    EXPECT_EQ(entriesIn(folder.path()), 1u);
}

}  // namespace
}  // namespace relvo
