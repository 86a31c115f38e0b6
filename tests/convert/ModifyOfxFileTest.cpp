/*
 * Checks the in-place rewrite of an OFX statement. When it can read the file, modifyOfxFile
 * returns the rewritten text and whether the file is an OFX statement, and writeModifiedOfx then
 * puts that text back at the same path. The cases show the rewrite moving NAME to MEMO for notes,
 * turning decimal commas in amounts into points, ending lines with CR LF and adding one empty line
 * per run. The writer refuses text that is no OFX statement, a failed write leaves the file and
 * folder unchanged, and the file's permissions survive the rewrite.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "convert/OfxFileModification.h"
#include "ofx/ModifyOfxStatement.h"
#include "support/TempFolder.h"

namespace relvo {
namespace {

using test::readBytes;
using test::TempFolder;

// One run of the rewrite as the window and the command line make it; false when any step failed.
bool rewrite(const std::filesystem::path& path, CommentField commentField, DecimalSeparator decimalSeparator) {
    // The write runs only when the read gave a statement. Its text is written even when
    // isOfxStatement is false, which leaves writeModifiedOfx to refuse it.
    const auto statement = modifyOfxFile(path, commentField, decimalSeparator);
    return statement && writeModifiedOfx(path, statement->modifiedText);
}

struct LineEndCase {
    const char* name;
    const char* file;
    const char* afterOneRun;
};

// Each case gives the starting bytes and the file after one run with notes and a point. NAME
// becomes MEMO and a comma in TRNAMT becomes a point, while the comma inside the MEMO text stays.
constexpr LineEndCase kLineEndCases[] = {
    {"CR LF lines gain one empty line", "<OFX>\r\n<STMTTRN><TRNAMT>-1,5<NAME>A,1\r\n</OFX>\r\n",
     "<OFX>\r\n<STMTTRN><TRNAMT>-1.5<MEMO>A,1\r\n</OFX>\r\n\r\n"},
    {"lone CR lines come back with CR LF", "<OFX>\r<STMTTRN><NAME>A\r</OFX>\r",
     "<OFX>\r\n<STMTTRN><MEMO>A\r\n</OFX>\r\n\r\n"},
    {"LF-only lines are one line: LFs kept, CR LF twice at the end", "<OFX>\n<STMTTRN><NAME>A\n</OFX>\n",
     "<OFX>\n<STMTTRN><MEMO>A\n</OFX>\n\r\n\r\n"},
    {"a last line without end gets one", "<OFX>\r\n</OFX>", "<OFX>\r\n</OFX>\r\n\r\n"},
};

TEST(ModifyOfxFileTest, EachRunAddsOneEmptyLineAndNothingElse) {
    for (const auto& testCase : kLineEndCases) {
        SCOPED_TRACE(testCase.name);
        const TempFolder folder;
        const auto path = folder.write("releve.ofx", testCase.file);

        ASSERT_TRUE(rewrite(path, CommentField::notes, DecimalSeparator::point));
        EXPECT_EQ(readBytes(path), testCase.afterOneRun);
        ASSERT_TRUE(rewrite(path, CommentField::notes, DecimalSeparator::point));
        // A second run changes nothing except one more CR LF at the end.
        EXPECT_EQ(readBytes(path), std::string(testCase.afterOneRun) + "\r\n");
        // Only the statement is left in the folder: no temporary file stays behind.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
    }
}

TEST(ModifyOfxFileTest, ReadsBeyondTheOpenLimitAndKeepsPermissions) {
    const TempFolder folder;
    std::string amounts = "<OFX>";
    // 7000 repeats of 11 bytes make 77,000 bytes, past the 65,536 the comment mentions.
    for (int index = 0; index < 7'000; ++index) amounts += "<TRNAMT>1,5";  // beyond 65,536 bytes
    const auto path = folder.write("releve.ofx", amounts + "\r\n");
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);

    ASSERT_TRUE(rewrite(path, CommentField::notes, DecimalSeparator::point));
    std::string expected = amounts;
    // Every comma in this file sits in an amount, so each one becomes a point.
    for (char& character : expected) character = character == ',' ? '.' : character;
    // The single line keeps its CR LF and gains one empty line.
    EXPECT_EQ(readBytes(path), expected + "\r\n\r\n");
    struct stat status {};
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    // Masking with 07777 compares the permission bits together with the setuid, setgid and sticky
    // bits.
    EXPECT_EQ(status.st_mode & 07777, 0640u);
}

TEST(ModifyOfxFileTest, FileThatIsNoOfxStatementIsNeverWritten) {
    // Three readable files with no OFX statement: a TSV whose label holds a comma, binary bytes
    // built with an explicit length so their NUL bytes stay, and an empty file.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"a TSV statement", "Date\tLibell\xE9\tMontant\r\n28/05/2007\tCARTE, X\t-45,30\r\n"},
        {"a picture", std::string("\x89PNG\r\n\x1A\n\0\0\rIHDR,.", 17)},
        {"an empty file", ""},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const TempFolder folder;
        const auto path = folder.write("releve.ofx", testCase.bytes);
        const auto statement = modifyOfxFile(path, CommentField::notes, DecimalSeparator::point);
        // Reading succeeds, so a value comes back; only isOfxStatement says the content cannot be
        // used.
        ASSERT_TRUE(statement);
        EXPECT_FALSE(statement->isOfxStatement);
        // Even a caller that writes all the same writes nothing.
        EXPECT_FALSE(writeModifiedOfx(path, statement->modifiedText));
        EXPECT_EQ(readBytes(path), testCase.bytes);
    }
}

TEST(ModifyOfxFileTest, UnreadablePathGivesNothing) {
    const TempFolder folder;
    EXPECT_FALSE(modifyOfxFile(folder.path() / "absent.ofx", CommentField::notes, DecimalSeparator::point));
    // A folder is refused like an absent path, and nothing is created inside it.
    EXPECT_FALSE(modifyOfxFile(folder.path(), CommentField::notes, DecimalSeparator::point)) << "a folder";
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

TEST(ModifyOfxFileTest, FailedRewriteLeavesEverythingAsItWas) {
    const TempFolder folder;
    const auto notAFolder = folder.write("releve.ofx", "<OFX>\r\n");
    std::filesystem::create_directory(folder.path() / "dossier.ofx");

    // A path under a regular file, and a folder where a file is expected.
    EXPECT_FALSE(writeModifiedOfx(notAFolder / "releve.ofx", "<OFX>"));
    EXPECT_FALSE(writeModifiedOfx(folder.path() / "dossier.ofx", "<OFX>"));
    EXPECT_EQ(readBytes(notAFolder), "<OFX>\r\n");
    EXPECT_TRUE(std::filesystem::is_directory(folder.path() / "dossier.ofx"));
    // Only the file and the folder remain: a failed write leaves no temporary file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 2);

    // A file that can be read on a read-only file system, even for root.
    const std::filesystem::path readOnly = "/proc/version";
    const std::string before = readBytes(readOnly);
    // An empty read would make the comparison below prove nothing.
    ASSERT_FALSE(before.empty());
    EXPECT_FALSE(rewrite(readOnly, CommentField::notes, DecimalSeparator::point));
    EXPECT_EQ(readBytes(readOnly), before);
}

}  // namespace
}  // namespace relvo
