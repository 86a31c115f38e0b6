#include "ofx/ConvertTsvToOfx.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <system_error>

#include "ofx/Fitid.h"
#include "ofx/OfxLayout.h"
#include "ofx/OfxTransaction.h"
#include "text/FileIo.h"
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

// What the operation lines give besides the records: where they lie and the statement's dates.
struct TransactionList {
    std::vector<std::size_t> recordStarts;  // where each record begins in the document
    std::size_t end = 0;                    // where the last record ends
    std::string startDate;                  // DTSTART, the earliest date of the records
    std::string endDate;                    // DTEND, the latest
    std::vector<SkippedLine> skippedLines;
};

// The first three TAB-separated fields of a line; nothing when it has fewer.
struct LineFields {
    std::string_view date, label, amount;
    std::size_t amountEnd;  // where the amount field ends in the line
};

std::optional<LineFields> firstThreeFields(std::string_view line) {
    const std::size_t firstTab = line.find('\t');
    if (firstTab == std::string_view::npos) return std::nullopt;
    const std::size_t secondTab = line.find('\t', firstTab + 1);
    if (secondTab == std::string_view::npos) return std::nullopt;
    const std::size_t amountEnd = std::min(line.find('\t', secondTab + 1), line.size());
    return LineFields{line.substr(0, firstTab), line.substr(firstTab + 1, secondTab - firstTab - 1),
                      line.substr(secondTab + 1, amountEnd - secondTab - 1), amountEnd};
}

// Cleaned fields and the FITID, kept from one line to the next so that their room is not taken
// and given back each time.
struct LineBuffers {
    std::string joinedLine, date, label, amount, fitid;
};

// Writes the records at the end of the document as it reads the operation lines, so that the long
// text is made once.
class TransactionListBuilder {
public:
    TransactionListBuilder(const OfxConversionOptions& options, std::string& document)
        : options_(options), document_(document) {}

    // Adds the record of one operation line, or the reason it has none.
    void add(std::string_view line, int lineNumber) {
        if (line.empty()) return;
        // A label over two lines reads as the bank writes it, whatever line end the file has.
        if (line.find('\r') != std::string_view::npos) {
            buffers_.joinedLine = withLabelBreakAsLf(line);
            line = buffers_.joinedLine;
        }
        const auto fields = firstThreeFields(line);
        if (!fields) return skip(lineNumber, SkipReason::tooFewFields);
        const std::string_view date = readDate(fields->date, buffers_.date);
        if (date.empty()) return skip(lineNumber, SkipReason::noDate);
        const auto amount = readAmount(fields->amount, buffers_.amount);
        if (!amount) return skip(lineNumber, SkipReason::noAmountValue);
        if (amount->isZero()) return skip(lineNumber, SkipReason::zeroAmount);

        const std::string_view label = cleanField(fields->label, buffers_.label);
        const std::string postedDate = ofxDate(date);
        if (list_.startDate.empty() || postedDate < list_.startDate) list_.startDate = postedDate;
        if (postedDate > list_.endDate) list_.endDate = postedDate;
        buffers_.fitid.clear();
        // The hash of the three fields as read, TAB between: the line up to the end of the amount.
        fitids_.appendNextOfHash(buffers_.fitid, fnv1a64(line.substr(0, fields->amountEnd)));
        const std::string_view type = ofxTransactionType(amount->negative != options_.invertAmounts, label);
        list_.recordStarts.push_back(document_.size());
        appendOfxTransactionRecord(document_, type, postedDate, ofxAmountText(*amount, options_.invertAmounts),
                                   buffers_.fitid, chequeNumberOf(label), label, options_.commentField);
    }

    TransactionList take() {
        list_.end = document_.size();
        return std::move(list_);
    }

private:
    void skip(int lineNumber, SkipReason reason) { list_.skippedLines.push_back({lineNumber, reason}); }

    const OfxConversionOptions& options_;
    std::string& document_;
    TransactionList list_;
    FitidSequence fitids_;
    LineBuffers buffers_;
};

TransactionList appendTransactionList(std::string& document, std::string_view sourceBytes,
                                      const OfxConversionOptions& options) {
    const auto lines = splitStatementLines(sourceBytes);
    const auto first =
        std::find_if(lines.begin(), lines.end(), [](const StatementLine& line) { return isDateLine(line.text); });
    // A record holds its line's fields and at most about 110 bytes of tags, type and FITID.
    constexpr std::size_t kRecordOverhead = 110;
    const auto operationLines = static_cast<std::size_t>(lines.end() - first);
    document.reserve(document.size() + sourceBytes.size() + operationLines * kRecordOverhead + 256);
    TransactionListBuilder builder(options, document);
    for (auto line = first; line != lines.end(); ++line) {
        builder.add(line->text, line->lineNumber);
    }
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
    document.replace(openingSize - kDateLength, kDateLength, list.endDate);
    document.replace(openingSize - 2 * kDateLength - kEndTagLength, kDateLength, list.startDate);
}

