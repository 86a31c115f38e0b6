#include "read/banks/BankLayouts.h"
#include "read/banks/HeadingLines.h"

namespace relvo {
namespace {

// "ACHAT CB SAMPLE MARKET 12.03.26 EUR 45,20 CARTE NUMERO 111", "VIREMENT DE CAF". After
// "VIREMENT POUR" come the payee and the reason with nothing between them: left whole.
// Card labels are also written without their amount, or with more words after them: read from
// their start ("ACHAT CB MARCHE 12.03.26 CARTE NUMERO 111", "CREDIT CARTE BANCAIRE LIBRAIRIE
// 13.03.26 ...", "CARTE X1111 14/03/26 A 14H30 RETRAIT DAB PARIS").
constexpr LabelRule kLabelRules[] = {
    {"ACHAT CB {payee} {date} EUR {*} CARTE NUMERO {card}", LabelKind::cardPayment},
    {"ACHAT CB {payee} {date}", LabelKind::cardPayment},
    {"ACHAT CB {payee} {date} EUR {*} CARTE NUMERO {card} ...", LabelKind::cardPayment},
    {"ACHAT CB {payee} {date} CARTE NUMERO {card} ...", LabelKind::cardPayment},
    {"ACHAT CB {payee} {date} ...", LabelKind::cardPayment},
    {"CREDIT CARTE BANCAIRE {payee} {date} ...", LabelKind::cardPayment},
    {"CARTE X{card} {date} A {time} RETRAIT DAB {payee}", LabelKind::cashWithdrawal},
    {"VIREMENT POUR {*}", LabelKind::transfer},
    {"VIREMENT DE {payee}", LabelKind::transfer},
};

// The heading, one key and its value a line, keys padded with spaces: the account number, its
// type, its currency, the day of the balance and the balance in euros (in francs too in old files).
bool readHeading(std::span<const DelimitedRecord> records, LayoutFacts& facts) {
    const std::vector<const DelimitedRecord*> lines = nonBlank(records);
    static constexpr std::string_view kKeys[] = {"numero compte", "type", "compte tenu en", "date", "solde (euros)"};
    if (lines.size() < 5 || lines.size() > 6) return false;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const std::string_view wanted = index < 5 ? kKeys[index] : "solde (francs)";
        if (lines[index]->fields.size() < 2 || columnKey(lines[index]->fields[0]) != wanted) return false;
    }
    StatementAccount account;
    account.number = std::string(trimmedField(lines[0]->field(1)));
    const auto date = readDate(lines[3]->field(1), DateForm::dayMonthYear);
    const auto balance = amountWithCurrency(lines[4]->field(1));
    if (date && balance) account.closingBalance = StatementBalance{*balance, *date};
    facts.account = account;
    facts.closingBalanceLine = lines[4]->lineNumber;
    return true;
}

ColumnLayout banquePostaleColumns(std::string_view name, char separator, std::vector<std::string_view> columns) {
    return ColumnLayout{
        .name = name,
        .bank = "La Banque Postale",
        .separator = separator,
        .columns = std::move(columns),
        .date = "date",
        .labels = {"libelle"},
        .amount = "montant(euros)",
        .labelRules = kLabelRules,
        .preamble = readHeading,
    };
}

}  // namespace

const ColumnLayout& banquePostaleTabLayout() {
    static const ColumnLayout layout =
        banquePostaleColumns("La Banque Postale (TSV)", '\t', {"date", "libelle", "montant(euros)"});
    return layout;
}

const ColumnLayout& banquePostaleCsvLayout() {
    static const ColumnLayout layout =
        banquePostaleColumns("La Banque Postale (CSV)", ';', {"date", "libelle", "montant(euros)"});
    return layout;
}

const ColumnLayout& banquePostaleCsvFrancsLayout() {
    static const ColumnLayout layout = banquePostaleColumns("La Banque Postale (CSV, euros et francs)", ';',
                                                            {"date", "libelle", "montant(euros)", "montant(francs)"});
    return layout;
}

}  // namespace relvo
