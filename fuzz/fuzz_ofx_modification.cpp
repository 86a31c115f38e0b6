// OFX modification of any text: refused unless it looks like OFX, otherwise every change touches
// only the separators of amounts (swapped, or grouping marks dropped) and comment tag names.
#include <cstddef>
#include <cstdint>
#include <string>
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
    // Without their separators, the texts differ only by the letters of NAME and MEMO, each in its place.
    const auto withoutSeparators = [](std::string_view source) {
        std::string kept(source);
        std::erase_if(kept, [](char c) { return c == ',' || c == '.'; });
        return kept;
    };
    const std::string before = withoutSeparators(text);
    const std::string after = withoutSeparators(modified.modifiedText);
    FUZZ_CHECK(before.size() == after.size());
    const std::string_view tagLetters = "NAMEO";
    for (std::size_t at = 0; at < before.size(); ++at) {
        if (before[at] == after[at]) continue;
        FUZZ_CHECK(tagLetters.find(before[at]) != std::string_view::npos &&
                   tagLetters.find(after[at]) != std::string_view::npos);
    }
    FUZZ_CHECK(modified.viewText.size() >= modified.modifiedText.size());
    return 0;
}
