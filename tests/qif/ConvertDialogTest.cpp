// The Convert dialog: what mnu_Convert puts in it, its initial options, its count box and its keys.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "QifWindowFixture.h"
#include "ui/CommonDialog.h"

namespace relvo::test {
namespace {

// The options every fresh dialog must show: point separator, label in Notes, amounts not inverted,
// cheque number taken, all operations, launch unticked, and the count box disabled and empty.
void expectInitialOptions(const Convert& dialog) {
    EXPECT_TRUE(dialog.Option3->isChecked());
    EXPECT_FALSE(dialog.Option4->isChecked());
    EXPECT_TRUE(dialog.Option1->isChecked());
    EXPECT_FALSE(dialog.Option2->isChecked());
    EXPECT_FALSE(dialog.Check1->isChecked());
    EXPECT_TRUE(dialog.Check2->isChecked());
    EXPECT_TRUE(dialog.Option6->isChecked());
    EXPECT_FALSE(dialog.Option5->isChecked());
    EXPECT_FALSE(dialog.Check3->isChecked());
    EXPECT_FALSE(dialog.Text3->isEnabled());
    EXPECT_EQ(dialog.Text3->text(), QString());
}

// Reads the Base colour of the palette group that matches the box's enabled state, so a greyed box
// and an open box can be compared.
QColor countBoxBackground(const Convert& dialog) {
    return dialog.Text3->palette().color(dialog.Text3->isEnabled() ? QPalette::Active : QPalette::Disabled,
                                         QPalette::Base);
}

using ConvertDialog = QifWindowTest;

TEST_F(ConvertDialog, ShowsTheCountLeftByOpenAndTheInitialOptions) {
    // Opened for real: the count travels through the clipboard.
    const std::string bytes = readBytes(kDataFolder + "releve-court.tsv");
    folder_.write("releve.tsv", bytes);
    services_.expectOpenDialog(QStringLiteral("Tous les fichiers bancaires (*.tsv)|*.tsv|Tous les fichiers (*.*)|*.*"),
                               QString(), text(source()));
    window_.mnu_ouvrir->trigger();
    convert([](Convert& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Conversion QIF"));
        // The 9 shown is more than the 7 records of this sample, because the empty line and the
        // closing line are counted too.
        EXPECT_EQ(dialog.Text2->text(), QStringLiteral("9"));
        EXPECT_TRUE(dialog.Text2->isReadOnly());
        EXPECT_EQ(dialog.Text2->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
        EXPECT_EQ(dialog.Text3->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
        expectInitialOptions(dialog);
        EXPECT_TRUE(dialog.Ok->isDefault());
        EXPECT_EQ(dialog.Ok->text(), QStringLiteral("Ok"));
        EXPECT_EQ(dialog.Cancel->text(), QStringLiteral("Annuler"));
        // The dialog has a fixed size, since its minimum equals its maximum; width and height are
        // only checked to within 60 pixels.
        EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
        EXPECT_NEAR(dialog.width(), 449, 60);
        EXPECT_NEAR(dialog.height(), 402, 60);
    });
}

TEST_F(ConvertDialog, ShowsWhateverTextTheClipboardHolds) {
    holdStatement("28/05/2007\tA\t1\r\n", QStringLiteral("texte copié ailleurs"));
    // Text2 shows the clipboard text as it is, even when it is not a number.
    convert([](Convert& dialog) { EXPECT_EQ(dialog.Text2->text(), QStringLiteral("texte copié ailleurs")); });
}

TEST_F(ConvertDialog, NamesEveryFrameAndLabelAsTheUserReadsThem) {
    holdStatement("28/05/2007\tA\t1\r\n", QStringLiteral("1"));
    convert([](Convert& dialog) {
        const std::pair<QGroupBox*, const char16_t*> frames[] = {
            {dialog.Frame1, u"Choix des Options :"}, {dialog.Frame2, u"Séparateur décimal de Windows"},
            {dialog.Frame3, u"Commentaires"},        {dialog.Frame4, u"Transactions"},
            {dialog.Frame5, u"Numéro de chèque"},    {dialog.Frame6, u"Conversion"},
            {dialog.Frame7, u"Lancement"},
        };
        for (const auto& [frame, caption] : frames) EXPECT_EQ(frame->title(), QString::fromUtf16(caption));
        // Captionless buttons carry the text of their label as accessible name.
        const std::tuple<QAbstractButton*, QLabel*, const char16_t*> pairs[] = {
            {dialog.Option3, dialog.Label6, u"Point  (exemple : 1230.55)"},
            {dialog.Option4, dialog.Label5, u"Virgule  (exemple : 1230,55)"},
            {dialog.Option1, dialog.Label1, u"dans le champ \" Notes \""},
            {dialog.Option2, dialog.Label2, u"dans le champ \" Nom \""},
            {dialog.Check1, dialog.Label3, u"Inversion des montants"},
            {dialog.Check2, dialog.Label7, u"Récupérer le N° de chèque si celui-ci est disponible"},
            {dialog.Option6, dialog.Label12, u"Toutes"},
            {dialog.Option5, dialog.Label13, u"Nombre d'opérations"},
            {dialog.Check3, dialog.Label8, u"Lancement du logiciel de comptabilité à l'issue de la conversion."},
        };
        for (const auto& [button, label, caption] : pairs) {
            SCOPED_TRACE(button->objectName().toStdString());
            EXPECT_EQ(button->text(), QString());
            EXPECT_EQ(label->text(), QString::fromUtf16(caption));
            EXPECT_EQ(button->accessibleName(), label->text());
        }
        EXPECT_EQ(dialog.Label10->text(), QStringLiteral("Nombre d'opérations présentes dans le relevé :"));
        EXPECT_EQ(dialog.Label11->text(), QStringLiteral("Combien d'opérations voulez vous convertir ?"));
        EXPECT_EQ(dialog.Label4->text(), QStringLiteral("Voir le chemin dans le menu Options"));
        // Clicking a label acts on its button.
        QTest::mouseClick(dialog.Label5, Qt::LeftButton);
        EXPECT_TRUE(dialog.Option4->isChecked());
    });
}

TEST_F(ConvertDialog, CountBoxCanBeTypedIntoOnlyForACount) {
    holdStatement(readBytes(kDataFolder + "card-and-cheque.tsv"), QStringLiteral("2"));
    convert(
        [](Convert& dialog) {
            const QColor greyed = countBoxBackground(dialog);
            // Before Option5 is chosen the box is disabled, so the typed key is lost.
            QTest::keyClicks(dialog.Text3, QStringLiteral("1"));
            EXPECT_EQ(dialog.Text3->text(), QString());

            dialog.Option5->click();
            EXPECT_TRUE(dialog.Text3->isEnabled());
            const QColor open = countBoxBackground(dialog);
            EXPECT_NE(open, greyed);
            QTest::keyClicks(dialog.Text3, QStringLiteral("1"));
            EXPECT_EQ(dialog.Text3->text(), QStringLiteral("1"));

            // Back to every operation: greyed again, the typed count kept and not used.
            dialog.Option6->click();
            EXPECT_FALSE(dialog.Text3->isEnabled());
            EXPECT_EQ(countBoxBackground(dialog), greyed);
            EXPECT_EQ(dialog.Text3->text(), QStringLiteral("1"));
            // The typed 1 is kept, yet Ok converts both operations, as the expected message and
            // file show.
            dialog.Ok->click();
        },
        [&] {
            services_.expectMessage(QStringLiteral("2 opérations converties..."), QStringLiteral("Nombre de lignes"),
                                    MessageIcon::information);
        });
    EXPECT_EQ(readBytes(destination()), readBytes(kDataFolder + "card-and-cheque-all.qif"));
}

TEST_F(ConvertDialog, EscapeDoesNothingAndEnterPressesOk) {
    holdStatement(readBytes(kDataFolder + "card-and-cheque.tsv"), QStringLiteral("2"));
    convert(
        [](Convert& dialog) {
            dialog.Option5->click();
            dialog.Text3->setText(QStringLiteral("5"));
            // Escape from the dialog or from any of its children never closes it.
            for (QWidget* focus : std::initializer_list<QWidget*>{&dialog, dialog.Text3, dialog.Check1}) {
                QTest::keyClick(focus, Qt::Key_Escape);
                EXPECT_TRUE(dialog.isVisible());
            }
            // Each Enter presses Ok, which refuses the count and keeps the dialog open.
            for (QWidget* focus : std::initializer_list<QWidget*>{dialog.Text3, dialog.Check1, dialog.Option4}) {
                QTest::keyClick(focus, Qt::Key_Return);
                EXPECT_TRUE(dialog.isVisible());
            }
        },
        [&] {
            // Three Enter presses give three refusals, because 5 is not below the 2 shown.
            for (int press = 0; press < 3; ++press) {
                services_.expectMessage(
                    QStringLiteral(
                        "Vous avez rentré un chiffre égal ou plus grand que le nombre d'opérations disponibles"),
                    QStringLiteral("Nombre de jours..."), MessageIcon::information);
            }
        });
}

TEST_F(ConvertDialog, AnnulerClosesAndTheNextShowingStartsAfresh) {
    holdStatement(readBytes(kDataFolder + "card-and-cheque.tsv"), QStringLiteral("2"));
    convert([](Convert& dialog) {
        dialog.Option4->click();
        dialog.Option2->click();
        dialog.Check1->click();
        dialog.Check2->click();
        dialog.Check3->click();
        dialog.Option5->click();
        dialog.Text3->setText(QStringLiteral("1"));
        QTest::keyClick(dialog.Cancel, Qt::Key_Return);  // Enter on Annuler presses Annuler
        EXPECT_FALSE(dialog.isVisible());
    });
    // Annuler writes nothing and leaves the window's statement empty.
    EXPECT_FALSE(std::filesystem::exists(destination()));
    EXPECT_TRUE(window_.Text1->isEmptyStatement());
    // The next showing returns to the initial options, not to the ones changed above.
    convert([](Convert& dialog) { expectInitialOptions(dialog); });
}

}  // namespace
}  // namespace relvo::test
