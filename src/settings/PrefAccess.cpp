#include "settings/PrefAccess.h"

#include "app/frmMain.h"
#include "settings/Pref.h"

namespace relvo {

Pref& loadedPreferences(frmMain& window) {
    if (auto* loaded = qobject_cast<Pref*>(window.loadedPref.data())) return *loaded;
    auto* pref = new Pref(window);  // hidden until someone shows it
    window.loadedPref = pref;
    return *pref;
}

}  // namespace relvo
