#include "read/banks/BankLayouts.h"

namespace relvo {
namespace {

// Commas, timestamps, a decimal point; rows still pending (no completion date) and rows in other
// currencies than the euro are left out; a fee is an operation of its own; the balance after each row.
ColumnLayout revolutColumns(std::string_view name, std::vector<std::string_view> columns,
                            std::vector<std::string_view> roles, std::string_view completed) {
    return ColumnLayout{
        .name = name,
        .bank = "Revolut",
        .separator = ',',
        .columns = std::move(columns),
        .date = roles[0],
        .operationDate = roles[1],
        .labels = {roles[2]},
        .amount = roles[3],
        .fee = roles[4],
        .balance = roles[5],
        .status = roles[6],
        .bookedStatuses = {completed},
        .currency = roles[7],
        .dateForm = DateForm::yearMonthDay,
        .decimalMark = '.',
    };
}

}  // namespace

const ColumnLayout& revolutLayout() {
    static const ColumnLayout layout = revolutColumns(
        "Revolut (anglais)",
        {"type", "product", "started date", "completed date", "description", "amount", "fee", "currency", "state",
         "balance"},
        {"completed date", "started date", "description", "amount", "fee", "balance", "state", "currency"},
        "completed");
    return layout;
}

const ColumnLayout& revolutFrenchLayout() {
    static const ColumnLayout layout = revolutColumns(
        "Revolut (français)",
        {"type", "produit", "date de debut", "date de fin", "description", "montant", "frais", "devise", "etat",
         "solde"},
        {"date de fin", "date de debut", "description", "montant", "frais", "solde", "etat", "devise"}, "termine");
    return layout;
}

}  // namespace relvo
