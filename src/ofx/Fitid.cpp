#include "ofx/Fitid.h"

namespace relvo {

std::uint64_t fnv1a64(std::string_view bytes) {
    constexpr std::uint64_t kOffsetBasis = 14695981039346656037ULL;
    constexpr std::uint64_t kPrime = 1099511628211ULL;
    std::uint64_t hash = kOffsetBasis;
    for (const char byte : bytes) hash = (hash ^ static_cast<unsigned char>(byte)) * kPrime;
    return hash;
}

std::string fitidText(std::uint64_t hash, std::size_t rank) {
    constexpr char kHexDigits[] = "0123456789ABCDEF";
    std::string text(16, '0');
    for (std::size_t position = 16; position > 0; --position, hash >>= 4) text[position - 1] = kHexDigits[hash & 0xF];
    text += '-';
    text += std::to_string(rank);
    return text;
}

std::string FitidSequence::next(std::string_view fitidSource) {
    const std::uint64_t hash = fnv1a64(fitidSource);
    return fitidText(hash, seen_[hash]++);
}

}  // namespace relvo
