#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "qif/BuildQifText.h"
#include "settings/Settings.h"
#include "text/FileIo.h"

class QDialog;
class QWidget;

namespace relvo {

class Services;
class StatementView;

// What a QIF conversion leaves for the main window once its dialog is closed.
struct QifConversionResult {
    // What became of the destination file once the statement was converted.
    enum class Destination {
        written,
        isSource,     // refused: it is the statement itself; nothing written
        cannotWrite,  // the write failed; the file is as it was
    };
    QifConversionOutcome outcome;  // Converted, NotATsvStatement or CannotOpenSource
    bool convertAll = true;
    QString sourcePath;
    QString destinationPath;
    Destination destination = Destination::written;
    ReplaceFailure writeFailure;  // with cannotWrite: whether a rewrite in place was undone
};

// The command of the dialog's Ok button: converts the statement at `sourcePath` and writes it to
// `destinationPath` (refused when that is the statement itself), reports the count, the lines left
// out and the characters replaced, reads the accounting program's path from `readSettings()`, starts
// that program when asked and closes `dialog`, in that order. The file is written before the count
// is reported, so that a failed write is reported alone. A count too large leaves the dialog open and
// gives nothing; any other refusal closes it.
std::optional<QifConversionResult> runQifConversion(Services& services, QDialog& dialog, const QString& sourcePath,
                                                    const QString& destinationPath,
                                                    const std::function<const Settings&()>& readSettings,
                                                    const QifConversionOptions& options);

// The main window's part once the dialog is closed: the refusal or failure message left for it,
// and the QIF text shown in `resultView` whenever the statement was converted and the destination
// is not the source. Gives back the one line the status bar shows: what was written, or what failed.
QString applyQifConversion(Services& services, QWidget& window, StatementView& resultView,
                           const QifConversionResult& result);

}  // namespace relvo
