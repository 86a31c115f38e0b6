// QIF conversion of any statement bytes with options taken from the first input byte.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "qif/BuildQifText.h"
#include "tsv/TsvStatement.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::uint8_t choices = data[0];
    const std::string_view bytes(reinterpret_cast<const char*>(data + 2), size - 2);
    const relvo::TsvStatement statement = relvo::parseTsvStatement(bytes);

    relvo::QifConversionOptions options;
    options.convertAll = (choices & 1) == 0;
    options.requestedCount = data[1];
    options.availableCount = static_cast<int>(statement.operations.size()) + 1;
    options.decimalSeparator = (choices & 2) ? relvo::DecimalSeparator::comma : relvo::DecimalSeparator::point;
    options.commentField = (choices & 4) ? relvo::CommentField::name : relvo::CommentField::notes;
    options.invertAmounts = (choices & 8) != 0;
    options.takeChequeNumber = (choices & 16) != 0;

    const auto outcome = relvo::buildQifTextFromStatement(statement, options);
    if (outcome.kind == relvo::QifConversionOutcome::Kind::Converted) {
        const std::string_view text = outcome.qifText;
        FUZZ_CHECK(text.starts_with("!Type:Bank\r\n"));
        FUZZ_CHECK(text.ends_with("\r\n"));
        FUZZ_CHECK(outcome.convertedCount >= 0);
        FUZZ_CHECK(relvo::qifFileBytes(text).ends_with("\r\n\r\n"));
    }
    return 0;
}
