#include "gui/common/StatementView.h"

#include <QTextCursor>
#include <QTimer>

#include "gui/common/QtText.h"
#include "text/ShownLines.h"

namespace relvo {
namespace {

// About a tenth of a second of Qt's work per slice; a statement of this size shows in one go.
constexpr std::size_t kSliceBytes = 256 * 1024;

// Where the slice of `bytes` starting at `from` ends: just after the first LF at or beyond its
// nominal size. Every kind of line break that holds an LF ends with it, so slices cut there
// divide the lines exactly as the whole text would.
std::size_t sliceEnd(const std::string& bytes, std::size_t from) {
    if (bytes.size() - from <= kSliceBytes) return bytes.size();
    const std::size_t lineFeed = bytes.find('\n', from + kSliceBytes);
    return lineFeed == std::string::npos ? bytes.size() : lineFeed + 1;
}

}  // namespace

StatementView::StatementView(QWidget* parent) : QPlainTextEdit(parent) {
    setReadOnly(true);
    setEnabled(false);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Nothing is typed in the view, and an undo record of a statement would double its memory.
    document()->setUndoRedoEnabled(false);
}

void StatementView::showStatement(const std::string& bytes) {
    bytes_ = bytes;
    ++showing_;
    shownUpTo_ = sliceEnd(bytes_, 0);
    setPlainText(textForDisplay(std::string_view(bytes_).substr(0, shownUpTo_)));
    setEnabled(true);
    afterSlice();
}

void StatementView::showNextSlice() {
    const std::size_t end = sliceEnd(bytes_, shownUpTo_);
    QTextCursor atEnd(document());
    atEnd.movePosition(QTextCursor::End);
    atEnd.insertText(textForDisplay(std::string_view(bytes_).substr(shownUpTo_, end - shownUpTo_)));
    shownUpTo_ = end;
    afterSlice();
}

void StatementView::afterSlice() {
    if (isFullyShown()) {
        emit fullyShown();
        return;
    }
    // A later showing or a clearing makes this slice obsolete.
    QTimer::singleShot(0, this, [this, showing = showing_] {
        if (showing == showing_) showNextSlice();
    });
}

void StatementView::clearStatement() {
    ++showing_;
    bytes_.clear();
    shownUpTo_ = 0;
    clear();
}

QString textForDisplay(std::string_view bytes) {
    std::string lines;
    lines.reserve(bytes.size());
    std::size_t index = 0;
    while (index < bytes.size()) {
        const std::size_t breakLength = shownLineBreakLength(bytes, index);
        if (breakLength == 0) {
            lines.push_back(bytes[index]);
            ++index;
        } else {
            lines.push_back('\n');
            index += breakLength;
        }
    }
    return fromWindows1252(lines);
}

}  // namespace relvo
