#pragma once

#include <QPlainTextEdit>
#include <string>

namespace relvo {

// A multi-line view of a statement: read-only, both scroll bars, disabled until a command fills it.
// It keeps the Windows-1252 bytes it was given, which the commands that read the view get back
// unchanged; on screen CR LF, CR CR LF, a lone CR and a lone LF each show as one line break.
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

private:
    std::string bytes_;
};

// The Unicode text a view shows for Windows-1252 bytes, every kind of line end made one break.
QString textForDisplay(const std::string& bytes);

}  // namespace relvo
