#include "qif/RunQifConversion.h"

#include <QDialog>
#include <QLineEdit>

#include "ui/QtText.h"
#include "ui/Services.h"
#include "ui/StatementView.h"
#include "app/frmMain.h"
#include "qif/QifMessages.h"
#include "settings/Pref.h"
#include "settings/PrefAccess.h"
#include "text/FileIo.h"

namespace relvo {
namespace {

QString utf8(const std::string& text) { return QString::fromUtf8(text); }

}  // namespace

void runQifConversion(frmMain& window, QDialog& convertDialog, const QString& sourcePath,
                      const QString& destinationPath, const QifConversionOptions& options) {
    using Kind = QifConversionOutcome::Kind;
    Services& services = window.services();
    const QifConversionOutcome outcome = buildQifText(toFileSystemPath(sourcePath), options);

    switch (outcome.kind) {
        case Kind::CountTooLarge:
            // The dialog stays open so that another count can be typed.
            services.showMessage(&convertDialog, utf8(kQifCountTooLargeText), utf8(kQifCountTooLargeTitle),
                                 MessageIcon::information);
            return;
        case Kind::CannotOpenSource:
            services.showMessage(&convertDialog, utf8(kQifCannotOpenText) + sourcePath, utf8(kQifCannotOpenTitle),
                                 MessageIcon::information);
            convertDialog.accept();
            return;
        case Kind::NotATsvStatement:
            convertDialog.accept();
            services.showMessage(&window, utf8(notATsvStatementText(options.convertAll)), utf8(kQifNotTsvTitle),
                                 MessageIcon::error);
            return;
        case Kind::Converted:
            break;
    }

    services.showMessage(&convertDialog, utf8(convertedCountText(outcome.convertedCount)), utf8(kQifConvertedTitle),
                         MessageIcon::information);
    // Read even when no launch is asked for: the first read creates the configuration file.
    const QString programPath = loadedPreferences(window).Text1->text();
    if (options.launchAfterConversion) {
        services.showMessage(&convertDialog, QStringLiteral("Lancement de l'application"),
                             QStringLiteral("Lancement..."), MessageIcon::information);
        services.startProgram(programPath);  // a program that does not start is not reported
    }
    convertDialog.accept();
    window.Text1->showStatement(outcome.qifText);
    if (!replaceFileContent(toFileSystemPath(destinationPath), qifFileBytes(outcome.qifText))) {
        services.showMessage(&window, utf8(kQifCannotWriteText) + destinationPath, utf8(kQifCannotWriteTitle),
                             MessageIcon::error);
    }
}

}  // namespace relvo
