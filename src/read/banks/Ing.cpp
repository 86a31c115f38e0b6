#include "read/banks/BankLayouts.h"
#include "read/delimited/FieldText.h"

namespace relvo {
namespace {

// "PAIEMENT PAR CARTE 22/05/2020 BOULANGERIE", "VIREMENT SEPA RECU EMPLOYEUR", "PRELEVEMENT SEPA ENERGIE".
constexpr LabelRule kLabelRules[] = {
    {"PAIEMENT PAR CARTE {date} {payee}", LabelKind::cardPayment},
    {"VIREMENT SEPA RECU {payee}", LabelKind::transfer},
    {"PRELEVEMENT SEPA {payee}", LabelKind::directDebit},
};

// A row of ING's files, which have no header: date, label, an empty field, the signed amount
// with a decimal comma and two decimals, "EUR".
bool isIngRow(const DelimitedRecord& record) {
    const std::string_view amount = record.field(3);
    const std::size_t comma = amount.find(',');
    return record.fields.size() == 5 && readDate(record.field(0), DateForm::dayMonthYear) && record.field(2).empty() &&
           comma != std::string_view::npos && comma + 3 == amount.size() && parseAmount(amount) &&
           record.field(4) == "EUR";
}

}  // namespace

// ING France closed its accounts in 2022; users keep its files.
const ColumnLayout& ingLayout() {
    static const ColumnLayout layout{
        .name = "ING (jusqu'en 2022)",
        .bank = "ING",
        .columns = {"date", "libelle", "", "montant", "devise"},
        .headerLine = ColumnLayout::Header::none,
        .date = "date",
        .labels = {"libelle"},
        .amount = "montant",
        .labelRules = kLabelRules,
        .isRow = isIngRow,
    };
    return layout;
}

}  // namespace relvo
