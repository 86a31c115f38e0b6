#include "qif/BuildQifText.h"

#include <algorithm>

#include "text/Windows1252.h"
#include "tsv/Amount.h"

namespace relvo {
namespace {

constexpr std::string_view kCrLf = "\r\n";
constexpr std::string_view kHeader = "!Type:Bank\r\n";
constexpr std::string_view kChequeWording = "CHEQUE N\xB0";
constexpr std::size_t kChequeNumberLength = 8;

QifConversionOutcome outcomeOf(QifConversionOutcome::Kind kind) {
    QifConversionOutcome outcome;
    outcome.kind = kind;
    return outcome;
}

bool isCountTooLarge(const QifConversionOptions& options) {
    return !options.convertAll && options.requestedCount >= options.availableCount;
}

// Appends the label with each LF made a space and the double quotes taken out.
void appendCleanLabel(std::string& text, std::string_view label) {
    // Most labels hold neither, and go in at once.
    // Two library searches: far quicker than a test of each character on fields this short.
    if (label.find('"') == std::string_view::npos && label.find('\n') == std::string_view::npos) {
        text += label;
        return;
    }
    for (const char character : label) {
        if (character == '"') continue;
        text += character == '\n' ? ' ' : character;
    }
}

// The eight characters after "CHEQUE N°" (fewer at the end of the label); a space after the
// degree sign is kept as the number's first character.
std::string chequeNumberOf(std::string_view cleanLabel) {
    if (!cleanLabel.starts_with(kChequeWording)) return {};
    return std::string(cleanLabel.substr(kChequeWording.size(), kChequeNumberLength));
}

// Appends the record of an operation with at least three fields.
void appendRecord(std::string& text, const StatementOperation& operation, const QifConversionOptions& options) {
    text += kCrLf;
    text += 'D';
    text += operation.date;
    text += kCrLf;
    text += 'T';
    text += qifAmountText(operation.amount, options.decimalSeparator, options.invertAmounts);
    text += kCrLf;
    text += options.commentField == CommentField::notes ? 'M' : 'P';
    const std::size_t labelStart = text.size();
    appendCleanLabel(text, operation.label);
    const std::string chequeNumber =
        options.takeChequeNumber ? chequeNumberOf(std::string_view(text).substr(labelStart)) : std::string();
    text += kCrLf;
    if (!chequeNumber.empty()) {
        text += 'N';
        text += chequeNumber;
        text += kCrLf;
    }
    text += '^';
}

}  // namespace

std::string qifAmountText(std::string_view amount, DecimalSeparator separator, bool invert) {
    const auto value = parseAmount(amount);
    if (!value) return std::string(amount);
    std::string text = formatTwoDecimals(*value);  // "-" only when the rounded amount is not zero
    if (invert) {
        if (text.starts_with('-')) {
            text.erase(0, 1);
        } else if (text != ",00") {
            text.insert(0, 1, '-');
        }
    }
    if (separator == DecimalSeparator::point) text[text.find(',')] = '.';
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
    bool anyRecord = false;
    for (std::size_t index = 0; index < selected; ++index) {
        // An empty line, or a closing line of one or two fields, yields no record.
        if (operations[index].isComplete()) {
            appendRecord(text, operations[index], options);
            anyRecord = true;
        }
        // Converting everything, a statement whose first operation yields nothing is not the bank's
        // export; a single operation line is let through.
        if (options.convertAll && !anyRecord && index + 1 < selected) return outcomeOf(Kind::NotATsvStatement);
    }
    if (!options.convertAll && !anyRecord) return outcomeOf(Kind::NotATsvStatement);
    text += kCrLf;
    outcome.convertedCount = static_cast<int>(selected);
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
