// The Ok button of Convert: the order of the steps, the settings read, the launch, and the failures.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>

#include "QifWindowFixture.h"
#include "gui/common/StatusText.h"
#include "read/StatementFormats.h"
#include "settings/Settings.h"
#include "support/Controls.h"

namespace relvo::test {
namespace {

const QString kConvertedTitle = QStringLiteral("Nombre de lignes");
const QString kTwoConverted = QStringLiteral("2 opérations converties...");
const QString kLaunch = QStringLiteral("Lancement de l'application");
// The two not-TSV refusals differ only in their line breaks: this one uses LF and padding spaces,
// the other CR LF. The zero, negative and out-of-range count rows expect this one, and the
// every-operation case with no valid line expects the other.
const QString kNotTsvFirst = QStringLiteral(
    "Ce n'est pas un fichier conforme aux fichiers bancaires TSV\n\n                  Il ne peut pas être converti !");
const QString kNotTsvEvery =
    QStringLiteral("Ce n'est pas un fichier conforme aux fichiers bancaires TSV\r\n\r\nIl ne peut pas être converti !");
const QString kDestinationIsSource = QStringLiteral("Le fichier source ne peut pas être choisi comme destination");
// Refuses a count equal to or greater than the operations available, so on a two-operation
// statement a count of 2 is refused and 1 is accepted.
const QString kCountTooLarge =
    QStringLiteral("Vous avez rentré un chiffre égal ou plus grand que le nombre d'opérations disponibles");

// SetUp opens card-and-cheque.tsv before every test, so each test starts with two operations held
// on tab 0. A test that calls holdStatement again replaces that statement.
class RunQifConversion : public QifWindowTest {
protected:
    QString statusText() const { return window_.statusText(); }
    void expectLaunchFailure(const std::string& programPath, const QString& reason, const QString& said);

    void SetUp() override { holdStatement(readBytes(kDataFolder + "card-and-cheque.tsv")); }

