/*
 * Splits text at CR or CR LF into views into it, and joins views back with CR LF after each one,
 * reserving the exact size first.
 */
#include "text/Lines.h"

#include "text/HugePages.h"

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
        // An LF right after the CR belongs to the same terminator: "a\r\nb" gives "a" and "b",
        // while "a\r" gives only "a".
        if (start < text.size() && text[start] == '\n') ++start;
    }
    return lines;
}

std::string joinWithCrLf(const std::vector<std::string_view>& lines) {
    std::size_t size = 0;
    for (const auto line : lines) size += line.size() + 2;
    std::string joined;
    reserveLargeText(joined, size);
    for (const auto line : lines) {
        joined += line;
        joined += "\r\n";
    }
    return joined;
}

}  // namespace relvo
