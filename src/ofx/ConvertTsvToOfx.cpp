#include "ofx/ConvertTsvToOfx.h"

#include <algorithm>
#include <system_error>

#include "ofx/OfxLayout.h"
#include "ofx/Fitid.h"
#include "ofx/OfxTransaction.h"
#include "text/FileIo.h"
#include "text/TextReplace.h"
#include "tsv/TsvStatement.h"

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
constexpr std::string_view kKeyToStartDate = "</BANKACCTFROM><BANKTRANLIST><DTSTART>";
constexpr std::string_view kLedgerBalance = "</BANKTRANLIST><LEDGERBAL><BALAMT>";
constexpr std::string_view kAvailableBalance = "</LEDGERBAL><AVAILBAL><BALAMT>";
constexpr std::string_view kBalanceDate = "<DTASOF>";
constexpr std::string_view kUnknownBalance = "00.00";
constexpr std::string_view kClosing = "</AVAILBAL></STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>";

// What the operation lines give: the transaction list and the statement's dates.
struct TransactionList {
    std::string records;
    std::string endDate;    // DTEND, from the first operation line
    std::string startDate;  // DTSTART, from the last dated operation line
    std::vector<int> linesWithoutAmount;
};

// The first operation line passed the date test, so its first ten characters are DD/MM/YYYY.
std::string endDateOf(std::string_view firstDate) {
    std::string date(firstDate.substr(6, 4));
    date += firstDate.substr(3, 2);
    date += firstDate.substr(0, 2);
    return date;
}

TransactionList buildTransactionList(std::string_view sourceBytes, const OfxConversionOptions& options) {
    TransactionList list;
    const TsvStatement statement = parseTsvStatement(sourceBytes);
    if (statement.operations.empty()) return list;
    list.endDate = endDateOf(statement.operations.front().date);
    list.records.reserve(sourceBytes.size() * 2);  // a record is about twice its line

    FitidSequence fitids;
    // Kept from one line to the next, so that their room is not taken and given back each time.
    std::string dateBuffer;
    std::string amountBuffer;
    std::string labelBuffer;
    std::string fitid;
    for (std::size_t index = 0; index < statement.operations.size(); ++index) {
        const StatementOperation& operation = statement.operations[index];
        if (operation.fieldCount == 0) continue;
        const std::string_view date = cleanOfxFieldView(operation.date, dateBuffer);
        const std::string postedDate = ofxDate(date);
        // Only a dated line moves DTSTART: an empty line or a closing balance line ("Solde final")
        // leaves the date of the line before it, so the statement's dates stay real dates.
        if (isDateLine(date)) list.startDate = postedDate;
        if (!operation.isComplete()) continue;

        const auto amount = parseAmount(cleanOfxFieldView(operation.amount, amountBuffer));
        if (!amount) {
            list.linesWithoutAmount.push_back(operation.lineNumber);
            continue;
        }
        const std::string_view label = cleanOfxFieldView(operation.label, labelBuffer);
        const std::string_view labelLine = ofxLabelLine(label);
        const std::string_view type = ofxTransactionType(*amount, labelLine);
        if (type.empty()) continue;
        fitid.clear();
        fitids.appendNext(fitid, operation.date, operation.label, operation.amount);
        appendOfxTransactionRecord(list.records, type, postedDate, ofxAmountText(*amount, options.invertAmounts), fitid,
                                   ofxChequeNumber(label), labelLine);
    }
    // The element of the labels is set over the whole list at once, label texts included.
    if (options.commentField == CommentField::notes) {
        replaceAllInPlace(list.records, "<NAME>", "<MEMO>");
    } else {
        replaceAllInPlace(list.records, "<MEMO>", "<NAME>");
    }
    return list;
}

// The first empty part of the identity, tested in the order of BankIdentityField.
std::optional<BankIdentityField> firstEmptyField(const BankIdentity& identity) {
    if (identity.bankCode.empty()) return BankIdentityField::bankCode;
    if (identity.branchCode.empty()) return BankIdentityField::branchCode;
    if (identity.accountNumber.empty()) return BankIdentityField::accountNumber;
    if (identity.ribKey.empty()) return BankIdentityField::ribKey;
    return std::nullopt;
}

