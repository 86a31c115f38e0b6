#pragma once

#include <string>

#include "ofx/AccountIdentities.h"
#include "read/delimited/FrenchAccountNumber.h"
#include "statement/Statement.h"

namespace relvo::test {

// Whether the statement's operations go to the preferences' RIB: a file that names no account,
// or one account without number.
inline bool takesThePreferences(const Statement& statement) {
    return statement.accounts.empty() || (statement.accounts.size() == 1 && statement.accounts.front().number.empty());
}

// The RIB the file gives for an account: its heading's, or the RIB or IBAN it writes as its number.
inline std::optional<BankIdentity> fileRib(const StatementAccount& account) {
    if (account.identity) return account.identity;
    return readAccountNumber(account.number).identity;
}

// The RIB a user gives once for an account whose file gives none: the bank's code (12345 when
// unknown), branch 11111, the file's number when it is a RIB's (eleven digits or capitals), else
// one made from the account's place, and the key of them.
inline BankIdentity userRib(const Statement& statement, std::size_t index) {
    const std::string& number = statement.accounts[index].number;
    const std::string bankCode = statement.bankCode.empty() ? "12345" : statement.bankCode;
    std::string accountNumber = std::to_string(index + 1);
    accountNumber.insert(0, 11 - accountNumber.size(), '0');
    if (ribKey(bankCode, "11111", number)) accountNumber = number;
    return *identityWithKey(bankCode, "11111", accountNumber);
}

// Those RIBs, for every account of the statement that needs one.
inline GivenIdentities userRibs(const Statement& statement) {
    GivenIdentities ribs;
    if (takesThePreferences(statement)) return ribs;
    for (std::size_t index = 0; index < statement.accounts.size(); ++index) {
        if (!fileRib(statement.accounts[index])) {
            ribs[statement.accounts[index].writtenName()] = {userRib(statement, index), IdentitySource::given};
        }
    }
    return ribs;
}

// The RIB an account is written with, given those: the preferences', the file's, or the user's.
inline BankIdentity writtenRib(const Statement& statement, int index, const BankIdentity& preferences) {
    if (takesThePreferences(statement)) return preferences;
    const auto own = fileRib(statement.accounts[static_cast<std::size_t>(index)]);
    return own ? *own : userRib(statement, static_cast<std::size_t>(index));
}

}  // namespace relvo::test
