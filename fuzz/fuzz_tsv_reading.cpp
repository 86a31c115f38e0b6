// The line reader and the TSV statement reader on any bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "tsv/TsvStatement.h"
#include "text/Lines.h"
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

    const auto statement = relvo::parseTsvStatement(bytes);
    FUZZ_CHECK(static_cast<int>(statement.operations.size()) == relvo::countStatementOperations(lines));
    if (!statement.operations.empty()) FUZZ_CHECK(relvo::isDateLine(statement.operations.front().date));
    for (const auto& operation : statement.operations) {
        FUZZ_CHECK(operation.fieldCount >= 0);
        if (operation.fieldCount < 3) FUZZ_CHECK(operation.amount.empty());
        if (const auto amount = relvo::parseAmount(operation.amount)) {
            const std::string text = relvo::formatTwoDecimals(*amount);
            FUZZ_CHECK(text.size() >= 3 && text[text.size() - 3] == ',');
        }
    }
    return 0;
}
