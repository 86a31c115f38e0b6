#pragma once

namespace relvo {

class frmMain;

// After the tab guard: shows ConvertOFX modally.
void showConvertOfxDialog(frmMain& window);

}  // namespace relvo
