/*
 * Checks the modal viewer that shows a rewritten OFX statement: its fixed captions and object
 * names, its size and window buttons, and that its text box holds exactly the statement it was
 * given while ignoring key presses. Each test builds its own viewer from a short or generated
 * statement. It calls show only where layout, visibility or scroll bars depend on it. Controls are
 * found by object name through the support helpers, so renaming a control in the viewer breaks
 * these tests.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

#include "gui/common/StatementView.h"
#include "gui/common/WindowPlacement.h"
#include "gui/ofx/ModifiedOfxViewer.h"
#include "support/Controls.h"

using namespace relvo::test;

namespace relvo {
namespace {

TEST(EditeurTest, HasItsCaptionFrameNoteAndButton) {
    const ModifiedOfxViewer editeur("<OFX>");
    EXPECT_EQ(editeur.objectName(), QStringLiteral("Editeur"));
    EXPECT_EQ(editeur.windowTitle(), QStringLiteral("Visualisateur du fichier OFX modifié"));
    EXPECT_EQ(frameNamed(editeur, "Frame1")->title(), QStringLiteral("Editeur OFX"));
    EXPECT_EQ(labelNamed(editeur, "Label1")->text(),
              QStringLiteral("La modification du fichier OFX a été faite selon vos choix.\r\n"
                             "Cette visualisation vous permet de voir le fichier OFX final\r\n"
                             "Le fichier OFX final ne possède aucune mise en page."));
    EXPECT_EQ(buttonNamed(editeur, "Command1")->text(), QStringLiteral("Ok"));

    // 800 by 540 where the screen has room, resizable; close box but neither minimise nor maximise.
    EXPECT_EQ(editeur.size(), QSize(800, 540).boundedTo(roomOnScreen(editeur)));
    // Differing minimum and maximum sizes are what show the window can be resized.
    EXPECT_NE(editeur.minimumSize(), editeur.maximumSize());
    const Qt::WindowFlags flags = editeur.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));

    // The text box shows the statement it was given, and takes no typing.
    EXPECT_EQ(viewNamed(editeur, "Text1")->statementText(), "<OFX>");
    EXPECT_TRUE(viewNamed(editeur, "Text1")->isReadOnly());
    EXPECT_EQ(viewNamed(editeur, "Text1")->font().family(), QStringLiteral("Tahoma"));
    EXPECT_DOUBLE_EQ(viewNamed(editeur, "Text1")->font().pointSizeF(), 6.75);
}

TEST(EditeurTest, NoteShowsAsThreeLines) {
    ModifiedOfxViewer editeur("<OFX>");
    editeur.show();
    const QFontMetrics metrics(labelNamed(editeur, "Label1")->font());
    // The height hint must hold three lines but not four, so each of the three CR LF separated
    // sentences takes one line and none of them wraps.
    EXPECT_GE(labelNamed(editeur, "Label1")->sizeHint().height(), 3 * metrics.lineSpacing());
    EXPECT_LT(labelNamed(editeur, "Label1")->sizeHint().height(), 4 * metrics.lineSpacing());
}

TEST(EditeurTest, OkClosesTheViewer) {
    ModifiedOfxViewer editeur("<OFX>");
    editeur.show();
    buttonNamed(editeur, "Command1")->click();
    EXPECT_FALSE(editeur.isVisible());
    // Ok accepts the dialog rather than only hiding it.
    EXPECT_EQ(editeur.result(), QDialog::Accepted);
}

TEST(EditeurTest, EmptyTextShowsAnEnabledEmptyBox) {
    const ModifiedOfxViewer editeur("");
    EXPECT_TRUE(viewNamed(editeur, "Text1")->isEnabled());
    EXPECT_TRUE(viewNamed(editeur, "Text1")->toPlainText().isEmpty());
}

TEST(EditeurTest, LongStatementScrollsBothWaysAndTakesNoTyping) {
    std::string statement;
    // Each of the 200 lines is 400 characters followed by CR CR LF, wide enough to need a
    // horizontal scroll bar and long enough to need a vertical one.
    for (int line = 0; line < 200; ++line) statement += std::string(400, 'X') + "\r\r\n";
    ModifiedOfxViewer editeur(statement);
    editeur.show();
    EXPECT_GT(viewNamed(editeur, "Text1")->verticalScrollBar()->maximum(), 0);
    EXPECT_GT(viewNamed(editeur, "Text1")->horizontalScrollBar()->maximum(), 0);
    // 200 line breaks give 201 blocks, the last one empty after the final break.
    EXPECT_EQ(viewNamed(editeur, "Text1")->document()->blockCount(), 201) << "CR CR LF is one line break";

    viewNamed(editeur, "Text1")->setFocus();
    // The key presses go through the event system to the focused view, as real typing would.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(viewNamed(editeur, "Text1"), &press);
    QKeyEvent erase(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QApplication::sendEvent(viewNamed(editeur, "Text1"), &erase);
    EXPECT_EQ(viewNamed(editeur, "Text1")->statementText(), statement);
    // Each line shows as 401 characters, 400 X's and one newline for its CR CR LF: 200 × 401 in
    // all.
    EXPECT_EQ(viewNamed(editeur, "Text1")->toPlainText().size(), 200 * 401);
}

}  // namespace
}  // namespace relvo
