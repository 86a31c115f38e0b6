#include "read/banks/BankLayouts.h"
#include "read/banks/HeadingLines.h"
#include "read/delimited/FrenchAccountNumber.h"
#include "text/Characters.h"

namespace relvo {
namespace {

// "CARTE X7527 15/11 METRO", "VIR RECU 1234567 DE: EMPLOYEUR MOTIF: SALAIRE FEVRIER",
// "PRELEVEMENT EUROPEEN 9876543 DE: ASSURANCE".
constexpr LabelRule kLabelRules[] = {
    {"CARTE X{card} {date} {payee}", LabelKind::cardPayment},
    {"VIR RECU {ref} DE: {payee} MOTIF: {reason}", LabelKind::transfer},
    {"VIR RECU {ref} DE: {payee}", LabelKind::transfer},
    {"PRELEVEMENT EUROPEEN {ref} DE: {payee} MOTIF: {reason}", LabelKind::directDebit},
    {"PRELEVEMENT EUROPEEN {ref} DE: {payee}", LabelKind::directDebit},
};

constexpr std::string_view kSocieteGeneraleBankCode = "30003";

// The account as the file's first field gives it: the branch and the account number (16 digits)
// make a whole identity with the bank's code; other numbers are kept as they stand.
StatementAccount accountOf(std::string_view number) {
    StatementAccount account;
    account.number = std::string(number);
    if (number.size() == 16) {
        account.identity = identityWithKey(kSocieteGeneraleBankCode, number.substr(0, 5), number.substr(5));
        if (account.identity) account.number = account.identity->accountNumber;
    }
    return account;
}

// The account line: the account number as a text formula, the period, the operation count, the
// day of the balance and the balance with its currency; then blank lines.
bool readAccountLine(std::span<const DelimitedRecord> records, LayoutFacts& facts) {
    const std::vector<const DelimitedRecord*> lines = nonBlank(records);
    if (lines.size() != 1) return false;
    const DelimitedRecord& line = *lines.front();
    if (line.fields.size() < 6 || !allDigits(trimmedField(line.field(0)))) return false;
    const auto balanceDate = readDate(line.field(4), DateForm::dayMonthYear);
    const auto balance = amountWithCurrency(line.field(5));
    if (!readDate(line.field(1), DateForm::dayMonthYear) || !balanceDate || !balance || !allDigits(line.field(3))) {
        return false;
    }
    StatementAccount account = accountOf(trimmedField(line.field(0)));
    account.closingBalance = StatementBalance{*balance, *balanceDate};
    facts.account = account;
    facts.closingBalanceLine = line.lineNumber;
    facts.expectedOperations = std::string(line.field(3));
    facts.expectedOperationsLine = line.lineNumber;
    return true;
}

// The 2019 account line: the account number and the period, nothing else.
bool read2019AccountLine(std::span<const DelimitedRecord> records, LayoutFacts& facts) {
    const std::vector<const DelimitedRecord*> lines = nonBlank(records);
    if (lines.size() != 1) return false;
    const DelimitedRecord& line = *lines.front();
    if (line.fields.size() < 3 || !allDigits(trimmedField(line.field(0))) ||
        !readDate(line.field(1), DateForm::dayMonthYear) || !readDate(line.field(2), DateForm::dayMonthYear)) {
        return false;
    }
    facts.account = accountOf(trimmedField(line.field(0)));
    return true;
}

}  // namespace

const ColumnLayout& societeGeneraleLayout() {
    static const ColumnLayout layout{
        .name = "Société Générale",
        .bank = "Société Générale",
        .columns = {"date de l'operation", "libelle", "detail de l'ecriture", "montant de l'operation", "devise"},
        .date = "date de l'operation",
        .labels = {"detail de l'ecriture"},
        .amount = "montant de l'operation",
        .labelRules = kLabelRules,
        .currency = "devise",
        .preamble = readAccountLine,
    };
    return layout;
}

const ColumnLayout& societeGenerale2019Layout() {
    static const ColumnLayout layout{
        .name = "Société Générale (2019)",
        .bank = "Société Générale",
        .columns = {"date_comptabilisation", "libelle_complet_operation", "montant_operation", "devise"},
        .date = "date_comptabilisation",
        .labels = {"libelle_complet_operation"},
        .amount = "montant_operation",
        .labelRules = kLabelRules,
        .currency = "devise",
        .preamble = read2019AccountLine,
    };
    return layout;
}

}  // namespace relvo
