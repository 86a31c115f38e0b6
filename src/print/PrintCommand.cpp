/*
 * Prints the source statement of the main window's current tab. runPrintCommand takes that tab's
 * path box, view and open test through printSourceOf, then warns and stops when nothing is open.
 * It also warns and stops when no printer is chosen. Otherwise it turns the path into Windows-1252
 * bytes and formats one moment as a fixed date and as the system locale's long time without its
 * zone. It hands these, with the view's statement text, to printStatement.
 */
#include "print/PrintCommand.h"

#include <QDateTime>
#include <QLineEdit>
#include <QLocale>

#include "app/MainWindow.h"
#include "print/PrintStatement.h"
#include "print/PrinterDevice.h"
#include "ui/CommonDialog.h"
#include "ui/FormMessages.h"
#include "ui/QtText.h"
#include "ui/Services.h"
#include "ui/StatementView.h"

namespace relvo {
namespace {

// Where each tab keeps what is printed; `fileOpen` is the tab's test that there is something.
struct PrintSource {
    const QLineEdit* path;
    const StatementView* body;
    bool fileOpen;
};

PrintSource printSourceOf(const MainWindow& window, int tab) {
    switch (tab) {
        case MainWindow::kOfxModificationTab: {
            const OfxModificationTabControls& controls = window.ofxModificationTab();
            return {controls.sourcePathBox, controls.sourceView, !controls.sourcePathBox->text().isEmpty()};
        }
        case MainWindow::kOfxConversionTab: {
            const ConversionTabControls& controls = window.ofxConversionTab();
            // This tab tests its view for an empty statement, where the other two test their path
            // box for text.
            return {controls.sourcePathBox, controls.sourceView, !controls.sourceView->isEmptyStatement()};
        }
        // Every tab other than the two OFX tabs prints from the QIF tab's controls.
        default: {
            const ConversionTabControls& controls = window.qifTab();
            return {controls.sourcePathBox, controls.sourceView, !controls.sourcePathBox->text().isEmpty()};
        }
    }
}

// The OFX tab and the TSV -> OFX tab show their view in this font once printing was asked for.
void useCourierFont(StatementView* view) {
    QFont font = view->font();
    font.setFamily(QStringLiteral("MS Courrier New"));
    view->setFont(font);
}

// The locale's time format without its time-zone fields ("t" outside quotes) and their spacing.
QString timeFormatWithoutZone(const QLocale& locale) {
    const QString format = locale.timeFormat(QLocale::LongFormat);
    QString kept;
    bool quoted = false;
    for (const QChar c : format) {
        if (c == QLatin1Char('\'')) quoted = !quoted;
        // Each unquoted "t" is dropped along with the spaces before it, so "h:mm:ss t" gives
        // "h:mm:ss". A quote toggles the quoted state, so letters inside quotes stay as they are.
        if (!quoted && c == QLatin1Char('t')) {
            while (!kept.isEmpty() && kept.back().isSpace()) kept.chop(1);
            continue;
        }
        kept.append(c);
    }
    return kept.trimmed();
}

}  // namespace

std::string toPrintableWindows1252(const QString& text) {
    // The whole text is converted at once when it can be. Only otherwise is it taken one code
    // point at a time.
    if (auto bytes = toWindows1252(text)) return *bytes;
    std::string printable;
    for (const char32_t codePoint : text.toUcs4()) {
        const QString character = QString::fromUcs4(&codePoint, 1);
        // A code point with no Windows-1252 byte prints as a space when it is a space, and as "?"
        // otherwise.
        if (const auto byte = toWindows1252(character)) {
            printable += *byte;
        } else {
            // Some locales separate the time from "AM" with a narrow no-break space.
            printable += character.at(0).isSpace() ? ' ' : '?';
        }
    }
    return printable;
}

std::string printDateText(const QDateTime& moment) {
    // The date uses a fixed day/month/year pattern whatever the locale.
    return toPrintableWindows1252(moment.date().toString(QStringLiteral("dd/MM/yyyy")));
}

std::string printTimeText(const QDateTime& moment, const QLocale& locale) {
    return toPrintableWindows1252(locale.toString(moment.time(), timeFormatWithoutZone(locale)));
}

void runPrintCommand(MainWindow& window) {
    const int tab = window.currentTab();
    // The font changes before the open test, so it happens even when printing is then refused.
    if (tab == MainWindow::kOfxModificationTab) useCourierFont(window.ofxModificationTab().sourceView);
    if (tab == MainWindow::kOfxConversionTab) useCourierFont(window.ofxConversionTab().sourceView);

    const PrintSource source = printSourceOf(window, tab);
    if (!source.fileOpen) {
        window.services().showMessage(&window, QStringLiteral("Vous devez ouvrir un fichier avant de l'imprimer"),
                                      kErrorTitle, MessageIcon::warning);
        return;
    }

    window.repaint();
    const std::unique_ptr<PrinterDevice> printer = window.commonDialog().showPrinter();
    if (!printer) {
        window.services().showMessage(&window, QStringLiteral("Vous avez annulé l'impression"),
                                      QStringLiteral("Annulation"), MessageIcon::information);
        return;
    }

    const PrintRequest request{tab, toPrintableWindows1252(source.path->text()), source.body->statementText()};
    // The date and the time come from one moment, so they cannot disagree across midnight.
    const QDateTime now = QDateTime::currentDateTime();
    const QLocale regional = QLocale::system();
    printStatement(request, printDateText(now), printTimeText(now, regional), *printer);
    window.repaint();
}

}  // namespace relvo
