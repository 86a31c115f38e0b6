#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace relvo {

// Cuts text into lines the way every reader of the program does: CR LF or a lone CR ends a line
// (the terminator is not part of it), a lone LF is an ordinary character, the end of the text ends
// a last unterminated line, and an empty text has no lines. The views point into `text`.
std::vector<std::string_view> splitLines(std::string_view text);

// One line of a statement and the number (from 1) of the file line it starts on, counting every
// CR LF, lone CR and lone LF as a line end.
struct StatementLine {
    std::string_view text;
    int lineNumber = 0;
    // The line holds the line end of a label over two lines written as CR LF or a lone CR
    // (withLabelBreakAsLf makes it the bank's LF).
    bool labelBreakHasCr = false;
};

// Cuts a statement into its lines. CR LF, a lone CR and a lone LF each end a line, except the
// first line end after a label opened by a double quote (a second field starting with one) and not
// closed on that line (two quotes in a row close nothing): that line end stays inside the line, whatever it is, so that
// a label written over two lines by the bank, or by an editor that changed its line ends, stays one line. The views
// point into `text` and keep the joined line end as it is.
std::vector<StatementLine> splitStatementLines(std::string_view text);

// How many lines splitStatementLines can give at most: one more than the text's line ends (CR LF,
// lone CR, lone LF). Readers take room for their lines with it before reading them.
std::size_t mostStatementLines(std::string_view text);

// The same lines one at a time, for readers that need no list of them.
class StatementLineReader {
public:
    explicit StatementLineReader(std::string_view text);
    // The next line, or false once the text is done.
    bool next(StatementLine& line);

private:
    // The next CR or LF from a position on (npos when none), and the next double quote: quotes are
    // rare, so one library search is kept until the lines pass what it found.
    std::size_t lineEndFrom(std::size_t from) const;
    std::size_t quoteFrom(std::size_t from);

    std::string_view text_;
    std::size_t start_ = 0;
    int lineNumber_ = 1;
    std::size_t quote_;
};

// A statement line holding the CR LF or lone CR of a label over two lines, with that line end made
// one LF, as the bank writes it.
std::string withLabelBreakAsLf(std::string_view line);

// Each line followed by CR LF: the text a view shows for lines read from a file.
std::string joinWithCrLf(const std::vector<std::string_view>& lines);

}  // namespace relvo
