#include "tsv/OperationFields.h"

#include <algorithm>
#include <array>

#include "text/ShortSearch.h"
#include "tsv/TsvStatement.h"

namespace relvo {
namespace {

constexpr std::string_view kChequeWording = "CHEQUE N\xB0";  // the degree sign is byte 0xB0

std::string_view reasonText(SkipReason reason) {
    switch (reason) {
        case SkipReason::tooFewFields:
            return "moins de trois champs (date, libellé, montant)";
        case SkipReason::noDate:
            return "pas de date JJ/MM/AAAA en début de ligne";
        case SkipReason::noAmountValue:
            return "montant vide ou qui n'est pas un nombre";
        case SkipReason::zeroAmount:
            return "montant nul";
    }
    return {};
}

// The bytes appendCleanLabel does not copy as they are.
constexpr auto kLabelByteNeedsWork = [] {
    std::array<bool, 256> table{};
    for (int value = 0; value < 256; ++value) {
        const char character = static_cast<char>(value);
        table[value] = character == '"' || character == '\n' || isUndecodableByte(character);
    }
    return table;
}();

}  // namespace

std::string skippedLinesText(const std::vector<SkippedLine>& skippedLines) {
    if (skippedLines.empty()) return {};
    const bool one = skippedLines.size() == 1;
    std::string text = std::to_string(skippedLines.size());
    text += one ? " ligne du relevé n'a pas été convertie :" : " lignes du relevé n'ont pas été converties :";
    for (const SkippedLine& skipped : skippedLines) {
        text += "\r\nligne ";
        text += std::to_string(skipped.lineNumber);
        text += " : ";
        text += reasonText(skipped.reason);
    }
    return text;
}

std::string_view cleanField(std::string_view field, std::string& buffer) {
    if (findEitherByte(field, '"', '\n', 0) == field.size()) return field;
    buffer.assign(field);
    std::replace(buffer.begin(), buffer.end(), '\n', ' ');
    std::erase(buffer, '"');
    return buffer;
}

std::string_view readDate(std::string_view dateField, std::string& buffer) {
    // A field of the ten characters of a date holds no quote nor LF: the usual case needs no cleaning.
    if (dateField.size() == 10 && isDateLine(dateField)) return dateField;
    const std::string_view date = cleanField(dateField, buffer);
    return isDateLine(date) ? date : std::string_view();
}

bool readAmount(std::string_view amountField, std::string& buffer, DecimalAmount& amount) {
    // A quote or a LF makes any amount unreadable, so the field is cleaned only when read as it is fails.
    if (parseAmount(amountField, amount)) return true;
    const std::string_view cleaned = cleanField(amountField, buffer);
    if (cleaned.data() == amountField.data()) return false;  // nothing was taken out
    return parseAmount(cleaned, amount);
}

void appendCleanLabel(std::string& text, std::string_view label) {
    // Most labels need nothing, and go in at once after one look at each byte.
    if (std::none_of(label.begin(), label.end(),
                     [](char c) { return kLabelByteNeedsWork[static_cast<unsigned char>(c)]; })) {
        text += label;
        return;
    }
    for (const char character : label) {
        if (character == '"') continue;
        text += character == '\n' ? ' ' : isUndecodableByte(character) ? '?' : character;
    }
}

std::string_view chequeNumberOf(std::string_view cleanLabel) {
    if (!cleanLabel.starts_with(kChequeWording)) return {};
    std::string_view rest = cleanLabel.substr(kChequeWording.size());
    rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
    const auto digitsEnd = std::find_if(rest.begin(), rest.end(), [](char c) { return c < '0' || c > '9'; });
    return rest.substr(0, static_cast<std::size_t>(digitsEnd - rest.begin()));
}

}  // namespace relvo
