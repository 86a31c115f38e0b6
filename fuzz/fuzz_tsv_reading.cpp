// The statement decoder, the line readers and the statement reader on any bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "read/StatementFormats.h"
#include "read/tsv/TsvFields.h"
#include "read/tsv/TsvFitid.h"
#include "read/tsv/TsvLines.h"
#include "read/tsv/TsvReader.h"
#include "statement/Fnv1a64.h"
#include "text/Lines.h"
#include "text/StatementText.h"

namespace {

constexpr std::size_t kNone = std::string_view::npos;

// The line ends in a part of a text that starts and ends between two of them: CR LF, a lone CR
// and a lone LF each count one.
int lineEndsIn(std::string_view part) {
    int count = 0;
    for (std::size_t at = 0; at < part.size(); ++at) {
        if (part[at] == '\r') {
            ++count;
            if (at + 1 < part.size() && part[at + 1] == '\n') ++at;
        } else if (part[at] == '\n') {
            ++count;
        }
    }
    return count;
}

// The OFX rule: no CR kept in a line, a lone LF is an ordinary character.
void checkOfxLines(std::string_view bytes) {
    const auto lines = relvo::splitLines(bytes);
    std::size_t lineBytes = 0;
    for (const auto line : lines) {
        FUZZ_CHECK(line.find('\r') == kNone);
        lineBytes += line.size();
    }
    FUZZ_CHECK(lineBytes <= bytes.size());
    FUZZ_CHECK(bytes.empty() == lines.empty());
}

// The statement's lines: in order and numbered by the line ends before them; at most one line end
// kept inside a line, the one after a label opened by a double quote in the second field.
void checkTsvLines(std::string_view text) {
    relvo::TsvLineReader reader(text);
    std::size_t counted = 0;
    std::size_t previousStart = 0;
    int lineEndsBefore = 0;
    for (relvo::TsvLine line; reader.next(line);) {
        const std::size_t start = static_cast<std::size_t>(line.text.data() - text.data());
        FUZZ_CHECK(start >= previousStart && start + line.text.size() <= text.size());
        lineEndsBefore += lineEndsIn(text.substr(previousStart, start - previousStart));
        FUZZ_CHECK(line.lineNumber == lineEndsBefore + 1);
        previousStart = start;

        const std::size_t lineEnd = line.text.find_first_of("\r\n");
        if (lineEnd == kNone) {
            FUZZ_CHECK(!line.labelBreakHasCr);
        } else {
            FUZZ_CHECK(line.labelBreakHasCr == (line.text[lineEnd] == '\r'));
            const std::size_t tab = line.text.find('\t');
            FUZZ_CHECK(tab < lineEnd && line.text[tab + 1] == '"');
            const bool crLf = line.text.substr(lineEnd).starts_with("\r\n");
            FUZZ_CHECK(line.text.find_first_of("\r\n", lineEnd + (crLf ? 2 : 1)) == kNone);
            FUZZ_CHECK(!line.labelBreakHasCr || relvo::withLabelBreakAsLf(line.text).find('\r') == kNone);
        }
        ++counted;
    }
    FUZZ_CHECK(text.empty() == (counted == 0));
    FUZZ_CHECK(relvo::tsvStatementLines(text).size() == counted);
}

// The decoded text is never longer than the bytes, and each "?" it adds is reported.
relvo::StatementText checkDecoding(std::string_view bytes) {
    relvo::StatementText decoded = relvo::decodeStatementText(bytes);
    FUZZ_CHECK(decoded.text.size() <= bytes.size());
    FUZZ_CHECK(decoded.replacedCharacters.size() <= decoded.text.size());
    if (decoded.encoding == relvo::StatementEncoding::windows1252) FUZZ_CHECK(decoded.text == bytes);
    return decoded;
}

void checkOperation(const relvo::Operation& operation) {
    FUZZ_CHECK(relvo::isRealDate(operation.date.year, operation.date.month, operation.date.day));
    // Written DD/MM/YYYY, as QIF writes it, the date reads back the same.
    const std::string written = relvo::dayMonthYear(operation.date);
    FUZZ_CHECK(relvo::isDateLine(written) && relvo::dateAtStart(written) == operation.date);
    for (const char byte : operation.label) FUZZ_CHECK(!relvo::isUndecodableByte(byte));
    for (const char digit : operation.chequeNumber) FUZZ_CHECK(digit >= '0' && digit <= '9');
    if (!operation.chequeNumber.empty()) FUZZ_CHECK(operation.label.starts_with("CHEQUE N\xB0"));
    // The amount: no leading zero kept, no sign on zero, and written with exactly two decimals.
    FUZZ_CHECK(!operation.amount.integerDigits.starts_with('0'));
    if (operation.amount.isZero()) FUZZ_CHECK(!operation.amount.negative);
    const std::string twoDecimals = relvo::formatTwoDecimals(operation.amount);
    FUZZ_CHECK(twoDecimals.size() >= 3 && twoDecimals[twoDecimals.size() - 3] == ',');
    // The FITID's bytes are the date, label and amount as the bank writes them: a line of those
    // bytes reads back to the same values, with the FITID of those very bytes.
    const std::string source = relvo::tsvFitidSource(operation.date, operation.label, operation.amount);
    FUZZ_CHECK(source.starts_with(written + '\t') && source.size() >= 15);
    if (operation.label.find_first_of("\"\t\r\n") == kNone) {
        const relvo::Statement again = relvo::readTsvStatement(source + "\r\n");
        FUZZ_CHECK(again.operations.size() == 1);
        const relvo::Operation read = again.operations[0];
        FUZZ_CHECK(read.fitidHash == relvo::fnv1a64(source) && read.date == operation.date);
        FUZZ_CHECK(relvo::formatTwoDecimals(read.amount) == twoDecimals);
    }
}

// Every line from the first dated one is an operation line: an operation, a line left out, an
// empty line or the closing balance line, each at its place among them, in file order.
void checkStatement(std::string_view text) {
    const relvo::Statement statement = relvo::readStatement(text);
    const relvo::StatementFormat* format = relvo::recogniseStatement(text);
    // A bank's export is fuzz_bank_reading's.
    if (format != nullptr && format->layout != nullptr) return;
    const bool recognised = format != nullptr;
    FUZZ_CHECK(statement.isRecognised() == recognised);
    FUZZ_CHECK(!recognised || relvo::recognisesTsvStatement(text));
    // The lines the window shows are the reader's, with the numbers it gives them.
    std::vector<relvo::TsvLine> lines;
    relvo::TsvLineReader reader(text);
    for (relvo::TsvLine line; reader.next(line);) lines.push_back(line);
    const auto shownLines = relvo::statementLines(text);
    FUZZ_CHECK(shownLines.size() == lines.size());
    for (std::size_t index = 0; index < lines.size(); ++index) FUZZ_CHECK(shownLines[index] == lines[index].text);
    if (!recognised) {
        FUZZ_CHECK(statement.operations.empty() && statement.skippedLines.empty());
        FUZZ_CHECK(statement.operationLineCount == 0);
        return;
    }
    FUZZ_CHECK(statement.formatName == relvo::kTsvFormatName);
    std::size_t firstOperationLine = 0;
    while (firstOperationLine < lines.size() && !relvo::isDateLine(lines[firstOperationLine].text)) {
        ++firstOperationLine;
    }
    FUZZ_CHECK(firstOperationLine < lines.size());
    FUZZ_CHECK(statement.operationLineCount == static_cast<int>(lines.size() - firstOperationLine));
    std::size_t emptyLines = 0;
    for (std::size_t index = firstOperationLine; index < lines.size(); ++index) emptyLines += lines[index].text.empty();
    // A line holding a label over two lines that gives no operation is reported for both file lines.
    std::size_t secondFileLines = 0;
    int previousOperationLine = -1;
    for (const relvo::SkippedLine& skipped : statement.skippedLines) {
        secondFileLines += skipped.operationLine == previousOperationLine;
        previousOperationLine = skipped.operationLine;
    }
    // Every operation line is an operation, a line left out or an empty line, but a closing balance
    // line, which gives the statement's balance (as the heading's "Solde au" line may, without a line).
    const std::size_t accounted =
        statement.operations.size() + statement.skippedLines.size() - secondFileLines + emptyLines;
    const auto lineCount = static_cast<std::size_t>(statement.operationLineCount);
    FUZZ_CHECK(accounted == lineCount || (accounted + 1 == lineCount && !statement.accounts.empty()));

    // Operations and lines left out merged in file order: line numbers and places both rise.
    auto operation = statement.operations.begin();
    auto skipped = statement.skippedLines.begin();
    int lastLineNumber = 0;
    int lastOperationLine = -1;
    while (operation != statement.operations.end() || skipped != statement.skippedLines.end()) {
        const bool takeOperation =
            skipped == statement.skippedLines.end() ||
            (operation != statement.operations.end() && operation->operationLine < skipped->operationLine);
        const int lineNumber = takeOperation ? operation->lineNumber : skipped->lineNumber;
        const int operationLine = takeOperation ? operation->operationLine : skipped->operationLine;
        if (!takeOperation && operationLine == lastOperationLine) {
            // The second file line of a label over two lines, reported with the first.
            const relvo::TsvLine& fileLine = lines[firstOperationLine + static_cast<std::size_t>(operationLine)];
            FUZZ_CHECK(fileLine.joinsTwoLines && lineNumber == lastLineNumber + 1);
            lastLineNumber = lineNumber;
            ++skipped;
            continue;
        }
        FUZZ_CHECK(lineNumber > lastLineNumber && operationLine > lastOperationLine);
        FUZZ_CHECK(operationLine < statement.operationLineCount);
        const relvo::TsvLine& fileLine = lines[firstOperationLine + static_cast<std::size_t>(operationLine)];
        FUZZ_CHECK(lineNumber == fileLine.lineNumber);
        const std::string_view line = fileLine.text;
        FUZZ_CHECK(!line.empty());
        if (takeOperation) {
            checkOperation(*operation);
            ++operation;
        } else {
            FUZZ_CHECK(skipped->reason != relvo::SkipReason::zeroAmount);
            // A line of fewer than two TABs has no label and amount fields (a quoted label may hold TABs,
            // so more TABs do not make three fields).
            const bool twoTabs = line.find('\t') != kNone && line.find('\t', line.find('\t') + 1) != kNone;
            if (!twoTabs) FUZZ_CHECK(skipped->reason == relvo::SkipReason::tooFewFields);
            ++skipped;
        }
        lastLineNumber = lineNumber;
        lastOperationLine = operationLine;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    checkOfxLines(bytes);
    const relvo::StatementText decoded = checkDecoding(bytes);
    checkTsvLines(decoded.text);
    checkStatement(decoded.text);
    return 0;
}
