#pragma once

#include <QString>
#include <QUrl>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "gui/common/Services.h"
#include "print/PrinterDevice.h"

class QDialog;

namespace relvo::test {

// A message box as it was shown.
struct ShownMessage {
    QString text;
    QString title;
    MessageIcon icon;
};

// The tests' Services: every prompt must have been announced, in order, by an expect... call,
// which also gives the answer. An unexpected prompt, one that differs from the script, or a
// scripted one left unused when the object goes fails the test.
class ScriptedServices : public Services {
public:
    ~ScriptedServices() override;

    void expectMessage(const QString& text, const QString& title, MessageIcon icon);
    void expectQuestion(const QString& text, const QString& title, MessageIcon icon, bool answerYes);
    // A chosen path, or nothing for a cancel.
    void expectOpenDialog(const QString& filter, const QString& initialName, std::optional<QString> answer);
    // The suffix the dialog adds to a name typed without extension is checked too: by default the
    // one of the filter's first pattern ("qif" for "*.qif"), as every Save As of the program offers.
    void expectSaveDialog(const QString& filter, const QString& initialName, std::optional<QString> answer,
                          std::optional<QString> defaultSuffix = std::nullopt);
    // The device the printing draws on, or null for a cancel.
    void expectPrintDialog(std::unique_ptr<PrinterDevice> device);
    // `act` runs while the dialog is shown (clicks, typing, checks). A dialog still open after it
    // is closed as by its close box.
    void expectModal(const QString& objectName, std::function<void(QDialog&)> act = {});
    // `reason` is the system's reason given for a program that does not start.
    void expectStartProgram(const QString& path, bool started, const QString& reason = QString());
    // `handled` is false when no mail program takes the link.
    void expectMailLink(const QUrl& link, bool handled = true);

    // Fails the test for every scripted prompt not yet used, and forgets them.
    void verifyAllUsed();

    std::vector<ShownMessage> shownMessages;  // every message box and question, in order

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
    enum class Kind { message, question, openDialog, saveDialog, printDialog, modal, startProgram, mailLink };
    struct Step {
        Kind kind = Kind::message;
        QString text;    // message text, filter, dialog object name, program path or link
        QString title;   // message title, initial file name or the reason a program did not start
        QString suffix;  // the Save As dialog's default suffix
        MessageIcon icon = MessageIcon::information;
        bool yes = false;
        std::optional<QString> path;
        std::shared_ptr<std::unique_ptr<PrinterDevice>> device;
        std::function<void(QDialog&)> act;
    };

    static Step makeStep(Kind kind, const QString& text = {}, const QString& title = {},
                         MessageIcon icon = MessageIcon::information);
    // The next scripted step when it is of this kind; fails the test and gives nothing otherwise.
    std::optional<Step> take(Kind kind, const QString& what);

    std::deque<Step> script_;
};

QString describe(MessageIcon icon);

}  // namespace relvo::test
