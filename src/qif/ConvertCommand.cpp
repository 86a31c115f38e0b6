#include "qif/ConvertCommand.h"

#include <QLineEdit>

#include "ui/Services.h"
#include "app/frmMain.h"
#include "qif/Convert.h"

namespace relvo {

void showConvertDialog(frmMain& window) {
    Convert dialog(window);
    // The Open command left the statement's operation count on the clipboard; whatever text is
    // there now is what the dialog shows.
    dialog.Text2->setText(window.services().clipboardText());
    window.services().showModal(dialog);
}

}  // namespace relvo
