#pragma once

class QString;

namespace relvo {

class frmMain;

// Opens a source statement for the current tab: dialog, size limit, reading, the tab's boxes.
void runOpenCommand(frmMain& window);

// What the Open command does once a file is chosen: a dialog's answer or a file dropped on the window.
void openChosenFile(frmMain& window, const QString& chosenPath);

// Largest file the Open command accepts, in bytes.
inline constexpr unsigned long long kLargestOpenedFile = 10'000'000;

}  // namespace relvo
