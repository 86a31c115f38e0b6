// The accounting program of the preferences form: shown as the settings name it, following a path
// that names a program, saved on the third line of the configuration file.
#include <QComboBox>
#include <QLabel>
#include <QTest>

#include "gui/settings/PrefTestFixture.h"
#include "support/Controls.h"

namespace relvo::test {
namespace {

// The accounting program list is the combo box named Combo1.
QComboBox* programChoice(const QDialog& pref) { return control<QComboBox>(pref, "Combo1"); }

// Selects the entry whose visible text is name. ASSERT_GE returns only from this helper, so the
// calling test goes on after the failure is recorded.
void choose(const QDialog& pref, const QString& name) {
    QComboBox* choice = programChoice(pref);
    const int index = choice->findText(name);
    ASSERT_GE(index, 0) << name.toStdString();
    choice->setCurrentIndex(index);
}

// The third of the file's CR LF lines.
std::string thirdLine(const std::string& bytes) {
    std::size_t start = 0;
    // Each pass moves start just past one CR LF. For "a\r\nb\r\nc\r\n", start goes 0, 3, 6 and the
    // result is "c". The bytes need at least two CR LF pairs ahead of the third line.
    for (int line = 1; line < 3; ++line) start = bytes.find("\r\n", start) + 2;
    return bytes.substr(start, bytes.find("\r\n", start) - start);
}

TEST_F(PrefTest, ListsEveryProgramUnderThePathWithItsLabel) {
    // The form is built directly, so the list's entries, label, accessible name and frame are
    // checked without opening it from the menu.
    PreferencesDialog pref(services_, Settings{}, configFile());
    QStringList names;
    for (int index = 0; index < programChoice(pref)->count(); ++index) names << programChoice(pref)->itemText(index);
    EXPECT_EQ(names, (QStringList{QStringLiteral("Autre"), QStringLiteral("GnuCash"), QStringLiteral("HomeBank"),
                                  QStringLiteral("KMyMoney"), QStringLiteral("Grisbi"), QStringLiteral("Skrooge"),
                                  QStringLiteral("Money Manager Ex")}));
    EXPECT_EQ(labelNamed(pref, "Label12")->text(), QStringLiteral("Logiciel de comptabilité :"));
    EXPECT_EQ(labelNamed(pref, "Label12")->buddy(), programChoice(pref));
    EXPECT_EQ(programChoice(pref)->accessibleName(), QStringLiteral("Logiciel de comptabilité"));
    EXPECT_TRUE(frameNamed(pref, "Frame1")->isAncestorOf(programChoice(pref)));
    // The form is shown so its layout has placed the widgets before their positions are compared.
    pref.show();
    // mapTo from each widget's origin gives its top-left corner in dialog coordinates, where a
    // larger y means lower on screen.
    EXPECT_GT(programChoice(pref)->mapTo(&pref, QPoint()).y(), boxNamed(pref, "Text1")->mapTo(&pref, QPoint()).y());

    // Tab goes from the path to Chercher, to the list, then to the bank code.
    std::vector<QString> tabOrder;
    // Walks the focus chain from the path box, keeping only visible widgets that accept Tab, until
    // four have been collected.
    QWidget* widget = boxNamed(pref, "Text1");
    while (tabOrder.size() < 4) {
        if ((widget->focusPolicy() & Qt::TabFocus) && widget->isVisible()) tabOrder.push_back(widget->objectName());
        widget = widget->nextInFocusChain();
    }
    EXPECT_EQ(tabOrder, (std::vector<QString>{QStringLiteral("Text1"), QStringLiteral("Chercher"),
                                              QStringLiteral("Combo1"), QStringLiteral("Text10")}));
}

// The program shown is the one stored, else the one the path names, else "Autre"; Ok keeps it on the
// third line, which stays empty when it says nothing more than an empty line would.
TEST_F(PrefTest, ShowsTheProgramTheSettingsNameAndOkSavesIt) {
    // Each case gives the stored path and key, the entry expected on screen, and the key Ok writes
    // on the third line.
    const struct {
        const char* name;
        std::string path;
        std::string storedKey;
        const char16_t* shown;
        std::string savedKey;
    } cases[] = {
        {"guessed from the path", "/usr/bin/homebank", "", u"HomeBank", "homebank"},
        {"a Windows path", "C:\\Program Files\\Grisbi\\grisbi.exe", "", u"Grisbi", "grisbi"},
        {"stored, over the path", "/usr/bin/homebank", "kmymoney", u"KMyMoney", "kmymoney"},
        {"Autre stored, over the path", "/usr/bin/homebank", "autre", u"Autre", "autre"},
        {"a key in capitals", "", "GnuCash", u"GnuCash", "gnucash"},
        {"an unknown key", "/usr/bin/skrooge", "quicken", u"Skrooge", "skrooge"},
        {"nothing named", "C:\\Compta\\money.exe", "", u"Autre", ""},
    };
    // From the table: a stored key beats the path, a key in capitals is saved in lower case, and
    // an unknown key falls back to the program the path names. A path that names no program shows
    // "Autre" and leaves the third line empty.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case uses the same valid RIB, so Ok is never refused over the bank identity.
        writeConfig(Settings{c.path, {"30003", "01234", "00051234A12", "47"}, c.storedKey});
        showFromMenu([&](QDialog& pref) {
            EXPECT_EQ(programChoice(pref)->currentText(), QString::fromUtf16(c.shown));
            buttonNamed(pref, "Ok")->click();
            EXPECT_FALSE(pref.isVisible());
        });
        EXPECT_EQ(thirdLine(configBytes()), c.savedKey);
        // Saving the program leaves the path as it was.
        EXPECT_EQ(parseSettings(configBytes()).accountingProgramPath, c.path);
    }
}

TEST_F(PrefTest, OkSavesTheProgramChosen) {
    // The saved key is not always the label in lower case: one entry's key is shorter than its
    // label.
    const struct {
        const char16_t* chosen;
        std::string savedKey;
    } cases[] = {
        {u"KMyMoney", "kmymoney"}, {u"Money Manager Ex", "mmex"}, {u"Autre", "autre"},  // over the path's HomeBank
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.savedKey);
        writeConfig(Settings{"/usr/bin/homebank", {"30003", "01234", "00051234A12", "47"}, ""});
        // Built from the parsed file, without the menu, so savedSettings can be read once Ok has
        // run.
        PreferencesDialog pref(services_, parseSettings(configBytes()), configFile());
        choose(pref, QString::fromUtf16(c.chosen));
        buttonNamed(pref, "Ok")->click();
        ASSERT_TRUE(pref.savedSettings().has_value());
        EXPECT_EQ(pref.savedSettings()->accountingProgram, c.savedKey);
        EXPECT_EQ(thirdLine(configBytes()), c.savedKey);
        // The saved key must lead, through profileForKey, to the same program that the re-read
        // settings give.
        EXPECT_EQ(accountingProgramOf(parseSettings(configBytes())), profileForKey(c.savedKey)->program);
    }
}

