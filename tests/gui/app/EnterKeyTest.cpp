/*
 * Checks what Return and keypad Enter do in the main window. In a one-line box or on an option
 * button, either key runs the current tab's Open command and leaves every option as it was. On a
 * push button, the key presses that button. In a multi-line statement view, it does nothing. Each
 * case scripts the prompts it expects on the shared services and then calls verifyAllUsed, so an
 * unscripted or missing prompt fails the test. The fixture shows and activates the window first,
 * because a key click only reaches the widget that holds the focus of an active window.
 */
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include "MainWindowFixture.h"
#include "gui/common/StatementView.h"
#include "support/Controls.h"

namespace relvo::test {
namespace {

class EnterKeyTest : public MainWindowTest {
protected:
    void SetUp() override {
        window.show();
        window.activateWindow();
        // If the window never becomes active, the test stops here instead of failing later on
        // focus or on a key that went nowhere.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // Gives the focus to the control of the current tab, then presses the key on it.
    void pressOn(QWidget* control, Qt::Key key) {
        control->setFocus();
        // Checks that the control really took the focus, so a key sent elsewhere fails at this
        // line instead of passing for a key that did nothing.
        ASSERT_EQ(QApplication::focusWidget(), control);
        QTest::keyClick(control, key);
    }
};

// One control on which Enter must open a file. The tab is made current first, and it also picks
// the expected filter: OFX on tab 1, TSV on tabs 0 and 2.
struct OpenCase {
    const char* name;
    int tab;
    QWidget* control;
};

TEST_F(EnterKeyTest, EnterInABoxOrOnAnOptionRunsTheOpenCommandOfTheTab) {
    const OpenCase cases[] = {
        {"destination box of tab 0", 0, boxNamed(window, "Text3")},
        {"path box of tab 1", 1, boxNamed(window, "ChemSourceOFX")},
        {"selected option of tab 1", 1, optionNamed(window, "NotesOFX")},
        {"other option of tab 1", 1, optionNamed(window, "VirguleOFX")},
        {"destination box of tab 2", 2, boxNamed(window, "Text8")},
    };
    // Five cases times two keys gives ten openings, each with its own scripted dialog answered
    // with no file.
    for (const auto& testCase : cases) {
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
            SCOPED_TRACE(std::string(testCase.name) + (key == Qt::Key_Enter ? ", keypad Enter" : ", Return"));
            tabsOf(window)->setCurrentIndex(testCase.tab);
            // The snapshot taken before the key is compared afterwards. For example, Enter on the
            // unselected VirguleOFX must leave it unselected.
            const auto before = stateOfWindow();
            services.expectOpenDialog(testCase.tab == 1 ? kOfxFilter : kTsvFilter, QString(), std::nullopt);
            pressOn(testCase.control, key);
            services.verifyAllUsed();
            EXPECT_EQ(stateOfWindow(), before) << "Enter must not change an option";
        }
    }
}

TEST_F(EnterKeyTest, EnterOnAnotherButtonPressesThatButton) {
    // A "no" answer keeps the window open, so the later presses in this test still reach it.
    services.expectQuestion(kQuitQuestion, QStringLiteral("Quitter ?"), MessageIcon::question, false);
    pressOn(buttonNamed(window, "Quitter"), Qt::Key_Return);
    services.verifyAllUsed();

    tabsOf(window)->setCurrentIndex(1);
    services.expectQuestion(kQuitQuestion, QStringLiteral("Quitter ?"), MessageIcon::question, false);
    pressOn(buttonNamed(window, "QuitterOFX"), Qt::Key_Enter);
    services.verifyAllUsed();

    tabsOf(window)->setCurrentIndex(2);
    services.expectMessage(kNoSource, QStringLiteral("Erreur !"), MessageIcon::warning);
    // Tab 2 has no source open, so Convertir1 is expected to give the no-source warning instead of
    // a conversion.
    pressOn(buttonNamed(window, "Convertir1"), Qt::Key_Return);
    services.verifyAllUsed();

    services.expectOpenDialog(kTsvFilter, QString(), std::nullopt);
    pressOn(buttonNamed(window, "Ouvrir1"), Qt::Key_Return);
}

TEST_F(EnterKeyTest, EnterInAMultiLineViewDoesNothing) {
    // Both views are filled first, so that a key adding a line or starting a command would change
    // the compared state.
    openOnTab(0, folder.write("releve.tsv", tsvStatement(3)));
    openOnTab(1, folder.write("releve.ofx", "<OFX><STMTTRN></OFX>"));
    tabsOf(window)->setCurrentIndex(0);
    const auto before = stateOfWindow();
    // Any prompt here would be unscripted and fail the test.
    pressOn(viewNamed(window, "Text2"), Qt::Key_Return);
    tabsOf(window)->setCurrentIndex(1);
    pressOn(viewNamed(window, "TextOFX"), Qt::Key_Enter);
    // Returns to tab 0 so that the "current tab" line of the snapshot matches the one taken
    // before.
    tabsOf(window)->setCurrentIndex(0);
    EXPECT_EQ(stateOfWindow(), before);
}

}  // namespace
}  // namespace relvo::test
