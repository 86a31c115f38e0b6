#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "support/TempFolder.h"
#include "text/FileIo.h"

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
    EXPECT_EQ(readFileBytes(folder.write("bytes.tsv", kAwkwardBytes)), kAwkwardBytes);
    EXPECT_EQ(readFileBytes(folder.write("empty.tsv", "")), std::optional<std::string>(""));
    EXPECT_EQ(readFileBytes(folder.path() / "missing.tsv"), std::nullopt);
    EXPECT_EQ(readFileBytes(folder.path()), std::nullopt) << "a folder is not a file";
    // A write-only kernel file: it opens (for root) but every read fails, which is no empty file.
    EXPECT_EQ(readFileBytes("/proc/self/clear_refs"), std::nullopt);
    // Devices are refused: /dev/zero would be read until memory runs out.
    EXPECT_EQ(readFileBytes("/dev/zero"), std::nullopt);
    EXPECT_EQ(readFileBytes("/dev/null"), std::nullopt);
}

TEST(ReadFileBytes, ReadsAPipeToItsEnd) {
    // What a shell's process substitution hands to the command line.
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    ASSERT_EQ(::write(ends[1], "a\tb", 3), 3);
    ::close(ends[1]);
    EXPECT_EQ(readFileBytes("/proc/self/fd/" + std::to_string(ends[0])), std::optional<std::string>("a\tb"));
    ::close(ends[0]);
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

}  // namespace
}  // namespace relvo
