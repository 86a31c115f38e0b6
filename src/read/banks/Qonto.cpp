/*
 * Describes Qonto's English and French exports as two ColumnLayout values, each built once on its
 * first call and returned by reference. Both set columnsByName, so a header holding these columns
 * among others, in any order, is taken. A row is read only when its status key is listed in
 * bookedStatuses, and only in EUR.
 */
#include "read/banks/BankLayouts.h"

namespace relvo {

// Qonto's columns vary between exports: found by name. Only settled rows are booked; the
// transaction's identifier is the FITID.
const ColumnLayout& qontoLayout() {
    // The transaction id is the reference, so each FITID is made from it rather than from the
    // row's date, label and amount.
    static const ColumnLayout layout{
        .name = "Qonto (anglais)",
        .bank = "Qonto",
        .separator = ',',
        .columns = {"status", "settlement date (utc)", "operation date (utc)", "total amount (incl. vat)", "currency",
                    "counterparty name", "transaction id", "reference"},
        .columnsByName = true,
        .date = "settlement date (utc)",
        .operationDate = "operation date (utc)",
        .labels = {"counterparty name", "reference"},
        .amount = "total amount (incl. vat)",
        .reference = "transaction id",
        .payee = "counterparty name",
        .status = "status",
        .bookedStatuses = {"settled", "executed", "completed"},
        .currency = "currency",
        .dateForm = DateForm::yearMonthDay,
        .decimalMark = '.',
    };
    return layout;
}

const ColumnLayout& qontoFrenchLayout() {
    // Separator and decimal mark stay at their defaults, ';' and ','; dates are read
    // day-month-year with dashes.
    static const ColumnLayout layout{
        .name = "Qonto (français)",
        .bank = "Qonto",
        .columns = {"statut", "date de la valeur (utc)", "date de l'operation (utc)", "montant total (ttc)", "devise",
                    "nom de la contrepartie", "identifiant de transaction", "reference"},
        .columnsByName = true,
        .date = "date de la valeur (utc)",
        .operationDate = "date de l'operation (utc)",
        .labels = {"nom de la contrepartie", "reference"},
        .amount = "montant total (ttc)",
        .reference = "identifiant de transaction",
        .payee = "nom de la contrepartie",
        .status = "statut",
        .bookedStatuses = {"execute", "regle"},
        .currency = "devise",
        .dateForm = DateForm::dayMonthYearDashes,
    };
    return layout;
}

}  // namespace relvo
