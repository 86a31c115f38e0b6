#include "ofx/ConvertTsvToOfx.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>
#include <system_error>

#include "ofx/Fitid.h"
#include "ofx/OfxTransaction.h"
#include "text/FileIo.h"
#include "text/HugePages.h"
#include "text/Lines.h"
#include "tsv/OperationFields.h"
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

constexpr std::size_t kDateLength = 8;  // YYYYMMDD

// What the operation lines give besides the records: how many and the statement's dates.
struct TransactionList {
    std::size_t recordCount = 0;
    OfxDate startDate;  // DTSTART, the earliest date of the records
    OfxDate endDate;    // DTEND, the latest
    std::vector<SkippedLine> skippedLines;
};

// The first three TAB-separated fields of a line; nothing when it has fewer.
struct LineFields {
    std::string_view date, label, amount;
    std::size_t amountEnd;  // where the amount field ends in the line
};

std::optional<LineFields> firstThreeFields(std::string_view line, const LineTabs& tabs) {
    if (tabs.count < 2) return std::nullopt;
    const std::size_t firstTab = tabs.first[0];
    const std::size_t secondTab = tabs.first[1];
    const std::size_t amountEnd = tabs.count > 2 ? tabs.first[2] : line.size();
    return LineFields{line.substr(0, firstTab), line.substr(firstTab + 1, secondTab - firstTab - 1),
                      line.substr(secondTab + 1, amountEnd - secondTab - 1), amountEnd};
}

// One operation line as read: the pieces of its record, or why it has none. The cleaned fields are
// kept from one line to the next so that their room is not taken and given back each time.
struct ReadLine {
    enum class State { empty, skipped, record };
    State state = State::empty;
    int lineNumber = 0;
    SkipReason skipReason = SkipReason::tooFewFields;
    std::string_view hashed;  // the three fields as read, TAB between: what the FITID is made of
    std::string_view label;   // cleaned
    DecimalAmount amount;
    OfxDate postedDate;
    std::string joinedLine, date, cleanLabel, cleanAmount;
};

void readLine(const StatementLine& statementLine, ReadLine& read) {
    read.lineNumber = statementLine.lineNumber;
    read.state = ReadLine::State::skipped;
    std::string_view line = statementLine.text;
    if (line.empty()) {
        read.state = ReadLine::State::empty;
        return;
    }
    LineTabs tabs = statementLine.tabs;
    if (statementLine.labelBreakHasCr) {
        // A label over two lines reads as the bank writes it, whatever line end the file has.
        read.joinedLine = withLabelBreakAsLf(line);
        line = read.joinedLine;
        tabs = tabsOf(line);
    }
    const auto fields = firstThreeFields(line, tabs);
    if (!fields) {
        read.skipReason = SkipReason::tooFewFields;
        return;
    }
    const std::string_view date = readDate(fields->date, read.date);
    if (date.empty()) {
        read.skipReason = SkipReason::noDate;
        return;
    }
    if (!readAmount(fields->amount, read.cleanAmount, read.amount)) {
        read.skipReason = SkipReason::noAmountValue;
        return;
    }
    if (read.amount.isZero()) {
        read.skipReason = SkipReason::zeroAmount;
        return;
    }
    read.state = ReadLine::State::record;
    read.postedDate = ofxDate(date);
    read.label = cleanField(fields->label, read.cleanLabel);
    read.hashed = line.substr(0, fields->amountEnd);
}

// Writes the records at the end of the document as it reads the operation lines, so that the long
// text is made once. Lines are taken by batches: the FITIDs' hashes are made two at a time, since
// each hash is a chain of steps that wait on one another and two chains side by side take the time
// of one, and the batch's entries in the table of FITIDs are asked for together, since with many
// operations that table is larger than the caches.
class TransactionListBuilder {
public:
    TransactionListBuilder(const OfxConversionOptions& options, std::string& document, std::size_t expectedRecords)
        : options_(options), document_(document), fitids_(expectedRecords) {}

