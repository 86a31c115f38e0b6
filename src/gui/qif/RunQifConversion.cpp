/*
 * Runs the Ok command of the QIF conversion dialog and words the warning for an accounting program
 * that fails to start. runQifConversion hands the paths and options to convertQifFile, which
 * writes the file. It then reports through services over the dialog, reads the settings, may start
 * the program, and accepts the dialog. Only a report that refuses the choices keeps the dialog
 * open; any other report is returned to the caller.
 */
#include "gui/qif/RunQifConversion.h"

#include <QDialog>

#include "convert/QifFileConversion.h"
#include "gui/common/QtText.h"
#include "gui/common/Services.h"
#include "qif/QifMessages.h"

namespace relvo {
namespace {

QString utf8(const std::string& text) { return QString::fromUtf8(text); }

// Dereferences report.problem, so callers must pass only a report whose problem is set, as the
// refused-choices and unreadable-source outcomes are used here.
void showProblem(Services& services, QWidget& parent, const ConversionReport& report) {
    services.showMessage(&parent, utf8(report.problem->text), utf8(report.problem->title), report.problem->icon);
}

}  // namespace

// An empty path points the user to the preferences instead. Otherwise the path is given, then the
// reason in parentheses if there is one: path "C:\a.exe" with reason "introuvable" gives "… lancé
// : C:\a.exe (introuvable)".
QString programNotStartedText(const QString& programPath, const QString& reason) {
    if (programPath.isEmpty()) {
        return QStringLiteral(
            "Aucun logiciel de comptabilité n'est indiqué : choisissez-le dans le menu Options > Préférences.");
    }
    QString text = QStringLiteral("Le logiciel de comptabilité n'a pas pu être lancé : ") + programPath;
    if (!reason.isEmpty()) text += QStringLiteral(" (") + reason + QStringLiteral(")");
    return text;
}

std::optional<ConversionReport> runQifConversion(Services& services, QDialog& dialog, const QString& sourcePath,
                                                 const QString& destinationPath,
                                                 const std::function<const Settings&()>& readSettings,
                                                 const QifConversionOptions& options) {
    const ConversionFiles files{toFileSystemPath(sourcePath), toFileSystemPath(destinationPath),
                                sourcePath.toStdString(), destinationPath.toStdString()};
    // convertQifFile does the writing, so the file already exists or has failed before any message
    // below is shown.
    ConversionReport report = convertQifFile(files, options);
    if (report.refusesChoices) {
        // The dialog stays open so that another count can be typed.
        showProblem(services, dialog, report);
        // No report is returned, so the caller keeps the dialog and its controls as they were.
        return std::nullopt;
    }
    if (report.outcome == ConversionReport::Outcome::cannotReadSource) {
        showProblem(services, dialog, report);
        // Marks the problem as displayed, so whoever reads the returned report can tell it was
        // already shown.
        report.problemShown = true;
    }
    // Only a written file reports its count and may launch the program; other outcomes fall
    // through to closing the dialog.
    if (report.outcome == ConversionReport::Outcome::written) {
        services.showMessage(&dialog, utf8(convertedCountText(report.recordCount)), utf8(kQifConvertedTitle),
                             MessageIcon::information);
        // Read even when no launch is asked for: the first read creates the configuration file.
        const QString programPath = fromWindows1252(readSettings().accountingProgramPath);
        if (options.launchAfterConversion) {
            services.showMessage(&dialog, QStringLiteral("Lancement de l'application"), QStringLiteral("Lancement..."),
                                 MessageIcon::information);
            const ProgramStart start = services.startProgram(programPath);
            // The failure is reported as a warning and the conversion still counts as done: the
            // report is returned below all the same.
            if (!start.started) {
                services.showMessage(&dialog, programNotStartedText(programPath, start.reason),
                                     QStringLiteral("Lancement..."), MessageIcon::warning);
            }
        }
    }
    // Every report that did not refuse the choices gets here, so the dialog closes whether or not
    // the file was written.
    dialog.accept();
    return report;
}

}  // namespace relvo
