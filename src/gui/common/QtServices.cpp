#include "gui/common/QtServices.h"

#include <unistd.h>

#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <cerrno>
#include <cstring>

#include "gui/common/FileDialogFilter.h"
#include "gui/print/PrinterChoice.h"
#include "print/PrinterDevice.h"

namespace relvo {
namespace {

QMessageBox::Icon iconOf(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::information:
            return QMessageBox::Information;
        case MessageIcon::warning:
            return QMessageBox::Warning;
        case MessageIcon::error:
            return QMessageBox::Critical;
        case MessageIcon::question:
            return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

constexpr int kMailQueryMilliseconds = 3000;

// The kind of file a dialog is for: its filter's first pattern ("*.tsv", "*.ofx", "*.exe", "*.qif").
QString fileKind(const QString& filter) { return filter.section(QLatin1Char('|'), 1, 1); }

int runMessageBox(QWidget* parent, const QString& text, const QString& title, MessageIcon icon,
                  QMessageBox::StandardButtons buttons) {
    QMessageBox box(iconOf(icon), title, messageBoxText(text), buttons, parent);
    return box.exec();
}

}  // namespace

QString messageBoxText(const QString& text) {
    // A colon between a letter and a digit ("(ex:12345)") would let the line break inside the group;
    // an invisible word joiner after it keeps the group on one line.
    static const QRegularExpression innerColon(QStringLiteral("(?<=\\p{L}):(?=\\d)"));
    QString shown = text;
    return shown.replace(innerColon, QStringLiteral(":\u2060"));
}

void prepareFileDialog(QFileDialog& dialog, QFileDialog::AcceptMode mode, const QString& filter,
                       const QString& defaultSuffix) {
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    applyFileDialogFilter(dialog, filter);
    dialog.setDefaultSuffix(defaultSuffix);
}

bool mailProgramKnown() {
    QProcess query;
    query.start(QStringLiteral("xdg-mime"),
                {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("x-scheme-handler/mailto")});
    if (!query.waitForStarted() || !query.waitForFinished(kMailQueryMilliseconds)) return true;
    return query.exitStatus() != QProcess::NormalExit || !query.readAllStandardOutput().trimmed().isEmpty();
}

void QtServices::showMessage(QWidget* parent, const QString& text, const QString& title, MessageIcon icon) {
    runMessageBox(parent, text, title, icon, QMessageBox::Ok);
}

bool QtServices::askYesNo(QWidget* parent, const QString& text, const QString& title, MessageIcon icon) {
    return runMessageBox(parent, text, title, icon, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

std::optional<QString> QtServices::runFileDialog(QWidget* parent, QFileDialog::AcceptMode mode, const QString& filter,
                                                 const QString& initialName, const QString& defaultSuffix) {
    // Given a file path, the dialog opens in its folder with its name selected. Without one, it opens
    // where a file of its kind was last taken, not where Qt's last dialog was: a program chosen in
    // /usr/bin must not send the next statement's dialog there.
    const QString kind = fileKind(filter);
    QString start = initialName;
    if (start.isEmpty()) {
        const auto folder = lastFolders_.find(kind);
        start = folder != lastFolders_.end() ? folder->second : QDir::currentPath();
    }
    QFileDialog dialog(parent, QString(), start);
    prepareFileDialog(dialog, mode, filter, defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    const QString chosen = dialog.selectedFiles().constFirst();
    lastFolders_[kind] = QFileInfo(chosen).absolutePath();
    return chosen;
}

std::optional<QString> QtServices::chooseFileToOpen(QWidget* parent, const QString& filter,
                                                    const QString& initialName) {
    return runFileDialog(parent, QFileDialog::AcceptOpen, filter, initialName, QString());
}

std::optional<QString> QtServices::chooseFileToSave(QWidget* parent, const QString& filter, const QString& initialName,
                                                    const QString& defaultSuffix) {
    // The command asks no question of its own about an existing file, but the dialog does.
    return runFileDialog(parent, QFileDialog::AcceptSave, filter, initialName, defaultSuffix);
}

std::unique_ptr<PrinterDevice> QtServices::choosePrinter(QWidget* parent) { return choosePrinterWithDialog(parent); }

int QtServices::showModal(QDialog& dialog) { return dialog.exec(); }

ProgramStart QtServices::startProgram(const QString& path) {
    if (path.isEmpty()) return {};
    QProcess process;
    process.setProgram(path);
    if (process.startDetached()) return {true, QString()};
    // The file itself gives the usual reasons (missing, a folder, not executable) in the system's
    // language; QProcess only says which call failed.
    const auto reason = [](int error) { return ProgramStart{false, QString::fromLocal8Bit(std::strerror(error))}; };
    if (QFileInfo(path).isDir()) return reason(EISDIR);
    if (::access(QFile::encodeName(path).constData(), X_OK) != 0) return reason(errno);
    return {false, process.errorString()};
}

bool QtServices::openMailLink(const QUrl& link) {
    // Handing the link over only says that a launcher started, not that a mail program took it.
    return mailProgramKnown() && QDesktopServices::openUrl(link);
}

}  // namespace relvo
