#pragma once

class QDialog;

namespace relvo {

// Makes Enter on a focused check box or option button of `dialog` press the dialog's default
// button, as it does under Qt's own styles, whatever the platform theme: GTK's has Enter press the
// focused button itself, so that it would tick a box instead of closing the dialog. Call once its
// controls are made.
void makeEnterPressTheDefaultButton(QDialog& dialog);

}  // namespace relvo
