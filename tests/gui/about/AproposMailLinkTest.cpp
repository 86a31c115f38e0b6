/*
 * Tests the mail link on the about box, with every outside effect routed through ScriptedServices.
 * With no address, both link labels stay hidden, and writeToAuthors must neither hand over a link
 * nor show a message. With an address, each left click on the name hands the mailto link to the
 * services while the box stays open. When the link is refused, a message gives the address in its
 * place. One test ties the box opened from the menu to the address fixed at build time.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QTest>

#include "gui/about/AboutBox.h"
#include "gui/app/MainWindow.h"
#include "support/ScriptedServices.h"
#include "support/TempFolder.h"

namespace relvo {
namespace {

const QString kAddress = QStringLiteral("relvo@example.org");
const QUrl kMailLink(QStringLiteral("mailto:relvo@example.org"));

// Looks the label up by object name and gives null when the box has none.
QLabel* label(QWidget& box, const char* name) { return box.findChild<QLabel*>(QString::fromLatin1(name)); }

TEST(AproposMailLink, WithoutAnAddressTheBoxShowsNoLinkAndAClickHandsNothingOver) {
    test::ScriptedServices services;
    AboutBox box(services, QString());
    box.show();
    ASSERT_TRUE(label(box, "Label2") && label(box, "Label3"));
    // Hidden labels are what AboutBox shows when it is given an empty address.
    EXPECT_FALSE(label(box, "Label2")->isVisible());
    EXPECT_FALSE(label(box, "Label3")->isVisible());
    EXPECT_TRUE(label(box, "Label1")->isVisible());
    // A mail link or a message here would fail the script.
    box.writeToAuthors();
}

TEST(AproposMailLink, TheBuildsAddressDecidesWhatTheMenuShows) {
    test::ScriptedServices services;
    test::TempFolder folder;
    MainWindow window{services, folder.path()};
    // contactAddress must return exactly the address defined for the build.
    EXPECT_EQ(contactAddress(), QStringLiteral(RELVO_CONTACT_ADDRESS));
    services.expectModal(QStringLiteral("Apropos"), [](QDialog& box) {
        // Whether the link shows follows the build's address; the tooltip carries the full mailto
        // link even when that address is empty.
        EXPECT_EQ(label(box, "Label2")->isVisible(), !contactAddress().isEmpty());
        EXPECT_EQ(label(box, "Label2")->toolTip(), QStringLiteral("mailto:") + contactAddress());
    });
    window.findChild<QAction*>(QStringLiteral("mnu_propos"))->trigger();
}

TEST(AproposMailLink, EachClickOnTheNameHandsTheLinkOverAndTheBoxStaysOpen) {
    test::ScriptedServices services;
    AboutBox box(services, kAddress);
    box.show();
    QLabel* const name = label(box, "Label2");
    ASSERT_TRUE(name && name->isVisible());
    EXPECT_TRUE(label(box, "Label3")->isVisible());
    // Two clicks check that the link works again after the first click and does not close the box.
    for (int click = 1; click <= 2; ++click) {
        SCOPED_TRACE(click);
        services.expectMailLink(kMailLink);
        QTest::mouseClick(name, Qt::LeftButton);
        services.verifyAllUsed();
        EXPECT_TRUE(box.isVisible());
    }
    // Another mouse button hands nothing over (an unexpected link would fail the script).
    QTest::mouseClick(name, Qt::RightButton);
}

TEST(AproposMailLink, ALinkNoMailProgramTakesIsSaidInAMessageGivingTheAddress) {
    test::ScriptedServices services;
    AboutBox box(services, kAddress);
    box.show();
    // The false answer stands for a link that no mail program took, and it leads to the message
    // below.
    services.expectMailLink(kMailLink, false);
    services.expectMessage(QStringLiteral("Aucun programme de messagerie n'a pu ouvrir le lien.\nÉcrivez à : "
                                          "relvo@example.org"),
                           QStringLiteral("M'écrire"), MessageIcon::information);
    QTest::mouseClick(label(box, "Label2"), Qt::LeftButton);
    services.verifyAllUsed();
    EXPECT_TRUE(box.isVisible());
}

}  // namespace
}  // namespace relvo
