#include "ofx/ConvertOfxCommand.h"

#include "app/frmMain.h"

namespace relvo {

void showConvertOfxDialog(frmMain&) {}

}  // namespace relvo