    // Adds the record of one operation line, or the reason it has none.
    void add(const StatementLine& line) {
        readLine(line, batch_[batchSize_++]);
        if (batchSize_ == kBatchSize) writeBatch();
    }

    TransactionList take() {
        writeBatch();
        return std::move(list_);
    }

private:
    static constexpr std::size_t kBatchSize = 8;

    void writeBatch() {
        std::array<const ReadLine*, kBatchSize> records{};
        std::size_t recordCount = 0;
        for (std::size_t index = 0; index < batchSize_; ++index) {
            if (batch_[index].state == ReadLine::State::record) records[recordCount++] = &batch_[index];
        }
        std::array<std::uint64_t, kBatchSize> hashes{};
        for (std::size_t index = 0; index + 1 < recordCount; index += 2) {
            const auto pair = fnv1a64Pair(records[index]->hashed, records[index + 1]->hashed);
            hashes[index] = pair[0];
            hashes[index + 1] = pair[1];
        }
        if (recordCount % 2 == 1) hashes[recordCount - 1] = fnv1a64(records[recordCount - 1]->hashed);
        for (std::size_t index = 0; index < recordCount; ++index) fitids_.prefetch(hashes[index]);

        std::size_t record = 0;
        for (std::size_t index = 0; index < batchSize_; ++index) {
            const ReadLine& line = batch_[index];
            if (line.state == ReadLine::State::record) {
                write(line, hashes[record++]);
            } else if (line.state == ReadLine::State::skipped) {
                list_.skippedLines.push_back({line.lineNumber, line.skipReason});
            }
        }
        batchSize_ = 0;
    }

    void write(const ReadLine& line, std::uint64_t hash) {
        if (list_.recordCount == 0 || line.postedDate < list_.startDate) list_.startDate = line.postedDate;
        if (list_.recordCount == 0 || list_.endDate < line.postedDate) list_.endDate = line.postedDate;
        ++list_.recordCount;
        // TRNAMT: two decimals after a point, no leading zero, the sign turned over by the inversion.
        amountText_.clear();
        appendTwoDecimals(amountText_, line.amount, '.', line.amount.negative != options_.invertAmounts);
        const Fitid fitid = fitids_.nextOfHash(hash);
        const OfxTransactionRecord record{
            ofxTransactionType(line.amount.negative != options_.invertAmounts, line.label),
            line.postedDate,
            amountText_,
            fitid.view(),
            chequeNumberOf(line.label),
            line.label};
        appendOfxTransactionRecord(document_, record, options_.commentField);
    }

    const OfxConversionOptions& options_;
    std::string& document_;
    TransactionList list_;
    FitidSequence fitids_;
    std::array<ReadLine, kBatchSize> batch_;
    std::size_t batchSize_ = 0;
    std::string amountText_;
};

TransactionList appendTransactionList(std::string& document, std::string_view sourceBytes,
                                      const OfxConversionOptions& options) {
    // A record holds its line's fields and about 110 bytes of tags, type and FITID at most: with
    // room for all of them, the document is seldom moved while it grows.
    constexpr std::size_t kRecordOverhead = 110;
    const std::size_t expectedRecords = expectedStatementLines(sourceBytes);
    reserveLargeText(document, document.size() + sourceBytes.size() + expectedRecords * kRecordOverhead + 256);
    TransactionListBuilder builder(options, document, expectedRecords);
    StatementLineReader reader(sourceBytes);
    StatementLine line;
    if (!readUpToFirstOperationLine(reader, line)) return builder.take();
    do {
        builder.add(line);
    } while (reader.next(line));
    return builder.take();
}

// The first empty part of the identity, tested in the order of BankIdentityField.
std::optional<BankIdentityField> firstEmptyField(const BankIdentity& identity) {
    if (identity.bankCode.empty()) return BankIdentityField::bankCode;
    if (identity.branchCode.empty()) return BankIdentityField::branchCode;
    if (identity.accountNumber.empty()) return BankIdentityField::accountNumber;
    if (identity.ribKey.empty()) return BankIdentityField::ribKey;
    return std::nullopt;
}

