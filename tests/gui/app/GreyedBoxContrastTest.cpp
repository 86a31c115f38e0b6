// The greyed read-only boxes (source paths, the bank identity of ConvertOFX) stay readable: their
// text contrasts with their background at least 4.5:1 in the palette and in what is drawn, under
// themes whose own disabled text is faint, at the system font and at 13 points.
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPalette>

#include "MainWindowFixture.h"
#include "gui/common/ReadableColours.h"
#include "gui/ofx/OfxConversionDialog.h"
#include "support/Controls.h"
#include "support/LayoutChecks.h"
#include "support/PaletteScope.h"

namespace relvo::test {
namespace {

// Starts from the application palette and changes only Base and Text. The first call of each pair
// sets the colour for every group, and the second overrides the disabled group.
QPalette themed(const QColor& base, const QColor& disabledBase, const QColor& text, const QColor& disabledText) {
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::Disabled, QPalette::Base, disabledBase);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Disabled, QPalette::Text, disabledText);
    return palette;
}

// The largest contrast between a drawn pixel of the box's inside and the colour at its right end,
// where no character stands.
double drawnContrast(QLineEdit& box) {
    // grab renders the box as the style paints it under the current palette and font, not as the
    // palette alone describes it.
    const QImage image = box.grab().toImage();
    // Shrinks the box by 4 pixels on each side so the frame's edge is not counted as text.
    const QRect inside = box.rect().adjusted(4, 4, -4, -4);
    const QColor background = image.pixelColor(inside.right(), inside.center().y());
    // Starts at 1, a colour's contrast with itself, so a box drawn without visible text returns 1
    // and fails the 4.5 threshold.
    double largest = 1;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            largest = std::max(largest, contrastRatio(image.pixelColor(x, y), background));
        }
    }
    return largest;
}

// Four themes times two font sizes gives eight runs, each building a fresh window and dialog.
TEST_F(MainWindowTest, GreyedBoxesKeepTheirTextReadable) {
    const struct {
        const char* name;
        QPalette palette;
        bool themeTextReadable;
    } themes[] = {
        {"the system's palette", QApplication::palette(), false},
        {"a light theme with faint disabled text",
         themed(Qt::white, QColor(0xef, 0xef, 0xef), Qt::black, QColor(0xbe, 0xbe, 0xbe)), false},
        {"a dark theme",
         themed(QColor(0x2a, 0x2a, 0x2a), QColor(0x32, 0x32, 0x32), QColor(0xe0, 0xe0, 0xe0), QColor(0x5a, 0x5a, 0x5a)),
         false},
        {"a theme whose disabled text reads well", themed(Qt::white, Qt::white, Qt::black, QColor(0x59, 0x59, 0x59)),
         true},
    };
    for (const auto& theme : themes) {
        for (const int points : {0, 13}) {
            SCOPED_TRACE(std::string(theme.name) + (points == 0 ? ", system font" : ", 13-point font"));
            // The scopes are declared before the window and the dialog, so both are built under
            // the theme and font and are destroyed before the scopes restore the old ones.
            const PaletteScope palette(theme.palette);
            const SystemFontScope font(points);
            MainWindow themedWindow(services, folder.path());
            themedWindow.show();
            OfxConversionDialog dialog(services, QStringLiteral("releve.tsv"), QStringLiteral("releve.ofx"), true,
                                       BankIdentity{"12345", "11111", "1234567A123", "11"}, AccountingProgram::other);
            // Fills the four identity boxes from the BankIdentity, giving them text to measure.
            dialog.fillIdentityAtOpening();
            dialog.show();
            // The logical DPI goes into the trace because it decides how many pixels a 13-point
            // character takes.
            SCOPED_TRACE("logical dpi " + std::to_string(dialog.logicalDpiY()));
            std::vector<QLineEdit*> boxes = {boxNamed(themedWindow, "Text4"), boxNamed(themedWindow, "Text5")};
            for (const char* name : {"Text10", "Text11", "Text12", "Text13"}) boxes.push_back(boxNamed(dialog, name));
            // The two source-path boxes start empty, so they are given a path whose characters can
            // be measured.
            boxes[0]->setText(QStringLiteral("/home/utilisateur/releve.tsv"));
            boxes[1]->setText(QStringLiteral("/home/utilisateur/releve.tsv"));
            for (QLineEdit* box : boxes) {
                SCOPED_TRACE(box->objectName().toStdString());
                EXPECT_FALSE(box->isEnabled()) << "still greyed";
                const QColor text = box->palette().color(QPalette::Disabled, QPalette::Text);
                const QColor background = box->palette().color(QPalette::Disabled, QPalette::Base);
                EXPECT_GE(contrastRatio(text, background), kReadableContrast);
                // Where the theme's own disabled text already reads well, the box must keep that
                // colour rather than replace it.
                if (theme.themeTextReadable) {
                    EXPECT_EQ(text, theme.palette.color(QPalette::Disabled, QPalette::Text)) << "the theme's own";
                }
                // The drawn check measures what the style actually painted, which the palette
                // check above cannot see.
                EXPECT_GE(drawnContrast(*box), kReadableContrast);
            }
        }
    }
}

}  // namespace
}  // namespace relvo::test
