#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace relvo {

// The value of an amount field, kept as decimal digits so that no digit is ever lost.
struct DecimalAmount {
    bool negative = false;       // never set for a value of zero
    std::string integerDigits;   // without leading zeros; empty for a value below one
    std::string fractionDigits;  // as read, trailing zeros included

    bool isZero() const;
    // True when the value rounded to two decimals is zero (below 0,005): a zero amount for the writers.
    bool roundsToZero() const;
    bool operator==(const DecimalAmount&) const = default;
};

// The amount text read as a number: an optional "-", digits, optionally "," and digits. Also read:
// spaces around it, a leading "+", digits grouped by threes with spaces or non-breaking spaces
// (byte 0xA0), and "." as the decimal separator in a text without a comma, unless the text reads
// two ways: one to three digits, a point and exactly three digits ("1.234", thousands or decimals)
// has no value. Nothing otherwise.
std::optional<DecimalAmount> parseAmount(std::string_view text);

// The same read into `amount`, whose room is used again: false when the text has no value, and
// `amount` then holds nothing of use.
bool parseAmount(std::string_view text, DecimalAmount& amount);

// The amount rounded half away from zero to two decimals and written as the conversions write it:
// "-" when the value is negative, the integer digits without leading zeros (none below one),
// ",", then exactly two decimals. For example -45,3 gives "-45,30", 0,5 gives ",50", 0,995 "1,00".
std::string formatTwoDecimals(const DecimalAmount& amount);

// The same rounded amount added at the end of `text`, with `separator` before the decimals and a
// "-" when `withMinus` is set and the rounded value is not zero.
void appendTwoDecimals(std::string& text, const DecimalAmount& amount, char separator, bool withMinus);

// The amount rounded to two decimals (as appendTwoDecimals), in cents; nothing when it has more
// than fifteen integer digits, beyond what balances are checked with.
std::optional<long long> centsOf(const DecimalAmount& amount);

// Why an amount read is none a conversion can write as the file gives it: decimals beyond the
// second that are not zeros ("-1,235", which would have to be rounded), or more digits than
// centsOf counts (no account holds such a sum).
enum class AmountFault { none, moreThanTwoDecimals, tooManyDigits };
AmountFault amountFault(const DecimalAmount& amount);

// The amount of a number of cents: its integer digits and two decimals.
DecimalAmount amountOfCents(long long cents);

}  // namespace relvo
