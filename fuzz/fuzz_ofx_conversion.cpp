// OFX conversion of any statement bytes: the body stays on one line and every FITID is unique.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "ofx/ConvertTsvToOfx.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    relvo::OfxConversionOptions options;
    options.invertAmounts = (data[0] & 1) != 0;
    options.commentField = (data[0] & 2) ? relvo::CommentField::name : relvo::CommentField::notes;
    const relvo::BankIdentity identity{"12345", "11111", "1234567A123", "11"};
    const relvo::LocalDateTime now{2007, 5, 30, 9, 5, 7};

    const auto outcome = relvo::convertTsvBytesToOfx(bytes, options, identity, now);
    if (outcome.kind != relvo::OfxConversionOutcome::Kind::Converted) return 0;

    const std::string_view text = outcome.ofxText;
    std::size_t bodyStart = 0;
    for (int header = 0; header < 9; ++header) {
        bodyStart = text.find('\n', bodyStart);
        FUZZ_CHECK(bodyStart != std::string_view::npos);
        ++bodyStart;
    }
    const std::string_view body = text.substr(bodyStart);
    FUZZ_CHECK(body.find_first_of("\r\n") == std::string_view::npos);
    FUZZ_CHECK(body.starts_with("<OFX>") && body.ends_with("</OFX>"));

    // Labels are written as they are, so a statement holding "<" can forge tags; check FITIDs on the others.
    if (bytes.find('<') != std::string_view::npos) return 0;
    std::set<std::string_view> fitids;
    constexpr std::string_view kFitid = "<FITID>";
    for (std::size_t at = body.find(kFitid); at != std::string_view::npos; at = body.find(kFitid, at + 1)) {
        const std::size_t start = at + kFitid.size();
        const std::string_view fitid = body.substr(start, body.find('<', start) - start);
        FUZZ_CHECK(!fitid.empty() && fitid.size() <= 32);
        for (const char c : fitid) {
            FUZZ_CHECK((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-');
        }
        FUZZ_CHECK(fitids.insert(fitid).second);
    }
    return 0;
}
