#include "qif/ConvertCommand.h"

#include "app/frmMain.h"

namespace relvo {

void showConvertDialog(frmMain&) {}

}  // namespace relvo
