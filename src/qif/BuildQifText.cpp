#include "qif/BuildQifText.h"

#include <algorithm>

#include "read/StatementFormats.h"
#include "text/HugePages.h"
#include "text/Windows1252.h"

namespace relvo {
namespace {

constexpr std::string_view kCrLf = "\r\n";
constexpr std::string_view kHeader = "!Type:Bank\r\n";

QifConversionOutcome outcomeOf(QifConversionOutcome::Kind kind) {
    QifConversionOutcome outcome;
    outcome.kind = kind;
    return outcome;
}

bool isCountTooLarge(const QifConversionOptions& options) {
    return !options.convertAll && options.requestedCount >= options.availableCount;
}

void appendRecord(std::string& text, const Operation& operation, const QifConversionOptions& options) {
    text += kCrLf;
    text += 'D';
    if (profileOf(options.program).qifDateOrder == QifDateOrder::monthDayYear) {
        text += monthDayYear(operation.date);
    } else {
        text += dayMonthYear(operation.date);
    }
    text += kCrLf;
    text += 'T';
    const char separator = options.decimalSeparator == DecimalSeparator::point ? '.' : ',';
    appendTwoDecimals(text, operation.amount, separator, operation.amount.negative != options.invertAmounts);
    text += kCrLf;
    if (options.cleanLabels) {
        text += 'P';
        text += payeeOf(operation);
        text += kCrLf;
        text += 'M';
        text += operation.label;
    } else {
        text += options.commentField == CommentField::notes ? 'M' : 'P';
        text += operation.label;
    }
    text += kCrLf;
    if (options.takeChequeNumber && !operation.chequeNumber.empty()) {
        text += 'N';
        text += operation.chequeNumber;
        text += kCrLf;
    }
    text += '^';
}

// A line of the shape of the bank's operations: date, label and amount fields, read or not.
bool isFullLine(const SkippedLine& skipped) { return skipped.reason != SkipReason::tooFewFields; }

// Whether the selection holds an operation, which gives a record.
bool selectsOperation(const Statement& statement, int selectedLines) {
    return std::any_of(statement.operations.begin(), statement.operations.end(),
                       [&](const Operation& operation) { return operation.operationLine < selectedLines; });
}

// Whether the statement's first operation line is a line of one or two fields.
bool startsWithShortLine(const Statement& statement) {
    return !statement.skippedLines.empty() && statement.skippedLines.front().operationLine == 0 &&
           !isFullLine(statement.skippedLines.front());
}

// A file that holds several accounts gives one block each, so that no operation of one account
// lands in another's register: "!Account" with the account's number (its name in the file as
// description), then its register.
void appendAccountBlocks(std::string& text, const Statement& statement, int selectedLines,
                         const QifConversionOptions& options, int& convertedCount) {
    bool first = true;
    for (std::size_t account = 0; account < statement.accounts.size(); ++account) {
        const auto inAccount = [&](const Operation& operation) {
            return operation.account == static_cast<int>(account) && operation.operationLine < selectedLines;
        };
        if (std::none_of(statement.operations.begin(), statement.operations.end(), inAccount)) continue;
        if (!first) text += kCrLf;
        first = false;
        const StatementAccount& named = statement.accounts[account];
        text += "!Account";
        text += kCrLf;
        text += 'N';
        text += named.number.empty() ? named.label : named.number;
        text += kCrLf;
        if (!named.label.empty() && !named.number.empty()) {
            text += 'D';
            text += named.label;
            text += kCrLf;
        }
        text += "TBank";
        text += kCrLf;
        text += '^';
        text += kCrLf;
        text += kHeader;
        for (const Operation& operation : statement.operations) {
            if (!inAccount(operation)) continue;
            appendRecord(text, operation, options);
            ++convertedCount;
        }
    }
}

}  // namespace

std::string qifFileBytes(std::string_view qifText) {
    std::string bytes(qifText);
    bytes += kQifFileEnd;
    return bytes;
}

bool writesUtf8(const QifConversionOptions& options) {
    return options.utf8File || profileOf(options.program).qifEncoding == FileEncoding::utf8;
}

std::string qifFileBytes(std::string_view qifText, const QifConversionOptions& options) {
    const std::string bytes = qifFileBytes(qifText);
    return writesUtf8(options) ? windows1252ToUtf8(bytes) : bytes;
}

namespace {

// The conversion; `movableLines`, when given, is the statement's lines left out, which the outcome
// takes rather than copies.
QifConversionOutcome convertStatement(const Statement& statement, SkippedLines* movableLines,
                                      const QifConversionOptions& options) {
    using Kind = QifConversionOutcome::Kind;
    if (isCountTooLarge(options)) return outcomeOf(Kind::CountTooLarge);
    // A file without any operation line is no statement: refused rather than written as an empty register.
    if (!statement.isRecognised()) {
        QifConversionOutcome refusal = outcomeOf(Kind::NoOperation);
        refusal.noOperationLine = true;
        refusal.refusal = statement.refusal;
        return refusal;
    }
    // A count beyond the operation lines the file has now converts those there are.
    const int selectedLines = options.convertAll ? statement.operationLineCount
                                                 : std::clamp(options.requestedCount, 0, statement.operationLineCount);
    // Converting everything, a statement whose first operation line is no line of fields is not the
    // bank's export; a single operation line is let through.
    if (options.convertAll && selectedLines > 1 && startsWithShortLine(statement)) {
        return outcomeOf(Kind::NoOperation);
    }
    // Nothing to write, every selected line left out (or none read at all, by a layout the user forced
    // on another bank's export): refused as the OFX conversion refuses it, rather than an empty
    // register written over the destination.
    if (!selectsOperation(statement, selectedLines)) {
        QifConversionOutcome refusal = outcomeOf(Kind::NoOperation);
        refusal.emptyReason = statement.emptyReason;
        return refusal;
    }

    QifConversionOutcome outcome = outcomeOf(Kind::Converted);
    std::string& text = outcome.qifText;
    // Room for the letters and line ends around each record and its label.
    constexpr std::size_t kRecordLetters = 64;
    const std::size_t size =
        kHeader.size() + 2 + kRecordLetters * statement.operations.size() + statement.operations.textSize();
    reserveLargeText(text, size);
    if (statement.accounts.size() <= 1) {
        text += kHeader;
        for (const Operation& operation : statement.operations) {
            if (operation.operationLine >= selectedLines) break;
            appendRecord(text, operation, options);
            ++outcome.convertedCount;
        }
    } else {
        appendAccountBlocks(text, statement, selectedLines, options, outcome.convertedCount);
    }
    // The lines left out of the selected lines: all of them (a copy takes the room they take), less
    // those beyond the selection.
    if (movableLines != nullptr) {
        outcome.skippedLines = std::move(*movableLines);
    } else {
        outcome.skippedLines = statement.skippedLines;
    }
    while (!outcome.skippedLines.empty() && outcome.skippedLines.back().operationLine >= selectedLines) {
        outcome.skippedLines.pop_back();
    }
    text += kCrLf;
    outcome.balanceMismatch = statement.balanceMismatch;
    outcome.bankName = statement.bankName;
    return outcome;
}

}  // namespace

QifConversionOutcome buildQifTextFromStatement(const Statement& statement, const QifConversionOptions& options) {
    return convertStatement(statement, nullptr, options);
}

QifConversionOutcome buildQifTextFromStatement(Statement&& statement, const QifConversionOptions& options) {
    return convertStatement(statement, &statement.skippedLines, options);
}

QifConversionOutcome buildQifText(const std::filesystem::path& sourcePath, const QifConversionOptions& options) {
    if (isCountTooLarge(options)) return outcomeOf(QifConversionOutcome::Kind::CountTooLarge);
    auto statement = readStatementFile(sourcePath, options.format, labelReading(options.cleanLabels));
    if (!statement) return outcomeOf(QifConversionOutcome::Kind::CannotOpenSource);
    std::vector<ReplacedCharacter> replacedCharacters = std::move(statement->replacedCharacters);
    QifConversionOutcome outcome = buildQifTextFromStatement(std::move(*statement), options);
    outcome.replacedCharacters = std::move(replacedCharacters);
    return outcome;
}

}  // namespace relvo
