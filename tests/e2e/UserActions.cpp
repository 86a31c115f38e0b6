/*
 * Drives shown windows the way a user does, through QTest mouse and key events rather than direct
 * calls on the widgets, and reads printed output back as text. clickOn aims each click with
 * placeToClick and first requires the control to be shown and enabled. typeInto builds on clickOn,
 * so the box has focus before any key arrives. chooseMenuItem and chooseTab click titles in the
 * menu bar or tab bar, so Qt's own event handling does the opening or switching. pdfText runs the
 * external pdftotext tool, and collapseBlanks evens out its layout spacing so tests can search the
 * text.
 */
#include "e2e/UserActions.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWindow>

#include "gui/app/MainWindow.h"
#include "support/Controls.h"

namespace relvo::test {
namespace {

// Where a user aims: the round or square mark of an option button or check box, which may stand
// apart from the middle of a widget wider than its mark; the middle of any other control.
QPoint placeToClick(const QWidget& control) {
    // A null button here means the control is no QAbstractButton, and it is then clicked in its
    // middle.
    const auto* button = qobject_cast<const QAbstractButton*>(&control);
    const bool isOption = qobject_cast<const QRadioButton*>(&control) != nullptr;
    if (!button || !(isOption || qobject_cast<const QCheckBox*>(&control))) return control.rect().center();
    // The style option is filled from the button itself, text included, so the style places the
    // indicator as it does when painting this button.
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    // Asking the widget's own style keeps the aim right under any theme, where the mark may sit at
    // the left edge of a wide widget.
    const QRect mark = control.style()->subElementRect(
        isOption ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &option, &control);
    return mark.center();
}

}  // namespace

void expectOnScreen(QWidget& widget) {
    QWidget* window = widget.window();
    // Without this wait, clicks could reach a window that is not yet mapped and be lost.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window)) << window->objectName().toStdString() << " never showed";
    ASSERT_NE(window->windowHandle(), nullptr);
    // A native X11 window of its own, not a widget painted off screen.
    EXPECT_NE(window->winId(), WId(0));
}

void clickOn(QWidget* control) {
    ASSERT_NE(control, nullptr);
    // Checked before clicking, because a click on a hidden or greyed control would be dropped
    // without an error and the test would fail later for a less clear reason.
    ASSERT_TRUE(control->isVisible()) << control->objectName().toStdString() << " is not shown";
    ASSERT_TRUE(control->isEnabled()) << control->objectName().toStdString() << " is greyed";
    QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, placeToClick(*control));
}

void chooseTab(MainWindow& window, int tab) {
    QTabBar* bar = tabsOf(window)->tabBar();
    // The click lands in the middle of the tab's title rectangle, so the switch goes through the
    // tab bar as a user's would.
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(tab).center());
    // Confirms that the click really changed the window's tab, not only the tab bar.
    ASSERT_EQ(window.currentTab(), tab);
}

void chooseMenuItem(MainWindow& window, QMenu* menu, QAction* item) {
    QMenuBar* bar = window.menuBar();
    // The menu is opened by clicking its title in the menu bar, found from the menu's own action.
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(menu->menuAction()).center());
    // The drop-down is a separate window, so the item can only be clicked once it is exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu)) << menu->objectName().toStdString() << " did not drop down";
    const QRect itemPlace = menu->actionGeometry(item);
    // An empty rectangle means the item has no place in this menu, so no click is attempted.
    ASSERT_FALSE(itemPlace.isEmpty()) << item->objectName().toStdString() << " is not in its menu";
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, itemPlace.center());
}

void typeInto(QLineEdit* box, const QString& text) {
    // Clicking first gives the box focus, so each key goes to it as typed keys would.
    clickOn(box);
    QTest::keyClicks(box, text);
}

QString pathText(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

std::string pdfText(const std::filesystem::path& pdf) {
    QProcess pdftotext;
    // "-" sends the text to standard output; -layout keeps columns on one line, so a statement row
    // stays together.
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"),
                                                  QStringLiteral("UTF-8"), pathText(pdf), QStringLiteral("-")});
    // EXPECT rather than ASSERT, so the output read so far is still returned and shown by the
    // caller's failure message.
    EXPECT_TRUE(pdftotext.waitForFinished()) << "pdftotext did not run: " << pdftotext.errorString().toStdString();
    EXPECT_EQ(pdftotext.exitCode(), 0) << pdftotext.readAllStandardError().toStdString();
    return pdftotext.readAllStandardOutput().toStdString();
}

std::string collapseBlanks(const std::string& text) {
    std::string collapsed;
    bool blank = false;
    for (const char c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f') {
            // A blank before any kept character leaves the flag false, so no leading space
            // appears; trailing blanks set it, but nothing follows to write it. For "  a \n\tb "
            // the result is "a b".
            blank = !collapsed.empty();
            continue;
        }
        if (blank) collapsed += ' ';
        blank = false;
        collapsed += c;
    }
    return collapsed;
}

}  // namespace relvo::test
