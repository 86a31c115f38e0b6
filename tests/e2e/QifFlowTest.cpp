// TSV to QIF on tab 0, as a user does it: Ouvrir, Parcourir, Convertir and the Convert dialog.
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>

#include "e2e/UserFlowFixture.h"
#include "gui/common/StatementView.h"
#include "support/Controls.h"

namespace relvo::test {
namespace {

// Title of the message box that reports how many operations were converted.
const QString kCountTitle = QStringLiteral("Nombre de lignes");

TEST_F(UserFlowTest, OpensATsvStatementAndConvertsItToQifWithTheChosenOptions) {
    // The sample statement is copied into the test's folder, so the data file itself is never
    // opened for writing; the check near the end relies on this.
    const auto source = folder_.write("releve.tsv", readBytes(kQifData + "releve-court.tsv"));
    const auto destination = folder_.path() / "releve.qif";
    openWith(buttonNamed(window_, "Ouvrir"), kTsvFilter, source);
    EXPECT_EQ(boxNamed(window_, "Text4")->text(), pathText(source));
    // The destination is proposed next to the source, with the same name and the .qif extension.
    EXPECT_EQ(boxNamed(window_, "Text3")->text(), pathText(destination));
    EXPECT_EQ(viewNamed(window_, "Text2")->statementText(), readBytes(source));
    EXPECT_EQ(window_.qifOperationCount(), 9);

    // The script is registered before Convertir is clicked; the lambda runs while the Convert
    // dialog is open and modal.
    services_.expectModal(QStringLiteral("Convert"), [&](QDialog& dialog) {
        expectOnScreen(dialog);
        // The dialog shows the same count of 9 that the window read on opening.
        EXPECT_EQ(boxNamed(dialog, "Text2")->text(), QStringLiteral("9"));
        clickOn(optionNamed(dialog, "Option4"));   // comma
        clickOn(labelNamed(dialog, "Label2"));     // the payee line, chosen through the label beside its button
        clickOn(checkBoxNamed(dialog, "Check1"));  // amounts inverted
        // Check2 starts ticked, so this single click clears it, as the check below shows.
        clickOn(checkBoxNamed(dialog, "Check2"));  // no cheque number
        clickOn(optionNamed(dialog, "Option5"));   // a number of operations
        typeInto(boxNamed(dialog, "Text3"), QStringLiteral("3"));
        EXPECT_TRUE(optionNamed(dialog, "Option4")->isChecked());
        // Clicking Label2 selected Option2, the button beside it.
        EXPECT_TRUE(optionNamed(dialog, "Option2")->isChecked());
        EXPECT_TRUE(checkBoxNamed(dialog, "Check1")->isChecked());
        EXPECT_FALSE(checkBoxNamed(dialog, "Check2")->isChecked());
        EXPECT_EQ(boxNamed(dialog, "Text3")->text(), QStringLiteral("3"));

        // The message comes during the Ok click, so it must be scripted before that click.
        services_.expectMessage(QStringLiteral("3 opérations converties..."), kCountTitle, MessageIcon::information);
        clickOn(buttonNamed(dialog, "Ok"));
        EXPECT_FALSE(dialog.isVisible());
    });
    clickOn(buttonNamed(window_, "Convertir"));

    // The written file must match, byte for byte, the reference made with the first three
    // operations, a comma, the payee line and inverted amounts.
    EXPECT_EQ(readBytes(destination), readBytes(kQifData + "releve-court-first3-comma-payee-invert.qif"));
    EXPECT_FALSE(viewNamed(window_, "Text1")->isEmptyStatement());
    EXPECT_TRUE(viewNamed(window_, "Text1")->isEnabled());
    // Checks the source bytes after conversion against the untouched data file.
    EXPECT_EQ(readBytes(source), readBytes(kQifData + "releve-court.tsv")) << "the statement is only read";
    EXPECT_EQ(window_.statusText(),
              QStringLiteral("Fichier écrit : ") + pathText(destination) + QStringLiteral(" (3 opérations)"));
}

TEST_F(UserFlowTest, SaveAsChoosesWhereTheNextConversionWrites) {
    const auto source = folder_.write("releve.tsv", readBytes(kQifData + "releve-court.tsv"));
    std::filesystem::create_directory(folder_.path() / "exports");
    const auto chosen = folder_.path() / "exports" / "mars 2024.qif";
    openWith(buttonNamed(window_, "Ouvrir"), kTsvFilter, source);

    // The Save dialog is expected to offer releve.qif beside the source, and it is answered with a
    // path in a subfolder whose name holds a space.
    services_.expectSaveDialog(QStringLiteral("Fichiers bancaires (*.qif)|*.qif|"),
                               pathText(folder_.path() / "releve.qif"), pathText(chosen));
    // Choosing a name only warns; nothing is converted until Convertir is clicked.
    services_.expectMessage(
        QStringLiteral("Vous devez cliquer sur \"Convertir\" pour enregistrer sous un nouveau nom..."),
        QStringLiteral("Attention !"), MessageIcon::warning);
    clickOn(buttonNamed(window_, "Parcourir"));
    // Both scripted answers must have been used by the single Parcourir click.
    services_.verifyAllUsed();
    EXPECT_EQ(boxNamed(window_, "Text3")->text(), pathText(chosen));
    ASSERT_TRUE(std::filesystem::exists(chosen));
    // Choosing the name already creates the file, empty.
    EXPECT_EQ(std::filesystem::file_size(chosen), 0u) << "created empty until the conversion";

    services_.expectModal(QStringLiteral("Convert"), [&](QDialog& dialog) {
        expectOnScreen(dialog);
        // The closing balance line gives no record, and is no line lost: no warning follows.
        services_.expectMessage(QStringLiteral("7 opérations converties..."), kCountTitle, MessageIcon::information);
        QTest::keyClick(checkBoxNamed(dialog, "Check1"), Qt::Key_Return);  // Enter presses Ok, the default button
        EXPECT_FALSE(dialog.isVisible());
    });
    clickOn(buttonNamed(window_, "Convertir"));

    EXPECT_EQ(readBytes(chosen), readBytes(kQifData + "releve-court-all.qif"));
    EXPECT_EQ(window_.statusText(),
              QStringLiteral("Fichier écrit : ") + pathText(chosen) + QStringLiteral(" (7 opérations)"));
    // Only the chosen path is written; the first proposed name is never created.
    EXPECT_FALSE(std::filesystem::exists(folder_.path() / "releve.qif")) << "the proposed name is not written";
}

TEST_F(UserFlowTest, ADestinationTypedByHandThatIsTheStatementIsRefused) {
    const auto source = folder_.write("releve.tsv", readBytes(kQifData + "releve-court.tsv"));
    openWith(buttonNamed(window_, "Ouvrir"), kTsvFilter, source);
    QLineEdit* destinationBox = boxNamed(window_, "Text3");
    // Cleared first, so the box holds exactly the source path and not the proposed name with text
    // added to it.
    destinationBox->clear();
    typeInto(destinationBox, pathText(source));

    services_.expectModal(QStringLiteral("Convert"), [&](QDialog& dialog) {
        expectOnScreen(dialog);
        // The refusal comes from the Ok click inside the dialog, so it is scripted before that
        // click.
        services_.expectMessage(QStringLiteral("Le fichier source ne peut pas être choisi comme destination"),
                                QStringLiteral("Erreur !"), MessageIcon::warning);
        clickOn(buttonNamed(dialog, "Ok"));
        EXPECT_FALSE(dialog.isVisible());
    });
    clickOn(buttonNamed(window_, "Convertir"));
    services_.verifyAllUsed();

    EXPECT_EQ(readBytes(source), readBytes(kQifData + "releve-court.tsv")) << "the statement is left whole";
    // With the conversion refused, the view named Text1 holds no statement.
    EXPECT_TRUE(viewNamed(window_, "Text1")->isEmptyStatement());
    EXPECT_EQ(window_.statusText(), QStringLiteral("Le fichier source ne peut pas être choisi comme destination"));
}

}  // namespace
}  // namespace relvo::test
