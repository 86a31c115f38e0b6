/*
 * Implements the tests' Services as a queue of expected prompts. Each expect... call appends a
 * Step holding what the prompt must show and the answer it gets. Each Services call takes the
 * front Step through take, checks its fields with gtest expectations and returns its answer. A
 * prompt of the wrong kind records a failure and gets a cancel-like default, and steps left unused
 * fail the test when the object goes.
 */
#include "support/ScriptedServices.h"

#include <gtest/gtest.h>

#include <QDialog>

namespace relvo::test {
namespace {

// Indexed by the Kind value, so kNames must stay in the order of the enum's members.
const char* kindName(int kind) {
    static const char* const kNames[] = {"message box",  "question",     "Open dialog",   "Save As dialog",
                                         "Print dialog", "modal dialog", "program start", "mail link"};
    return kNames[kind];
}

// "qif" for "Fichiers bancaires (*.qif)|*.qif|": the extension of the first pattern.
QString suffixOfFirstPattern(const QString& filter) {
    // Section 1 of the '|'-separated filter is its pattern list, and the first ';'-separated
    // pattern is taken. For "Textes (*.txt;*.csv)|*.txt;*.csv|" that is *.txt, and the text after
    // its last dot gives txt. A pattern with no dot gives an empty suffix.
    const QString pattern = filter.section(QLatin1Char('|'), 1, 1).section(QLatin1Char(';'), 0, 0);
    const qsizetype dot = pattern.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : pattern.mid(dot + 1);
}

}  // namespace

ScriptedServices::Step ScriptedServices::makeStep(Kind kind, const QString& text, const QString& title,
                                                  MessageIcon icon) {
    Step step;
    step.kind = kind;
    step.text = text;
    step.title = title;
    step.icon = icon;
    return step;
}

// Gives the icon as a word so that a failed EXPECT_EQ prints both sides readably. An out-of-range
// value gives an empty string.
QString describe(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::information:
            return QStringLiteral("information");
        case MessageIcon::warning:
            return QStringLiteral("warning");
        case MessageIcon::error:
            return QStringLiteral("error");
        case MessageIcon::question:
            return QStringLiteral("question");
    }
    return {};
}

ScriptedServices::~ScriptedServices() { verifyAllUsed(); }

void ScriptedServices::verifyAllUsed() {
    for (const Step& step : script_) {
        ADD_FAILURE() << "scripted " << kindName(static_cast<int>(step.kind))
                      << " never came: " << step.text.toStdString();
    }
    // Cleared so that a later call, the destructor's included, does not report the same leftover
    // steps again.
    script_.clear();
}

void ScriptedServices::expectMessage(const QString& text, const QString& title, MessageIcon icon) {
    script_.push_back(makeStep(Kind::message, text, title, icon));
}

void ScriptedServices::expectQuestion(const QString& text, const QString& title, MessageIcon icon, bool answerYes) {
    Step step = makeStep(Kind::question, text, title, icon);
    step.yes = answerYes;
    script_.push_back(std::move(step));
}

void ScriptedServices::expectOpenDialog(const QString& filter, const QString& initialName,
                                        std::optional<QString> answer) {
    // For the file dialogs, text holds the filter and title holds the initial file name, and the
    // checks below compare them that way.
    Step step = makeStep(Kind::openDialog, filter, initialName);
    step.path = std::move(answer);
    script_.push_back(std::move(step));
}

void ScriptedServices::expectSaveDialog(const QString& filter, const QString& initialName,
                                        std::optional<QString> answer, std::optional<QString> defaultSuffix) {
    Step step = makeStep(Kind::saveDialog, filter, initialName);
    step.path = std::move(answer);
    step.suffix = defaultSuffix ? *defaultSuffix : suffixOfFirstPattern(filter);
    script_.push_back(std::move(step));
}

void ScriptedServices::expectPrintDialog(std::unique_ptr<PrinterDevice> device) {
    Step step = makeStep(Kind::printDialog);
    // Holding the move-only pointer behind a shared_ptr keeps Step copyable. choosePrinter moves
    // the device out of it.
    step.device = std::make_shared<std::unique_ptr<PrinterDevice>>(std::move(device));
    script_.push_back(std::move(step));
}

void ScriptedServices::expectModal(const QString& objectName, std::function<void(QDialog&)> act) {
    Step step = makeStep(Kind::modal, objectName);
    step.act = std::move(act);
    script_.push_back(std::move(step));
}

void ScriptedServices::expectStartProgram(const QString& path, bool started, const QString& reason) {
    Step step = makeStep(Kind::startProgram, path);
    step.yes = started;
    // The reason is kept in title, which startProgram returns as the second member of
    // ProgramStart.
    step.title = reason;
    script_.push_back(std::move(step));
}

