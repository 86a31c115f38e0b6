#pragma once

namespace relvo {

class frmMain;

// After the tab guard: puts the clipboard text into the count box of Convert and shows it modally.
void showConvertDialog(frmMain& window);

}  // namespace relvo
