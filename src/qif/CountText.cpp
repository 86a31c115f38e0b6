/*
 * Parses the text of a count box. Both functions first trim spaces and tabs at either end.
 * isWholeNumberText checks only the shape, while readCountText also needs the value to fit 16
 * bits.
 */
#include "qif/CountText.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

namespace relvo {
namespace {

bool isBlank(char character) { return character == ' ' || character == '\t'; }

std::string_view withoutBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

bool isWholeNumberText(std::string_view text) {
    text = withoutBlanks(text);
    // A lone "-" becomes empty and fails. "--5" keeps one "-" after the strip and fails the digit
    // test.
    if (!text.empty() && text.front() == '-') text.remove_prefix(1);
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int readCountText(std::string_view text) {
    text = withoutBlanks(text);
    // from_chars takes a leading "-" but no "+", as wanted here.
    std::int16_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "12a" stops at 'a' and fails the end check. "40000" gives result_out_of_range. An empty text
    // gives invalid_argument. All three read as 0.
    if (error != std::errc() || end != text.data() + text.size()) return 0;
    return value;
}

}  // namespace relvo
