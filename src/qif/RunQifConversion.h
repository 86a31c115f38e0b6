#pragma once

#include <QString>

#include "qif/BuildQifText.h"

class QDialog;

namespace relvo {

class frmMain;

// The command of Convert's Ok button: converts the statement at `sourcePath` (the window's Text4),
// reports the count, reads the accounting program's path from Pref, starts that program when
// asked, closes `convertDialog`, shows the QIF text in the window's Text1 and writes it to
// `destinationPath` (the window's Text3), in that order. A count too large leaves the dialog open.
void runQifConversion(frmMain& window, QDialog& convertDialog, const QString& sourcePath,
                      const QString& destinationPath, const QifConversionOptions& options);

}  // namespace relvo
