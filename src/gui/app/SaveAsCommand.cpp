#include "gui/app/SaveAsCommand.h"

#include <QLineEdit>

#include "gui/app/MainWindow.h"
#include "gui/common/CommonDialog.h"
#include "gui/common/FormMessages.h"
#include "gui/common/QtText.h"
#include "gui/common/Services.h"
#include "gui/common/StatementView.h"
#include "gui/common/StatusText.h"
#include "text/FileIo.h"

namespace relvo {
namespace {

const QString kQifFilter = QStringLiteral("Fichiers bancaires (*.qif)|*.qif|");
const QString kOfxFilter = QStringLiteral("Fichiers bancaires (*.ofx)|*.ofx|");

// The boxes Save As uses on one tab. `destination` is null on the OFX tab, which writes back to
// its source and records nothing.
struct SaveAsBoxes {
    const StatementView* guard;
    const QLineEdit* initialName;
    QString filter;
    QLineEdit* destination;
    const QLineEdit* source;
};

SaveAsBoxes saveAsBoxesOf(const MainWindow& window, int tab) {
    switch (tab) {
        case MainWindow::kOfxModificationTab: {
            const OfxModificationTabControls& controls = window.ofxModificationTab();
            return {controls.sourceView, controls.sourcePathBox, kOfxFilter, nullptr, controls.sourcePathBox};
        }
        case MainWindow::kOfxConversionTab: {
            const ConversionTabControls& controls = window.ofxConversionTab();
            return {controls.sourceView, controls.destinationPathBox, kOfxFilter, controls.destinationPathBox,
                    controls.sourcePathBox};
        }
        default: {
            const ConversionTabControls& controls = window.qifTab();
            return {controls.sourceView, controls.destinationPathBox, kQifFilter, controls.destinationPathBox,
                    controls.sourcePathBox};
        }
    }
}

}  // namespace

void runSaveAsCommand(MainWindow& window) {
    Services& services = window.services();
    const SaveAsBoxes boxes = saveAsBoxesOf(window, window.currentTab());
    if (boxes.guard->isEmptyStatement()) {
        services.showMessage(&window, QStringLiteral("Vous devez ouvrir un fichier avant de l'enregistrer"),
                             kErrorTitle, MessageIcon::warning);
        return;
    }
    // A name typed without extension gets the one of the tab's file type.
    const QString suffix = boxes.filter == kQifFilter ? QStringLiteral("qif") : QStringLiteral("ofx");
    const auto chosen = window.commonDialog().showSave(boxes.filter, boxes.initialName->text(), suffix);
    if (!chosen) return;

    if (boxes.destination) {
        // Emptying the chosen file would destroy the statement the conversion reads again.
        if (isSameFile(toFileSystemPath(*chosen), toFileSystemPath(boxes.source->text()))) {
            services.showMessage(&window, kDestinationIsSourceMessage, kErrorTitle, MessageIcon::warning);
            return;
        }
        // A file that cannot be created gets no message box; the path is recorded all the same.
        const bool created = writeFileBytes(toFileSystemPath(*chosen), {}).hasValue();
        window.showStatus(created ? emptyFileStatus(*chosen) : failureStatus(kCannotWriteFileText + *chosen));
    }
    services.showMessage(&window,
                         QStringLiteral("Vous devez cliquer sur \"Convertir\" pour enregistrer sous un nouveau nom..."),
                         QStringLiteral("Attention !"), MessageIcon::warning);
    if (boxes.destination) boxes.destination->setText(*chosen);
}

}  // namespace relvo
