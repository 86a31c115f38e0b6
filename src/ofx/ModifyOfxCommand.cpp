#include "ofx/ModifyOfxCommand.h"

#include <QLineEdit>
#include <QRadioButton>

#include "ui/QtText.h"
#include "ui/Services.h"
#include "ui/StatementView.h"
#include "app/frmMain.h"
#include "ofx/Editeur.h"
#include "ofx/ModifyOfxStatement.h"

namespace relvo {

void runModifyOfxCommand(frmMain& window) {
    // The box may have been edited since the file was opened: its text now is the file to rewrite.
    const QString shownPath = window.ChemSourceOFX->text();
    const std::filesystem::path path = toFileSystemPath(shownPath);
    const CommentField commentField = window.NomOFX->isChecked() ? CommentField::name : CommentField::notes;
    const DecimalSeparator decimalSeparator =
        window.VirguleOFX->isChecked() ? DecimalSeparator::comma : DecimalSeparator::point;

    const auto statement = modifyOfxFile(path, commentField, decimalSeparator);
    if (!statement) {
        window.services().showMessage(&window, QStringLiteral("Impossible d'ouvrir le fichier: ") + shownPath,
                                      QStringLiteral("Ouverture de fichier..."), MessageIcon::information);
        return;
    }
    if (!statement->isOfxStatement) {
        window.services().showMessage(&window, QString::fromUtf8(kNotAnOfxStatementText),
                                      QString::fromUtf8(kNotAnOfxStatementTitle), MessageIcon::warning);
        return;
    }

    {
        Editeur editeur(&window);
        editeur.Text1->showStatement(statement->viewText);
        window.services().showModal(editeur);
    }

    // The viewer offers no way to decline: however it was closed, the file is rewritten.
    if (!writeModifiedOfx(path, statement->modifiedText)) {
        window.services().showMessage(&window, QStringLiteral("Impossible d'écrire le fichier : ") + shownPath,
                                      QStringLiteral("Erreur !"), MessageIcon::error);
    }
}

}  // namespace relvo
