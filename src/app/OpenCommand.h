#pragma once

class QString;

namespace relvo {

class MainWindow;

// Opens a source statement for the current tab: dialog, size limit, reading, the tab's boxes.
void runOpenCommand(MainWindow& window);

// What the Open command does once a file is chosen: a dialog's answer or a file dropped on the window.
void openChosenFile(MainWindow& window, const QString& chosenPath);

}  // namespace relvo
