#include "ofx/ModifyOfxCommand.h"

#include "app/frmMain.h"

namespace relvo {

void runModifyOfxCommand(frmMain&) {}

}  // namespace relvo
