#pragma once

namespace relvo {

class frmMain;

// Opens a source statement for the current tab: dialog, size limit, reading, the tab's boxes.
void runOpenCommand(frmMain& window);

// Largest file the Open command accepts, in bytes.
inline constexpr unsigned long long kLargestOpenedFile = 65000;

}  // namespace relvo
