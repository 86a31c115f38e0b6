#include "gui/app/OpenCommand.h"

#include <QLineEdit>

#include "gui/common/CommonDialog.h"
#include "gui/common/FormMessages.h"
#include "gui/common/QtText.h"
#include "gui/common/ReplacedCharactersWarning.h"
#include "gui/common/Services.h"
#include "gui/common/StatementView.h"
#include "gui/common/StatusText.h"
#include "ofx/OfxLayout.h"
#include "text/OpenLimit.h"
#include "text/StatementText.h"

namespace relvo {
namespace {

const QString kTsvFilter =
    QStringLiteral("Tous les fichiers bancaires (*.tsv *.csv)|*.tsv;*.csv|Tous les fichiers (*.*)|*.*");
const QString kOfxFilter = QStringLiteral("Tous les fichiers bancaires OFX (*.ofx)|*.ofx|Tous les fichiers (*.*)|*.*");

// Each shows the file on the tab and gives its count of operations.
int showStatement(const OpenTarget& target, const QString& chosen, const SourceText& source) {
    if (target.keptOperationCount != nullptr) *target.keptOperationCount = source.operationLineCount;
    target.sourceView->showStatement(source.text);
    target.sourcePathBox->setText(chosen);
    target.destinationPathBox->setText(
        QString::fromStdString(defaultDestinationPath(chosen.toStdString(), target.destinationExtension)));
    return source.operationLineCount;
}

int showOfxFile(const OpenTarget& target, const QString& chosen, const SourceText& source) {
    target.sourceView->showStatement(layoutOfxForDisplay(source.text, source.text));
    target.sourcePathBox->setText(chosen);
    const int count = countOfxTransactions(source.text);
    target.operationCountBox->setText(QString::number(count));
    return count;
}

}  // namespace

void showOfxFileAgain(const OpenTarget& target, const QString& path) {
    const SourceReading reading = readSourceText(toFileSystemPath(path), SourceKind::ofxFile, kLargestOpenedFile);
    if (reading.kind == SourceReading::Kind::Read) showOfxFile(target, path, reading.source);
}

QString runOpenCommand(Services& services, CommonDialog& dialogs, QWidget& window, const OpenTarget& target) {
    const auto chosen = dialogs.showOpen(target.kind == SourceKind::ofxFile ? kOfxFilter : kTsvFilter, QString());
    return chosen ? openChosenFile(services, window, target, *chosen) : QString();
}

QString openChosenFile(Services& services, QWidget& window, const OpenTarget& target, const QString& chosenPath) {
    // A statement is read in any encoding; the limit applies to its text in Windows-1252.
    const SourceReading reading = readSourceText(toFileSystemPath(chosenPath), target.kind, kLargestOpenedFile);
    if (reading.kind == SourceReading::Kind::TooLarge) {
        services.showMessage(&window, QString::fromUtf8(kTooLargeToOpenText), QString::fromUtf8(kTooLargeToOpenTitle),
                             MessageIcon::error);
        return failureStatus(QString::fromUtf8(kTooLargeToOpenText));
    }
    if (target.resultView != nullptr) target.resultView->clearStatement();

    if (reading.kind != SourceReading::Kind::Read) {
        services.showMessage(&window, kCannotOpenFileText + chosenPath, kCannotOpenFileTitle, MessageIcon::information);
        return failureStatus(kCannotOpenFileText + chosenPath);
    }
    const SourceText& source = reading.source;
    if (target.kind == SourceKind::ofxFile) {
        return openedFileStatus(chosenPath, showOfxFile(target, chosenPath, source));
    }
    const int count = showStatement(target, chosenPath, source);
    // The statement is shown first, so the user sees the "?" the warning speaks of.
    warnOfReplacedCharacters(services, &window, source.replacedCharacters);
    if (!source.refusal.empty() && !source.bytes.empty()) {
        if (target.unrecognised != nullptr) *target.unrecognised = true;
        // Shown as it is, for the user to see what it holds; the status bar says why no conversion
        // will read it, and a conversion says it whole.
        return failureStatus(QString::fromStdString(source.refusal));
    }
    return openedFileStatus(chosenPath, count, QString::fromStdString(source.bankName));
}

}  // namespace relvo
