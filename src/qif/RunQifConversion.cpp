#include "qif/RunQifConversion.h"

#include <QDialog>

#include "qif/QifMessages.h"
#include "text/FileIo.h"
#include "ui/QtText.h"
#include "ui/Services.h"
#include "ui/StatementView.h"

namespace relvo {
namespace {

QString utf8(const std::string& text) { return QString::fromUtf8(text); }

}  // namespace

std::optional<QifConversionResult> runQifConversion(Services& services, QDialog& dialog, const QString& sourcePath,
                                                    const std::function<const Settings&()>& readSettings,
                                                    const QifConversionOptions& options) {
    using Kind = QifConversionOutcome::Kind;
    QifConversionOutcome outcome = buildQifText(toFileSystemPath(sourcePath), options);

    switch (outcome.kind) {
        case Kind::CountTooLarge:
            // The dialog stays open so that another count can be typed.
            services.showMessage(&dialog, utf8(kQifCountTooLargeText), utf8(kQifCountTooLargeTitle),
                                 MessageIcon::information);
            return std::nullopt;
        case Kind::CannotOpenSource:
            services.showMessage(&dialog, utf8(kQifCannotOpenText) + sourcePath, utf8(kQifCannotOpenTitle),
                                 MessageIcon::information);
            dialog.accept();
            return std::nullopt;
        case Kind::NotATsvStatement:
            dialog.accept();
            return QifConversionResult{std::move(outcome), options.convertAll};
        case Kind::Converted:
            break;
    }

    services.showMessage(&dialog, utf8(convertedCountText(outcome.convertedCount)), utf8(kQifConvertedTitle),
                         MessageIcon::information);
    // Read even when no launch is asked for: the first read creates the configuration file.
    const QString programPath = fromWindows1252(readSettings().accountingProgramPath);
    if (options.launchAfterConversion) {
        services.showMessage(&dialog, QStringLiteral("Lancement de l'application"), QStringLiteral("Lancement..."),
                             MessageIcon::information);
        services.startProgram(programPath);  // a program that does not start is not reported
    }
    dialog.accept();
    return QifConversionResult{std::move(outcome), options.convertAll};
}

void applyQifConversion(Services& services, QWidget& window, StatementView& resultView, const QString& destinationPath,
                        const QifConversionResult& result) {
    if (result.outcome.kind == QifConversionOutcome::Kind::NotATsvStatement) {
        services.showMessage(&window, utf8(notATsvStatementText(result.convertAll)), utf8(kQifNotTsvTitle),
                             MessageIcon::error);
        return;
    }
    resultView.showStatement(result.outcome.qifText);
    if (!replaceFileContent(toFileSystemPath(destinationPath), qifFileBytes(result.outcome.qifText))) {
        services.showMessage(&window, utf8(kQifCannotWriteText) + destinationPath, utf8(kQifCannotWriteTitle),
                             MessageIcon::error);
    }
}

}  // namespace relvo