void ScriptedServices::expectMailLink(const QUrl& link, bool handled) {
    Step step = makeStep(Kind::mailLink, link.toString());
    step.yes = handled;
    script_.push_back(std::move(step));
}

std::optional<ScriptedServices::Step> ScriptedServices::take(Kind kind, const QString& what) {
    // Only the front step is looked at. A prompt that the script holds later, out of order, still
    // fails and leaves the script unchanged.
    if (script_.empty() || script_.front().kind != kind) {
        ADD_FAILURE() << "unexpected " << kindName(static_cast<int>(kind)) << ": " << what.toStdString()
                      << (script_.empty()
                              ? std::string(" (script empty)")
                              : std::string(" (script expected a ") + kindName(static_cast<int>(script_.front().kind)) +
                                    ": " + script_.front().text.toStdString() + ")");
        return std::nullopt;
    }
    // Moved out before pop_front, so the caller gets the step's act function and device intact.
    Step step = std::move(script_.front());
    script_.pop_front();
    return step;
}

void ScriptedServices::showMessage(QWidget*, const QString& text, const QString& title, MessageIcon icon) {
    // Logged before the script check, so shownMessages also holds prompts that were not expected.
    shownMessages.push_back({text, title, icon});
    const auto step = take(Kind::message, text);
    if (!step) return;
    EXPECT_EQ(step->text.toStdString(), text.toStdString());
    EXPECT_EQ(step->title.toStdString(), title.toStdString());
    EXPECT_EQ(describe(step->icon).toStdString(), describe(icon).toStdString()) << text.toStdString();
}

bool ScriptedServices::askYesNo(QWidget*, const QString& text, const QString& title, MessageIcon icon) {
    shownMessages.push_back({text, title, icon});
    const auto step = take(Kind::question, text);
    if (!step) return false;
    EXPECT_EQ(step->text.toStdString(), text.toStdString());
    EXPECT_EQ(step->title.toStdString(), title.toStdString());
    EXPECT_EQ(describe(step->icon).toStdString(), describe(icon).toStdString());
    return step->yes;
}

std::optional<QString> ScriptedServices::chooseFileToOpen(QWidget*, const QString& filter, const QString& initialName) {
    const auto step = take(Kind::openDialog, filter);
    if (!step) return std::nullopt;
    EXPECT_EQ(step->text.toStdString(), filter.toStdString());
    EXPECT_EQ(step->title.toStdString(), initialName.toStdString());
    return step->path;
}

std::optional<QString> ScriptedServices::chooseFileToSave(QWidget*, const QString& filter, const QString& initialName,
                                                          const QString& defaultSuffix) {
    const auto step = take(Kind::saveDialog, filter);
    if (!step) return std::nullopt;
    EXPECT_EQ(step->text.toStdString(), filter.toStdString());
    EXPECT_EQ(step->title.toStdString(), initialName.toStdString());
    EXPECT_EQ(step->suffix.toStdString(), defaultSuffix.toStdString()) << "default suffix";
    return step->path;
}

std::unique_ptr<PrinterDevice> ScriptedServices::choosePrinter(QWidget*) {
    const auto step = take(Kind::printDialog, QStringLiteral("printer"));
    if (!step) return nullptr;
    return std::move(*step->device);
}

int ScriptedServices::showModal(QDialog& dialog) {
    const auto step = take(Kind::modal, dialog.objectName());
    // A modal dialog with no matching step is reported as cancelled and never shown.
    if (!step) return QDialog::Rejected;
    EXPECT_EQ(step->text.toStdString(), dialog.objectName().toStdString());
    // The result starts as Rejected, so a dialog that act does not accept counts as a cancel.
    // show() makes the dialog visible so act can work on it as a user would.
    dialog.setResult(QDialog::Rejected);
    dialog.show();
    if (step->act) step->act(dialog);
    // A dialog left open by act is rejected, as its close box would do, which also hides it.
    if (dialog.isVisible()) dialog.reject();
    return dialog.result();
}

ProgramStart ScriptedServices::startProgram(const QString& path) {
    const auto step = take(Kind::startProgram, path);
    if (!step) return {};
    EXPECT_EQ(step->text.toStdString(), path.toStdString());
    return {step->yes, step->title};
}

bool ScriptedServices::openMailLink(const QUrl& link) {
    const auto step = take(Kind::mailLink, link.toString());
    if (!step) return false;
    EXPECT_EQ(step->text.toStdString(), link.toString().toStdString());
    return step->yes;
}

}  // namespace relvo::test
