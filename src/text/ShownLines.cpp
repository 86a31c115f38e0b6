/*
 * Splits a text into its shown lines: shownLines cuts at each break that shownLineBreakLength
 * measures and leaves the breaks out.
 */
#include "text/ShownLines.h"

namespace relvo {

std::size_t shownLineBreakLength(std::string_view text, std::size_t index) {
    if (text[index] == '\n') return 1;
    if (text[index] != '\r') return 0;
    // The longest break is tried first, so "\r\r\n" ends one line, not two.
    if (text.substr(index, 3) == "\r\r\n") return 3;
    if (text.substr(index, 2) == "\r\n") return 2;
    return 1;
}

std::vector<std::string_view> shownLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    std::size_t index = 0;
    while (index < text.size()) {
        const std::size_t breakLength = shownLineBreakLength(text, index);
        if (breakLength == 0) {
            ++index;
            continue;
        }
        lines.push_back(text.substr(start, index - start));
        index += breakLength;
        start = index;
    }
    // A text ending in a break leaves start at its size, so no empty last line is added.
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

}  // namespace relvo
