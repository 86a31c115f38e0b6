#include "banks/BankLayouts.h"

namespace relvo {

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
    };
    return layout;
}

}  // namespace relvo
