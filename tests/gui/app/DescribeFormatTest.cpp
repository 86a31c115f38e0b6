// A statement no format reads opens the assistant: its description, saved under a name, becomes one
// of the user's formats, which then reads the statement, and the next one of its shape, by itself.
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

#include "MainWindowFixture.h"
#include "read/StatementFormats.h"
#include "support/Controls.h"
#include "text/FileIo.h"

namespace relvo::test {
namespace {

const std::string kUnknownBank =
    "Date;Description;Valeur;Devise\r\n02/03/2026;BOULANGERIE DU COIN;-4,20;EUR\r\n"
    "05/03/2026;VIREMENT SALAIRE;1500,00;EUR\r\n";

class DescribeFormatTest : public MainWindowTest {
protected:
    ~DescribeFormatTest() override { useUserFormats({}); }  // the next tests see the built-in formats only

    // Opens the file on the tab, the assistant then doing `act`.
    void openWithAssistant(int tab, const std::filesystem::path& file, std::function<void(QDialog&)> act) {
        tabsOf(window)->setCurrentIndex(tab);
        services.expectOpenDialog(kTsvFilter, QString(), pathOf(file));
        services.expectModal(QStringLiteral("AssistantFormat"), std::move(act));
        actionNamed(window, "mnu_ouvrir")->trigger();
        services.verifyAllUsed();
    }
};

TEST_F(DescribeFormatTest, AStatementNoFormatReadsIsDescribedOnceThenReadByItself) {
    const auto source = folder.write("banque.csv", kUnknownBank);
    ASSERT_EQ(recogniseStatement(kUnknownBank), nullptr);
    openWithAssistant(MainWindow::kQifTab, source, [](QDialog& assistant) {
        control<QLineEdit>(assistant, "NomFormat")->setText(QStringLiteral("Ma Banque (2026)"));
        buttonNamed(assistant, "Enregistrer")->click();
    });

    const auto saved = folder.path() / "formats" / "ma-banque-2026.toml";
    ASSERT_TRUE(std::filesystem::exists(saved));
    EXPECT_TRUE(window.statusText().contains(QStringLiteral("Format « Ma Banque (2026) » enregistré")))
        << window.statusText().toStdString();
    const StatementFormat* format = recogniseStatement(kUnknownBank);
    ASSERT_NE(format, nullptr);
    EXPECT_EQ(format->name, "Ma Banque (2026)");

    // The next file of that shape opens without the assistant.
    const auto next = folder.write("banque-avril.csv", kUnknownBank + "06/04/2026;CB STATION;-52,10;EUR\r\n");
    openOnTab(MainWindow::kQifTab, next);
    EXPECT_TRUE(window.statusText().contains(QStringLiteral("(Relevé Ma Banque (2026) : 3 opérations)")))
        << window.statusText().toStdString();
}

TEST_F(DescribeFormatTest, CancellingTheAssistantSavesNothing) {
    const auto source = folder.write("banque.csv", kUnknownBank);
    openWithAssistant(MainWindow::kOfxConversionTab, source,
                      [](QDialog& assistant) { buttonNamed(assistant, "Annuler")->click(); });
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "formats"));
    EXPECT_EQ(recogniseStatement(kUnknownBank), nullptr);
    // The status bar still says why no format reads it.
    EXPECT_TRUE(window.statusText().startsWith(QStringLiteral("Format de relevé non reconnu.")))
        << window.statusText().toStdString();
}

TEST_F(DescribeFormatTest, TheMenuItemAsksForAStatementFirstAndDescribesAnyOpenOne) {
    services.expectMessage(QStringLiteral("Ouvrez d'abord un relevé dans l'onglet de conversion en QIF ou en OFX : "
                                          "son format se décrit d'après le fichier même."),
                           QStringLiteral("Description du format"), MessageIcon::information);
    actionNamed(window, "mnu_DecrireFormat")->trigger();
    services.verifyAllUsed();

    // A statement a format reads can be described too: the assistant starts from the guess.
    const auto source = folder.write("releve.tsv", tsvStatement(3));
    openOnTab(MainWindow::kQifTab, source);
    services.expectModal(QStringLiteral("AssistantFormat"), [](QDialog& assistant) {
        EXPECT_EQ(control<QComboBox>(assistant, "Role1")->currentText(), QStringLiteral("Date"));
        assistant.reject();
    });
    actionNamed(window, "mnu_DecrireFormat")->trigger();
    services.verifyAllUsed();
}

}  // namespace
}  // namespace relvo::test
