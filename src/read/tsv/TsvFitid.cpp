#include "read/tsv/TsvFitid.h"

namespace relvo {
namespace {

// The label's text without the double quotes a spreadsheet or the bank put around it.
std::string unquotedLabel(std::string_view field) {
    if (field.size() < 2 || field.front() != '"' || field.back() != '"') return std::string(field);
    std::string text;
    const std::string_view inside = field.substr(1, field.size() - 2);
    for (std::size_t index = 0; index < inside.size(); ++index) {
        text += inside[index];
        // Two quotes in a row stand for one.
        if (inside[index] == '"' && index + 1 < inside.size() && inside[index + 1] == '"') ++index;
    }
    return text;
}

void appendBankLabel(std::string& source, std::string_view labelField) {
    // Most labels are neither quoted nor over two lines: they are written as they are.
    const bool quoted = labelField.size() >= 2 && labelField.front() == '"' && labelField.back() == '"';
    if (!quoted && labelField.find('\n') == std::string_view::npos) {
        source += labelField;
        return;
    }
    const std::string label = unquotedLabel(labelField);
    if (label.find('\n') == std::string::npos) {
        source += label;
        return;
    }
    source += '"';
    for (const char c : label) {
        source += c;
        if (c == '"') source += '"';
    }
    source += '"';
}

void appendBankAmount(std::string& source, const DecimalAmount& amount) {
    if (amount.negative) source += '-';
    source += amount.integerDigits.empty() ? std::string_view("0") : std::string_view(amount.integerDigits);
    source += ',';
    std::string_view decimals = amount.fractionDigits;
    while (decimals.size() > 2 && decimals.back() == '0') decimals.remove_suffix(1);
    source += decimals;
    for (std::size_t count = decimals.size(); count < 2; ++count) source += '0';
}

}  // namespace

std::string tsvFitidSource(const CalendarDate& date, std::string_view labelField, const DecimalAmount& amount) {
    std::string source;
    source.reserve(labelField.size() + 40);
    source += dayMonthYear(date);
    source += '\t';
    appendBankLabel(source, labelField);
    source += '\t';
    appendBankAmount(source, amount);
    return source;
}

}  // namespace relvo
