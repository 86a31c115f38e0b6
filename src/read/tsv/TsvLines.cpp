#include "read/tsv/TsvLines.h"

#include <algorithm>

#include "read/tsv/TsvFields.h"

namespace relvo {
namespace {

// Where the line end starting at `position` stops: after CR LF, or after a lone CR or LF.
std::size_t afterLineEnd(std::string_view text, std::size_t position) {
    if (text[position] == '\r' && position + 1 < text.size() && text[position + 1] == '\n') return position + 2;
    return position + 1;
}

// True when the line's second field starts with a double quote that no other one closes.
bool opensUnclosedLabel(std::string_view line) {
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos || tab + 1 >= line.size() || line[tab + 1] != '"') return false;
    return closingQuote(line, tab + 1) == std::string_view::npos;
}

}  // namespace

TsvLineReader::TsvLineReader(std::string_view text) : text_(text), nextLf_(std::min(text.find('\n'), text.size())) {}

std::size_t TsvLineReader::nextLineEnd(std::size_t from) {
    // The LF is searched for again only once passed, and a CR only up to it: each byte is looked at
    // about once, whatever the line ends.
    if (nextLf_ < from) nextLf_ = std::min(text_.find('\n', from), text_.size());
    return std::min(text_.substr(0, nextLf_).find('\r', from), nextLf_);
}

bool TsvLineReader::next(TsvLine& line) {
    if (start_ >= text_.size()) return false;
    line.lineNumber = lineNumber_;
    line.labelBreakHasCr = false;
    line.joinsTwoLines = false;
    std::size_t end = nextLineEnd(start_);
    if (end < text_.size() && opensUnclosedLabel(text_.substr(start_, end - start_))) {
        // One line end joined at most: the next one ends the line whatever quotes follow. A line
        // that starts with a date (a real one or not) is the next operation, never the rest of a label.
        const std::size_t next = afterLineEnd(text_, end);
        if (next < text_.size() && !startsWithDateShape(text_.substr(next))) {
            line.labelBreakHasCr = text_[end] == '\r';
            line.joinsTwoLines = true;
            end = nextLineEnd(next);
            ++lineNumber_;
        }
    }
    line.text = text_.substr(start_, end - start_);
    ++lineNumber_;
    start_ = end < text_.size() ? afterLineEnd(text_, end) : text_.size();
    return true;
}

std::vector<std::string_view> tsvStatementLines(std::string_view text) {
    std::vector<std::string_view> lines;
    TsvLineReader reader(text);
    for (TsvLine line; reader.next(line);) lines.push_back(line.text);
    return lines;
}

std::string withLabelBreakAsLf(std::string_view line) {
    std::string normal(line);
    const std::size_t cr = normal.find('\r');
    if (cr + 1 < normal.size() && normal[cr + 1] == '\n') {
        normal.erase(cr, 1);
    } else {
        normal[cr] = '\n';
    }
    return normal;
}

}  // namespace relvo
