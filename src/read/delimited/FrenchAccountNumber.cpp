#include "read/delimited/FrenchAccountNumber.h"

#include <algorithm>
#include <charconv>

#include "text/Characters.h"

namespace relvo {
namespace {

bool isUpperLetter(char character) { return character >= 'A' && character <= 'Z'; }

// The digit a letter of an account number counts for in the RIB key: A and J 1, B, K and S 2...
int ribDigit(char character) {
    if (isDigit(character)) return character - '0';
    static constexpr std::string_view kValues = "12345678912345678923456789";
    return kValues[static_cast<std::size_t>(character - 'A')] - '0';
}

bool allOf(std::string_view text, bool (*test)(char)) { return std::all_of(text.begin(), text.end(), test); }

bool isAccountCharacter(char character) { return isDigit(character) || isUpperLetter(character); }

// The remainder modulo 97 of a long number written in decimal digits.
int modulo97(std::string_view digits) {
    int remainder = 0;
    for (const char digit : digits) remainder = (remainder * 10 + (digit - '0')) % 97;
    return remainder;
}

// The value of at most 18 decimal digits, which a long long always holds.
long long valueOf(std::string_view digits) {
    long long value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return value;
}

std::string withoutSpaces(std::string_view text) {
    std::string kept;
    for (const char character : text) {
        if (character != ' ' && character != '\xA0' && character != '-') kept += character;
    }
    return kept;
}

std::string upperCase(std::string text) {
    for (char& character : text) {
        if (character >= 'a' && character <= 'z') character = static_cast<char>(character - 'a' + 'A');
    }
    return text;
}

// An IBAN's shape: a country, two check digits, then 11 to 30 digits or capitals.
bool isIbanShaped(std::string_view compact) {
    return compact.size() >= 15 && compact.size() <= 34 && allOf(compact.substr(0, 2), isUpperLetter) &&
           allOf(compact.substr(2, 2), isDigit) && allOf(compact.substr(4), isAccountCharacter);
}

// A RIB's shape: bank and branch codes, an account number of digits and capitals, a two-digit key.
bool isRibShaped(std::string_view compact) {
    return compact.size() == 23 && allOf(compact.substr(0, 10), isDigit) &&
           allOf(compact.substr(10, 11), isAccountCharacter) && allOf(compact.substr(21), isDigit);
}

// ISO 13616: the country and check digits moved to the end, letters as 10 to 35, modulo 97 is 1.
bool ibanCheckHolds(std::string_view compact) {
    std::string digits;
    for (const char character : std::string(compact.substr(4)) + std::string(compact.substr(0, 4))) {
        digits += isDigit(character) ? std::string(1, character) : std::to_string(character - 'A' + 10);
    }
    return modulo97(digits) == 1;
}

}  // namespace

AccountNumberReading readAccountNumber(std::string_view text) {
    const std::string compact = upperCase(withoutSpaces(text));
    if (!isIbanShaped(compact) && !isRibShaped(compact)) return {};
    if (isIbanShaped(compact) && !ibanCheckHolds(compact)) return {AccountNumberReading::Kind::wrongCheck, {}};
    if (isIbanShaped(compact) && !compact.starts_with("FR")) return {AccountNumberReading::Kind::checked, {}};
    auto identity = readFrenchAccountNumber(compact);
    if (!identity) return {AccountNumberReading::Kind::wrongCheck, {}};
    return {AccountNumberReading::Kind::checked, std::move(identity)};
}

std::optional<std::string> ribKey(std::string_view bankCode, std::string_view branchCode,
                                  std::string_view accountNumber) {
    if (bankCode.size() != 5 || branchCode.size() != 5 || accountNumber.size() != 11) return std::nullopt;
    if (!allOf(bankCode, isDigit) || !allOf(branchCode, isDigit) || !allOf(accountNumber, isAccountCharacter)) {
        return std::nullopt;
    }
    std::string account;
    for (const char character : accountNumber) account += static_cast<char>('0' + ribDigit(character));
    const long long bank = valueOf(bankCode);
    const long long branch = valueOf(branchCode);
    const long long number = valueOf(account);
    const long long key = 97 - (89 * bank + 15 * branch + 3 * number) % 97;
    return std::string{static_cast<char>('0' + key / 10), static_cast<char>('0' + key % 10)};
}

std::optional<AccountIdentity> identityWithKey(std::string_view bankCode, std::string_view branchCode,
                                               std::string_view accountNumber) {
    const auto key = ribKey(bankCode, branchCode, accountNumber);
    if (!key) return std::nullopt;
    return AccountIdentity{std::string(bankCode), std::string(branchCode), std::string(accountNumber), *key};
}

std::optional<AccountIdentity> readFrenchAccountNumber(std::string_view text) {
    std::string compact = withoutSpaces(text);
    if (compact.size() == 27 && compact.starts_with("FR")) {
        // IBAN: the country and check digits moved to the end, letters as 10 to 35, modulo 97 is 1.
        std::string digits;
        for (const char character : compact.substr(4) + compact.substr(0, 4)) {
            if (isDigit(character)) {
                digits += character;
            } else if (isUpperLetter(character)) {
                digits += std::to_string(character - 'A' + 10);
            } else {
                return std::nullopt;
            }
        }
        if (modulo97(digits) != 1) return std::nullopt;
        compact = compact.substr(4);
    }
    if (compact.size() != 23) return std::nullopt;
    auto identity = identityWithKey(compact.substr(0, 5), compact.substr(5, 5), compact.substr(10, 11));
    if (!identity || identity->ribKey != compact.substr(21, 2)) return std::nullopt;
    return identity;
}

}  // namespace relvo
