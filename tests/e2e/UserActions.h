#pragma once

#include <QString>
#include <filesystem>
#include <string>

class QAction;
class QLineEdit;
class QMenu;
class QWidget;

namespace relvo {
class MainWindow;
}

namespace relvo::test {

// What a user does with the mouse and the keyboard on shown windows. Each step fails the test
// when the control it needs is not on screen.

// Waits until the window holding `widget` is mapped on the X server and can be seen.
void expectOnScreen(QWidget& widget);

// A left click in the middle of the control.
void clickOn(QWidget* control);

// Clicks the tab's title in the main window's tab bar.
void chooseTab(MainWindow& window, int tab);

// Opens the menu from the menu bar, then clicks the item in the menu that drops down.
void chooseMenuItem(MainWindow& window, QMenu* menu, QAction* item);

// Clicks into the box, then types the text key by key.
void typeInto(QLineEdit* box, const QString& text);

// A path as the file dialogs give it.
QString pathText(const std::filesystem::path& path);

// The text of every page of a PDF file as pdftotext reads it (UTF-8, layout kept).
std::string pdfText(const std::filesystem::path& pdf);

// The text with each run of spaces, tabs and line breaks made one space, and none at either end.
std::string collapseBlanks(const std::string& text);

}  // namespace relvo::test
