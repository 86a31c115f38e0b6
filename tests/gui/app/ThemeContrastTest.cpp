// The colours the forms give their controls (the light grey button face, the blue result views and
// mail link, black on the light three-dimensional colour) are kept under a light theme, and give way
// to the theme's own under a dark one, where they would not read: every text contrasts with what is
// behind it at least 4.5:1, in the palette and in what a button draws, at the system font and at 13
// points.
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "MainWindowFixture.h"
#include "gui/about/AboutBox.h"
#include "gui/common/ReadableColours.h"
#include "gui/formats/FormatAssistant.h"
#include "gui/ofx/OfxConversionDialog.h"
#include "gui/qif/QifConversionDialog.h"
#include "gui/settings/PreferencesDialog.h"
#include "support/Controls.h"
#include "support/LayoutChecks.h"
#include "support/PaletteScope.h"

namespace relvo::test {
namespace {

const Settings kSettings{"/opt/compta", {"12345", "11111", "1234567A123", "11"}};

// One palette applied to the whole application. keepsFormColours says whether the forms' fixed
// colours must stay (true) or give way to the palette's own (false).
struct Theme {
    const char* name;
    QPalette palette;
    bool keepsFormColours;  // a light theme, on which the forms' own colours read
};

// Black text on white bases over a 0xef grey, with a nearly white Midlight, so black text on the
// light three-dimensional colour reads.
QPalette lightTheme() {
    QPalette palette(QColor(0xef, 0xef, 0xef));
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::ButtonText, Qt::black);
    palette.setColor(QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::Midlight, QColor(0xf7, 0xf7, 0xf7));
    return palette;
}

// Close to a "darker" desktop theme: white text on dark greys.
QPalette darkTheme(const QColor& link) {
    // The QPalette(button, window) constructor derives the other roles from these two greys.
    // Disabled Base and Text are set so that disabled fields, such as the count box, have a dark
    // pairing to check.
    QPalette palette(QColor(0x40, 0x40, 0x40), QColor(0x2e, 0x2e, 0x2e));
    palette.setColor(QPalette::WindowText, Qt::white);
    palette.setColor(QPalette::ButtonText, Qt::white);
    palette.setColor(QPalette::Base, QColor(0x23, 0x23, 0x23));
    palette.setColor(QPalette::Text, Qt::white);
    palette.setColor(QPalette::Midlight, QColor(0x3a, 0x3a, 0x3a));
    palette.setColor(QPalette::Disabled, QPalette::Base, QColor(0x2a, 0x2a, 0x2a));
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(0x70, 0x70, 0x70));
    // The link colour is varied per theme, so a dark blue link on a dark window shows whether the
    // about box's mail link gives way.
    palette.setColor(QPalette::Link, link);
    return palette;
}

// The largest contrast between a pixel of the button's caption and its face beside the caption.
double drawnContrast(QPushButton& button) {
    // The caption's text size is centred on the button. The face is sampled 4 pixels left of it at
    // mid-height, but never left of x 3, so a wide caption still samples the face rather than the
    // edge. Every caption pixel is compared with that face. Starting at 1, the ratio of equal
    // colours, the largest found is kept.
    const QImage image = button.grab().toImage();
    QRect area(QPoint(), button.fontMetrics().size(Qt::TextShowMnemonic, button.text()));
    area.moveCenter(button.rect().center());
    const QColor face = image.pixelColor(std::max(3, area.left() - 4), button.rect().center().y());
    double largest = 1;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            largest = std::max(largest, contrastRatio(image.pixelColor(x, y), face));
        }
    }
    return largest;
}

// Each push button is checked by its palette, ButtonText on Button. Only visible ones are also
// checked by the pixels actually drawn, which is why the dialogs are shown first.
void expectReadableButtons(const QWidget& form, bool keepsFormColours) {
    for (QPushButton* button : form.findChildren<QPushButton*>()) {
        SCOPED_TRACE(button->objectName().toStdString());
        const QPalette& palette = button->palette();
        EXPECT_GE(contrastRatio(palette.color(QPalette::ButtonText), palette.color(QPalette::Button)),
                  kReadableContrast);
        // The form's own button face is the grey 224,224,224. It must be present exactly when the
        // theme keeps form colours.
        EXPECT_EQ(palette.color(QPalette::Button) == QColor(224, 224, 224), keepsFormColours);
        if (button->isVisible()) {
            EXPECT_GE(drawnContrast(*button), kReadableContrast);
        }
    }
}

