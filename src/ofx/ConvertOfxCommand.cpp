/*
 * Opens the OFX conversion dialog modally after filling its bank identity from the preferences.
 */
#include "ofx/ConvertOfxCommand.h"

#include "ui/Services.h"
#include "app/frmMain.h"
#include "ofx/ConvertOFX.h"

namespace relvo {

void showConvertOfxDialog(frmMain& window) {
    ConvertOFX dialog(window);
    dialog.fillIdentityAtOpening();
    window.services().showModal(dialog);
}

}  // namespace relvo
