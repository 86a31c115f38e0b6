/*
 * Checks a bank identity before it is written into an SGML or OFX element, and turns a refusal
 * into a French message and title. checkBankIdentity walks the four parts in a fixed order and
 * returns the first problem it finds, or nothing when all four pass. bankIdentityCheckMessage
 * builds the text from the same field words the preferences form uses. The length limits come from
 * the constants in BankIdentityLengths.h through bankIdentityFieldLength.
 */
#include "statement/BankIdentityChecks.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "statement/BankIdentityLengths.h"

namespace relvo {
namespace {

// Works on Windows-1252 bytes, one byte per character, and accepts only ASCII '0' to '9'.
bool isFiveDigits(std::string_view text) {
    return text.size() == 5 && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Bytes of Windows-1252 text that an SGML element's value cannot hold as they are.
bool holdsUnwritableCharacter(std::string_view text) {
    // Below 0x20 covers CR, LF and tab, and 0x7F is DEL. Bytes from 0x80 up, such as an accented
    // letter, pass. Example: "A&B" is refused, while "Crédit" passes.
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F || c == '<' || c == '>' || c == '&';
    });
}

// The name of the field as the preferences label it, with the title of their message.
struct FieldWords {
    const char* emptyText;
    const char* title;
    const char* label;
};

// Each field gives three texts: the empty-field message, the message title and the label named in
// the other messages.
FieldWords wordsOf(BankIdentityField field) {
    switch (field) {
        case BankIdentityField::bankCode:
            return {"Vous devez entrer 5 caractères numériques pour le code Banque", "Code Banque", "Banque"};
        case BankIdentityField::branchCode:
            return {"Vous devez rentrer les informations concernant le code Guichet", "Code Guichet", "Guichet"};
        case BankIdentityField::accountNumber:
            return {"Vous devez rentrer les informations concernant le N° de compte", "Numéro de compte",
                    "N° de compte"};
        case BankIdentityField::ribKey:
            return {"Vous devez rentrer les informations concernant la clé", "Code Clé", "Clé"};
    }
    // Reached only for a value outside the four enumerators.
    return {"", "", ""};
}

}  // namespace

int bankIdentityFieldLength(BankIdentityField field) {
    switch (field) {
        case BankIdentityField::bankCode:
            return kBankCodeLength;
        case BankIdentityField::branchCode:
            return kBranchCodeLength;
        case BankIdentityField::accountNumber:
            return kAccountNumberLength;
        case BankIdentityField::ribKey:
            return kRibKeyLength;
    }
    // Reached only for a value outside the four enumerators.
    return 0;
}

std::optional<BankIdentityRefusal> checkBankIdentity(const BankIdentity& identity) {
    const std::pair<BankIdentityField, const std::string*> parts[] = {
        {BankIdentityField::bankCode, &identity.bankCode},
        {BankIdentityField::branchCode, &identity.branchCode},
        {BankIdentityField::accountNumber, &identity.accountNumber},
        {BankIdentityField::ribKey, &identity.ribKey},
    };
    // Each part is tested in this order: empty, five digits (bank code only), length in bytes,
    // then characters. The first failing test ends the whole check, so with bank code "1234" and
    // an empty key only notFiveDigits on the bank code is reported.
    for (const auto& [field, value] : parts) {
        if (value->empty()) return BankIdentityRefusal{field, BankIdentityProblem::empty};
        if (field == BankIdentityField::bankCode && !isFiveDigits(*value)) {
            return BankIdentityRefusal{field, BankIdentityProblem::notFiveDigits};
        }
        // Never cut: a shortened account number names another account.
        if (value->size() > static_cast<std::size_t>(bankIdentityFieldLength(field))) {
            return BankIdentityRefusal{field, BankIdentityProblem::tooLong};
        }
        if (holdsUnwritableCharacter(*value))
            return BankIdentityRefusal{field, BankIdentityProblem::unwritableCharacter};
    }
    return std::nullopt;
}

BankIdentityCheckMessage bankIdentityCheckMessage(const BankIdentityRefusal& refusal) {
    const FieldWords words = wordsOf(refusal.field);
    if (refusal.problem == BankIdentityProblem::unwritableCharacter) {
        return {std::string("Le champ \"") + words.label +
                    "\" contient un caractère qui ne peut pas être écrit dans un fichier OFX "
                    "(<, >, & ou un caractère de contrôle).",
                words.title};
    }
    if (refusal.problem == BankIdentityProblem::tooLong) {
        return {std::string("Le champ \"") + words.label + "\" a plus de " +
                    std::to_string(bankIdentityFieldLength(refusal.field)) + " caractères.",
                words.title};
    }
    // Serves both empty and notFiveDigits; for the bank code its empty-field text already asks for
    // five digits, so it fits both.
    return {words.emptyText, words.title};
}

}  // namespace relvo
