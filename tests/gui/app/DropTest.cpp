/*
 * Tests dropping files on the main window by sending a drag-enter event and then a drop event to a
 * chosen widget, as a file manager would. A file dropped on the window, the source view or the
 * destination box opens on the current tab, exactly as the Open command would. A dropped file goes
 * through the same checks as after the Open dialog, the size limit among them. Drops of several
 * files or of web links are refused when the drag enters, and leave stateOfWindow unchanged.
 */
#include <QApplication>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTabWidget>
#include <QUrl>

#include "MainWindowFixture.h"
#include "gui/common/StatementView.h"
#include "support/Controls.h"

namespace relvo::test {
namespace {

// Sends a drag entering `target` then a drop there, as a file manager does; gives whether the
// window took the drag.
bool dropOn(QWidget* target, const QList<QUrl>& urls) {
    QMimeData data;
    data.setUrls(urls);
    // Both events aim at the target's middle, the same point a dragging hand would cross.
    const QPointF centre = QPointF(target->rect().center());
    QDragEnterEvent enter(centre.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    // A refused enter ends the drag there, as Qt does, so the drop event is never sent.
    if (!enter.isAccepted()) return false;
    QDropEvent drop(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}

QUrl fileUrl(const std::filesystem::path& path) { return QUrl::fromLocalFile(QString::fromStdString(path.string())); }

TEST_F(MainWindowTest, AFileDroppedOnAnyPartOfATabOpensThereAsTheOpenCommandWould) {
    const auto statement = folder.write("releve.tsv", tsvStatement(12));

    struct Target {
        const char* name;
        QWidget* widget;
    };
    const Target targets[] = {{"the window", &window},
                              {"the source view", viewNamed(window, "Text2")},
                              {"the destination box", boxNamed(window, "Text3")}};
    for (const auto& target : targets) {
        SCOPED_TRACE(target.name);
        // A typed name is put back before each drop, so the check below shows the drop replaced it
        // with the derived name and not with the text of the dropped URL.
        boxNamed(window, "Text3")->setText(QStringLiteral("typed.qif"));
        EXPECT_TRUE(dropOn(target.widget, {fileUrl(statement)}));
        EXPECT_EQ(boxNamed(window, "Text4")->text(), pathOf(statement));
        // releve.tsv gives releve.qif in the same folder.
        EXPECT_EQ(boxNamed(window, "Text3")->text(), pathOf(folder.path() / "releve.qif"))
            << "not the dropped URL as text";
        EXPECT_EQ(window.qifOperationCount(), 12);
        EXPECT_TRUE(viewNamed(window, "Text2")->isEnabled());
    }
}

TEST_F(MainWindowTest, ADroppedFileOpensOnTheCurrentTabWithItsChecks) {
    const auto ofx = folder.write("releve.ofx", "<OFX><STMTTRN><STMTTRN></OFX>");
    tabsOf(window)->setCurrentIndex(1);
    EXPECT_TRUE(dropOn(viewNamed(window, "TextOFX"), {fileUrl(ofx)}));
    EXPECT_EQ(boxNamed(window, "ChemSourceOFX")->text(), pathOf(ofx));
    // The file has two STMTTRN tags, and Text7 shows 2.
    EXPECT_EQ(boxNamed(window, "Text7")->text(), QStringLiteral("2"));

    // The size limit applies as after the Open dialog.
    tabsOf(window)->setCurrentIndex(2);
    // A file of 10,000,001 bytes draws the kTooBig error.
    const auto big = folder.write("gros.tsv", std::string(10'000'001, 'x'));
    const auto before = stateOfWindow();
    services.expectMessage(kTooBig, QStringLiteral("Erreur !"), MessageIcon::error);
    // The drop itself is accepted; only the oversized file is turned away, leaving the window as
    // before.
    EXPECT_TRUE(dropOn(viewNamed(window, "Text6"), {fileUrl(big)}));
    EXPECT_EQ(stateOfWindow(), before);
}

TEST_F(MainWindowTest, DropsOfSeveralFilesOrOfWebLinksAreRefused) {
    const auto first = folder.write("a.tsv", tsvStatement(1));
    const auto second = folder.write("b.tsv", tsvStatement(1));
    const auto before = stateOfWindow();
    EXPECT_FALSE(dropOn(&window, {fileUrl(first), fileUrl(second)}));
    // Not a local file, so it is refused even though there is only one URL.
    EXPECT_FALSE(dropOn(&window, {QUrl(QStringLiteral("https://example.org/releve.tsv"))}));
    EXPECT_EQ(stateOfWindow(), before);
}

}  // namespace
}  // namespace relvo::test
