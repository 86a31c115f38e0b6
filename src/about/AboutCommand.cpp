/*
 * Builds the About box with the build's contact address and shows it modally.
 */
#include "about/AboutCommand.h"

#include "about/Apropos.h"
#include "ui/Services.h"
#include "app/frmMain.h"

namespace relvo {

void showAbout(frmMain& window) {
    Apropos box(window.services(), contactAddress(), &window);
    window.services().showModal(box);
}

}  // namespace relvo
