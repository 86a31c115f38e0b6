// QIF conversion of any statement text with options taken from the first two input bytes: the
// records are the selected operations in file order, each with its date, amount and label whole.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "qif/BuildQifText.h"
#include "read/StatementFormats.h"

namespace {

// The CR LF separated lines of a text ending with CR LF.
std::vector<std::string_view> crLfLines(std::string_view text) {
    std::vector<std::string_view> lines;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find("\r\n", start);
        FUZZ_CHECK(end != std::string_view::npos);
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

bool isDigits(std::string_view text) {
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// A T line's amount: "-" for a negative value as written, the integer digits without leading
// zeros, the separator and two decimals; equal to the operation's amount when it has at most two.
void checkAmount(std::string_view written, const relvo::Operation& operation,
                 const relvo::QifConversionOptions& options) {
    const char separator = options.decimalSeparator == relvo::DecimalSeparator::point ? '.' : ',';
    const bool minus = written.starts_with('-');
    if (minus) written.remove_prefix(1);
    FUZZ_CHECK(written.size() >= 3 && written[written.size() - 3] == separator);
    const std::string_view integer = written.substr(0, written.size() - 3);
    const std::string_view decimals = written.substr(written.size() - 2);
    FUZZ_CHECK(isDigits(integer) && isDigits(decimals) && !integer.starts_with('0'));
    const bool zero = integer.empty() && decimals == "00";
    FUZZ_CHECK(!(minus && zero));
    if (!zero) FUZZ_CHECK(minus == (operation.amount.negative != options.invertAmounts));
    if (operation.amount.fractionDigits.size() <= 2) {
        std::string fraction = operation.amount.fractionDigits;
        fraction.resize(2, '0');
        FUZZ_CHECK(integer == operation.amount.integerDigits && decimals == fraction);
    }
}

void checkRecords(const relvo::QifConversionOutcome& outcome, const std::vector<relvo::Operation>& selected,
                  const relvo::QifConversionOptions& options) {
    const std::string_view text = outcome.qifText;
    FUZZ_CHECK(text.starts_with("!Type:Bank\r\n"));
    FUZZ_CHECK(relvo::qifFileBytes(text).ends_with("\r\n\r\n"));
    // The header, one empty line, then the records one after the other.
    const auto lines = crLfLines(text.substr(12));
    FUZZ_CHECK(!lines.empty() && lines[0].empty());
    std::size_t at = 1;
    for (const relvo::Operation& operation : selected) {
        FUZZ_CHECK(at + 3 <= lines.size());
        FUZZ_CHECK(lines[at] == "D" + relvo::dayMonthYear(operation.date));
        FUZZ_CHECK(lines[at + 1].starts_with('T'));
        checkAmount(lines[at + 1].substr(1), operation, options);
        const char labelLetter = options.commentField == relvo::CommentField::notes ? 'M' : 'P';
        FUZZ_CHECK(lines[at + 2] == labelLetter + operation.label);
        at += 3;
        if (options.takeChequeNumber && !operation.chequeNumber.empty()) {
            FUZZ_CHECK(at < lines.size() && lines[at] == "N" + operation.chequeNumber);
            ++at;
        }
        FUZZ_CHECK(at < lines.size() && lines[at] == "^");
        ++at;
    }
    FUZZ_CHECK(at == lines.size());
    FUZZ_CHECK(outcome.convertedCount == static_cast<int>(selected.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::uint8_t choices = data[0];
    const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);
    const relvo::Statement statement = relvo::readStatement(text);

    relvo::QifConversionOptions options;
    options.convertAll = (choices & 1) == 0;
    options.requestedCount = data[1];
    // The count shown, or one more: the file may have changed since it was opened.
    options.availableCount = statement.operationLineCount + ((choices & 32) ? 1 : 0);
    options.decimalSeparator = (choices & 2) ? relvo::DecimalSeparator::comma : relvo::DecimalSeparator::point;
    options.commentField = (choices & 4) ? relvo::CommentField::name : relvo::CommentField::notes;
    options.invertAmounts = (choices & 8) != 0;
    options.takeChequeNumber = (choices & 16) != 0;

    using Kind = relvo::QifConversionOutcome::Kind;
    const auto outcome = relvo::buildQifTextFromStatement(statement, options);
    const bool countTooLarge = !options.convertAll && options.requestedCount >= options.availableCount;
    FUZZ_CHECK((outcome.kind == Kind::CountTooLarge) == countTooLarge);
    if (countTooLarge) return 0;
    if (!statement.isRecognised()) {
        FUZZ_CHECK(outcome.kind == Kind::NoOperation && outcome.noOperationLine);
        return 0;
    }
    if (outcome.kind != Kind::Converted) {
        FUZZ_CHECK(outcome.kind == Kind::NoOperation && !outcome.noOperationLine);
        return 0;
    }

    const int selectedLines = options.convertAll ? statement.operationLineCount : options.requestedCount;
    std::vector<relvo::Operation> selected;
    for (const relvo::Operation& operation : statement.operations) {
        if (operation.operationLine < selectedLines) selected.push_back(operation);
    }
    checkRecords(outcome, selected, options);
    std::vector<relvo::SkippedLine> skipped;
    for (const relvo::SkippedLine& line : statement.skippedLines) {
        if (line.operationLine < selectedLines) skipped.push_back(line);
    }
    FUZZ_CHECK(outcome.skippedLines == skipped);
    // Converting the first N operation lines always converts a full line of fields at least.
    if (!options.convertAll) {
        bool fullLine = !selected.empty();
        for (const relvo::SkippedLine& line : skipped)
            fullLine = fullLine || line.reason != relvo::SkipReason::tooFewFields;
        FUZZ_CHECK(fullLine);
    }
    return 0;
}
