// The command that describes the layout of an opened statement in the assistant and keeps the
// description as one of the user's formats.
#include <QLineEdit>
#include <filesystem>
#include <system_error>

#include "gui/app/MainWindow.h"
#include "gui/common/FormMessages.h"
#include "gui/common/QtText.h"
#include "gui/common/Services.h"
#include "gui/formats/FormatAssistant.h"
#include "gui/formats/UserFormatFile.h"
#include "read/StatementFormats.h"
#include "read/guess/GuessFormatFile.h"
#include "read/guess/LayoutGuess.h"
#include "text/FileIo.h"
#include "text/StatementText.h"

namespace relvo {
namespace {

const QString kDescribeTitle = QStringLiteral("Description du format");

}  // namespace

// The menu command passes false, so the assistant opens even for a file with fewer than three
// guessed columns.
void MainWindow::runDescribeFormat() { describeFormat(false); }

void MainWindow::describeFormat(bool afterOpening) {
    // This is cleared on every call, before any of the early returns below.
    openedUnrecognised_ = false;
    const int tab = currentTab();
    // Only the two conversion tabs have a statement to describe. On the OFX modification tab,
    // controls is null and the message below is shown.
    const ConversionTabControls* controls = tab == kQifTab             ? &qifTab_
                                            : tab == kOfxConversionTab ? &ofxConversionTab_
                                                                       : nullptr;
    if (controls == nullptr || controls->sourcePathBox->text().isEmpty()) {
        services_.showMessage(this,
                              QStringLiteral("Ouvrez d'abord un relevé dans l'onglet de conversion en QIF ou en OFX : "
                                             "son format se décrit d'après le fichier même."),
                              kDescribeTitle, MessageIcon::information);
        return;
    }
    const QString sourcePath = controls->sourcePathBox->text();
    // The statement is read again from the path on disk, not taken from the text shown in the
    // view.
    const StatementReading reading = readStatementText(toFileSystemPath(sourcePath));
    if (reading.kind != StatementReading::Kind::Read) {
        services_.showMessage(this, kCannotOpenFileText + sourcePath, kCannotOpenFileTitle, MessageIcon::information);
        return;
    }
    // A file without any table (no line holding a date) has no columns to describe: the status bar
    // already says what was seen in it.
    if (afterOpening) {
        const LayoutGuess guess = guessLayout(reading.statement.text);
        // After opening, the assistant starts only when a layout was guessed or at least three
        // partial columns were found. A file with two columns returns here silently.
        if (!guess.layout && guess.partial.columns.size() < 3) return;
    }
    FormatAssistant assistant(services_, reading.statement.text,
                              fromUtf8Text(statementEncodingName(reading.statement.encoding)), this);
    services_.showModal(assistant);
    const auto& described = assistant.described();
    // Empty when the assistant closed without a description, such as when it was cancelled;
    // nothing is written.
    if (!described) return;

    // Kept among the user's formats, where the next file of this shape is recognised by itself.
    const std::filesystem::path folder = programFolder_ / "formats";
    const std::filesystem::path path = userFormatPath(folder, described->name);
    const QString shownPath = fromFileSystemPath(path);
    std::error_code error;
    // The error_code overload does not throw. When existence cannot be checked, it returns false
    // and the file is written without asking.
    if (std::filesystem::exists(path, error) &&
        !services_.askYesNo(
            this, QStringLiteral("Le fichier de format ") + shownPath + QStringLiteral(" existe déjà. Le remplacer ?"),
            kDescribeTitle, MessageIcon::question)) {
        return;
    }
    // Its error is not checked here; only the write that follows is reported.
    std::filesystem::create_directories(folder, error);
    const std::string file = guessedFormatFile(described->layout, described->name.toStdString());
    // replaceFileContent takes the whole text, so an existing format file is replaced and not
    // appended to.
    if (!replaceFileContent(path, file)) {
        services_.showMessage(this, kCannotWriteFileText + shownPath, kErrorTitle, MessageIcon::error);
        showStatus(kCannotWriteFileText + shownPath);
        return;
    }
    // The folder is reloaded whole. Files that fail are listed, but the new format is still kept
    // and the status still says so.
    const std::vector<FormatFileError> faults = useUserFormats(folder);
    if (!faults.empty()) {
        QString text = QStringLiteral("Formats de l'utilisateur laissés de côté :");
        for (const FormatFileError& fault : faults) text += QStringLiteral("\n") + fromUtf8Text(fault.message());
        services_.showMessage(this, text, kDescribeTitle, MessageIcon::warning);
    }
    showStatus(QStringLiteral("Format « ") + described->name + QStringLiteral(" » enregistré dans ") + shownPath +
               QStringLiteral(" : ce relevé et les suivants de cette forme se lisent selon lui."));
}

}  // namespace relvo
