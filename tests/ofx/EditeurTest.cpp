/*
 * Tests the Editeur dialog that shows a final OFX text: its fixed captions and note, its fixed 800
 * by 540 size with only a close box, and its Ok button, which hides it with Accepted. It also
 * tests its read-only text box Text1. Text1 starts disabled and is enabled by showStatement, which
 * shows the text with scroll bars. statementText gives back the bytes as passed, and typing cannot
 * change them.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

#include "ui/StatementView.h"
#include "ofx/Editeur.h"

namespace relvo {
namespace {

// The note's lines are separated by CR LF; the next test checks that this shows as exactly three
// lines.
TEST(EditeurTest, HasItsCaptionFrameNoteAndButton) {
    Editeur editeur;
    EXPECT_EQ(editeur.objectName(), QStringLiteral("Editeur"));
    EXPECT_EQ(editeur.windowTitle(), QStringLiteral("Visualisateur du fichier OFX modifié"));
    EXPECT_EQ(editeur.Frame1->title(), QStringLiteral("Editeur OFX"));
    EXPECT_EQ(editeur.Label1->text(), QStringLiteral("La modification du fichier OFX a été faite selon vos choix.\r\n"
                                                     "Cette visualisation vous permet de voir le fichier OFX final\r\n"
                                                     "Le fichier OFX final ne possède aucune mise en page."));
    EXPECT_EQ(editeur.Command1->text(), QStringLiteral("Ok"));

    // Fixed size, close box but neither minimise nor maximise.
    EXPECT_EQ(editeur.minimumSize(), QSize(800, 540));
    EXPECT_EQ(editeur.maximumSize(), QSize(800, 540));
    const Qt::WindowFlags flags = editeur.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));

    // The text box waits, disabled, for the command to fill it.
    EXPECT_FALSE(editeur.Text1->isEnabled());
    EXPECT_TRUE(editeur.Text1->isReadOnly());
    EXPECT_EQ(editeur.Text1->font().family(), QStringLiteral("Tahoma"));
    EXPECT_DOUBLE_EQ(editeur.Text1->font().pointSizeF(), 6.75);
}

TEST(EditeurTest, NoteShowsAsThreeLines) {
    Editeur editeur;
    editeur.show();
    const QFontMetrics metrics(editeur.Label1->font());
    // A height from three line spacings up to, but not including, four means no CR LF pair was
    // shown as two breaks.
    EXPECT_GE(editeur.Label1->sizeHint().height(), 3 * metrics.lineSpacing());
    EXPECT_LT(editeur.Label1->sizeHint().height(), 4 * metrics.lineSpacing());
}

TEST(EditeurTest, OkClosesTheViewer) {
    Editeur editeur;
    editeur.show();
    // Clicking Ok must hide the dialog and leave Accepted as its result.
    editeur.Command1->click();
    EXPECT_FALSE(editeur.isVisible());
    EXPECT_EQ(editeur.result(), QDialog::Accepted);
}

TEST(EditeurTest, EmptyTextShowsAnEnabledEmptyBox) {
    Editeur editeur;
    // Even an empty text enables the box, so enabling depends on showStatement being called, not
    // on the content.
    editeur.Text1->showStatement("");
    EXPECT_TRUE(editeur.Text1->isEnabled());
    EXPECT_TRUE(editeur.Text1->toPlainText().isEmpty());
}

TEST(EditeurTest, LongStatementScrollsBothWaysAndTakesNoTyping) {
    Editeur editeur;
    std::string statement;
    // 200 lines of 400 characters, each ended by CR CR LF, are wide and tall enough to need both
    // scroll bars.
    for (int line = 0; line < 200; ++line) statement += std::string(400, 'X') + "\r\r\n";
    editeur.Text1->showStatement(statement);
    editeur.show();
    EXPECT_GT(editeur.Text1->verticalScrollBar()->maximum(), 0);
    EXPECT_GT(editeur.Text1->horizontalScrollBar()->maximum(), 0);
    // The final break leaves an empty last block, so 200 lines give 201 blocks.
    EXPECT_EQ(editeur.Text1->document()->blockCount(), 201) << "CR CR LF is one line break";

    editeur.Text1->setFocus();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(editeur.Text1, &press);
    QKeyEvent erase(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QApplication::sendEvent(editeur.Text1, &erase);
    // The key 'a' and Backspace are sent straight to the box; read-only, it keeps the bytes it was
    // given.
    EXPECT_EQ(editeur.Text1->statementText(), statement);
    // The plain text joins blocks with one character: 200 lines of 400 plus 200 breaks gives 200 ×
    // 401 = 80200.
    EXPECT_EQ(editeur.Text1->toPlainText().size(), 200 * 401);
}

}  // namespace
}  // namespace relvo
