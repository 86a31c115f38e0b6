/*
 * Turns a statement text into its operation lines. parseTsvStatement skips lines until isDateLine
 * accepts one, then keeps that line and every later one. Each kept line is filled in place by
 * readOperation with up to three TAB-separated fields and a field count. readTsvStatement gets the
 * text from readStatementText, parses it and carries over the list of replaced characters.
 * isDateLine relies on daysInMonth for the upper bound of the day.
 */
#include "tsv/TsvStatement.h"

#include <algorithm>

#include "text/HugePages.h"
#include "text/Lines.h"
#include "text/StatementText.h"

namespace relvo {
namespace {

bool isDigit(char character) { return character >= '0' && character <= '9'; }

// Two ASCII digits read as a number, for example "07" gives 7. The caller has already checked that
// both are digits.
int twoDigits(std::string_view text) { return (text[0] - '0') * 10 + (text[1] - '0'); }

// Fills an operation already in place in the statement, so that its strings are not moved again.
void readOperation(std::string_view line, const LineTabs& tabs, StatementOperation& operation) {
    if (line.empty()) return;
    std::string* fields[] = {&operation.date, &operation.label, &operation.amount};
    std::size_t start = 0;
    // Each field runs from `start` to its TAB. Once no TAB is left, the field runs to the line end
    // and the loop stops. So a line with one TAB fills date and label and leaves amount empty.
    for (std::size_t field = 0; field < 3; ++field) {
        const std::size_t end = field < tabs.count ? tabs.first[field] : line.size();
        fields[field]->assign(line.substr(start, end - start));
        if (end == line.size()) break;
        start = end + 1;
    }
    // The count is one more than the TABs. For example, two TABs give 3, and isComplete then
    // holds. An empty line returned earlier and keeps 0.
    operation.fieldCount = static_cast<int>(tabs.count) + 1;
}

}  // namespace

int daysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The Gregorian rule: 2024 and 2000 are leap years, 1900 is not.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

bool isDateLine(std::string_view line) {
    if (line.size() < 10) return false;
    // Positions 2 and 5 must be the slashes, which are checked next.
    for (const std::size_t position : {0, 1, 3, 4, 6, 7, 8, 9}) {
        if (!isDigit(line[position])) return false;
    }
    if (line[2] != '/' || line[5] != '/') return false;
    const int day = twoDigits(line.substr(0, 2));
    const int month = twoDigits(line.substr(3, 2));
    // The four year digits "2024" give 20 * 100 + 24.
    const int year = twoDigits(line.substr(6, 2)) * 100 + twoDigits(line.substr(8, 2));
    // For example, "29/02/2023" fails because 2023 is not a leap year and February has 28 days.
    return month >= 1 && month <= 12 && day >= 1 && day <= daysInMonth(year, month);
}

bool readUpToFirstOperationLine(StatementLineReader& reader, StatementLine& line) {
    while (reader.next(line)) {
        if (isDateLine(line.text)) return true;
    }
    return false;
}

TsvStatement parseTsvStatement(std::string_view text) {
    TsvStatement statement;
    StatementLineReader reader(text);
    StatementLine line;
    if (!readUpToFirstOperationLine(reader, line)) return statement;
    statement.firstLineNumber = line.lineNumber;
    // Reserving first lets the huge-page advice cover the whole buffer the operations are built
    // in.
    statement.operations.reserve(expectedStatementLines(text));
    adviseHugePages(statement.operations.data(), statement.operations.capacity() * sizeof(StatementOperation));
    // The first date line is already in `line`, so the body runs before the next read.
    do {
        StatementOperation& operation = statement.operations.emplace_back();
        operation.lineNumber = line.lineNumber;
        if (line.labelBreakHasCr) {
            // A label over two lines reads as the bank writes it, whatever line end the file has.
            const std::string joined = withLabelBreakAsLf(line.text);
            readOperation(joined, tabsOf(joined), operation);
        } else {
            readOperation(line.text, line.tabs, operation);
        }
    } while (reader.next(line));
    return statement;
}

std::optional<TsvStatement> readTsvStatement(const std::filesystem::path& path) {
    std::error_code ignored;
    return readTsvStatement(path, ignored);
}

std::optional<TsvStatement> readTsvStatement(const std::filesystem::path& path, std::error_code& error) {
    StatementReading reading = readStatementText(path);
    error = reading.readError;
    // The error is passed on whatever the kind, but only a Read yields a statement.
    if (reading.kind != StatementReading::Kind::Read) return std::nullopt;
    TsvStatement statement = parseTsvStatement(reading.statement.text);
    statement.replacedCharacters = std::move(reading.statement.replacedCharacters);
    return statement;
}

int countStatementOperations(const std::vector<std::string_view>& lines) {
    for (std::size_t index = 0; index < lines.size(); ++index) {
        // For example, five lines whose first date line is at index 1 give 4.
        if (isDateLine(lines[index])) return static_cast<int>(lines.size() - index);
    }
    return 0;
}

}  // namespace relvo