// A path chosen with Chercher or typed chooses the program it names; one that names none leaves the
// choice as it was.
TEST_F(PrefTest, APathThatNamesAProgramChoosesIt) {
    const QString kFilter = QStringLiteral("Exécutable (*.exe;)|*.exe|Tous les fichiers (*.*)|*.*");
    // A case either types into Text1 through givePath or, when givePath is empty, clicks Chercher
    // with the scripted answer.
    const struct {
        const char* name;
        const char16_t* choiceBefore;
        std::function<void(QDialog&)> givePath;
        std::optional<QString> chercherAnswer;  // with a click on Chercher
        const char16_t* choiceAfter;
    } cases[] = {
        {"Chercher, a program", u"Autre", {}, QStringLiteral("C:\\Program Files\\KMyMoney\\kmymoney.exe"), u"KMyMoney"},
        {"Chercher, over another choice", u"GnuCash", {}, QStringLiteral("/usr/bin/skrooge"), u"Skrooge"},
        {"Chercher, no program", u"Grisbi", {}, QStringLiteral("/opt/compta/compta.exe"), u"Grisbi"},
        {"Chercher cancelled", u"Grisbi", {}, std::nullopt, u"Grisbi"},
        {"typed, a program",
         u"Autre",
         [](QDialog& pref) { QTest::keyClicks(boxNamed(pref, "Text1"), QStringLiteral("/usr/bin/grisbi")); },
         {},
         u"Grisbi"},
        {"typed, no program",
         u"HomeBank",
         [](QDialog& pref) { QTest::keyClicks(boxNamed(pref, "Text1"), QStringLiteral("/opt/compta/compta")); },
         {},
         u"HomeBank"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PreferencesDialog pref(services_, Settings{}, configFile());
        pref.show();
        // The earlier choice is set first, so the test can see that a path naming no program
        // leaves it alone.
        choose(pref, QString::fromUtf16(c.choiceBefore));
        if (c.givePath) {
            c.givePath(pref);
        } else {
            services_.expectOpenDialog(kFilter, QString(), c.chercherAnswer);
            buttonNamed(pref, "Chercher")->click();
            // Confirms that the open dialog was actually requested.
            services_.verifyAllUsed();
        }
        EXPECT_EQ(programChoice(pref)->currentText(), QString::fromUtf16(c.choiceAfter));
    }
}

}  // namespace
}  // namespace relvo::test
