#include "read/banks/BankRules.h"
#include "read/banks/HeadingLines.h"
#include "read/delimited/FrenchAccountNumber.h"
#include "text/Characters.h"

namespace relvo {
namespace {

constexpr std::string_view kSocieteGeneraleBankCode = "30003";

// The account as the file's first field gives it: the branch and the account number (16 digits)
// make a whole identity with the bank's code; other numbers are kept as they stand.
StatementAccount accountOf(std::string_view number) {
    StatementAccount account;
    account.number = std::string(number);
    if (number.size() == 16) {
        account.identity = identityWithKey(kSocieteGeneraleBankCode, number.substr(0, 5), number.substr(5));
        if (account.identity) account.number = account.identity->accountNumber;
    }
    return account;
}

}  // namespace

// The account line: the account number as a text formula, the period, the operation count, the
// day of the balance and the balance with its currency; then blank lines.
bool societeGeneraleHeading(std::span<const DelimitedRecord> records, LayoutFacts& facts) {
    const std::vector<const DelimitedRecord*> lines = nonBlank(records);
    if (lines.size() != 1) return false;
    const DelimitedRecord& line = *lines.front();
    if (line.fields.size() < 6 || !allDigits(trimmedField(line.field(0)))) return false;
    const auto balanceDate = readDate(line.field(4), DateForm::dayMonthYear);
    const auto balance = amountWithCurrency(line.field(5));
    if (!readDate(line.field(1), DateForm::dayMonthYear) || !balanceDate || !balance || !allDigits(line.field(3))) {
        return false;
    }
    StatementAccount account = accountOf(trimmedField(line.field(0)));
    account.closingBalance = StatementBalance{*balance, *balanceDate};
    facts.account = account;
    facts.closingBalanceLine = line.lineNumber;
    facts.expectedOperations = std::string(line.field(3));
    facts.expectedOperationsLine = line.lineNumber;
    return true;
}

// The 2019 account line: the account number and the period, nothing else.
bool societeGenerale2019Heading(std::span<const DelimitedRecord> records, LayoutFacts& facts) {
    const std::vector<const DelimitedRecord*> lines = nonBlank(records);
    if (lines.size() != 1) return false;
    const DelimitedRecord& line = *lines.front();
    if (line.fields.size() < 3 || !allDigits(trimmedField(line.field(0))) ||
        !readDate(line.field(1), DateForm::dayMonthYear) || !readDate(line.field(2), DateForm::dayMonthYear)) {
        return false;
    }
    facts.account = accountOf(trimmedField(line.field(0)));
    return true;
}

}  // namespace relvo
