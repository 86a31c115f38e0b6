// Loading, showing, closing and unloading the preferences form.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "gui/settings/PrefTestFixture.h"
#include "support/Controls.h"

namespace relvo::test {
namespace {

// No configuration is written first, so the form opens from the menu on a fresh program folder.
// The test expects five empty boxes, the form's captions, size and default button, and, once the
// form is gone, an empty configuration file and an unchanged working folder.
TEST_F(PrefTest, FirstRunShowsEmptyBoxesAndCreatesAnEmptyFile) {
    const auto startFolder = std::filesystem::current_path();
    showFromMenu([&](QDialog& pref) {
        // Five default-constructed QStrings, one per box in boxTexts' order: path, bank, branch,
        // account, key.
        EXPECT_EQ(boxTexts(pref), std::vector<QString>(5));
        EXPECT_EQ(pref.windowTitle(), QStringLiteral("Paramètres..."));
        EXPECT_EQ(frameNamed(pref, "Frame1")->title(), QStringLiteral("Options de chemin :"));
        EXPECT_EQ(frameNamed(pref, "Frame8")->title(), QStringLiteral("Relevé d'Identité Bancaire (RIB/RIP)"));
        EXPECT_EQ(buttonNamed(pref, "Chercher")->text(), QStringLiteral("Chercher..."));
        // A 40-pixel tolerance accepts widths from 392 to 472 and heights from 204 to 284, so
        // style and font metrics do not decide the result.
        EXPECT_NEAR(pref.width(), 432, 40);
        EXPECT_NEAR(pref.height(), 244, 40);
        // Equal minimum and maximum sizes would fix the form's size, so differing ones are taken
        // to mean it can be resized.
        EXPECT_NE(pref.minimumSize(), pref.maximumSize()) << "resizable";
        // The Enter cases of LeavingWithoutOkSavesNothingAndUnloads expect Rejected, and they rely
        // on Annuler being the default button.
        EXPECT_TRUE(buttonNamed(pref, "Annuler")->isDefault());
        EXPECT_FALSE(buttonNamed(pref, "Ok")->isDefault());
    });
    // The file must exist even though nothing was saved, and it must hold zero bytes.
    EXPECT_TRUE(std::filesystem::is_regular_file(configFile()));
    EXPECT_EQ(configBytes(), "");
    // Showing and closing the form must leave the process's current folder as it was.
    EXPECT_EQ(std::filesystem::current_path(), startFolder);
}

// The dialog is constructed directly from default Settings, with no menu and no scripted prompts,
// so only the boxes' own properties and their typing limits are checked.
TEST_F(PrefTest, RibBoxesAreLimitedCentredAndExplained) {
    struct Case {
        const char* name;
        int maxLength;
        const char16_t* toolTip;
        const char16_t* label;
    };
    // Each row gives a box's object name, its character limit, its tooltip and the accessible name
    // taken from its label.
    const Case cases[] = {
        {"Text10", 5, u"5 chiffres (11111)", u"Banque"},
        {"Text11", 5, u"5 chiffres (11111)", u"Guichet"},
        {"Text12", 11, u"7 chiffres, 1 lettre, 3 chifrres (1234567A123)", u"N° de compte"},
        {"Text13", 2, u"2 chiffres (11)", u"Clé"},
    };
    // The form built alone, as the main window builds it.
    PreferencesDialog pref(services_, Settings{}, configFile());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QLineEdit* box = boxNamed(pref, c.name);
        EXPECT_EQ(box->maxLength(), c.maxLength);
        EXPECT_EQ(box->toolTip(), QString::fromUtf16(c.toolTip));
        EXPECT_EQ(box->accessibleName(), QString::fromUtf16(c.label));
        // Only the horizontal bits are compared, so an added vertical alignment flag does not
        // change the result.
        EXPECT_EQ(box->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
        // Typing stops at the limit too.
        box->clear();
        // Fifteen characters go past every limit. QLineEdit drops keystrokes beyond maxLength, so
        // Text13 keeps "12" and Text12 keeps "12345678901".
        QTest::keyClicks(box, QStringLiteral("123456789012345"));
        EXPECT_EQ(box->text(), QStringLiteral("123456789012345").left(c.maxLength));
    }
}

// A stored value longer than its box is never cut (a shortened account number names another
// account): its box stays empty and its field's message says why; the path, which has no limit, is
// shown whole. The empty box then stops Ok, and the file stays as it was.
TEST_F(PrefTest, ValuesLongerThanTheirBoxesAreLeftOutAndSaid) {
    // The path is 3 + 300 + 4 = 307 characters, more than any box allows, to show that the path
    // box takes it whole.
    const std::string longPath = "C:\\" + std::string(300, 'p') + ".exe";
    // Builds the expected text and title of one field's too-long message. For example, the key's
    // message names "Clé" and 2 and has the title "Code Clé".
    const auto tooLong = [](const char16_t* label, int length, const char16_t* title) {
        return std::pair{
            QStringLiteral("Le champ \"%1\" a plus de %2 caractères.").arg(QString::fromUtf16(label)).arg(length),
            QString::fromUtf16(title)};
    };
    const struct {
        const char* name;
        BankIdentity stored;
        std::vector<std::pair<QString, QString>> messages;  // text and title, in the order of the boxes
        std::vector<QString> shown;
        std::pair<QString, QString> okMessage;
    } cases[] = {
        {"every part too long",
         {"123456", "1234567", "1234567A1234", "123"},
         {tooLong(u"Banque", 5, u"Code Banque"), tooLong(u"Guichet", 5, u"Code Guichet"),
          tooLong(u"N° de compte", 11, u"Numéro de compte"), tooLong(u"Clé", 2, u"Code Clé")},
         {QString::fromStdString(longPath), {}, {}, {}, {}},
         {QStringLiteral("Vous devez entrer 5 caractères numériques pour le code Banque"),
          QStringLiteral("Code Banque")}},
        {"an account of twelve and a key of three",
         {"30003", "01234", "000123456789", "901"},
         {tooLong(u"N° de compte", 11, u"Numéro de compte"), tooLong(u"Clé", 2, u"Code Clé")},
         {QString::fromStdString(longPath), QStringLiteral("30003"), QStringLiteral("01234"), {}, {}},
         {QStringLiteral("Vous devez rentrer les informations concernant le N° de compte"),
          QStringLiteral("Numéro de compte")}},
    };
    // In the second case the bank and branch fit at 5 characters each, while the 12-character
    // account and the 3-character key do not. So only two load messages come, and Ok complains
    // about the account, the first empty box.
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // The file is rewritten for each case and its bytes are kept, so the test can check
        // afterwards that the refused Ok wrote nothing.
        writeConfig({longPath, testCase.stored});
        const std::string stored = configBytes();
        // These are queued before the menu is triggered because they are expected while the stored
        // values load, before act runs.
        for (const auto& [text, title] : testCase.messages)
            services_.expectMessage(text, title, MessageIcon::information);
        services_.expectModal(QStringLiteral("Pref"), [&](QDialog& pref) {
            EXPECT_EQ(boxTexts(pref), testCase.shown);
            // This is scripted inside act, just before the click, so the message is expected only
            // from Ok.
            services_.expectMessage(testCase.okMessage.first, testCase.okMessage.second, MessageIcon::information);
            buttonNamed(pref, "Ok")->click();
            EXPECT_TRUE(pref.isVisible());
        });
        actionNamed(window_, "mnu_pref")->trigger();
        // Every scripted message must have been shown, with none left over.
        services_.verifyAllUsed();
        EXPECT_EQ(configBytes(), stored);
    }
}

// In each case all five boxes are filled with new values before the form is left. The form must
// close as Rejected, and the stored file must stay the same byte for byte.
TEST_F(PrefTest, LeavingWithoutOkSavesNothingAndUnloads) {
    struct Case {
        const char* name;
        std::function<void(QDialog&)> leave;
    };
    const Case cases[] = {
        {"Enter while typing in a box",
         [](QDialog& pref) { QTest::keyClick(boxNamed(pref, "Text12"), Qt::Key_Return); }},
        {"Enter while Ok has the focus",
         [](QDialog& pref) { QTest::keyClick(buttonNamed(pref, "Ok"), Qt::Key_Return); }},
        {"Enter on the accounting program's list",
         [](QDialog& pref) { QTest::keyClick(control<QComboBox>(pref, "Combo1"), Qt::Key_Return); }},
        {"Annuler", [](QDialog& pref) { buttonNamed(pref, "Annuler")->click(); }},
        {"the close box", [](QDialog& pref) { pref.close(); }},
    };
    // The file is written once: no case saves, so every iteration starts from the same file.
    writeConfig(kStoredSettings);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        showFromMenu([&](QDialog& pref) {
            // The values differ from kStoredSettings, so any save would show in the byte
            // comparison below.
            fill(pref, QStringLiteral("autre.exe"), QStringLiteral("11111"), QStringLiteral("22222"),
                 QStringLiteral("1234567A123"), QStringLiteral("33"));
            c.leave(pref);
            EXPECT_FALSE(pref.isVisible());
            EXPECT_EQ(pref.result(), QDialog::Rejected);
        });
        EXPECT_EQ(configBytes(), settingsFileText(kStoredSettings));
    }
}

