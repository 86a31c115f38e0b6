#include "read/banks/BankRules.h"
#include "read/banks/HeadingLines.h"

namespace relvo {

// The heading, one key and its value a line, keys padded with spaces: the account number, its
// type, its currency, the day of the balance and the balance in euros (in francs too in old files).
bool banquePostaleHeading(std::span<const DelimitedRecord> records, LayoutFacts& facts) {
    const std::vector<const DelimitedRecord*> lines = nonBlank(records);
    static constexpr std::string_view kKeys[] = {"numero compte", "type", "compte tenu en", "date", "solde (euros)"};
    if (lines.size() < 5 || lines.size() > 6) return false;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const std::string_view wanted = index < 5 ? kKeys[index] : "solde (francs)";
        if (lines[index]->fields.size() < 2 || columnKey(lines[index]->fields[0]) != wanted) return false;
    }
    StatementAccount account;
    account.number = std::string(trimmedField(lines[0]->field(1)));
    const auto date = readDate(lines[3]->field(1), DateForm::dayMonthYear);
    const auto balance = amountWithCurrency(lines[4]->field(1));
    if (date && balance) account.closingBalance = StatementBalance{*balance, *date};
    facts.account = account;
    facts.closingBalanceLine = lines[4]->lineNumber;
    return true;
}

}  // namespace relvo
