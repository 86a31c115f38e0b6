#include "read/banks/BankRules.h"
#include "read/banks/HeadingLines.h"

namespace relvo {

// The account line: its type, its name (HTML-escaped once or twice), the masked number, the day
// of the balance, an empty field and the balance.
bool bnpParibasHeading(std::span<const DelimitedRecord> records, LayoutFacts& facts) {
    const std::vector<const DelimitedRecord*> lines = nonBlank(records);
    if (lines.size() != 1) return false;
    const DelimitedRecord& line = *lines.front();
    const auto date = readDate(line.field(3), DateForm::dayMonthYear);
    const auto balance = amountWithCurrency(line.field(5));
    if (line.fields.size() != 6 || !date || !balance || !trimmedField(line.field(4)).empty()) return false;
    StatementAccount account;
    account.number = std::string(trimmedField(line.field(2)));
    account.label = cleanTwiceEscapedLabel(line.field(1));
    account.closingBalance = StatementBalance{*balance, *date};
    facts.account = account;
    facts.closingBalanceLine = line.lineNumber;
    return true;
}

// A row: date, short label, type, label, amount.
bool isBnpParibasRow(const DelimitedRecord& record) {
    return record.fields.size() == 5 && readDate(record.field(0), DateForm::dayMonthYear) &&
           parseAmount(record.field(4));
}

}  // namespace relvo
