#include "read/banks/BankLayouts.h"

namespace relvo {
namespace {

// Commas between quoted fields, ISO dates, signed amounts with a decimal point, no balance. The
// header followed the app's language until 2023, with a category column until the end of 2021.
ColumnLayout n26Columns(std::string_view name, std::vector<std::string_view> columns, std::string_view date,
                        std::string_view payee, std::string_view reference, std::string_view amount) {
    return ColumnLayout{
        .name = name,
        .bank = "N26",
        .separator = ',',
        .columns = std::move(columns),
        .date = date,
        .labels = {payee, reference},
        .amount = amount,
        .payee = payee,
        .dateForm = DateForm::yearMonthDay,
        .decimalMark = '.',
    };
}

}  // namespace

const ColumnLayout& n26FrenchLayout() {
    static const ColumnLayout layout = n26Columns(
        "N26 (français)",
        {"date", "beneficiaire", "numero de compte", "type de transaction", "reference de paiement", "montant (eur)",
         "montant (devise etrangere)", "selectionnez la devise etrangere", "taux de conversion"},
        "date", "beneficiaire", "reference de paiement", "montant (eur)");
    return layout;
}

const ColumnLayout& n26FrenchWithCategoryLayout() {
    static const ColumnLayout layout = n26Columns(
        "N26 (français, avec catégorie)",
        {"date", "beneficiaire", "numero de compte", "type de transaction", "reference de paiement", "categorie",
         "montant (eur)", "montant (devise etrangere)", "selectionnez la devise etrangere", "taux de conversion"},
        "date", "beneficiaire", "reference de paiement", "montant (eur)");
    return layout;
}

const ColumnLayout& n26EnglishLayout() {
    static const ColumnLayout layout =
        n26Columns("N26 (anglais)",
                   {"date", "payee", "account number", "transaction type", "payment reference", "amount (eur)",
                    "amount (foreign currency)", "type foreign currency", "exchange rate"},
                   "date", "payee", "payment reference", "amount (eur)");
    return layout;
}

const ColumnLayout& n26EnglishWithCategoryLayout() {
    static const ColumnLayout layout =
        n26Columns("N26 (anglais, avec catégorie)",
                   {"date", "payee", "account number", "transaction type", "payment reference", "category",
                    "amount (eur)", "amount (foreign currency)", "type foreign currency", "exchange rate"},
                   "date", "payee", "payment reference", "amount (eur)");
    return layout;
}

// Since 2023: booking and value dates, partner and account names; one file may hold several spaces.
const ColumnLayout& n26Layout() {
    static const ColumnLayout layout = [] {
        ColumnLayout columns =
            n26Columns("N26 (depuis 2023)",
                       {"booking date", "value date", "partner name", "partner iban", "type", "payment reference",
                        "account name", "amount (eur)", "original amount", "original currency", "exchange rate"},
                       "booking date", "partner name", "payment reference", "amount (eur)");
        columns.valueDate = "value date";
        // Each space of the customer is an account of its own, named, without a number.
        columns.accountName = "account name";
        return columns;
    }();
    return layout;
}

}  // namespace relvo
