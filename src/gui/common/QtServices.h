#pragma once

#include <QFileDialog>
#include <map>

#include "gui/common/Services.h"

namespace relvo {

// The program's Services: Qt's message boxes, file and print dialogs and processes. Its
// file dialogs open where a file of their kind was last taken.
class QtServices : public Services {
public:
    void showMessage(QWidget* parent, const QString& text, const QString& title, MessageIcon icon) override;
    bool askYesNo(QWidget* parent, const QString& text, const QString& title, MessageIcon icon) override;
    std::optional<QString> chooseFileToOpen(QWidget* parent, const QString& filter,
                                            const QString& initialName) override;
    std::optional<QString> chooseFileToSave(QWidget* parent, const QString& filter, const QString& initialName,
                                            const QString& defaultSuffix) override;
    std::unique_ptr<PrinterDevice> choosePrinter(QWidget* parent) override;
    int showModal(QDialog& dialog) override;
    ProgramStart startProgram(const QString& path) override;
    bool openMailLink(const QUrl& link) override;

private:
    std::optional<QString> runFileDialog(QWidget* parent, QFileDialog::AcceptMode mode, const QString& filter,
                                         const QString& initialName, const QString& defaultSuffix);

    // The folder of the file last chosen, by kind of file.
    std::map<QString, QString> lastFolders_;
};

// Prepares the Open or Save As dialog as QtServices shows it: Qt's own dialog, the files listed
// through the filter (see FileDialogFilter.h), the initial name selected, and for Save As the
// suffix added to a name typed without extension.
void prepareFileDialog(QFileDialog& dialog, QFileDialog::AcceptMode mode, const QString& filter,
                       const QString& defaultSuffix = QString());

// True when the desktop names a program for mailto: links, or cannot be asked (xdg-mime missing).
bool mailProgramKnown();

// The text a message box shows for `text`: the same characters, with no line break allowed inside
// a group such as "(ex:12345)".
QString messageBoxText(const QString& text);

}  // namespace relvo