// The document after the transaction list. A balance the user gives is the one at the statement's
// end; the unknown one keeps the bytes written without it.
void appendClosing(std::string& document, const TransactionList& list,
                   const std::optional<DecimalAmount>& closingBalance) {
    const std::string balance = closingBalance ? ofxBalanceText(*closingBalance) : std::string(kUnknownBalance);
    const std::string& balanceDate = closingBalance ? list.endDate : list.startDate;
    document.append(kLedgerBalance).append(balance).append(kBalanceDate).append(balanceDate);
    document.append(kAvailableBalance).append(balance).append(kBalanceDate).append(balanceDate);
    document.append(kClosing);
}

// The tags of the transaction list and of the closing. A label holds no "<" once written, so these
// are all the tags that follow the opening.
bool isTagAfterOpening(std::string_view tag) {
    static constexpr std::string_view kTags[] = {
        "<STMTTRN>",  "<TRNTYPE>",   "<DTPOSTED>",      "<TRNAMT>",     "<FITID>",         "<CHECKNUM>", "<MEMO>",
        "<NAME>",     "</STMTTRN>",  "</BANKTRANLIST>", "<LEDGERBAL>",  "<BALAMT>",        "<DTASOF>",   "</LEDGERBAL>",
        "<AVAILBAL>", "</AVAILBAL>", "</STMTRS>",       "</STMTTRNRS>", "</BANKMSGSRSV1>", "</OFX>"};
    return std::find(std::begin(kTags), std::end(kTags), tag) != std::end(kTags);
}

// The display layout breaks the line after each occurrence of a marker taken from the document.
// True when every occurrence lies inside the opening: the marker holds a whole tag that nothing
// after the opening holds, and it does not run over the opening's end.
bool markerStaysInOpening(std::string_view marker, std::string_view opening) {
    if (marker.empty()) return true;
    const std::size_t tagStart = marker.find('<');
    const std::size_t tagEnd = marker.find('>', tagStart);
    if (tagStart == std::string_view::npos || tagEnd == std::string_view::npos) return false;
    if (isTagAfterOpening(marker.substr(tagStart, tagEnd - tagStart + 1))) return false;
    // An occurrence that starts in the opening and runs over its end would start with the
    // opening's last characters.
    for (std::size_t length = 1; length < marker.size() && length <= opening.size(); ++length) {
        if (opening.ends_with(marker.substr(0, length))) return false;
    }
    return true;
}

// The display text: the document laid out against itself. When the layout's marker stays in the
// opening, the records are laid out without searching them: each one starts a line of its own.
std::string displayTextOf(std::string_view document, std::size_t openingSize, const TransactionList& list) {
    constexpr std::size_t kMarkerStart = 523;  // where layoutOfxForDisplay takes the marker
    constexpr std::size_t kMarkerLength = 15;
    const std::string_view marker = document.size() > kMarkerStart ? document.substr(kMarkerStart, kMarkerLength) : "";
    if (!markerStaysInOpening(marker, document.substr(0, openingSize))) return layoutOfxForDisplay(document, document);

    constexpr std::string_view kBeforeRecord = "\r\r\n";
    std::string display = layoutOfxForDisplay(document.substr(0, openingSize), document);
    const std::string closing = layoutOfxForDisplay(document.substr(list.end), {});
    display.reserve(display.size() + (list.end - openingSize) + list.recordStarts.size() * kBeforeRecord.size() +
                    closing.size());
    for (std::size_t index = 0; index < list.recordStarts.size(); ++index) {
        const std::size_t end = index + 1 < list.recordStarts.size() ? list.recordStarts[index + 1] : list.end;
        display.append(kBeforeRecord);
        display.append(document.substr(list.recordStarts[index], end - list.recordStarts[index]));
    }
    display.append(closing);
    return display;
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
    if (list.recordStarts.empty()) return outcomeOf(OfxConversionOutcome::Kind::NotATsvStatement);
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
    // The document is its own reference, as when an OFX file is opened, so both look alike.
    outcome.displayText = displayTextOf(outcome.ofxText, openingSize, list);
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
