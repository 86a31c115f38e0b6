// Loading, showing, closing and unloading the preferences form.
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "settings/PrefAccess.h"
#include "settings/PrefTestFixture.h"

namespace relvo::test {
namespace {

// On a first run with no configuration file, the menu shows the form with five empty boxes, its
// captions and a fixed size near 432 by 244. Closing it leaves an empty configuration file, keeps
// the test folder as the working folder and unloads the form.
TEST_F(PrefTest, FirstRunShowsEmptyBoxesAndCreatesAnEmptyFile) {
    showFromMenu([&](Pref& pref) {
        EXPECT_EQ(window_.loadedPref.data(), &pref);
        EXPECT_EQ(boxTexts(pref), std::vector<QString>(5));
        EXPECT_EQ(pref.windowTitle(), QStringLiteral("Paramètres..."));
        EXPECT_EQ(pref.Frame1->title(), QStringLiteral("Options de chemin :"));
        EXPECT_EQ(pref.Frame8->title(), QStringLiteral("Relevé d'Identité Bancaire (RIB/RIP)"));
        EXPECT_EQ(pref.Chercher->text(), QStringLiteral("Chercher..."));
        // Within 40 pixels either way: a width from 392 to 472 passes.
        EXPECT_NEAR(pref.width(), 432, 40);
        EXPECT_NEAR(pref.height(), 244, 40);
        // Equal minimum and maximum sizes mean the form cannot be resized.
        EXPECT_EQ(pref.minimumSize(), pref.maximumSize());
        // Annuler is the default button, so Enter leaves without saving, which
        // LeavingWithoutOkSavesNothingAndUnloads relies on.
        EXPECT_TRUE(pref.Annuler->isDefault());
        EXPECT_FALSE(pref.Ok->isDefault());
    });
    EXPECT_TRUE(std::filesystem::is_regular_file(configFile()));
    EXPECT_EQ(configBytes(), "");
    EXPECT_TRUE(std::filesystem::equivalent(std::filesystem::current_path(), folder_.path()));
    EXPECT_TRUE(window_.loadedPref.isNull());
}

TEST_F(PrefTest, RibBoxesAreLimitedCentredAndExplained) {
    struct Case {
        const char* name;
        // A pointer to member lets one loop check each of the four RIB boxes on the loaded form.
        QLineEdit* Pref::*box;
        int maxLength;
        const char16_t* toolTip;
        const char16_t* label;
    };
    const Case cases[] = {
        {"Text10", &Pref::Text10, 5, u"5 chiffres (11111)", u"Banque"},
        {"Text11", &Pref::Text11, 5, u"5 chiffres (11111)", u"Guichet"},
        {"Text12", &Pref::Text12, 11, u"7 chiffres, 1 lettre, 3 chifrres (1234567A123)", u"N° de compte"},
        {"Text13", &Pref::Text13, 2, u"2 chiffres (11)", u"Clé"},
    };
    Pref& pref = loadedPreferences(window_);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QLineEdit* box = pref.*c.box;
        EXPECT_EQ(box->maxLength(), c.maxLength);
        EXPECT_EQ(box->toolTip(), QString::fromUtf16(c.toolTip));
        EXPECT_EQ(box->accessibleName(), QString::fromUtf16(c.label));
        EXPECT_EQ(box->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
        // Typing stops at the limit too.
        box->clear();
        // Fifteen digits are typed and the box keeps the first maxLength of them: "12345" for
        // Text10 with its limit of 5.
        QTest::keyClicks(box, QStringLiteral("123456789012345"));
        EXPECT_EQ(box->text(), QStringLiteral("123456789012345").left(c.maxLength));
    }
}

// File values of 6, 7, 12 and 3 characters are cut to the box limits of 5, 5, 11 and 2 on loading,
// while the 307-character path is kept whole. Pressing Ok then saves the cut values.
TEST_F(PrefTest, ValuesFromTheFileAreCutToTheBoxes) {
    const std::string longPath = "C:\\" + std::string(300, 'p') + ".exe";
    writeConfig({longPath, {"123456", "1234567", "1234567A1234", "123"}});

    // Loads the form without showing it.
    Pref& hidden = loadedPreferences(window_);
    EXPECT_FALSE(hidden.isVisible());
    EXPECT_EQ(boxTexts(hidden),
              (std::vector<QString>{QString::fromStdString(longPath), QStringLiteral("12345"), QStringLiteral("12345"),
                                    QStringLiteral("1234567A123"), QStringLiteral("12")}));

    showFromMenu([](Pref& pref) { pref.Ok->click(); });
    EXPECT_EQ(configBytes(), settingsFileText({longPath, {"12345", "12345", "1234567A123", "12"}}));
}

// Four ways of leaving after every box has been edited. Each must close the form as Rejected and
// unload it, and must leave the stored file unchanged byte for byte.
TEST_F(PrefTest, LeavingWithoutOkSavesNothingAndUnloads) {
    struct Case {
        const char* name;
        std::function<void(Pref&)> leave;
    };
    const Case cases[] = {
        {"Enter while typing in a box", [](Pref& pref) { QTest::keyClick(pref.Text12, Qt::Key_Return); }},
        {"Enter while Ok has the focus", [](Pref& pref) { QTest::keyClick(pref.Ok, Qt::Key_Return); }},
        {"Annuler", [](Pref& pref) { pref.Annuler->click(); }},
        {"the close box", [](Pref& pref) { pref.close(); }},
    };
    writeConfig(kStoredSettings);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        showFromMenu([&](Pref& pref) {
            fill(pref, QStringLiteral("autre.exe"), QStringLiteral("11111"), QStringLiteral("22222"),
                 QStringLiteral("1234567A123"), QStringLiteral("33"));
            c.leave(pref);
            EXPECT_FALSE(pref.isVisible());
            EXPECT_EQ(pref.result(), QDialog::Rejected);
        });
        EXPECT_TRUE(window_.loadedPref.isNull());
        EXPECT_EQ(configBytes(), settingsFileText(kStoredSettings));
    }
}

// Chercher asks the fixture's services for an open-file dialog with this filter. A cancelled
// dialog keeps the stored path and a chosen file replaces it. The form stays open either way.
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
            [&](Pref& pref) {
                pref.Chercher->click();
                EXPECT_EQ(pref.Text1->text(), c.expected);
                EXPECT_TRUE(pref.isVisible());
            },
            [&] {
                // Sets the dialog the form must request and the answer it receives: nullopt stands
                // for cancelling.
                services_.expectOpenDialog(QStringLiteral("Exécutable (*.exe;)|*.exe|Tous les fichiers (*.*)|*.*"),
                                           QString(), c.chosen);
            });
    }
}

