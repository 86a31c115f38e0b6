#include "settings/PrefCommand.h"

#include "app/frmMain.h"

namespace relvo {

void showPreferences(frmMain&) {}

}  // namespace relvo
