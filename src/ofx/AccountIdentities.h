#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "statement/BankIdentityChecks.h"
#include "statement/Statement.h"

namespace relvo {

// Where the identity an account is written with comes from: one source only, never parts of two.
enum class IdentitySource {
    file,         // the whole RIB or IBAN the file gives, its key checked
    preferences,  // the preferences' RIB: a file of one account that names no number, or that account's number
    given,        // given for this conversion, in the dialog or by --account-rib
    remembered,   // given once for the account and kept in the configuration file
};

// An identity the user gave for an account of a file.
struct GivenIdentity {
    BankIdentity identity;
    IdentitySource source = IdentitySource::given;

    bool operator==(const GivenIdentity&) const = default;
};

// The identities given, by the account as the file writes it (StatementAccount::writtenName, Windows-1252).
using GivenIdentities = std::map<std::string, GivenIdentity>;

// What is wrong with an identity given for an account, beyond the preferences' checks.
struct GivenIdentityRefusal {
    enum class Kind { field, otherBank, wrongKey };
    Kind kind = Kind::field;
    BankIdentityRefusal field{BankIdentityField::bankCode, BankIdentityProblem::empty};  // with `field`
};

// The checks of the preferences' RIB (checkBankIdentity), then the bank's code when the file's bank
// has one (`bankCode`), then the RIB key when the number is one the key is made from.
std::optional<GivenIdentityRefusal> checkGivenIdentity(const BankIdentity& identity, std::string_view bankCode);

// The message of such a refusal: its text and its title (UTF-8), in the preferences' words.
BankIdentityCheckMessage givenIdentityMessage(const GivenIdentityRefusal& refusal, std::string_view bankCode);

// Why an account cannot be written.
enum class IdentityFault {
    none,
    missing,       // nothing gives its identity: the user must
    wrongCheck,    // the file's RIB or IBAN has a wrong key or wrong check digits
    refusedGiven,  // the identity given fails checkGivenIdentity (`refusal`)
    sameAsOther,   // an account written before has the same bank, branch and account number
};

// An account of a statement that has records to write, with the identity it is written with.
struct AccountIdentityChoice {
    int account = 0;     // its index in Statement::accounts; 0 for a file that names none
    std::string number;  // as the file writes them (Windows-1252); both empty for a file that names none
    std::string label;
    int recordCount = 0;    // its transactions
    BankIdentity identity;  // unless `fault`; with `refusedGiven`, the one refused
    IdentitySource source = IdentitySource::preferences;
    IdentityFault fault = IdentityFault::none;
    std::optional<GivenIdentityRefusal> refusal;

    // The key of its given identity, as GivenIdentities holds it.
    const std::string& writtenName() const { return number.empty() ? label : number; }
};

// An account with its records, as the document plan counts them.
struct AccountRecords {
    int account = 0;
    int recordCount = 0;
};

// The identity of each account, in order: the file's whole RIB or IBAN; else the one given for it
// (checked); else, for a file of one account that names no number, or for the account whose number
// is the preferences', the preferences' RIB; else none (`missing`). No identity serves two accounts.
std::vector<AccountIdentityChoice> chooseAccountIdentities(const Statement& statement,
                                                           const std::vector<AccountRecords>& accounts,
                                                           const BankIdentity& preferences,
                                                           const GivenIdentities& given);

// Whether the statement names its accounts (a number or a name), rather than leaving them to the preferences.
bool namesAccounts(const std::vector<AccountIdentityChoice>& accounts);

// "compte 00040000001 (Livret)" or "compte « Espace commun »" (UTF-8).
std::string accountDescription(const AccountIdentityChoice& account);

// "lu dans le relevé", "des Préférences"... (UTF-8).
std::string identitySourceText(IdentitySource source);

// "40618 80264 00040000001 27" (UTF-8).
std::string identityText(const BankIdentity& identity);

}  // namespace relvo