TEST_F(MainWindowTest, FormColoursReadUnderLightAndDarkThemes) {
    const Theme themes[] = {
        {"a light theme", lightTheme(), true},
        {"a dark theme", darkTheme(QColor(0x3d, 0xae, 0xe9)), false},
        {"a dark theme whose link colour is dark too", darkTheme(QColor(0x00, 0x00, 0xc0)), false},
    };
    for (const Theme& theme : themes) {
        // 0 points means the system font, as the trace says; 13 points checks the same colours
        // with larger text.
        for (const int points : {0, 13}) {
            SCOPED_TRACE(std::string(theme.name) + (points == 0 ? ", system font" : ", 13-point font"));
            // Both scopes are built before MainWindow, so the window and every dialog below are
            // created under this theme and font.
            const PaletteScope palette(theme.palette);
            const SystemFontScope font(points);
            MainWindow themed(services, folder.path());
            themed.show();
            expectReadableButtons(themed, theme.keepsFormColours);
            for (const char* name : {"Text1", "Text9"}) {
                SCOPED_TRACE(name);
                // Text1 and Text9 are the result views whose text is blue only under a light
                // theme. They are checked in Active colours.
                const QPalette& view = viewNamed(themed, name)->palette();
                EXPECT_GE(contrastRatio(view.color(QPalette::Active, QPalette::Text),
                                        view.color(QPalette::Active, QPalette::Base)),
                          kReadableContrast);
                EXPECT_EQ(view.color(QPalette::Active, QPalette::Text) == QColor(Qt::blue), theme.keepsFormColours);
            }
            // Text7 is checked in its Disabled colours, black on the disabled base when form
            // colours are kept.
            const QPalette& count = boxNamed(themed, "Text7")->palette();
            EXPECT_GE(contrastRatio(count.color(QPalette::Disabled, QPalette::Text),
                                    count.color(QPalette::Disabled, QPalette::Base)),
                      kReadableContrast);
            EXPECT_EQ(count.color(QPalette::Disabled, QPalette::Text) == QColor(Qt::black), theme.keepsFormColours);

            QifConversionDialog convert(
                services, QStringLiteral("releve.tsv"), QStringLiteral("12"), AccountingProgram::other,
                [&themed]() -> const Settings& { return themed.settings(); }, &themed);
            OfxConversionDialog convertOfx(services, QStringLiteral("releve.tsv"), QStringLiteral("releve.ofx"), true,
                                           kSettings.bankIdentity, AccountingProgram::other, &themed);
            PreferencesDialog preferences(services, kSettings, folder.path() / "config_Relvo.ini", &themed);
            AboutBox about(services, QStringLiteral("relvo@example.org"), &themed);
            FormatAssistant assistant(services, "Date;Libell\xE9;Montant\r\n02/03/2026;CAFE;-4,20\r\n",
                                      QStringLiteral("Windows-1252"), &themed);
            // Each dialog is shown only while its buttons are checked, then hidden before the
            // next, so only one is on screen at a time.
            for (QDialog* dialog :
                 std::initializer_list<QDialog*>{&convert, &convertOfx, &preferences, &about, &assistant}) {
                SCOPED_TRACE(dialog->objectName().toStdString());
                dialog->show();
                expectReadableButtons(*dialog, theme.keepsFormColours);
                dialog->hide();
            }
            // Label2 is the about box's mail link. Its WindowText on Window must read, and stay
            // blue only under the light theme; the dark-link theme is what makes this check bite.
            const QPalette& link = labelNamed(about, "Label2")->palette();
            EXPECT_GE(contrastRatio(link.color(QPalette::WindowText), link.color(QPalette::Window)), kReadableContrast);
            EXPECT_EQ(link.color(QPalette::WindowText) == QColor(Qt::blue), theme.keepsFormColours);
        }
    }
}

}  // namespace
}  // namespace relvo::test
