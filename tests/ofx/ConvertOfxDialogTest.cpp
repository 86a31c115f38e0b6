/*
 * Exercises the OFX conversion dialog as the main window's menu opens it on a statement loaded
 * into tab 2. The RIB boxes are filled from the settings file, with a message when a part is
 * missing. The checked options drive the conversion on Ok, and the result is written to the
 * destination and shown in Text9. WatchingServices records whether the dialog was still visible
 * when each message came, so the tests can tell whether a failure was reported before or after
 * closing. Each failure must leave the earlier file and display as they were.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "ofx/OfxLayout.h"
#include "text/SourceText.h"
#include "ui/StatementView.h"
#include "app/frmMain.h"
#include "ofx/ConvertOFX.h"
#include "ofx/LocalDateTime.h"
#include "settings/Settings.h"
#include "support/ScriptedServices.h"
#include "support/TempFolder.h"

namespace relvo {
namespace {

using test::readBytes;

const QString kIdentityTitle = QStringLiteral("Informations bancaires");
const QString kSettingsHint = QStringLiteral("\r\nParamétrez vos données bancaires dans le Menu Options");
// Each RIB message ends with kSettingsHint, which sends the user to the options menu.
const QString kBankCodeMessage =
    QStringLiteral("Le code Banque doit être constitué de 5 caractères numériques (ex:12345)") + kSettingsHint;
const QString kKeyMessage =
    QStringLiteral("Le code Clé doit être constitué de 2 caractères numériques") + kSettingsHint;
// A tab-separated statement with CR LF endings: a header row and two operations.
const std::string kStatement = "Date\tLibell\xE9\tMontant\r\n28/05/2007\tCARTE ABC\t-45,30\r\n27/05/2007\tVIR\t100\r\n";

// Scans the top-level widgets for a visible one named ConvertOFX, which is how the dialog is found
// while a message is being requested.
bool convertOfxIsShown() {
    for (const QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QStringLiteral("ConvertOFX") && widget->isVisible()) return true;
    }
    return false;
}

// Records, for every message box, whether the dialog was still on screen when it came.
class WatchingServices : public test::ScriptedServices {
public:
    // The visibility is recorded before the scripted handling runs, so the flag shows the state at
    // the moment the message was asked for.
    void showMessage(QWidget* parent, const QString& text, const QString& title, MessageIcon icon) override {
        dialogShownAtMessage.push_back(convertOfxIsShown());
        ScriptedServices::showMessage(parent, text, title, icon);
    }
    std::vector<bool> dialogShownAtMessage;
};

class ConvertOfxDialogTest : public ::testing::Test {
protected:
    // Writes a settings file with an empty program path and the given RIB.
    void writeSettings(const BankIdentity& identity) {
        folder.write(std::string(kSettingsFileName), settingsFileText(Settings{"", identity}));
    }

    // The main window as the Open command leaves tab 2 after opening `bytes`.
    std::filesystem::path openStatement(const std::string& bytes) {
        // Reproduces what opening a file leaves behind: tab 2 selected, the source path in Text5,
        // its text shown in Text6, and the destination in Text8.
        const auto source = folder.write("releve.tsv", bytes);
        window.SSTab1->setCurrentIndex(2);
        window.Text5->setText(QString::fromStdString(source.string()));
        window.Text6->showStatement(readSourceText(source)->text);
        window.Text8->setText(QString::fromStdString(destination().string()));
        return source;
    }

    std::filesystem::path destination() const { return folder.path() / "releve.ofx"; }

    // Shows the dialog from the menu and runs `act` while it is open.
    void runDialog(const std::function<void(ConvertOFX&)>& act) {
        // The static_cast holds because the modal scripted under the name ConvertOFX is that
        // dialog. The modal is scripted before the trigger, because the trigger is what runs it.
        services.expectModal(QStringLiteral("ConvertOFX"),
                             [&](QDialog& dialog) { act(static_cast<ConvertOFX&>(dialog)); });
        window.mnu_ConvertOFX->trigger();
    }

    test::TempFolder folder;
    WatchingServices services;
    frmMain window{services, folder.path()};
};

struct Placement {
    const char* name;
    const char* container;
    // Twips divided by 15 give pixels, so a width of 361 stands for 5415 twips.
    QRect geometry;  // pixels: the twips divided by 15
};

// Built directly on the window, without the menu. The test expects a fixed 377 by 242 size and no
// minimize or maximize buttons.
TEST_F(ConvertOfxDialogTest, ControlsAtTheirPlaces) {
    writeSettings({"12345", "11111", "1234567A123", "11"});
    ConvertOFX dialog(window);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Modification OFX"));
    EXPECT_EQ(dialog.size(), QSize(377, 242));
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize()) << "fixed size";
    EXPECT_FALSE(dialog.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));

    const Placement placements[] = {
        {"Frame8", "ConvertOFX", {8, 16, 361, 89}},     {"Label7", "Frame8", {64, 24, 41, 17}},
        {"Label8", "Frame8", {120, 24, 41, 17}},        {"Label9", "Frame8", {176, 24, 85, 17}},
        {"Label11", "Frame8", {267, 24, 17, 17}},       {"Text10", "Frame8", {64, 41, 41, 19}},
        {"Text11", "Frame8", {120, 41, 41, 19}},        {"Text12", "Frame8", {176, 41, 85, 19}},
        {"Text13", "Frame8", {264, 41, 25, 19}},        {"Label1", "Frame8", {8, 64, 345, 17}},
        {"Frame6", "ConvertOFX", {8, 112, 169, 73}},    {"Check1", "Frame6", {16, 32, 17, 17}},
        {"Frame10", "ConvertOFX", {192, 112, 177, 73}}, {"Option1", "Frame10", {144, 20, 17, 25}},
        {"Label13", "Frame10", {16, 24, 124, 17}},      {"Option2", "Frame10", {144, 43, 17, 25}},
        {"Label14", "Frame10", {16, 48, 124, 17}},      {"Ok2", "ConvertOFX", {88, 200, 73, 25}},
        {"Cancel2", "ConvertOFX", {208, 200, 73, 25}},
    };
    for (const auto& placement : placements) {
        SCOPED_TRACE(placement.name);
        const auto* control = dialog.findChild<QWidget*>(QString::fromLatin1(placement.name));
        ASSERT_NE(control, nullptr);
        // Compares the direct parent's object name, so a control placed in the wrong frame fails
        // even if its coordinates are right.
        EXPECT_EQ(control->parentWidget()->objectName().toStdString(), placement.container);
        EXPECT_EQ(control->geometry(), placement.geometry);
    }
    // The captionless controls are named after the label that stands for them.
    const std::pair<QWidget*, QString> accessibleNames[] = {
        {dialog.Text10, QStringLiteral("Banque")},
        {dialog.Text11, QStringLiteral("Guichet")},
        {dialog.Text12, QStringLiteral("N° de compte")},
        {dialog.Text13, QStringLiteral("Clé")},
        {dialog.Check1, QStringLiteral("Inversion des montants")},
        {dialog.Option1, QStringLiteral("dans le champ \" Notes \"")},
        {dialog.Option2, QStringLiteral("dans le champ \" Nom \"")},
    };
    for (const auto& [control, name] : accessibleNames) EXPECT_EQ(control->accessibleName(), name);

    EXPECT_EQ(dialog.Frame8->title(), QStringLiteral("Relevé d'Identité Bancaire (RIB/RIP)"));
    EXPECT_EQ(dialog.Frame6->title(), QStringLiteral("Transactions TSV"));
    EXPECT_EQ(dialog.Frame10->title(), QStringLiteral("Commentaires"));
    EXPECT_EQ(dialog.Label9->text(), QStringLiteral("N° de compte"));
    EXPECT_EQ(dialog.Label1->text(),
              QStringLiteral("Pour changer les coordonnées bancaires, allez dans le menu Options"));
    EXPECT_EQ(dialog.Label12->text(), QStringLiteral("Inversion des montants"));
    EXPECT_EQ(dialog.Label13->text(), QStringLiteral("dans le champ \" Notes \""));
    EXPECT_EQ(dialog.Label14->text(), QStringLiteral("dans le champ \" Nom \""));
    EXPECT_EQ(dialog.Text12->toolTip(), QStringLiteral("7 chiffres, 1 lettre, 3 chifrres (1234567A123)"));
    EXPECT_EQ(dialog.Text13->toolTip(), QStringLiteral("2 chiffres (11)"));
    // The RIB boxes only display the settings: they are disabled and centred, and changes are made
    // in the options menu.
    for (const QLineEdit* box : {dialog.Text10, dialog.Text11, dialog.Text12, dialog.Text13}) {
        EXPECT_FALSE(box->isEnabled());
        EXPECT_EQ(box->alignment(), Qt::AlignCenter);
    }
    EXPECT_EQ(dialog.Ok2->text(), QStringLiteral("Ok"));
    // Ok2 is the default button, which EnterPressesOkAndAnnulerConvertsNothing relies on.
    EXPECT_TRUE(dialog.Ok2->isDefault());
    EXPECT_EQ(dialog.Cancel2->text(), QStringLiteral("Annuler"));
    EXPECT_TRUE(dialog.Option1->isChecked());
    EXPECT_FALSE(dialog.Option2->isChecked());
    EXPECT_FALSE(dialog.Check1->isChecked());
}

// Check1 turns on amount inversion and Option2 moves comments to the name field. Ok converts, then
// closes as Accepted.
TEST_F(ConvertOfxDialogTest, ConvertsWithTheChosenOptionsAndShowsTheResult) {
    writeSettings({"12345", "11111", "1234567A123", "11"});
    openStatement(kStatement);
    const LocalDateTime before = currentLocalDateTime();
    runDialog([&](ConvertOFX& dialog) {
        EXPECT_EQ(dialog.Text10->text(), QStringLiteral("12345"));
        EXPECT_EQ(dialog.Text11->text(), QStringLiteral("11111"));
        EXPECT_EQ(dialog.Text12->text(), QStringLiteral("1234567A123"));
        EXPECT_EQ(dialog.Text13->text(), QStringLiteral("11"));
        dialog.Check1->click();
        dialog.Option2->click();
        dialog.Ok2->click();
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    });
    const LocalDateTime after = currentLocalDateTime();

    // DTSERVER comes from the clock, read during the conversion.
    std::string written = readBytes(destination());
    // "<DTSERVER>" is 10 characters long, so the stamp starts just after it and spans 14 digits,
    // year to second.
    const std::size_t serverTime = written.find("<DTSERVER>") + 10;
    const std::string stamp = written.substr(serverTime, 14);
    // Fixed-width digit strings sort as their times do, so comparing strings checks that the stamp
    // falls between before and after.
    EXPECT_GE(stamp, compactDateTime(before));
    EXPECT_LE(stamp, compactDateTime(after));
    // The stamp is replaced with the moment passed below, so the whole text can be compared byte
    // for byte.
    written.replace(serverTime, 14, "20070530090507");

    // The same conversion done without the dialog: inversion on, comments in the name field, and
    // the RIB from the settings.
    const auto expected = convertTsvBytesToOfx(kStatement, {true, CommentField::name, std::nullopt},
                                               {"12345", "11111", "1234567A123", "11"}, {2007, 5, 30, 9, 5, 7});
    EXPECT_EQ(written, expected.ofxText);
    // Text9 must show the layout of the file just written.
    EXPECT_EQ(window.Text9->statementText(), layoutOfxForDisplay(readBytes(destination()), readBytes(destination())));
    EXPECT_TRUE(window.Text9->isEnabled());
}

// Without a settings file, the bank code message comes once when the dialog opens and again at Ok.
// The refused Ok keeps the dialog and its choices, and Annuler then leaves the source unchanged
// and writes no destination.
TEST_F(ConvertOfxDialogTest, NoConfigurationGivesTheBankCodeMessageAtOpeningAndAtOk) {
    const auto source = openStatement(kStatement);
    services.expectMessage(kBankCodeMessage, kIdentityTitle, MessageIcon::information);
    services.expectModal(QStringLiteral("ConvertOFX"), [&](QDialog& shown) {
        auto& dialog = static_cast<ConvertOFX&>(shown);
        for (const QLineEdit* box : {dialog.Text10, dialog.Text11, dialog.Text12, dialog.Text13}) {
            EXPECT_TRUE(box->text().isEmpty());
        }
        dialog.Check1->click();
        dialog.Option2->click();
        services.expectMessage(kBankCodeMessage, kIdentityTitle, MessageIcon::information);
        dialog.Ok2->click();
        EXPECT_TRUE(dialog.isVisible()) << "the dialog stays open";
        EXPECT_TRUE(dialog.Check1->isChecked());
        EXPECT_TRUE(dialog.Option2->isChecked());
        dialog.Cancel2->click();
    });
    window.mnu_ConvertOFX->trigger();

    // The first message came before the dialog was visible, the second while it was open.
    EXPECT_EQ(services.dialogShownAtMessage, (std::vector<bool>{false, true}));
    EXPECT_FALSE(std::filesystem::exists(destination()));
    EXPECT_TRUE(window.Text9->isEmptyStatement());
    EXPECT_EQ(readBytes(source), kStatement);

    // Opened again: the choices start afresh.
    services.expectMessage(kBankCodeMessage, kIdentityTitle, MessageIcon::information);
    // A new opening starts again from Option1 with inversion off, whatever was chosen the time
    // before.
    runDialog([&](ConvertOFX& dialog) {
        EXPECT_TRUE(dialog.Option1->isChecked());
        EXPECT_FALSE(dialog.Check1->isChecked());
    });
}

// With only the key empty, the other three boxes are still filled and only the key's message is
// shown.
TEST_F(ConvertOfxDialogTest, OnlyTheKeyMissingFillsTheOtherBoxes) {
    writeSettings({"12345", "11111", "1234567A123", ""});
    openStatement(kStatement);
    services.expectMessage(kKeyMessage, kIdentityTitle, MessageIcon::information);
    runDialog([&](ConvertOFX& dialog) {
        EXPECT_EQ(dialog.Text10->text(), QStringLiteral("12345"));
        EXPECT_EQ(dialog.Text11->text(), QStringLiteral("11111"));
        EXPECT_EQ(dialog.Text12->text(), QStringLiteral("1234567A123"));
        EXPECT_TRUE(dialog.Text13->text().isEmpty());
    });
}

// The branch is empty while the account is stored. Filling stops at the branch, so the boxes after
// it stay empty as well.
TEST_F(ConvertOfxDialogTest, BranchCodeMissingStopsTheFillingThere) {
    writeSettings({"12345", "", "1234567A123", "11"});
    openStatement(kStatement);
    services.expectMessage(
        QStringLiteral("Le code Guichet doit être constitué de 5 caractères numériques (ex:12345)") + kSettingsHint,
        kIdentityTitle, MessageIcon::information);
    runDialog([&](ConvertOFX& dialog) {
        EXPECT_EQ(dialog.Text10->text(), QStringLiteral("12345"));
        EXPECT_TRUE(dialog.Text11->text().isEmpty());
        EXPECT_TRUE(dialog.Text12->text().isEmpty()) << "the boxes after the empty one stay empty";
        EXPECT_TRUE(dialog.Text13->text().isEmpty());
    });
}

// arrange breaks one thing before Ok. dialogShownAtMessage says whether the message came before
// the dialog closed (true) or after (false).
struct FailureCase {
    const char* name;
    std::function<void()> arrange;
    QString text;
    QString title;
    MessageIcon icon;
    bool dialogShownAtMessage;
};

// A successful conversion runs first, so each failure can be checked to leave its displayed result
// and written file unchanged.
TEST_F(ConvertOfxDialogTest, FailuresKeepTheEarlierResult) {
    writeSettings({"12345", "11111", "1234567A123", "11"});
    const auto source = openStatement(kStatement);
    runDialog([](ConvertOFX& dialog) { dialog.Ok2->click(); });
    const std::string earlierResult = window.Text9->statementText();
    const std::string earlierFile = readBytes(destination());
    ASSERT_FALSE(earlierResult.empty());

    const auto blocked = folder.path() / "releve.tsv" / "releve.ofx";  // under a regular file
    // The first two cases close the dialog before reporting, and the last two report before
    // closing.
    const FailureCase cases[] = {
        {"not a statement: closes, then says so", [&] { folder.write("releve.tsv", "bonjour\r\n"); },
         QStringLiteral(
             "Ce n'est pas un fichier conforme aux fichiers bancaires TSV\n\n\r\nIl ne peut pas être converti !"),
         QStringLiteral("Attention !"), MessageIcon::error, false},
        {"destination cannot be written: closes, then says so",
         [&] { window.Text8->setText(QString::fromStdString(blocked.string())); },
         QStringLiteral("Impossible d'écrire le fichier : ") + QString::fromStdString(blocked.string()),
         QStringLiteral("Erreur !"), MessageIcon::error, false},
        {"source gone: says so, then closes", [&] { std::filesystem::remove(source); },
         QStringLiteral("Impossible d'ouvrir le fichier: ") + QString::fromStdString(source.string()),
         QStringLiteral("Ouverture de fichier..."), MessageIcon::information, true},
        {"opened file was empty: says so, then closes", [&] { window.Text6->clearStatement(); },
         QStringLiteral("Pas de fichier à convertir car aucn fichier source n' a été ouvert !"),
         QStringLiteral("Erreur !"), MessageIcon::warning, true},
    };
    // Each case restores the source, the shown statement and the destination first, undoing what
    // the previous case broke.
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        folder.write("releve.tsv", kStatement);
        window.Text6->showStatement(kStatement);
        window.Text8->setText(QString::fromStdString(destination().string()));
        testCase.arrange();
        // Only this case's messages are recorded.
        services.dialogShownAtMessage.clear();

        runDialog([&](ConvertOFX& dialog) {
            services.expectMessage(testCase.text, testCase.title, testCase.icon);
            dialog.Ok2->click();
            EXPECT_FALSE(dialog.isVisible());
        });
        services.verifyAllUsed();
        // Exactly one message per case, with the expected order relative to the close.
        EXPECT_EQ(services.dialogShownAtMessage, std::vector<bool>{testCase.dialogShownAtMessage});
        EXPECT_EQ(window.Text9->statementText(), earlierResult);
        EXPECT_EQ(readBytes(destination()), earlierFile);
    }
}

TEST_F(ConvertOfxDialogTest, LinesWithoutAmountAreReportedAfterTheConversion) {
    writeSettings({"12345", "11111", "1234567A123", "11"});
    openStatement("Date\tLibell\xE9\tMontant\r\n28/05/2007\tA\t-1\r\n27/05/2007\tB\t\r\n26/05/2007\tC\tabc\r\n");
    runDialog([&](ConvertOFX& dialog) {
        services.expectMessage(QStringLiteral("2 opérations n'ont pas été converties : leur montant est vide ou n'est "
                                              "pas un nombre.\r\nLignes du fichier : 3, 4"),
                               QStringLiteral("Attention !"), MessageIcon::warning);
        dialog.Ok2->click();
    });
    // false means the warning came after the dialog had closed, once the conversion had finished.
    EXPECT_EQ(services.dialogShownAtMessage, std::vector<bool>{false});
    EXPECT_FALSE(window.Text9->isEmptyStatement()) << "the conversion completed first";
    EXPECT_TRUE(std::filesystem::exists(destination()));
}

// Annuler converts nothing. Return sent to the focused check box then has to close the dialog
// through the default Ok2 and convert.
TEST_F(ConvertOfxDialogTest, EnterPressesOkAndAnnulerConvertsNothing) {
    writeSettings({"12345", "11111", "1234567A123", "11"});
    openStatement(kStatement);
    runDialog([](ConvertOFX& dialog) { dialog.Cancel2->click(); });
    EXPECT_FALSE(std::filesystem::exists(destination()));
    EXPECT_TRUE(window.Text9->isEmptyStatement());

    runDialog([](ConvertOFX& dialog) {
        dialog.Check1->setFocus();
        // sendEvent delivers the key press synchronously, so the dialog's state can be checked
        // right after.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(dialog.Check1, &enter);
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_TRUE(std::filesystem::exists(destination()));
    EXPECT_FALSE(window.Text9->isEmptyStatement());
}

}  // namespace
}  // namespace relvo
