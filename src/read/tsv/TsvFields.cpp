/*
 * Reads the fields of the TAB export and derives what the label says. A line's date field is first
 * checked for the DD/MM/YYYY shape, then for being a real day, before dateAtStart builds the date
 * from its digits. Quoted fields are found with closingQuote and stripped by cleanField or
 * assignCleanField. The clean label then passes through makeDecodable before chequeNumberOf and
 * operationKindOf read its start.
 */
#include "read/tsv/TsvFields.h"

#include <algorithm>

#include "text/Characters.h"

namespace relvo {
namespace {

constexpr std::string_view kChequeWording = "CHEQUE N\xB0";  // the degree sign is byte 0xB0

// Expects two digit characters: "07" gives 0*10 + 7 = 7.
int twoDigits(std::string_view text) { return (text[0] - '0') * 10 + (text[1] - '0'); }

}  // namespace

bool startsWithDateShape(std::string_view text) {
    constexpr std::string_view kShape = "00/00/0000";
    if (text.size() < kShape.size()) return false;
    for (std::size_t position = 0; position < kShape.size(); ++position) {
        // Slash positions need a slash and the others any digit, so "99/99/0000" fits the shape.
        const bool fits = kShape[position] == '/' ? text[position] == '/' : isDigit(text[position]);
        if (!fits) return false;
    }
    return true;
}

bool isDateLine(std::string_view text) {
    if (!startsWithDateShape(text)) return false;
    const CalendarDate date = dateAtStart(text);
    return isRealDate(date.year, date.month, date.day);
}

std::size_t closingQuote(std::string_view text, std::size_t open) {
    for (std::size_t quote = text.find('"', open + 1); quote != std::string_view::npos;
         quote = text.find('"', quote + 2)) {
        // The search steps by two past a doubled quote: in `"a""b"` opened at 0, the quote at 2 is
        // followed by one, so the search resumes at 4 and returns 5.
        if (quote + 1 == text.size() || text[quote + 1] != '"') return quote;
    }
    return std::string_view::npos;
}

CalendarDate dateAtStart(std::string_view text) {
    // The year comes from four digits as two pairs: "15/04/2024" gives 20*100 + 24 = 2024, month 4
    // and day 15.
    return {twoDigits(text.substr(6, 2)) * 100 + twoDigits(text.substr(8, 2)), twoDigits(text.substr(3, 2)),
            twoDigits(text.substr(0, 2))};
}

std::string cleanField(std::string_view field) {
    std::string clean;
    assignCleanField(clean, field);
    return clean;
}

void assignCleanField(std::string& clean, std::string_view field) {
    clean.assign(field);
    // Most fields hold neither: they are taken as they are.
    if (field.find('"') == std::string_view::npos && field.find('\n') == std::string_view::npos) return;
    std::replace(clean.begin(), clean.end(), '\n', ' ');
    std::erase(clean, '"');
}

void makeDecodable(std::string& label) {
    // One pass, the test inlined: every label of the statement goes through here.
    for (char& byte : label) {
        if (byte >= ' ' && byte <= '~') continue;  // printable ASCII, most of a label
        // A TAB a quoted label holds separates words, as the other readers' labels read it.
        if (byte == '\t') {
            byte = ' ';
        } else if (isUndecodableByte(byte)) {
            byte = '?';
        }
    }
}

std::string_view chequeNumberOf(std::string_view label) {
    if (!label.starts_with(kChequeWording)) return {};
    std::string_view rest = label.substr(kChequeWording.size());
    // With nothing but spaces, find_first_not_of gives npos and the min clears the whole rest.
    rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
    const auto digitsEnd = std::find_if(rest.begin(), rest.end(), [](char c) { return !isDigit(c); });
    return rest.substr(0, static_cast<std::size_t>(digitsEnd - rest.begin()));
}

OperationKind operationKindOf(std::string_view label) {
    // "CARTEBLEUE COTISATION" has no space after CARTE and falls through to other.
    if (label.starts_with("CARTE ")) return OperationKind::cardWithdrawal;
    if (label.starts_with("CHEQUE")) return OperationKind::cheque;
    if (label.starts_with("DEBIT CARTE BANCAIRE")) return OperationKind::cardPayment;
    return OperationKind::other;
}

}  // namespace relvo
