#include "about/AboutCommand.h"

#include "app/frmMain.h"

namespace relvo {

void showAbout(frmMain&) {}

}  // namespace relvo
