// Every reader and writer of the logic fed with each bad file of badContents(): each gives its
// specified result, and no file but the one a writer is there to write ever changes.

#include <gtest/gtest.h>

#include <optional>
#include <unordered_set>

#include "convert/OfxFileConversion.h"
#include "convert/OfxFileModification.h"
#include "ofx/ConvertToOfx.h"
#include "ofx/ModifyOfxStatement.h"
#include "ofx/OfxLayout.h"
#include "qif/BuildQifText.h"
#include "read/SourceText.h"
#include "read/StatementFormats.h"
#include "robustness/BadContents.h"
#include "robustness/ByteChecks.h"
#include "robustness/FolderSnapshot.h"
#include "settings/Settings.h"
#include "support/CliRun.h"
#include "support/TempFolder.h"

namespace relvo::robustness {

using test::CurrentFolderGuard;

namespace {

using test::readBytes;
using test::TempFolder;

// The header lines end with LF, while the body after <OFX> must hold no line break at all, as
// checked in the OFX conversion test.
constexpr std::string_view kOfxHeader =
    "OFXHEADER:100\nDATA:OFXSGML\nVERSION:102\nSECURITY:NONE\nENCODING:USASCII\nCHARSET:1252\n"
    "COMPRESSION:NONE\nOLDFILEUID:NONE\nNEWFILEUID:NONE\n<OFX>";

// Every FITID of the document: at most 32 characters of A-Z, a-z, 0-9 and "-", none twice.
::testing::AssertionResult fitidsAreUniqueAndPlain(std::string_view document) {
    // The string_views in the set point into the caller's document, which outlives this function.
    constexpr std::string_view kTag = "<FITID>";
    std::unordered_set<std::string_view> seen;
    // Each search restarts from found, which already points past the previous tag.
    for (std::size_t found = document.find(kTag); found != std::string_view::npos; found = document.find(kTag, found)) {
        found += kTag.size();
        // When no '<' follows, npos minus found is still a huge count, so substr takes the rest of
        // the document.
        const std::string_view fitid = document.substr(found, document.find('<', found) - found);
        // An empty value, one above 32 characters, or one with any character outside the set
        // fails; "AB_1" fails on its underscore.
        const bool plain = !fitid.empty() && fitid.size() <= 32 &&
                           fitid.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-") ==
                               std::string_view::npos;
        if (!plain) return ::testing::AssertionFailure() << "FITID \"" << fitid << "\" is not plain";
        // insert returns false in .second when the same FITID was already seen.
        if (!seen.insert(fitid).second) return ::testing::AssertionFailure() << "FITID " << fitid << " is repeated";
    }
    return ::testing::AssertionSuccess();
}

// Reading from the file and from the bytes must find the same operations, and neither may change
// the folder.
TEST(BadContentTest, TsvReadingFindsTheOperationsOfEveryFile) {
    for (const BadContent& content : badContents()) {
        SCOPED_TRACE(content.name);
        const TempFolder folder;
        const auto path = folder.write("releve.tsv", content.bytes);
        const FolderSnapshot before(folder.path());

        // The file reader's operations are compared with those readStatement finds in the same
        // bytes.
        const auto statement = readStatementFile(path);
        ASSERT_TRUE(statement);
        EXPECT_EQ(statement->operationLineCount, static_cast<int>(content.operations));
        EXPECT_TRUE(statement->operations == readStatement(content.bytes).operations);

        // The source is read explicitly as a TSV statement; its kept bytes must equal the file's
        // bytes.
        const SourceReading reading = readSourceText(path, SourceKind::tsvStatement, std::nullopt);
        ASSERT_EQ(reading.kind, SourceReading::Kind::Read);
        EXPECT_TRUE(sameBytes(reading.source.bytes, content.bytes));
        EXPECT_EQ(reading.source.operationLineCount, static_cast<int>(content.operations));
        EXPECT_TRUE(FolderSnapshot(folder.path()).sameAs(before));
    }
}

// Default options, as opposed to the first-only options built below.
TEST(BadContentTest, QifConversionGivesTheSpecifiedTextFromFileAndBytes) {
    const QifConversionOptions every;
    for (const BadContent& content : badContents()) {
        SCOPED_TRACE(content.name);
        const TempFolder folder;
        const auto path = folder.write("releve.tsv", content.bytes);
        const FolderSnapshot before(folder.path());

        // Converting from the file and from the bytes must give the same kind and the same text,
        // whether converted or refused.
        const QifConversionOutcome outcome = buildQifText(path, every);
        const QifConversionOutcome fromBytes = buildQifTextFromStatement(readStatement(content.bytes), every);
        ASSERT_EQ(outcome.kind, content.qif);
        EXPECT_EQ(fromBytes.kind, outcome.kind);
        EXPECT_TRUE(sameBytes(fromBytes.qifText, outcome.qifText));
        if (outcome.kind == QifConversionOutcome::Kind::Converted) {
            EXPECT_EQ(outcome.convertedCount, content.qifCount);
            EXPECT_EQ(outcome.skippedLines, content.qifSkipped);
            EXPECT_TRUE(outcome.qifText.starts_with("!Type:Bank\r\n"));
            EXPECT_TRUE(outcome.qifText.ends_with("\r\n"));
            // Each record is counted as a CR LF followed by "^", the pattern a record ending at
            // the start of a line gives.
            EXPECT_EQ(occurrences(outcome.qifText, "\r\n^"), content.qifRecords);
            for (const std::string& piece : content.qifPieces) EXPECT_TRUE(holds(outcome.qifText, piece));
        }

        // The first operation alone: refused when it is all the statement has.
        QifConversionOptions first;
        // Asks for the first operation line only, with availableCount set to the content's number
        // of operation lines.
        first.convertAll = false;
        first.requestedCount = 1;
        first.availableCount = static_cast<int>(content.operations);
        const QifConversionOutcome firstOnly = buildQifText(path, first);
        // With zero or one operation line, asking for just the first is expected to be
        // CountTooLarge.
        if (content.operations <= 1) {
            EXPECT_EQ(firstOnly.kind, QifConversionOutcome::Kind::CountTooLarge);
        } else {
            // The first line gives a record; left out, it leaves nothing to write, and is refused.
            const Statement statement = readStatement(content.bytes);
            // operationLine 0 means the first operation line gives a record; when it does not, or
            // there are no operations, keeping only that line leaves nothing and the outcome is
            // NoOperation with empty text.
            if (statement.operations.empty() || statement.operations.front().operationLine != 0) {
                EXPECT_EQ(firstOnly.kind, QifConversionOutcome::Kind::NoOperation);
                EXPECT_EQ(firstOnly.qifText, "");
            } else {
                ASSERT_EQ(firstOnly.kind, QifConversionOutcome::Kind::Converted);
                EXPECT_EQ(firstOnly.convertedCount, 1);
                EXPECT_TRUE(firstOnly.skippedLines.empty());
                EXPECT_EQ(occurrences(firstOnly.qifText, "\r\n^"), 1u);
            }
        }
        // Neither conversion writes anything: the QIF text is only returned.
        EXPECT_TRUE(FolderSnapshot(folder.path()).sameAs(before));
    }
}

TEST(BadContentTest, OfxConversionWritesTheSpecifiedDocumentOrNothing) {
    using Kind = OfxConversionOutcome::Kind;
    for (const BadContent& content : badContents()) {
        SCOPED_TRACE(content.name);
        const TempFolder folder;
        const auto source = folder.write("releve.tsv", content.bytes);
        const auto destination = folder.path() / "releve.ofx";
        const FolderSnapshot before(folder.path());

        // The file conversion writes the destination; the bytes conversion only returns the text,
        // and both must agree.
        const OfxConversionOutcome outcome =
            convertFileToOfxFile(true, source, destination, {}, kIdentity, kServerTime);
        const OfxConversionOutcome fromBytes = convertTextToOfx(content.bytes, {}, kIdentity, kServerTime);
        ASSERT_EQ(outcome.kind, content.ofx);
        EXPECT_EQ(fromBytes.kind, outcome.kind);
        EXPECT_TRUE(sameBytes(fromBytes.ofxText, outcome.ofxText));
        // A refused conversion must leave the folder exactly as it was, with no destination.
        if (outcome.kind != Kind::Converted) {
            EXPECT_TRUE(FolderSnapshot(folder.path()).sameAs(before));
            continue;
        }
        // On success releve.ofx is the only file allowed to appear, and it holds exactly the
        // returned text.
        EXPECT_TRUE(FolderSnapshot(folder.path()).sameAs(before, {"releve.ofx"}));
        EXPECT_TRUE(sameBytes(readBytes(destination), outcome.ofxText));

        const std::string& document = outcome.ofxText;
        EXPECT_TRUE(document.starts_with(kOfxHeader));
        // The search starts after the header, so the header's own LF ends are allowed.
        EXPECT_EQ(document.find_first_of("\r\n", kOfxHeader.size()), std::string::npos) << "a line break in the body";
        EXPECT_TRUE(document.ends_with("</BANKMSGSRSV1></OFX>"));
        EXPECT_EQ(occurrences(document, "<STMTTRN><TRNTYPE>"), content.ofxRecords);
        EXPECT_TRUE(fitidsAreUniqueAndPlain(document));
        EXPECT_EQ(outcome.skippedLines, content.ofxSkipped);
        for (const std::string& piece : content.ofxPieces) EXPECT_TRUE(holds(document, piece));
        // Laying out for display may add text but must keep the number of transactions.
        EXPECT_EQ(countOfxTransactions(layoutOfxForDisplay(document, document)), countOfxTransactions(document));
    }
}

// The two choices cover both comment fields and both decimal separators.
TEST(BadContentTest, OfxLayoutAndModificationKeepTheTextAndRewriteOnlyTheirFile) {
    struct Choice {
        CommentField comment;
        DecimalSeparator separator;
    };
    constexpr Choice kChoices[] = {{CommentField::notes, DecimalSeparator::point},
                                   {CommentField::name, DecimalSeparator::comma}};
    for (const BadContent& content : badContents()) {
        SCOPED_TRACE(content.name);
        const TempFolder folder;
        const auto path = folder.write("releve.ofx", content.bytes);
        const FolderSnapshot before(folder.path());

        const auto source = readSourceText(path);
        ASSERT_TRUE(source);
        const std::string shown = layoutOfxForDisplay(source->text, source->text);
        // Laying out only adds text, so the shown text is never shorter than the source.
        EXPECT_GE(shown.size(), source->text.size());
        EXPECT_EQ(countOfxTransactions(shown), countOfxTransactions(source->text));

        // Whether the text looks like an OFX statement decides which branch each choice is checked
        // against.
        const bool isOfx = looksLikeOfxStatement(source->text);
        std::optional<ModifiedOfxStatement> firstChoice;
        for (const Choice& choice : kChoices) {
            // modifyOfxFile only reads; the snapshot after the loop proves neither choice wrote
            // the file.
            auto modified = modifyOfxFile(path, choice.comment, choice.separator);
            ASSERT_TRUE(modified);
            EXPECT_EQ(modified->isOfxStatement, isOfx);
            const std::string& text = modified->modifiedText;
            if (isOfx) {
                // Only amounts and comment tags may change, and every OFX-looking content here has
                // an amount each choice changes.
                EXPECT_TRUE(onlyAmountsAndCommentTagsDiffer(source->text, text));
                EXPECT_NE(text, source->text) << "each choice changes an amount of these statements";
                EXPECT_EQ(countOfxTransactions(modified->viewText), countOfxTransactions(text));
            } else {
                EXPECT_TRUE(text.empty());
                // writeModifiedOfx must return false for this file, and the snapshot below shows
                // it left the file unchanged.
                EXPECT_FALSE(writeModifiedOfx(path, text)) << "a file that is no OFX statement is never written";
            }
            // The file-level and text-level modifications must give the same text.
            EXPECT_TRUE(
                sameBytes(modifyOfxStatement(source->text, choice.comment, choice.separator).modifiedText, text));
            // Keeps the first choice, notes with point, for the write below; it is moved only
            // after every check on it is done.
            if (!firstChoice) firstChoice = std::move(*modified);
        }
        EXPECT_TRUE(FolderSnapshot(folder.path()).sameAs(before));
        // Only OFX statements go on to be written.
        if (!isOfx) continue;

        // The write happens after the no-change check, so the only file then allowed to differ is
        // releve.ofx, which holds the text followed by CR LF.
        ASSERT_TRUE(writeModifiedOfx(path, firstChoice->modifiedText));
        EXPECT_TRUE(sameBytes(readBytes(path), firstChoice->modifiedText + "\r\n"));
        EXPECT_TRUE(FolderSnapshot(folder.path()).sameAs(before, {"releve.ofx"}));
    }
}

TEST(BadContentTest, ConfigurationFileIsReadByLineNumberAndNeverRewrittenByReading) {
    for (const BadContent& content : badContents()) {
        SCOPED_TRACE(content.name);
        // Declared before the TempFolder, so it is destroyed after it.
        const CurrentFolderGuard currentFolder;
        const TempFolder folder;
        const auto file = folder.write("config_Relvo.ini", content.bytes);
        const FolderSnapshot before(folder.path());

        // settingsFilePath(folder.path()) names config_Relvo.ini, the only file the save below may
        // change.
        const Settings loaded = loadSettings(settingsFilePath(folder.path()));
        // content.settings holds the values this content is specified to load as; parsing the
        // bytes must give the same.
        EXPECT_TRUE(loaded == content.settings);
        EXPECT_TRUE(parseSettings(content.bytes) == loaded);
        // Loading must never rewrite the configuration file, whatever its bytes.
        EXPECT_TRUE(FolderSnapshot(folder.path()).sameAs(before));

        // Saved again, the values come back the same from a file of eleven CR LF lines.
        ASSERT_TRUE(saveSettings(settingsFilePath(folder.path()), loaded));
        const std::string saved = readBytes(file);
        EXPECT_TRUE(sameBytes(saved, settingsFileText(loaded)));
        // The saved file has exactly eleven CR LF line ends, whatever the bad file had.
        EXPECT_EQ(occurrences(saved, "\r\n"), 11u);
        // Loading the saved file gives back the same values, so saving and loading round-trip.
        EXPECT_TRUE(loadSettings(settingsFilePath(folder.path())) == loaded);
        EXPECT_TRUE(FolderSnapshot(folder.path()).sameAs(before, {"config_Relvo.ini"}));
    }
}

}  // namespace
}  // namespace relvo::robustness
