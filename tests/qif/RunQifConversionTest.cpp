// The Ok button of Convert: the order of the steps, the settings read, the launch, and the failures.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "QifWindowFixture.h"
#include "settings/Settings.h"
#include "support/Controls.h"

namespace relvo::test {
namespace {

// Message texts are compared exactly, accents, spaces and line ends included.
const QString kConvertedTitle = QStringLiteral("Nombre de lignes");
const QString kTwoConverted = QStringLiteral("2 opérations converties...");
const QString kLaunch = QStringLiteral("Lancement de l'application");
// The two not-TSV texts differ in line ends and indentation: kNotTsvFirst is expected when a count
// is typed with Option5, kNotTsvEvery when every operation is asked.
const QString kNotTsvFirst = QStringLiteral(
    "Ce n'est pas un fichier conforme aux fichiers bancaires TSV\n\n                  Il ne peut pas être converti !");
const QString kNotTsvEvery =
    QStringLiteral("Ce n'est pas un fichier conforme aux fichiers bancaires TSV\r\n\r\nIl ne peut pas être converti !");
const QString kCountTooLarge =
    QStringLiteral("Vous avez rentré un chiffre égal ou plus grand que le nombre d'opérations disponibles");

class RunQifConversion : public QifWindowTest {
protected:
    // Every test starts with card-and-cheque.tsv held; the expected output for all its operations
    // is card-and-cheque-all.qif in the same data folder.
    void SetUp() override { holdStatement(readBytes(kDataFolder + "card-and-cheque.tsv"), QStringLiteral("2")); }

