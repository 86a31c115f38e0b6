#pragma once

#include "ui/Services.h"

namespace relvo {

// The program's Services: Qt's message boxes, file and print dialogs, clipboard and processes.
class QtServices : public Services {
public:
    void showMessage(QWidget* parent, const QString& text, const QString& title, MessageIcon icon) override;
    bool askYesNo(QWidget* parent, const QString& text, const QString& title, MessageIcon icon) override;
    std::optional<QString> chooseFileToOpen(QWidget* parent, const QString& filter,
                                            const QString& initialName) override;
    std::optional<QString> chooseFileToSave(QWidget* parent, const QString& filter,
                                            const QString& initialName) override;
    std::unique_ptr<PrinterDevice> choosePrinter(QWidget* parent) override;
    int showModal(QDialog& dialog) override;
    QString clipboardText() override;
    void setClipboardText(const QString& text) override;
    bool startProgram(const QString& path) override;
    void openMailLink(const QUrl& link) override;
};

// A filter of alternating descriptions and patterns separated by "|" in the form Qt's file
// dialogs take ("description (pattern);;..."). A trailing "|" adds no entry.
QString toQtNameFilter(const QString& filter);

}  // namespace relvo
