// The checks and the saving of the Ok button.
#include <unistd.h>

#include <QPushButton>

#include "gui/common/QtText.h"
#include "gui/settings/PrefTestFixture.h"
#include "settings/FileSizeLimit.h"
#include "support/Controls.h"

namespace relvo::test {
namespace {

// The boxes are checked in the order bank, branch, account, key; each case fills one more box than
// the last, so the message shown is always the first empty box's, and later empty boxes raise no
// second message.
TEST_F(PrefTest, ChecksStopAtTheFirstFailingBox) {
    struct Case {
        const char* name;
        const char16_t* bank;
        const char16_t* branch;
        const char16_t* account;
        const char16_t* key;
        const char16_t* message;
        const char16_t* title;
    };
    const Case cases[] = {
        {"everything empty", u"", u"", u"", u"", u"Vous devez entrer 5 caractères numériques pour le code Banque",
         u"Code Banque"},
        {"branch empty, the boxes after it not looked at", u"30003", u"", u"", u"",
         u"Vous devez rentrer les informations concernant le code Guichet", u"Code Guichet"},
        {"account number empty", u"30003", u"01234", u"", u"",
         u"Vous devez rentrer les informations concernant le N° de compte", u"Numéro de compte"},
        {"key empty", u"30003", u"01234", u"00051234A12", u"", u"Vous devez rentrer les informations concernant la clé",
         u"Code Clé"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first callable drives the open dialog; the second sets the message services_ is to
        // expect during that showing.
        showFromMenu(
            [&](QDialog& pref) {
                fill(pref, QStringLiteral("C:\\money.exe"), QString::fromUtf16(c.bank), QString::fromUtf16(c.branch),
                     QString::fromUtf16(c.account), QString::fromUtf16(c.key));
                const auto typed = boxTexts(pref);
                buttonNamed(pref, "Ok")->click();
                EXPECT_TRUE(pref.isVisible());
                // A refused Ok leaves the dialog open with every box holding exactly what was
                // typed, so nothing is lost for correction.
                EXPECT_EQ(boxTexts(pref), typed);
            },
            [&] {
                services_.expectMessage(QString::fromUtf16(c.message), QString::fromUtf16(c.title),
                                        MessageIcon::information);
            });
    }
    // No case passes and no config was written first, so the file must still be empty.
    EXPECT_EQ(configBytes(), "");  // first run's empty file, never written
}

// Only "12345" passes: a sign, a space, a comma, a letter or digits from another script each fail
// the five-ASCII-digit rule.
TEST_F(PrefTest, BankCodeMustBeExactlyFiveAsciiDigits) {
    struct Case {
        const char* name;
        const char16_t* bank;
        bool passes;
    };
    const Case cases[] = {
        {"four digits", u"1234", false},          {"five digits", u"12345", true},
        {"a letter among five", u"12a45", false}, {"a sign", u"+1234", false},
        {"a leading space", u" 1234", false},     {"a space inside", u"12 34", false},
        {"a decimal comma", u"1,234", false},     {"digits of another script", u"١٢٣٤٥", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The stored settings are rewritten on each pass so every case starts from the same file.
        writeConfig(kStoredSettings);
        showFromMenu(
            [&](QDialog& pref) {
                boxNamed(pref, "Text10")->setText(QString::fromUtf16(c.bank));
                buttonNamed(pref, "Ok")->click();
                EXPECT_EQ(pref.isVisible(), !c.passes);
            },
            [&] {
                // A passing code shows no message, so nothing is expected.
                if (c.passes) return;
                services_.expectMessage(QStringLiteral("Vous devez entrer 5 caractères numériques pour le code Banque"),
                                        QStringLiteral("Code Banque"), MessageIcon::information);
            });
        Settings expected = kStoredSettings;
        // Only the bank code differs; every other field was loaded from the stored settings and
        // saved back unchanged.
        if (c.passes) expected.bankIdentity.bankCode = "12345";
        EXPECT_EQ(configBytes(), settingsFileText(expected));
    }
}

// Texts are saved as typed, without trimming: the branch " 2 2 " keeps its spaces and the accented
// path and euro sign are written in the file's single-byte encoding.
TEST_F(PrefTest, OkSavesTheTextsAsTheyStandAndUnloads) {
    struct Case {
        const char* name;
        QString path;
        std::string pathBytes;
    };
    const Case cases[] = {
        {"accented path with spaces", QStringLiteral("C:\\Program Files\\Comptes Été\\money.exe"),
         "C:\\Program Files\\Comptes \xC9t\xE9\\money.exe"},
        {"empty path accepted", QString(), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        showFromMenu([&](QDialog& pref) {
            fill(pref, c.path, QStringLiteral("11111"), QStringLiteral(" 2 2 "), QStringLiteral("1234567A123"),
                 QStringLiteral("€1"));
            buttonNamed(pref, "Ok")->click();
            EXPECT_FALSE(pref.isVisible());
            // Hidden and Accepted together show the form was closed by Ok, not rejected.
            EXPECT_EQ(pref.result(), QDialog::Accepted);
        });
        // The expected file is built from a Settings holding only the path and the bank identity,
        // with the accented letters and the euro sign given as the single bytes the file must
        // hold.
        EXPECT_EQ(configBytes(), settingsFileText({c.pathBytes,
                                                   {"11111", " 2 2 ", "1234567A123",
                                                    "\x80"
                                                    "1"}}));
    }
}

// The RIBs given for statements' accounts are not the form's: its Ok keeps them as they were.
TEST_F(PrefTest, OkKeepsTheRibsGivenForStatementsAccounts) {
    Settings stored = kStoredSettings;
    // An identity keyed by a masked account number, which has no box on the form.
    stored.accountIdentities["****7788"] = {"10907", "00001", "00077880001", "55"};
    writeConfig(stored);
    showFromMenu([&](QDialog& pref) {
        boxNamed(pref, "Text11")->setText(QStringLiteral("99999"));
        buttonNamed(pref, "Ok")->click();
        EXPECT_EQ(pref.result(), QDialog::Accepted);
    });
    Settings expected = stored;
    expected.bankIdentity.branchCode = "99999";
    // Compared as parsed Settings, so the account-identity map is checked along with the one field
    // changed.
    EXPECT_EQ(parseSettings(configBytes()), expected);
}

// Text the configuration file cannot store is refused before saving, with the error icon and the
// path box named.
TEST_F(PrefTest, TextTheFileCannotHoldIsRefused) {
    const QString kRefused = QStringLiteral(
        "Le champ \"Chemin de votre logiciel de comptabilité\" contient un caractère qui ne peut pas être "
        "enregistré dans le fichier de configuration.");
    writeConfig(kStoredSettings);
    struct Case {
        const char* name;
        QString path;
    };
    // A CR is refused too, since it would end the path's line in the file.
    const Case cases[] = {
        {"a character outside Windows-1252", QStringLiteral("C:\\程序\\compta.exe")},
        {"a CR, which would end the line", QStringLiteral("/opt/a\rb/compta")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        showFromMenu(
            [&](QDialog& pref) {
                boxNamed(pref, "Text1")->setText(c.path);
                buttonNamed(pref, "Ok")->click();
                EXPECT_TRUE(pref.isVisible());
                // The refused path stays in its box as typed.
                EXPECT_EQ(boxNamed(pref, "Text1")->text(), c.path);
            },
            [&] { services_.expectMessage(kRefused, QStringLiteral("Erreur !"), MessageIcon::error); });
    }
    // After both refusals the file is byte for byte what was written before.
    EXPECT_EQ(configBytes(), settingsFileText(kStoredSettings));
}

TEST_F(PrefTest, FailedSaveIsReportedAndTheFormStaysOpen) {
    // The message names the file and the system's reason.
    const auto failureFor = [&](std::errc reason) {
        // Returns a callable so each showFromMenu can expect the message for its own errc, built
        // from the config path and std::error_code's message.
        return [this, reason] {
            services_.expectMessage(
                QStringLiteral("Impossible d'enregistrer la configuration : ") + configPathText() +
                    QStringLiteral(" (%1)").arg(QString::fromStdString(std::make_error_code(reason).message())),
                QStringLiteral("Erreur !"), MessageIcon::error);
        };
    };

    // A write failing half way (as on a full disk) leaves the old file whole.
    writeConfig(kStoredSettings);
    showFromMenu(
        [&](QDialog& pref) {
            // A path over 200 characters makes the saved text longer than the 64-byte limit below,
            // so the write fails part way.
            fill(pref, QStringLiteral("D:\\nouveau\\") + QString(200, QLatin1Char('x')), QStringLiteral("11111"),
                 QStringLiteral("22222"), QStringLiteral("1234567A123"), QStringLiteral("33"));
            const auto typed = boxTexts(pref);
            {
                // The limit object lives only around the click, so the later checks and file read
                // are not held to it.
                const FileSizeLimit fullDisk(64);
                buttonNamed(pref, "Ok")->click();
            }
            EXPECT_TRUE(pref.isVisible());
            EXPECT_EQ(boxTexts(pref), typed);
        },
        failureFor(std::errc::file_too_large));
    // The old file is whole, so the failed save must not have cut it short.
    EXPECT_EQ(configBytes(), settingsFileText(kStoredSettings));

    // A folder where the file should be.
    std::filesystem::remove(configFile());
    // With a directory where the file should be, opening it for writing fails with EISDIR.
    std::filesystem::create_directory(configFile());
    showFromMenu(
        [&](QDialog& pref) {
            fill(pref, QString(), QStringLiteral("11111"), QStringLiteral("22222"), QStringLiteral("1234567A123"),
                 QStringLiteral("33"));
            buttonNamed(pref, "Ok")->click();
            EXPECT_TRUE(pref.isVisible());
        },
        failureFor(std::errc::is_a_directory));
    // The directory is left in place, not removed or replaced by a file.
    EXPECT_TRUE(std::filesystem::is_directory(configFile()));
}

// A configuration file that is a link another user left in a shared sticky folder is not followed:
// the message says so and the file the link leads to is untouched.
TEST_F(PrefTest, ConfigurationLinkAnotherUserPlantedIsNotFollowed) {
    const auto victim = folder_.write(".bashrc", "mine");
    // All permissions plus the sticky bit make the fixture folder a shared sticky folder.
    std::filesystem::permissions(folder_.path(), std::filesystem::perms::all | std::filesystem::perms::sticky_bit);
    // The config file becomes a link to the victim file.
    std::filesystem::create_symlink(victim, configFile());
    // lchown changes the owner of the link itself, not of its target, to the numeric user and
    // group 65534.
    ASSERT_EQ(::lchown(configFile().c_str(), 65534, 65534), 0);
    showFromMenu(
        [&](QDialog& pref) {
            fill(pref, QString(), QStringLiteral("11111"), QStringLiteral("22222"), QStringLiteral("1234567A123"),
                 QStringLiteral("33"));
            buttonNamed(pref, "Ok")->click();
            EXPECT_TRUE(pref.isVisible());
        },
        [&] {
            // The message gives permission_denied as the reason, then says the link was not
            // followed and nothing was written.
            services_.expectMessage(
                QStringLiteral(
                    "Impossible d'enregistrer la configuration : %1 (%2)\nLe lien symbolique %1 a été laissé "
                    "par un autre utilisateur dans un dossier partagé : il n'a pas été suivi et rien n'a "
                    "été écrit.")
                    .arg(configPathText(),
                         QString::fromStdString(std::make_error_code(std::errc::permission_denied).message())),
                QStringLiteral("Erreur !"), MessageIcon::error);
        });
    // The file the link leads to still holds its old contents.
    EXPECT_EQ(readBytes(victim), "mine");
}

// The identity goes into OFX files: a character that would break one is refused in every box, with
// the field named, before anything is saved; the path may hold them.
TEST_F(PrefTest, CharactersAnOfxFileCannotCarryAreRefusedInEveryIdentityBox) {
    struct Case {
        const char* name;
        const char* box;
        QString typed;
        const char16_t* label;
        const char16_t* title;
    };
    // The cases cover <, > and &, plus a tab and a CR as control characters, spread over the
    // branch, account and key boxes.
    const Case cases[] = {
        {"a less-than sign in the branch", "Text11", QStringLiteral("<2222"), u"Guichet", u"Code Guichet"},
        {"a greater-than sign in the account", "Text12", QStringLiteral("1234567>123"), u"N° de compte",
         u"Numéro de compte"},
        {"an ampersand in the key", "Text13", QStringLiteral("3&"), u"Clé", u"Code Clé"},
        {"a tab in the account", "Text12", QStringLiteral("1234\t567"), u"N° de compte", u"Numéro de compte"},
        {"a CR in the branch", "Text11", QStringLiteral("22\r22"), u"Guichet", u"Code Guichet"},
    };
    writeConfig(kStoredSettings);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        showFromMenu(
            [&](QDialog& pref) {
                // Only this box differs from the stored values, so the message must name it.
                boxNamed(pref, c.box)->setText(c.typed);
                buttonNamed(pref, "Ok")->click();
                EXPECT_TRUE(pref.isVisible());
                EXPECT_EQ(boxNamed(pref, c.box)->text(), c.typed);
            },
            [&] {
                services_.expectMessage(QStringLiteral("Le champ \"") + QString::fromUtf16(c.label) +
                                            QStringLiteral("\" contient un caractère qui ne peut pas être écrit dans "
                                                           "un fichier OFX (<, >, & ou un caractère de contrôle)."),
                                        QString::fromUtf16(c.title), MessageIcon::information);
            });
    }
    // None of the refusals saved anything.
    EXPECT_EQ(configBytes(), settingsFileText(kStoredSettings));

    // The path box takes the same characters and saves, since only the identity boxes go into OFX
    // files.
    showFromMenu([&](QDialog& pref) {
        boxNamed(pref, "Text1")->setText(QStringLiteral("/opt/<compta> & co"));
        buttonNamed(pref, "Ok")->click();
        EXPECT_FALSE(pref.isVisible());
    });
    Settings expected = kStoredSettings;
    expected.accountingProgramPath = "/opt/<compta> & co";
    EXPECT_EQ(configBytes(), settingsFileText(expected));
}

// A character Windows-1252 lacks in an identity box is named by the saving, as before the shared checks.
TEST_F(PrefTest, AnIdentityCharacterOutsideWindows1252IsNamedByTheSaving) {
    // Ł is not <, > or & and is no control character, so it passes the OFX check and is refused
    // only when saving, with the error title and icon.
    writeConfig(kStoredSettings);
    showFromMenu(
        [&](QDialog& pref) {
            boxNamed(pref, "Text12")->setText(QStringLiteral("1234567Ł123"));
            buttonNamed(pref, "Ok")->click();
            EXPECT_TRUE(pref.isVisible());
        },
        [&] {
            services_.expectMessage(QStringLiteral("Le champ \"N° de compte\" contient un caractère qui ne peut pas "
                                                   "être enregistré dans le fichier de configuration."),
                                    QStringLiteral("Erreur !"), MessageIcon::error);
        });
    EXPECT_EQ(configBytes(), settingsFileText(kStoredSettings));
}

}  // namespace
}  // namespace relvo::test
