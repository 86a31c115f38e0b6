#include "read/banks/BankRules.h"
#include "read/banks/HeadingLines.h"
#include "read/delimited/FrenchAccountNumber.h"

namespace relvo {
namespace {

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

}  // namespace

// The heading: bank code (with the branch before 2017's second half), account number, a blank
// line, the closing balance.
bool caisseEpargneHeading(std::span<const DelimitedRecord> records, LayoutFacts& facts) {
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

namespace {

bool isOpeningBalance(const DelimitedRecord& record) {
    return columnKey(record.field(0)).starts_with("solde en debut de periode");
}

}  // namespace

bool endsCaisseEpargneTable(const DelimitedRecord& record, const DelimitedRecord* /*next*/) {
    return isOpeningBalance(record);
}

// The opening balance, written after the operations: the file's one closing line.
std::optional<std::size_t> caisseEpargneTrailer(std::span<const DelimitedRecord> records, LayoutFacts& facts) {
    if (records.empty() || !isOpeningBalance(records.front())) return std::nullopt;
    if (const auto balance = lineBalance(records.front())) {
        facts.openingBalance = StatementBalance{*balance, {}};
        facts.openingBalanceLine = records.front().lineNumber;
    }
    return 1;
}

}  // namespace relvo
