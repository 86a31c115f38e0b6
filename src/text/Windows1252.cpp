#include "text/Windows1252.h"

#include <array>

namespace relvo {
namespace {

// Characters of bytes 0x80 to 0x9F; the rest of the code page equals Latin-1.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

std::optional<char> encodeOne(char32_t character) {
    if (character < 0x80 || (character >= 0xA0 && character <= 0xFF)) return static_cast<char>(character);
    for (std::size_t index = 0; index < kHighControls.size(); ++index) {
        if (kHighControls[index] == character) return static_cast<char>(0x80 + index);
    }
    return std::nullopt;
}

bool isHighControlByte(unsigned char value) { return value >= 0x80 && value < 0xA0; }

// A character the byte of the same value does not stand for.
// Written with "|" rather than "||" so that the loops over it stay free of branches.
bool needsLookUp(char16_t character) { return (character >= 0x80 && character < 0xA0) | (character > 0xFF); }

}  // namespace

// Both directions copy every character as its own value first, a loop the compiler turns into
// vector instructions, then go back over the text only when it holds one of the 32 others.

std::u16string decodeWindows1252(std::string_view bytes) {
    std::u16string text(bytes.size(), u'\0');
    std::size_t highControls = 0;  // counted rather than flagged: a bool stops the vectorizer
    for (std::size_t index = 0; index < bytes.size(); ++index) {
        const auto value = static_cast<unsigned char>(bytes[index]);
        text[index] = value;
        highControls += isHighControlByte(value) ? 1 : 0;
    }
    if (highControls == 0) return text;
    for (std::size_t index = 0; index < bytes.size(); ++index) {
        const auto value = static_cast<unsigned char>(bytes[index]);
        if (isHighControlByte(value)) text[index] = kHighControls[value - 0x80];
    }
    return text;
}

std::optional<std::string> encodeWindows1252(std::u16string_view text) {
    std::string bytes(text.size(), '\0');
    std::size_t lookUps = 0;
    // Through a plain pointer: a char store through the string could change the string itself as
    // far as the compiler knows, which would keep the loop from being vectorized.
    char* const out = bytes.data();
    for (std::size_t index = 0; index < text.size(); ++index) {
        out[index] = static_cast<char>(text[index]);
        lookUps += needsLookUp(text[index]) ? 1 : 0;
    }
    if (lookUps == 0) return bytes;
    for (std::size_t index = 0; index < text.size(); ++index) {
        if (!needsLookUp(text[index])) continue;
        const auto byte = encodeOne(text[index]);
        if (!byte) return std::nullopt;
        bytes[index] = *byte;
    }
    return bytes;
}

std::optional<char> encodeWindows1252Character(char32_t character) { return encodeOne(character); }

std::size_t utf8SizeOfWindows1252(char byte) {
    const auto value = static_cast<unsigned char>(byte);
    if (value < 0x80) return 1;
    const char32_t character = value < 0xA0 ? kHighControls[value - 0x80] : value;
    return character < 0x800 ? 2 : 3;
}

std::string windows1252ToUtf8(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size() + bytes.size() / 8);
    for (const char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        if (value < 0x80) {
            text += byte;
            continue;
        }
        const char32_t character = value < 0xA0 ? kHighControls[value - 0x80] : value;
        if (character < 0x800) {
            text += static_cast<char>(0xC0 | (character >> 6));
        } else {
            text += static_cast<char>(0xE0 | (character >> 12));
            text += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
        }
        text += static_cast<char>(0x80 | (character & 0x3F));
    }
    return text;
}

}  // namespace relvo
