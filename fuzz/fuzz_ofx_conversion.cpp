// OFX conversion of any statement text: the body stays on one line, each operation of non-zero
// amount gives one record whose label no character can break out of, and every FITID is unique
// and made from the operation's own bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "ofx/ConvertToOfx.h"
#include "ofx/Fitid.h"
#include "ofx/OfxTransaction.h"
#include "read/StatementFormats.h"

namespace {

constexpr std::size_t kNone = std::string_view::npos;
constexpr std::string_view kOpen = "<STMTTRN>";
constexpr std::string_view kClose = "</STMTTRN>";

std::size_t occurrences(std::string_view text, std::string_view part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != kNone; at = text.find(part, at + 1)) ++count;
    return count;
}

// The value of the element opened by `tag` in a record: up to the next "<".
std::string_view elementValue(std::string_view record, std::string_view tag) {
    const std::size_t at = record.find(tag);
    FUZZ_CHECK(at != kNone);
    const std::size_t start = at + tag.size();
    return record.substr(start, record.find('<', start) - start);
}

// A label as written, its entities read back; each "&" must open one of the three entities.
std::string unescaped(std::string_view written) {
    std::string label;
    for (std::size_t at = 0; at < written.size(); ++at) {
        FUZZ_CHECK(written[at] != '<' && written[at] != '>');
        if (written[at] != '&') {
            label += written[at];
            continue;
        }
        const std::string_view rest = written.substr(at);
        if (rest.starts_with("&amp;")) {
            label += '&';
            at += 4;
        } else if (rest.starts_with("&lt;")) {
            label += '<';
            at += 3;
        } else {
            FUZZ_CHECK(rest.starts_with("&gt;"));
            label += '>';
            at += 3;
        }
    }
    return label;
}

// One record against the operation it comes from. `rank` counts the earlier records of the same bytes.
void checkRecord(std::string_view record, const relvo::Operation& operation, std::size_t rank,
                 const relvo::OfxConversionOptions& options) {
    const std::size_t memoAt = record.find("<MEMO>");
    if (options.commentField == relvo::CommentField::name) {
        const std::size_t nameAt = record.find("<NAME>");
        if (operation.label.empty()) {
            // An empty NAME element makes importers refuse the whole file: there is none.
            FUZZ_CHECK(nameAt == kNone);
        } else {
            // NAME holds what importers keep of the label; the whole label is in MEMO when that is less.
            const std::string_view kept = relvo::ofxNameText(operation.label);
            FUZZ_CHECK(nameAt != kNone);
            FUZZ_CHECK(unescaped(elementValue(record, "<NAME>")) == kept);
            FUZZ_CHECK((memoAt != kNone) == (kept.size() < operation.label.size()));
        }
    }
    if (memoAt != kNone || options.commentField == relvo::CommentField::notes) {
        FUZZ_CHECK(memoAt != kNone);
        FUZZ_CHECK(unescaped(record.substr(memoAt + 6)) == operation.label);
    }

    const std::string_view fitid = elementValue(record, "<FITID>");
    FUZZ_CHECK(fitid == relvo::fitidText(operation.fitidHash, rank));
    FUZZ_CHECK(fitid.size() <= 32);
    for (const char c : fitid) FUZZ_CHECK((c >= 'A' && c <= 'F') || (c >= '0' && c <= '9') || c == '-');

    FUZZ_CHECK(elementValue(record, "<DTPOSTED>") == relvo::compactDate(operation.date));
    const std::string_view amount = elementValue(record, "<TRNAMT>");
    FUZZ_CHECK(amount.starts_with('-') == (operation.amount.negative != options.invertAmounts));
    FUZZ_CHECK(amount.size() >= 3 && amount[amount.size() - 3] == '.');
    FUZZ_CHECK((elementValue(record, "<TRNTYPE>") == "DIRECTDEP") == !amount.starts_with('-'));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    relvo::OfxConversionOptions options;
    options.invertAmounts = (data[0] & 1) != 0;
    options.commentField = (data[0] & 2) ? relvo::CommentField::name : relvo::CommentField::notes;
    const relvo::BankIdentity identity{"12345", "11111", "1234567A123", "11"};
    const relvo::LocalDateTime now{2007, 5, 30, 9, 5, 7};

    const relvo::Statement statement = relvo::readStatement(text);
    std::vector<relvo::Operation> recorded;
    for (const relvo::Operation& operation : statement.operations) {
        if (!operation.amount.roundsToZero()) recorded.push_back(operation);
    }
    const auto outcome = relvo::convertTextToOfx(text, options, identity, now);
    // An account the identity given is not for (a number of its own, several accounts) is refused
    // for its identity, whatever its records.
    if (outcome.kind == relvo::OfxConversionOutcome::Kind::AccountIdentityMissing) return 0;
    FUZZ_CHECK((outcome.kind == relvo::OfxConversionOutcome::Kind::Converted) == !recorded.empty());
    if (recorded.empty()) return 0;
    FUZZ_CHECK(outcome.skippedLines.size() ==
               statement.skippedLines.size() + statement.operations.size() - recorded.size());

    const std::string_view document = outcome.ofxText;
    std::size_t bodyStart = 0;
    for (int header = 0; header < 9; ++header) {
        bodyStart = document.find('\n', bodyStart);
        FUZZ_CHECK(bodyStart != kNone);
        ++bodyStart;
    }
    const std::string_view body = document.substr(bodyStart);
    FUZZ_CHECK(body.find_first_of("\r\n") == kNone);
    FUZZ_CHECK(body.starts_with("<OFX>") && body.ends_with("</OFX>"));
    relvo::CalendarDate first = recorded.front().date, last = first;
    for (const relvo::Operation& operation : recorded) {
        first = std::min(first, operation.date);
        last = std::max(last, operation.date);
    }
    FUZZ_CHECK(body.find("<DTSTART>" + relvo::compactDate(first) + "<DTEND>" + relvo::compactDate(last) + "<") !=
               kNone);

    // No label forges a tag: one record per operation, each closed before the next opens.
    FUZZ_CHECK(occurrences(body, kOpen) == recorded.size());
    FUZZ_CHECK(occurrences(body, kClose) == recorded.size());
    std::set<std::string_view> fitids;
    std::map<std::uint64_t, std::size_t> ranks;
    std::size_t at = body.find(kOpen);
    for (const relvo::Operation& operation : recorded) {
        FUZZ_CHECK(at != kNone);
        const std::size_t end = body.find(kClose, at);
        FUZZ_CHECK(end != kNone && body.find(kOpen, at + 1) > end);
        const std::string_view record = body.substr(at + kOpen.size(), end - at - kOpen.size());
        checkRecord(record, operation, ranks[operation.fitidHash]++, options);
        FUZZ_CHECK(fitids.insert(elementValue(record, "<FITID>")).second);
        at = body.find(kOpen, end);
    }
    return 0;
}
