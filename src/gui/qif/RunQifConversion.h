#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "convert/ConversionReport.h"
#include "qif/BuildQifText.h"
#include "settings/Settings.h"

class QDialog;

namespace relvo {

class Services;

// What the user is told when the accounting program does not start: its path and the system's
// reason, or that no program is set in the preferences.
QString programNotStartedText(const QString& programPath, const QString& reason);

// The command of the dialog's Ok button: converts the statement at `sourcePath` and writes it to
// `destinationPath` (convertQifFile), reports the count, reads the accounting program's path from
// `readSettings()`, starts that program when asked (saying why when it cannot) and closes `dialog`,
// in that order. The file is written before the count is reported, so that a failed write is
// reported alone; a source that cannot be read is reported over the dialog. A count too large
// leaves the dialog open and gives nothing; any other outcome closes it and is left for the main
// window (applyConversionReport).
std::optional<ConversionReport> runQifConversion(Services& services, QDialog& dialog, const QString& sourcePath,
                                                 const QString& destinationPath,
                                                 const std::function<const Settings&()>& readSettings,
                                                 const QifConversionOptions& options);

}  // namespace relvo
