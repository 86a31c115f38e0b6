#include "read/banks/BankLayouts.h"

namespace relvo {
namespace {

// Crédit Mutuel and CIC: "CARTE 09/10 PHARMACIE", "PRLV SEPA CLUB", "VIR DE M JEAN EXEMPLE". What follows
// "VIR" or "VIREMENT" alone is the payee and the reason with nothing between them: left whole. A
// payment abroad ends with its fee, no part of the payee: "CARTE 12/10 MUSEE DONT FRAIS DE COMM. 1,89 EUR".
constexpr LabelRule kLabelRules[] = {
    {"CARTE {date} {payee} DONT FRAIS DE COMM. ...", LabelKind::cardPayment},
    {"CARTE {date} {payee}", LabelKind::cardPayment},
    {"PRLV SEPA {payee}", LabelKind::directDebit},
    {"VIR DE {payee}", LabelKind::transfer},
    {"VIR {*}", LabelKind::transfer},
    {"VIREMENT {*}", LabelKind::transfer},
};

}  // namespace

// Crédit Mutuel and CIC share one platform: ";", a running balance after each row. Files since
// 2025 add four SEPA columns after these six, hence columns by name.
const ColumnLayout& creditMutuelLayout() {
    static const ColumnLayout layout{
        .name = "Crédit Mutuel / CIC (Débit et Crédit)",
        .bank = "Crédit Mutuel",
        .columns = {"date", "date de valeur", "debit", "credit", "libelle", "solde"},
        .columnsByName = true,
        .date = "date",
        .valueDate = "date de valeur",
        .labels = {"libelle"},
        .debit = "debit",
        .credit = "credit",
        .balance = "solde",
        .runningBalance = true,
        .labelRules = kLabelRules,
    };
    return layout;
}

const ColumnLayout& creditMutuelAmountLayout() {
    static const ColumnLayout layout{
        .name = "Crédit Mutuel / CIC (Montant)",
        .bank = "Crédit Mutuel",
        .columns = {"date", "date de valeur", "montant", "libelle", "solde"},
        .date = "date",
        .valueDate = "date de valeur",
        .labels = {"libelle"},
        .amount = "montant",
        .balance = "solde",
        .runningBalance = true,
        .labelRules = kLabelRules,
    };
    return layout;
}

// CIC's comma-separated file, with decimal points.
const ColumnLayout& cicCommaLayout() {
    static const ColumnLayout layout{
        .name = "CIC (virgules)",
        .bank = "CIC",
        .separator = ',',
        .columns = {"date d'operation", "date de valeur", "montant", "libelle", "solde"},
        .date = "date d'operation",
        .valueDate = "date de valeur",
        .labels = {"libelle"},
        .amount = "montant",
        .balance = "solde",
        .runningBalance = true,
        .labelRules = kLabelRules,
        .decimalMark = '.',
    };
    return layout;
}

}  // namespace relvo
