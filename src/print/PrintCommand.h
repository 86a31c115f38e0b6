#pragma once

namespace relvo {

class frmMain;

// Prints the current tab's source statement.
void runPrintCommand(frmMain& window);

}  // namespace relvo
