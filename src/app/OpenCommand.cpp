/*
 * Opens a file chosen by the user into the current tab of the main window. runOpenCommand asks for
 * a path, offering an OFX filter on tab 1 and a TSV filter otherwise, then hands it to
 * openChosenFile. That function reads the file under a size limit, clears the result view of tab 0
 * or 2, and shows the text. Tab 1 gets the OFX text laid out for display with its transaction
 * count. Tabs 0 and 2 get the TSV text, a default destination path, and a warning about characters
 * replaced in decoding.
 */
#include "app/OpenCommand.h"

#include <QLineEdit>

#include "app/MainWindow.h"
#include "ofx/OfxLayout.h"
#include "text/OpenLimit.h"
#include "statement/SourceText.h"
#include "text/StatementText.h"
#include "ui/CommonDialog.h"
#include "ui/FormMessages.h"
#include "ui/QtText.h"
#include "ui/ReplacedCharactersWarning.h"
#include "ui/Services.h"
#include "ui/StatementView.h"

namespace relvo {
namespace {

const QString kTsvFilter = QStringLiteral("Tous les fichiers bancaires (*.tsv)|*.tsv|Tous les fichiers (*.*)|*.*");
const QString kOfxFilter = QStringLiteral("Tous les fichiers bancaires OFX (*.ofx)|*.ofx|Tous les fichiers (*.*)|*.*");

QString toQString(const std::string& path) { return QString::fromStdString(path); }

// Tab 0 is the QIF tab and any other tab reaching here is the OFX conversion tab; each destination
// defaults to the chosen path's base with the matching extension.
void showTsvStatement(MainWindow& window, int tab, const QString& chosen, const SourceText& source) {
    const std::string destinationBase = chosen.toStdString();
    if (tab == 0) {
        // The count goes to the QIF dialog through the clipboard.
        window.services().setClipboardText(QString::number(source.operationLineCount));
        window.qifTab().sourceView->showStatement(source.text);
        window.qifTab().sourcePathBox->setText(chosen);
        window.qifTab().destinationPathBox->setText(toQString(defaultDestinationPath(destinationBase, "qif")));
    } else {
        window.ofxConversionTab().sourceView->showStatement(source.text);
        window.ofxConversionTab().sourcePathBox->setText(chosen);
        window.ofxConversionTab().destinationPathBox->setText(
            toQString(defaultDestinationPath(destinationBase, "ofx")));
    }
}

}  // namespace

void runOpenCommand(MainWindow& window) {
    // A cancelled dialog gives no value, and then nothing is opened.
    const auto chosen = window.commonDialog().showOpen(window.currentTab() == 1 ? kOfxFilter : kTsvFilter, QString());
    if (chosen) openChosenFile(window, *chosen);
}

void openChosenFile(MainWindow& window, const QString& chosenPath) {
    const int tab = window.currentTab();
    const std::filesystem::path path = toFileSystemPath(chosenPath);

    // A statement is read in any encoding; the limit applies to its text in Windows-1252.
    const SourceReading reading =
        readSourceText(path, tab == 1 ? SourceKind::ofxFile : SourceKind::tsvStatement, kLargestOpenedFile);
    // The size check comes before any view is cleared, so a file that is too large leaves the
    // previous results on screen.
    if (reading.kind == SourceReading::Kind::TooLarge) {
        window.services().showMessage(&window, QString::fromUtf8(kTooLargeToOpenText),
                                      QString::fromUtf8(kTooLargeToOpenTitle), MessageIcon::error);
        return;
    }
    if (tab == 0) window.qifTab().resultView->clearStatement();
    if (tab == 2) window.ofxConversionTab().resultView->clearStatement();

    // Any other failed reading shows the chosen path in the message; by this point, the result
    // view of tab 0 or 2 has already been cleared.
    if (reading.kind != SourceReading::Kind::Read) {
        window.services().showMessage(&window, kCannotOpenFileText + chosenPath, kCannotOpenFileTitle,
                                      MessageIcon::information);
        return;
    }
    const SourceText& source = reading.source;
    if (tab == 1) {
        // The layout only adds line breaks, so the shown OFX keeps every other character of the
        // file.
        window.ofxModificationTab().sourceView->showStatement(layoutOfxForDisplay(source.text, source.text));
        window.ofxModificationTab().sourcePathBox->setText(chosenPath);
        window.ofxModificationTab().operationCountBox->setText(QString::number(countOfxTransactions(source.text)));
    } else {
        showTsvStatement(window, tab, chosenPath, source);
        // The statement is shown first, so the user sees the "?" the warning speaks of.
        warnOfReplacedCharacters(window.services(), &window, source.replacedCharacters);
    }
}

}  // namespace relvo
