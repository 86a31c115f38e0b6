#include "ui/StatementView.h"

#include <QTextCursor>
#include <QTimer>

#include "text/ShownLines.h"
#include "ui/QtText.h"

namespace relvo {
namespace {

// About a tenth of a second of Qt's work per slice; a statement of this size shows in one go.
constexpr qsizetype kSliceCharacters = 256 * 1024;

// Where the slice starting at `from` ends: just after the line end at or beyond its nominal size.
qsizetype sliceEnd(const QString& text, qsizetype from) {
    if (text.size() - from <= kSliceCharacters) return text.size();
    const qsizetype lineEnd = text.indexOf(QLatin1Char('\n'), from + kSliceCharacters);
    return lineEnd < 0 ? text.size() : lineEnd + 1;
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
    pending_ = textForDisplay(bytes_);
    pendingFrom_ = sliceEnd(pending_, 0);
    setPlainText(pending_.left(pendingFrom_));
    setEnabled(true);
    afterSlice();
}

void StatementView::showNextSlice() {
    const qsizetype end = sliceEnd(pending_, pendingFrom_);
    QTextCursor atEnd(document());
    atEnd.movePosition(QTextCursor::End);
    atEnd.insertText(pending_.mid(pendingFrom_, end - pendingFrom_));
    pendingFrom_ = end;
    afterSlice();
}

void StatementView::afterSlice() {
    if (!isFullyShown()) {
        // A later showing or a clearing makes this slice obsolete.
        QTimer::singleShot(0, this, [this, showing = showing_] {
            if (showing == showing_) showNextSlice();
        });
        return;
    }
    pending_.clear();
    pendingFrom_ = 0;
    emit fullyShown();
}

void StatementView::clearStatement() {
    ++showing_;
    pending_.clear();
    pendingFrom_ = 0;
    bytes_.clear();
    clear();
}

QString textForDisplay(const std::string& bytes) {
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
