#pragma once

namespace relvo {

class frmMain;

// Shows Pref modally (loading it first when it is not loaded).
void showPreferences(frmMain& window);

}  // namespace relvo
