/*
 * Builds the French texts, titles and icons shown after an OFX conversion or a refused bank
 * identity. ofxConversionMessage picks a message by the outcome's kind, drawing on
 * accountsWithoutIdentityText for accounts whose RIB is missing or refused and on
 * bankIdentityMessage for bad bank settings; writtenAccountsText lists the accounts that were
 * written. Lines inside a message are joined with CR LF.
 */
#include "ofx/OfxConversionMessages.h"

#include "text/FileIoMessages.h"

namespace relvo {
namespace {

using Icon = OfxConversionMessage::Icon;

// Singular only for exactly 1: 0 gives "0 opérations".
std::string operationCount(int count) { return std::to_string(count) + (count == 1 ? " opération" : " opérations"); }

// Gives why an account's RIB cannot be used; an account with no fault gives an empty text, and
// accountsWithoutIdentityText never asks for one.
std::string faultText(const AccountIdentityChoice& account, std::string_view bankCode) {
    switch (account.fault) {
        case IdentityFault::none:
            break;
        case IdentityFault::missing:
            return "RIB à donner";
        case IdentityFault::wrongCheck:
            return "le RIB ou l'IBAN écrit dans le relevé a une clé fausse ; donnez le bon RIB";
        // Relies on refusal being set whenever the fault is refusedGiven; the reason is the same
        // message a given RIB gets against bankCode.
        case IdentityFault::refusedGiven:
            return "le RIB " + identitySourceText(account.source) +
                   " est refusé : " + givenIdentityMessage(*account.refusal, bankCode).text;
        case IdentityFault::sameAsOther:
            return "le RIB " + identityText(account.identity) + " " + identitySourceText(account.source) +
                   " est déjà celui d'un autre compte du relevé";
    }
    return {};
}

}  // namespace

std::string accountsWithoutIdentityText(const std::vector<AccountIdentityChoice>& accounts, std::string_view bankCode) {
    std::string text;
    // Only faulty accounts appear; CR LF goes before every line but the first, so the text has no
    // trailing line end and is empty when no account is faulty.
    for (const AccountIdentityChoice& account : accounts) {
        if (account.fault == IdentityFault::none) continue;
        if (!text.empty()) text += "\r\n";
        text += "- " + accountDescription(account) + ", " + operationCount(account.recordCount) + " : " +
                faultText(account, bankCode);
    }
    return text;
}

std::string writtenAccountsText(const std::vector<AccountIdentityChoice>& accounts) {
    // The heading is singular only for exactly one account.
    std::string text =
        accounts.size() == 1 ? "Compte écrit dans le fichier OFX :" : "Comptes écrits dans le fichier OFX :";
    for (const AccountIdentityChoice& account : accounts) {
        text += "\r\n- " +
                (account.writtenName().empty() ? std::string("compte sans numéro dans le relevé")
                                               : accountDescription(account)) +
                ", " + operationCount(account.recordCount) + ", RIB " + identityText(account.identity) + " " +
                identitySourceText(account.source);
    }
    return text;
}

std::string bankIdentityFieldSentence(BankIdentityField field) {
    // The sentence names the refused field and the form it must take.
    switch (field) {
        case BankIdentityField::bankCode:
            return "Le code Banque doit être constitué de 5 caractères numériques (ex:12345)";
        case BankIdentityField::branchCode:
            return "Le code Guichet doit être constitué de 5 caractères numériques (ex:12345)";
        case BankIdentityField::accountNumber:
            return "Le N° de Compte doit être constitué de caractères numériques et alphabétiques";
        case BankIdentityField::ribKey:
            return "Le code Clé doit être constitué de 2 caractères numériques";
    }
    return {};
}

OfxConversionMessage bankIdentityMessage(BankIdentityField refusedField) {
    // Points the user to the options menu, where the bank data is set.
    return {bankIdentityFieldSentence(refusedField) + "\r\nParamétrez vos données bancaires dans le Menu Options",
            "Informations bancaires", Icon::information};
}

std::optional<OfxConversionMessage> ofxConversionMessage(const OfxConversionOutcome& outcome,
                                                         std::string_view sourcePath,
                                                         std::string_view destinationPath) {
    using Kind = OfxConversionOutcome::Kind;
    switch (outcome.kind) {
        case Kind::Converted:
            // A successful conversion needs no message, so callers show nothing.
            return std::nullopt;
        case Kind::NoSourceOpened:
            return OfxConversionMessage{kNoSourceOpenedMessage, "Erreur !", Icon::warning};
        case Kind::CannotOpenSource:
            return OfxConversionMessage{kCannotOpenFileMessage + std::string(sourcePath), "Ouverture de fichier...",
                                        Icon::information};
        case Kind::NoOperation: {
            // What a bank's layout did not find, or what was seen of a file no layout reads.
            const std::string& reason = outcome.emptyReason.empty() ? outcome.refusal : outcome.emptyReason;
            if (!reason.empty()) {
                return OfxConversionMessage{reason + "\r\n\r\nIl ne peut pas être converti !", "Attention !",
                                            Icon::error};
            }
            return OfxConversionMessage{
                "Ce n'est pas un fichier conforme aux fichiers bancaires TSV\n\n\r\nIl ne peut pas être converti !",
                "Attention !", Icon::error};
        }
        case Kind::BankIdentityIncomplete:
        // Incomplete and invalid identities share one message, chosen by the refused field.
        case Kind::BankIdentityInvalid:
            return bankIdentityMessage(outcome.refusedField);
        case Kind::TooManyAccounts:
            // Nothing is written: the message sends a statement with several accounts to QIF,
            // since programName reads only the first account of an OFX file.
            return OfxConversionMessage{
                "Ce relevé a les opérations de " + std::to_string(outcome.accountCount) + " comptes, et " +
                    std::string(outcome.programName) +
                    " ne lit que le premier compte d'un fichier OFX.\r\nConvertissez-le en QIF : rien n'a été écrit.",
                "Attention !", Icon::warning};
        case Kind::AccountIdentityMissing:
            return OfxConversionMessage{
                "Rien n'a été écrit : ces comptes du relevé n'ont pas de coordonnées bancaires (RIB) sûres.\r\n" +
                    accountsWithoutIdentityText(outcome.accounts, outcome.bankCode) +
                    "\r\nDonnez le RIB de chacun dans la fenêtre de conversion OFX : Relvo le retient pour les "
                    "fois suivantes.",
                "Informations bancaires", Icon::information};
        case Kind::BalanceForSeveralAccounts: {
            // Descriptions are joined with ", " and nothing before the first: accounts A and B
            // give "A, B".
            std::string names;
            for (const AccountIdentityChoice& account : outcome.accounts) {
                names += (names.empty() ? "" : ", ") + accountDescription(account);
            }
            return OfxConversionMessage{
                "Un solde en fin de relevé ne se donne que pour un relevé d'un seul compte ; celui-ci en a " +
                    std::to_string(outcome.accounts.size()) + " (" + names +
                    ").\r\nRien n'a été écrit : convertissez-le sans solde, chaque compte recevra celui que le "
                    "fichier donne pour lui (0,00 s'il n'en donne pas).",
                "Solde en fin de relevé", Icon::warning};
        }
        case Kind::DestinationIsSource:
            return OfxConversionMessage{kDestinationIsSourceText, "Erreur !", Icon::warning};
        case Kind::CannotWriteDestination:
            return OfxConversionMessage{kCannotWriteFileMessage + std::string(destinationPath), "Erreur !",
                                        Icon::error};
    }
    // Reached only for a kind the switch does not list.
    return std::nullopt;
}

OfxConversionMessage closingBalanceUnreadableMessage(AmountFault fault) {
    std::string text = "Le solde en fin de relevé n'est pas un montant lisible.\r\n";
    // The generic first sentence is replaced for two specific faults; the closing advice is added
    // in every case.
    if (fault == AmountFault::moreThanTwoDecimals) {
        text = "Le solde en fin de relevé a plus de deux décimales : Relvo ne l'arrondit pas.\r\n";
    } else if (fault == AmountFault::tooManyDigits) {
        text = "Le solde en fin de relevé a plus de chiffres qu'un compte n'en a.\r\n";
    }
    text += "Écrivez-le comme les montants du relevé, par exemple -1 234,56 ou 13999,99, ou laissez la case vide.";
    return {std::move(text), "Solde en fin de relevé", Icon::warning};
}

}  // namespace relvo
