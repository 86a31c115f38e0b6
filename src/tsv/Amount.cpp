#include "tsv/Amount.h"

#include <algorithm>

namespace relvo {
namespace {

constexpr char kNoBreakSpace = '\xA0';

bool isDigit(char character) { return character >= '0' && character <= '9'; }
bool isSpace(char character) { return character == ' ' || character == kNoBreakSpace; }

std::string_view trimSpaces(std::string_view text) {
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

// Digits, either plain or grouped by threes with a space or non-breaking space between groups,
// written into `digits` without the spaces; false for anything else.
bool readIntegerDigits(std::string_view text, std::string& digits) {
    if (text.empty()) return false;
    if (std::all_of(text.begin(), text.end(), isDigit)) {
        digits.assign(text);
        return true;
    }
    std::size_t groupLength = 0;
    bool firstGroup = true;
    for (const char character : text) {
        if (isDigit(character)) {
            digits.push_back(character);
            ++groupLength;
        } else if (isSpace(character)) {
            if (groupLength == 0 || groupLength > 3 || (!firstGroup && groupLength != 3)) return false;
            firstGroup = false;
            groupLength = 0;
        } else {
            return false;
        }
    }
    return groupLength == 3;
}

// Adds one to a text of decimal digits.
void incrementDigits(std::string& digits) {
    for (auto position = digits.rbegin(); position != digits.rend(); ++position) {
        if (*position != '9') {
            ++*position;
            return;
        }
        *position = '0';
    }
    digits.insert(digits.begin(), '1');
}

}  // namespace

bool DecimalAmount::isZero() const {
    const auto zero = [](char character) { return character == '0'; };
    return std::all_of(integerDigits.begin(), integerDigits.end(), zero) &&
           std::all_of(fractionDigits.begin(), fractionDigits.end(), zero);
}

std::optional<DecimalAmount> parseAmount(std::string_view text) {
    text = trimSpaces(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    std::size_t separator = text.find(',');
    if (separator == std::string_view::npos) separator = text.find('.');

    DecimalAmount amount;
    if (!readIntegerDigits(text.substr(0, separator), amount.integerDigits)) return std::nullopt;
    if (separator != std::string_view::npos) {
        const std::string_view fraction = text.substr(separator + 1);
        if (fraction.empty() || !std::all_of(fraction.begin(), fraction.end(), isDigit)) return std::nullopt;
        amount.fractionDigits = std::string(fraction);
    }
    // Leading zeros are not kept: all of them go for a value below one.
    amount.integerDigits.erase(0, amount.integerDigits.find_first_not_of('0'));
    amount.negative = negative && !amount.isZero();
    return amount;
}

std::string formatTwoDecimals(const DecimalAmount& amount) {
    // The amount in cents: the integer digits, then the first two decimals (zeros when missing).
    std::string cents;
    cents.reserve(amount.integerDigits.size() + 3);
    cents += amount.integerDigits;
    cents.append(amount.fractionDigits, 0, 2);
    if (amount.fractionDigits.size() < 2) cents.append(2 - amount.fractionDigits.size(), '0');
    if (amount.fractionDigits.size() > 2 && amount.fractionDigits[2] >= '5') incrementDigits(cents);

    // Leading zeros dropped, but at least the two decimals kept.
    const std::size_t first = std::min(cents.find_first_not_of('0'), cents.size() - 2);
    const std::string_view digits = std::string_view(cents).substr(first);

    std::string text;
    text.reserve(digits.size() + 2);
    if (amount.negative && digits != "00") text += '-';
    text.append(digits.substr(0, digits.size() - 2));
    text += ',';
    text.append(digits.substr(digits.size() - 2));
    return text;
}

}  // namespace relvo
