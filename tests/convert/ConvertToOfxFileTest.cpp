/*
 * Checks that convertFileToOfxFile turns a source file into a destination file, and checks the
 * FITIDs that convertTextToOfx gives each operation. Each file test calls the convertFile helper
 * with a fixed moment and default options. It then reads the outcome's kind, its refused field and
 * its ofxText, and counts the folder's entries to prove what was or was not written. The cases fix
 * an order of checks: the opened flag comes before any read, the read comes before the identity,
 * and the statement's content comes before the identity's completeness. The FITID tests show an
 * identifier built from an operation's hash and its rank among identical operations, unaffected by
 * options, identity or clock.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "convert/OfxFileConversion.h"
#include "ofx/ConvertOfxTestSupport.h"
#include "ofx/Fitid.h"
#include "support/TempFolder.h"

namespace relvo {
namespace {

namespace fs = std::filesystem;
using Kind = OfxConversionOutcome::Kind;
using test::fitidsOf;
using test::kExampleIdentity;
using test::kExampleMoment;
using test::makeFitid;
using test::operationHash;
using test::readBytes;
using test::TempFolder;
using test::tsvStatement;

// Two operations under the heading that tsvStatement adds, with amounts using a decimal comma. The
// same bytes serve both as a source file and as the reference input of convertTextToOfx.
const std::string kStatement = tsvStatement({"28/05/2007\tCARTE ABC\t-45,30", "27/05/2007\tVIR\t100"});

std::size_t entriesIn(const fs::path& folder) {
    // Counts only the folder's direct entries. Each test compares this count with the files it
    // made itself, so a leftover temporary file or an unwanted output raises it.
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

// Fixes the options to the default and the moment to kExampleMoment, so a file conversion can be
// compared byte for byte with convertTextToOfx on the same inputs.
OfxConversionOutcome convertFile(bool opened, const fs::path& source, const fs::path& destination,
                                 const BankIdentity& identity = kExampleIdentity) {
    return convertFileToOfxFile(opened, source, destination, {}, identity, kExampleMoment);
}

TEST(ConvertFileToOfxFile, WritesTheDocumentWholeOverAnOldFile) {
    const TempFolder folder;
    const auto source = folder.write("releve.tsv", kStatement);
    // The old destination holds 5000 bytes. The whole-file equality below fails if any tail of
    // them remains after the new document.
    const auto destination = folder.write("releve.ofx", std::string(5000, 'x'));

    const auto outcome = convertFile(true, source, destination);
    ASSERT_EQ(outcome.kind, Kind::Converted);
    EXPECT_EQ(readBytes(destination), outcome.ofxText);
    // The file path adds nothing to the document: it equals the text conversion of the same bytes
    // with the same identity and moment.
    EXPECT_EQ(outcome.ofxText, convertTextToOfx(kStatement, {}, kExampleIdentity, kExampleMoment).ofxText);
    EXPECT_EQ(readBytes(source), kStatement);
    // The two entries are the source and the destination; a leftover temporary file would make
    // three.
    EXPECT_EQ(entriesIn(folder.path()), 2u) << "no temporary file is left";
}

TEST(ConvertFileToOfxFile, NoSourceOpenedReadsNothing) {
    const TempFolder folder;
    // The identity passed here is empty, yet the kind is NoSourceOpened, so the opened flag is
    // looked at first. The folder stays empty, so no destination is created.
    const auto outcome = convertFile(false, folder.path() / "absent.tsv", folder.path() / "releve.ofx", {});
    EXPECT_EQ(outcome.kind, Kind::NoSourceOpened);
    EXPECT_TRUE(fs::is_empty(folder.path()));
}

TEST(ConvertFileToOfxFile, SourceThatCannotBeOpenedWritesNothing) {
    const TempFolder folder;
    // A folder with a statement's name exists but cannot be read as a file, unlike the absent
    // path, which does not exist at all.
    fs::create_directory(folder.path() / "dossier.tsv");
    for (const fs::path& source : {folder.path() / "absent.tsv", folder.path() / "dossier.tsv"}) {
        SCOPED_TRACE(source.string());
        // Read before the identity is looked at: an empty identity does not hide it.
        EXPECT_EQ(convertFile(true, source, folder.path() / "releve.ofx", {}).kind, Kind::CannotOpenSource);
    }
    // Only the dossier.tsv folder remains: neither attempt created releve.ofx.
    EXPECT_EQ(entriesIn(folder.path()), 1u);
}

// One incomplete identity and the field expected to be reported for it. The identity's four
// strings are in the order bank code, branch code, account number, key.
struct IdentityCase {
    const char* name;
    BankIdentity identity;
    BankIdentityField firstEmpty;
};

TEST(ConvertFileToOfxFile, FirstEmptyIdentityFieldAfterTheSourceIsRead) {
    // When several fields are empty, the first in that order is reported: with the branch code and
    // the key both empty, branchCode comes back.
    const IdentityCase cases[] = {
        {"all empty: the bank code", {}, BankIdentityField::bankCode},
        {"bank code", {"", "11111", "1234567A123", "11"}, BankIdentityField::bankCode},
        {"branch code", {"12345", "", "1234567A123", "11"}, BankIdentityField::branchCode},
        {"branch code before the key", {"12345", "", "1234567A123", ""}, BankIdentityField::branchCode},
        {"account number", {"12345", "11111", "", "11"}, BankIdentityField::accountNumber},
        {"key", {"12345", "11111", "1234567A123", ""}, BankIdentityField::ribKey},
    };
    const TempFolder folder;
    const auto statement = folder.write("releve.tsv", kStatement);
    // A readable file that holds no statement line, so it must give NoOperation even with an
    // identity that would otherwise be refused.
    const auto notAStatement = folder.write("notes.txt", "bonjour\r\n");
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const auto outcome = convertFile(true, statement, folder.path() / "releve.ofx", testCase.identity);
        EXPECT_EQ(outcome.kind, Kind::BankIdentityIncomplete);
        EXPECT_EQ(outcome.refusedField, testCase.firstEmpty);
        EXPECT_TRUE(outcome.ofxText.empty());
        // A file that is not a statement is reported as such whatever the identity.
        EXPECT_EQ(convertFile(true, notAStatement, folder.path() / "releve.ofx", testCase.identity).kind,
                  Kind::NoOperation);
    }
    // Only the two sources written above remain.
    EXPECT_EQ(entriesIn(folder.path()), 2u) << "nothing written";
}

TEST(ConvertFileToOfxFile, UnwritableDestinationChangesNothing) {
    const TempFolder folder;
    const auto source = folder.write("releve.tsv", kStatement);
    fs::create_directory(folder.path() / "dossier.ofx");
    // None of these paths can become a regular file: a missing parent, a regular file used as a
    // folder, an existing folder and an empty path.
    const fs::path destinations[] = {
        folder.path() / "absent" / "releve.ofx",  // a missing folder
        source / "releve.ofx",                    // under a regular file
        folder.path() / "dossier.ofx",            // a folder
        fs::path(),                               // no path at all
    };
    for (const auto& destination : destinations) {
        SCOPED_TRACE(destination.string());
        const auto outcome = convertFile(true, source, destination);
        EXPECT_EQ(outcome.kind, Kind::CannotWriteDestination);
        EXPECT_TRUE(outcome.ofxText.empty());
    }
    EXPECT_EQ(readBytes(source), kStatement);
    // The existing folder gets no file put inside it.
    EXPECT_TRUE(fs::is_empty(folder.path() / "dossier.ofx"));
    // Only the source and dossier.ofx remain.
    EXPECT_EQ(entriesIn(folder.path()), 2u);
}

TEST(ConvertFileToOfxFile, DestinationThatIsTheSourceIsRefusedAndNothingWritten) {
    const TempFolder folder;
    const auto source = folder.write("releve.tsv", kStatement);
    // The hard link shares the source's file, so comparing path strings cannot catch it. The
    // relative symbolic link resolves inside the folder to releve.tsv.
    fs::create_hard_link(source, folder.path() / "lien-dur.ofx");
    fs::create_symlink("releve.tsv", folder.path() / "lien.ofx");
    fs::create_directory(folder.path() / "sous");
    // Every destination names the source file, through "." or "..", a hard link or a symbolic
    // link, and each is refused before anything is written.
    const fs::path destinations[] = {
        source,                              // the same path
        folder.path() / "." / "releve.tsv",  // another spelling of it
        folder.path() / "sous" / ".." / "releve.tsv",
        folder.path() / "lien-dur.ofx",  // a hard link to it
        folder.path() / "lien.ofx",      // a symbolic link to it
    };
    for (const auto& destination : destinations) {
        SCOPED_TRACE(destination.string());
        const auto outcome = convertFile(true, source, destination);
        EXPECT_EQ(outcome.kind, Kind::DestinationIsSource);
        EXPECT_TRUE(outcome.ofxText.empty());
    }
    EXPECT_EQ(readBytes(source), kStatement);
    // The source, both links and the sous folder: no file was added.
    EXPECT_EQ(entriesIn(folder.path()), 4u);
}

TEST(ConvertFileToOfxFile, IdentityThatFailsThePreferencesChecksNeverReachesTheFile) {
    struct RefusedCase {
        const char* name;
        BankIdentity identity;
        BankIdentityField field;
    };
    // Complete identities refused for their content: a four-digit bank code, markup characters,
    // control and NUL bytes, and a line break in the key. The reported field is the one holding
    // the bad value.
    const RefusedCase cases[] = {
        {"bank code of four digits", {"1234", "11111", "1234567A123", "11"}, BankIdentityField::bankCode},
        {"bank code with markup", {"<X>&", "11111", "1234567A123", "11"}, BankIdentityField::bankCode},
        {"bank code of binary bytes",
         {std::string("\x01\xFF\0\x7F"
                      "9",
                      5),
          "1", "1", "1"},
         BankIdentityField::bankCode},
        {"branch code with a tag", {"12345", "<B>", "1234567A123", "11"}, BankIdentityField::branchCode},
        {"account number with an ampersand", {"12345", "11111", "A&B", "11"}, BankIdentityField::accountNumber},
        {"key with a line break", {"12345", "11111", "1234567A123", "1\n"}, BankIdentityField::ribKey},
    };
    const TempFolder folder;
    const auto statement = folder.write("releve.tsv", kStatement);
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const auto outcome = convertFile(true, statement, folder.path() / "releve.ofx", testCase.identity);
        EXPECT_EQ(outcome.kind, Kind::BankIdentityInvalid);
        EXPECT_EQ(outcome.refusedField, testCase.field);
        EXPECT_TRUE(outcome.ofxText.empty());
    }
    // Only the source statement remains.
    EXPECT_EQ(entriesIn(folder.path()), 1u) << "nothing written";
}

// Two statements of the same account: the second one starts with operations of the first.
const std::vector<std::string> kMarch = {
    "05/03/2024\tPRLV SEPA EDF\t-80,00",          "02/03/2024\tPAIEMENT PAR CARTE CAFE\t-3,50",
    "02/03/2024\tPAIEMENT PAR CARTE CAFE\t-3,50", "02/03/2024\tPAIEMENT PAR CARTE CAFE\t-3,50",
    "01/03/2024\tVIR SALAIRE\t2345,67",
};
// Newest first, like kMarch. Its second and third lines repeat kMarch's first two, while its first
// line has the card payment's label and amount on a later day.
const std::vector<std::string> kMarchOverlap = {
    "09/03/2024\tPAIEMENT PAR CARTE CAFE\t-3,50",
    "05/03/2024\tPRLV SEPA EDF\t-80,00",
    "02/03/2024\tPAIEMENT PAR CARTE CAFE\t-3,50",
};

TEST(ConvertTsvToOfxFitid, UniqueWithinAFileOfIdenticalOperations) {
    // The three identical card payments share one hash and differ only in rank: fitids[1], [2] and
    // [3] take ranks 0, 1 and 2, so all five FITIDs are distinct.
    const auto fitids = fitidsOf(convertTextToOfx(tsvStatement(kMarch), {}, kExampleIdentity, kExampleMoment).ofxText);
    ASSERT_EQ(fitids.size(), 5u);
    EXPECT_EQ((std::set<std::string>(fitids.begin(), fitids.end())).size(), 5u);
    EXPECT_EQ(fitids[1], makeFitid(operationHash("02/03/2024", "PAIEMENT PAR CARTE CAFE", "-3,50"), 0));
    EXPECT_EQ(fitids[3], makeFitid(operationHash("02/03/2024", "PAIEMENT PAR CARTE CAFE", "-3,50"), 2));
}

TEST(ConvertTsvToOfxFitid, SameOperationSameFitidAcrossStatements) {
    const auto march = fitidsOf(convertTextToOfx(tsvStatement(kMarch), {}, kExampleIdentity, kExampleMoment).ofxText);
    // Options, identity and clock do not enter the FITID.
    const auto overlap =
        fitidsOf(convertTextToOfx(tsvStatement(kMarchOverlap), {true, CommentField::name, std::nullopt},
                                  BankIdentity{"99999", "9", "9", "9"}, LocalDateTime{2030, 1, 1})
                     .ofxText);
    ASSERT_EQ(march.size(), 5u);
    ASSERT_EQ(overlap.size(), 3u);
    EXPECT_EQ(overlap[1], march[0]) << "the direct debit";
    // The card payment is the only one of its kind in the overlap, so it has rank 0 and matches
    // the first of the three in kMarch, also rank 0.
    EXPECT_EQ(overlap[2], march[1]) << "the first of the identical card payments";
    // The same label and amount dated 09/03 gives another hash.
    EXPECT_EQ(std::set<std::string>(march.begin(), march.end()).count(overlap[0]), 0u)
        << "a new payment on another day is new";
}

// Operations are read by small batches: ranks and lines left out keep the file's order across them.
TEST(ConvertTsvToOfxFitid, RanksAndLinesLeftOutFollowTheFileOrderInLongStatements) {
    // The statement has 40 identical CAFE operations, interleaved with 14 zero-amount lines (index
    // 0, 3, ... 39), 10 blank lines (index 0, 4, ... 36) and 6 distinct THE lines (index 0, 7, ...
    // 35).
    std::vector<std::string> lines;
    std::vector<SkippedLine> expectedSkipped;
    for (int index = 0; index < 40; ++index) {
        lines.push_back("02/03/2024\tCAFE\t-3,50");
        if (index % 3 == 0) {
            lines.push_back("02/03/2024\tRIEN\t0");
            expectedSkipped.push_back(
                {static_cast<int>(lines.size()) + 1, SkipReason::zeroAmount});  // after the heading
        }
        if (index % 4 == 0) lines.push_back("");
        if (index % 7 == 0) lines.push_back("02/03/2024\tTHE " + std::to_string(index) + "\t-2");
    }
    const auto outcome = convertTextToOfx(tsvStatement(lines), {}, kExampleIdentity, kExampleMoment);
    const auto cafe = operationHash("02/03/2024", "CAFE", "-3,50");
    std::vector<std::string> cafeFitids;
    for (const std::string& fitid : fitidsOf(outcome.ofxText)) {
        // Keeps the FITIDs whose first 16 characters match the CAFE operation's rank-0 FITID. The
        // count of 40 below shows that this prefix is the same at every rank.
        if (fitid.starts_with(makeFitid(cafe, 0).substr(0, 16))) cafeFitids.push_back(fitid);
    }
    ASSERT_EQ(cafeFitids.size(), 40u);
    // The nth CAFE FITID in document order must have rank n, so ranks keep counting across batches
    // instead of restarting.
    for (std::size_t rank = 0; rank < cafeFitids.size(); ++rank) EXPECT_EQ(cafeFitids[rank], makeFitid(cafe, rank));
    // 46 transactions: 40 CAFE and 6 THE. Zero-amount and blank lines produce none.
    EXPECT_EQ(fitidsOf(outcome.ofxText).size(), 40u + 6u);
    // Only the 14 zero-amount lines are reported, in file order; blank lines are not listed.
    EXPECT_EQ(outcome.skippedLines, expectedSkipped);
}

// With the moment fixed, nothing in the output varies between runs, so the two documents are
// identical bytes.
TEST(ConvertTsvToOfxFitid, ConvertingTwiceGivesTheSameBytes) {
    const std::string bytes = tsvStatement(kMarch);
    EXPECT_EQ(convertTextToOfx(bytes, {}, kExampleIdentity, kExampleMoment).ofxText,
              convertTextToOfx(bytes, {}, kExampleIdentity, kExampleMoment).ofxText);
}

}  // namespace
}  // namespace relvo
