#include "text/StatementText.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>

#include "text/FileIo.h"
#include "text/Windows1252.h"

namespace relvo {
namespace {

constexpr char32_t kNotACharacter = 0xFFFD;
constexpr std::size_t kLargestBytesPerCharacter = 4;  // a UTF-8 sequence or a UTF-16 surrogate pair
constexpr std::size_t kListedReplacements = 20;

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the valid UTF-8 sequence at `position` (1 for ASCII) and its character; 0 when the
// bytes there are not one (a stray continuation, an overlong form, a surrogate, beyond U+10FFFF).
std::size_t utf8Sequence(std::string_view bytes, std::size_t position, char32_t& character) {
    const auto lead = static_cast<unsigned char>(bytes[position]);
    if (lead < 0x80) {
        character = lead;
        return 1;
    }
    std::size_t length = 0;
    unsigned char lowest = 0x80;
    unsigned char highest = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        character = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        character = lead & 0x0F;
        if (lead == 0xE0) lowest = 0xA0;
        if (lead == 0xED) highest = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        character = lead & 0x07;
        if (lead == 0xF0) lowest = 0x90;
        if (lead == 0xF4) highest = 0x8F;
    } else {
        return 0;
    }
    if (position + length > bytes.size()) return 0;
    const auto second = static_cast<unsigned char>(bytes[position + 1]);
    if (second < lowest || second > highest) return 0;
    for (std::size_t index = 1; index < length; ++index) {
        const auto byte = static_cast<unsigned char>(bytes[position + index]);
        if (!isContinuation(byte)) return 0;
        character = (character << 6) | (byte & 0x3F);
    }
    return length;
}

// UTF-8 but for a few bytes: at least one character beyond ASCII, and fewer bytes that are no
// UTF-8 than such characters. A French text in Windows-1252 has about one byte that is no UTF-8 for
// each accented letter, and almost never a pair of bytes that reads as UTF-8 ("\xC3\xA9", "Ã©"), so
// it is never taken for UTF-8; a UTF-8 text with a stray byte or two stays UTF-8.
bool isMostlyUtf8(std::string_view bytes) {
    std::size_t multiByte = 0;
    std::size_t invalid = 0;
    char32_t character = 0;
    for (std::size_t position = 0; position < bytes.size();) {
        // Most of a statement is ASCII: eight such bytes are passed over at once.
        std::uint64_t eight = 0;
        if (position + sizeof eight <= bytes.size()) {
            std::memcpy(&eight, bytes.data() + position, sizeof eight);
            if ((eight & 0x8080808080808080U) == 0) {
                position += sizeof eight;
                continue;
            }
        }
        const std::size_t length = utf8Sequence(bytes, position, character);
        if (length == 0) {
            ++invalid;  // decodeUtf8 reads the byte as U+FFFD and goes on at the next one
            ++position;
        } else {
            multiByte += length > 1 ? 1 : 0;
            position += length;
        }
    }
    return multiByte > 0 && invalid < multiByte;
}

// Appends characters as Windows-1252 bytes, "?" for those the code page lacks, and keeps the
// line number of each replacement.
class Windows1252Writer {
public:
    explicit Windows1252Writer(StatementText& statement) : statement_(statement) {}

