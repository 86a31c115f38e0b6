#pragma once

namespace relvo {

class MainWindow;

// Save As on the current tab: chooses the destination name of the tab's result.
void runSaveAsCommand(MainWindow& window);

}  // namespace relvo
