#include "ofx/Fitid.h"

#include <algorithm>
#include <numeric>

namespace relvo {

void appendFitid(std::string& text, std::uint64_t hash, std::size_t rank) {
    constexpr char kHexDigits[] = "0123456789ABCDEF";
    for (int shift = 60; shift >= 0; shift -= 4) text += kHexDigits[(hash >> shift) & 0xF];
    text += '-';
    text += std::to_string(rank);
}

std::string fitidText(std::uint64_t hash, std::size_t rank) {
    std::string text;
    appendFitid(text, hash, rank);
    return text;
}

std::vector<std::size_t> repeatRanks(const std::vector<std::uint64_t>& hashes) {
    // The operations sorted by hash, file order kept among equal ones: each run of one hash is
    // numbered from 0.
    std::vector<std::size_t> order(hashes.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t first, std::size_t second) { return hashes[first] < hashes[second]; });
    std::vector<std::size_t> ranks(hashes.size());
    for (std::size_t index = 1; index < order.size(); ++index) {
        if (hashes[order[index]] == hashes[order[index - 1]]) ranks[order[index]] = ranks[order[index - 1]] + 1;
    }
    return ranks;
}

}  // namespace relvo
