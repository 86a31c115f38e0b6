// Once a command's dialogs and messages closed, the main window is active again with a control
// focused, so that the keyboard (Alt+F) works without a click.
#include <QApplication>
#include <QPushButton>
#include <QTest>

#include "QifWindowFixture.h"
#include "support/Controls.h"

namespace relvo::test {
namespace {

using FocusAfterDialogs = QifWindowTest;

// Clicks the dialog's button, then does what some window managers do once a dialog closed: leave
// no window of the program active (here, by activating another window, then hiding it).
std::function<void(QDialog&)> clickThenLeaveNoWindowActive(const char* button) {
    return [button](QDialog& dialog) {
        buttonNamed(dialog, button)->click();
        QWidget elsewhere;
        elsewhere.show();
        elsewhere.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
        elsewhere.hide();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::activeWindow(), nullptr);
    };
}

TEST_F(FocusAfterDialogs, TheMainWindowIsActiveAgainAfterEachCommand) {
    // The statement's last line gives no record, so the conversion ends with a warning.
    holdStatement(readBytes(kDataFolder + "card-and-cheque.tsv") + "28/05/2007\tCARTE\r\n");
    const struct {
        const char* name;
        const char* command;
        std::function<void()> script;
    } commands[] = {
        {"QIF conversion ending with a warning", "mnu_Convert",
         [&] {
             services_.expectModal(QStringLiteral("Convert"), clickThenLeaveNoWindowActive("Ok"));
             services_.expectMessage(QStringLiteral("2 opérations converties..."), QStringLiteral("Nombre de lignes"),
                                     MessageIcon::information);
             services_.expectMessage(QStringLiteral("1 ligne du relevé n'a pas été convertie :\r\n"
                                                    "ligne 6 : moins de trois champs (date, libellé, montant)"),
                                     QStringLiteral("Attention !"), MessageIcon::warning);
         }},
        {"preferences cancelled", "mnu_pref",
         [&] { services_.expectModal(QStringLiteral("Pref"), clickThenLeaveNoWindowActive("Annuler")); }},
        {"about box", "mnu_propos",
         [&] { services_.expectModal(QStringLiteral("Apropos"), clickThenLeaveNoWindowActive("Command1")); }},
    };
    window_.show();
    window_.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
    for (const auto& command : commands) {
        SCOPED_TRACE(command.name);
        command.script();
        actionNamed(window_, command.command)->trigger();
        services_.verifyAllUsed();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window_));
        EXPECT_EQ(QApplication::activeWindow(), &window_);
        EXPECT_NE(QApplication::focusWidget(), nullptr);
    }
}

}  // namespace
}  // namespace relvo::test
