/*
 * Opens the about box from its menu item on a fresh main window and checks it while it is shown:
 * its title, its fixed size without minimise or maximise buttons, each label's text and font, the
 * picture and the Ok button. The checks run inside the callback because the box is modal and can
 * only be reached while it is open.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "about/Apropos.h"
#include "app/frmMain.h"
#include "support/ScriptedServices.h"
#include "support/TempFolder.h"

namespace relvo {
namespace {

class AproposTest : public ::testing::Test {
protected:
    // Shows the box from its menu item; `act` runs while it is open.
    void showAbout(std::function<void(Apropos&)> act) {
        // The scripted services hand over a QDialog, and the cast takes the modal named Apropos to
        // be an Apropos.
        services.expectModal(QStringLiteral("Apropos"), [act](QDialog& dialog) { act(static_cast<Apropos&>(dialog)); });
    }

    test::ScriptedServices services;
    test::TempFolder folder;
    frmMain window{services, folder.path()};
};

TEST_F(AproposTest, ShowsItsTextsVersionPictureAndOkCloses) {
    bool closedByOk = false;
    showAbout([&](Apropos& box) {
        EXPECT_EQ(box.windowTitle(), QStringLiteral("A propos ?"));
        EXPECT_EQ(box.minimumSize(), box.maximumSize()) << "fixed size";
        EXPECT_FALSE(box.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        EXPECT_EQ(box.Label1->text(),
                  QStringLiteral("Ce programme permet de convertir des relevés bancaires (TSV) au format QIF ou OFX. "
                                 "Il permet également de modifier des relevés OFX"));
        EXPECT_TRUE(box.Label1->font().bold());
        EXPECT_EQ(box.Label7->text(), QStringLiteral("Version : 1.72"));
        EXPECT_EQ(box.Label4->text(), QStringLiteral("Mai 2007"));
        EXPECT_EQ(box.Label3->text(), QStringLiteral("M'écrire :"));
        EXPECT_EQ(box.Label2->text(), QStringLiteral("L'équipe Relvo"));
        EXPECT_TRUE(box.Label2->font().underline() && box.Label2->font().italic() && box.Label2->font().bold());
        EXPECT_FALSE(box.Label5->text().contains(QStringLiteral("Windows")));
        EXPECT_FALSE(box.Label6->text().isEmpty());
        EXPECT_EQ(box.Command1->text(), QStringLiteral("Ok"));

        const QImage picture = box.Image1->pixmap().toImage();
        ASSERT_EQ(picture.size(), QSize(113, 113));
        // Pixel 56, 56 is the centre of the 113 by 113 picture, so a nonzero alpha there means the
        // picture was drawn and is not an empty transparent pixmap.
        EXPECT_NE(qAlpha(picture.pixel(56, 56)), 0) << "the picture is drawn";
        EXPECT_TRUE(box.Picture1->isAncestorOf(box.Image1));

        box.Command1->click();
        closedByOk = !box.isVisible() && box.result() == QDialog::Accepted;
    });
    // Triggering the item opens the box and runs the callback, so closedByOk stays false if the
    // box never opens.
    window.mnu_propos->trigger();
    EXPECT_TRUE(closedByOk);
}

}  // namespace
}  // namespace relvo
