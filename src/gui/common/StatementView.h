#pragma once

#include <QPlainTextEdit>
#include <string>
#include <string_view>

namespace relvo {

// A multi-line view of a statement: read-only, both scroll bars, disabled until a command fills it.
// It keeps the Windows-1252 bytes it was given, which the commands that read the view get back
// unchanged; on screen the lines are divided by the rule of text/ShownLines.h, which the printout
// follows too.
//
// A long statement (several megabytes) goes into the view in slices of whole lines while the event
// loop runs: its first lines show at once and the window answers scrolling and input meanwhile.
class StatementView : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit StatementView(QWidget* parent = nullptr);

    // Shows the text and enables the view so it can be scrolled and selected.
    void showStatement(const std::string& bytes);
    // Empties the view (its enabled state is kept).
    void clearStatement();
    const std::string& statementText() const { return bytes_; }
    bool isEmptyStatement() const { return bytes_.empty(); }
    // False while slices of the statement are still to come into the view.
    bool isFullyShown() const { return shownUpTo_ >= bytes_.size(); }

signals:
    // The last slice of a statement is in the view.
    void fullyShown();

private:
    void showNextSlice();
    // Queues the next slice, or tells that the statement is all in.
    void afterSlice();

    std::string bytes_;
    std::size_t shownUpTo_ = 0;  // the bytes before this are in the view
    unsigned showing_ = 0;       // which showing a queued slice belongs to
};

// The Unicode text a view shows for Windows-1252 bytes, every line break made one LF.
QString textForDisplay(std::string_view bytes);

}  // namespace relvo
