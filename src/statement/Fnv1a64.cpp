/*
 * Hashes bytes by FNV-1a: each byte, read unsigned whatever char's sign, is XORed in, then the
 * hash is multiplied, wrapping at 64 bits.
 */
#include "statement/Fnv1a64.h"

namespace relvo {

std::uint64_t fnv1a64(std::string_view bytes) {
    constexpr std::uint64_t kOffsetBasis = 14695981039346656037ULL;
    constexpr std::uint64_t kPrime = 1099511628211ULL;
    std::uint64_t hash = kOffsetBasis;
    for (const char byte : bytes) hash = (hash ^ static_cast<unsigned char>(byte)) * kPrime;
    return hash;
}

}  // namespace relvo
