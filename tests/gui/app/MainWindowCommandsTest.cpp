/*
 * Checks the guards on the Edition menu's conversion commands and the ways of quitting the main
 * window. Each of the three commands belongs to one tab. Triggered on another tab, it shows the
 * wrong-tab notice; on its own tab with no source opened, it shows the no-source warning. In both
 * cases every control stays as stateOfWindow saw it. Further cases decide what counts as a source:
 * an opened empty file does for the OFX conversion but not for the QIF conversion, and the OFX
 * modification looks at the path, not the view. The quit tests script the answer to the question
 * on the services.
 */
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "MainWindowFixture.h"
#include "gui/common/StatementView.h"
#include "settings/Settings.h"
#include "support/Controls.h"

namespace relvo::test {
namespace {

// A conversion command, given by its action's objectName, and the only tab on which it may run.
struct GuardCase {
    const char* name;
    const char* command;
    int tab;
};

const GuardCase kGuards[] = {
    {"mnu_Convert", "mnu_Convert", 0},
    {"mnu_OFX", "mnu_OFX", 1},
    {"mnu_ConvertOFX", "mnu_ConvertOFX", 2},
};

TEST_F(MainWindowTest, EditionCommandsRefuseToRunOnAnotherTab) {
    // A source on every tab, so that only the tab can stop the commands.
    openOnTab(0, folder.write("releve.tsv", tsvStatement(3)));
    // A minimal OFX body is enough for the tab to count as having a source.
    openOnTab(1, folder.write("releve.ofx", "<OFX></OFX>"));
    openOnTab(2, folder.write("releve2.tsv", tsvStatement(3)));
    // Three commands times the two tabs each does not own gives six refusals, each scripted just
    // before its trigger.
    for (const auto& guard : kGuards) {
        for (int tab = 0; tab < 3; ++tab) {
            if (tab == guard.tab) continue;
            SCOPED_TRACE(std::string(guard.name) + " on tab " + std::to_string(tab));
            tabsOf(window)->setCurrentIndex(tab);
            const auto before = stateOfWindow();
            services.expectMessage(kWrongTab, QStringLiteral("Onglet en cours"), MessageIcon::information);
            actionNamed(window, guard.command)->trigger();
            services.verifyAllUsed();
            EXPECT_EQ(stateOfWindow(), before);
        }
    }
}

TEST_F(MainWindowTest, EditionCommandsRefuseToRunWithoutASource) {
    for (const auto& guard : kGuards) {
        SCOPED_TRACE(guard.name);
        tabsOf(window)->setCurrentIndex(guard.tab);
        const auto before = stateOfWindow();
        services.expectMessage(kNoSource, QStringLiteral("Erreur !"), MessageIcon::warning);
        actionNamed(window, guard.command)->trigger();
        services.verifyAllUsed();
        EXPECT_EQ(stateOfWindow(), before);
    }
}

TEST_F(MainWindowTest, QifConversionTakesAnOpenedEmptyFileForNoSource) {
    openOnTab(0, folder.write("vide.tsv", ""));
    // The path box is filled although the file is empty, so the refusal that follows comes from
    // the empty content, not from a missing path.
    ASSERT_FALSE(boxNamed(window, "Text4")->text().isEmpty());
    services.expectMessage(kNoSource, QStringLiteral("Erreur !"), MessageIcon::warning);
    actionNamed(window, "mnu_Convert")->trigger();
}

TEST_F(MainWindowTest, OfxConversionTakesAnOpenedEmptyFileForASource) {
    // A bank identity in the configuration, so that the dialog opens without a message of its own.
    ASSERT_TRUE(saveSettings(settingsFilePath(folder.path()),
                             Settings{"", BankIdentity{"12345", "11111", "1234567A123", "11"}}));
    openOnTab(2, folder.write("vide.tsv", ""));
    // With a source and an identity, the ConvertOFX dialog is expected to open modally.
    services.expectModal(QStringLiteral("ConvertOFX"));
    actionNamed(window, "mnu_ConvertOFX")->trigger();
}

TEST_F(MainWindowTest, OfxModificationTestsThePathNotTheView) {
    tabsOf(window)->setCurrentIndex(1);
    // Only the view is filled and the path box stays empty, so a guard that read the view would
    // let the command run.
    viewNamed(window, "TextOFX")->showStatement("<OFX>");
    services.expectMessage(kNoSource, QStringLiteral("Erreur !"), MessageIcon::warning);
    actionNamed(window, "mnu_OFX")->trigger();
}

TEST_F(MainWindowTest, QuitAnsweredNoKeepsEverything) {
    openOnTab(0, folder.write("releve.tsv", tsvStatement(2)));
    openOnTab(1, folder.write("releve.ofx", "<OFX><STMTTRN></OFX>"));
    openOnTab(2, folder.write("autre.tsv", tsvStatement(1)));
    // Moves away from the defaults, selecting NomOFX and typing a destination, so a reset caused
    // by the refused quit would show in the state.
    optionNamed(window, "NomOFX")->setChecked(true);
    boxNamed(window, "Text3")->setText(QStringLiteral("/tmp/choisi.qif"));
    tabsOf(window)->setCurrentIndex(1);
    // Shown so that isVisible afterwards tells whether the "no" answer still hid the window.
    window.show();
    const auto before = stateOfWindow();

    // Both the menu command and tab 1's button are answered "no", each scripted just before it is
    // used.
    services.expectQuestion(kQuitQuestion, QStringLiteral("Quitter ?"), MessageIcon::question, false);
    actionNamed(window, "mnu_quit")->trigger();
    services.expectQuestion(kQuitQuestion, QStringLiteral("Quitter ?"), MessageIcon::question, false);
    buttonNamed(window, "QuitterOFX")->click();

    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(stateOfWindow(), before);
}

TEST_F(MainWindowTest, QuitAnsweredYesClosesEveryWindow) {
    window.show();
    services.expectQuestion(kQuitQuestion, QStringLiteral("Quitter ?"), MessageIcon::question, true);
    actionNamed(window, "mnu_quit")->trigger();
    // After "yes", every top-level widget must be hidden, not only the main window.
    for (const QWidget* shown : QApplication::topLevelWidgets()) {
        EXPECT_FALSE(shown->isVisible()) << shown->objectName().toStdString();
    }
}

TEST_F(MainWindowTest, CloseBoxEndsWithoutAsking) {
    window.show();
    // Any question here would be an unscripted prompt and fail the test.
    EXPECT_TRUE(window.close());
    EXPECT_FALSE(window.isVisible());
}

}  // namespace
}  // namespace relvo::test
