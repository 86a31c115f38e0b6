#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace relvo {

// Windows-1252 bytes to UTF-16. Lossless for all 256 byte values: the five bytes the code page
// leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 controls of the same number.
std::u16string decodeWindows1252(std::string_view bytes);

// UTF-16 back to Windows-1252 bytes; nothing when a character has no place in the code page,
// so that text is refused rather than silently changed.
std::optional<std::string> encodeWindows1252(std::u16string_view text);

// The byte of one Unicode character (a code point) in the code page; nothing when it has none.
std::optional<char> encodeWindows1252Character(char32_t character);

// How many bytes the character of one Windows-1252 byte takes in UTF-8: 1, 2 or 3.
std::size_t utf8SizeOfWindows1252(char byte);

// Windows-1252 bytes as UTF-8, every byte kept (the five undefined ones as their C1 controls).
std::string windows1252ToUtf8(std::string_view bytes);

}  // namespace relvo
