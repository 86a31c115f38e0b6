/*
 * Runs a QIF conversion in two phases around the dialog's closing. runQifConversion converts with
 * buildQifText, handles each outcome while the dialog is still open, writes the destination,
 * reports the count and warnings, and can launch the accounting program. It records everything in
 * a QifConversionResult. applyQifConversion then reads that result for the main window: it shows
 * any refusal or failure left for it, shows the QIF text and returns the status bar line.
 */
#include "qif/RunQifConversion.h"

#include <QDialog>

#include "qif/QifMessages.h"
#include "text/FileIo.h"
#include "text/FileIoMessages.h"
#include "text/StatementText.h"
#include "ui/QtText.h"
#include "ui/ReplacedCharactersWarning.h"
#include "ui/Services.h"
#include "ui/StatementView.h"
#include "ui/StatusText.h"

namespace relvo {
namespace {

// Every message text here is UTF-8, so it is converted with fromUtf8 before reaching Qt.
QString utf8(const std::string& text) { return QString::fromUtf8(text); }

// The warnings that follow the count: characters read as "?", then the lines that gave no record.
void showConversionWarnings(Services& services, QWidget& parent, const QifConversionOutcome& outcome) {
    // Replaced characters are reported first, then the skipped lines, each only when there is
    // something to report.
    warnOfReplacedCharacters(services, &parent, outcome.replacedCharacters);
    if (!outcome.skippedLines.empty()) {
        services.showMessage(&parent, utf8(qifSkippedLinesText(outcome)), utf8(kQifSkippedLinesTitle),
                             MessageIcon::warning);
    }
}

}  // namespace

std::optional<QifConversionResult> runQifConversion(Services& services, QDialog& dialog, const QString& sourcePath,
                                                    const QString& destinationPath,
                                                    const std::function<const Settings&()>& readSettings,
                                                    const QifConversionOptions& options) {
    using Kind = QifConversionOutcome::Kind;
    QifConversionResult result;
    // buildQifText checks the count before reading the file, so CountTooLarge can come back even
    // for a missing source.
    result.outcome = buildQifText(toFileSystemPath(sourcePath), options);
    result.convertAll = options.convertAll;
    result.sourcePath = sourcePath;
    result.destinationPath = destinationPath;

    switch (result.outcome.kind) {
        case Kind::CountTooLarge:
            // The dialog stays open so that another count can be typed.
            services.showMessage(&dialog, utf8(kQifCountTooLargeText), utf8(kQifCountTooLargeTitle),
                                 MessageIcon::information);
            // No result is returned, so the main window does nothing and the user can correct the
            // count in the open dialog.
            return std::nullopt;
        case Kind::CannotOpenSource:
            // This failure is shown here, with the dialog as parent. applyQifConversion only
            // returns its status line.
            services.showMessage(&dialog, utf8(kQifCannotOpenText) + sourcePath, utf8(kQifCannotOpenTitle),
                                 MessageIcon::information);
            dialog.accept();
            return result;
        // The refusal message waits for applyQifConversion, after the dialog has closed.
        case Kind::NotATsvStatement:
            dialog.accept();
            return result;
        case Kind::Converted:
            break;
    }

    // The destination box can be typed into: writing there must not destroy the statement.
    if (isSameFile(toFileSystemPath(sourcePath), toFileSystemPath(destinationPath))) {
        result.destination = QifConversionResult::Destination::isSource;
        dialog.accept();
        return result;
    }
    // qifFileBytes adds the final CR LF and encodes the text as the options ask. On failure
    // replaceFileContent fills writeFailure, which applyQifConversion turns into a note.
    if (!replaceFileContent(toFileSystemPath(destinationPath), qifFileBytes(result.outcome.qifText, options),
                            result.writeFailure)) {
        result.destination = QifConversionResult::Destination::cannotWrite;
        dialog.accept();
        return result;
    }

    services.showMessage(&dialog, utf8(convertedCountText(result.outcome.convertedCount)), utf8(kQifConvertedTitle),
                         MessageIcon::information);
    showConversionWarnings(services, dialog, result.outcome);
    // Read even when no launch is asked for: the first read creates the configuration file.
    const QString programPath = fromWindows1252(readSettings().accountingProgramPath);
    if (options.launchAfterConversion) {
        services.showMessage(&dialog, QStringLiteral("Lancement de l'application"), QStringLiteral("Lancement..."),
                             MessageIcon::information);
        services.startProgram(programPath);  // a program that does not start is not reported
    }
    dialog.accept();
    return result;
}

QString applyQifConversion(Services& services, QWidget& window, StatementView& resultView,
                           const QifConversionResult& result) {
    using Kind = QifConversionOutcome::Kind;
    using Destination = QifConversionResult::Destination;
    // runQifConversion gives no result for CountTooLarge, so its case here only completes the
    // switch.
    switch (result.outcome.kind) {
        case Kind::CannotOpenSource:
            // Reported before the dialog closed.
            return utf8(kQifCannotOpenText) + result.sourcePath;
        case Kind::NotATsvStatement:
            services.showMessage(&window, utf8(notATsvStatementText(result.outcome, result.convertAll)),
                                 utf8(kQifNotTsvTitle), MessageIcon::error);
            return utf8(kQifNotTsvStatus);
        case Kind::CountTooLarge:
        case Kind::Converted:
            break;
    }
    if (result.destination == Destination::isSource) {
        services.showMessage(&window, utf8(kDestinationIsSourceText), utf8(kQifDestinationIsSourceTitle),
                             MessageIcon::warning);
        return utf8(kDestinationIsSourceText);
    }
    // The text is shown even when the write then fails, so the converted records stay visible.
    resultView.showStatement(result.outcome.qifText);
    if (result.destination == Destination::cannotWrite) {
        const QString failure =
            utf8(kQifCannotWriteText) + result.destinationPath + utf8(rewriteFailureNote(result.writeFailure));
        services.showMessage(&window, failure, utf8(kQifCannotWriteTitle), MessageIcon::error);
        return failure;
    }
    // Reached only with Destination::written: the status line names the file and the record count.
    return writtenFileStatus(result.destinationPath, result.outcome.convertedCount);
}

}  // namespace relvo
