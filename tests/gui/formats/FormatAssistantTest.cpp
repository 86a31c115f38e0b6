/*
 * Drives FormatAssistant on a made-up semicolon-separated statement. It checks the header line and
 * column roles the assistant starts from, the preview of the operations read, the refusals Save
 * gives through ScriptedServices, and the columns being cut again when the separator or the header
 * line changes. Controls are found by object name. Role boxes are named "Role<n>", with the first
 * column as 1.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QTableWidget>
#include <QTest>

#include "gui/formats/FormatAssistant.h"
#include "support/Controls.h"
#include "support/ScriptedServices.h"

namespace relvo {
namespace {

using test::buttonNamed;
using test::control;

// A layout no bank has: a heading line, amounts in "Valeur", a currency column.
const std::string kStatement =
    "Export du 07/01/2026\r\nDate;Description;Valeur;Devise\r\n05/01/2026;CARTE BOULANGERIE;-3,50;EUR\r\n"
    "06/01/2026;VIR SALAIRE;1 850,00;EUR\r\nTotal;;1 846,50;EUR\r\n";

// Column numbers start at 1: column 1 is "Date" in these tests.
QComboBox* roleBox(const FormatAssistant& assistant, int column) {
    return control<QComboBox>(assistant, QStringLiteral("Role%1").arg(column).toLatin1().constData());
}

// Chosen by visible text. A missing role fails the test, printing the role, and returns from this
// helper without a change.
void chooseRole(QComboBox* box, const QString& role) {
    const int index = box->findText(role);
    ASSERT_GE(index, 0) << role.toStdString();
    box->setCurrentIndex(index);
}

// A missing cell gives an empty string, so the comparison fails instead of dereferencing null.
QString previewCell(const FormatAssistant& assistant, int row, int column) {
    const QTableWidgetItem* item = control<QTableWidget>(assistant, "Apercu")->item(row, column);
    return item ? item->text() : QString();
}

TEST(FormatAssistant, StartsFromTheGuessAndPreviewsTheOperations) {
    test::ScriptedServices services;
    FormatAssistant assistant(services, kStatement, QStringLiteral("Windows-1252"));
    EXPECT_EQ(control<QComboBox>(assistant, "LigneEntete")->currentText(), QStringLiteral("2"));
    EXPECT_EQ(roleBox(assistant, 1)->currentText(), QStringLiteral("Date"));
    EXPECT_EQ(roleBox(assistant, 2)->currentText(), QStringLiteral("Libellé"));
    EXPECT_EQ(roleBox(assistant, 3)->currentText(), QStringLiteral("Montant"));
    EXPECT_EQ(roleBox(assistant, 4)->currentText(), QStringLiteral("Devise"));
    // The two operations, then the total line, which does not read, with its reason.
    EXPECT_EQ(previewCell(assistant, 0, 1), QStringLiteral("05/01/2026"));
    // Preview columns are 0 line number, 1 date, 2 amount, 3 label. "1 850,00" is shown without
    // its space.
    EXPECT_EQ(previewCell(assistant, 1, 2), QStringLiteral("1850,00"));
    EXPECT_EQ(previewCell(assistant, 1, 3), QStringLiteral("VIR SALAIRE"));
    // The total line is the fifth line of the file, so its line number is "5".
    EXPECT_EQ(previewCell(assistant, 2, 0), QStringLiteral("5"));
    EXPECT_TRUE(previewCell(assistant, 2, 3).startsWith(QStringLiteral("non lue : ")))
        << previewCell(assistant, 2, 3).toStdString();
}

TEST(FormatAssistant, ARoleChangedUpdatesThePreviewAndSaveSaysWhatIsMissing) {
    test::ScriptedServices services;
    FormatAssistant assistant(services, kStatement, QStringLiteral("UTF-8"));
    // With the only amount column ignored, the summary label names what is missing even before
    // Save.
    chooseRole(roleBox(assistant, 3), QStringLiteral("Ignorée"));
    EXPECT_TRUE(control<QLabel>(assistant, "Bilan")->text().contains(QStringLiteral("colonne du montant")));
    control<QLineEdit>(assistant, "NomFormat")->setText(QStringLiteral("Ma banque"));
    // The message is expected before the click. The scripted services require exactly this text,
    // title and icon.
    services.expectMessage(QStringLiteral("Choisissez la colonne du montant, ou celles du débit et du crédit."),
                           QStringLiteral("Description du format"), MessageIcon::warning);
    buttonNamed(assistant, "Enregistrer")->click();
    services.verifyAllUsed();
    // A refused Save leaves no description.
    EXPECT_FALSE(assistant.described());

    // The label from both text columns, the amount back: saved under its name.
    chooseRole(roleBox(assistant, 3), QStringLiteral("Montant"));
    // Two columns with the same "Libellé" role are joined with a space, in column order.
    chooseRole(roleBox(assistant, 4), QStringLiteral("Libellé"));
    EXPECT_EQ(previewCell(assistant, 0, 3), QStringLiteral("CARTE BOULANGERIE EUR"));
    buttonNamed(assistant, "Enregistrer")->click();
    ASSERT_TRUE(assistant.described());
    EXPECT_EQ(assistant.described()->name, QStringLiteral("Ma banque"));
    // The layout keeps the header names in lower case: "Valeur" is stored as "valeur".
    EXPECT_EQ(assistant.described()->layout.amount, "valeur");
    EXPECT_EQ(assistant.described()->layout.labels, (std::vector<std::string>{"description", "devise"}));
    EXPECT_EQ(assistant.result(), QDialog::Accepted);
}

TEST(FormatAssistant, ANameIsAskedBeforeSaving) {
    test::ScriptedServices services;
    FormatAssistant assistant(services, kStatement, QStringLiteral("UTF-8"));
    // The amount column is guessed here, so only the missing name is reported.
    services.expectMessage(QStringLiteral("Donnez un nom à ce format, celui que Relvo affichera."),
                           QStringLiteral("Description du format"), MessageIcon::warning);
    buttonNamed(assistant, "Enregistrer")->click();
    services.verifyAllUsed();
    EXPECT_FALSE(assistant.described());
}

TEST(FormatAssistant, AnotherSeparatorOrHeaderLineCutsTheColumnsAgain) {
    test::ScriptedServices services;
    FormatAssistant assistant(services, kStatement, QStringLiteral("UTF-8"));
    auto* separator = control<QComboBox>(assistant, "Separateur");
    separator->setCurrentIndex(separator->findText(QStringLiteral("Virgule ( , )")));
    // The header line has no comma, so it cuts into one column even though the amounts hold
    // commas.
    EXPECT_EQ(control<QTableWidget>(assistant, "Colonnes")->columnCount(), 1);  // the header holds no comma
    separator->setCurrentIndex(separator->findText(QStringLiteral("Point-virgule ( ; )")));
    EXPECT_EQ(control<QTableWidget>(assistant, "Colonnes")->columnCount(), 4);
    // Going back to semicolons brings the guessed amount column back.
    EXPECT_EQ(assistant.layout().amount, "valeur");

    // The heading line taken as the header: its one column names no role that reads.
    control<QComboBox>(assistant, "LigneEntete")->setCurrentIndex(0);
    EXPECT_EQ(assistant.layout().headerLine, 1);
    EXPECT_TRUE(assistant.layout().amount.empty());
}

}  // namespace
}  // namespace relvo
