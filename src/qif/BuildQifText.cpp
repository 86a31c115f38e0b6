#include "qif/BuildQifText.h"

#include <algorithm>
#include <optional>

#include "text/Windows1252.h"
#include "tsv/Amount.h"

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

void appendAmountText(std::string& text, const DecimalAmount& amount, DecimalSeparator separator, bool invert) {
    appendTwoDecimals(text, amount, separator == DecimalSeparator::point ? '.' : ',', amount.negative != invert);
}

// The cleaned fields of one operation line, kept from line to line with their room.
struct FieldBuffers {
    std::string date;
    std::string amount;
    DecimalAmount amountValue;
};

// Appends the record of an operation with at least three fields, or gives why it yields none.
std::optional<SkipReason> appendRecord(std::string& text, const StatementOperation& operation,
                                       const QifConversionOptions& options, FieldBuffers& buffers) {
    const std::string_view date = readDate(operation.date, buffers.date);
    if (date.empty()) return SkipReason::noDate;
    if (!readAmount(operation.amount, buffers.amount, buffers.amountValue)) return SkipReason::noAmountValue;
    text += kCrLf;
    text += 'D';
    text += date;
    text += kCrLf;
    text += 'T';
    appendAmountText(text, buffers.amountValue, options.decimalSeparator, options.invertAmounts);
    text += kCrLf;
    text += options.commentField == CommentField::notes ? 'M' : 'P';
    const std::size_t labelStart = text.size();
    appendCleanLabel(text, operation.label);
    // Taken from the label as written: a "?" is no digit, so it ends a number as the byte it replaces would.
    const std::string chequeNumber(options.takeChequeNumber ? chequeNumberOf(std::string_view(text).substr(labelStart))
                                                            : std::string_view());
    text += kCrLf;
    if (!chequeNumber.empty()) {
        text += 'N';
        text += chequeNumber;
        text += kCrLf;
    }
    text += '^';
    return std::nullopt;
}

}  // namespace

std::string qifAmountText(std::string_view amount, DecimalSeparator separator, bool invert) {
    const auto value = parseAmount(amount);
    if (!value) return std::string(amount);
    std::string text;
    appendAmountText(text, *value, separator, invert);
    return text;
}

std::string qifFileBytes(std::string_view qifText) {
    std::string bytes(qifText);
    bytes += kCrLf;
    return bytes;
}

std::string qifFileBytes(std::string_view qifText, const QifConversionOptions& options) {
    const std::string bytes = qifFileBytes(qifText);
    return options.utf8File ? windows1252ToUtf8(bytes) : bytes;
}

QifConversionOutcome buildQifTextFromStatement(const TsvStatement& statement, const QifConversionOptions& options) {
    using Kind = QifConversionOutcome::Kind;
    if (isCountTooLarge(options)) return outcomeOf(Kind::CountTooLarge);
    // A file without any operation line is no statement: refused rather than written as an empty register.
    if (statement.operations.empty()) {
        QifConversionOutcome refusal = outcomeOf(Kind::NotATsvStatement);
        refusal.noOperationLine = true;
        return refusal;
    }

    const auto& operations = statement.operations;
    // A count beyond the operations the file has now converts those there are.
    std::size_t selected = operations.size();
    if (!options.convertAll) {
        selected =
            options.requestedCount <= 0 ? 0 : std::min(selected, static_cast<std::size_t>(options.requestedCount));
    }

    QifConversionOutcome outcome = outcomeOf(Kind::Converted);
    std::string& text = outcome.qifText;
    text.reserve(kHeader.size() + selected * 96);
    text += kHeader;
    FieldBuffers buffers;
    bool anyFullLine = false;  // a line of three fields or more, the shape of the bank's operations
    for (std::size_t index = 0; index < selected; ++index) {
        const StatementOperation& operation = operations[index];
        const int lineNumber = operation.lineNumber;
        if (operation.isComplete()) {
            anyFullLine = true;
            if (const auto reason = appendRecord(text, operation, options, buffers)) {
                outcome.skippedLines.push_back({lineNumber, *reason});
            } else {
                ++outcome.convertedCount;
            }
        } else if (operation.fieldCount > 0) {
            // A closing line of one or two fields yields no record; an empty line passes unreported.
            outcome.skippedLines.push_back({lineNumber, SkipReason::tooFewFields});
        }
        // Converting everything, a statement whose first operation is no line of fields is not the
        // bank's export; a single operation line is let through.
        if (options.convertAll && !anyFullLine && index + 1 < selected) return outcomeOf(Kind::NotATsvStatement);
    }
    if (!options.convertAll && !anyFullLine) return outcomeOf(Kind::NotATsvStatement);
    text += kCrLf;
    return outcome;
}

QifConversionOutcome buildQifText(const std::filesystem::path& sourcePath, const QifConversionOptions& options) {
    if (isCountTooLarge(options)) return outcomeOf(QifConversionOutcome::Kind::CountTooLarge);
    const auto statement = readTsvStatement(sourcePath);
    if (!statement) return outcomeOf(QifConversionOutcome::Kind::CannotOpenSource);
    QifConversionOutcome outcome = buildQifTextFromStatement(*statement, options);
    outcome.replacedCharacters = statement->replacedCharacters;
    return outcome;
}

}  // namespace relvo
