#include "print/PrintCommand.h"

#include "app/frmMain.h"

namespace relvo {

void runPrintCommand(frmMain&) {}

}  // namespace relvo
