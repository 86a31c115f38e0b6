#include "read/tsv/TsvReader.h"

#include <algorithm>
#include <optional>
#include <string>

#include "read/tsv/TsvFields.h"
#include "read/tsv/TsvFitid.h"
#include "read/tsv/TsvLabelRules.h"
#include "read/tsv/TsvLines.h"
#include "statement/Fnv1a64.h"

namespace relvo {
namespace {

// Where the field starting at `start` ends: at the next TAB, or at the line's end. A field that
// opens with a double quote holds every TAB up to its closing quote, so that a TAB inside a quoted
// label never shifts the fields; one whose quote is never closed ends at its first TAB, as a field
// without quotes.
std::size_t fieldEnd(std::string_view line, std::size_t start) {
    std::size_t from = start;
    if (start < line.size() && line[start] == '"') {
        const std::size_t close = closingQuote(line, start);
        if (close != std::string_view::npos) from = close + 1;
    }
    return std::min(line.find('\t', from), line.size());
}

// The first three TAB-separated fields of a line; nothing when it has fewer.
struct LineFields {
    std::string_view date, label, amount;
};

std::optional<LineFields> firstThreeFields(std::string_view line) {
    const std::size_t firstTab = fieldEnd(line, 0);
    if (firstTab == line.size()) return std::nullopt;
    const std::size_t secondTab = fieldEnd(line, firstTab + 1);
    if (secondTab == line.size()) return std::nullopt;
    const std::size_t amountEnd = fieldEnd(line, secondTab + 1);
    return LineFields{line.substr(0, firstTab), line.substr(firstTab + 1, secondTab - firstTab - 1),
                      line.substr(secondTab + 1, amountEnd - secondTab - 1)};
}

// Reads one non-empty operation line into the statement: `line` as the file cut it, `text` its
// bytes as the bank writes them. `operation` is room for it, used again from line to line.
void readOperationLine(const TsvLine& line, std::string_view text, int operationLine, LabelReading labels,
                       Operation& operation, Statement& statement) {
    const int lineNumber = line.lineNumber;
    const auto skip = [&](SkipReason reason) { statement.skippedLines.push_back({lineNumber, reason, operationLine}); };
    const auto fields = firstThreeFields(text);
    if (!fields) return skip(SkipReason::tooFewFields);
    const std::string date = cleanField(fields->date);
    if (!isDateLine(date)) return skip(SkipReason::noDate);
    auto amount = parseAmount(cleanField(fields->amount));
    if (!amount) return skip(SkipReason::noAmountValue);

    // Anything after the date in its field ("02/03/2024." or a time) is no part of it.
    operation.date = dateAtStart(date);
    operation.amount = std::move(*amount);
    assignCleanField(operation.label, fields->label);
    makeDecodable(operation.label);
    operation.kind = operationKindOf(operation.label);
    operation.chequeNumber = chequeNumberOf(operation.label);
    if (labels == LabelReading::read) operation.details = readLabel(operation.label, operation.date, tsvLabelRules());
    operation.fitidHash = fnv1a64(tsvFitidSource(operation.date, fields->label, operation.amount));
    operation.lineNumber = lineNumber;
    operation.lineCount = line.joinsTwoLines ? 2 : 1;
    operation.operationLine = operationLine;
    statement.operations.push_back(operation);
}

// The balance of a closing line ("Solde final<TAB>13 999,99"): a first field that begins with
// "Solde", whatever its case, and an amount in the second field, or in the third (the amounts'
// column) after an empty second; nothing for any other line.
std::optional<DecimalAmount> closingBalanceOf(std::string_view line) {
    const std::size_t tab = fieldEnd(line, 0);
    if (tab == line.size()) return std::nullopt;
    const std::string first = cleanField(line.substr(0, tab));
    if (first.size() < 5 || !std::equal(first.begin(), first.begin() + 5, "solde", [](char a, char b) {
            return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
        })) {
        return std::nullopt;
    }
    std::string_view rest = line.substr(tab + 1);
    std::size_t end = fieldEnd(rest, 0);
    if (end == 0 && end < rest.size()) {
        rest.remove_prefix(1);
        end = fieldEnd(rest, 0);
    }
    if (end != rest.size()) return std::nullopt;
    return parseAmount(cleanField(rest.substr(0, end)));
}

// The balance of the heading's line "Solde au 15/04/2024 :<TAB>33279,54": its amount, as of the
// day it names; nothing for any other line.
std::optional<StatementBalance> headingBalanceOf(std::string_view line) {
    constexpr std::string_view kPrefix = "Solde au ";
    const std::size_t tab = fieldEnd(line, 0);
    if (tab == line.size()) return std::nullopt;
    const std::string first = cleanField(line.substr(0, tab));
    if (!first.starts_with(kPrefix)) return std::nullopt;
    const std::string_view day = std::string_view(first).substr(kPrefix.size());
    if (!isDateLine(day) || day.substr(10).find_first_not_of(" :") != std::string_view::npos) return std::nullopt;
    const std::string_view rest = line.substr(tab + 1);
    if (fieldEnd(rest, 0) != rest.size()) return std::nullopt;
    auto amount = parseAmount(cleanField(rest));
    if (!amount) return std::nullopt;
    return StatementBalance{std::move(*amount), dateAtStart(day)};
}

// The day of the closing balance: that of the latest operation that moves the balance. An
// operation of zero (at two decimals) moves nothing, and an OFX statement has no transaction for
// it: the balance is dated by the latest transaction written, DTEND. Nothing when every operation
// is of zero.
std::optional<CalendarDate> latestMovementDate(const Operations& operations) {
    std::optional<CalendarDate> latest;
    for (const Operation& operation : operations) {
        if (operation.amount.roundsToZero()) continue;
        if (!latest || *latest < operation.date) latest = operation.date;
    }
    return latest;
}

// How many lines of the text start with DD/MM/YYYY, at most as many as there are operations. Lines
// end with LF, CR LF or, in a file without any LF, CR alone: each line starts after one of these.
std::size_t dateShapedLines(std::string_view text) {
    const char lineEnd = text.find('\n') != std::string_view::npos ? '\n' : '\r';
    std::size_t count = startsWithDateShape(text) ? 1 : 0;
    for (std::size_t end = text.find(lineEnd); end != std::string_view::npos; end = text.find(lineEnd, end + 1)) {
        count += startsWithDateShape(text.substr(end + 1)) ? 1 : 0;
    }
    return count;
}

}  // namespace

bool recognisesTsvStatement(std::string_view text) {
    TsvLineReader reader(text);
    for (TsvLine line; reader.next(line);) {
        // From the first dated line on, the operations are fields between TABs.
        if (isDateLine(line.text))
            return text.find('\t', static_cast<std::size_t>(line.text.data() - text.data())) != std::string_view::npos;
    }
    return false;
}

Statement readTsvStatement(std::string_view text, LabelReading labels) {
    Statement statement;
    // Room for an operation a line that starts with a date, so that a long statement is not moved
    // as it grows; a file of junk lines reserves nothing for them. Their texts are shorter than the
    // file: room the operations do not fill is never touched, and takes no memory.
    statement.operations.reserve(dateShapedLines(text), text.size());
    Operation operation;
    TsvLineReader reader(text);
    TsvLine line;
    bool inOperations = false;
    std::optional<DecimalAmount> closingBalance;
    std::optional<StatementBalance> headingBalance;
    while (reader.next(line)) {
        inOperations = inOperations || isDateLine(line.text);
        if (!inOperations) {
            if (auto balance = headingBalanceOf(line.text)) headingBalance = std::move(balance);
            continue;
        }
        const int operationLine = statement.operationLineCount++;
        if (line.text.empty()) continue;
        // A balance line followed by further lines was no closing line: it stays a line left out.
        closingBalance.reset();
        const std::size_t skippedBefore = statement.skippedLines.size();
        if (line.labelBreakHasCr) {
            // A label over two lines reads as the bank writes it, whatever line end the file has.
            readOperationLine(line, withLabelBreakAsLf(line.text), operationLine, labels, operation, statement);
        } else {
            readOperationLine(line, line.text, operationLine, labels, operation, statement);
        }
        if (line.joinsTwoLines && statement.skippedLines.size() > skippedBefore) {
            // Both file lines are lost with the line that holds them: each is reported.
            SkippedLine second = statement.skippedLines.back();
            ++second.lineNumber;
            statement.skippedLines.push_back(second);
        }
        if (statement.skippedLines.size() == skippedBefore + 1) closingBalance = closingBalanceOf(line.text);
    }
    if (statement.operations.empty()) return statement;
    if (closingBalance) {
        // The closing balance the bank writes after the operations is no operation, and no line lost.
        statement.skippedLines.pop_back();
        if (const auto latest = latestMovementDate(statement.operations)) {
            headingBalance = StatementBalance{std::move(*closingBalance), *latest};
        }
    }
    if (headingBalance) {
        statement.accounts.push_back({});
        statement.accounts.front().closingBalance = std::move(headingBalance);
    }
    return statement;
}

}  // namespace relvo
