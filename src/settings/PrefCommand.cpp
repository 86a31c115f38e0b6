#include "settings/PrefCommand.h"

#include <QPointer>

#include "ui/Services.h"
#include "app/frmMain.h"
#include "settings/Pref.h"
#include "settings/PrefAccess.h"

namespace relvo {

void showPreferences(frmMain& window) {
    // A form loaded hidden by a conversion is shown as it is, without reading the file again.
    QPointer<Pref> pref = &loadedPreferences(window);
    window.services().showModal(*pref);
    // Every way out of the modal showing (Ok once saved, Annuler, the close box) unloads the form.
    // It is deleted here, once none of its own handlers is running any more.
    delete pref.data();
}

}  // namespace relvo
