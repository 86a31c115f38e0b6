/*
 * Carries out the Services calls with Qt: message boxes built from a MessageIcon and fixed
 * buttons, and file dialogs whose filter toQtNameFilter translates from the "|"-separated form. It
 * also covers the printer dialog, the application clipboard, detached processes and the desktop's
 * URL handler. A cancelled file dialog comes back as an empty optional.
 */
#include "ui/QtServices.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QProcess>

#include "print/PrinterChoice.h"
#include "print/PrinterDevice.h"

namespace relvo {
namespace {

QMessageBox::Icon iconOf(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::information: return QMessageBox::Information;
        case MessageIcon::warning: return QMessageBox::Warning;
        case MessageIcon::error: return QMessageBox::Critical;
        case MessageIcon::question: return QMessageBox::Question;
    }
    // Reached only for a value outside the four enumerators.
    return QMessageBox::NoIcon;
}

int runMessageBox(QWidget* parent, const QString& text, const QString& title, MessageIcon icon,
                  QMessageBox::StandardButtons buttons) {
    // The box lives on the stack. exec blocks until it closes and returns the button pressed.
    QMessageBox box(iconOf(icon), title, text, buttons, parent);
    return box.exec();
}

}  // namespace

QString toQtNameFilter(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList entries;
    // Parts are read in description and pattern pairs, and an odd last part is ignored.
    // "Texte|*.txt;*.tsv|" splits into three parts, so only one entry is made, "Texte (*.txt
    // *.tsv)".
    for (qsizetype index = 0; index + 1 < parts.size(); index += 2) {
        const QString& description = parts[index];
        const QString& pattern = parts[index + 1];
        // An empty pair, as in "||", adds nothing.
        if (description.isEmpty() && pattern.isEmpty()) continue;
        QString patterns = pattern;
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        const QString suffix = QStringLiteral("(%1)").arg(pattern);
        // A description already ending in "(pattern)" is kept unchanged, semicolons included, for
        // example "Relevés (*.tsv)" with the pattern "*.tsv".
        entries << (description.endsWith(suffix) ? description
                                                 : QStringLiteral("%1 (%2)").arg(description, patterns.simplified()));
    }
    return entries.join(QStringLiteral(";;"));
}

void QtServices::showMessage(QWidget* parent, const QString& text, const QString& title, MessageIcon icon) {
    runMessageBox(parent, text, title, icon, QMessageBox::Ok);
}

bool QtServices::askYesNo(QWidget* parent, const QString& text, const QString& title, MessageIcon icon) {
    // Any result other than Yes counts as no.
    return runMessageBox(parent, text, title, icon, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

std::optional<QString> QtServices::chooseFileToOpen(QWidget* parent, const QString& filter,
                                                    const QString& initialName) {
    const QString chosen = QFileDialog::getOpenFileName(parent, QString(), initialName, toQtNameFilter(filter));
    // Qt returns an empty name when the dialog is cancelled.
    if (chosen.isEmpty()) return std::nullopt;
    return chosen;
}

std::optional<QString> QtServices::chooseFileToSave(QWidget* parent, const QString& filter,
                                                    const QString& initialName) {
    // The command asks no question of its own about an existing file, but the dialog does.
    const QString chosen = QFileDialog::getSaveFileName(parent, QString(), initialName, toQtNameFilter(filter));
    if (chosen.isEmpty()) return std::nullopt;
    return chosen;
}

std::unique_ptr<PrinterDevice> QtServices::choosePrinter(QWidget* parent) { return choosePrinterWithDialog(parent); }

int QtServices::showModal(QDialog& dialog) { return dialog.exec(); }

QString QtServices::clipboardText() { return QGuiApplication::clipboard()->text(); }

void QtServices::setClipboardText(const QString& text) {
    QGuiApplication::clipboard()->clear();
    QGuiApplication::clipboard()->setText(text);
}

bool QtServices::startProgram(const QString& path) {
    // An empty path is refused without starting a process. Otherwise the result is whether Qt
    // could start the program.
    if (path.isEmpty()) return false;
    return QProcess::startDetached(path, {});
}

// The result of openUrl is not reported to the caller.
void QtServices::openMailLink(const QUrl& link) { QDesktopServices::openUrl(link); }

}  // namespace relvo
