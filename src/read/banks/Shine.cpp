/*
 * Describes Shine's export as one ColumnLayout built on first call: default ';' separator, a
 * decimal comma, day-month-year dates, and a required header line naming these columns in this
 * order.
 */
#include "read/banks/BankLayouts.h"

namespace relvo {

// Shine: the signed amount in "Solde mouvement", the account's balance after it in "Solde bancaire".
const ColumnLayout& shineLayout() {
    // With runningBalance, each row's balance must equal the previous one plus the row's amount,
    // and the most recent row's balance gives the closing balance.
    static const ColumnLayout layout{
        .name = "Shine",
        .bank = "Shine",
        .columns = {"transaction id", "date de la valeur", "date d'operation", "iban", "type de transaction",
                    "transaction personnelle", "category", "debit", "credit", "solde mouvement", "solde bancaire",
                    "libelle", "nom de la contrepartie", "montant ht", "montant de tva total", "pieces",
                    "date d'ajout pieces", "commentaire"},
        .date = "date d'operation",
        .valueDate = "date de la valeur",
        .labels = {"nom de la contrepartie", "libelle"},
        .amount = "solde mouvement",
        .balance = "solde bancaire",
        .runningBalance = true,
        .reference = "transaction id",
        .payee = "nom de la contrepartie",
    };
    return layout;
}

}  // namespace relvo
