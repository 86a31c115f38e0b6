#pragma once

#include <string_view>

namespace relvo {

// "0" to "9", whatever the locale (std::isdigit depends on it).
constexpr bool isDigit(char character) { return character >= '0' && character <= '9'; }

// Not empty, and "0" to "9" only.
constexpr bool allDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// What pads a field's value in a bank's export: spaces and Windows-1252 no-break spaces (0xA0).
inline constexpr std::string_view kFieldPadding = " \xA0";

// `text` without the characters of `padding` at its start and its end.
constexpr std::string_view trimmed(std::string_view text, std::string_view padding = kFieldPadding) {
    const std::size_t first = text.find_first_not_of(padding);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(padding) - first + 1);
}

}  // namespace relvo
