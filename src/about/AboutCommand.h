#pragma once

namespace relvo {

class frmMain;

// Shows the About box modally.
void showAbout(frmMain& window);

}  // namespace relvo
