#include "read/banks/BankLayouts.h"

namespace relvo {
namespace {

// "CB SUPERMARCHE CENTRAL FACT 141124" (its card in the column after: "071124 CB****2593-"),
// Banque Populaire's "250521 CB****3333 RELAIS DU LAC 74ANNECY" and "VIR M JEAN EXEMPLE Virement vers
// JEAN EXEMPLE", whose payee is the name after "VIR M".
constexpr LabelRule kLabelRules[] = {
    {"CB {payee} FACT {date} {*}CB****{card}{*}", LabelKind::cardPayment},
    {"CB {payee} FACT {date}", LabelKind::cardPayment},
    {"CB {payee} FACT {date} {*}", LabelKind::cardPayment},
    {"{date} CB****{card} {payee}", LabelKind::cardPayment},
    {"PRLV SEPA {*}", LabelKind::directDebit},
    {"VIR M {payee} VIREMENT VERS ...", LabelKind::transfer},
    {"VIR {*}", LabelKind::transfer},
};

}  // namespace

// The export Caisse d'Épargne and Banque Populaire share since 2023: no heading, three dates
// (booking, operation, value), debits negative, credits sometimes with "+", no balance.
const ColumnLayout& bpceLayout() {
    static const ColumnLayout layout{
        .name = "Caisse d'Épargne / Banque Populaire (13 colonnes)",
        .bank = "Caisse d'Épargne / Banque Populaire",
        .columns = {"date de comptabilisation", "libelle simplifie", "libelle operation", "reference",
                    "informations complementaires", "type operation", "categorie", "sous categorie", "debit", "credit",
                    "date operation", "date de valeur", "pointage operation"},
        .date = "date de comptabilisation",
        .operationDate = "date operation",
        .labels = {"libelle operation", "informations complementaires"},
        .debit = "debit",
        .credit = "credit",
        .payee = "libelle simplifie",
        .labelRules = kLabelRules,
    };
    return layout;
}

// The same bank's export for professional accounts.
const ColumnLayout& bpceProLayout() {
    static const ColumnLayout layout{
        .name = "Caisse d'Épargne / Banque Populaire (professionnels)",
        .bank = "Caisse d'Épargne / Banque Populaire",
        .columns = {"date comptable", "libelle simplifie", "reference", "informations complementaires",
                    "type operation", "debit", "credit", "date operation", "date de valeur", "pointage"},
        .date = "date comptable",
        .operationDate = "date operation",
        .labels = {"libelle simplifie", "informations complementaires"},
        .debit = "debit",
        .credit = "credit",
        .payee = "libelle simplifie",
        .labelRules = kLabelRules,
    };
    return layout;
}

// Banque Populaire before the shared export: every account of the customer in one file, the
// account in the first column, the operation date sometimes empty.
const ColumnLayout& banquePopulaireOldLayout() {
    static const ColumnLayout layout{
        .name = "Banque Populaire (avant 2022)",
        .bank = "Banque Populaire",
        .columns = {"compte", "date de comptabilisation", "date operation", "libelle", "reference", "date valeur",
                    "montant"},
        .date = "date de comptabilisation",
        .operationDate = "date operation",
        .labels = {"libelle"},
        .amount = "montant",
        .account = "compte",
        .labelRules = kLabelRules,
    };
    return layout;
}

}  // namespace relvo
