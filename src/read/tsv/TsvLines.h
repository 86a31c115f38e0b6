#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace relvo {

// One line of the bank's export and the number (from 1) of the file line it starts on, counting
// every CR LF, lone CR and lone LF as a line end.
struct TsvLine {
    std::string_view text;
    int lineNumber = 0;
    // The line holds the line end of a label over two lines written as CR LF or a lone CR
    // (withLabelBreakAsLf makes it the bank's LF).
    bool labelBreakHasCr = false;
    // The line holds a label over two lines: it ends on file line lineNumber + 1.
    bool joinsTwoLines = false;
};

// Cuts the export into its lines, one at a time. CR LF, a lone CR and a lone LF each end a line,
// except the first line end after a label opened by a double quote (a second field starting with
// one) and not closed on that line (two quotes in a row close nothing): that line end stays inside
// the line, whatever it is, so that a label written over two lines by the bank, or by an editor
// that changed its line ends, stays one line. A line end followed by DD/MM/YYYY always ends the
// line: a quote left open never takes the next operation in. The views point into the text.
class TsvLineReader {
public:
    explicit TsvLineReader(std::string_view text);

    // The next line, or false once the text is done.
    bool next(TsvLine& line);

private:
    // Where the next line end stands from `from` on, or the text's size.
    std::size_t nextLineEnd(std::size_t from);

    std::string_view text_;
    std::size_t start_ = 0;
    int lineNumber_ = 1;
    std::size_t nextLf_;  // the first LF at or after the last place searched from, or the text's size
};

// Every line of the export, as TsvLineReader cuts them.
std::vector<std::string_view> tsvStatementLines(std::string_view text);

// A line holding the CR LF or lone CR of a label over two lines, with that line end made one LF,
// as the bank writes it.
std::string withLabelBreakAsLf(std::string_view line);

}  // namespace relvo
