/*
 * Drives the main window's OFX modification command end to end on files in a temporary folder. A
 * scripted services object answers the open dialog, the modal viewer and the message boxes in the
 * order each test expects them. The tests cover the bytes written, what the viewer and the tab
 * then show, and the warnings. They also cover the errors for unreadable, write-protected or
 * non-OFX files and the restore after a rewrite that fails midway. The fixture's open helper
 * selects the OFX tab, scripts the open dialog and triggers the open menu, as the user would.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "gui/app/MainWindow.h"
#include "gui/common/StatementView.h"
#include "settings/FileSizeLimit.h"
#include "support/Controls.h"
#include "support/ScriptedServices.h"
#include "support/TempFolder.h"

using namespace relvo::test;

namespace relvo {
namespace {

using test::readBytes;

// Filter pairs of description and pattern, all joined by pipes.
const QString kOfxFilter = QStringLiteral("Tous les fichiers bancaires OFX (*.ofx)|*.ofx|Tous les fichiers (*.*)|*.*");

QString shown(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

class ModifyOfxCommandTest : public ::testing::Test {
protected:
    // Opens the file on the OFX tab as the user does.
    void open(const std::filesystem::path& path) {
        // Index 1 is the OFX tab, whose path box is checked below.
        tabsOf(window)->setCurrentIndex(1);
        // The open dialog is expected with the OFX filter and no starting folder, and it answers
        // with the given path.
        services.expectOpenDialog(kOfxFilter, QString(), shown(path));
        actionNamed(window, "mnu_ouvrir")->trigger();
        ASSERT_EQ(boxNamed(window, "ChemSourceOFX")->text(), shown(path));
    }

    std::size_t filesInFolder() const {
        // Counts the entries in the temporary folder, which shows whether a rewrite left a
        // temporary or backup file behind.
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder.path()), {}));
    }

    test::ScriptedServices services;
    test::TempFolder folder;
    // Declared after services and folder, so both are already built when the window is constructed
    // with them.
    MainWindow window{services, folder.path()};
};

// The file rewritten is the one the tab shows, whose box cannot be typed into; the viewer comes once
// it is written, as its note says.
TEST_F(ModifyOfxCommandTest, RewritesTheFileShownWithTheChosenOptionsThenShowsIt) {
    // A second file in the same folder shows that only the file on the tab is rewritten.
    const auto other = folder.write("autre.ofx", "<OFX><STMTTRN><TRNAMT>-1.00<MEMO>AUTRE</STMTTRN>\r\n");
    const auto typed = folder.write("tape.ofx", "<OFX><STMTTRN><TRNAMT>-45.30<MEMO>M. DUPONT</STMTTRN>\r\n");
    open(typed);
    EXPECT_TRUE(boxNamed(window, "ChemSourceOFX")->isReadOnly());
    const std::string openedView = viewNamed(window, "TextOFX")->statementText();
    // With these two options the expected output has MEMO turned into NAME and -45.30 into -45,30.
    optionNamed(window, "NomOFX")->setChecked(true);
    optionNamed(window, "VirguleOFX")->setChecked(true);

    services.expectModal(QStringLiteral("Editeur"), [&](QDialog& dialog) {
        QDialog& editeur = dialog;
        EXPECT_TRUE(viewNamed(editeur, "Text1")->isEnabled());
        // In the viewer a break follows the opening OFX tag and each CR LF shows as CR CR LF.
        EXPECT_EQ(viewNamed(editeur, "Text1")->statementText(),
                  "<OFX>\r\r\n<STMTTRN><TRNAMT>-45,30<NAME>M. DUPONT</STMTTRN>\r\r\n");
        // Read inside the modal callback, so this proves the bytes are already on disk while the
        // viewer is open. The file also gains a trailing CR LF.
        EXPECT_EQ(readBytes(typed), "<OFX><STMTTRN><TRNAMT>-45,30<NAME>M. DUPONT</STMTTRN>\r\n\r\n")
            << "written before the viewer says it is";
        buttonNamed(editeur, "Command1")->click();
    });
    actionNamed(window, "mnu_OFX")->trigger();

    EXPECT_EQ(readBytes(typed), "<OFX><STMTTRN><TRNAMT>-45,30<NAME>M. DUPONT</STMTTRN>\r\n\r\n");
    EXPECT_EQ(readBytes(other), "<OFX><STMTTRN><TRNAMT>-1.00<MEMO>AUTRE</STMTTRN>\r\n");
    EXPECT_EQ(boxNamed(window, "ChemSourceOFX")->text(), shown(typed));
    // The tab shows the file as it was written, not as it was opened.
    EXPECT_EQ(viewNamed(window, "TextOFX")->statementText(),
              "<OFX>\r\r\n<STMTTRN><TRNAMT>-45,30<NAME>M. DUPONT</STMTTRN>\r\r\n\r\r\n");
    // Compared with the view captured right after opening, before the command ran.
    EXPECT_NE(viewNamed(window, "TextOFX")->statementText(), openedView);
    // A successful rewrite shows no message box at all.
    EXPECT_TRUE(services.shownMessages.empty());
}

TEST_F(ModifyOfxCommandTest, TransactionsThatKeepTheirMemoForTheirPayeeAreReportedAfterWriting) {
    const auto path = folder.write("releve.ofx",
                                   "<OFX><STMTTRN><PAYEE><NAME>X</PAYEE><MEMO>A</STMTTRN>"
                                   "<STMTTRN><PAYEE><NAME>Y</PAYEE><MEMO>B</STMTTRN>");
    open(path);
    optionNamed(window, "NomOFX")->setChecked(true);

    // The file written, then the viewer, then the warning.
    services.expectModal(QStringLiteral("Editeur"));
    // Both transactions have a PAYEE block that already carries NAME, so both keep MEMO and the
    // count is 2.
    services.expectMessage(QStringLiteral("2 opérations gardent leur MEMO : leur bloc PAYEE porte déjà le nom."),
                           QStringLiteral("Attention !"), MessageIcon::warning);
    actionNamed(window, "mnu_OFX")->trigger();
    // Fails if either the viewer or the warning was not asked for.
    services.verifyAllUsed();
    // The content is unchanged except for the CR LF CR LF now at its end.
    EXPECT_EQ(readBytes(path),
              "<OFX><STMTTRN><PAYEE><NAME>X</PAYEE><MEMO>A</STMTTRN><STMTTRN><PAYEE><NAME>Y</PAYEE><MEMO>B</"
              "STMTTRN>\r\n\r\n");
}

TEST_F(ModifyOfxCommandTest, ViewerClosedByItsCloseBoxStillRewrites) {
    // Lone CR endings and a decimal comma with no option checked: NAME becomes MEMO, 1,5 becomes
    // 1.5, each CR becomes CR LF, and the comma inside CARTE,X stays.
    const auto path = folder.write("releve.ofx", "<OFX><STMTTRN><NAME>CARTE,X\r<TRNAMT>1,5\r");
    open(path);

    services.expectModal(QStringLiteral("Editeur"));  // no action: closed by its close box
    actionNamed(window, "mnu_OFX")->trigger();

    EXPECT_EQ(readBytes(path), "<OFX><STMTTRN><MEMO>CARTE,X\r\n<TRNAMT>1.5\r\n\r\n");
    // Only the statement remains in the folder, so nothing extra was left beside it.
    EXPECT_EQ(filesInFolder(), 1u);
}

TEST_F(ModifyOfxCommandTest, UnreadableFileShowsTheMessageAndWritesNothing) {
    const auto folderPath = folder.path() / "dossier.ofx";
    std::filesystem::create_directory(folderPath);
    // Two paths that cannot be read as files: one that does not exist and a directory named like
    // an OFX file.
    const struct {
        const char* name;
        std::filesystem::path path;
    } cases[] = {{"a missing file", folder.path() / "absent.ofx"}, {"a folder", folderPath}};

    tabsOf(window)->setCurrentIndex(1);
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Typed straight into the box, since the scripted open dialog is not used for these paths.
        boxNamed(window, "ChemSourceOFX")->setText(shown(testCase.path));
        services.expectMessage(QStringLiteral("Impossible d'ouvrir le fichier: ") + shown(testCase.path),
                               QStringLiteral("Ouverture de fichier..."), MessageIcon::information);
        actionNamed(window, "mnu_OFX")->trigger();
        services.verifyAllUsed();
        EXPECT_EQ(filesInFolder(), 1u);
        // The directory stays empty, so nothing was written inside it.
        EXPECT_TRUE(std::filesystem::is_empty(folderPath));
    }
}

TEST_F(ModifyOfxCommandTest, FileThatCannotBeRewrittenIsReportedWithoutTheViewer) {
    // Write-protected, which the rewrite respects even for root.
    const auto readOnly = folder.write("protege.ofx", "<OFX><STMTTRN><NAME>A\r\n");
    // Owner read only, so the rewrite cannot open the file for writing.
    std::filesystem::permissions(readOnly, std::filesystem::perms::owner_read);
    tabsOf(window)->setCurrentIndex(1);
    boxNamed(window, "ChemSourceOFX")->setText(shown(readOnly));

    services.expectMessage(QStringLiteral("Impossible d'écrire le fichier : ") + shown(readOnly),
                           QStringLiteral("Erreur !"), MessageIcon::error);
    actionNamed(window, "mnu_OFX")->trigger();

    // No viewer was scripted, and the bytes stay as they were.
    EXPECT_EQ(readBytes(readOnly), "<OFX><STMTTRN><NAME>A\r\n");
}

// A file with two names is rewritten in place; a write that stops half way, as on a full disk, puts
// the old content back, and the message says so.
TEST_F(ModifyOfxCommandTest, RewriteInPlaceThatFailsMidwayIsUndoneAndSaidSo) {
    const std::string original = "<OFX><STMTTRN><TRNAMT>-1.50<NAME>A</STMTTRN>";
    const auto linked = folder.write("releve.ofx", original);
    // A second hard link gives the file two names. The link count checked at the end shows the
    // file was not replaced by a new one.
    std::filesystem::create_hard_link(linked, folder.path() / "copie.ofx");
    tabsOf(window)->setCurrentIndex(1);
    boxNamed(window, "ChemSourceOFX")->setText(shown(linked));

    services.expectMessage(QStringLiteral("Impossible d'écrire le fichier : ") + shown(linked) +
                               QStringLiteral("\nLa réécriture a échoué en cours de route : le fichier a été remis "
                                              "dans son état d'origine."),
                           QStringLiteral("Erreur !"), MessageIcon::error);
    {
        // The limit holds only inside this scope, while the command runs, so reading the file back
        // afterwards is not limited.
        const test::FileSizeLimit limit(original.size() + 1);  // the rewritten file is two bytes longer
        actionNamed(window, "mnu_OFX")->trigger();
    }

    EXPECT_EQ(readBytes(linked), original);
    // Two links still means the original file was restored in place.
    EXPECT_EQ(std::filesystem::hard_link_count(linked), 2u);
}

TEST_F(ModifyOfxCommandTest, FileThatIsNoOfxStatementIsRefusedBeforeTheViewer) {
    // A tab-separated statement holding a non-ASCII byte, which the command refuses with a warning
    // and leaves untouched.
    const auto statement = folder.write("releve.tsv", "Date\tLibell\xE9\tMontant\r\n28/05/2007\tCARTE, X\t-45,30\r\n");
    tabsOf(window)->setCurrentIndex(1);
    boxNamed(window, "ChemSourceOFX")->setText(shown(statement));

    services.expectMessage(QStringLiteral("Ce fichier n'est pas un relevé OFX : il n'a pas été modifié."),
                           QStringLiteral("Attention !"), MessageIcon::warning);
    actionNamed(window, "mnu_OFX")->trigger();

    EXPECT_EQ(readBytes(statement), "Date\tLibell\xE9\tMontant\r\n28/05/2007\tCARTE, X\t-45,30\r\n");
}

}  // namespace
}  // namespace relvo
