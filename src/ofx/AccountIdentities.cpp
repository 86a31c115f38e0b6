/*
 * Decides which bank identity each account of a statement gets, and words those identities, their
 * sources and their refusals for the user. chooseAccountIdentities runs chooseOne for each account
 * in order. chooseOne tries, in turn, the identity the file itself gives, an identity given or
 * remembered for the account's written name, and the preferences' RIB. It then marks as
 * sameAsOther any later account whose bank, branch and number repeat an earlier faultless one.
 * checkGivenIdentity is shared by chooseOne and by code that checks identities as they are given.
 */
#include "ofx/AccountIdentities.h"

#include "read/delimited/FrenchAccountNumber.h"
#include "text/Windows1252.h"

namespace relvo {
namespace {

// The identity a file gives for an account: the whole RIB its heading gives, or the RIB or IBAN
// it writes as the account's number.
AccountNumberReading fileIdentity(const StatementAccount& account) {
    // A RIB from the heading wins over the account number, which is only parsed when the heading
    // gives none.
    if (account.identity) return {AccountNumberReading::Kind::checked, account.identity};
    return readAccountNumber(account.number);
}

bool sameAccount(const BankIdentity& first, const BankIdentity& second) {
    // The key is not compared: two identities that differ only in their key still name one
    // account.
    return first.bankCode == second.bankCode && first.branchCode == second.branchCode &&
           first.accountNumber == second.accountNumber;
}

// The identity of an account of the file, before it is compared with the others'.
AccountIdentityChoice chooseOne(const Statement& statement, const AccountRecords& records,
                                const BankIdentity& preferences, const GivenIdentities& given) {
    AccountIdentityChoice choice;
    choice.account = records.account;
    choice.recordCount = records.recordCount;
    if (statement.accounts.empty()) {
        // A statement that lists no accounts takes the preferences' RIB with no number or label.
        choice.identity = preferences;
        return choice;
    }
    // records.account must index statement.accounts; it is not range-checked here.
    const StatementAccount& named = statement.accounts[static_cast<std::size_t>(records.account)];
    choice.number = named.number;
    choice.label = named.label;
    const AccountNumberReading own = fileIdentity(named);
    if (own.kind == AccountNumberReading::Kind::wrongCheck) {
        // A number that reads as a RIB or IBAN but fails its check is a fault. Given identities
        // and the preferences are not tried in its place.
        choice.fault = IdentityFault::wrongCheck;
        return choice;
    }
    if (own.identity) {
        choice.identity = *own.identity;
        choice.source = IdentitySource::file;
        return choice;
    }
    // An empty written name never matches, even if the map holds an empty key.
    if (const auto found = given.find(named.writtenName()); found != given.end() && !named.writtenName().empty()) {
        choice.identity = found->second.identity;
        choice.source = found->second.source;
        // A given identity is checked again against this file's bank code, so one that is valid in
        // general can still be refused for this statement.
        choice.refusal = checkGivenIdentity(choice.identity, statement.bankCode);
        if (choice.refusal) choice.fault = IdentityFault::refusedGiven;
        return choice;
    }
    // The preferences' RIB is that of one account: the only one of a file that names no number, or
    // the one whose number it holds (at the file's bank).
    const bool onlyUnnumbered = statement.accounts.size() == 1 && named.number.empty();
    // For example, preferences with account number "1234567A123" and bank "11111" match an account
    // numbered "1234567A123" when the file gives no bank code or "11111". Under bank code "22222"
    // they do not match, and the account is missing.
    const bool preferencesAccount = !named.number.empty() && named.number == preferences.accountNumber &&
                                    (statement.bankCode.empty() || statement.bankCode == preferences.bankCode);
    if (onlyUnnumbered || preferencesAccount) {
        choice.identity = preferences;
        return choice;
    }
    choice.fault = IdentityFault::missing;
    return choice;
}

}  // namespace

std::optional<GivenIdentityRefusal> checkGivenIdentity(const BankIdentity& identity, std::string_view bankCode) {
    // Checks run in order: the fields themselves, then the bank code, then the key. Only the first
    // refusal is returned.
    if (const auto refusal = checkBankIdentity(identity)) {
        return GivenIdentityRefusal{GivenIdentityRefusal::Kind::field, *refusal};
    }
    if (!bankCode.empty() && identity.bankCode != bankCode)
        return GivenIdentityRefusal{GivenIdentityRefusal::Kind::otherBank};
    const auto key = ribKey(identity.bankCode, identity.branchCode, identity.accountNumber);
    // When ribKey gives no key, the typed key is not compared and is accepted.
    if (key && *key != identity.ribKey) return GivenIdentityRefusal{GivenIdentityRefusal::Kind::wrongKey};
    return std::nullopt;
}

BankIdentityCheckMessage givenIdentityMessage(const GivenIdentityRefusal& refusal, std::string_view bankCode) {
    switch (refusal.kind) {
        case GivenIdentityRefusal::Kind::field:
            return bankIdentityCheckMessage(refusal.field);
        case GivenIdentityRefusal::Kind::otherBank:
            return {"Le code Banque des comptes de cette banque est " + std::string(bankCode) + ".", "Code Banque"};
        case GivenIdentityRefusal::Kind::wrongKey:
            return {
                "La clé ne correspond pas aux codes Banque et Guichet et au N° de compte : vérifiez-les sur "
                "votre RIB.",
                "Code Clé"};
    }
    return {};
}

std::vector<AccountIdentityChoice> chooseAccountIdentities(const Statement& statement,
                                                           const std::vector<AccountRecords>& accounts,
                                                           const BankIdentity& preferences,
                                                           const GivenIdentities& given) {
    std::vector<AccountIdentityChoice> choices;
    for (const AccountRecords& records : accounts) {
        AccountIdentityChoice choice = chooseOne(statement, records, preferences, given);
        // Two statements of one identity would be one account to an importer.
        if (choice.fault == IdentityFault::none) {
            // Each choice is compared only with earlier faultless ones: the first account keeps
            // the identity and each later duplicate gets the fault.
            for (const AccountIdentityChoice& before : choices) {
                if (before.fault == IdentityFault::none && sameAccount(before.identity, choice.identity)) {
                    choice.fault = IdentityFault::sameAsOther;
                }
            }
        }
        choices.push_back(std::move(choice));
    }
    return choices;
}

bool namesAccounts(const std::vector<AccountIdentityChoice>& accounts) {
    for (const AccountIdentityChoice& account : accounts) {
        // True as soon as one account has a non-empty written name; false for an empty list.
        if (!account.writtenName().empty()) return true;
    }
    return false;
}

std::string accountDescription(const AccountIdentityChoice& account) {
    // An unnumbered account is named by its label in guillemets, for example compte « Courant ». A
    // numbered one gives "compte 123", with " (label)" appended only when there is a label.
    if (account.number.empty()) return "compte \u00AB " + windows1252ToUtf8(account.label) + " \u00BB";
    std::string text = "compte " + windows1252ToUtf8(account.number);
    if (!account.label.empty()) text += " (" + windows1252ToUtf8(account.label) + ")";
    return text;
}

std::string identitySourceText(IdentitySource source) {
    switch (source) {
        case IdentitySource::file:
            return "lu dans le relevé";
        case IdentitySource::preferences:
            return "des Préférences";
        case IdentitySource::given:
            return "donné pour cette conversion";
        case IdentitySource::remembered:
            return "retenu dans la configuration";
    }
    return {};
}

std::string identityText(const BankIdentity& identity) {
    // The four parts are joined with single spaces before the conversion from Windows-1252 to
    // UTF-8.
    return windows1252ToUtf8(identity.bankCode + " " + identity.branchCode + " " + identity.accountNumber + " " +
                             identity.ribKey);
}

}  // namespace relvo
