// The line readers, the statement decoder and the TSV statement reader on any bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "text/Lines.h"
#include "text/StatementText.h"
#include "tsv/Amount.h"
#include "tsv/TsvStatement.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto lines = relvo::splitLines(bytes);
    std::size_t lineBytes = 0;
    for (const auto line : lines) {
        FUZZ_CHECK(line.find('\r') == std::string_view::npos);
        lineBytes += line.size();
    }
    FUZZ_CHECK(lineBytes <= bytes.size());
    FUZZ_CHECK(bytes.empty() == lines.empty());

    // Statement lines: in order, numbered upwards, at most one line end kept inside each.
    const auto statementLines = relvo::splitStatementLines(bytes);
    std::vector<std::string_view> statementTexts;
    int lastNumber = 0;
    for (const auto& line : statementLines) {
        FUZZ_CHECK(line.lineNumber > lastNumber);
        lastNumber = line.lineNumber;
        const std::size_t lineEnd = line.text.find_first_of("\r\n");
        if (lineEnd != std::string_view::npos) {
            const bool crLf =
                line.text[lineEnd] == '\r' && lineEnd + 1 < line.text.size() && line.text[lineEnd + 1] == '\n';
            const std::size_t rest = lineEnd + (crLf ? 2 : 1);
            FUZZ_CHECK(line.text.find_first_of("\r\n", rest) == std::string_view::npos);
        }
        // The TABs found while cutting are the line's own.
        const relvo::LineTabs tabs = relvo::tabsOf(line.text);
        FUZZ_CHECK(line.tabs.count == tabs.count && line.tabs.first == tabs.first);
        statementTexts.push_back(line.text);
    }
    FUZZ_CHECK(bytes.empty() == statementLines.empty());

    // The decoded text is never longer than the bytes, and each "?" it adds is reported.
    const relvo::StatementText decoded = relvo::decodeStatementText(bytes);
    FUZZ_CHECK(decoded.text.size() <= bytes.size());
    FUZZ_CHECK(decoded.replacedCharacters.size() <= decoded.text.size());
    if (decoded.encoding == relvo::StatementEncoding::windows1252) FUZZ_CHECK(decoded.text == bytes);

    const auto statement = relvo::parseTsvStatement(bytes);
    FUZZ_CHECK(static_cast<int>(statement.operations.size()) == relvo::countStatementOperations(statementTexts));
    if (!statement.operations.empty()) FUZZ_CHECK(relvo::isDateLine(statement.operations.front().date));
    for (const auto& operation : statement.operations) {
        FUZZ_CHECK(operation.fieldCount >= 0);
        FUZZ_CHECK(operation.lineNumber >= 1);
        FUZZ_CHECK(operation.date.find('\r') == std::string::npos && operation.label.find('\r') == std::string::npos);
        if (operation.fieldCount < 3) FUZZ_CHECK(operation.amount.empty());
        if (const auto amount = relvo::parseAmount(operation.amount)) {
            const std::string text = relvo::formatTwoDecimals(*amount);
            FUZZ_CHECK(text.size() >= 3 && text[text.size() - 3] == ',');
        }
    }
    return 0;
}
