/*
 * Replaces every occurrence of one string by another, either into a new string or, when both have
 * the same length, by overwriting the matches in place.
 */
#include "text/TextReplace.h"

#include <algorithm>
#include <functional>

namespace relvo {

std::string replaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    result.reserve(text.size());
    std::size_t start = 0;
    while (true) {
        // An empty `from` finds nothing, so the text comes back unchanged rather than the loop
        // never ending.
        const std::size_t found = from.empty() ? std::string_view::npos : text.find(from, start);
        if (found == std::string_view::npos) {
            result.append(text.substr(start));
            return result;
        }
        result.append(text.substr(start, found - start));
        result.append(to);
        start = found + from.size();
    }
}

void replaceAllInPlace(std::string& text, std::string_view from, std::string_view to) {
    if (from.empty() || to.size() != from.size()) return;
    // Boyer-Moore-Horspool: the tags replaced start with "<", which OFX text holds every few bytes.
    const std::boyer_moore_horspool_searcher searcher(from.begin(), from.end());
    auto position = text.begin();
    while (true) {
        position = searcher(position, text.end()).first;
        if (position == text.end()) return;
        // The search resumes just after the written replacement, so a replacement never takes part
        // in a later match.
        position = std::copy(to.begin(), to.end(), position);
    }
}

}  // namespace relvo
