#include "read/banks/BankLayouts.h"
#include "read/banks/HeadingLines.h"
#include "read/delimited/FrenchAccountNumber.h"

namespace relvo {
namespace {

// The label followed by the detail column: "CB BOULANGERIE FACT 271016", "PRLV SEPA ENERGIE ECHEANCE 30/01/18".
// A direct debit's label column holds "PRLV" and the creditor, its detail column free text
// ("PRLV ASSURANCE" and "CONTRAT 42"): the creditor ends with the label column.
constexpr LabelRule kLabelRules[] = {
    {"CB {payee} FACT {date}", LabelKind::cardPayment},
    {"PRLV SEPA {payee} ECHEANCE {*}", LabelKind::directDebit},
    {"PRLV SEPA {payee}{|} ...", LabelKind::directDebit},
    {"PRLV {payee}{|} ...", LabelKind::directDebit},
    {"PRLV {*}", LabelKind::directDebit},
    {"VIR {*}", LabelKind::transfer},
};

// "Clé : valeur" fields of the heading: the value of the first field whose key starts with `key`
// (written without accents: the file's text is Windows-1252, this source UTF-8).
std::optional<std::string> headingValue(const DelimitedRecord& record, std::string_view key) {
    for (const std::string& field : record.fields) {
        if (const auto value = afterKey(field, key)) {
            std::string_view text = *value;
            if (text.starts_with(":")) text.remove_prefix(1);
            return std::string(trimmedField(text));
        }
    }
    return std::nullopt;
}

// The last amount of a balance line ("Solde en fin de période;;;;3480,82").
std::optional<DecimalAmount> lineBalance(const DelimitedRecord& record) {
    for (auto field = record.fields.rbegin(); field != record.fields.rend(); ++field) {
        if (!trimmedField(*field).empty()) return parseAmount(*field);
    }
    return std::nullopt;
}

// The heading: bank code (with the branch before 2017's second half), account number, a blank
// line, the closing balance.
bool readHeading(std::span<const DelimitedRecord> records, LayoutFacts& facts) {
    const std::vector<const DelimitedRecord*> lines = nonBlank(records);
    if (lines.size() != 3) return false;
    const auto bank = headingValue(*lines[0], "Code de la banque");
    const auto account = headingValue(*lines[1], "Numero de compte");
    if (!bank || !account || !columnKey(lines[2]->field(0)).starts_with("solde en fin de periode")) return false;
    StatementAccount statementAccount;
    statementAccount.number = *account;
    if (const auto branch = headingValue(*lines[0], "Code de l'agence")) {
        statementAccount.identity = identityWithKey(*bank, *branch, *account);
    }
    statementAccount.label = headingValue(*lines[1], "Nom du compte").value_or("");
    // The day of the closing balance is the period's end.
    if (const auto end = headingValue(*lines[0], "Date de fin de telechargement")) {
        const auto date = readDate(*end, DateForm::dayMonthAnyYear);
        const auto balance = lineBalance(*lines[2]);
        if (date && balance) statementAccount.closingBalance = StatementBalance{*balance, *date};
    }
    facts.account = statementAccount;
    facts.closingBalanceLine = lines[2]->lineNumber;
    return true;
}

bool isOpeningBalance(const DelimitedRecord& record) {
    return columnKey(record.field(0)).starts_with("solde en debut de periode");
}

bool endsTable(const DelimitedRecord& record, const DelimitedRecord* /*next*/) { return isOpeningBalance(record); }

// The opening balance, written after the operations: the file's one closing line.
std::optional<std::size_t> readOpeningBalance(std::span<const DelimitedRecord> records, LayoutFacts& facts) {
    if (records.empty() || !isOpeningBalance(records.front())) return std::nullopt;
    if (const auto balance = lineBalance(records.front())) {
        facts.openingBalance = StatementBalance{*balance, {}};
        facts.openingBalanceLine = records.front().lineNumber;
    }
    return 1;
}

ColumnLayout caisseEpargneColumns(std::string_view name, std::vector<std::string_view> columns,
                                  std::string_view reference) {
    return ColumnLayout{
        .name = name,
        .bank = "Caisse d'Épargne",
        .columns = std::move(columns),
        .date = "date",
        .labels = {"libelle", "detail"},
        .debit = "debit",
        .credit = "credit",
        .reference = reference,
        .labelRules = kLabelRules,
        .dateForm = DateForm::dayMonthAnyYear,
        .preamble = readHeading,
        .endsTable = endsTable,
        .trailer = readOpeningBalance,
    };
}

}  // namespace

// Files before June 2017 and after December 2017 (these with two-digit years and "+" credits).
const ColumnLayout& caisseEpargneOldLayout() {
    static const ColumnLayout layout = caisseEpargneColumns(
        "Caisse d'Épargne (avant 2023)", {"date", "numero d'operation", "libelle", "debit", "credit", "detail"},
        "numero d'operation");
    return layout;
}

// Files of the second half of 2017: no operation number.
const ColumnLayout& caisseEpargne2017Layout() {
    static const ColumnLayout layout =
        caisseEpargneColumns("Caisse d'Épargne (2017)", {"date", "libelle", "debit", "credit", "detail"}, {});
    return layout;
}

}  // namespace relvo
