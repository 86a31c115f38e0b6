/*
 * Small helpers shared by the bank heading rules, used to read key-and-value lines, amounts and
 * account numbers from records already split into fields.
 */
#include "read/banks/HeadingLines.h"

#include "read/delimited/FieldText.h"
#include "text/Characters.h"

namespace relvo {
std::string_view trimmedField(std::string_view text) { return trimmed(text); }

// Rejoins the fields with one separator between them, with none before the first or after the
// last. For example, fields "Solde au 18/12/19" and "13,37 EUR" with ';' give "Solde au
// 18/12/19;13,37 EUR".
std::string recordText(const DelimitedRecord& record, char separator) {
    std::string text;
    for (std::size_t index = 0; index < record.fields.size(); ++index) {
        if (index > 0) text += separator;
        text += record.fields[index];
    }
    return text;
}

// The pointers refer into the caller's records and are only valid while that storage lives.
std::vector<const DelimitedRecord*> nonBlank(std::span<const DelimitedRecord> records) {
    std::vector<const DelimitedRecord*> kept;
    for (const DelimitedRecord& record : records) {
        if (!record.isBlank()) kept.push_back(&record);
    }
    return kept;
}

// Strips each suffix at most once, in this order, and trims again after each, so "12,50 EUR" is
// parsed as "12,50".
std::optional<DecimalAmount> amountWithCurrency(std::string_view text) {
    text = trimmed(text);
    for (const std::string_view currency : {std::string_view("EUR"), std::string_view("\x80")}) {
        if (text.ends_with(currency)) text = trimmed(text.substr(0, text.size() - currency.size()));
    }
    return parseAmount(text);
}

// Grows a prefix of the text one character at a time until its column key equals the key's. It
// gives up once the prefix's key grows longer, and the cost is quadratic in the text's length.
std::optional<std::string> afterKey(std::string_view text, std::string_view key) {
    const std::string wanted = columnKey(key);
    // The key's characters are matched one by one against the text's own, accents aside.
    for (std::size_t length = 0; length <= text.size(); ++length) {
        const std::string head = columnKey(text.substr(0, length));
        if (head == wanted) return std::string(trimmed(text.substr(length)));
        if (head.size() > wanted.size()) return std::nullopt;
    }
    return std::nullopt;
}

// Returns only the final run of ASCII digits after trimming. For example, "compte no 12345678"
// gives "12345678", and text ending in a non-digit gives an empty string.
std::string trailingDigits(std::string_view text) {
    text = trimmed(text);
    std::size_t start = text.size();
    while (start > 0 && text[start - 1] >= '0' && text[start - 1] <= '9') --start;
    return std::string(text.substr(start));
}

}  // namespace relvo