// Chercher goes through the scripted open dialog. A cancelled answer keeps the stored path in
// Text1, a chosen file replaces it, and the form stays open in both cases.
TEST_F(PrefTest, ChercherReplacesThePathOrKeepsItOnCancel) {
    struct Case {
        const char* name;
        std::optional<QString> chosen;
        QString expected;
    };
    const Case cases[] = {
        {"cancelled", std::nullopt, QStringLiteral("C:\\Compta\\money.exe")},
        {"file chosen", QStringLiteral("/opt/Mes Comptes/compta.exe"), QStringLiteral("/opt/Mes Comptes/compta.exe")},
    };
    writeConfig(kStoredSettings);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        showFromMenu(
            [&](QDialog& pref) {
                buttonNamed(pref, "Chercher")->click();
                EXPECT_EQ(boxNamed(pref, "Text1")->text(), c.expected);
                EXPECT_TRUE(pref.isVisible());
            },
            [&] {
                // This is scripted through promptsWhileShown, before the menu opens the form, with
                // the pipe-separated filter and an empty second argument.
                services_.expectOpenDialog(QStringLiteral("Exécutable (*.exe;)|*.exe|Tous les fichiers (*.*)|*.*"),
                                           QString(), c.chosen);
            });
    }
}

// The window keeps the settings it has read. It does not see a file rewritten behind it until the
// preferences form has been closed.
TEST_F(PrefTest, MenuShowsTheSettingsAsLoadedWithoutReadingTheFileAgain) {
    writeConfig(kStoredSettings);
    // A conversion read the settings earlier.
    EXPECT_EQ(window_.settings(), kStoredSettings);

    const Settings edited{"C:\\Autre\\quicken.exe", {"99999", "88888", "7777777B777", "66"}};
    writeConfig(edited);
    // The file now holds edited, yet the window still answers with what it read before.
    EXPECT_EQ(window_.settings(), kStoredSettings);

    // The form shows the values the window kept, not the file's new ones.
    showFromMenu([&](QDialog& pref) {
        EXPECT_EQ(boxNamed(pref, "Text1")->text(), QStringLiteral("C:\\Compta\\money.exe"));
        EXPECT_EQ(boxNamed(pref, "Text10")->text(), QStringLiteral("30003"));
        buttonNamed(pref, "Annuler")->click();
    });

    // Once the form closed, the next read sees the file as it now is.
    EXPECT_EQ(window_.settings(), edited);
    showFromMenu([&](QDialog& pref) {
        EXPECT_EQ(boxNamed(pref, "Text10")->text(), QStringLiteral("99999"));
        EXPECT_EQ(boxNamed(pref, "Text1")->text(), QStringLiteral("C:\\Autre\\quicken.exe"));
    });
}

}  // namespace
}  // namespace relvo::test
