#include "statement/DecimalAmount.h"

#include <algorithm>

#include "text/Characters.h"

namespace relvo {
namespace {

constexpr char kNoBreakSpace = '\xA0';

bool isSpace(char character) { return character == ' ' || character == kNoBreakSpace; }

std::string_view trimSpaces(std::string_view text) {
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

// Digits grouped by threes with a space or non-breaking space between groups, written into
// `digits` without the spaces; false for anything else.
bool readGroupedDigits(std::string_view text, std::string& digits) {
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

// True for a point that may as well group thousands as mark decimals: "1.234" is one and 234
// thousandths with a decimal point, and one thousand two hundred and thirty-four with a point that
// groups thousands. Only one to three integer digits, the first not a zero, then a point and
// exactly three digits read both ways; "0.125" or "1234.567" is no grouped number.
bool isPointEitherWay(std::string_view integer, std::string_view fraction) {
    return integer.size() >= 1 && integer.size() <= 3 && integer.front() != '0' &&
           std::all_of(integer.begin(), integer.end(), isDigit) && fraction.size() == 3 &&
           std::all_of(fraction.begin(), fraction.end(), isDigit);
}

}  // namespace

bool DecimalAmount::isZero() const {
    const auto zero = [](char character) { return character == '0'; };
    return std::all_of(integerDigits.begin(), integerDigits.end(), zero) &&
           std::all_of(fractionDigits.begin(), fractionDigits.end(), zero);
}

bool DecimalAmount::roundsToZero() const {
    const auto zero = [](char character) { return character == '0'; };
    const std::string_view cents = std::string_view(fractionDigits).substr(0, 2);
    return std::all_of(integerDigits.begin(), integerDigits.end(), zero) &&
           std::all_of(cents.begin(), cents.end(), zero) && (fractionDigits.size() < 3 || fractionDigits[2] < '5');
}

bool parseAmount(std::string_view text, DecimalAmount& amount) {
    text = trimSpaces(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // The decimals follow the first comma or point: with a comma anywhere, a point before it
    // spoils the integer digits and one after it the decimals, so either way the text has no value.
    const auto isSeparator = [](char character) { return character == ',' || character == '.'; };
    const std::size_t separator =
        static_cast<std::size_t>(std::find_if(text.begin(), text.end(), isSeparator) - text.begin());
    std::string_view integer = text.substr(0, separator);

    if (integer.empty()) return false;
    if (separator < text.size() && text[separator] == '.' && isPointEitherWay(integer, text.substr(separator + 1))) {
        return false;
    }
    if (std::all_of(integer.begin(), integer.end(), isDigit)) {
        // Leading zeros are not kept: all of them go for a value below one.
        integer.remove_prefix(std::min(integer.find_first_not_of('0'), integer.size()));
        amount.integerDigits.assign(integer);
    } else {
        amount.integerDigits.clear();
        if (!readGroupedDigits(integer, amount.integerDigits)) return false;
        amount.integerDigits.erase(0, amount.integerDigits.find_first_not_of('0'));
    }
    amount.fractionDigits.clear();
    if (separator < text.size()) {
        const std::string_view fraction = text.substr(separator + 1);
        if (fraction.empty() || !std::all_of(fraction.begin(), fraction.end(), isDigit)) return false;
        amount.fractionDigits.assign(fraction);
    }
    amount.negative = negative && !amount.isZero();
    return true;
}

std::optional<DecimalAmount> parseAmount(std::string_view text) {
    DecimalAmount amount;
    if (!parseAmount(text, amount)) return std::nullopt;
    return amount;
}

void appendTwoDecimals(std::string& text, const DecimalAmount& amount, char separator, bool withMinus) {
    std::string_view integer = amount.integerDigits;
    integer.remove_prefix(std::min(integer.find_first_not_of('0'), integer.size()));
    const std::string_view fraction = amount.fractionDigits;
    char cents[2] = {fraction.size() > 0 ? fraction[0] : '0', fraction.size() > 1 ? fraction[1] : '0'};
    // Rounding half away from zero carries through the two decimals, then through the integer's
    // trailing nines, which become zeros.
    bool carry = fraction.size() > 2 && fraction[2] >= '5';
    for (int position = 1; carry && position >= 0; --position) {
        carry = cents[position] == '9';
        cents[position] = carry ? '0' : static_cast<char>(cents[position] + 1);
    }
    std::size_t nines = 0;
    while (carry && nines < integer.size() && integer[integer.size() - 1 - nines] == '9') ++nines;

    const bool roundsToZero = integer.empty() && !carry && cents[0] == '0' && cents[1] == '0';
    if (withMinus && !roundsToZero) text += '-';
    if (carry) {
        const std::size_t kept = integer.size() - nines;
        if (kept == 0) {
            text += '1';
        } else {
            text.append(integer.substr(0, kept - 1));
            text += static_cast<char>(integer[kept - 1] + 1);
        }
        text.append(nines, '0');
    } else {
        text.append(integer);
    }
    text += separator;
    text.append(cents, 2);
}

std::string formatTwoDecimals(const DecimalAmount& amount) {
    std::string text;
    appendTwoDecimals(text, amount, ',', amount.negative);
    return text;
}

std::optional<long long> centsOf(const DecimalAmount& amount) {
    std::string digits;
    appendTwoDecimals(digits, amount, '.', amount.negative);
    const bool negative = !digits.empty() && digits.front() == '-';
    // Seventeen digits of cents leave room to add such amounts up without overflowing.
    long long cents = 0;
    int digitCount = 0;
    for (const char character : digits) {
        if (!isDigit(character)) continue;
        if (++digitCount > 17) return std::nullopt;
        cents = cents * 10 + (character - '0');
    }
    return negative ? -cents : cents;
}

AmountFault amountFault(const DecimalAmount& amount) {
    const std::string_view beyondCents =
        std::string_view(amount.fractionDigits).substr(std::min<std::size_t>(2, amount.fractionDigits.size()));
    if (beyondCents.find_first_not_of('0') != std::string_view::npos) return AmountFault::moreThanTwoDecimals;
    if (!centsOf(amount)) return AmountFault::tooManyDigits;
    return AmountFault::none;
}

DecimalAmount amountOfCents(long long cents) {
    DecimalAmount amount;
    amount.negative = cents < 0;
    const unsigned long long magnitude =
        cents < 0 ? 0ULL - static_cast<unsigned long long>(cents) : static_cast<unsigned long long>(cents);
    const std::string digits = std::to_string(magnitude / 100);
    amount.integerDigits = digits == "0" ? std::string() : digits;
    const unsigned long long fraction = magnitude % 100;
    amount.fractionDigits = {static_cast<char>('0' + fraction / 10), static_cast<char>('0' + fraction % 10)};
    return amount;
}

}  // namespace relvo
