#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "statement/CalendarDate.h"
#include "statement/DecimalAmount.h"

namespace relvo {

// Reading the fields of a bank's delimited file, all in Windows-1252.

// The field as column names and key words are compared: letters without accents and in lower
// case, "œ" as "oe", spaces (NBSP included) and line breaks as single spaces, none at either end.
std::string columnKey(std::string_view field);

// HTML character references made characters: the named ones of Latin-1 and "&amp;" etc., and
// numeric ones ("&#233;", "&#xE9;") of a character Windows-1252 holds; any other one stays as written.
std::string decodeHtmlEntities(std::string_view text);

// A text as the writers take it: line breaks and runs of spaces made one space, none at either
// end, and every byte an importer cannot decode made "?". An account's number is read so, that a
// line end in it never reaches a QIF or OFX line.
std::string cleanText(std::string_view text);

// A label as the writers take it: HTML references decoded once (a literal "&amp;lt;" stays
// "&lt;"), line breaks and runs of spaces made one space, none at either end, and every byte an
// importer cannot decode made "?".
std::string cleanLabel(std::string_view text);

// The same for a text its bank escapes twice ("Cr&amp;eacute;dit"): HTML references decoded twice.
std::string cleanTwiceEscapedLabel(std::string_view text);

// How a layout writes its dates. A time may follow the date ("2024-01-05 14:00:40").
enum class DateForm {
    dayMonthYear,        // 31/12/2024
    dayMonthShortYear,   // 31/12/24: 69 to 99 are 1969 to 1999, 00 to 68 are 2000 to 2068
    yearMonthDay,        // 2024-12-31
    dayMonthYearDashes,  // 31-12-2024
    dayFirstOrIsoDate,   // 31/12/2024 or 2024-12-31, either in one file
    dayMonthAnyYear,     // 31/12/2024 or 31/12/24
};

// The date the field holds in that form (spaces around it allowed); nothing for any other text or
// a day that does not exist.
std::optional<CalendarDate> readDate(std::string_view field, DateForm form);

// The amount the field holds with that decimal mark: an optional sign, digits grouped by spaces,
// non-breaking spaces or not at all, 0 to any decimals. With "." as the mark, a comma makes the
// text unreadable. Nothing for any other text.
std::optional<DecimalAmount> readAmount(std::string_view field, char decimalMark);

// The amount with its sign turned over.
DecimalAmount negated(DecimalAmount amount);

}  // namespace relvo
