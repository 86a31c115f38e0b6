#include "ofx/ModifyOfxCommand.h"

#include "ofx/ModifiedOfxViewer.h"
#include "ofx/ModifyOfxStatement.h"
#include "ui/FormMessages.h"
#include "ui/QtText.h"
#include "ui/Services.h"

namespace relvo {

void runModifyOfxCommand(Services& services, QWidget& window, const QString& shownPath, CommentField commentField,
                         DecimalSeparator decimalSeparator) {
    const std::filesystem::path path = toFileSystemPath(shownPath);

    const auto statement = modifyOfxFile(path, commentField, decimalSeparator);
    if (!statement) {
        services.showMessage(&window, kCannotOpenFileText + shownPath, kCannotOpenFileTitle, MessageIcon::information);
        return;
    }
    if (!statement->isOfxStatement) {
        services.showMessage(&window, QString::fromUtf8(kNotAnOfxStatementText),
                             QString::fromUtf8(kNotAnOfxStatementTitle), MessageIcon::warning);
        return;
    }

    {
        ModifiedOfxViewer viewer(statement->viewText, &window);
        services.showModal(viewer);
    }

    // The viewer offers no way to decline: however it was closed, the file is rewritten.
    if (!writeModifiedOfx(path, statement->modifiedText)) {
        services.showMessage(&window, QStringLiteral("Impossible d'écrire le fichier : ") + shownPath, kErrorTitle,
                             MessageIcon::error);
    }
}

}  // namespace relvo
