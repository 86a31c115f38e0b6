#pragma once

#include <QString>
#include <QUrl>
#include <memory>
#include <optional>

#include "text/MessageIcon.h"

class QDialog;
class QWidget;

namespace relvo {

class PrinterDevice;

// Whether a program started, and if not, the system's reason in its own words (empty when it gives none).
struct ProgramStart {
    bool started = false;
    QString reason;
};

// Every modal interaction and system service the forms use. The program uses QtServices; the
// tests use a scripted double that answers each prompt and records it.
class Services {
public:
    virtual ~Services() = default;

    // Modal message box with an OK button.
    virtual void showMessage(QWidget* parent, const QString& text, const QString& title, MessageIcon icon) = 0;
    // Modal question with Yes and No buttons; true for Yes.
    virtual bool askYesNo(QWidget* parent, const QString& text, const QString& title, MessageIcon icon) = 0;

    // File dialogs. `filter` alternates descriptions and patterns separated by "|"; the first pair
    // is selected and a trailing "|" adds nothing. Nothing when the user cancels.
    virtual std::optional<QString> chooseFileToOpen(QWidget* parent, const QString& filter,
                                                    const QString& initialName) = 0;
    // A name typed without extension gets `defaultSuffix` ("qif", without the dot) added.
    virtual std::optional<QString> chooseFileToSave(QWidget* parent, const QString& filter, const QString& initialName,
                                                    const QString& defaultSuffix) = 0;
    // Print dialog preset to the default printer; the device to draw on, or nothing on cancel.
    virtual std::unique_ptr<PrinterDevice> choosePrinter(QWidget* parent) = 0;

    // Shows the dialog modally; returns when it has closed, with its result code.
    virtual int showModal(QDialog& dialog) = 0;

    // Starts the program at `path` itself, with no argument and no shell, without waiting.
    virtual ProgramStart startProgram(const QString& path) = 0;
    // Hands a mailto: link to the system's handler for such links; false when no mail program
    // can take it.
    virtual bool openMailLink(const QUrl& link) = 0;
};

}  // namespace relvo