    std::string expectedFile() const { return readBytes(kDataFolder + "card-and-cheque-all.qif"); }
    // The view shows the text without the file's last CR LF.
    std::string expectedView() const { return expectedFile().substr(0, expectedFile().size() - 2); }
};

// Each prompt is recorded with the window's state at that moment; the expected ones are the count,
// the launch notice and the start of the program, in that order.
TEST_F(RunQifConversion, StartsTheProgramBeforeClosingShowingAndWriting) {
    // The whole path is the program, spaces and shell characters included.
    const std::string programPath = "/opt/mes logiciels/compta; touch pirate \"$(id)\" & x";
    // The program path goes into the settings file, which the conversion reads after reporting the
    // count.
    folder_.write("config_Relvo.ini", settingsFileText(Settings{programPath, {}}));
    convert(
        [](QDialog& dialog) {
            checkBoxNamed(dialog, "Check3")->click();
            buttonNamed(dialog, "Ok")->click();
        },
        [&] {
            services_.expectMessage(kTwoConverted, kConvertedTitle, MessageIcon::information);
            services_.expectMessage(kLaunch, QStringLiteral("Lancement..."), MessageIcon::information);
            // The whole path is expected as a single program name, its spaces and shell characters
            // left unsplit.
            services_.expectStartProgram(QString::fromStdString(programPath), true);
        });
    const std::vector<PromptMoment> expected = {
        {kTwoConverted, true, false, false, true},
        {kLaunch, true, false, false, true},
        {QStringLiteral("start ") + QString::fromStdString(programPath), true, false, false, true},
    };
    EXPECT_EQ(services_.moments, expected);
    EXPECT_EQ(viewNamed(window_, "Text1")->statementText(), expectedView());
    EXPECT_TRUE(viewNamed(window_, "Text1")->isEnabled());
    EXPECT_EQ(readBytes(destination()), expectedFile());
}

TEST_F(RunQifConversion, ReadsTheSettingsEvenWithoutALaunch) {
    // The configuration file must be absent beforehand, so its presence afterwards shows that the
    // conversion created it.
    ASSERT_FALSE(std::filesystem::exists(configFile()));
    convert([](QDialog& dialog) { buttonNamed(dialog, "Ok")->click(); },
            [&] { services_.expectMessage(kTwoConverted, kConvertedTitle, MessageIcon::information); });
    // The settings are read once the count is reported: that first read created the configuration file.
    const std::vector<PromptMoment> expected = {{kTwoConverted, true, false, false, false}};
    EXPECT_EQ(services_.moments, expected);
    EXPECT_TRUE(std::filesystem::is_regular_file(configFile()));
    EXPECT_EQ(readBytes(configFile()), "");
    EXPECT_EQ(readBytes(destination()), expectedFile());
}

// An empty program path still gives the launch notice and a start request with an empty name and
// false as second argument, and the file is written anyway.
TEST_F(RunQifConversion, LaunchWithoutAProgramPathStillWrites) {
    convert(
        [](QDialog& dialog) {
            checkBoxNamed(dialog, "Check3")->click();
            buttonNamed(dialog, "Ok")->click();
        },
        [&] {
            services_.expectMessage(kTwoConverted, kConvertedTitle, MessageIcon::information);
            services_.expectMessage(kLaunch, QStringLiteral("Lancement..."), MessageIcon::information);
            services_.expectStartProgram(QString(), false);
        });
    EXPECT_EQ(viewNamed(window_, "Text1")->statementText(), expectedView());
    EXPECT_EQ(readBytes(destination()), expectedFile());
}

// Both the shown text and an existing 3000-byte file are replaced whole; the file must end up
// exactly the expected bytes, with no leftover tail.
TEST_F(RunQifConversion, ReplacesTheTextShownAndTheFileWritten) {
    viewNamed(window_, "Text1")->showStatement("ancienne conversion");
    folder_.write("releve.qif", std::string(3000, 'x'));
    convert([](QDialog& dialog) { buttonNamed(dialog, "Ok")->click(); },
            [&] { services_.expectMessage(kTwoConverted, kConvertedTitle, MessageIcon::information); });
    EXPECT_EQ(viewNamed(window_, "Text1")->statementText(), expectedView());
    EXPECT_EQ(readBytes(destination()), expectedFile());
}

// A count refused as too large keeps the dialog open with the user's choices and writes nothing; a
// smaller count then converts.
TEST_F(RunQifConversion, CountTooLargeKeepsTheDialogOpenWithEveryChoice) {
    convert(
        [&](QDialog& dialog) {
            optionNamed(dialog, "Option4")->click();
            optionNamed(dialog, "Option2")->click();
            checkBoxNamed(dialog, "Check1")->click();
            checkBoxNamed(dialog, "Check2")->click();
            optionNamed(dialog, "Option5")->click();
            // 2 on a statement of two operations hits the equal case of the too-large refusal.
            boxNamed(dialog, "Text3")->setText(QStringLiteral("2"));
            buttonNamed(dialog, "Ok")->click();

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

            // 1 is below the two operations, so the second Ok converts and closes the dialog.
            boxNamed(dialog, "Text3")->setText(QStringLiteral("1"));
            buttonNamed(dialog, "Ok")->click();
            EXPECT_FALSE(dialog.isVisible());
        },
        [&] {
            services_.expectMessage(kCountTooLarge, QStringLiteral("Nombre de jours..."), MessageIcon::information);
            services_.expectMessage(QStringLiteral("1 opération convertie..."), kConvertedTitle,
                                    MessageIcon::information);
        });
    // Only the statement's first operation is written, its amount with a decimal comma and CR LF
    // line ends.
    EXPECT_EQ(readBytes(destination()),
              "!Type:Bank\r\n\r\nD28/05/2007\r\nT45,30\r\nPCARTE X1234 SUPERMARCHE\r\n^\r\n\r\n");
}

// Typed counts that read as zero, such as empty, 0, text, -3, 1,5, or 65537 beyond the sixteen-bit
// range, are refused as not TSV; with other text on the clipboard a zero count is refused as too
// large.
TEST_F(RunQifConversion, CountBoxesThatReadAsZero) {
    struct Row {
        const char* name;
        QString clipboard;
        QString typed;
        QString message;
        QString title;
        MessageIcon icon;
    };
    const QString tooLargeTitle = QStringLiteral("Nombre de jours...");
    const QString notTsvTitle = QStringLiteral("Attention !");
    const Row kRows[] = {
        {"empty", QStringLiteral("2"), QString(), kNotTsvFirst, notTsvTitle, MessageIcon::error},
        {"zero", QStringLiteral("2"), QStringLiteral("0"), kNotTsvFirst, notTsvTitle, MessageIcon::error},
        {"text", QStringLiteral("2"), QStringLiteral("un"), kNotTsvFirst, notTsvTitle, MessageIcon::error},
        {"negative", QStringLiteral("2"), QStringLiteral("-3"), kNotTsvFirst, notTsvTitle, MessageIcon::error},
        {"decimals", QStringLiteral("2"), QStringLiteral("1,5"), kNotTsvFirst, notTsvTitle, MessageIcon::error},
        {"out of range", QStringLiteral("2"), QStringLiteral("65537"), kNotTsvFirst, notTsvTitle, MessageIcon::error},
        {"other text on the clipboard", QStringLiteral("Bonjour"), QStringLiteral("0"), kCountTooLarge, tooLargeTitle,
         MessageIcon::information},
    };
    // An old text is shown first so each refusal can be checked to leave it in place.
    viewNamed(window_, "Text1")->showStatement("ancienne conversion");
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        services_.clipboard = row.clipboard;
        // Cleared for each row, so that only this row's single prompt is counted.
        services_.moments.clear();
        convert(
            [&](QDialog& dialog) {
                optionNamed(dialog, "Option5")->click();
                boxNamed(dialog, "Text3")->setText(row.typed);
                buttonNamed(dialog, "Ok")->click();
            },
            [&] { services_.expectMessage(row.message, row.title, row.icon); });
        // Refused: the dialog was closed before the refusal, or stayed open for a count too large.
        ASSERT_EQ(services_.moments.size(), 1u);
        EXPECT_EQ(services_.moments[0].convertShown, row.message == kCountTooLarge);
        EXPECT_EQ(viewNamed(window_, "Text1")->statementText(), "ancienne conversion");
        EXPECT_FALSE(std::filesystem::exists(destination()));
        // No configuration file: a refused count stops before the settings are read.
        EXPECT_FALSE(std::filesystem::exists(configFile()));
    }
}

// With every operation asked, a statement whose first line is a date alone is refused after the
// dialog closes, with nothing shown or written.
TEST_F(RunQifConversion, NotATsvStatementWhenEveryOperationIsAsked) {
    holdStatement("28/05/2007\r\n27/05/2007\tCARTE\t-2\r\n", QStringLiteral("2"));
    convert([](QDialog& dialog) { buttonNamed(dialog, "Ok")->click(); },
            [&] { services_.expectMessage(kNotTsvEvery, QStringLiteral("Attention !"), MessageIcon::error); });
    ASSERT_EQ(services_.moments.size(), 1u);
    EXPECT_FALSE(services_.moments[0].convertShown);
    EXPECT_TRUE(viewNamed(window_, "Text1")->isEmptyStatement());
    EXPECT_FALSE(std::filesystem::exists(destination()));
}

// The source is removed after opening; Ok reports that it cannot be opened, and no text, output or
// settings file appears.
TEST_F(RunQifConversion, SourceGoneSinceOpening) {
    std::filesystem::remove(source());
    convert([](QDialog& dialog) { buttonNamed(dialog, "Ok")->click(); },
            [&] {
                services_.expectMessage(QStringLiteral("Impossible d'ouvrir le fichier: ") + text(source()),
                                        QStringLiteral("Ouverture de fichier..."), MessageIcon::information);
            });
    // Passes whether the Convert dialog is gone or only hidden.
    EXPECT_FALSE(window_.findChild<QDialog*>(QStringLiteral("Convert")) != nullptr &&
                 window_.findChild<QDialog*>(QStringLiteral("Convert"))->isVisible());
    EXPECT_TRUE(viewNamed(window_, "Text1")->isEmptyStatement());
    EXPECT_FALSE(std::filesystem::exists(destination()));
    EXPECT_FALSE(std::filesystem::exists(configFile()));
}

// A destination in a missing folder, and an empty one, are reported only after the count, with the
// text already shown; the missing folder is never created.
TEST_F(RunQifConversion, DestinationThatCannotBeWrittenIsReportedAfterTheTextIsShown) {
    const QString kCases[] = {text(folder_.path() / "dossier absent" / "releve.qif"), QString()};
    for (const QString& target : kCases) {
        SCOPED_TRACE(target.toStdString());
        viewNamed(window_, "Text1")->clearStatement();
        // The main window's Text3 gives the destination that the error message names.
        boxNamed(window_, "Text3")->setText(target);
        services_.moments.clear();
        convert([](QDialog& dialog) { buttonNamed(dialog, "Ok")->click(); },
                [&] {
                    services_.expectMessage(kTwoConverted, kConvertedTitle, MessageIcon::information);
                    services_.expectMessage(QStringLiteral("Impossible d'écrire le fichier : ") + target,
                                            QStringLiteral("Erreur !"), MessageIcon::error);
                });
        ASSERT_EQ(services_.moments.size(), 2u);
        // The error comes after the dialog closed and the result was shown.
        EXPECT_FALSE(services_.moments[1].convertShown);
        EXPECT_TRUE(services_.moments[1].resultShown);
        EXPECT_EQ(viewNamed(window_, "Text1")->statementText(), expectedView());
    }
    EXPECT_FALSE(std::filesystem::exists(folder_.path() / "dossier absent"));
}

}  // namespace
}  // namespace relvo::test
