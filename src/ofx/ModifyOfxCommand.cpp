/*
 * Runs the OFX rewrite for one file: the text is modified, the command stops with a message when
 * the file cannot be read or is not an OFX statement, the result is shown in the viewer, then
 * written, and the status line is returned.
 */
#include "ofx/ModifyOfxCommand.h"

#include "ofx/ModifiedOfxViewer.h"
#include "ofx/ModifyOfxStatement.h"
#include "ofx/OfxLayout.h"
#include "ui/FormMessages.h"
#include "ui/QtText.h"
#include "ui/Services.h"
#include "ui/StatusText.h"

namespace relvo {

QString runModifyOfxCommand(Services& services, QWidget& window, const QString& shownPath, CommentField commentField,
                            DecimalSeparator decimalSeparator) {
    const std::filesystem::path path = toFileSystemPath(shownPath);

    const auto statement = modifyOfxFile(path, commentField, decimalSeparator);
    if (!statement) {
        services.showMessage(&window, kCannotOpenFileText + shownPath, kCannotOpenFileTitle, MessageIcon::information);
        return failureStatus(kCannotOpenFileText + shownPath);
    }
    if (!statement->isOfxStatement) {
        services.showMessage(&window, QString::fromUtf8(kNotAnOfxStatementText),
                             QString::fromUtf8(kNotAnOfxStatementTitle), MessageIcon::warning);
        return failureStatus(QString::fromUtf8(kNotAnOfxStatementText));
    }

    {
        // The viewer lives in its own block so that it is destroyed before the file is written.
        ModifiedOfxViewer viewer(statement->viewText, &window);
        services.showModal(viewer);
    }

    // The viewer offers no way to decline: however it was closed, the file is rewritten.
    ReplaceFailure writeFailure;
    if (!writeModifiedOfx(path, statement->modifiedText, writeFailure)) {
        // The note tells why the replace failed, from what writeModifiedOfx put in writeFailure.
        const QString failure = kCannotWriteFileText + shownPath + QString::fromUtf8(rewriteFailureNote(writeFailure));
        services.showMessage(&window, failure, kErrorTitle, MessageIcon::error);
        return failureStatus(failure);
    }
    // The transaction count comes from the rewritten text, the one now in the file.
    return writtenFileStatus(shownPath, countOfxTransactions(statement->modifiedText));
}

}  // namespace relvo
