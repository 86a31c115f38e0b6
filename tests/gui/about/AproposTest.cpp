/*
 * Tests the about box: its size against the system font, its fixed texts, fonts and picture, and
 * its closing by Ok. AproposTest opens the box through the main window's menu item, with
 * ScriptedServices running the check lambda while the box is modal. The size test builds boxes
 * directly, one per font size and with or without a mail link, and bounds their size and
 * proportions. layoutFaults must find no clipped or overlapping layout in any of them.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "gui/about/AboutBox.h"
#include "gui/app/MainWindow.h"
#include "support/Controls.h"
#include "support/LayoutChecks.h"
#include "support/ScriptedServices.h"
#include "support/TempFolder.h"

using namespace relvo::test;

namespace relvo {
namespace {

// Builds a real main window over a temporary folder, so the box can be opened from its menu item.
class AproposTest : public ::testing::Test {
protected:
    // Shows the box from its menu item; `act` runs while it is open.
    void showAbout(std::function<void(QDialog&)> act) { services.expectModal(QStringLiteral("Apropos"), act); }

    test::ScriptedServices services;
    test::TempFolder folder;
    MainWindow window{services, folder.path()};
};

// Larger text makes a larger box of the same proportions (455 by 280 at 96 dpi), not a narrow
// column of wrapped text; every text still shows whole.
TEST(AproposSizeTest, TakesTheSizeOfItsText) {
    test::ScriptedServices services;
    for (const QString& address : {QStringLiteral("relvo@example.org"), QString()}) {
        SCOPED_TRACE(address.isEmpty() ? "without a mail link" : "with a mail link");
        // Reset for each address, because the two cases may have different widths.
        int previousWidth = 0;
        // The sizes go up in this order, which is what lets the width be compared with the
        // previous one.
        for (const int points : {0, 11, 13}) {
            SCOPED_TRACE(points == 0 ? std::string("system font") : std::to_string(points) + " points");
            const test::SystemFontScope font(points);
            AboutBox box(services, address);
            box.show();
            EXPECT_GE(box.width(), 455);
            EXPECT_GE(box.height(), 280);
            // Within the step by which the box widens.
            EXPECT_LE(box.height() * 455, (box.width() + 455 / 20) * 280) << box.width() << "x" << box.height();
            // A larger font never gives a narrower box.
            EXPECT_GE(box.width(), previousWidth);
            previousWidth = box.width();
            // The texts take two thirds of the width, beside the picture.
            EXPECT_GE(labelNamed(box, "Label5")->width(), box.width() / 2);
            // An empty list means layoutFaults found nothing wrong.
            EXPECT_EQ(test::layoutFaults(box), std::vector<std::string>());
        }
    }
}

TEST_F(AproposTest, ShowsItsTextsVersionPictureAndOkCloses) {
    bool closedByOk = false;
    showAbout([&](QDialog& box) {
        EXPECT_EQ(box.windowTitle(), QStringLiteral("A propos ?"));
        // Different minimum and maximum sizes mean the user can resize the box.
        EXPECT_NE(box.minimumSize(), box.maximumSize()) << "resizable";
        // The box offers no minimise or maximise buttons.
        EXPECT_FALSE(box.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        EXPECT_EQ(labelNamed(box, "Label1")->text(),
                  QStringLiteral("Ce programme permet de convertir des relevés bancaires (TSV) au format QIF ou OFX. "
                                 "Il permet également de modifier des relevés OFX"));
        EXPECT_TRUE(labelNamed(box, "Label1")->font().bold());
        EXPECT_EQ(labelNamed(box, "Label7")->text(), QStringLiteral("Version : 1.72"));
        EXPECT_EQ(labelNamed(box, "Label4")->text(), QStringLiteral("Mai 2007"));
        EXPECT_EQ(labelNamed(box, "Label3")->text(), QStringLiteral("M'écrire :"));
        EXPECT_EQ(labelNamed(box, "Label2")->text(), QStringLiteral("L'équipe Relvo"));
        const QFont linkFont = labelNamed(box, "Label2")->font();
        EXPECT_TRUE(linkFont.underline() && linkFont.italic() && linkFont.bold());
        EXPECT_FALSE(labelNamed(box, "Label5")->text().contains(QStringLiteral("Windows")));
        EXPECT_FALSE(labelNamed(box, "Label6")->text().isEmpty());
        EXPECT_EQ(buttonNamed(box, "Command1")->text(), QStringLiteral("Ok"));

        const QImage picture = labelNamed(box, "Image1")->pixmap().toImage();
        ASSERT_EQ(picture.size(), QSize(113, 113));
        // The middle pixel of the 113 by 113 picture must not be fully transparent.
        EXPECT_NE(qAlpha(picture.pixel(56, 56)), 0) << "the picture is drawn";
        // The picture sits inside the Picture1 frame.
        EXPECT_TRUE(test::control<QFrame>(box, "Picture1")->isAncestorOf(labelNamed(box, "Image1")));

        buttonNamed(box, "Command1")->click();
        // Read inside the lambda while the dialog still exists, and checked after the menu action
        // returns.
        closedByOk = !box.isVisible() && box.result() == QDialog::Accepted;
    });
    // The action is triggered directly; its modal run is answered by the script registered in
    // showAbout.
    actionNamed(window, "mnu_propos")->trigger();
    EXPECT_TRUE(closedByOk);
}

// The box built alone, without the main window; its version comes from the project's.
TEST(AboutBoxTest, BuiltAloneShowsTheProjectVersion) {
    test::ScriptedServices services;
    const AboutBox box(services, QString());
    // The box is const, so this also checks that a label can be read from a const box.
    EXPECT_EQ(labelNamed(box, "Label7")->text(), QStringLiteral("Version : 1.72"));
}

}  // namespace
}  // namespace relvo