    void append(char32_t character) {
        char byte = '?';
        if (const auto encoded = encodeWindows1252Character(character)) {
            byte = *encoded;
        } else {
            statement_.replacedCharacters.push_back({lineNumber_, character});
        }
        if (byte == '\r' || (byte == '\n' && previous_ != '\r')) ++lineNumber_;
        previous_ = byte;
        statement_.text += byte;
    }

private:
    StatementText& statement_;
    int lineNumber_ = 1;
    char previous_ = '\0';
};

void decodeUtf8(std::string_view bytes, StatementText& statement) {
    statement.text.reserve(bytes.size());
    Windows1252Writer writer(statement);
    char32_t character = 0;
    for (std::size_t position = 0; position < bytes.size();) {
        const std::size_t length = utf8Sequence(bytes, position, character);
        writer.append(length == 0 ? kNotACharacter : character);
        position += length == 0 ? 1 : length;
    }
}

void decodeUtf16(std::string_view bytes, bool bigEndian, StatementText& statement) {
    statement.text.reserve(bytes.size() / 2);
    Windows1252Writer writer(statement);
    const auto unitAt = [&](std::size_t position) {
        const auto first = static_cast<unsigned char>(bytes[position]);
        const auto second = static_cast<unsigned char>(bytes[position + 1]);
        return static_cast<char32_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
    };
    std::size_t position = 0;
    for (; position + 1 < bytes.size(); position += 2) {
        const char32_t unit = unitAt(position);
        const bool high = unit >= 0xD800 && unit <= 0xDBFF;
        const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
        if (high && position + 3 < bytes.size()) {
            const char32_t next = unitAt(position + 2);
            if (next >= 0xDC00 && next <= 0xDFFF) {
                writer.append(0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
                position += 2;
                continue;
            }
        }
        writer.append(high || low ? kNotACharacter : unit);
    }
    if (position < bytes.size()) writer.append(kNotACharacter);  // an odd last byte
}

void appendUtf8(std::string& text, char32_t character) {
    if (character < 0x80) {
        text += static_cast<char>(character);
    } else if (character < 0x800) {
        text += static_cast<char>(0xC0 | (character >> 6));
        text += static_cast<char>(0x80 | (character & 0x3F));
    } else if (character < 0x10000) {
        text += static_cast<char>(0xE0 | (character >> 12));
        text += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (character & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (character >> 18));
        text += static_cast<char>(0x80 | ((character >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (character & 0x3F));
    }
}

// "Ligne 3 : « ł » (U+0142)", or the bytes that are no character.
std::string replacementLine(const ReplacedCharacter& replaced) {
    std::string line = "Ligne " + std::to_string(replaced.lineNumber) + " : ";
    if (replaced.character == kNotACharacter) return line + "octets qui ne forment pas un caractère";
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(replaced.character));
    if (replaced.character < 0xA0) return line + code;  // a control character shows nothing
    line += "« ";
    appendUtf8(line, replaced.character);
    return line + " » (" + code + ")";
}

// The byte order of UTF-16 written without its BOM, as some programs save a text: nothing for
// other bytes. A statement's first characters are mostly ASCII, each a byte and a NUL in UTF-16,
// and no Windows-1252 or UTF-8 text holds a NUL: at least three characters in four with a NUL
// on the same side, and none with it on the other, is UTF-16.
std::optional<bool> utf16WithoutBomIsBigEndian(std::string_view bytes) {
    const std::size_t pairs = std::min<std::size_t>(bytes.size(), 512) / 2;
    if (pairs < 2) return std::nullopt;
    std::size_t nulFirst = 0;
    std::size_t nulSecond = 0;
    for (std::size_t pair = 0; pair < pairs; ++pair) {
        const bool first = bytes[2 * pair] == '\0';
        const bool second = bytes[2 * pair + 1] == '\0';
        if (first && !second) ++nulFirst;
        if (second && !first) ++nulSecond;
    }
    if (nulFirst * 4 >= pairs * 3 && nulSecond == 0) return true;
    if (nulSecond * 4 >= pairs * 3 && nulFirst == 0) return false;
    return std::nullopt;
}

// decodeStatementText taking the bytes over: a Windows-1252 file's bytes become the text without a copy.
StatementText decodeOwnedBytes(std::string&& bytes) {
    StatementText statement;
    const std::string_view view = bytes;
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
        const bool bigEndian = view[0] == '\xFE';
        statement.encoding = bigEndian ? StatementEncoding::utf16BigEndian : StatementEncoding::utf16LittleEndian;
        decodeUtf16(view.substr(2), bigEndian, statement);
    } else if (const auto bigEndian = utf16WithoutBomIsBigEndian(view)) {
        statement.encoding = *bigEndian ? StatementEncoding::utf16BigEndian : StatementEncoding::utf16LittleEndian;
        decodeUtf16(view, *bigEndian, statement);
    } else if (bytes.starts_with("\xEF\xBB\xBF")) {
        statement.encoding = StatementEncoding::utf8WithBom;
        decodeUtf8(view.substr(3), statement);
    } else if (isMostlyUtf8(view)) {
        statement.encoding = StatementEncoding::utf8;
        decodeUtf8(view, statement);
    } else {
        statement.text = std::move(bytes);  // the bank's own encoding: the bytes are the text
    }
    return statement;
}

}  // namespace

std::string_view statementEncodingName(StatementEncoding encoding) {
    switch (encoding) {
        case StatementEncoding::windows1252:
            return "Windows-1252";
        case StatementEncoding::utf8:
            return "UTF-8";
        case StatementEncoding::utf8WithBom:
            return "UTF-8 avec BOM";
        case StatementEncoding::utf16LittleEndian:
        case StatementEncoding::utf16BigEndian:
            return "UTF-16";
    }
    return {};
}

StatementText decodeStatementText(std::string_view bytes) { return decodeOwnedBytes(std::string(bytes)); }

StatementReading readStatementText(const std::filesystem::path& path, std::optional<std::uintmax_t> sizeLimit) {
    StatementReading reading;
    if (sizeLimit) {
        // A file too large in any encoding is refused before it is read.
        const auto size = regularFileSize(path);
        if (!size || *size > *sizeLimit * kLargestBytesPerCharacter + 3) {
            reading.kind = StatementReading::Kind::TooLarge;
            return reading;
        }
    }
    auto bytes = readFileBytes(path);
    if (!bytes) {
        reading.kind = StatementReading::Kind::CannotOpen;
        reading.readError = bytes.error();
        return reading;
    }
    reading.statement = decodeOwnedBytes(std::move(*bytes));
    if (sizeLimit && reading.statement.text.size() > *sizeLimit) {
        reading.kind = StatementReading::Kind::TooLarge;
        reading.statement = {};
    }
    return reading;
}

std::optional<std::string> replacedCharactersWarning(const std::vector<ReplacedCharacter>& replaced) {
    if (replaced.empty()) return std::nullopt;
    const bool one = replaced.size() == 1;
    std::string text = std::to_string(replaced.size());
    text += one ? " caractère du relevé n'existe pas en Windows-1252 : il a été remplacé par « ? »."
                : " caractères du relevé n'existent pas en Windows-1252 : ils ont été remplacés par « ? ».";
    for (std::size_t index = 0; index < replaced.size() && index < kListedReplacements; ++index) {
        text += "\r\n";
        text += replacementLine(replaced[index]);
    }
    if (replaced.size() > kListedReplacements) {
        text += "\r\n... et " + std::to_string(replaced.size() - kListedReplacements) + " autres.";
    }
    return text;
}

}  // namespace relvo
