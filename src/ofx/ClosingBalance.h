#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "statement/DecimalAmount.h"

namespace relvo {

// The balance at a statement's end as the user typed it (Windows-1252), read like the statement's
// amounts ("-1 234,56", "13999,99", "+12"): `Empty` for a blank text, `Unreadable` for any other
// text that is not an amount, or an amount a conversion would have to round or that has too many
// digits (`fault` says which), which the conversion refuses before reading anything.
struct ClosingBalanceReading {
    enum class Kind { Empty, Read, Unreadable };
    Kind kind = Kind::Empty;
    std::optional<DecimalAmount> balance;   // with Read
    AmountFault fault = AmountFault::none;  // with Unreadable, for an amount that has one
};
ClosingBalanceReading readClosingBalance(std::string_view text);

// The balance as BALAMT carries it: "-" when negative, at least one integer digit, a point and two
// decimals (rounded half away from zero), for example "-1234.56" or "0.50".
std::string ofxBalanceText(const DecimalAmount& balance);

}  // namespace relvo
