#pragma once

namespace relvo {

class frmMain;

// Save As on the current tab: chooses the destination name of the tab's result.
void runSaveAsCommand(frmMain& window);

}  // namespace relvo