    // The every-operation file with default options. Both the written file and the view are
    // compared with it.
    std::string expectedFile() const { return readBytes(kDataFolder + "card-and-cheque-all.qif"); }
    // The view shows the text without the file's last CR LF.
    std::string expectedView() const { return expectedFile().substr(0, expectedFile().size() - 2); }
};

TEST_F(RunQifConversion, WritesReportsThenStartsTheProgramBeforeClosingAndShowing) {
    // The whole path is the program, spaces and shell characters included.
    const std::string programPath = "/opt/mes logiciels/compta; touch pirate \"$(id)\" & x";
    // The whole string is the expected argument of expectStartProgram, so the path must reach
    // startProgram as a single path, spaces and shell characters included.
    folder_.write("config_Relvo.ini", settingsFileText(Settings{programPath, {}}));
    convert(
        [](QDialog& dialog) {
            // Check3 asks for the accounting program to be started after the conversion.
            checkBoxNamed(dialog, "Check3")->click();
            buttonNamed(dialog, "Ok")->click();
        },
        [&] {
            services_.expectMessage(kTwoConverted, kConvertedTitle, MessageIcon::information);
            services_.expectMessage(kLaunch, QStringLiteral("Lancement..."), MessageIcon::information);
            // true scripts a start that succeeds, so no failure warning follows.
            services_.expectStartProgram(QString::fromStdString(programPath), true);
        });
    // The file is written before the count is reported, so the program finds it.
    const std::vector<PromptMoment> expected = {
        {kTwoConverted, true, false, true, true},
        {kLaunch, true, false, true, true},
        {QStringLiteral("start ") + QString::fromStdString(programPath), true, false, true, true},
    };
    // Every moment shows the dialog still open, the view not yet filled, and both the destination
    // and the configuration file present. The count, the launch notice and the start all happen
    // before the dialog closes.
    EXPECT_EQ(services_.moments, expected);
    EXPECT_EQ(viewNamed(window_, "Text1")->statementText(), expectedView());
    // Once the dialog has closed, the view shows the converted text and is enabled.
    EXPECT_TRUE(viewNamed(window_, "Text1")->isEnabled());
    EXPECT_EQ(readBytes(destination()), expectedFile());
}

TEST_F(RunQifConversion, ReadsTheSettingsEvenWithoutALaunch) {
    // No configuration file exists at the start, so any such file afterwards was created by the
    // conversion.
    ASSERT_FALSE(std::filesystem::exists(configFile()));
    convert([](QDialog& dialog) { buttonNamed(dialog, "Ok")->click(); },
            [&] { services_.expectMessage(kTwoConverted, kConvertedTitle, MessageIcon::information); });
    // The settings are read once the count is reported: that first read created the configuration file.
    const std::vector<PromptMoment> expected = {{kTwoConverted, true, false, true, false}};
    // The single moment has the configuration file still absent. The settings are therefore read
    // only after the count message, and that read creates the file empty.
    EXPECT_EQ(services_.moments, expected);
    EXPECT_TRUE(std::filesystem::is_regular_file(configFile()));
    EXPECT_EQ(readBytes(configFile()), "");
    EXPECT_EQ(readBytes(destination()), expectedFile());
    // The status bar names the destination and the number of operations written.
    EXPECT_EQ(statusText(),
              QStringLiteral("Fichier écrit : ") + text(destination()) + QStringLiteral(" (2 opérations)"));
}

// The conversion with a launch asked for, the program at `programPath` failing to start for the
// system's `reason`: the user is told `said`, and the file is written all the same.
void RunQifConversion::expectLaunchFailure(const std::string& programPath, const QString& reason, const QString& said) {
    // The configuration names programPath as the program to start.
    folder_.write("config_Relvo.ini", settingsFileText(Settings{programPath, {}}));
    convert(
        [](QDialog& dialog) {
            checkBoxNamed(dialog, "Check3")->click();
            buttonNamed(dialog, "Ok")->click();
        },
        [&] {
            services_.expectMessage(kTwoConverted, kConvertedTitle, MessageIcon::information);
            services_.expectMessage(kLaunch, QStringLiteral("Lancement..."), MessageIcon::information);
            // false scripts a start that fails, with the system's reason. The warning text, built
            // from the path and that reason, follows as its own message.
            services_.expectStartProgram(QString::fromStdString(programPath), false, reason);
            services_.expectMessage(said, QStringLiteral("Lancement..."), MessageIcon::warning);
        });
    // A failed launch still leaves the view filled and the file written.
    EXPECT_EQ(viewNamed(window_, "Text1")->statementText(), expectedView());
    EXPECT_EQ(readBytes(destination()), expectedFile());
}

TEST_F(RunQifConversion, LaunchWithoutAProgramPathSaysWhereToSetOne) {
    // An empty path with no reason points the user to Preferences instead of naming a path.
    expectLaunchFailure("", QString(),
                        QStringLiteral("Aucun logiciel de comptabilité n'est indiqué : choisissez-le dans le menu "
                                       "Options > Préférences."));
}

TEST_F(RunQifConversion, AProgramThatDoesNotStartIsNamedWithTheSystemsReason) {
    // The system's reason is added in parentheses after the path.
    expectLaunchFailure("/opt/compta/absent", QStringLiteral("Aucun fichier ou dossier de ce nom"),
                        QStringLiteral("Le logiciel de comptabilité n'a pas pu être lancé : /opt/compta/absent "
                                       "(Aucun fichier ou dossier de ce nom)"));
}

TEST_F(RunQifConversion, AProgramThatDoesNotStartWithoutAReasonIsNamed) {
    // Without a reason, the message ends at the path, with no parentheses.
    expectLaunchFailure("/opt/compta/comptes", QString(),
                        QStringLiteral("Le logiciel de comptabilité n'a pas pu être lancé : /opt/compta/comptes"));
}

TEST_F(RunQifConversion, ReplacesTheTextShownAndTheFileWritten) {
    viewNamed(window_, "Text1")->showStatement("ancienne conversion");
    // The old file is 3000 bytes of x, longer than the expected output. Writing over it without
    // truncating would leave trailing x's and fail the comparison.
    folder_.write("releve.qif", std::string(3000, 'x'));
    convert([](QDialog& dialog) { buttonNamed(dialog, "Ok")->click(); },
            [&] { services_.expectMessage(kTwoConverted, kConvertedTitle, MessageIcon::information); });
    EXPECT_EQ(viewNamed(window_, "Text1")->statementText(), expectedView());
    EXPECT_EQ(readBytes(destination()), expectedFile());
}

TEST_F(RunQifConversion, CountTooLargeKeepsTheDialogOpenWithEveryChoice) {
    convert(
        [&](QDialog& dialog) {
            optionNamed(dialog, "Option4")->click();
            optionNamed(dialog, "Option2")->click();
            checkBoxNamed(dialog, "Check1")->click();
            checkBoxNamed(dialog, "Check2")->click();
            optionNamed(dialog, "Option5")->click();
            // 2 equals the statement's count, which is refused because the count must be strictly
            // smaller.
            boxNamed(dialog, "Text3")->setText(QStringLiteral("2"));
            buttonNamed(dialog, "Ok")->click();

            // After the refusal the dialog is still open with every choice and both boxes as the
            // user left them, and nothing has been shown or written yet.
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_TRUE(optionNamed(dialog, "Option4")->isChecked());
            EXPECT_TRUE(optionNamed(dialog, "Option2")->isChecked());
            EXPECT_TRUE(checkBoxNamed(dialog, "Check1")->isChecked());
            EXPECT_FALSE(checkBoxNamed(dialog, "Check2")->isChecked());
            EXPECT_TRUE(optionNamed(dialog, "Option5")->isChecked());
            EXPECT_TRUE(boxNamed(dialog, "Text3")->isEnabled());
            EXPECT_EQ(boxNamed(dialog, "Text3")->text(), QStringLiteral("2"));
            EXPECT_EQ(boxNamed(dialog, "Text2")->text(), QStringLiteral("2"));
            EXPECT_TRUE(viewNamed(window_, "Text1")->isEmptyStatement());
            EXPECT_FALSE(std::filesystem::exists(destination()));

            // A count of 1 is accepted, and that same Ok closes the dialog.
            boxNamed(dialog, "Text3")->setText(QStringLiteral("1"));
            buttonNamed(dialog, "Ok")->click();
            EXPECT_FALSE(dialog.isVisible());
        },
        [&] {
            services_.expectMessage(kCountTooLarge, QStringLiteral("Nombre de jours..."), MessageIcon::information);
            services_.expectMessage(QStringLiteral("1 opération convertie..."), kConvertedTitle,
                                    MessageIcon::information);
        });
    // Only the first operation is written. The amount uses a comma and the label sits in P instead
    // of M, as the choices made above require.
    EXPECT_EQ(readBytes(destination()),
              "!Type:Bank\r\n\r\nD28/05/2007\r\nT45,30\r\nPCARTE X1234 SUPERMARCHE\r\n^\r\n\r\n");
    EXPECT_EQ(statusText(),
              QStringLiteral("Fichier écrit : ") + text(destination()) + QStringLiteral(" (1 opération)"));
}

TEST_F(RunQifConversion, CountBoxesThatReadAsZero) {
    struct Row {
        const char* name;
        QString typed;
        QString message;
        QString title;
        MessageIcon icon;
    };
    const QString tooLargeTitle = QStringLiteral("Nombre de jours...");
    const QString notTsvTitle = QStringLiteral("Attention !");
    // What is not a whole number is refused as such, the dialog left open to type the count again.
    const QString notANumber =
        QStringLiteral("Le nombre d'opérations à convertir doit être un nombre entier, par exemple 12.");
    const QString errorTitle = QStringLiteral("Erreur !");
    const Row kRows[] = {
        {"empty", QString(), notANumber, errorTitle, MessageIcon::warning},
        {"zero", QStringLiteral("0"), kNotTsvFirst, notTsvTitle, MessageIcon::error},
        {"text", QStringLiteral("un"), notANumber, errorTitle, MessageIcon::warning},
        {"digits then letters", QStringLiteral("12a"), notANumber, errorTitle, MessageIcon::warning},
        {"a lone minus", QStringLiteral(" - "), notANumber, errorTitle, MessageIcon::warning},
        {"negative", QStringLiteral("-3"), kNotTsvFirst, notTsvTitle, MessageIcon::error},
        {"decimals", QStringLiteral("1,5"), notANumber, errorTitle, MessageIcon::warning},
        {"out of range", QStringLiteral("65537"), kNotTsvFirst, notTsvTitle, MessageIcon::error},
    };
    // An old text in the view makes visible any row that replaced it.
    viewNamed(window_, "Text1")->showStatement("ancienne conversion");
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        // Moments are cleared for each row, because the fixture's list keeps growing across
        // convert calls.
        services_.moments.clear();
        convert(
            [&](QDialog& dialog) {
                optionNamed(dialog, "Option5")->click();
                boxNamed(dialog, "Text3")->setText(row.typed);
                buttonNamed(dialog, "Ok")->click();
            },
            [&] { services_.expectMessage(row.message, row.title, row.icon); });
        // Refused: the dialog was closed before the refusal, or stayed open for a count to type again.
        ASSERT_EQ(services_.moments.size(), 1u);
        // The dialog was still shown only for a count that is not a whole number. For the not-TSV
        // refusal it had closed before the message.
        EXPECT_EQ(services_.moments[0].convertShown, row.message == kCountTooLarge || row.message == notANumber);
        EXPECT_EQ(viewNamed(window_, "Text1")->statementText(), "ancienne conversion");
        EXPECT_FALSE(std::filesystem::exists(destination()));
        // No row creates the configuration file, so no refused count reads the settings.
        EXPECT_FALSE(std::filesystem::exists(configFile()));
    }
}

TEST_F(RunQifConversion, NoOperationWhenEveryOperationIsAsked) {
    // The first line has only a date and the second only two fields, so asking for every operation
    // finds none. The refusal comes after the dialog has closed.
    holdStatement("28/05/2007\r\n27/05/2007\tCARTE\t-2\r\n");
    convert([](QDialog& dialog) { buttonNamed(dialog, "Ok")->click(); },
            [&] { services_.expectMessage(kNotTsvEvery, QStringLiteral("Attention !"), MessageIcon::error); });
    ASSERT_EQ(services_.moments.size(), 1u);
    EXPECT_FALSE(services_.moments[0].convertShown);
    EXPECT_TRUE(viewNamed(window_, "Text1")->isEmptyStatement());
    EXPECT_FALSE(std::filesystem::exists(destination()));
}

TEST_F(RunQifConversion, SourceGoneSinceOpening) {
    // The source disappears between opening and Ok, so the conversion cannot read it.
    std::filesystem::remove(source());
    convert([](QDialog& dialog) { buttonNamed(dialog, "Ok")->click(); },
            [&] {
                services_.expectMessage(QStringLiteral("Impossible d'ouvrir le fichier: ") + text(source()),
                                        QStringLiteral("Ouverture de fichier..."), MessageIcon::information);
            });
    // The Convert dialog is either gone or hidden after the failure.
    EXPECT_FALSE(window_.findChild<QDialog*>(QStringLiteral("Convert")) != nullptr &&
                 window_.findChild<QDialog*>(QStringLiteral("Convert"))->isVisible());
    EXPECT_TRUE(viewNamed(window_, "Text1")->isEmptyStatement());
    EXPECT_FALSE(std::filesystem::exists(destination()));
    // Neither a destination nor a configuration file is created, so the failure comes before the
    // settings are read.
    EXPECT_FALSE(std::filesystem::exists(configFile()));
}

TEST_F(RunQifConversion, DestinationThatCannotBeWrittenIsReportedAloneAfterTheTextIsShown) {
    // One target is in a folder that does not exist, the other is an empty path. Each is set
    // through the window's Text3, which the fixture's destination path does not follow.
    const QString kCases[] = {text(folder_.path() / "dossier absent" / "releve.qif"), QString()};
    folder_.write("config_Relvo.ini", settingsFileText(Settings{"/opt/compta", {}}));
    for (const QString& target : kCases) {
        SCOPED_TRACE(target.toStdString());
        viewNamed(window_, "Text1")->clearStatement();
        // The window's destination box, not the dialog's count box, receives the target path.
        boxNamed(window_, "Text3")->setText(target);
        services_.moments.clear();
        // The failure message ends with the target exactly as typed, empty in the second case.
        const QString failure = QStringLiteral("Impossible d'écrire le fichier : ") + target;
        // No count and no launch before the failure: nothing was converted for the user.
        convert(
            [](QDialog& dialog) {
                checkBoxNamed(dialog, "Check3")->click();
                buttonNamed(dialog, "Ok")->click();
            },
            [&] { services_.expectMessage(failure, QStringLiteral("Erreur !"), MessageIcon::error); });
        ASSERT_EQ(services_.moments.size(), 1u);
        EXPECT_FALSE(services_.moments[0].convertShown);
        // The single message came after the dialog closed and after the view showed the converted
        // text.
        EXPECT_TRUE(services_.moments[0].resultShown);
        EXPECT_EQ(viewNamed(window_, "Text1")->statementText(), expectedView());
        // On one line, as every command's failure.
        EXPECT_EQ(statusText(), failureStatus(failure));
    }
    // The missing folder is not created by the attempt to write into it.
    EXPECT_FALSE(std::filesystem::exists(folder_.path() / "dossier absent"));
}

TEST_F(RunQifConversion, DestinationThatIsTheSourceIsRefusedAndNothingWritten) {
    const std::string statement = readBytes(source());
    // A path through sous/.., a hard link and a symbolic link all name the source file. Each must
    // be recognised as the source even though its text differs.
    std::filesystem::create_directory(folder_.path() / "sous");
    std::filesystem::create_hard_link(source(), folder_.path() / "lien dur.tsv");
    std::filesystem::create_symlink(source(), folder_.path() / "lien symbolique.qif");
    struct Case {
        const char* name;
        std::filesystem::path typed;
    };
    const Case kCases[] = {
        {"the same path", source()},
        {"the same path written another way", folder_.path() / "sous" / ".." / "releve.tsv"},
        {"a hard link", folder_.path() / "lien dur.tsv"},
        {"a symbolic link", folder_.path() / "lien symbolique.qif"},
    };
    viewNamed(window_, "Text1")->showStatement("ancienne conversion");
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        boxNamed(window_, "Text3")->setText(text(c.typed));
        services_.moments.clear();
        convert(
            [](QDialog& dialog) { buttonNamed(dialog, "Ok")->click(); },
            [&] { services_.expectMessage(kDestinationIsSource, QStringLiteral("Erreur !"), MessageIcon::warning); });
        ASSERT_EQ(services_.moments.size(), 1u);
        EXPECT_FALSE(services_.moments[0].convertShown);
        // The source bytes are unchanged, so nothing was written over them.
        EXPECT_EQ(readBytes(source()), statement);
        // The old view text stays, because the refusal comes before any conversion.
        EXPECT_EQ(viewNamed(window_, "Text1")->statementText(), "ancienne conversion");
        EXPECT_EQ(statusText(), kDestinationIsSource);
    }
    // No case reads the settings, since the refusal comes before them.
    EXPECT_FALSE(std::filesystem::exists(configFile()));
}

