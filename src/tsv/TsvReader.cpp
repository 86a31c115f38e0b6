#include "tsv/TsvReader.h"

#include <optional>
#include <string>

#include "tsv/TsvFields.h"
#include "tsv/TsvLines.h"

namespace relvo {
namespace {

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

// Reads one non-empty operation line into the statement.
void readOperationLine(std::string_view line, int lineNumber, int operationLine, Statement& statement) {
    const auto skip = [&](SkipReason reason) { statement.skippedLines.push_back({lineNumber, reason, operationLine}); };
    const auto fields = firstThreeFields(line);
    if (!fields) return skip(SkipReason::tooFewFields);
    const std::string date = cleanField(fields->date);
    if (!isDateLine(date)) return skip(SkipReason::noDate);
    const auto amount = parseAmount(cleanField(fields->amount));
    if (!amount) return skip(SkipReason::noAmountValue);

    Operation& operation = statement.operations.emplace_back();
    // Anything after the date in its field ("02/03/2024." or a time) is no part of it.
    operation.date = dateAtStart(date);
    operation.amount = *amount;
    operation.label = decodableLabel(cleanField(fields->label));
    operation.kind = operationKindOf(operation.label);
    operation.chequeNumber = chequeNumberOf(operation.label);
    // The fields as the bank writes them: the FITID of an operation stays the one users hold.
    operation.fitidSource = line.substr(0, fields->amountEnd);
    operation.lineNumber = lineNumber;
    operation.operationLine = operationLine;
}

}  // namespace

bool recognisesTsvStatement(std::string_view text) {
    TsvLineReader reader(text);
    for (TsvLine line; reader.next(line);) {
        if (isDateLine(line.text)) return true;
    }
    return false;
}

Statement readTsvStatement(std::string_view text) {
    Statement statement;
    TsvLineReader reader(text);
    TsvLine line;
    bool inOperations = false;
    while (reader.next(line)) {
        inOperations = inOperations || isDateLine(line.text);
        if (!inOperations) continue;
        const int operationLine = statement.operationLineCount++;
        if (line.text.empty()) continue;
        if (line.labelBreakHasCr) {
            // A label over two lines reads as the bank writes it, whatever line end the file has.
            readOperationLine(withLabelBreakAsLf(line.text), line.lineNumber, operationLine, statement);
        } else {
            readOperationLine(line.text, line.lineNumber, operationLine, statement);
        }
    }
    return statement;
}

}  // namespace relvo
