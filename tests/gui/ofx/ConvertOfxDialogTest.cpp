/*
 * Drives the OFX conversion dialog both from the main window's menu and built alone. It covers the
 * controls and their frames at two font sizes, how the bank identity is filled from the settings
 * file, and the refusals given at opening and at Ok. It also checks the file written, compared
 * byte for byte with convertTextToOfx after the DTSERVER value, which comes from the clock, is
 * replaced. The fixture writes settings and a statement into a temporary folder and sets tab 2 as
 * Open would. runDialog registers the dialog's actions with expectModal, then triggers the menu.
 * WatchingServices records whether the dialog was on screen at each message, which tells messages
 * given over the dialog from those given before it opens or after it closes.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <map>

#include "gui/app/MainWindow.h"
#include "gui/common/StatementView.h"
#include "gui/ofx/OfxConversionDialog.h"
#include "ofx/LocalDateTime.h"
#include "ofx/OfxLayout.h"
#include "read/SourceText.h"
#include "read/StatementFormats.h"
#include "settings/Settings.h"
#include "support/Controls.h"
#include "support/LayoutChecks.h"
#include "support/ScriptedServices.h"
#include "support/TempFolder.h"

using namespace relvo::test;

namespace relvo {
namespace {

using test::readBytes;

const QString kIdentityTitle = QStringLiteral("Informations bancaires");
// Starts with "\r\n", so it joins onto each identity message as a second line.
const QString kSettingsHint = QStringLiteral("\r\nParamétrez vos données bancaires dans le Menu Options");
const QString kBankCodeMessage =
    QStringLiteral("Le code Banque doit être constitué de 5 caractères numériques (ex:12345)") + kSettingsHint;
const QString kKeyMessage =
    QStringLiteral("Le code Clé doit être constitué de 2 caractères numériques") + kSettingsHint;
// A header and two operations, dated 28/05/2007 and 27/05/2007; the DTASOF checks later rely on
// these dates.
const std::string kStatement = "Date\tLibell\xE9\tMontant\r\n28/05/2007\tCARTE ABC\t-45,30\r\n27/05/2007\tVIR\t100\r\n";

// The dialog is found among top-level widgets by its object name. It counts only while visible.
bool convertOfxIsShown() {
    for (const QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QStringLiteral("ConvertOFX") && widget->isVisible()) return true;
    }
    return false;
}

// Records, for every message box, whether the dialog was still on screen when it came.
class WatchingServices : public test::ScriptedServices {
public:
    void showMessage(QWidget* parent, const QString& text, const QString& title, MessageIcon icon) override {
        // The state is recorded before forwarding, so the entries follow the order in which
        // messages were given.
        dialogShownAtMessage.push_back(convertOfxIsShown());
        ScriptedServices::showMessage(parent, text, title, icon);
    }
    std::vector<bool> dialogShownAtMessage;
};

class ConvertOfxDialogTest : public ::testing::Test {
protected:
    // Writes the configuration file into the window's folder. The first Settings field is left
    // empty.
    void writeSettings(const BankIdentity& identity) {
        folder.write(std::string(kSettingsFileName), settingsFileText(Settings{"", identity}));
    }

    // The main window as the Open command leaves tab 2 after opening `bytes`.
    std::filesystem::path openStatement(const std::string& bytes) {
        const auto source = folder.write("releve.tsv", bytes);
        tabsOf(window)->setCurrentIndex(2);
        boxNamed(window, "Text5")->setText(QString::fromStdString(source.string()));
        // The view gets the text as readSourceText reads it from the file, not the raw bytes.
        viewNamed(window, "Text6")->showStatement(readSourceText(source)->text);
        boxNamed(window, "Text8")->setText(QString::fromStdString(destination().string()));
        return source;
    }

    std::filesystem::path destination() const { return folder.path() / "releve.ofx"; }

    // Shows the dialog from the menu and runs `act` while it is open.
    void runDialog(const std::function<void(QDialog&)>& act) {
        // The action is registered before the trigger because the dialog blocks once it opens.
        services.expectModal(QStringLiteral("ConvertOFX"), act);
        actionNamed(window, "mnu_ConvertOFX")->trigger();
    }

    test::TempFolder folder;
    WatchingServices services;
    // Declared after `folder` and `services`, so it is built after them and destroyed before them.
    MainWindow window{services, folder.path()};
};

// Which frame holds each control.
struct Placement {
    const char* name;
    const char* container;
};

TEST_F(ConvertOfxDialogTest, ControlsInTheirFramesReadableAtEveryFontSize) {
    // A complete identity of 5, 5, 11 and 2 characters.
    const BankIdentity kIdentity{"12345", "11111", "1234567A123", "11"};
    const Placement placements[] = {
        {"Frame8", "ConvertOFX"},  {"Label7", "Frame8"},      {"Label8", "Frame8"},     {"Label9", "Frame8"},
        {"Label11", "Frame8"},     {"Text10", "Frame8"},      {"Text11", "Frame8"},     {"Text12", "Frame8"},
        {"Text13", "Frame8"},      {"Label1", "Frame8"},      {"Frame6", "ConvertOFX"}, {"Check1", "Frame6"},
        {"Label12", "Frame6"},     {"Frame10", "ConvertOFX"}, {"Option1", "Frame10"},   {"Label13", "Frame10"},
        {"Option2", "Frame10"},    {"Label14", "Frame10"},    {"Ok2", "ConvertOFX"},    {"Cancel2", "ConvertOFX"},
        {"Label15", "ConvertOFX"}, {"Text14", "ConvertOFX"},
    };
    for (const int points : {0, 13}) {
        SCOPED_TRACE(points == 0 ? "system font" : "13-point font");
        const test::SystemFontScope font(points);
        // Built directly, not from the menu, so fillIdentityAtOpening must be called before
        // showing.
        OfxConversionDialog dialog(services, QStringLiteral("releve.tsv"), QStringLiteral("releve.ofx"), true,
                                   kIdentity, AccountingProgram::other);
        dialog.fillIdentityAtOpening();
        dialog.show();
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Modification OFX"));
        EXPECT_GE(dialog.width(), 377);
        EXPECT_GE(dialog.height(), 242);
        // Different minimum and maximum sizes mean the dialog can be resized.
        EXPECT_NE(dialog.minimumSize(), dialog.maximumSize()) << "resizable";
        EXPECT_FALSE(dialog.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        EXPECT_EQ(test::layoutFaults(dialog), std::vector<std::string>());
        for (const auto& placement : placements) {
            SCOPED_TRACE(placement.name);
            const auto* control = dialog.findChild<QWidget*>(QString::fromLatin1(placement.name));
            ASSERT_NE(control, nullptr);
            // "ConvertOFX" stands for the dialog itself, which findChild would not return.
            const QWidget* container = std::string(placement.container) == "ConvertOFX"
                                           ? &dialog
                                           : dialog.findChild<QWidget*>(QString::fromLatin1(placement.container));
            EXPECT_TRUE(container->isAncestorOf(control));
        }
        // Each heading above its box, the hint under them, the options beside their labels, Ok first.
        const auto at = [&](const char* name) {
            // Each control's top-left corner in dialog coordinates, so controls in different
            // frames can be compared.
            return test::control<QWidget>(dialog, name)->mapTo(&dialog, QPoint());
        };
        for (const auto& [heading, identityBox] : {std::pair{"Label7", "Text10"}, std::pair{"Label8", "Text11"},
                                                   std::pair{"Label9", "Text12"}, std::pair{"Label11", "Text13"}}) {
            EXPECT_LT(at(heading).y(), at(identityBox).y()) << heading;
            EXPECT_LT(at(identityBox).y(), at("Label1").y()) << identityBox;
        }
        EXPECT_LT(at("Text10").x(), at("Text11").x());
        EXPECT_LT(at("Text11").x(), at("Text12").x());
        EXPECT_LT(at("Text12").x(), at("Text13").x());
        EXPECT_GT(at("Option1").x(), at("Label13").x());
        EXPECT_LT(at("Option1").y(), at("Option2").y());
        EXPECT_LT(at("Check1").x(), at("Label12").x());
        EXPECT_LT(at("Ok2").x(), at("Cancel2").x());
        EXPECT_LT(at("Frame8").y(), at("Frame6").y());
        EXPECT_LT(at("Frame6").x(), at("Frame10").x());
        EXPECT_LT(at("Frame10").y(), at("Text14").y());
        EXPECT_LT(at("Label15").x(), at("Text14").x());
        EXPECT_LT(at("Text14").y(), at("Ok2").y());
        // Every identity part shows whole.
        for (const char* name : {"Text10", "Text11", "Text12", "Text13"}) {
            const QLineEdit* identityBox = test::boxNamed(dialog, name);
            // Each identity box must be at least as wide as its text at the current font, so no
            // part is cut.
            EXPECT_GE(identityBox->width(), identityBox->fontMetrics().horizontalAdvance(identityBox->text())) << name;
        }
    }

    // A dialog that is neither shown nor filled: the checks below concern only fixed texts, names
    // and initial states.
    OfxConversionDialog dialog(services, QStringLiteral("releve.tsv"), QStringLiteral("releve.ofx"), true, kIdentity,
                               AccountingProgram::other);
    // The captionless controls are named after the label that stands for them.
    const std::pair<QWidget*, QString> accessibleNames[] = {
        {boxNamed(dialog, "Text10"), QStringLiteral("Banque")},
        {boxNamed(dialog, "Text11"), QStringLiteral("Guichet")},
        {boxNamed(dialog, "Text12"), QStringLiteral("N° de compte")},
        {boxNamed(dialog, "Text13"), QStringLiteral("Clé")},
        {checkBoxNamed(dialog, "Check1"), QStringLiteral("Inversion des montants")},
        {boxNamed(dialog, "Text14"), QStringLiteral("Solde en fin de relevé (facultatif) :")},
        {optionNamed(dialog, "Option1"), QStringLiteral("dans le champ \" Notes \"")},
        {optionNamed(dialog, "Option2"), QStringLiteral("dans le champ \" Nom \"")},
    };
    for (const auto& [control, name] : accessibleNames) EXPECT_EQ(control->accessibleName(), name);

    EXPECT_EQ(frameNamed(dialog, "Frame8")->title(), QStringLiteral("Relevé d'Identité Bancaire (RIB/RIP)"));
    EXPECT_EQ(frameNamed(dialog, "Frame6")->title(), QStringLiteral("Transactions TSV"));
    EXPECT_EQ(frameNamed(dialog, "Frame10")->title(), QStringLiteral("Commentaires"));
    EXPECT_EQ(labelNamed(dialog, "Label9")->text(), QStringLiteral("N° de compte"));
    EXPECT_EQ(labelNamed(dialog, "Label1")->text(),
              QStringLiteral("Pour changer les coordonnées bancaires, allez dans le menu Options"));
    EXPECT_EQ(labelNamed(dialog, "Label12")->text(), QStringLiteral("Inversion des montants"));
    EXPECT_EQ(labelNamed(dialog, "Label13")->text(), QStringLiteral("dans le champ \" Notes \""));
    EXPECT_EQ(labelNamed(dialog, "Label14")->text(), QStringLiteral("dans le champ \" Nom \""));
    EXPECT_EQ(labelNamed(dialog, "Label15")->text(), QStringLiteral("Solde en fin de relevé (facultatif) :"));
    EXPECT_TRUE(boxNamed(dialog, "Text14")->text().isEmpty());
    EXPECT_TRUE(boxNamed(dialog, "Text14")->isEnabled());
    // The tooltip text is checked exactly as written.
    EXPECT_EQ(boxNamed(dialog, "Text12")->toolTip(), QStringLiteral("7 chiffres, 1 lettre, 3 chifrres (1234567A123)"));
    EXPECT_EQ(boxNamed(dialog, "Text13")->toolTip(), QStringLiteral("2 chiffres (11)"));
    for (const char* name : {"Text10", "Text11", "Text12", "Text13"}) {
        EXPECT_FALSE(boxNamed(dialog, name)->isEnabled());
        EXPECT_EQ(boxNamed(dialog, name)->alignment(), Qt::AlignCenter);
    }
    EXPECT_EQ(buttonNamed(dialog, "Ok2")->text(), QStringLiteral("Ok"));
    // As the default button, Ok2 receives Return pressed elsewhere in the dialog (see
    // EnterPressesOk...).
    EXPECT_TRUE(buttonNamed(dialog, "Ok2")->isDefault());
    EXPECT_EQ(buttonNamed(dialog, "Cancel2")->text(), QStringLiteral("Annuler"));
    EXPECT_TRUE(optionNamed(dialog, "Option1")->isChecked());
    EXPECT_FALSE(optionNamed(dialog, "Option2")->isChecked());
    EXPECT_FALSE(checkBoxNamed(dialog, "Check1")->isChecked());
    EXPECT_FALSE(checkBoxNamed(dialog, "CheckClean")->isChecked());
    EXPECT_EQ(labelNamed(dialog, "LabelClean")->text(), QStringLiteral("Bénéficiaire et date de carte"));
    EXPECT_EQ(checkBoxNamed(dialog, "CheckClean")->accessibleName(), QStringLiteral("Bénéficiaire et date de carte"));
}

TEST_F(ConvertOfxDialogTest, TheCleanBoxIsPassedOnAndUntickedAtTheNextOpening) {
    writeSettings({"12345", "11111", "1234567A123", "11"});
    openStatement(kStatement);
    // The box is ticked on the first pass. The second pass checks it is unticked again and that
    // the conversion then runs without cleaning.
    for (const bool tick : {true, false}) {
        SCOPED_TRACE(tick ? "ticked" : "next opening");
        runDialog([&](QDialog& dialog) {
            EXPECT_FALSE(checkBoxNamed(dialog, "CheckClean")->isChecked());
            if (tick) checkBoxNamed(dialog, "CheckClean")->click();
            buttonNamed(dialog, "Ok2")->click();
        });
        std::string written = readBytes(destination());
        // "<DTSERVER>" is 10 characters, so +10 is the first digit. The 14 digits are replaced
        // with the time passed to convertTextToOfx: {2007, 5, 30, 9, 5, 7} gives "20070530090507".
        const std::size_t serverTime = written.find("<DTSERVER>") + 10;
        written.replace(serverTime, 14, "20070530090507");
        OfxConversionOptions options;
        options.cleanLabels = tick;
        const auto expected =
            convertTextToOfx(kStatement, options, {"12345", "11111", "1234567A123", "11"}, {2007, 5, 30, 9, 5, 7});
        EXPECT_EQ(written, expected.ofxText);
    }
}

TEST_F(ConvertOfxDialogTest, ConvertsWithTheChosenOptionsAndShowsTheResult) {
    writeSettings({"12345", "11111", "1234567A123", "11"});
    openStatement(kStatement);
    // The two clock readings bracket the conversion. The written stamp must fall between them.
    const LocalDateTime before = currentLocalDateTime();
    runDialog([&](QDialog& dialog) {
        EXPECT_EQ(boxNamed(dialog, "Text10")->text(), QStringLiteral("12345"));
        EXPECT_EQ(boxNamed(dialog, "Text11")->text(), QStringLiteral("11111"));
        EXPECT_EQ(boxNamed(dialog, "Text12")->text(), QStringLiteral("1234567A123"));
        EXPECT_EQ(boxNamed(dialog, "Text13")->text(), QStringLiteral("11"));
        checkBoxNamed(dialog, "Check1")->click();
        optionNamed(dialog, "Option2")->click();
        buttonNamed(dialog, "Ok2")->click();
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    });
    const LocalDateTime after = currentLocalDateTime();

    // DTSERVER comes from the clock, read during the conversion.
    std::string written = readBytes(destination());
    const std::size_t serverTime = written.find("<DTSERVER>") + 10;
    const std::string stamp = written.substr(serverTime, 14);
    // Compact stamps are fixed-width digit strings, so comparing them as strings follows time
    // order.
    EXPECT_GE(stamp, compactDateTime(before));
    EXPECT_LE(stamp, compactDateTime(after));
    written.replace(serverTime, 14, "20070530090507");

    // The options as the clicks left them: the inversion box ticked, the label in the name field,
    // and no closing balance.
    const auto expected = convertTextToOfx(kStatement, {true, CommentField::name, std::nullopt},
                                           {"12345", "11111", "1234567A123", "11"}, {2007, 5, 30, 9, 5, 7});
    EXPECT_EQ(written, expected.ofxText);
    // The result view shows the written file laid out for display.
    EXPECT_EQ(viewNamed(window, "Text9")->statementText(),
              layoutOfxForDisplay(readBytes(destination()), readBytes(destination())));
    EXPECT_TRUE(viewNamed(window, "Text9")->isEnabled());
}

// The program is shown; one that reads the label from one element only puts it there, whatever the
// comment options, which show that place and cannot be changed. The file is written for the program,
// and its advice handed back for the main window.
TEST_F(ConvertOfxDialogTest, TheProgramDecidesWhereTheLabelGoesWhenItReadsOneElement) {
    const BankIdentity identity{"12345", "11111", "1234567A123", "11"};
    const struct {
        AccountingProgram program;
        const char16_t* shown;
        CommentField labelPlace;
        bool optionsFixed;
    } cases[] = {
        {AccountingProgram::grisbi, u"Fichier écrit pour : Grisbi", CommentField::name, true},
        {AccountingProgram::moneyManagerEx, u"Fichier écrit pour : Money Manager Ex", CommentField::notes, true},
        {AccountingProgram::homebank, u"Fichier écrit pour : HomeBank", CommentField::notes, false},
        {AccountingProgram::other, u"Fichier écrit pour : Autre (à choisir dans Options > Préférences)",
         CommentField::notes, false},
    };
    const auto source = folder.write("releve.tsv", kStatement);
    for (const auto& c : cases) {
        // The profile name serves both as trace text and as the expected advice title.
        const std::string_view name = profileOf(c.program).name;
        SCOPED_TRACE(name);
        OfxConversionDialog dialog(services, QString::fromStdString(source.string()),
                                   QString::fromStdString(destination().string()), true, identity, c.program);
        dialog.fillIdentityAtOpening();
        dialog.show();
        EXPECT_EQ(labelNamed(dialog, "LabelLogiciel")->text(), QString::fromUtf16(c.shown));
        EXPECT_TRUE(labelNamed(dialog, "LabelLogiciel")->isVisible());
        EXPECT_EQ(test::layoutFaults(dialog), std::vector<std::string>());
        // Option2 stands for the name field and Option1 for notes.
        EXPECT_EQ(optionNamed(dialog, "Option2")->isChecked(), c.labelPlace == CommentField::name);
        EXPECT_EQ(optionNamed(dialog, "Option1")->isChecked(), c.labelPlace == CommentField::notes);
        for (const char* option : {"Option1", "Option2"}) {
            EXPECT_EQ(optionNamed(dialog, option)->isEnabled(), !c.optionsFixed) << option;
        }
        // Clicking the other place's label chooses it only where the options are the user's.
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        // The label clicked is always the one for the place the program does not use.
        QApplication::sendEvent(labelNamed(dialog, c.labelPlace == CommentField::name ? "Label13" : "Label14"),
                                &release);
        // Notes with fixed options gives false, so the label stays in notes. Notes with free
        // options gives true, so the click moved it to the name field.
        const bool nameChecked = (c.labelPlace == CommentField::name) == c.optionsFixed;
        EXPECT_EQ(optionNamed(dialog, "Option2")->isChecked(), nameChecked);
        buttonNamed(dialog, "Ok2")->click();

        ASSERT_TRUE(dialog.conversion().has_value());
        // An empty advice text means none is handed back.
        const std::string advice = conversionAdvice(c.program, true, false);
        EXPECT_EQ(dialog.conversion()->advice.has_value(), !advice.empty());
        if (dialog.conversion()->advice) {
            EXPECT_EQ(dialog.conversion()->advice->text, advice);
            EXPECT_EQ(dialog.conversion()->advice->title, name);
        }
        // The file is the program's, with the label where the options stand.
        OfxConversionOptions options;
        options.commentField = nameChecked ? CommentField::name : CommentField::notes;
        options.program = c.program;
        const auto expected = convertTextToOfx(kStatement, options, identity, {2007, 5, 30, 9, 5, 7});
        std::string written = readBytes(destination());
        const std::size_t serverTime = written.find("<DTSERVER>") + 10;
        written.replace(serverTime, 14, "20070530090507");
        // The expected bytes pass through ofxFileBytes for the program, just as the written file
        // did.
        EXPECT_EQ(written, ofxFileBytes(expected.ofxText, c.program));
    }
}

// The window gives the dialog the program its settings name: here the one of the stored path.
TEST_F(ConvertOfxDialogTest, TheWindowGivesTheProgramItsSettingsName) {
    // Only a program path and an identity are stored. The window derives the program from the
    // path, and the dialog then fixes the label in the name field.
    folder.write(std::string(kSettingsFileName),
                 settingsFileText(Settings{"/usr/bin/grisbi", {"12345", "11111", "1234567A123", "11"}, ""}));
    openStatement(kStatement);
    runDialog([](QDialog& dialog) {
        EXPECT_EQ(labelNamed(dialog, "LabelLogiciel")->text(), QStringLiteral("Fichier écrit pour : Grisbi"));
        EXPECT_TRUE(optionNamed(dialog, "Option2")->isChecked());
        EXPECT_FALSE(optionNamed(dialog, "Option1")->isEnabled());
        EXPECT_FALSE(optionNamed(dialog, "Option2")->isEnabled());
    });
}

// The dialog says where the identity it shows comes from: the preferences, which the Options menu
// changes, or the statement's own RIB, which it does not.
TEST_F(ConvertOfxDialogTest, TheIdentityHintSaysWhereTheIdentityComesFrom) {
    writeSettings({"12345", "11111", "1234567A123", "11"});
    const struct {
        const char* name;
        std::string statement;
        QString accountNumber;
        QString hint;
    } cases[] = {
        {"a statement without its RIB", kStatement, QStringLiteral("1234567A123"),
         QStringLiteral("Pour changer les coordonnées bancaires, allez dans le menu Options")},
        {"a statement that gives its RIB", readBytes(std::string(RELVO_TEST_DATA) + "/banks/caisse-epargne-2018.csv"),
         QStringLiteral("01234567890"),
         QStringLiteral("Coordonnées bancaires lues dans le relevé : le menu Options ne les change pas")},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Each case rewrites the same releve.tsv and shows it again before opening.
        openStatement(testCase.statement);
        runDialog([&](QDialog& dialog) {
            EXPECT_EQ(boxNamed(dialog, "Text12")->text(), testCase.accountNumber);
            EXPECT_EQ(labelNamed(dialog, "Label1")->text(), testCase.hint);
        });
        // Neither case expects a message, and none may come.
        services.verifyAllUsed();
    }
}

// A file of several accounts: the dialog lists each with the RIB it will be written with and where it
// comes from; a RIB the file does not give is typed once, checked as the preferences check theirs,
// and the configuration keeps it for the next time.
TEST_F(ConvertOfxDialogTest, AFileOfSeveralAccountsListsThemAndKeepsTheRibsTyped) {
    writeSettings({"12345", "11111", "1234567A123", "11"});
    openStatement(readBytes(std::string(RELVO_TEST_DATA) + "/accounts/banque-populaire-masque.csv"));
    // Boxes are named per row, as "TextBanque1". Every part of a RIB the file lacks must be
    // editable.
    const auto type = [](QDialog& dialog, int row, const std::vector<QString>& parts) {
        const char* names[] = {"TextBanque", "TextGuichet", "TextCompte", "TextCle"};
        for (int part = 0; part < 4; ++part) {
            QLineEdit* box = boxNamed(dialog, (names[part] + std::to_string(row)).c_str());
            EXPECT_FALSE(box->isReadOnly());
            box->setText(parts[static_cast<std::size_t>(part)]);
        }
    };
    runDialog([&](QDialog& dialog) {
        ASSERT_NE(dialog.findChild<QWidget*>(QStringLiteral("FrameComptes")), nullptr);
        EXPECT_EQ(labelNamed(dialog, "LabelCompte1")->text(), QStringLiteral("compte ****7788, 2 opérations"));
        EXPECT_EQ(labelNamed(dialog, "LabelCompte2")->text(), QStringLiteral("compte ****1234, 1 opération"));
        EXPECT_EQ(labelNamed(dialog, "LabelSource1")->text(), QStringLiteral("à donner"));
        // The line without an account gets no row of its own.
        EXPECT_EQ(dialog.findChild<QWidget*>(QStringLiteral("LabelCompte3")), nullptr) << "the row without account";
        // Row 1's key does not match its codes, so the first Ok is refused with a message naming
        // that account.
        type(dialog, 1, {"10907", "00001", "00077880001", "56"});
        type(dialog, 2, {"10907", "00001", "00012340001", "85"});
        services.expectMessage(QStringLiteral("Compte ****7788 :\r\nLa clé ne correspond pas aux codes Banque et "
                                              "Guichet et au N° de compte : vérifiez-les sur votre RIB."),
                               QStringLiteral("Code Clé"), MessageIcon::information);
        buttonNamed(dialog, "Ok2")->click();
        EXPECT_TRUE(dialog.isVisible()) << "the dialog stays open";
        // A refused Ok writes nothing.
        EXPECT_FALSE(std::filesystem::exists(destination()));
        boxNamed(dialog, "TextCle1")->setText(QStringLiteral("55"));
        // After the fix, two messages come in order: the accounts written, then the line left out.
        services.expectMessage(QStringLiteral("Comptes écrits dans le fichier OFX :\r\n- compte ****7788, 2 "
                                              "opérations, RIB 10907 00001 00077880001 55 donné pour cette "
                                              "conversion\r\n- compte ****1234, 1 opération, RIB 10907 00001 "
                                              "00012340001 85 donné pour cette conversion"),
                               QStringLiteral("Comptes du relevé"), MessageIcon::information);
        services.expectMessage(QStringLiteral("1 ligne du relevé n'a pas été convertie :\r\nligne 4 : ligne sans "
                                              "compte, alors que les autres lignes du relevé nomment le leur"),
                               QStringLiteral("Attention !"), MessageIcon::warning);
        buttonNamed(dialog, "Ok2")->click();
    });
    services.verifyAllUsed();
    const std::string ofx = readBytes(destination());
    EXPECT_NE(ofx.find("<BANKID>10907<BRANCHID>00001<ACCTID>00077880001<ACCTTYPE>CHECKING<ACCTKEY>55<"),
              std::string::npos);
    EXPECT_NE(ofx.find("<BANKID>10907<BRANCHID>00001<ACCTID>00012340001<ACCTTYPE>CHECKING<ACCTKEY>85<"),
              std::string::npos);
    const Settings saved = parseSettings(readBytes(folder.path() / std::string(kSettingsFileName)));
    // The typed RIBs are stored per masked account. The main identity stays as it was.
    EXPECT_EQ(saved.bankIdentity, (BankIdentity{"12345", "11111", "1234567A123", "11"}));
    EXPECT_EQ(saved.accountIdentities, (std::map<std::string, BankIdentity>{
                                           {"****1234", {"10907", "00001", "00012340001", "85"}},
                                           {"****7788", {"10907", "00001", "00077880001", "55"}},
                                       }));

    // The next time, both RIBs come from the configuration, shown and kept.
    std::filesystem::remove(destination());
    runDialog([&](QDialog& dialog) {
        EXPECT_EQ(boxNamed(dialog, "TextCompte1")->text(), QStringLiteral("00077880001"));
        EXPECT_EQ(labelNamed(dialog, "LabelSource2")->text(), QStringLiteral("retenu dans la configuration"));
        services.expectMessage(QStringLiteral("Comptes écrits dans le fichier OFX :\r\n- compte ****7788, 2 "
                                              "opérations, RIB 10907 00001 00077880001 55 retenu dans la "
                                              "configuration\r\n- compte ****1234, 1 opération, RIB 10907 00001 "
                                              "00012340001 85 retenu dans la configuration"),
                               QStringLiteral("Comptes du relevé"), MessageIcon::information);
        services.expectMessage(QStringLiteral("1 ligne du relevé n'a pas été convertie :\r\nligne 4 : ligne sans "
                                              "compte, alors que les autres lignes du relevé nomment le leur"),
                               QStringLiteral("Attention !"), MessageIcon::warning);
        buttonNamed(dialog, "Ok2")->click();
    });
    services.verifyAllUsed();
    EXPECT_TRUE(std::filesystem::exists(destination()));
}

// BoursoBank has one bank code: the dialog fills it, and the user types the rest.
TEST_F(ConvertOfxDialogTest, TheBanksOnlyCodeIsFilledForTheUser) {
    writeSettings({"12345", "11111", "1234567A123", "11"});
    openStatement(readBytes(std::string(RELVO_TEST_DATA) + "/accounts/boursobank-trois-comptes.csv"));
    runDialog([&](QDialog& dialog) {
        // Each row's bank code is filled in and read-only. The other parts are left for the user.
        for (const char* name : {"TextBanque1", "TextBanque2", "TextBanque3"}) {
            EXPECT_EQ(boxNamed(dialog, name)->text(), QStringLiteral("40618"));
            EXPECT_TRUE(boxNamed(dialog, name)->isReadOnly());
        }
        EXPECT_FALSE(boxNamed(dialog, "TextGuichet1")->isReadOnly());
        EXPECT_EQ(test::layoutFaults(dialog), std::vector<std::string>());
        EXPECT_EQ(labelNamed(dialog, "LabelCompte3")->text(),
                  QStringLiteral("compte 0004 0000001 (Livret A), 1 opération"));
        buttonNamed(dialog, "Cancel2")->click();
    });
    services.verifyAllUsed();
}

TEST_F(ConvertOfxDialogTest, NoConfigurationGivesTheBankCodeMessageAtOpeningAndAtOk) {
    const auto source = openStatement(kStatement);
    // Expected before the dialog opens: the first message comes at opening.
    services.expectMessage(kBankCodeMessage, kIdentityTitle, MessageIcon::information);
    services.expectModal(QStringLiteral("ConvertOFX"), [&](QDialog& dialog) {
        for (const QLineEdit* box : {boxNamed(dialog, "Text10"), boxNamed(dialog, "Text11"), boxNamed(dialog, "Text12"),
                                     boxNamed(dialog, "Text13")}) {
            EXPECT_TRUE(box->text().isEmpty());
        }
        // These choices must survive the refused Ok (checked below).
        checkBoxNamed(dialog, "Check1")->click();
        optionNamed(dialog, "Option2")->click();
        services.expectMessage(kBankCodeMessage, kIdentityTitle, MessageIcon::information);
        buttonNamed(dialog, "Ok2")->click();
        EXPECT_TRUE(dialog.isVisible()) << "the dialog stays open";
        EXPECT_TRUE(checkBoxNamed(dialog, "Check1")->isChecked());
        EXPECT_TRUE(optionNamed(dialog, "Option2")->isChecked());
        buttonNamed(dialog, "Cancel2")->click();
    });
    actionNamed(window, "mnu_ConvertOFX")->trigger();

    // The opening message comes before the dialog shows; the Ok message comes over it.
    EXPECT_EQ(services.dialogShownAtMessage, (std::vector<bool>{false, true}));
    EXPECT_FALSE(std::filesystem::exists(destination()));
    // Cancel leaves no file and an empty result view, and the source is left untouched.
    EXPECT_TRUE(viewNamed(window, "Text9")->isEmptyStatement());
    EXPECT_EQ(readBytes(source), kStatement);

    // Opened again: the choices start afresh.
    services.expectMessage(kBankCodeMessage, kIdentityTitle, MessageIcon::information);
    runDialog([&](QDialog& dialog) {
        EXPECT_TRUE(optionNamed(dialog, "Option1")->isChecked());
        EXPECT_FALSE(checkBoxNamed(dialog, "Check1")->isChecked());
    });
}

TEST_F(ConvertOfxDialogTest, OnlyTheKeyMissingFillsTheOtherBoxes) {
    // Only the key is empty, so the other three boxes are filled and the message is the key's.
    writeSettings({"12345", "11111", "1234567A123", ""});
    openStatement(kStatement);
    services.expectMessage(kKeyMessage, kIdentityTitle, MessageIcon::information);
    runDialog([&](QDialog& dialog) {
        EXPECT_EQ(boxNamed(dialog, "Text10")->text(), QStringLiteral("12345"));
        EXPECT_EQ(boxNamed(dialog, "Text11")->text(), QStringLiteral("11111"));
        EXPECT_EQ(boxNamed(dialog, "Text12")->text(), QStringLiteral("1234567A123"));
        EXPECT_TRUE(boxNamed(dialog, "Text13")->text().isEmpty());
    });
}

TEST_F(ConvertOfxDialogTest, BranchCodeMissingStopsTheFillingThere) {
    // Filling stops at the first missing part: the account number after it stays empty although it
    // is valid.
    writeSettings({"12345", "", "1234567A123", "11"});
    openStatement(kStatement);
    services.expectMessage(
        QStringLiteral("Le code Guichet doit être constitué de 5 caractères numériques (ex:12345)") + kSettingsHint,
        kIdentityTitle, MessageIcon::information);
    runDialog([&](QDialog& dialog) {
        EXPECT_EQ(boxNamed(dialog, "Text10")->text(), QStringLiteral("12345"));
        EXPECT_TRUE(boxNamed(dialog, "Text11")->text().isEmpty());
        EXPECT_TRUE(boxNamed(dialog, "Text12")->text().isEmpty()) << "the boxes after the empty one stay empty";
        EXPECT_TRUE(boxNamed(dialog, "Text13")->text().isEmpty());
    });
}

// A stored value longer than its box is never cut: its box stays empty, the message of its field
// comes at the opening and again at Ok, and nothing is written.
TEST_F(ConvertOfxDialogTest, OverlongStoredValueIsLeftOutAndRefused) {
    const struct {
        const char* name;
        BankIdentity identity;
        QString message;
        // The number of leading boxes filled. A bank code of six gives 0, so no box is filled at
        // all.
        int filledBoxes;
    } cases[] = {
        {"an account of twelve",
         {"12345", "11111", "000123456789", "11"},
         QStringLiteral("Le N° de Compte doit être constitué de caractères numériques et alphabétiques") +
             kSettingsHint,
         2},
        {"a key of three", {"12345", "11111", "1234567A123", "901"}, kKeyMessage, 3},
        {"a bank code of six", {"123456", "11111", "1234567A123", "11"}, kBankCodeMessage, 0},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // A window of its own, which reads the configuration written for this case.
        const test::TempFolder caseFolder;
        caseFolder.write(std::string(kSettingsFileName), settingsFileText(Settings{"", testCase.identity}));
        MainWindow caseWindow{services, caseFolder.path()};
        const auto source = caseFolder.write("releve.tsv", kStatement);
        const auto caseDestination = caseFolder.path() / "releve.ofx";
        tabsOf(caseWindow)->setCurrentIndex(2);
        boxNamed(caseWindow, "Text5")->setText(QString::fromStdString(source.string()));
        viewNamed(caseWindow, "Text6")->showStatement(readSourceText(source)->text);
        boxNamed(caseWindow, "Text8")->setText(QString::fromStdString(caseDestination.string()));

        services.expectMessage(testCase.message, kIdentityTitle, MessageIcon::information);
        services.expectModal(QStringLiteral("ConvertOFX"), [&](QDialog& dialog) {
            const char* names[] = {"Text10", "Text11", "Text12", "Text13"};
            for (int index = 0; index < 4; ++index) {
                // Boxes before the refused value are filled; it and every box after it stay empty.
                EXPECT_EQ(boxNamed(dialog, names[index])->text().isEmpty(), index >= testCase.filledBoxes)
                    << names[index];
            }
            services.expectMessage(testCase.message, kIdentityTitle, MessageIcon::information);
            buttonNamed(dialog, "Ok2")->click();
            EXPECT_TRUE(dialog.isVisible());
            buttonNamed(dialog, "Cancel2")->click();
        });
        actionNamed(caseWindow, "mnu_ConvertOFX")->trigger();
        EXPECT_FALSE(std::filesystem::exists(caseDestination));
    }
}

struct FailureCase {
    const char* name;
    // Changes the state after the first successful conversion so that the next Ok fails.
    std::function<void()> arrange;
    QString text;
    QString title;
    MessageIcon icon;
    // Whether the message comes while the dialog is still on screen.
    bool dialogShownAtMessage;
};

TEST_F(ConvertOfxDialogTest, FailuresKeepTheEarlierResult) {
    writeSettings({"12345", "11111", "1234567A123", "11"});
    const auto source = openStatement(kStatement);
    // A first successful conversion gives the earlier result that each failure must leave in
    // place.
    runDialog([](QDialog& dialog) { buttonNamed(dialog, "Ok2")->click(); });
    const std::string earlierResult = viewNamed(window, "Text9")->statementText();
    const std::string earlierFile = readBytes(destination());
    ASSERT_FALSE(earlierResult.empty());

    // A path inside a regular file cannot be created, so writing there fails.
    const auto blocked = folder.path() / "releve.tsv" / "releve.ofx";  // under a regular file
    // The first two cases close and then report the failure; the last two report it over the
    // dialog and then close.
    const FailureCase cases[] = {
        {"not a statement: closes, then says so", [&] { folder.write("releve.tsv", "bonjour\r\n"); },
         QString::fromStdString(readStatement("bonjour\r\n").refusal) +
             QStringLiteral("\r\n\r\nIl ne peut pas être converti !"),
         QStringLiteral("Attention !"), MessageIcon::error, false},
        {"destination cannot be written: closes, then says so",
         [&] { boxNamed(window, "Text8")->setText(QString::fromStdString(blocked.string())); },
         QStringLiteral("Impossible d'écrire le fichier : ") + QString::fromStdString(blocked.string()),
         QStringLiteral("Erreur !"), MessageIcon::error, false},
        {"source gone: says so, then closes", [&] { std::filesystem::remove(source); },
         QStringLiteral("Impossible d'ouvrir le fichier: ") + QString::fromStdString(source.string()),
         QStringLiteral("Ouverture de fichier..."), MessageIcon::information, true},
        {"opened file was empty: says so, then closes", [&] { viewNamed(window, "Text6")->clearStatement(); },
         QStringLiteral("Pas de fichier à convertir car aucn fichier source n' a été ouvert !"),
         QStringLiteral("Erreur !"), MessageIcon::warning, true},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // The state is reset each time, because the previous case's arrange changed one part of
        // it.
        folder.write("releve.tsv", kStatement);
        viewNamed(window, "Text6")->showStatement(kStatement);
        boxNamed(window, "Text8")->setText(QString::fromStdString(destination().string()));
        testCase.arrange();
        // Cleared so that only this case's message is counted.
        services.dialogShownAtMessage.clear();

        runDialog([&](QDialog& dialog) {
            services.expectMessage(testCase.text, testCase.title, testCase.icon);
            buttonNamed(dialog, "Ok2")->click();
            EXPECT_FALSE(dialog.isVisible());
        });
        services.verifyAllUsed();
        EXPECT_EQ(services.dialogShownAtMessage, std::vector<bool>{testCase.dialogShownAtMessage});
        // The result view and the earlier file must both be left as they were.
        EXPECT_EQ(viewNamed(window, "Text9")->statementText(), earlierResult);
        EXPECT_EQ(readBytes(destination()), earlierFile);
    }
}

// Built alone, the dialog hands back the text to show or the message to give over the main window.
TEST_F(ConvertOfxDialogTest, BuiltAloneHandsBackTheResultForTheMainWindow) {
    const auto source = folder.write("releve.tsv", kStatement);
    const QString sourcePath = QString::fromStdString(source.string());
    const QString destinationPath = QString::fromStdString(destination().string());
    const BankIdentity identity{"12345", "11111", "1234567A123", "11"};
    {
        OfxConversionDialog dialog(services, sourcePath, destinationPath, true, identity, AccountingProgram::other);
        dialog.fillIdentityAtOpening();
        dialog.show();
        buttonNamed(dialog, "Ok2")->click();
        ASSERT_TRUE(dialog.conversion().has_value());
        ASSERT_TRUE(dialog.conversion()->resultText.has_value());
        EXPECT_FALSE(dialog.conversion()->problem.has_value());
        const std::string written = readBytes(destination());
        EXPECT_NE(written.find("<STMTTRN>"), std::string::npos);
        EXPECT_EQ(*dialog.conversion()->resultText, layoutOfxForDisplay(written, written));
    }
    // The source is made unreadable as a statement for the second dialog.
    folder.write("releve.tsv", "bonjour\r\n");
    OfxConversionDialog dialog(services, sourcePath, destinationPath, true, identity, AccountingProgram::other);
    dialog.fillIdentityAtOpening();
    dialog.show();
    buttonNamed(dialog, "Ok2")->click();
    EXPECT_FALSE(dialog.isVisible());
    ASSERT_TRUE(dialog.conversion().has_value());
    EXPECT_FALSE(dialog.conversion()->resultText.has_value());
    ASSERT_TRUE(dialog.conversion()->problem.has_value());
    EXPECT_EQ(dialog.conversion()->problem->title, "Attention !");
    // The dialog does not show the problem itself; it hands it back to be given over the main
    // window.
    EXPECT_FALSE(dialog.conversion()->problemShown) << "given over the main window";
}

TEST_F(ConvertOfxDialogTest, LinesLeftOutAreReportedAfterTheConversion) {
    writeSettings({"12345", "11111", "1234567A123", "11"});
    openStatement("Date\tLibell\xE9\tMontant\r\n28/05/2007\tA\t-1\r\n27/05/2007\tB\t\r\n26/05/2007\tC\tabc\r\n");
    runDialog([&](QDialog& dialog) {
        services.expectMessage(QStringLiteral("2 lignes du relevé n'ont pas été converties :\r\n"
                                              "ligne 3 : montant vide ou qui n'est pas un nombre\r\n"
                                              "ligne 4 : montant vide ou qui n'est pas un nombre"),
                               QStringLiteral("Attention !"), MessageIcon::warning);
        buttonNamed(dialog, "Ok2")->click();
    });
    // The warning comes after the dialog closed, once the file was written.
    EXPECT_EQ(services.dialogShownAtMessage, std::vector<bool>{false});
    EXPECT_FALSE(viewNamed(window, "Text9")->isEmptyStatement()) << "the conversion completed first";
    EXPECT_TRUE(std::filesystem::exists(destination()));
}

TEST_F(ConvertOfxDialogTest, EnterPressesOkAndAnnulerConvertsNothing) {
    writeSettings({"12345", "11111", "1234567A123", "11"});
    openStatement(kStatement);
    runDialog([](QDialog& dialog) { buttonNamed(dialog, "Cancel2")->click(); });
    EXPECT_FALSE(std::filesystem::exists(destination()));
    EXPECT_TRUE(viewNamed(window, "Text9")->isEmptyStatement());

    runDialog([](QDialog& dialog) {
        // Return is sent to the focused check box. The default Ok2 must take it and close the
        // dialog.
        checkBoxNamed(dialog, "Check1")->setFocus();
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(checkBoxNamed(dialog, "Check1"), &enter);
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_TRUE(std::filesystem::exists(destination()));
    EXPECT_FALSE(viewNamed(window, "Text9")->isEmptyStatement());
}

// The written document with its server time (the clock's) set to the one `convertTextToOfx` is given.
std::string writtenWithFixedServerTime(const std::filesystem::path& file) {
    std::string written = readBytes(file);
    // "<DTSERVER>" is 10 characters, so the 14 digits after it are replaced with "20070530090507".
    written.replace(written.find("<DTSERVER>") + 10, 14, "20070530090507");
    return written;
}

std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    // Searching again from at + 1 counts overlapping matches: "aa" occurs twice in "aaa".
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

TEST_F(ConvertOfxDialogTest, ClosingBalanceTypedGoesIntoBothBalances) {
    const BankIdentity identity{"12345", "11111", "1234567A123", "11"};
    writeSettings(identity);
    openStatement(kStatement);
    const struct {
        const char* typed;
        const char* balamt;  // nothing: the bytes of a conversion without a balance
    } cases[] = {
        {"", nullptr}, {"   ", nullptr}, {"-1 234,56", "-1234.56"}, {"13999,99", "13999.99"}, {"+12", "12.00"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.typed);
        runDialog([&](QDialog& dialog) {
            EXPECT_TRUE(boxNamed(dialog, "Text14")->text().isEmpty()) << "empty at each opening";
            boxNamed(dialog, "Text14")->setText(QString::fromUtf8(testCase.typed));
            buttonNamed(dialog, "Ok2")->click();
            EXPECT_FALSE(dialog.isVisible());
        });
        const std::string written = writtenWithFixedServerTime(destination());
        OfxConversionOptions options;
        // The expected options get a balance only where the case expects one, read the same way as
        // the dialog reads it.
        if (testCase.balamt) options.closingBalance = readClosingBalance(testCase.typed).balance;
        EXPECT_EQ(written, convertTextToOfx(kStatement, options, identity, {2007, 5, 30, 9, 5, 7}).ofxText);
        // Without a typed balance, each BALAMT reads "00.00".
        const std::string balamt = std::string("<BALAMT>") + (testCase.balamt ? testCase.balamt : "00.00");
        EXPECT_EQ(occurrences(written, balamt), 2u) << balamt;
        // With a balance, both DTASOF give the statement's end, 28/05/2007; without, its start.
        EXPECT_EQ(occurrences(written, testCase.balamt ? "<DTASOF>20070528" : "<DTASOF>20070527"), 2u);
    }
}

TEST_F(ConvertOfxDialogTest, UnreadableClosingBalanceKeepsTheDialogOpenAndWritesNothing) {
    writeSettings({"12345", "11111", "1234567A123", "11"});
    openStatement(kStatement);
    const OfxConversionMessage refusal = closingBalanceUnreadableMessage();
    runDialog([&](QDialog& dialog) {
        const struct {
            const char* name;
            // Each value is typed into the same open dialog, one after another.
            const char* typed;  // UTF-8
        } cases[] = {
            {"letters", "abc"},
            {"two commas", "12,3,4"},
            {"a euro sign after the amount, which Windows-1252 holds (0x80)", "1 234,56 \xE2\x82\xAC"},
            {"an L with stroke (U+0141) before the amount, which Windows-1252 lacks",
             "\xC5\x81"
             "12"},
            {"two minus signs", "--5"},
        };
        for (const auto& testCase : cases) {
            SCOPED_TRACE(testCase.name);
            const QString typed = QString::fromUtf8(testCase.typed);
            boxNamed(dialog, "Text14")->setText(typed);
            services.expectMessage(QString::fromStdString(refusal.text), QString::fromStdString(refusal.title),
                                   MessageIcon::warning);
            buttonNamed(dialog, "Ok2")->click();
            services.verifyAllUsed();
            EXPECT_TRUE(dialog.isVisible());
            // The refused text stays in the box so it can be corrected.
            EXPECT_EQ(boxNamed(dialog, "Text14")->text(), typed) << "kept for correction";
            EXPECT_FALSE(std::filesystem::exists(destination()));
        }
        // A readable value finally goes through, and both BALAMT take it.
        boxNamed(dialog, "Text14")->setText(QStringLiteral("-45,30"));
        buttonNamed(dialog, "Ok2")->click();
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_EQ(occurrences(readBytes(destination()), "<BALAMT>-45.30"), 2u);
}

TEST_F(ConvertOfxDialogTest, DestinationTypedAsTheSourceIsRefusedAndTheDialogStaysOpen) {
    writeSettings({"12345", "11111", "1234567A123", "11"});
    const auto source = openStatement(kStatement);
    std::filesystem::create_directory(folder.path() / "sous");
    // The symbolic link and the hard link both lead to the source itself.
    std::filesystem::create_symlink(source, folder.path() / "lien.tsv");
    std::filesystem::create_hard_link(source, folder.path() / "autre-nom.tsv");
    const struct {
        const char* name;
        std::filesystem::path typed;
    } cases[] = {
        {"the same path", source},
        {"through a parent folder", folder.path() / "sous" / ".." / "releve.tsv"},
        {"a symbolic link to it", folder.path() / "lien.tsv"},
        {"a hard link to it", folder.path() / "autre-nom.tsv"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        services.dialogShownAtMessage.clear();
        // Set on the window before opening, so the dialog receives each form of the source's path.
        boxNamed(window, "Text8")->setText(QString::fromStdString(testCase.typed.string()));
        runDialog([&](QDialog& dialog) {
            services.expectMessage(QStringLiteral("Le fichier source ne peut pas être choisi comme destination"),
                                   QStringLiteral("Erreur !"), MessageIcon::warning);
            buttonNamed(dialog, "Ok2")->click();
            EXPECT_TRUE(dialog.isVisible());
            buttonNamed(dialog, "Cancel2")->click();
        });
        services.verifyAllUsed();
        // The refusal comes over the open dialog.
        EXPECT_EQ(services.dialogShownAtMessage, std::vector<bool>{true});
        EXPECT_EQ(readBytes(source), kStatement);
        EXPECT_TRUE(viewNamed(window, "Text9")->isEmptyStatement());
        // The five entries are the settings file, releve.tsv, "sous", lien.tsv and autre-nom.tsv,
        // so no releve.ofx was created.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 5) << "no new file";
    }
}

TEST_F(ConvertOfxDialogTest, CharactersWindows1252LacksAreReportedAfterTheConversion) {
    writeSettings({"12345", "11111", "1234567A123", "11"});
    // UTF-8, "Ł" (U+0141) and "€" (which Windows-1252 holds) on line 2.
    openStatement(
        "Date\tLibell\xC3\xA9\tMontant\r\n28/05/2007\tCARTE \xC5\x81"
        "ODZ \xE2\x82\xAC\t-45,30\r\n");
    runDialog([&](QDialog& dialog) {
        services.expectMessage(
            QStringLiteral("1 caractère du relevé n'existe pas en Windows-1252 : il a été remplacé par « ? ».\r\n"
                           "Ligne 2 : « Ł » (U+0141)"),
            QStringLiteral("Caractères remplacés"), MessageIcon::warning);
        buttonNamed(dialog, "Ok2")->click();
    });
    // The report comes after the dialog closed.
    EXPECT_EQ(services.dialogShownAtMessage, std::vector<bool>{false});
    const std::string written = readBytes(destination());
    // The character Windows-1252 lacks becomes '?'. The euro sign is kept, as byte 0x80.
    EXPECT_NE(written.find("CARTE ?ODZ \x80"), std::string::npos);
}

}  // namespace
}  // namespace relvo
