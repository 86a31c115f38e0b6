/*
 * Defines the Save As entry point that frmMain::runSaveAs calls.
 */
#include "app/SaveAsCommand.h"

#include "app/frmMain.h"

namespace relvo {

void runSaveAsCommand(frmMain&) {}

}  // namespace relvo
