// OFX modification of any text: every substitution keeps the text's length.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "ofx/ModifyOfxStatement.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const auto comment = (data[0] & 1) ? relvo::CommentField::name : relvo::CommentField::notes;
    const auto separator = (data[0] & 2) ? relvo::DecimalSeparator::comma : relvo::DecimalSeparator::point;
    const auto modified = relvo::modifyOfxStatement(text, comment, separator);
    FUZZ_CHECK(modified.modifiedText.size() == text.size());
    const char removed = separator == relvo::DecimalSeparator::point ? ',' : '.';
    FUZZ_CHECK(modified.modifiedText.find(removed) == std::string::npos);
    FUZZ_CHECK(modified.viewText.size() >= modified.modifiedText.size());
    return 0;
}
