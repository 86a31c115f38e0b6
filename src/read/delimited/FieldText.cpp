#include "read/delimited/FieldText.h"

#include <array>
#include <utility>

#include "statement/Statement.h"
#include "text/Characters.h"

namespace relvo {
namespace {

// The letter without its accent, for the accented letters of Windows-1252; 0 for any other byte.
char unaccented(unsigned char byte) {
    if (byte >= 0xC0 && byte <= 0xC5) return 'a';
    if (byte >= 0xE0 && byte <= 0xE5) return 'a';
    if (byte == 0xC7 || byte == 0xE7) return 'c';
    if ((byte >= 0xC8 && byte <= 0xCB) || (byte >= 0xE8 && byte <= 0xEB)) return 'e';
    if ((byte >= 0xCC && byte <= 0xCF) || (byte >= 0xEC && byte <= 0xEF)) return 'i';
    if (byte == 0xD1 || byte == 0xF1) return 'n';
    if ((byte >= 0xD2 && byte <= 0xD6) || (byte >= 0xF2 && byte <= 0xF6)) return 'o';
    if ((byte >= 0xD9 && byte <= 0xDC) || (byte >= 0xF9 && byte <= 0xFC)) return 'u';
    if (byte == 0xDD || byte == 0xFD || byte == 0xFF || byte == 0x9F) return 'y';
    return 0;
}

bool isSpaceLike(char character) {
    return character == ' ' || character == '\xA0' || character == '\n' || character == '\r' || character == '\t';
}

// Named references a bank's HTML-escaped text holds, with their Windows-1252 bytes.
constexpr std::array<std::pair<std::string_view, char>, 38> kNamedReferences = {{
    {"amp", '&'},      {"lt", '<'},        {"gt", '>'},        {"quot", '"'},      {"apos", '\''},
    {"nbsp", '\xA0'},  {"euro", '\x80'},   {"deg", '\xB0'},    {"agrave", '\xE0'}, {"aacute", '\xE1'},
    {"acirc", '\xE2'}, {"auml", '\xE4'},   {"ccedil", '\xE7'}, {"egrave", '\xE8'}, {"eacute", '\xE9'},
    {"ecirc", '\xEA'}, {"euml", '\xEB'},   {"icirc", '\xEE'},  {"iuml", '\xEF'},   {"ocirc", '\xF4'},
    {"ouml", '\xF6'},  {"ugrave", '\xF9'}, {"ucirc", '\xFB'},  {"uuml", '\xFC'},   {"Agrave", '\xC0'},
    {"Acirc", '\xC2'}, {"Ccedil", '\xC7'}, {"Egrave", '\xC8'}, {"Eacute", '\xC9'}, {"Ecirc", '\xCA'},
    {"Euml", '\xCB'},  {"Icirc", '\xCE'},  {"Iuml", '\xCF'},   {"Ocirc", '\xD4'},  {"Ugrave", '\xD9'},
    {"Ucirc", '\xDB'}, {"oelig", '\x9C'},  {"OElig", '\x8C'},
}};

// The byte of a numeric reference's code point in Windows-1252; nothing when it has none there.
std::optional<char> windows1252Byte(unsigned long codePoint) {
    if (codePoint == 0x20AC) return '\x80';
    if (codePoint == 0x0153) return '\x9C';
    if (codePoint == 0x0152) return '\x8C';
    if (codePoint >= 0x20 && codePoint < 0x7F) return static_cast<char>(codePoint);
    if (codePoint >= 0xA0 && codePoint <= 0xFF) return static_cast<char>(codePoint);
    return std::nullopt;
}

// The character of the reference that starts at `at` (on "&") and its length; nothing for text
// that is no reference Relvo knows.
std::optional<std::pair<char, std::size_t>> referenceAt(std::string_view text, std::size_t at) {
    const std::size_t end = text.find(';', at);
    if (end == std::string_view::npos || end - at > 10) return std::nullopt;
    const std::string_view name = text.substr(at + 1, end - at - 1);
    if (name.size() >= 2 && name[0] == '#') {
        const bool hex = name[1] == 'x' || name[1] == 'X';
        const std::string_view digits = name.substr(hex ? 2 : 1);
        if (digits.empty()) return std::nullopt;
        unsigned long codePoint = 0;
        for (const char character : digits) {
            int value = -1;
            if (isDigit(character)) value = character - '0';
            if (hex && character >= 'a' && character <= 'f') value = character - 'a' + 10;
            if (hex && character >= 'A' && character <= 'F') value = character - 'A' + 10;
            if (value < 0) return std::nullopt;
            codePoint = codePoint * (hex ? 16 : 10) + static_cast<unsigned long>(value);
        }
        const auto byte = windows1252Byte(codePoint);
        if (!byte) return std::nullopt;
        return std::pair{*byte, end - at + 1};
    }
    for (const auto& [reference, byte] : kNamedReferences) {
        if (reference == name) return std::pair{byte, end - at + 1};
    }
    return std::nullopt;
}

// One way of writing a date: its length, its separator and where the two stand, and where the day,
// the month and the year start.
struct DateShape {
    std::size_t length;
    char separator;
    std::size_t firstSeparatorAt, secondSeparatorAt;
    std::size_t dayAt, monthAt, yearAt, yearDigits;
};

constexpr DateShape kDayMonthYear{10, '/', 2, 5, 0, 3, 6, 4};        // 31/12/2024
constexpr DateShape kDayMonthShortYear{8, '/', 2, 5, 0, 3, 6, 2};    // 31/12/24
constexpr DateShape kYearMonthDay{10, '-', 4, 7, 8, 5, 0, 4};        // 2024-12-31
constexpr DateShape kDayMonthYearDashes{10, '-', 2, 5, 0, 3, 6, 4};  // 31-12-2024

// The shapes each form accepts. No two shapes of a form fit the same text, so their order does not matter.
struct FormShapes {
    DateForm form;
    std::array<const DateShape*, 2> shapes;
};

constexpr FormShapes kFormShapes[] = {
    {DateForm::dayMonthYear, {&kDayMonthYear, nullptr}},
    {DateForm::dayMonthShortYear, {&kDayMonthShortYear, nullptr}},
    {DateForm::yearMonthDay, {&kYearMonthDay, nullptr}},
    {DateForm::dayMonthYearDashes, {&kDayMonthYearDashes, nullptr}},
    {DateForm::dayFirstOrIsoDate, {&kDayMonthYear, &kYearMonthDay}},
    {DateForm::dayMonthAnyYear, {&kDayMonthYear, &kDayMonthShortYear}},
};

// The field without the spaces around it and without a time after the date ("2024-01-05 14:00:40");
// nothing when what follows the date is not a time of digits and ":".
std::optional<std::string_view> datePart(std::string_view field) {
    while (!field.empty() && isSpaceLike(field.front())) field.remove_prefix(1);
    while (!field.empty() && isSpaceLike(field.back())) field.remove_suffix(1);
    const std::size_t space = field.find(' ');
    if (space == std::string_view::npos) return field;
    for (const char character : field.substr(space + 1)) {
        if (!isDigit(character) && character != ':') return std::nullopt;
    }
    return field.substr(0, space);
}

bool fits(std::string_view date, const DateShape& shape) {
    return date.size() == shape.length && date[shape.firstSeparatorAt] == shape.separator &&
           date[shape.secondSeparatorAt] == shape.separator;
}

// The number the digits at `at` write; nothing when one of them is no digit.
std::optional<int> numberAt(std::string_view date, std::size_t at, std::size_t digits) {
    int value = 0;
    for (const char character : date.substr(at, digits)) {
        if (!isDigit(character)) return std::nullopt;
        value = value * 10 + (character - '0');
    }
    return value;
}

// The date a text of that shape writes; nothing when a part is no number or the day does not exist.
std::optional<CalendarDate> dateIn(std::string_view date, const DateShape& shape) {
    const auto day = numberAt(date, shape.dayAt, 2);
    const auto month = numberAt(date, shape.monthAt, 2);
    auto year = numberAt(date, shape.yearAt, shape.yearDigits);
    if (!day || !month || !year) return std::nullopt;
    // A year of two digits is read as strptime's %y reads it: 69 to 99 are 1969 to 1999, 00 to 68
    // are 2000 to 2068, so that "31/12/99" is never a day seventy years ahead.
    if (shape.yearDigits == 2) *year += *year >= 69 ? 1900 : 2000;
    if (!isRealDate(*year, *month, *day)) return std::nullopt;
    return CalendarDate{*year, *month, *day};
}

}  // namespace

std::string columnKey(std::string_view field) {
    std::string key;
    key.reserve(field.size());  // a key is hardly ever longer than its field: it grows without moving
    bool pendingSpace = false;
    for (const char character : field) {
        if (isSpaceLike(character)) {
            pendingSpace = !key.empty();
            continue;
        }
        if (pendingSpace) key += ' ';
        pendingSpace = false;
        const auto byte = static_cast<unsigned char>(character);
        if (const char letter = unaccented(byte)) {
            key += letter;
        } else if (byte == 0x9C || byte == 0x8C) {
            key += "oe";
        } else if (character >= 'A' && character <= 'Z') {
            key += static_cast<char>(character - 'A' + 'a');
        } else {
            key += character;
        }
    }
    return key;
}

std::string decodeHtmlEntities(std::string_view text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        if (text[at] == '&') {
            if (const auto reference = referenceAt(text, at)) {
                decoded += reference->first;
                at += reference->second;
                continue;
            }
        }
        decoded += text[at++];
    }
    return decoded;
}

