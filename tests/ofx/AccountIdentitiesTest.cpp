/*
 * Converts statement files that hold several accounts to OFX and checks where each account's bank
 * identity comes from: the file itself, identities given or remembered, or the preferences' RIB
 * when its account number matches. A parameterized table runs convertFileToOfx and compares either
 * each written statement's identity or, on refusal, each account's fault. Separate tests check the
 * refusal message, a row that names no account, and that the preferences' RIB serves only its own
 * account.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ConvertOfxTestSupport.h"
#include "convert/OfxFileConversion.h"
#include "ofx/OfxConversionMessages.h"

namespace relvo {
namespace {

using Kind = OfxConversionOutcome::Kind;
using Fault = IdentityFault;
using test::kExampleIdentity;
using test::kExampleMoment;

// RELVO_TEST_DATA is a string literal joined at compile time with the accounts subfolder.
std::string accountsFile(const char* name) { return std::string(RELVO_TEST_DATA "/accounts/") + name; }

// Wraps an identity as one the user gave, as opposed to one remembered or taken from the
// preferences.
GivenIdentity given(BankIdentity identity) { return {std::move(identity), IdentitySource::given}; }

// The RIBs of the BoursoBank fixture's three accounts, as the user would give them.
const GivenIdentities kBoursoBankGiven = {
    {"000400000011", given({"40618", "80264", "00040000011", "23"})},
    {"fr0004000001", given({"40618", "80264", "00040000012", "20"})},
    {"0004 0000001", given({"40618", "80264", "00040000013", "17"})},
};

// Takes the map by value, so it replaces one account's identity in a copy and leaves
// kBoursoBankGiven untouched.
GivenIdentities changed(GivenIdentities identities, const std::string& name, BankIdentity identity) {
    identities[name] = given(std::move(identity));
    return identities;
}

// "BANKID BRANCHID ACCTID ACCTKEY" of each statement of a document, in order.
std::vector<std::string> statementIdentities(const std::string& ofx) {
    std::vector<std::string> identities;
    // Each search starts one past the last opening tag found, so every statement is visited once.
    // The four elements are looked up from that statement's position.
    for (std::size_t at = ofx.find("<BANKACCTFROM>"); at != std::string::npos;
         at = ofx.find("<BANKACCTFROM>", at + 1)) {
        identities.push_back(test::elementValue(ofx, "<BANKID>", at) + " " + test::elementValue(ofx, "<BRANCHID>", at) +
                             " " + test::elementValue(ofx, "<ACCTID>", at) + " " +
                             test::elementValue(ofx, "<ACCTKEY>", at));
    }
    return identities;
}

// identities is compared only when kind is Converted, and faults only otherwise. balance stays
// empty unless a case types a closing balance.
struct IdentityCase {
    const char* name;
    const char* file;
    GivenIdentities given;
    Kind kind;
    // With Converted: each statement's identity; otherwise each account's fault.
    std::vector<std::string> identities;
    std::vector<Fault> faults;
    std::optional<DecimalAmount> balance = std::nullopt;
};

// The wrong-key case changes only the key, 18 instead of 17, and only that account is refused. In
// the shared-RIB case the third account gets the first account's RIB, and only the later account
// is marked sameAsOther. A remembered identity is accepted just as a given one is.
const IdentityCase kIdentityCases[] = {
    {"BoursoBank, three numbers no RIB holds, nothing given: refused, none given the preferences'",
     "boursobank-trois-comptes.csv",
     {},
     Kind::AccountIdentityMissing,
     {},
     {Fault::missing, Fault::missing, Fault::missing}},
    {"BoursoBank, each account's RIB given: three statements apart",
     "boursobank-trois-comptes.csv",
     kBoursoBankGiven,
     Kind::Converted,
     {"40618 80264 00040000011 23", "40618 80264 00040000012 20", "40618 80264 00040000013 17"},
     {}},
    {"BoursoBank, a RIB of another bank given",
     "boursobank-trois-comptes.csv",
     changed(kBoursoBankGiven, "fr0004000001", {"30004", "00123", "00099990001", "27"}),
     Kind::AccountIdentityMissing,
     {},
     {Fault::none, Fault::refusedGiven, Fault::none}},
    {"BoursoBank, a RIB with a wrong key given",
     "boursobank-trois-comptes.csv",
     changed(kBoursoBankGiven, "0004 0000001", {"40618", "80264", "00040000013", "18"}),
     Kind::AccountIdentityMissing,
     {},
     {Fault::none, Fault::none, Fault::refusedGiven}},
    {"BoursoBank, a RIB with an empty branch given",
     "boursobank-trois-comptes.csv",
     changed(kBoursoBankGiven, "000400000011", {"40618", "", "00040000011", "23"}),
     Kind::AccountIdentityMissing,
     {},
     {Fault::refusedGiven, Fault::none, Fault::none}},
    {"BoursoBank, one RIB given for two accounts",
     "boursobank-trois-comptes.csv",
     changed(kBoursoBankGiven, "0004 0000001", {"40618", "80264", "00040000011", "23"}),
     Kind::AccountIdentityMissing,
     {},
     {Fault::none, Fault::none, Fault::sameAsOther}},
    {"BoursoBank, a balance typed for three accounts",
     "boursobank-trois-comptes.csv",
     kBoursoBankGiven,
     Kind::BalanceForSeveralAccounts,
     {},
     {Fault::none, Fault::none, Fault::none},
     DecimalAmount{false, "10", "00"}},
    {"BoursoBank, accounts written as their IBAN: the file's RIB",
     "boursobank-iban.csv",
     {},
     Kind::Converted,
     {"40618 80264 00040000011 23", "40618 80264 00040000012 20"},
     {}},
    {"BoursoBank, an IBAN whose check digits are wrong",
     "boursobank-iban-faux.csv",
     {},
     Kind::AccountIdentityMissing,
     {},
     {Fault::none, Fault::wrongCheck}},
    {"N26, two spaces, nothing given",
     "n26-2023-deux-espaces.csv",
     {},
     Kind::AccountIdentityMissing,
     {},
     {Fault::missing, Fault::missing}},
    {"N26, two spaces, each given its RIB",
     "n26-2023-deux-espaces.csv",
     {{"Compte principal", given({"16958", "00001", "00011112222", "46"})},
      {"Vacances", {{"16958", "00001", "00033334444", "25"}, IdentitySource::remembered}}},
     Kind::Converted,
     {"16958 00001 00011112222 46", "16958 00001 00033334444 25"},
     {}},
    {"Banque Populaire, masked numbers, nothing given",
     "banque-populaire-masque.csv",
     {},
     Kind::AccountIdentityMissing,
     {},
     {Fault::missing, Fault::missing}},
    {"Banque Populaire, masked numbers, each given its RIB",
     "banque-populaire-masque.csv",
     {{"****7788", given({"10907", "00001", "00077880001", "55"})},
      {"****1234", given({"10907", "00001", "00012340001", "85"})}},
     Kind::Converted,
     {"10907 00001 00077880001 55", "10907 00001 00012340001 85"},
     {}},
};

// gtest uses this to print a failing parameter, so only the case's name appears.
void PrintTo(const IdentityCase& test, std::ostream* out) { *out << test.name; }

class AccountIdentities : public testing::TestWithParam<IdentityCase> {};

TEST_P(AccountIdentities, EachAccountIsWrittenApartWithAnIdentityOfOneSource) {
    const IdentityCase& test = GetParam();
    OfxConversionOptions options;
    options.givenIdentities = test.given;
    options.closingBalance = test.balance;
    const OfxConversionOutcome outcome =
        convertFileToOfx(accountsFile(test.file), options, kExampleIdentity, kExampleMoment);
    // ASSERT stops the test here, so a wrong kind is not followed by misleading detail
    // comparisons.
    ASSERT_EQ(outcome.kind, test.kind);
    if (test.kind == Kind::Converted) {
        EXPECT_EQ(statementIdentities(outcome.ofxText), test.identities);
        return;
    }
    // A refused conversion writes no OFX text at all, even for the accounts that had an identity.
    EXPECT_EQ(outcome.ofxText, "");
    std::vector<Fault> faults;
    // Faults are gathered in outcome.accounts' order, which the table lists per account of the
    // file.
    for (const AccountIdentityChoice& account : outcome.accounts) faults.push_back(account.fault);
    EXPECT_EQ(faults, test.faults);
}

// gtest test names allow only letters, digits and underscores, so cases are named case0, case1 and
// so on by index rather than by their descriptive names.
INSTANTIATE_TEST_SUITE_P(Files, AccountIdentities, testing::ValuesIn(kIdentityCases),
                         [](const testing::TestParamInfo<IdentityCase>& info) {
                             return "case" + std::to_string(info.index);
                         });

// The refusal names each account as the file writes it, with why it has no identity.
TEST(AccountIdentitiesMessage, NamesEachAccountWithoutIdentityAndHowToGiveIt) {
    // Only one of the file's two masked accounts gets a RIB. The message must list the other with
    // its operation count, leave out the one that has a RIB, and point to the conversion window.
    OfxConversionOptions options;
    options.givenIdentities = {{"****1234", given({"10907", "00001", "00012340001", "85"})}};
    const OfxConversionOutcome outcome =
        convertFileToOfx(accountsFile("banque-populaire-masque.csv"), options, kExampleIdentity, kExampleMoment);
    ASSERT_EQ(outcome.kind, Kind::AccountIdentityMissing);
    const auto message = ofxConversionMessage(outcome, "", "");
    ASSERT_TRUE(message);
    EXPECT_NE(message->text.find("- compte ****7788, 2 opérations : RIB à donner"), std::string::npos) << message->text;
    EXPECT_EQ(message->text.find("****1234"), std::string::npos) << message->text;
    EXPECT_NE(message->text.find("fenêtre de conversion OFX"), std::string::npos) << message->text;
}

// A row whose account column is empty, in a file whose other rows name theirs, is left out and
// reported on its line: it belongs to none of the accounts written.
TEST(AccountIdentitiesRows, ARowWithoutAccountIsReportedNotGivenToAnAccount) {
    OfxConversionOptions options;
    options.givenIdentities = {{"****7788", given({"10907", "00001", "00077880001", "55"})},
                               {"****1234", given({"10907", "00001", "00012340001", "85"})}};
    const OfxConversionOutcome outcome =
        convertFileToOfx(accountsFile("banque-populaire-masque.csv"), options, kExampleIdentity, kExampleMoment);
    ASSERT_EQ(outcome.kind, Kind::Converted);
    EXPECT_EQ(outcome.recordCount, 3);
    EXPECT_EQ(outcome.ofxText.find("VIR LOYER MAI"), std::string::npos);
    ASSERT_EQ(outcome.skippedLines.size(), 1u);
    EXPECT_EQ(outcome.skippedLines.front().lineNumber, 4);
    EXPECT_EQ(outcome.skippedLines.front().reason, SkipReason::noAccount);
}

// The preferences' RIB serves the account whose number it holds; another account of the file
// does not get it, nor any part of it.
TEST(AccountIdentitiesPreferences, ServeOnlyTheAccountWhoseNumberTheyHold) {
    // The account number in the preferences' RIB matches only the file's first account.
    const BankIdentity preferences{"40618", "80264", "00040000001", "53"};
    const std::string file = RELVO_TEST_DATA "/banks/boursorama-2026.csv";
    // With default options only the preferences can supply an identity, so the second account
    // stays missing and the whole file is refused.
    const OfxConversionOutcome alone = convertFileToOfx(file, {}, preferences, kExampleMoment);
    ASSERT_EQ(alone.kind, Kind::AccountIdentityMissing);
    ASSERT_EQ(alone.accounts.size(), 2u);
    EXPECT_EQ(alone.accounts[0].fault, Fault::none);
    EXPECT_EQ(alone.accounts[0].source, IdentitySource::preferences);
    EXPECT_EQ(alone.accounts[1].fault, Fault::missing);

    OfxConversionOptions options;
    options.givenIdentities = {{"00040000002", {{"40618", "80264", "00040000002", "50"}, IdentitySource::remembered}}};
    const OfxConversionOutcome both = convertFileToOfx(file, options, preferences, kExampleMoment);
    ASSERT_EQ(both.kind, Kind::Converted);
    EXPECT_EQ(statementIdentities(both.ofxText),
              (std::vector<std::string>{"40618 80264 00040000001 53", "40618 80264 00040000002 50"}));
    // writtenAccountsText reports where each account's RIB came from, as the preferences or as
    // kept in the configuration.
    const std::string written = writtenAccountsText(both.accounts);
    EXPECT_NE(written.find("- compte 00040000001 (BoursoBank), 2 opérations, RIB 40618 80264 00040000001 53 des "
                           "Préférences"),
              std::string::npos)
        << written;
    EXPECT_NE(written.find("- compte 00040000002 (Livret Exemple), 2 opérations, RIB 40618 80264 00040000002 50 "
                           "retenu dans la configuration"),
              std::string::npos)
        << written;
}

}  // namespace
}  // namespace relvo
