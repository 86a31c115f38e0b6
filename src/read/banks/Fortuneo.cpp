#include "read/banks/BankLayouts.h"

namespace relvo {
namespace {

// "CARTE 12/12 LIBRAIRIE", "PRLV SEPA ENERGIE", "VIR MUTUELLE PREVOYANCE".
constexpr LabelRule kLabelRules[] = {
    {"CARTE {date} {payee}", LabelKind::cardPayment},
    {"PRLV SEPA {payee}", LabelKind::directDebit},
    {"VIR {*}", LabelKind::transfer},
};

}  // namespace

// Debits negative, credits positive, amounts with 0 to 2 decimals, a ";" ending every line.
const ColumnLayout& fortuneoLayout() {
    static const ColumnLayout layout{
        .name = "Fortuneo",
        .bank = "Fortuneo",
        .columns = {"date operation", "date valeur", "libelle", "debit", "credit"},
        .date = "date operation",
        .valueDate = "date valeur",
        .labels = {"libelle"},
        .debit = "debit",
        .credit = "credit",
        .labelRules = kLabelRules,
    };
    return layout;
}

}  // namespace relvo