std::string cleanText(std::string_view text) {
    std::string label;
    label.reserve(text.size());
    bool pendingSpace = false;
    for (const char character : text) {
        if (isSpaceLike(character) && character != '\xA0') {
            pendingSpace = !label.empty();
            continue;
        }
        if (pendingSpace) label += ' ';
        pendingSpace = false;
        label += isUndecodableByte(character) ? '?' : character;
    }
    return label;
}

std::string cleanLabel(std::string_view text) {
    if (text.find('&') == std::string_view::npos) return cleanText(text);
    return cleanText(decodeHtmlEntities(text));
}

std::string cleanTwiceEscapedLabel(std::string_view text) {
    if (text.find('&') == std::string_view::npos) return cleanText(text);
    return cleanText(decodeHtmlEntities(decodeHtmlEntities(text)));
}

std::optional<CalendarDate> readDate(std::string_view field, DateForm form) {
    const auto date = datePart(field);
    if (!date) return std::nullopt;
    for (const FormShapes& entry : kFormShapes) {
        if (entry.form != form) continue;
        for (const DateShape* shape : entry.shapes) {
            if (shape != nullptr && fits(*date, *shape)) return dateIn(*date, *shape);
        }
    }
    return std::nullopt;
}

std::optional<DecimalAmount> readAmount(std::string_view field, char decimalMark) {
    if (decimalMark == ',') return parseAmount(field);
    if (field.find(',') != std::string_view::npos) return std::nullopt;
    std::string withComma(field);
    for (char& character : withComma) {
        if (character == '.') character = ',';
    }
    return parseAmount(withComma);
}

DecimalAmount negated(DecimalAmount amount) {
    amount.negative = !amount.negative && !amount.isZero();
    return amount;
}

}  // namespace relvo
