/*
 * Builds the FITIDs written for operations: a hash and its repeat rank become text, RepeatCounter
 * and repeatRanks give those ranks in file order, referenceFitid fits a bank reference into a
 * FITID, and renamedRepeats gives new texts for FITIDs a document repeats. RepeatCounter must get
 * all of a file's hashes at construction before rankOf is asked for each record in order, since
 * only that full list tells which hashes repeat.
 */
#include "ofx/Fitid.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <limits>
#include <unordered_set>

#include "statement/Statement.h"

namespace relvo {

void appendFitid(std::string& text, std::uint64_t hash, std::size_t rank) {
    // Made in one buffer and added at once: every record's FITID goes through here.
    constexpr char kHexDigits[] = "0123456789ABCDEF";
    // Room for 16 digits, "-" and the up to digits10 + 1 decimal digits of a size_t, with no
    // terminator, so to_chars never runs out of space.
    char fitid[16 + 1 + std::numeric_limits<std::size_t>::digits10 + 1];
    // Most significant nibble first: a hash of 0xAB with rank 2 gives "00000000000000AB-2".
    for (int digit = 0; digit < 16; ++digit) fitid[digit] = kHexDigits[(hash >> (60 - 4 * digit)) & 0xF];
    fitid[16] = '-';
    const auto end = std::to_chars(fitid + 17, std::end(fitid), rank).ptr;
    text.append(fitid, end);
}

std::string fitidText(std::uint64_t hash, std::size_t rank) {
    std::string text;
    appendFitid(text, hash, rank);
    return text;
}

RepeatCounter::RepeatCounter(std::vector<std::uint64_t> hashes) {
    std::sort(hashes.begin(), hashes.end());
    // After sorting, equal hashes sit side by side and each run of two or more is recorded once:
    // {5, 3, 5, 5} sorts to {3, 5, 5, 5} and leaves repeated_ as {5}.
    for (std::size_t index = 1; index < hashes.size(); ++index) {
        const bool repeat = hashes[index] == hashes[index - 1];
        if (repeat && (repeated_.empty() || repeated_.back() != hashes[index])) repeated_.push_back(hashes[index]);
    }
}

std::size_t RepeatCounter::rankOf(std::uint64_t hash) {
    // A hash that never repeats is rank 0 and gets no map entry, so seen_ only grows with repeats;
    // a repeated one gives 0, 1, 2... on successive calls.
    if (!std::binary_search(repeated_.begin(), repeated_.end(), hash)) return 0;
    return seen_[hash]++;
}

std::vector<std::size_t> repeatRanks(const std::vector<std::uint64_t>& hashes) {
    RepeatCounter repeats(hashes);
    std::vector<std::size_t> ranks;
    ranks.reserve(hashes.size());
    for (const std::uint64_t hash : hashes) ranks.push_back(repeats.rankOf(hash));
    return ranks;
}

std::string referenceFitid(std::string_view reference) {
    const bool fits = reference.size() <= kFitidCharacters &&
                      std::none_of(reference.begin(), reference.end(),
                                   [](char byte) { return byte == '\t' || isUndecodableByte(byte); });
    if (fits) return std::string(reference);
    // 16 digits and "-" after the start: the whole hash stays within the 255 characters.
    std::string fitid(reference.substr(0, kFitidCharacters - 17));
    std::replace_if(
        fitid.begin(), fitid.end(), [](char byte) { return byte == '\t' || isUndecodableByte(byte); }, '?');
    fitid += '-';
    constexpr char kHexDigits[] = "0123456789ABCDEF";
    const std::uint64_t hash = fnv1a64(reference);
    for (int shift = 60; shift >= 0; shift -= 4) fitid += kHexDigits[(hash >> shift) & 0xF];
    return fitid;
}

std::unordered_map<std::size_t, std::string> renamedRepeats(const std::vector<std::string>& fitids) {
    std::unordered_map<std::string_view, std::size_t> counts;
    for (const std::string& fitid : fitids) ++counts[fitid];
    std::unordered_map<std::size_t, std::string> renamed;
    std::unordered_set<std::string_view> firstSeen;
    std::unordered_set<std::string> given;
    for (std::size_t index = 0; index < fitids.size(); ++index) {
        const std::string& fitid = fitids[index];
        // A FITID seen once, and the first of each repeat, keeps its text; counts and firstSeen
        // hold views into `fitids`, which must stay unchanged during the loop.
        if (counts[fitid] == 1 || firstSeen.insert(fitid).second) continue;
        for (std::size_t suffix = 1;; ++suffix) {
            const std::string ending = '-' + std::to_string(suffix);
            std::string candidate = fitid.substr(0, kFitidCharacters - ending.size()) + ending;
            // A candidate is refused if any original FITID or an earlier rename holds it: {"A",
            // "A", "A-1", "A"} renames index 1 to "A-2" and index 3 to "A-3".
            if (!counts.contains(candidate) && !given.contains(candidate)) {
                given.insert(candidate);
                renamed.emplace(index, std::move(candidate));
                break;
            }
        }
    }
    return renamed;
}

}  // namespace relvo