TEST_F(RunQifConversion, LinesLeftOutAreReportedInOneWarningAfterTheCount) {
    // The statement's last lines give no record: no date, an impossible date, an amount that is no
    // number, two fields only; the empty line is not reported.
    holdStatement(readBytes(kDataFolder + "card-and-cheque.tsv") +
                  "Solde final\t\t13 999,99\r\n31/02/2024\tVIR\t-1\r\n28/05/2007\tPRLV\t1e9\r\n"
                  "28/05/2007\tCARTE\r\n\r\n");
    // The appended lines are numbered 6 to 9, so card-and-cheque.tsv holds five lines before them.
    // The missing date and the impossible date share one reason, and 1e9 counts as no number.
    const QString skipped = QStringLiteral(
        "4 lignes du relevé n'ont pas été converties :\r\n"
        "ligne 6 : pas de date JJ/MM/AAAA en début de ligne\r\n"
        "ligne 7 : pas de date JJ/MM/AAAA en début de ligne\r\n"
        "ligne 8 : montant vide ou qui n'est pas un nombre\r\n"
        "ligne 9 : moins de trois champs (date, libellé, montant)");
    convert([](QDialog& dialog) { buttonNamed(dialog, "Ok")->click(); },
            [&] {
                services_.expectMessage(kTwoConverted, kConvertedTitle, MessageIcon::information);
                services_.expectMessage(skipped, QStringLiteral("Attention !"), MessageIcon::warning);
            });
    ASSERT_EQ(services_.moments.size(), 2u);
    EXPECT_TRUE(services_.moments[0].convertShown);
    // The warnings come over the main window once the dialog closed, as after an OFX conversion.
    EXPECT_FALSE(services_.moments[1].convertShown);
    // The warning comes after the file was written and after the dialog had closed.
    EXPECT_TRUE(services_.moments[1].destinationWritten);
    EXPECT_EQ(readBytes(destination()), expectedFile());
    EXPECT_EQ(statusText(),
              QStringLiteral("Fichier écrit : ") + text(destination()) + QStringLiteral(" (2 opérations)"));
}

