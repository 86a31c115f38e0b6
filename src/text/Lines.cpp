#include "text/Lines.h"

#include <algorithm>

#include "text/ShortSearch.h"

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

StatementLineReader::StatementLineReader(std::string_view text) : text_(text), quote_(text.find('"')) {}

bool StatementLineReader::takeLineWithQuote(StatementLine& line, std::size_t end) {
    if (opensUnclosedLabel(text_.substr(start_, end - start_))) {
        // One line end joined at most: the next one ends the line whatever quotes follow.
        const std::size_t next = afterLineEnd(text_, end);
        if (next < text_.size()) {
            line.labelBreakHasCr = text_[end] == '\r';
            end = findEitherByte(text_, '\r', '\n', next);
            ++lineNumber_;
            line.tabs = tabsOf(text_.substr(start_, end - start_));
        }
    }
    return takeLine(line, end);
}

LineTabs tabsOf(std::string_view line) {
    LineTabs tabs;
    for (std::size_t tab = findByte(line, '\t', 0); tab < line.size(); tab = findByte(line, '\t', tab + 1)) {
        tabs.add(tab);
    }
    return tabs;
}

std::size_t expectedStatementLines(std::string_view text) {
    // Counted by blocks short enough for one-byte counters, which the compiler turns into vector
    // instructions doing many bytes at a time; whole vectors of 16 bytes, so that no byte of a
    // block is left to a slower loop.
    constexpr std::size_t kBlock = 240;
    std::size_t lineFeeds = 0;
    std::size_t carriageReturns = 0;
    for (std::size_t start = 0; start < text.size(); start += kBlock) {
        const std::string_view block = text.substr(start, kBlock);
        unsigned char blockLineFeeds = 0;
        unsigned char blockCarriageReturns = 0;
        for (const char character : block) {
            blockLineFeeds += static_cast<unsigned char>(character == '\n');
            blockCarriageReturns += static_cast<unsigned char>(character == '\r');
        }
        lineFeeds += blockLineFeeds;
        carriageReturns += blockCarriageReturns;
    }
    return std::max(lineFeeds, carriageReturns) + 1;
}

std::vector<StatementLine> splitStatementLines(std::string_view text) {
    std::vector<StatementLine> lines;
    lines.reserve(expectedStatementLines(text));
    StatementLineReader reader(text);
    for (StatementLine line; reader.next(line);) lines.push_back(line);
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
