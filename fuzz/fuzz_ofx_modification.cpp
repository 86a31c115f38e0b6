// OFX modification of any text: refused unless it looks like OFX, otherwise every change keeps
// the text's length and touches only separators and comment tag names.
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
    if (!modified.isOfxStatement) {
        // Refused: nothing to write.
        FUZZ_CHECK(!relvo::looksLikeOfxStatement(text));
        FUZZ_CHECK(modified.modifiedText.empty() && modified.viewText.empty());
        return 0;
    }
    FUZZ_CHECK(modified.modifiedText.size() == text.size());
    // Only separators swapped and the letters of NAME and MEMO changed, each in its place.
    const std::string_view tagLetters = "NAMEO";
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char before = text[at];
        const char after = modified.modifiedText[at];
        if (before == after) continue;
        const bool separators = (before == ',' || before == '.') && (after == ',' || after == '.');
        const bool tagLetter =
            tagLetters.find(before) != std::string_view::npos && tagLetters.find(after) != std::string_view::npos;
        FUZZ_CHECK(separators || tagLetter);
    }
    FUZZ_CHECK(modified.viewText.size() >= modified.modifiedText.size());
    return 0;
}
