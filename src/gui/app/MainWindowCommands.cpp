// The main window's commands and its keyboard and drop handling.
#include <QAction>
#include <QDragEnterEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>
#include <algorithm>

#include "gui/about/AboutBox.h"
#include "gui/app/MainWindow.h"
#include "gui/app/OpenCommand.h"
#include "gui/app/PrintCommand.h"
#include "gui/app/SaveAsCommand.h"
#include "gui/common/ConversionReportView.h"
#include "gui/common/FormMessages.h"
#include "gui/common/QtText.h"
#include "gui/common/Services.h"
#include "gui/common/StatementView.h"
#include "gui/common/StatusText.h"
#include "gui/ofx/ModifyOfxCommand.h"
#include "gui/ofx/OfxConversionDialog.h"
#include "gui/qif/QifConversionDialog.h"
#include "gui/settings/PreferencesDialog.h"
#include "read/StatementFormats.h"

namespace relvo {
namespace {

// Shown by passesTabGuard, as an information message and not an error, when an Edition command
// runs while another tab is current.
const QString kWrongTab = QStringLiteral("Vous n'êtes pas dans le bon onglet !");

// The one local file a drag carries, or nothing (several files, a web link, plain text).
std::optional<QString> droppedFile(const QMimeData* data) {
    // Exactly one URL is required: a drag of two files gives nothing, so handleFileDrop declines
    // it and the event goes on to the base class.
    if (data == nullptr || !data->hasUrls() || data->urls().size() != 1) return std::nullopt;
    const QUrl url = data->urls().front();
    // A URL that is not a local file, such as a web link, is refused here, so only paths on disk
    // reach openChosenFile.
    if (!url.isLocalFile()) return std::nullopt;
    return url.toLocalFile();
}

// What Print reads on the current tab; `fileOpen` is each tab's own test that a file is open.
PrintSource printSourceOf(const MainWindow& window) {
    // Any tab other than the two OFX tabs falls through to the QIF tab's controls below.
    const int tab = window.currentTab();
    if (tab == MainWindow::kOfxModificationTab) {
        const OfxModificationTabControls& controls = window.ofxModificationTab();
        return {PrintedTab::ofxModification, controls.sourcePathBox->text(), controls.sourceView,
                !controls.sourcePathBox->text().isEmpty()};
    }
    if (tab == MainWindow::kOfxConversionTab) {
        const ConversionTabControls& controls = window.ofxConversionTab();
        return {PrintedTab::ofxConversion, controls.sourcePathBox->text(), controls.sourceView,
                !controls.sourceView->isEmptyStatement()};
    }
    const ConversionTabControls& controls = window.qifTab();
    return {PrintedTab::qifConversion, controls.sourcePathBox->text(), controls.sourceView,
            !controls.sourcePathBox->text().isEmpty()};
}

}  // namespace

// Builds the target from the tab current at call time, so a drop or Enter opens on whichever tab
// is showing.
OpenTarget MainWindow::openTarget() {
    const int tab = currentTab();
    if (tab == kOfxModificationTab) {
        const OfxModificationTabControls& controls = ofxModificationTab_;
        // The modification tab gets the OFX kind and its operation count box, but no destination
        // box, result view or unrecognised flag, so openedUnrecognised_ stays false after an OFX
        // open.
        OpenTarget target{SourceKind::ofxFile, controls.sourcePathBox, controls.sourceView};
        target.operationCountBox = controls.operationCountBox;
        return target;
    }
    // Any tab other than the modification tab counts as a conversion tab, and only the QIF one
    // gets the "qif" extension.
    const bool qif = tab == kQifTab;
    const ConversionTabControls& controls = qif ? qifTab_ : ofxConversionTab_;
    OpenTarget target{SourceKind::tsvStatement,    controls.sourcePathBox, controls.sourceView,
                      controls.destinationPathBox, qif ? "qif" : "ofx",    controls.resultView};
    // Only the QIF tab keeps its count in qifOperationCount_, which runConvert later hands to its
    // dialog; on the TSV -> OFX tab keptOperationCount stays null.
    if (qif) target.keptOperationCount = &qifOperationCount_;
    target.unrecognised = &openedUnrecognised_;
    return target;
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    // Ouvrir is the window's default button: Enter opens a file on every tab, unless a button
    // (which acts itself) or a multi-line view has the focus.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // A button handles Enter itself and a multi-line view needs it for new lines, so Enter is
    // taken over only when neither has the focus.
    QWidget* focus = focusWidget();
    if (enter && !qobject_cast<QPushButton*>(focus) && !qobject_cast<QPlainTextEdit*>(focus)) {
        event->accept();
        // Triggers the Open action instead of calling runOpen, so Enter does whatever that menu
        // item is connected to.
        openAction_->trigger();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

bool MainWindow::handleFileDrop(QEvent* event) {
    if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
        // The cast also covers DragEnter, since QDragEnterEvent derives from QDragMoveEvent; both
        // are accepted only for a single local file.
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (!droppedFile(drag->mimeData())) return false;
        drag->acceptProposedAction();
        return true;
    }
    if (event->type() == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(event);
        const auto file = droppedFile(drop->mimeData());
        if (!file) return false;
        drop->acceptProposedAction();
        // Cleared before opening so that afterOpening starts the assistant only when this open set
        // the flag.
        openedUnrecognised_ = false;
        afterOpening(openChosenFile(services_, *this, openTarget(), *file));
        // The open may have shown message boxes, so the window is made active again afterwards.
        takeBackFocus();
        return true;
    }
    return false;
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // An event that handleFileDrop handles returns true and is consumed, so it never reaches the
    // watched box or view; other events go to the base filter.
    return handleFileDrop(event) || QMainWindow::eventFilter(watched, event);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (!handleFileDrop(event)) QMainWindow::dragEnterEvent(event);
}

void MainWindow::dropEvent(QDropEvent* event) {
    if (!handleFileDrop(event)) QMainWindow::dropEvent(event);
}

bool MainWindow::passesTabGuard(int commandTab, bool sourceIsEmpty) {
    // The tab is checked before the source, so a command run from another tab says so even when
    // its own tab's source is empty.
    if (currentTab() != commandTab) {
        services_.showMessage(this, kWrongTab, QStringLiteral("Onglet en cours"), MessageIcon::information);
        return false;
    }
    if (sourceIsEmpty) {
        services_.showMessage(this, kNoSourceOpenedText, kErrorTitle, MessageIcon::warning);
        return false;
    }
    return true;
}

void MainWindow::runOpen() {
    // Reset for the same reason as after a drop: only this open may send the statement to the
    // assistant.
    openedUnrecognised_ = false;
    afterOpening(runOpenCommand(services_, *commonDialog_, *this, openTarget()));
}

void MainWindow::afterOpening(const QString& status) {
    // An empty status means a cancelled dialog, and the status bar then keeps what it said.
    if (!status.isEmpty()) showStatus(status);
    if (openedUnrecognised_) describeFormat(true);
}
void MainWindow::runSaveAs() { runSaveAsCommand(*this); }
void MainWindow::runPrint() {
    const QString status = runPrintCommand(services_, *commonDialog_, *this, printSourceOf(*this));
    if (!status.isEmpty()) showStatus(status);
}

void MainWindow::runQuit() {
    if (!services_.askYesNo(this, QStringLiteral("Voulez-vous quitter ce programme ?"), QStringLiteral("Quitter ?"),
                            MessageIcon::question)) {
        return;
    }
    loadedSettings_.reset();
    close();
}

void MainWindow::runConvert() {
    // The QIF guard tests the view for an empty statement, unlike the two OFX commands, which test
    // the path box.
    if (!passesTabGuard(kQifTab, qifTab_.sourceView->isEmptyStatement())) return;
    QifConversionDialog dialog(
        services_, qifTab_.sourcePathBox->text(), QString::number(qifOperationCount_), accountingProgram(),
        [this]() -> const Settings& { return settings(); }, this);
    dialog.setDestinationPath(qifTab_.destinationPathBox->text());
    services_.showModal(dialog);
    // conversion() is empty when the dialog closed without converting; the result view and status
    // bar are then left unchanged.
    if (const auto& report = dialog.conversion()) {
        showStatus(applyConversionReport(services_, *this, qifTab_.resultView, *report));
    }
}

void MainWindow::runModifyOfx() {
    const OfxModificationTabControls& tab = ofxModificationTab_;
    if (!passesTabGuard(kOfxModificationTab, tab.sourcePathBox->text().isEmpty())) return;
    const OfxModification modification =
        runModifyOfxCommand(services_, *this, tab.sourcePathBox->text(),
                            tab.nameOption->isChecked() ? CommentField::name : CommentField::notes,
                            tab.commaOption->isChecked() ? DecimalSeparator::comma : DecimalSeparator::point);
    if (!modification.status.isEmpty()) showStatus(modification.status);
    // The tab shows the file as it was written, not as it was opened; a file left alone is not shown.
    if (modification.written) showOfxFileAgain(openTarget(), tab.sourcePathBox->text());
}

void MainWindow::runConvertOfx() {
    const ConversionTabControls& tab = ofxConversionTab_;
    if (!passesTabGuard(kOfxConversionTab, tab.sourcePathBox->text().isEmpty())) return;
    // A copy taken before the dialog; the comparison after the dialog against this copy tells
    // whether any RIB was typed.
    const Settings stored = settings();
    GivenIdentities remembered;
    for (const auto& [name, identity] : stored.accountIdentities)
        remembered[name] = {identity, IdentitySource::remembered};
    // The accounts the statement names, each with the RIB it would be written with.
    const auto statement = readStatementFile(toFileSystemPath(tab.sourcePathBox->text()), nullptr, LabelReading::skip);
    std::vector<AccountIdentityChoice> accounts;
    // An unreadable or unrecognised statement leaves accounts empty, so neither statementsOwn nor
    // listed holds and the dialog starts from the bank identity of the settings.
    if (statement && statement->isRecognised()) {
        accounts = statementAccountIdentities(*statement, stored.bankIdentity, remembered);
    }
    // A statement that gives its account's whole RIB is converted with it: the dialog shows that one.
    const bool statementsOwn = accounts.size() == 1 && accounts.front().fault == IdentityFault::none &&
                               accounts.front().source == IdentitySource::file;
    // Several accounts, or one whose RIB the user gives: the dialog lists them.
    const bool listed = accounts.size() > 1 || std::any_of(accounts.begin(), accounts.end(), [](const auto& account) {
                            return account.fault != IdentityFault::none || account.source == IdentitySource::given ||
                                   account.source == IdentitySource::remembered;
                        });
    OfxConversionDialog dialog(
        services_, tab.sourcePathBox->text(), tab.destinationPathBox->text(), !tab.sourceView->isEmptyStatement(),
        statementsOwn ? accounts.front().identity : stored.bankIdentity, accountingProgram(), this);
    if (statementsOwn) dialog.sayIdentityIsTheStatements();
    // listed needs a non-empty accounts, which needs statement to hold a recognised statement, so
    // the dereference here only happens with a statement present.
    if (listed) dialog.showAccounts(accounts, statement->bankCode, remembered);
    dialog.fillIdentityAtOpening();
    services_.showModal(dialog);
    if (const auto& report = dialog.conversion()) {
        showStatus(applyConversionReport(services_, *this, tab.resultView, *report));
    }
    // The RIBs typed for the file's accounts are kept, so that they are given once.
    Settings updated = stored;
    // A typed RIB replaces any RIB kept under the same account name.
    for (const auto& [name, given] : dialog.typedIdentities()) updated.accountIdentities[name] = given.identity;
    // The file is written only when something changed, and the cached settings are dropped so the
    // next command reads the file again.
    if (updated != stored) {
        saveSettings(settingsFile(), updated);
        loadedSettings_.reset();
    }
}

void MainWindow::runPreferences() {
    {
        PreferencesDialog dialog(services_, settings(), settingsFile(), this);
        services_.showModal(dialog);
        if (dialog.savedSettings()) showStatus(writtenFileStatus(fromFileSystemPath(settingsFile())));
    }
    // However the form closed, the next command reads the file again.
    loadedSettings_.reset();
}

void MainWindow::runAbout() {
    // Shown modal over the main window, with the contact address.
    AboutBox box(services_, contactAddress(), this);
    services_.showModal(box);
}

}  // namespace relvo
