#include "ofx/OfxConversionMessages.h"

#include "text/FileIoMessages.h"

namespace relvo {
namespace {

using Icon = OfxConversionMessage::Icon;

}  // namespace

std::string bankIdentityFieldSentence(BankIdentityField field) {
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
    return {bankIdentityFieldSentence(refusedField) + "\r\nParamétrez vos données bancaires dans le Menu Options",
            "Informations bancaires", Icon::information};
}

std::optional<OfxConversionMessage> ofxConversionMessage(const OfxConversionOutcome& outcome,
                                                         std::string_view sourcePath,
                                                         std::string_view destinationPath) {
    using Kind = OfxConversionOutcome::Kind;
    switch (outcome.kind) {
        case Kind::Converted:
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
        case Kind::BankIdentityInvalid:
            return bankIdentityMessage(outcome.refusedField);
        case Kind::TooManyAccounts:
            return OfxConversionMessage{
                "Ce relevé a les opérations de " + std::to_string(outcome.accountCount) + " comptes, et " +
                    std::string(outcome.programName) +
                    " ne lit que le premier compte d'un fichier OFX.\r\nConvertissez-le en QIF : rien n'a été écrit.",
                "Attention !", Icon::warning};
        case Kind::DestinationIsSource:
            return OfxConversionMessage{kDestinationIsSourceText, "Erreur !", Icon::warning};
        case Kind::CannotWriteDestination:
            return OfxConversionMessage{kCannotWriteFileMessage + std::string(destinationPath), "Erreur !",
                                        Icon::error};
    }
    return std::nullopt;
}

OfxConversionMessage closingBalanceUnreadableMessage(AmountFault fault) {
    std::string text = "Le solde en fin de relevé n'est pas un montant lisible.\r\n";
    if (fault == AmountFault::moreThanTwoDecimals) {
        text = "Le solde en fin de relevé a plus de deux décimales : Relvo ne l'arrondit pas.\r\n";
    } else if (fault == AmountFault::tooManyDigits) {
        text = "Le solde en fin de relevé a plus de chiffres qu'un compte n'en a.\r\n";
    }
    text += "Écrivez-le comme les montants du relevé, par exemple -1 234,56 ou 13999,99, ou laissez la case vide.";
    return {std::move(text), "Solde en fin de relevé", Icon::warning};
}

}  // namespace relvo
