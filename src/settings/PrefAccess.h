#pragma once

namespace relvo {

class Pref;
class frmMain;

// The preferences form as the conversions read it: when it is not loaded yet, it is created
// hidden, which reads the configuration file; it then stays loaded in window.loadedPref.
Pref& loadedPreferences(frmMain& window);

}  // namespace relvo
