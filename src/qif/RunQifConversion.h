#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "qif/BuildQifText.h"
#include "settings/Settings.h"

class QDialog;
class QWidget;

namespace relvo {

class Services;
class StatementView;

// What a QIF conversion leaves for the main window once its dialog is closed: a converted
// statement, or a statement that holds no TSV operation.
struct QifConversionResult {
    QifConversionOutcome outcome;
    bool convertAll = true;
};

// The command of the dialog's Ok button: converts the statement at `sourcePath`, reports the
// count, reads the accounting program's path from `readSettings()`, starts that program when asked
// and closes `dialog`, in that order. A count too large leaves the dialog open and gives nothing; so
// does a source that cannot be read (after closing the dialog).
std::optional<QifConversionResult> runQifConversion(Services& services, QDialog& dialog, const QString& sourcePath,
                                                    const std::function<const Settings&()>& readSettings,
                                                    const QifConversionOptions& options);

// The main window's part once the dialog is closed: the message of a statement that is not a TSV
// one, or the QIF text shown in `resultView` and written to `destinationPath`.
void applyQifConversion(Services& services, QWidget& window, StatementView& resultView, const QString& destinationPath,
                        const QifConversionResult& result);

}  // namespace relvo
