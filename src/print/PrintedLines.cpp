#include "print/PrintedLines.h"

#include <algorithm>

namespace relvo {
namespace {

constexpr std::size_t kTabColumns = 8;

// Where the piece of `text` that fits in `width` columns ends: after its last word that fits,
// or at the width itself when no space leaves room for a word.
std::size_t pieceEnd(std::string_view text, std::size_t width) {
    const std::size_t lastSpace = text.rfind(' ', width);
    if (lastSpace == std::string_view::npos) return width;
    const std::size_t end = text.find_last_not_of(' ', lastSpace);
    return end == std::string_view::npos ? width : end + 1;
}

}  // namespace

std::string expandTabs(std::string_view line) {
    std::string expanded;
    expanded.reserve(line.size());
    for (const char c : line) {
        if (c != '\t') {
            expanded.push_back(c);
            continue;
        }
        expanded.append(kTabColumns - expanded.size() % kTabColumns, ' ');
    }
    return expanded;
}

std::vector<std::string> wrapPrintedLine(std::string_view line, std::size_t columns) {
    const std::string expanded = expandTabs(line);
    std::string_view rest = expanded;
    // On a page too narrow for the indent, continuations start at the margin.
    const std::size_t indent = columns > 2 * kContinuationIndent ? kContinuationIndent : 0;
    const std::size_t firstWidth = std::max<std::size_t>(columns, 1);
    std::vector<std::string> pieces;
    while (true) {
        const bool first = pieces.empty();
        const std::size_t width = first ? firstWidth : firstWidth - indent;
        const std::string prefix(first ? 0 : indent, ' ');
        if (rest.size() <= width) {
            pieces.push_back(prefix + std::string(rest));
            return pieces;
        }
        const std::size_t end = pieceEnd(rest, width);
        pieces.push_back(prefix + std::string(rest.substr(0, end)));
        const std::size_t next = rest.find_first_not_of(' ', end);
        if (next == std::string_view::npos) return pieces;
        rest.remove_prefix(next);
    }
}

}  // namespace relvo
