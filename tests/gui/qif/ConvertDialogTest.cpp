// The Convert dialog: what mnu_Convert puts in it, its initial options, its count box and its keys.
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "QifWindowFixture.h"
#include "gui/common/CommonDialog.h"
#include "gui/qif/QifConversionDialog.h"
#include "support/Controls.h"
#include "support/LayoutChecks.h"

namespace relvo::test {
namespace {

// Checks the state every fresh showing of the dialog starts from: Option3 (point), Option1 (Notes
// field), Check2 (cheque number) and Option6 (every operation) checked, every other box unticked,
// and the count box Text3 greyed and empty. The first-show test and the test that reopens after
// Annuler both call it, so a changed default needs changing here once.
void expectInitialOptions(const QDialog& dialog) {
    EXPECT_TRUE(optionNamed(dialog, "Option3")->isChecked());
    EXPECT_FALSE(optionNamed(dialog, "Option4")->isChecked());
    EXPECT_TRUE(optionNamed(dialog, "Option1")->isChecked());
    EXPECT_FALSE(optionNamed(dialog, "Option2")->isChecked());
    EXPECT_FALSE(checkBoxNamed(dialog, "Check1")->isChecked());
    EXPECT_TRUE(checkBoxNamed(dialog, "Check2")->isChecked());
    EXPECT_TRUE(optionNamed(dialog, "Option6")->isChecked());
    EXPECT_FALSE(optionNamed(dialog, "Option5")->isChecked());
    EXPECT_FALSE(checkBoxNamed(dialog, "Check3")->isChecked());
    EXPECT_FALSE(checkBoxNamed(dialog, "Check4")->isChecked());
    EXPECT_FALSE(checkBoxNamed(dialog, "CheckClean")->isChecked());
    EXPECT_FALSE(boxNamed(dialog, "Text3")->isEnabled());
    EXPECT_EQ(boxNamed(dialog, "Text3")->text(), QString());
}

// Reads the Base colour from the palette group that matches the box's current state, Active when
// enabled and Disabled when greyed, so the value is the background actually painted. Comparing two
// calls tells whether enabling the box changed that background.
QColor countBoxBackground(const QDialog& dialog) {
    return boxNamed(dialog, "Text3")
        ->palette()
        .color(boxNamed(dialog, "Text3")->isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Base);
}

using ConvertDialog = QifWindowTest;

// The statement is opened through mnu_ouvrir, with the file dialog scripted to answer the source
// path; the count shown in Text2 must be the one that opening left in the window.
TEST_F(ConvertDialog, ShowsTheCountLeftByOpenAndTheInitialOptions) {
    // Opened for real: the window keeps the count for the dialog.
    const std::string bytes = readBytes(kDataFolder + "releve-court.tsv");
    folder_.write("releve.tsv", bytes);
    services_.expectOpenDialog(
        QStringLiteral("Tous les fichiers bancaires (*.tsv *.csv)|*.tsv;*.csv|Tous les fichiers (*.*)|*.*"), QString(),
        text(source()));
    // Runs Open. The scripted file dialog answers with releve.tsv, which was just written with the
    // bytes of releve-court.tsv.
    actionNamed(window_, "mnu_ouvrir")->trigger();
    convert([](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Conversion QIF"));
        // The count of 9 comes from the opened releve-court.tsv. Text2 is read-only, so the user
        // can see the count but cannot edit it.
        EXPECT_EQ(boxNamed(dialog, "Text2")->text(), QStringLiteral("9"));
        EXPECT_TRUE(boxNamed(dialog, "Text2")->isReadOnly());
        // Only the horizontal-centre bit is masked out, so these two checks accept any vertical
        // alignment flags.
        EXPECT_EQ(boxNamed(dialog, "Text2")->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
        EXPECT_EQ(boxNamed(dialog, "Text3")->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
        expectInitialOptions(dialog);
        EXPECT_TRUE(buttonNamed(dialog, "Ok")->isDefault());
        EXPECT_EQ(buttonNamed(dialog, "Ok")->text(), QStringLiteral("Ok"));
        EXPECT_EQ(buttonNamed(dialog, "Cancel")->text(), QStringLiteral("Annuler"));
        // Different minimum and maximum sizes mean the user can resize the dialog. Width and
        // height may each be off by up to 60 pixels, which leaves room for font and style
        // differences.
        EXPECT_NE(dialog.minimumSize(), dialog.maximumSize()) << "resizable";
        EXPECT_NEAR(dialog.width(), 449, 60);
        EXPECT_NEAR(dialog.height(), 422, 60);  // the old form's 402 and the line of the program
    });
}

// The count comes from the window, never from the clipboard, which keeps what the user copied.
TEST_F(ConvertDialog, ShowsTheCountOfTheOpenedStatementWhateverTheClipboardHolds) {
    // Unrelated text goes into the clipboard first. If the dialog took its count from the
    // clipboard, Text2 would not read 2.
    QGuiApplication::clipboard()->setText(QStringLiteral("/home/moi/texte copié ailleurs"));
    // Two tab-separated lines, each with a date, a label and an amount, so the window keeps a
    // count of 2.
    holdStatement("28/05/2007\tA\t1\r\n27/05/2007\tB\t2\r\n");
    convert([](QDialog& dialog) { EXPECT_EQ(boxNamed(dialog, "Text2")->text(), QStringLiteral("2")); });
    // The clipboard still holds the user's text afterwards, so neither Open nor Convert wrote to
    // it.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("/home/moi/texte copié ailleurs"));
}

TEST_F(ConvertDialog, NamesEveryFrameAndLabelAsTheUserReadsThem) {
    holdStatement("28/05/2007\tA\t1\r\n");
    convert([](QDialog& dialog) {
        // Pairs each group box with the title the user reads, so that one loop checks all seven
        // frames.
        const std::pair<QGroupBox*, const char16_t*> frames[] = {
            {frameNamed(dialog, "Frame1"), u"Choix des Options :"},
            {frameNamed(dialog, "Frame2"), u"Séparateur décimal de Windows"},
            {frameNamed(dialog, "Frame3"), u"Commentaires"},
            {frameNamed(dialog, "Frame4"), u"Transactions"},
            {frameNamed(dialog, "Frame5"), u"Numéro de chèque"},
            {frameNamed(dialog, "Frame6"), u"Conversion"},
            {frameNamed(dialog, "Frame7"), u"Lancement"},
        };
        for (const auto& [frame, caption] : frames) EXPECT_EQ(frame->title(), QString::fromUtf16(caption));
        // Captionless buttons carry the text of their label as accessible name.
        const std::tuple<QAbstractButton*, QLabel*, const char16_t*> pairs[] = {
            {optionNamed(dialog, "Option3"), labelNamed(dialog, "Label6"), u"Point  (exemple : 1230.55)"},
            {optionNamed(dialog, "Option4"), labelNamed(dialog, "Label5"), u"Virgule  (exemple : 1230,55)"},
            {optionNamed(dialog, "Option1"), labelNamed(dialog, "Label1"), u"dans le champ \" Notes \""},
            {optionNamed(dialog, "Option2"), labelNamed(dialog, "Label2"), u"dans le champ \" Nom \""},
            {checkBoxNamed(dialog, "Check1"), labelNamed(dialog, "Label3"), u"Inversion des montants"},
            {checkBoxNamed(dialog, "Check2"), labelNamed(dialog, "Label7"),
             u"Récupérer le N° de chèque si celui-ci est disponible"},
            {optionNamed(dialog, "Option6"), labelNamed(dialog, "Label12"), u"Toutes"},
            {optionNamed(dialog, "Option5"), labelNamed(dialog, "Label13"), u"Nombre d'opérations"},
            {checkBoxNamed(dialog, "Check3"), labelNamed(dialog, "Label8"),
             u"Lancement du logiciel de comptabilité à l'issue de la conversion."},
            {checkBoxNamed(dialog, "Check4"), labelNamed(dialog, "Label14"),
             u"Fichier QIF en UTF-8 (GnuCash, Skrooge)"},
            {checkBoxNamed(dialog, "CheckClean"), labelNamed(dialog, "LabelClean"), u"Bénéficiaire et date de carte"},
        };
        // SCOPED_TRACE names the button in any failure, since all eleven pairs are checked in the
        // same loop. Each button must have empty text of its own, the label carries the caption,
        // and the accessible name repeats the label so the button is announced with its caption.
        for (const auto& [button, label, caption] : pairs) {
            SCOPED_TRACE(button->objectName().toStdString());
            EXPECT_EQ(button->text(), QString());
            EXPECT_EQ(label->text(), QString::fromUtf16(caption));
            EXPECT_EQ(button->accessibleName(), label->text());
        }
        EXPECT_EQ(labelNamed(dialog, "Label10")->text(),
                  QStringLiteral("Nombre d'opérations présentes dans le relevé :"));
        EXPECT_EQ(labelNamed(dialog, "Label11")->text(),
                  QStringLiteral("Combien d'opérations voulez vous convertir ?"));
        EXPECT_EQ(labelNamed(dialog, "Label4")->text(), QStringLiteral("Voir le chemin dans le menu Options"));
        // Clicking a label acts on its button.
        QTest::mouseClick(labelNamed(dialog, "Label5"), Qt::LeftButton);
        // Option4 starts unchecked, as expectInitialOptions requires, so its being checked now
        // proves the click on Label5 reached the button.
        EXPECT_TRUE(optionNamed(dialog, "Option4")->isChecked());
    });
}

// Text3 accepts keys only while Option5 (a number of operations) is chosen. Once Option6 is back,
// the 1 typed earlier stays in the box but is ignored: the file holds every operation and the
// message reports 2.
TEST_F(ConvertDialog, CountBoxCanBeTypedIntoOnlyForACount) {
    holdStatement(readBytes(kDataFolder + "card-and-cheque.tsv"));
    convert(
        [](QDialog& dialog) {
            // Read before any change, while the box is still disabled, as the reference for the
            // greyed look.
            const QColor greyed = countBoxBackground(dialog);
            QTest::keyClicks(boxNamed(dialog, "Text3"), QStringLiteral("1"));
            // Keys sent to the disabled box leave it empty.
            EXPECT_EQ(boxNamed(dialog, "Text3")->text(), QString());

            optionNamed(dialog, "Option5")->click();
            EXPECT_TRUE(boxNamed(dialog, "Text3")->isEnabled());
            const QColor open = countBoxBackground(dialog);
            // Enabling the box must change its painted background, or the user could not tell that
            // it now takes a count.
            EXPECT_NE(open, greyed);
            QTest::keyClicks(boxNamed(dialog, "Text3"), QStringLiteral("1"));
            EXPECT_EQ(boxNamed(dialog, "Text3")->text(), QStringLiteral("1"));

            // Back to every operation: greyed again, the typed count kept and not used.
            optionNamed(dialog, "Option6")->click();
            EXPECT_FALSE(boxNamed(dialog, "Text3")->isEnabled());
            // Going back to Option6 must restore exactly the greyed colour read at the start.
            EXPECT_EQ(countBoxBackground(dialog), greyed);
            EXPECT_EQ(boxNamed(dialog, "Text3")->text(), QStringLiteral("1"));
            buttonNamed(dialog, "Ok")->click();
        },
        [&] {
            // The message says 2 and not 1, because the count typed in the box is not used once
            // every operation is chosen.
            services_.expectMessage(QStringLiteral("2 opérations converties..."), QStringLiteral("Nombre de lignes"),
                                    MessageIcon::information);
        });
    // The file matches the reference every-operation conversion with the default options.
    EXPECT_EQ(readBytes(destination()), readBytes(kDataFolder + "card-and-cheque-all.qif"));
}

TEST_F(ConvertDialog, EscapeDoesNothingAndEnterPressesOk) {
    holdStatement(readBytes(kDataFolder + "card-and-cheque.tsv"));
    convert(
        [](QDialog& dialog) {
            // Option5 with a count of 5 on a two-operation statement is refused at Ok, so every
            // Enter below ends in a refusal rather than a conversion.
            optionNamed(dialog, "Option5")->click();
            boxNamed(dialog, "Text3")->setText(QStringLiteral("5"));
            // Escape is sent to the dialog itself, to the count box and to a check box. The dialog
            // must stay visible each time, so Escape is ignored wherever the focus is.
            for (QWidget* focus :
                 std::initializer_list<QWidget*>{&dialog, boxNamed(dialog, "Text3"), checkBoxNamed(dialog, "Check1")}) {
                QTest::keyClick(focus, Qt::Key_Escape);
                EXPECT_TRUE(dialog.isVisible());
            }
            // Each Enter presses Ok, which refuses the count and keeps the dialog open.
            for (QWidget* focus : std::initializer_list<QWidget*>{
                     boxNamed(dialog, "Text3"), checkBoxNamed(dialog, "Check1"), optionNamed(dialog, "Option4")}) {
                // Return from the count box, a check box and a radio button must each press Ok.
                // Each press yields one refusal and the dialog stays open.
                QTest::keyClick(focus, Qt::Key_Return);
                EXPECT_TRUE(dialog.isVisible());
            }
        },
        [&] {
            // Exactly three refusals are scripted, one per Return. An Enter that did nothing would
            // leave a message unused, and one that closed the dialog would break the visibility
            // checks.
            for (int press = 0; press < 3; ++press) {
                services_.expectMessage(
                    QStringLiteral(
                        "Vous avez rentré un chiffre égal ou plus grand que le nombre d'opérations disponibles"),
                    QStringLiteral("Nombre de jours..."), MessageIcon::information);
            }
        });
}

TEST_F(ConvertDialog, AnnulerClosesAndTheNextShowingStartsAfresh) {
    holdStatement(readBytes(kDataFolder + "card-and-cheque.tsv"));
    convert([](QDialog& dialog) {
        // Every choice is moved away from its default, and a count is typed, before Annuler is
        // pressed.
        optionNamed(dialog, "Option4")->click();
        optionNamed(dialog, "Option2")->click();
        checkBoxNamed(dialog, "Check1")->click();
        checkBoxNamed(dialog, "Check2")->click();
        checkBoxNamed(dialog, "Check3")->click();
        checkBoxNamed(dialog, "Check4")->click();
        checkBoxNamed(dialog, "CheckClean")->click();
        optionNamed(dialog, "Option5")->click();
        boxNamed(dialog, "Text3")->setText(QStringLiteral("1"));
        QTest::keyClick(buttonNamed(dialog, "Cancel"), Qt::Key_Return);  // Enter on Annuler presses Annuler
        EXPECT_FALSE(dialog.isVisible());
    });
    // Cancel writes no destination file and leaves the result view empty.
    EXPECT_FALSE(std::filesystem::exists(destination()));
    EXPECT_TRUE(viewNamed(window_, "Text1")->isEmptyStatement());
    // The second showing is back to every default, so the dialog keeps no choice from one showing
    // to the next.
    convert([](QDialog& dialog) { expectInitialOptions(dialog); });
}

// The program the settings name is shown; one that reads UTF-8 only ticks the UTF-8 box for good.
TEST_F(ConvertDialog, NamesTheProgramAndLetsItDecideTheEncoding) {
    // Each case gives the settings to write, the caption expected in LabelLogiciel, and whether
    // the program's profile forces UTF-8. The cases show that an explicit program name in the
    // third field wins over the program path.
    const struct {
        const char* name;
        Settings settings;
        const char16_t* shown;
        bool utf8Decided;
    } cases[] = {
        {"no program", Settings{"/opt/compta/compta", {}, ""},
         u"Fichier écrit pour : Autre (à choisir dans Options > Préférences)", false},
        {"HomeBank from its path", Settings{"/usr/bin/homebank", {}, ""}, u"Fichier écrit pour : HomeBank", true},
        {"GnuCash chosen", Settings{"/usr/bin/homebank", {}, "gnucash"}, u"Fichier écrit pour : GnuCash", true},
        {"Autre chosen", Settings{"/usr/bin/homebank", {}, "autre"},
         u"Fichier écrit pour : Autre (à choisir dans Options > Préférences)", false},
    };
    holdStatement("28/05/2007\tA\t1\r\n");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The configuration file is rewritten before each showing. Each case's caption and UTF-8
        // state must therefore come from the file as it is at that showing.
        folder_.write("config_Relvo.ini", settingsFileText(c.settings));
        convert([&](QDialog& dialog) {
            EXPECT_EQ(labelNamed(dialog, "LabelLogiciel")->text(), QString::fromUtf16(c.shown));
            EXPECT_TRUE(labelNamed(dialog, "LabelLogiciel")->isVisible());
            // A profile that decides UTF-8 leaves Check4 checked and disabled; otherwise Check4
            // starts unticked and enabled.
            EXPECT_EQ(checkBoxNamed(dialog, "Check4")->isChecked(), c.utf8Decided);
            EXPECT_EQ(checkBoxNamed(dialog, "Check4")->isEnabled(), !c.utf8Decided);
            // Clicking its label ticks a box the user decides, and never unticks one the program does.
            QTest::mouseClick(labelNamed(dialog, "Label14"), Qt::LeftButton);
            // Checked in all four cases: an enabled box goes from unticked to ticked, and a
            // disabled, forced one stays ticked.
            EXPECT_TRUE(checkBoxNamed(dialog, "Check4")->isChecked());
        });
    }
}

// For HomeBank the file has its dates month first and its text in UTF-8, and once it is written
// the window says what to do in HomeBank, in a box titled with its name.
TEST_F(ConvertDialog, ForHomeBankWritesMonthFirstUtf8AndGivesItsAdvice) {
    holdStatement(readBytes(kDataFolder + "card-and-cheque.tsv"));
    folder_.write("config_Relvo.ini", settingsFileText(Settings{"/usr/bin/homebank", {}, ""}));
    // The expected advice is read from the program profile itself, so the test follows any change
    // to that text. It must not be empty, or the scripted message would prove nothing.
    const std::string_view adviceText = profileOf(AccountingProgram::homebank).qifAdvice;
    const QString advice = QString::fromUtf8(adviceText.data(), static_cast<qsizetype>(adviceText.size()));
    ASSERT_FALSE(advice.isEmpty());
    convert([](QDialog& dialog) { buttonNamed(dialog, "Ok")->click(); },
            [&] {
                services_.expectMessage(QStringLiteral("2 opérations converties..."),
                                        QStringLiteral("Nombre de lignes"), MessageIcon::information);
                // The second message, titled with the program's name, comes after the count
                // message.
                services_.expectMessage(advice, QStringLiteral("HomeBank"), MessageIcon::information);
            });
    // The file for every program, but for its dates and the encoding of "°".
    std::string expected = readBytes(kDataFolder + "card-and-cheque-all.qif");
    // Three edits turn the every-operation reference file into the expected one. The two dates are
    // swapped to month first, and the single Windows-1252 byte of the degree sign becomes its two
    // UTF-8 bytes.
    const std::pair<std::string, std::string> changes[] = {
        {"D28/05/2007", "D05/28/2007"}, {"D25/05/2007", "D05/25/2007"}, {"N\xB0", "N\xC2\xB0"}};
    for (const auto& [from, to] : changes) {
        // Each text to replace must be present. Otherwise find would return npos and replace would
        // throw instead of failing cleanly.
        ASSERT_NE(expected.find(from), std::string::npos) << from;
        expected.replace(expected.find(from), from.size(), to);
    }
    EXPECT_EQ(readBytes(destination()), expected);
    // The advice came after the conversion, over the window, once the dialog had gone.
    ASSERT_EQ(services_.moments.size(), 2u);
    // The count message came while the dialog was still shown. The advice came after the dialog
    // closed and after the result view was filled.
    EXPECT_TRUE(services_.moments[0].convertShown);
    EXPECT_FALSE(services_.moments[1].convertShown);
    EXPECT_TRUE(services_.moments[1].resultShown);
}

// The dialog built alone hands back what Ok produced; the settings are read only once converted.
TEST(QifConversionDialogAlone, HandsBackTheConversionOrNothing) {
    TempFolder folder;
    const auto source = folder.write("releve.tsv", readBytes(kDataFolder + "card-and-cheque.tsv"));
    ScriptedServices services;
    int settingsReads = 0;
    const Settings settings{"/opt/compta", {}};
    // Counts the calls, which proves the settings are never read on Cancel and are read exactly
    // once on a successful Ok.
    const auto readSettings = [&]() -> const Settings& {
        ++settingsReads;
        return settings;
    };
    const QString sourcePath = QString::fromStdString(source.string());
    {
        // Built directly with the source path, the count text "2" and no particular program. Text2
        // shows the count exactly as it was passed.
        QifConversionDialog dialog(services, sourcePath, QStringLiteral("2"), AccountingProgram::other, readSettings);
        EXPECT_EQ(boxNamed(dialog, "Text2")->text(), QStringLiteral("2"));
        dialog.show();
        buttonNamed(dialog, "Cancel")->click();
        // Cancel leaves conversion() empty and never calls the settings callback.
        EXPECT_FALSE(dialog.conversion().has_value());
        EXPECT_EQ(settingsReads, 0);
    }
    // A second dialog is needed, because the first one was destroyed at the end of the block
    // above.
    QifConversionDialog dialog(services, sourcePath, QStringLiteral("2"), AccountingProgram::other, readSettings);
    const auto destination = folder.path() / "releve.qif";
    dialog.setDestinationPath(QString::fromStdString(destination.string()));
    dialog.show();
    // The message is scripted before the click, because Ok shows it during the click.
    services.expectMessage(QStringLiteral("2 opérations converties..."), QStringLiteral("Nombre de lignes"),
                           MessageIcon::information);
    buttonNamed(dialog, "Ok")->click();
    // verifyAllUsed confirms the count message was actually shown.
    services.verifyAllUsed();
    EXPECT_FALSE(dialog.isVisible());
    ASSERT_TRUE(dialog.conversion().has_value());
    EXPECT_EQ(dialog.conversion()->outcome, ConversionReport::Outcome::written);
    // The text handed back turns into the same bytes as the reference file, and the same bytes are
    // on disk at the destination.
    EXPECT_EQ(qifFileBytes(*dialog.conversion()->resultText), readBytes(kDataFolder + "card-and-cheque-all.qif"));
    EXPECT_EQ(settingsReads, 1);
    EXPECT_EQ(readBytes(destination), readBytes(kDataFolder + "card-and-cheque-all.qif"));
}

// Labels that must read as one group: neither "Virgule  (exemple :" / "1230,55)" nor "Nombre" /
// "d'opérations", at the system font and at a 13-point one; the dialog still reads well.
TEST(QifConversionDialogLayout, ShortLabelsStayOnOneLineAtEveryFontSize) {
    // Labels whose text must fit on one line at every font size.
    const char* const kOneLineLabels[] = {"Label6", "Label5",  "Label1",  "Label2",
                                          "Label3", "Label12", "Label13", "Label14"};
    ScriptedServices services;
    const Settings settings;
    // 0 stands for the system font and 13 for a 13-point font, as the trace names them. A new
    // dialog is built for each pass under that font.
    for (const int points : {0, 13}) {
        SCOPED_TRACE(points == 0 ? "system font" : "13-point font");
        const SystemFontScope font(points);
        QifConversionDialog dialog(services, QStringLiteral("releve.tsv"), QStringLiteral("12"),
                                   AccountingProgram::other, [&]() -> const Settings& { return settings; });
        dialog.show();
        for (const char* name : kOneLineLabels) {
            SCOPED_TRACE(name);
            const QLabel* label = labelNamed(dialog, name);
            EXPECT_FALSE(label->wordWrap());
            // The label is at least as wide as its text's advance and does not wrap, so its text
            // is neither cut nor split.
            EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()));
        }
        // layoutFaults must return an empty list, which means the whole dialog still reads well at
        // this font.
        EXPECT_EQ(layoutFaults(dialog), std::vector<std::string>());
    }
}

}  // namespace
}  // namespace relvo::test