TEST_F(RunQifConversion, TheUtf8BoxWritesTheSameTextInUtf8) {
    convert(
        [](QDialog& dialog) {
            EXPECT_FALSE(checkBoxNamed(dialog, "Check4")->isChecked());
            checkBoxNamed(dialog, "Check4")->click();
            buttonNamed(dialog, "Ok")->click();
        },
        [&] { services_.expectMessage(kTwoConverted, kConvertedTitle, MessageIcon::information); });
    // The fixture's only byte above 127 is the degree sign, the same in Latin-1 and Windows-1252.
    const QByteArray utf8 = QString::fromLatin1(expectedFile()).toUtf8();
    EXPECT_EQ(readBytes(destination()), utf8.toStdString());
    // The cheque's degree sign appears as its two UTF-8 bytes.
    EXPECT_NE(readBytes(destination()).find("N\xC2\xB0 1234567"), std::string::npos);
    // The view shows the text, whatever the file's encoding.
    EXPECT_EQ(viewNamed(window_, "Text1")->statementText(), expectedView());

    // Unticked again at the next opening: the file is back to Windows-1252.
    convert(
        [](QDialog& dialog) {
            // Check4 is not remembered, so the second showing writes Windows-1252 again.
            EXPECT_FALSE(checkBoxNamed(dialog, "Check4")->isChecked());
            buttonNamed(dialog, "Ok")->click();
        },
        [&] { services_.expectMessage(kTwoConverted, kConvertedTitle, MessageIcon::information); });
    EXPECT_EQ(readBytes(destination()), expectedFile());
}