// The document up to the transaction list, its two dates left as room that `setStatementDates` fills.
std::string documentOpening(const BankIdentity& identity, const LocalDateTime& now) {
    std::string document;
    document.append(kHeader);
    document.append(kSignOnToServerDate).append(compactDateTime(now));
    document.append(kServerDateToBankCode).append(identity.bankCode);
    document.append("<BRANCHID>").append(identity.branchCode);
    document.append("<ACCTID>").append(identity.accountNumber);
    document.append("<ACCTTYPE>CHECKING<ACCTKEY>").append(identity.ribKey);
    document.append(kKeyToStartDate).append(kDateLength, '0');
    document.append("<DTEND>").append(kDateLength, '0');
    return document;
}

void setStatementDates(std::string& document, std::size_t openingSize, const TransactionList& list) {
    constexpr std::size_t kEndTagLength = std::string_view("<DTEND>").size();
    document.replace(openingSize - kDateLength, kDateLength, list.endDate.view());
    document.replace(openingSize - 2 * kDateLength - kEndTagLength, kDateLength, list.startDate.view());
}

// The document after the transaction list. A balance the user gives is the one at the statement's
// end; the unknown one keeps the bytes written without it.
void appendClosing(std::string& document, const TransactionList& list,
                   const std::optional<DecimalAmount>& closingBalance) {
    const std::string balance = closingBalance ? ofxBalanceText(*closingBalance) : std::string(kUnknownBalance);
    const std::string_view balanceDate = closingBalance ? list.endDate.view() : list.startDate.view();
    document.append(kLedgerBalance).append(balance).append(kBalanceDate).append(balanceDate);
    document.append(kAvailableBalance).append(balance).append(kBalanceDate).append(balanceDate);
    document.append(kClosing);
}

OfxConversionOutcome outcomeOf(OfxConversionOutcome::Kind kind) {
    OfxConversionOutcome outcome;
    outcome.kind = kind;
    return outcome;
}

}  // namespace

OfxConversionOutcome convertTsvBytesToOfx(std::string_view sourceBytes, const OfxConversionOptions& options,
                                          const BankIdentity& identity, const LocalDateTime& now) {
    std::string document = documentOpening(identity, now);
    const std::size_t openingSize = document.size();
    TransactionList list = appendTransactionList(document, sourceBytes, options);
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
    setStatementDates(document, openingSize, list);
    appendClosing(document, list, options.closingBalance);
    outcome.ofxText = std::move(document);
    outcome.skippedLines = std::move(list.skippedLines);
    return outcome;
}

OfxConversionOutcome convertTsvFileToOfx(const std::filesystem::path& sourcePath, const OfxConversionOptions& options,
                                         const BankIdentity& identity, const LocalDateTime& now) {
    const StatementReading source = readStatementText(sourcePath);
    if (source.kind != StatementReading::Kind::Read) {
        OfxConversionOutcome outcome = outcomeOf(OfxConversionOutcome::Kind::CannotOpenSource);
        outcome.readError = source.readError;
        return outcome;
    }
    OfxConversionOutcome outcome = convertTsvBytesToOfx(source.statement.text, options, identity, now);
    if (outcome.kind == OfxConversionOutcome::Kind::Converted) {
        outcome.replacedCharacters = source.statement.replacedCharacters;
    }
    return outcome;
}

OfxConversionOutcome convertTsvToOfx(bool sourceOpened, const std::filesystem::path& sourcePath,
                                     const std::filesystem::path& destinationPath, const OfxConversionOptions& options,
                                     const BankIdentity& identity, const LocalDateTime& now) {
    if (!sourceOpened) return outcomeOf(OfxConversionOutcome::Kind::NoSourceOpened);
    OfxConversionOutcome outcome = convertTsvFileToOfx(sourcePath, options, identity, now);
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
