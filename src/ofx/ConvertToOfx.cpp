#include "ofx/ConvertToOfx.h"

#include <algorithm>
#include <optional>
#include <system_error>

#include "ofx/Fitid.h"
#include "ofx/OfxTransaction.h"
#include "statement/StatementFormats.h"
#include "text/FileIo.h"
#include "text/HugePages.h"

namespace relvo {
namespace {

// Nine lines, each ended by LF alone, and no blank line after them.
constexpr std::string_view kHeader =
    "OFXHEADER:100\n"
    "DATA:OFXSGML\n"
    "VERSION:102\n"
    "SECURITY:NONE\n"
    "ENCODING:USASCII\n"
    "CHARSET:1252\n"
    "COMPRESSION:NONE\n"
    "OLDFILEUID:NONE\n"
    "NEWFILEUID:NONE\n";

constexpr std::string_view kSignOnToServerDate =
    "<OFX><SIGNONMSGSRSV1><SONRS><STATUS><CODE>0<SEVERITY>INFO</STATUS><DTSERVER>";
constexpr std::string_view kServerDateToBankCode =
    "<LANGUAGE>FRE</SONRS></SIGNONMSGSRSV1><BANKMSGSRSV1><STMTTRNRS><TRNUID>0000000000000<STATUS><CODE>0"
    "<SEVERITY>INFO</STATUS><CLTCOOKIE>0000000000000<STMTRS><CURDEF>EUR<BANKACCTFROM><BANKID>";
constexpr std::string_view kLedgerBalance = "</BANKTRANLIST><LEDGERBAL><BALAMT>";
constexpr std::string_view kAvailableBalance = "</LEDGERBAL><AVAILBAL><BALAMT>";
constexpr std::string_view kBalanceDate = "<DTASOF>";
constexpr std::string_view kUnknownBalance = "00.00";
constexpr std::string_view kClosing = "</AVAILBAL></STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>";

// What the operations give besides the records: how many there are and the statement's dates.
struct TransactionList {
    std::size_t recordCount = 0;
    CalendarDate startDate;  // DTSTART, the earliest date of the records
    CalendarDate endDate;    // DTEND, the latest
    std::vector<SkippedLine> skippedLines;
};

// An operation of zero, or one that rounds to zero at two decimals, gives no transaction: it is
// reported as a line left out, among the others in file order.
TransactionList transactionList(const Statement& statement) {
    TransactionList list;
    list.skippedLines = statement.skippedLines;
    for (const Operation& operation : statement.operations) {
        if (operation.amount.roundsToZero()) {
            list.skippedLines.push_back({operation.lineNumber, SkipReason::zeroAmount, operation.operationLine});
            continue;
        }
        if (list.recordCount == 0 || operation.date < list.startDate) list.startDate = operation.date;
        if (list.recordCount == 0 || list.endDate < operation.date) list.endDate = operation.date;
        ++list.recordCount;
    }
    std::stable_sort(
        list.skippedLines.begin(), list.skippedLines.end(),
        [](const SkippedLine& first, const SkippedLine& second) { return first.lineNumber < second.lineNumber; });
    return list;
}

// The records of the operations, added at the end of `text`.
void appendRecords(std::string& text, const Statement& statement, const OfxConversionOptions& options) {
    std::vector<std::uint64_t> hashes;
    for (const Operation& operation : statement.operations) {
        if (!operation.amount.roundsToZero()) hashes.push_back(fnv1a64(operation.fitidSource));
    }
    const std::vector<std::size_t> ranks = repeatRanks(hashes);
    std::size_t index = 0;  // among the records
    std::string amountText;
    std::string fitid;
    for (const Operation& operation : statement.operations) {
        if (operation.amount.roundsToZero()) continue;
        // TRNAMT: two decimals after a point, no leading zero, the sign turned over by the inversion.
        const bool negative = operation.amount.negative != options.invertAmounts;
        amountText.clear();
        appendTwoDecimals(amountText, operation.amount, '.', negative);
        fitid.clear();
        appendFitid(fitid, hashes[index], ranks[index]);
        ++index;
        const OfxTransactionRecord record{ofxTransactionType(negative, operation.kind),
                                          operation.date,
                                          amountText,
                                          fitid,
                                          operation.chequeNumber,
                                          operation.label};
        appendOfxTransactionRecord(text, record, options.commentField);
    }
}

// The first empty part of the identity, tested in the order of BankIdentityField.
std::optional<BankIdentityField> firstEmptyField(const BankIdentity& identity) {
    if (identity.bankCode.empty()) return BankIdentityField::bankCode;
    if (identity.branchCode.empty()) return BankIdentityField::branchCode;
    if (identity.accountNumber.empty()) return BankIdentityField::accountNumber;
    if (identity.ribKey.empty()) return BankIdentityField::ribKey;
    return std::nullopt;
}

std::string document(const Statement& statement, const TransactionList& list, const OfxConversionOptions& options,
                     const BankIdentity& identity, const LocalDateTime& now) {
    const std::string startDate = compactDate(list.startDate);
    const std::string endDate = compactDate(list.endDate);
    // A balance the user gives is the one at the statement's end; the unknown one keeps the bytes
    // written without it.
    const std::string balance =
        options.closingBalance ? ofxBalanceText(*options.closingBalance) : std::string(kUnknownBalance);
    const std::string& balanceDate = options.closingBalance ? endDate : startDate;

    // Room for the tags around each record and its label, so that the text is not moved as it grows.
    constexpr std::size_t kRecordTags = 160;
    std::size_t size = kHeader.size() + 1024;
    for (const Operation& operation : statement.operations) size += kRecordTags + operation.label.size();
    std::string text;
    reserveLargeText(text, size);
    text.append(kHeader);
    text.append(kSignOnToServerDate).append(compactDateTime(now));
    text.append(kServerDateToBankCode).append(identity.bankCode);
    text.append("<BRANCHID>").append(identity.branchCode);
    text.append("<ACCTID>").append(identity.accountNumber);
    text.append("<ACCTTYPE>CHECKING<ACCTKEY>").append(identity.ribKey);
    text.append("</BANKACCTFROM><BANKTRANLIST><DTSTART>").append(startDate);
    text.append("<DTEND>").append(endDate);
    appendRecords(text, statement, options);
    text.append(kLedgerBalance).append(balance).append(kBalanceDate).append(balanceDate);
    text.append(kAvailableBalance).append(balance).append(kBalanceDate).append(balanceDate);
    text.append(kClosing);
    return text;
}

OfxConversionOutcome outcomeOf(OfxConversionOutcome::Kind kind) {
    OfxConversionOutcome outcome;
    outcome.kind = kind;
    return outcome;
}

}  // namespace

OfxConversionOutcome convertStatementToOfx(const Statement& statement, const OfxConversionOptions& options,
                                           const BankIdentity& identity, const LocalDateTime& now) {
    TransactionList list = transactionList(statement);
    if (list.recordCount == 0) return outcomeOf(OfxConversionOutcome::Kind::NotATsvStatement);
    if (const auto emptyField = firstEmptyField(identity)) {
        OfxConversionOutcome outcome = outcomeOf(OfxConversionOutcome::Kind::BankIdentityIncomplete);
        outcome.emptyField = *emptyField;
        return outcome;
    }
    if (const auto refusal = checkBankIdentity(identity)) {
        OfxConversionOutcome outcome = outcomeOf(OfxConversionOutcome::Kind::BankIdentityInvalid);
        outcome.emptyField = refusal->field;
        return outcome;
    }
    OfxConversionOutcome outcome = outcomeOf(OfxConversionOutcome::Kind::Converted);
    outcome.ofxText = document(statement, list, options, identity, now);
    outcome.recordCount = static_cast<int>(list.recordCount);
    outcome.skippedLines = std::move(list.skippedLines);
    return outcome;
}

OfxConversionOutcome convertTextToOfx(std::string_view text, const OfxConversionOptions& options,
                                      const BankIdentity& identity, const LocalDateTime& now) {
    return convertStatementToOfx(readStatement(text), options, identity, now);
}

OfxConversionOutcome convertFileToOfx(const std::filesystem::path& sourcePath, const OfxConversionOptions& options,
                                      const BankIdentity& identity, const LocalDateTime& now) {
    const auto statement = readStatementFile(sourcePath);
    if (!statement) {
        OfxConversionOutcome outcome = outcomeOf(OfxConversionOutcome::Kind::CannotOpenSource);
        outcome.readError = statement.error();
        return outcome;
    }
    OfxConversionOutcome outcome = convertStatementToOfx(*statement, options, identity, now);
    if (outcome.kind == OfxConversionOutcome::Kind::Converted) {
        outcome.replacedCharacters = statement->replacedCharacters;
    }
    return outcome;
}

OfxConversionOutcome convertFileToOfxFile(bool sourceOpened, const std::filesystem::path& sourcePath,
                                          const std::filesystem::path& destinationPath,
                                          const OfxConversionOptions& options, const BankIdentity& identity,
                                          const LocalDateTime& now) {
    if (!sourceOpened) return outcomeOf(OfxConversionOutcome::Kind::NoSourceOpened);
    OfxConversionOutcome outcome = convertFileToOfx(sourcePath, options, identity, now);
    if (outcome.kind != OfxConversionOutcome::Kind::Converted) return outcome;
    // Writing the OFX over the statement it comes from would lose the statement.
    if (isSameFile(sourcePath, destinationPath)) return outcomeOf(OfxConversionOutcome::Kind::DestinationIsSource);
    ReplaceFailure writeFailure;
    if (!replaceFileContent(destinationPath, outcome.ofxText, writeFailure)) {
        OfxConversionOutcome failed = outcomeOf(OfxConversionOutcome::Kind::CannotWriteDestination);
        failed.writeFailure = std::move(writeFailure);
        return failed;
    }
    return outcome;
}

}  // namespace relvo
