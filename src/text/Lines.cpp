#include "text/Lines.h"

#include <algorithm>

namespace relvo {

std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t cr = text.find('\r', start);
        if (cr == std::string_view::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, cr - start));
        start = cr + 1;
        if (start < text.size() && text[start] == '\n') ++start;
    }
    return lines;
}

namespace {

// The next CR or LF from a position on. Two library searches, each kept until the lines pass it:
// many times quicker than testing each character for either.
class LineEndFinder {
public:
    explicit LineEndFinder(std::string_view text) : text_(text), cr_(text.find('\r')), lf_(text.find('\n')) {}

    std::size_t next(std::size_t from) {
        if (cr_ < from) cr_ = text_.find('\r', from);
        if (lf_ < from) lf_ = text_.find('\n', from);
        return std::min(cr_, lf_);
    }

private:
    std::string_view text_;
    std::size_t cr_;
    std::size_t lf_;
};

// Where the line end starting at `position` stops: after CR LF, or after a lone CR or LF.
std::size_t afterLineEnd(std::string_view text, std::size_t position) {
    if (text[position] == '\r' && position + 1 < text.size() && text[position + 1] == '\n') return position + 2;
    return position + 1;
}

// True when the line's second field starts with a double quote that no other one closes. Two
// quotes in a row stand for one quote of the label, as a spreadsheet writes it, and close nothing.
bool opensUnclosedLabel(std::string_view line) {
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos || tab + 1 >= line.size() || line[tab + 1] != '"') return false;
    for (std::size_t quote = line.find('"', tab + 2); quote != std::string_view::npos;
         quote = line.find('"', quote + 2)) {
        if (quote + 1 == line.size() || line[quote + 1] != '"') return false;
    }
    return true;
}

}  // namespace

std::vector<StatementLine> splitStatementLines(std::string_view text) {
    std::vector<StatementLine> lines;
    LineEndFinder lineEnds(text);
    std::size_t start = 0;
    int lineNumber = 1;
    while (start < text.size()) {
        std::size_t end = lineEnds.next(start);
        int fileLines = 1;
        if (end != std::string_view::npos && opensUnclosedLabel(text.substr(start, end - start))) {
            // One line end joined at most: the next one ends the line whatever quotes follow.
            const std::size_t next = afterLineEnd(text, end);
            if (next < text.size()) {
                end = lineEnds.next(next);
                ++fileLines;
            }
        }
        if (end == std::string_view::npos) {
            lines.push_back({text.substr(start), lineNumber});
            break;
        }
        lines.push_back({text.substr(start, end - start), lineNumber});
        lineNumber += fileLines;
        start = afterLineEnd(text, end);
    }
    return lines;
}

std::string joinWithCrLf(const std::vector<std::string_view>& lines) {
    std::size_t size = 0;
    for (const auto line : lines) size += line.size() + 2;
    std::string joined;
    joined.reserve(size);
    for (const auto line : lines) {
        joined += line;
        joined += "\r\n";
    }
    return joined;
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
