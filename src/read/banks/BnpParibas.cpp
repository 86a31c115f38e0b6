#include "read/banks/BankLayouts.h"
#include "read/banks/HeadingLines.h"

namespace relvo {
namespace {

// "FACTURE CARTE DU 030326 SUPER U", "VIR SEPA RECU /DE EMPLOYEUR /MOTIF SALAIRE MARS".
constexpr LabelRule kLabelRules[] = {
    {"FACTURE CARTE DU {date} {payee}", LabelKind::cardPayment},
    {"VIR SEPA RECU /DE {payee} /MOTIF {reason}", LabelKind::transfer},
    {"VIR SEPA RECU /DE {payee}", LabelKind::transfer},
    {"PRLV SEPA {payee}", LabelKind::directDebit},
};

// The account line: its type, its name (HTML-escaped once or twice), the masked number, the day
// of the balance, an empty field and the balance.
bool readAccountLine(std::span<const DelimitedRecord> records, LayoutFacts& facts) {
    const std::vector<const DelimitedRecord*> lines = nonBlank(records);
    if (lines.size() != 1) return false;
    const DelimitedRecord& line = *lines.front();
    const auto date = readDate(line.field(3), DateForm::dayMonthYear);
    const auto balance = amountWithCurrency(line.field(5));
    if (line.fields.size() != 6 || !date || !balance || !trimmedField(line.field(4)).empty()) return false;
    StatementAccount account;
    account.number = std::string(trimmedField(line.field(2)));
    account.label = cleanTwiceEscapedLabel(line.field(1));
    account.closingBalance = StatementBalance{*balance, *date};
    facts.account = account;
    facts.closingBalanceLine = line.lineNumber;
    return true;
}

// A row: date, short label, type, label, amount.
bool isBnpRow(const DelimitedRecord& record) {
    return record.fields.size() == 5 && readDate(record.field(0), DateForm::dayMonthYear) &&
           parseAmount(record.field(4));
}

}  // namespace

// BNP Paribas (and its Hello bank!, whose files are not known to differ): the account line, then
// the rows, with or without a header line between.
const ColumnLayout& bnpParibasLayout() {
    static const ColumnLayout layout{
        .name = "BNP Paribas",
        .bank = "BNP Paribas",
        .columns = {"date operation", "libelle court", "type operation", "libelle operation",
                    "montant operation en euro"},
        .headerLine = ColumnLayout::Header::optional,
        .date = "date operation",
        .labels = {"libelle operation"},
        .amount = "montant operation en euro",
        .labelRules = kLabelRules,
        .preamble = readAccountLine,
        .isRow = isBnpRow,
    };
    return layout;
}

}  // namespace relvo
