#include "app/OpenCommand.h"

#include <QLineEdit>

#include "ui/CommonDialog.h"
#include "ofx/OfxLayout.h"
#include "text/SourceText.h"
#include "tsv/TsvStatement.h"
#include "ui/QtText.h"
#include "ui/Services.h"
#include "ui/StatementView.h"
#include "app/frmMain.h"
#include "text/FileIo.h"

namespace relvo {
namespace {

const QString kTsvFilter = QStringLiteral("Tous les fichiers bancaires (*.tsv)|*.tsv|Tous les fichiers (*.*)|*.*");
const QString kOfxFilter = QStringLiteral("Tous les fichiers bancaires OFX (*.ofx)|*.ofx|Tous les fichiers (*.*)|*.*");

QString toQString(const std::string& path) { return QString::fromStdString(path); }

void showTsvStatement(frmMain& window, int tab, const QString& chosen, const SourceText& source) {
    const std::string destinationBase = chosen.toStdString();
    if (tab == 0) {
        // The count goes to the QIF dialog through the clipboard.
        window.services().setClipboardText(QString::number(countStatementOperations(source.lines())));
        window.Text2->showStatement(source.text);
        window.Text4->setText(chosen);
        window.Text3->setText(toQString(defaultDestinationPath(destinationBase, "qif")));
    } else {
        window.Text6->showStatement(source.text);
        window.Text5->setText(chosen);
        window.Text8->setText(toQString(defaultDestinationPath(destinationBase, "ofx")));
    }
}

}  // namespace

void runOpenCommand(frmMain& window) {
    const auto chosen = window.CommonDialog1->showOpen(window.currentTab() == 1 ? kOfxFilter : kTsvFilter, QString());
    if (chosen) openChosenFile(window, *chosen);
}

void openChosenFile(frmMain& window, const QString& chosenPath) {
    const int tab = window.currentTab();
    const std::filesystem::path path = toFileSystemPath(chosenPath);

    const auto size = regularFileSize(path);
    if (!size || *size > kLargestOpenedFile) {
        window.services().showMessage(&window,
                                      QStringLiteral("Le fichier est trop gros pour être ouvert (maxi: 10 Mo)"),
                                      QStringLiteral("Erreur !"), MessageIcon::error);
        return;
    }
    if (tab == 0) window.Text1->clearStatement();
    if (tab == 2) window.Text9->clearStatement();

    const auto source = readSourceText(path);
    if (!source) {
        window.services().showMessage(&window, QStringLiteral("Impossible d'ouvrir le fichier: ") + chosenPath,
                                      QStringLiteral("Ouverture de fichier..."), MessageIcon::information);
        return;
    }
    if (tab == 1) {
        window.TextOFX->showStatement(layoutOfxForDisplay(source->text, source->text));
        window.ChemSourceOFX->setText(chosenPath);
        window.Text7->setText(QString::number(countOfxTransactions(source->text)));
    } else {
        showTsvStatement(window, tab, chosenPath, *source);
    }
}

}  // namespace relvo
