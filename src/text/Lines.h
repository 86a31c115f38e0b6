#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "text/ShortSearch.h"

namespace relvo {

// Cuts text into lines the way every reader of the program does: CR LF or a lone CR ends a line
// (the terminator is not part of it), a lone LF is an ordinary character, the end of the text ends
// a last unterminated line, and an empty text has no lines. The views point into `text`.
std::vector<std::string_view> splitLines(std::string_view text);

// Where a line's first three TABs stand in it (the others are only counted), and how many it has.
struct LineTabs {
    std::array<std::size_t, 3> first{};
    std::size_t count = 0;

    void add(std::size_t position) {
        if (count < first.size()) first[count] = position;
        ++count;
    }
};

// The TABs of a line, looked for one by one.
LineTabs tabsOf(std::string_view line);

// One line of a statement and the number (from 1) of the file line it starts on, counting every
// CR LF, lone CR and lone LF as a line end.
struct StatementLine {
    std::string_view text;
    int lineNumber = 0;
    // The line holds the line end of a label over two lines written as CR LF or a lone CR
    // (withLabelBreakAsLf makes it the bank's LF).
    bool labelBreakHasCr = false;
    LineTabs tabs;  // found while the line is cut
};

// Cuts a statement into its lines. CR LF, a lone CR and a lone LF each end a line, except the
// first line end after a label opened by a double quote (a second field starting with one) and not
// closed on that line (two quotes in a row close nothing): that line end stays inside the line, whatever it is, so that
// a label written over two lines by the bank, or by an editor that changed its line ends, stays one line. The views
// point into `text` and keep the joined line end as it is.
std::vector<StatementLine> splitStatementLines(std::string_view text);

// About how many lines splitStatementLines gives, for readers to take room for them before reading
// them: one more than the text's LFs or CRs, whichever are more. Exact for a text with one kind of
// line end (CR LF, LF or CR) and no label over two lines; a text that mixes them may have more.
std::size_t expectedStatementLines(std::string_view text);

// Where the line end starting at `position` stops: after CR LF, or after a lone CR or LF.
inline std::size_t afterLineEnd(std::string_view text, std::size_t position) {
    if (text[position] == '\r' && position + 1 < text.size() && text[position + 1] == '\n') return position + 2;
    return position + 1;
}

// The same lines one at a time, for readers that need no list of them. Written here so that a
// reader's loop takes each line without a call: statements have hundreds of thousands of them.
class StatementLineReader {
public:
    explicit StatementLineReader(std::string_view text);

    // The next line, or false once the text is done.
    bool next(StatementLine& line) {
        if (start_ >= text_.size()) return false;
        line.lineNumber = lineNumber_;
        line.labelBreakHasCr = false;
        line.tabs = {};
        // One look at each byte finds the line's end and its TABs, all three below 0x0E.
        std::size_t end = start_;
        while ((end = findByteBelow(text_, 0x0E, end)) < text_.size()) {
            const char character = text_[end];
            if (character == '\r' || character == '\n') break;
            if (character == '\t') line.tabs.add(end - start_);
            ++end;
        }
        // Only a line holding a quote can open a label: most lines are passed without looking at them.
        if (end < text_.size() && quoteFrom(start_) < end) return takeLineWithQuote(line, end);
        return takeLine(line, end);
    }

private:
    // The next double quote from a position on: quotes are rare, so one library search is kept
    // until the lines pass what it found.
    std::size_t quoteFrom(std::size_t from) {
        if (quote_ < from) quote_ = text_.find('"', from);
        return quote_;
    }

    // The line from start_ to `end` (a line end, or the text's size), and the start of the next.
    bool takeLine(StatementLine& line, std::size_t end) {
        line.text = text_.substr(start_, end - start_);
        ++lineNumber_;
        start_ = end < text_.size() ? afterLineEnd(text_, end) : text_.size();
        return true;
    }

    // The same for a line holding a quote, which may open a label over two lines.
    bool takeLineWithQuote(StatementLine& line, std::size_t end);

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