TEST_F(RunQifConversion, TheCleanBoxWritesThePayeeAndTheWholeLabel) {
    convert(
        [](QDialog& dialog) {
            checkBoxNamed(dialog, "CheckClean")->click();
            buttonNamed(dialog, "Ok")->click();
        },
        [&] { services_.expectMessage(kTwoConverted, kConvertedTitle, MessageIcon::information); });
    // A cheque's label is its own payee.
    EXPECT_NE(readBytes(destination()).find("\r\nPCHEQUE N\xB0 1234567\r\nMCHEQUE N\xB0 1234567\r\nN1234567\r\n"),
              std::string::npos);

    // Unticked again at the next opening: the label alone, in M.
    convert(
        [](QDialog& dialog) {
            // CheckClean is not remembered from the previous showing.
            EXPECT_FALSE(checkBoxNamed(dialog, "CheckClean")->isChecked());
            buttonNamed(dialog, "Ok")->click();
        },
        [&] { services_.expectMessage(kTwoConverted, kConvertedTitle, MessageIcon::information); });
    EXPECT_EQ(readBytes(destination()), expectedFile());
}

TEST_F(RunQifConversion, AFileWithoutAnyOperationLineIsRefusedAsTheOfxConversionDoes) {
    // No line starts with a date, so the statement holds no operation line at all.
    const std::string notAStatement = "Liste de courses\r\npain\t1\t2\r\n\r\n";
    // The expected refusal is built from readStatement's own wording plus the dialog's suffix, so
    // the test follows the reader's text.
    const QString noOperation = QString::fromStdString(readStatement(notAStatement).refusal) +
                                QStringLiteral("\r\n\r\nIl ne peut pas être converti !");
    EXPECT_TRUE(noOperation.startsWith(QStringLiteral("Format de relevé non reconnu.")));
    holdStatement(notAStatement);
    folder_.write("releve.qif", "ancien QIF");
    viewNamed(window_, "Text1")->showStatement("ancienne conversion");
    // Its count is 0, so every operation is the only choice the dialog takes.
    convert([&](QDialog& dialog) { buttonNamed(dialog, "Ok")->click(); },
            [&] { services_.expectMessage(noOperation, QStringLiteral("Attention !"), MessageIcon::error); });
    // The old destination, the old view and a short status line all show that nothing was
    // converted.
    EXPECT_EQ(readBytes(destination()), "ancien QIF");
    EXPECT_EQ(viewNamed(window_, "Text1")->statementText(), "ancienne conversion");
    EXPECT_EQ(statusText(), QStringLiteral("Conversion QIF refusée : format de relevé non reconnu"));
}

