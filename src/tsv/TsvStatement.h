#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "text/Lines.h"
#include "text/StatementText.h"

namespace relvo {

// One operation line of the bank's export: its first three TAB-separated fields, unchanged
// (quotes and the LF of a label over two lines included), how many fields the line has (0 for an
// empty line), and the file line it starts on.
struct StatementOperation {
    std::string date;
    std::string label;
    std::string amount;
    int fieldCount = 0;
    int lineNumber = 0;  // from 1, each CR LF, lone CR and lone LF ending a file line

    bool isComplete() const { return fieldCount >= 3; }
    bool operator==(const StatementOperation&) const = default;
};

// The operation lines of a statement, in file order: the first line that passes isDateLine and
// every line after it, empty lines included. Empty when no line passes.
struct TsvStatement {
    std::vector<StatementOperation> operations;
    int firstLineNumber = 0;  // the file line number (from 1) of the first operation line; 0 without one
    std::vector<ReplacedCharacter> replacedCharacters;  // by readTsvStatement: characters written "?"
};

// True when the line's first ten characters are a real calendar date written DD/MM/YYYY.
bool isDateLine(std::string_view line);

// Reads `reader`'s lines up to the statement's first operation line (isDateLine), left in `line`;
// false when no line is one.
bool readUpToFirstOperationLine(StatementLineReader& reader, StatementLine& line);

// The statement held in a text in Windows-1252, cut by splitStatementLines. The line end of a label
// over two lines reaches `label` as one LF, whatever it was in the file.
TsvStatement parseTsvStatement(std::string_view text);

// Reads the file once, in any encoding (readStatementText), and closes it; nothing when it cannot
// be opened. No size limit.
std::optional<TsvStatement> readTsvStatement(const std::filesystem::path& path);
// The same, with the system's reason in `error` when the file cannot be read.
std::optional<TsvStatement> readTsvStatement(const std::filesystem::path& path, std::error_code& error);

// Days in the month (1 to 12) of the Gregorian year.
int daysInMonth(int year, int month);

// Number of lines from the first date line (isDateLine) to the last line, both included; 0 without
// one. The lines are a statement's (SourceText::lines of a statement, splitStatementLines).
int countStatementOperations(const std::vector<std::string_view>& lines);

}  // namespace relvo
