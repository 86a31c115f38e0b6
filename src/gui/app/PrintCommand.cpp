/*
 * Prints the statement shown on the current tab and gives back what the status bar should say. It
 * first refuses when no file is open, then asks the printer dialog for a device; either failure
 * shows a message and gives back an empty text, which runPrint leaves off the status bar. The
 * printed text is the view's own text, under a header made of the source path, the date and the
 * local time.
 */
#include "gui/app/PrintCommand.h"

#include <QDateTime>
#include <QLocale>

#include "gui/common/CommonDialog.h"
#include "gui/common/FormMessages.h"
#include "gui/common/Services.h"
#include "gui/common/StatementView.h"
#include "gui/print/PrintHeaderText.h"
#include "print/PrinterDevice.h"

namespace relvo {
namespace {

// The OFX tab and the TSV -> OFX tab show their view in this font once printing was asked for.
void useCourierFont(StatementView& view) {
    QFont font = view.font();
    font.setFamily(QStringLiteral("MS Courrier New"));
    view.setFont(font);
}

}  // namespace

QString runPrintCommand(Services& services, CommonDialog& dialogs, QWidget& window, const PrintSource& source) {
    // The font changes before the open-file check, so the two OFX tabs switch font even when
    // printing is then refused.
    if (source.tab != PrintedTab::qifConversion) useCourierFont(*source.view);
    if (!source.fileOpen) {
        services.showMessage(&window, QStringLiteral("Vous devez ouvrir un fichier avant de l'imprimer"), kErrorTitle,
                             MessageIcon::warning);
        return {};
    }

    window.repaint();
    const std::unique_ptr<PrinterDevice> printer = dialogs.showPrinter();
    if (!printer) {
        services.showMessage(&window, QStringLiteral("Vous avez annulé l'impression"), QStringLiteral("Annulation"),
                             MessageIcon::information);
        return {};
    }

    // The path is turned into printable Windows-1252 text for the header; the body is what the
    // view shows, not the file re-read.
    const PrintRequest request{source.tab, toPrintableWindows1252(source.path), source.view->statementText()};
    const QDateTime now = QDateTime::currentDateTime();
    const QLocale regional = QLocale::system();
    // The date is formatted without a locale, the time with the system's regional settings.
    printStatement(request, printDateText(now), printTimeText(now, regional), *printer);
    window.repaint();
    const QString destination = QString::fromStdString(printer->destinationName());
    // The wording depends on whether the chosen device writes to a file or to a printer; both name
    // the destination.
    return printer->printsToFile() ? QStringLiteral("Relevé imprimé dans le fichier : ") + destination
                                   : QStringLiteral("Relevé envoyé à l'imprimante : ") + destination;
}

}  // namespace relvo