std::string buildDocument(const TransactionList& list, const BankIdentity& identity, const LocalDateTime& now,
                          const std::optional<DecimalAmount>& closingBalance) {
    std::string document;
    document.reserve(kHeader.size() + 600 + list.records.size());
    document.append(kHeader);
    document.append(kSignOnToServerDate).append(compactDateTime(now));
    document.append(kServerDateToBankCode).append(identity.bankCode);
    document.append("<BRANCHID>").append(identity.branchCode);
    document.append("<ACCTID>").append(identity.accountNumber);
    document.append("<ACCTTYPE>CHECKING<ACCTKEY>").append(identity.ribKey);
    document.append(kKeyToStartDate).append(list.startDate);
    document.append("<DTEND>").append(list.endDate);
    document.append(list.records);
    // A balance the user gives is the one at the statement's end; the unknown one keeps today's bytes.
    const std::string balance = closingBalance ? ofxBalanceText(*closingBalance) : std::string(kUnknownBalance);
    const std::string& balanceDate = closingBalance ? list.endDate : list.startDate;
    document.append(kLedgerBalance).append(balance).append(kBalanceDate).append(balanceDate);
    document.append(kAvailableBalance).append(balance).append(kBalanceDate).append(balanceDate);
    document.append(kClosing);
    return document;
}

bool isSameFile(const std::filesystem::path& first, const std::filesystem::path& second) {
    std::error_code error;
    return std::filesystem::equivalent(first, second, error) && !error;
}

OfxConversionOutcome outcomeOf(OfxConversionOutcome::Kind kind) {
    OfxConversionOutcome outcome;
    outcome.kind = kind;
    return outcome;
}

}  // namespace

OfxConversionOutcome convertTsvBytesToOfx(std::string_view sourceBytes, const OfxConversionOptions& options,
                                          const BankIdentity& identity, const LocalDateTime& now) {
    TransactionList list = buildTransactionList(sourceBytes, options);
    if (list.records.empty()) return outcomeOf(OfxConversionOutcome::Kind::NotATsvStatement);
    if (const auto emptyField = firstEmptyField(identity)) {
        OfxConversionOutcome outcome = outcomeOf(OfxConversionOutcome::Kind::BankIdentityIncomplete);
        outcome.emptyField = *emptyField;
        return outcome;
    }
    OfxConversionOutcome outcome = outcomeOf(OfxConversionOutcome::Kind::Converted);
    outcome.ofxText = buildDocument(list, identity, now, options.closingBalance);
    // The document is its own reference, as when an OFX file is opened, so both look alike.
    outcome.displayText = layoutOfxForDisplay(outcome.ofxText, outcome.ofxText);
    outcome.linesWithoutAmount = std::move(list.linesWithoutAmount);
    return outcome;
}

OfxConversionOutcome convertTsvToOfx(bool sourceOpened, const std::filesystem::path& sourcePath,
                                     const std::filesystem::path& destinationPath, const OfxConversionOptions& options,
                                     const BankIdentity& identity, const LocalDateTime& now) {
    if (!sourceOpened) return outcomeOf(OfxConversionOutcome::Kind::NoSourceOpened);
    const StatementReading source = readStatementText(sourcePath);
    if (source.kind != StatementReading::Kind::Read) return outcomeOf(OfxConversionOutcome::Kind::CannotOpenSource);

    OfxConversionOutcome outcome = convertTsvBytesToOfx(source.statement.text, options, identity, now);
    if (outcome.kind != OfxConversionOutcome::Kind::Converted) return outcome;
    outcome.replacedCharacters = source.statement.replacedCharacters;
    // Writing the OFX over the statement it comes from would lose the statement.
    if (isSameFile(sourcePath, destinationPath) || !replaceFileContent(destinationPath, outcome.ofxText)) {
        return outcomeOf(OfxConversionOutcome::Kind::CannotWriteDestination);
    }
    return outcome;
}

}  // namespace relvo
