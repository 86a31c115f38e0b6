#include "ofx/ClosingBalance.h"

namespace relvo {

ClosingBalanceReading readClosingBalance(std::string_view text) {
    ClosingBalanceReading reading;
    if (text.find_first_not_of(" \t\xA0") == std::string_view::npos) return reading;
    reading.balance = parseAmount(text);
    if (reading.balance) reading.fault = amountFault(*reading.balance);
    if (reading.fault != AmountFault::none) reading.balance.reset();
    reading.kind = reading.balance ? ClosingBalanceReading::Kind::Read : ClosingBalanceReading::Kind::Unreadable;
    return reading;
}

std::string ofxBalanceText(const DecimalAmount& balance) {
    std::string text = formatTwoDecimals(balance);
    const std::size_t comma = text.find(',');
    text[comma] = '.';
    // A lone "." before the decimals is read by every importer only with a digit in front.
    if (comma == 0 || text[comma - 1] == '-') text.insert(comma, 1, '0');
    return text;
}

}  // namespace relvo
