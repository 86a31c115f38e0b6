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

// The character of every byte, made once from the two ranges above.
constexpr std::array<char16_t, 256> makeDecodeTable() {
    std::array<char16_t, 256> table{};
    for (std::size_t byte = 0; byte < table.size(); ++byte) {
        table[byte] = byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : static_cast<char16_t>(byte);
    }
    return table;
}
constexpr std::array<char16_t, 256> kDecodeTable = makeDecodeTable();

std::optional<char> encodeOne(char16_t character) {
    if (character < 0x80 || (character >= 0xA0 && character <= 0xFF)) return static_cast<char>(character);
    for (std::size_t index = 0; index < kHighControls.size(); ++index) {
        if (kHighControls[index] == character) return static_cast<char>(0x80 + index);
    }
    return std::nullopt;
}

}  // namespace

std::u16string decodeWindows1252(std::string_view bytes) {
    std::u16string text(bytes.size(), u'\0');
    for (std::size_t index = 0; index < bytes.size(); ++index) {
        text[index] = kDecodeTable[static_cast<unsigned char>(bytes[index])];
    }
    return text;
}

std::optional<std::string> encodeWindows1252(std::u16string_view text) {
    std::string bytes(text.size(), '\0');
    for (std::size_t index = 0; index < text.size(); ++index) {
        const char16_t character = text[index];
        // Plain ASCII, by far the most common, skips the look-up.
        if (character < 0x80) {
            bytes[index] = static_cast<char>(character);
            continue;
        }
        const auto byte = encodeOne(character);
        if (!byte) return std::nullopt;
        bytes[index] = *byte;
    }
    return bytes;
}

}  // namespace relvo
