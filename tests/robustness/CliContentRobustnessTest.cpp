// relvo-convert run in-process on each bad file of badContents(): each command gives the exit
// status and bytes its logic gives, and only the file it is there to write changes.

#include <gtest/gtest.h>

#include "convert/OfxFileModification.h"
#include "ofx/ConvertToOfx.h"
#include "ofx/ModifyOfxStatement.h"
#include "ofx/OfxLayout.h"
#include "qif/BuildQifText.h"
#include "qif/QifMessages.h"
#include "read/SourceText.h"
#include "read/StatementFormats.h"
#include "robustness/BadContents.h"
#include "robustness/ByteChecks.h"
#include "robustness/FolderSnapshot.h"
#include "settings/Settings.h"
#include "statement/SkippedLinesText.h"
#include "support/CliRun.h"
#include "support/TempFolder.h"
#include "text/TextReplace.h"

namespace relvo::robustness {

using test::CliRun;
using test::CurrentFolderGuard;
using test::runCommandLine;

namespace {

using test::readBytes;
using test::TempFolder;

// The program's folder holds the configuration with the bank identity the "ofx" command writes.
std::filesystem::path makeProgramFolder(const TempFolder& folder) {
    // The program folder sits inside the temporary folder, so every FolderSnapshot of
    // folder.path() taken later also covers the configuration file written here.
    const auto program = folder.path() / "program";
    std::filesystem::create_directory(program);
    // The configuration carries kIdentity, the identity the ofx test below also passes to
    // convertTextToOfx, so the command's document can match the in-process one byte for byte.
    folder.write("program/config_Relvo.ini", settingsFileText({"", kIdentity}));
    return program;
}

// The expected output is not stored: it comes from calling layoutOfxForDisplay and
// modifyOfxStatement directly on the text readSourceText reads from the same file.
TEST(BadContentCliTest, ShowAndPreviewPrintTheLaidOutTextAndWriteNothing) {
    for (const BadContent& content : badContents()) {
        SCOPED_TRACE(content.name);
        // The guard is declared before the TempFolder, so it is destroyed after the folder in each
        // iteration.
        const CurrentFolderGuard currentFolder;
        const TempFolder folder;
        const auto program = makeProgramFolder(folder);
        const std::string source = folder.write("releve.ofx", content.bytes).string();
        // The snapshot is taken once the source and the configuration exist, so only what the
        // commands create or change can make it differ.
        const FolderSnapshot before(folder.path());
        const auto sourceText = readSourceText(source);
        // An ASSERT failure returns from the whole test, which ends the loop for the contents
        // still to come, not just for this one.
        ASSERT_TRUE(sourceText);

        const CliRun shown = runCommandLine({"show", source}, program);
        EXPECT_EQ(shown.status, 0);
        EXPECT_EQ(shown.err, "");
        EXPECT_TRUE(sameBytes(shown.out, layoutOfxForDisplay(sourceText->text, sourceText->text)));

        const CliRun preview = runCommandLine({"modify-ofx", "--preview", source}, program);
        // The preview is accepted (status 0, silent stderr) only when the text looks like an OFX
        // statement; otherwise it ends with status 1 and the refusal message.
        if (looksLikeOfxStatement(sourceText->text)) {
            EXPECT_EQ(preview.status, 0);
            EXPECT_EQ(preview.err, "");
        } else {
            EXPECT_EQ(preview.status, 1);
            EXPECT_TRUE(holds(preview.err, kNotAnOfxStatementText));
        }
        // The preview is compared with notes and point because the command line gives neither
        // --name nor --comma; standard output must hold viewText in both outcomes.
        EXPECT_TRUE(sameBytes(
            preview.out, modifyOfxStatement(sourceText->text, CommentField::notes, DecimalSeparator::point).viewText));
        // Neither show nor the preview may create or change any file.
        EXPECT_TRUE(FolderSnapshot(folder.path()).sameAs(before));
    }
}

// The command rewrites releve.ofx in place, so the expected result is computed in-process before
// the command runs.
TEST(BadContentCliTest, ModifyOfxRewritesOnlyItsFile) {
    for (const BadContent& content : badContents()) {
        SCOPED_TRACE(content.name);
        const CurrentFolderGuard currentFolder;
        const TempFolder folder;
        const auto program = makeProgramFolder(folder);
        const auto source = folder.write("releve.ofx", content.bytes);
        const FolderSnapshot before(folder.path());
        // This call reads the original bytes; the snapshot taken just before still holds, as the
        // refusal branch checks with no file allowed to differ.
        const auto modified = modifyOfxFile(source, CommentField::name, DecimalSeparator::comma);
        ASSERT_TRUE(modified);

        // --name and --comma give the same choice as CommentField::name and
        // DecimalSeparator::comma above.
        const CliRun run = runCommandLine({"modify-ofx", "--name", "--comma", source.string()}, program);
        // Rewriting in place prints nothing on standard output, whether it succeeds or is refused.
        EXPECT_EQ(run.out, "");
        if (!modified->isOfxStatement) {
            // Refused with its message: a TSV or a picture given by mistake stays as it was.
            EXPECT_EQ(run.status, 1);
            EXPECT_TRUE(holds(run.err, kNotAnOfxStatementText));
            EXPECT_TRUE(FolderSnapshot(folder.path()).sameAs(before));
            continue;
        }
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        // The file holds the modified text followed by one CR LF.
        EXPECT_TRUE(sameBytes(readBytes(source), modified->modifiedText + "\r\n"));
        // The second argument lists the files allowed to differ; any other change fails.
        EXPECT_TRUE(FolderSnapshot(folder.path()).sameAs(before, {"releve.ofx"}));
    }
}

TEST(BadContentCliTest, QifCommandWritesTheConversionOrRefusesWithTheMessage) {
    for (const BadContent& content : badContents()) {
        SCOPED_TRACE(content.name);
        const CurrentFolderGuard currentFolder;
        const TempFolder folder;
        const auto program = makeProgramFolder(folder);
        const auto source = folder.write("releve.tsv", content.bytes);
        const auto destination = folder.path() / "releve.qif";
        const FolderSnapshot before(folder.path());

        const CliRun run = runCommandLine({"qif", source.string(), destination.string()}, program);
        EXPECT_EQ(run.out, "");
        // content.qif is the outcome this content is specified to give.
        if (content.qif == QifConversionOutcome::Kind::Converted) {
            EXPECT_EQ(run.status, 0);
            // skippedLinesText ends its lines with CR LF, while stderr is compared with LF ends.
            // With no skipped lines the warning is empty, and stderr is only the count text and a
            // newline.
            const std::string warning = replaceAll(skippedLinesText(content.qifSkipped), "\r\n", "\n");
            EXPECT_EQ(run.err, (warning.empty() ? "" : warning + "\n") + convertedCountText(content.qifCount) + "\n");
            // The expected text uses default options, and the source is still unchanged since the
            // command only wrote the destination.
            EXPECT_TRUE(sameBytes(readBytes(destination), buildQifText(source, {}).qifText + "\r\n"));
            EXPECT_TRUE(FolderSnapshot(folder.path()).sameAs(before, {"releve.qif"}));
        } else {
            // A file no layout reads says what was seen, with its own status; one read without any record is refused.
            const std::string refusal = readStatement(content.bytes).refusal;
            EXPECT_EQ(run.status, refusal.empty() ? 1 : 5) << run.err;
            EXPECT_TRUE(holds(run.err, refusal.empty() ? "Ce n'est pas un fichier conforme aux fichiers bancaires TSV"
                                                       : "Il ne peut pas \xC3\xAAtre converti !"));
            // A refused conversion leaves no destination, not even a partial one.
            EXPECT_TRUE(FolderSnapshot(folder.path()).sameAs(before));
        }
    }
}

// The server time is fixed on the command line so the document is reproducible and comparable with
// convertTextToOfx called with kServerTime.
TEST(BadContentCliTest, OfxCommandWritesTheConversionOrRefusesWithTheMessage) {
    for (const BadContent& content : badContents()) {
        SCOPED_TRACE(content.name);
        const CurrentFolderGuard currentFolder;
        const TempFolder folder;
        const auto program = makeProgramFolder(folder);
        const auto source = folder.write("releve.tsv", content.bytes);
        const auto destination = folder.path() / "releve.ofx";
        const FolderSnapshot before(folder.path());

        const CliRun run =
            runCommandLine({"ofx", "--server-time", kServerTimeText, source.string(), destination.string()}, program);
        EXPECT_EQ(run.out, "");
        if (content.ofx == OfxConversionOutcome::Kind::Converted) {
            EXPECT_EQ(run.status, 0) << run.err;
            // Computed from the bytes, not from the file, so it checks the command against the
            // text-level conversion.
            const auto expected = convertTextToOfx(content.bytes, {}, kIdentity, kServerTime);
            EXPECT_TRUE(sameBytes(readBytes(destination), expected.ofxText));
            EXPECT_TRUE(FolderSnapshot(folder.path()).sameAs(before, {"releve.ofx"}));
            // Lines left out are told, each with its number.
            EXPECT_EQ(run.err, replaceAll(skippedLinesText(content.ofxSkipped), "\r\n", "\n") +
                                   (content.ofxSkipped.empty() ? "" : "\n"));
        } else {
            // A file no layout reads says what was seen, with its own status; one read without any record is refused.
            const std::string refusal = readStatement(content.bytes).refusal;
            EXPECT_EQ(run.status, refusal.empty() ? 1 : 5) << run.err;
            EXPECT_TRUE(holds(run.err, refusal.empty() ? "Ce n'est pas un fichier conforme aux fichiers bancaires TSV"
                                                       : "Il ne peut pas \xC3\xAAtre converti !"));
            EXPECT_TRUE(FolderSnapshot(folder.path()).sameAs(before));
        }
    }
}

}  // namespace
}  // namespace relvo::robustness