TEST_F(RunQifConversion, CharactersReplacedByAQuestionMarkAreReported) {
    // UTF-8: "Ł" and "Ź" have no Windows-1252 byte, "Ó" has one.
    const QString replaced = QStringLiteral(
        "2 caractères du relevé n'existent pas en Windows-1252 : ils ont été remplacés par « ? ».\r\n"
        "Ligne 1 : « Ł » (U+0141)\r\n"
        "Ligne 1 : « Ź » (U+0179)");
    // The opening says it first, then the conversion again.
    holdStatement(
        "28/05/2007\tCARTE \xC5\x81\xC3\x93"
        "D\xC5\xB9\t-45,30\r\n",
        [&] { services_.expectMessage(replaced, QStringLiteral("Caractères remplacés"), MessageIcon::warning); });
    // The conversion reports the replaced characters again, after the count message.
    convert([](QDialog& dialog) { buttonNamed(dialog, "Ok")->click(); },
            [&] {
                services_.expectMessage(QStringLiteral("1 opération convertie..."), kConvertedTitle,
                                        MessageIcon::information);
                services_.expectMessage(replaced, QStringLiteral("Caractères remplacés"), MessageIcon::warning);
            });
    // The two characters without a Windows-1252 byte become "?", Ó keeps its single byte, and the
    // amount is written with a point.
    EXPECT_EQ(readBytes(destination()),
              "!Type:Bank\r\n\r\nD28/05/2007\r\nT-45.30\r\nMCARTE ?\xD3"
              "D?\r\n^\r\n\r\n");
    EXPECT_EQ(statusText(),
              QStringLiteral("Fichier écrit : ") + text(destination()) + QStringLiteral(" (1 opération)"));
}

TEST_F(RunQifConversion, TheStatusBarSaysWhatFailedWhenNothingWasConverted) {
    viewNamed(window_, "Text1")->showStatement("ancienne conversion");
    std::filesystem::remove(source());
    convert([](QDialog& dialog) { buttonNamed(dialog, "Ok")->click(); },
            [&] {
                services_.expectMessage(QStringLiteral("Impossible d'ouvrir le fichier: ") + text(source()),
                                        QStringLiteral("Ouverture de fichier..."), MessageIcon::information);
            });
    // After a failure that converted nothing, the status bar holds the failure message.
    EXPECT_EQ(statusText(), QStringLiteral("Impossible d'ouvrir le fichier: ") + text(source()));

    // A cancel leaves the status bar as it was.
    convert([](QDialog& dialog) { buttonNamed(dialog, "Cancel")->click(); });
    // Cancel leaves the earlier status text untouched.
    EXPECT_EQ(statusText(), QStringLiteral("Impossible d'ouvrir le fichier: ") + text(source()));
}

}  // namespace
}  // namespace relvo::test