// A loaded form is kept: a second loadedPreferences returns the same object, and a file written
// meanwhile does not change what the menu shows. Only after Annuler unloads the form does the next
// load read the new file.
TEST_F(PrefTest, MenuShowsTheHiddenFormAsLoadedWithoutReadingTheFileAgain) {
    writeConfig(kStoredSettings);
    Pref& hidden = loadedPreferences(window_);
    EXPECT_EQ(&loadedPreferences(window_), &hidden);
    EXPECT_FALSE(hidden.isVisible());

    const Settings edited{"C:\\Autre\\quicken.exe", {"99999", "88888", "7777777B777", "66"}};
    writeConfig(edited);

    showFromMenu([&](Pref& pref) {
        EXPECT_EQ(&pref, &hidden);
        EXPECT_EQ(pref.Text1->text(), QStringLiteral("C:\\Compta\\money.exe"));
        EXPECT_EQ(pref.Text10->text(), QStringLiteral("30003"));
        pref.Annuler->click();
    });
    EXPECT_TRUE(window_.loadedPref.isNull());

    // Unloaded, the next read loads the form again and sees the file as it now is.
    Pref& reloaded = loadedPreferences(window_);
    EXPECT_EQ(reloaded.Text10->text(), QStringLiteral("99999"));
    EXPECT_EQ(reloaded.Text1->text(), QStringLiteral("C:\\Autre\\quicken.exe"));
}

}  // namespace
}  // namespace relvo::test
