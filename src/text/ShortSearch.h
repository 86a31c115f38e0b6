#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace relvo {

// Searches made for the short distances of a statement's fields and lines, where a library search
// costs more to start than it saves: eight bytes are tested at once in a machine word, each wanted
// byte turning its high bit on in the test; the lowest bit turned on is always a true one.
namespace short_search {

constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;

// The high bit of each byte of `word` equal to `byte`.
inline std::uint64_t bytesEqualTo(std::uint64_t word, char byte) {
    const std::uint64_t differences = word ^ (kOnes * static_cast<unsigned char>(byte));
    return (differences - kOnes) & ~differences & kHighBits;
}

// Where the next wanted byte stands from `from` on, or the text's size: `wantedIn(word)` flags the
// wanted bytes of eight at once, `isWanted(byte)` tells of one.
template <typename WordTest, typename ByteTest>
std::size_t findFirst(std::string_view text, std::size_t from, WordTest wantedIn, ByteTest isWanted) {
    if constexpr (std::endian::native == std::endian::little) {
        for (; from + 8 <= text.size(); from += 8) {
            std::uint64_t word;
            std::memcpy(&word, text.data() + from, sizeof word);
            if (const std::uint64_t found = wantedIn(word)) {
                return from + static_cast<std::size_t>(std::countr_zero(found)) / 8;
            }
        }
    }
    while (from < text.size() && !isWanted(text[from])) ++from;
    return from;
}

}  // namespace short_search

// Where one of the bytes `first` or `second` next stands in `text` from `from` on, or the text's size.
inline std::size_t findEitherByte(std::string_view text, char first, char second, std::size_t from) {
    using namespace short_search;
    return findFirst(
        text, from, [=](std::uint64_t word) { return bytesEqualTo(word, first) | bytesEqualTo(word, second); },
        [=](char byte) { return byte == first || byte == second; });
}

// Where the next byte below `limit` (at most 0x80) stands in `text` from `from` on, or the text's
// size: the control characters that cut a statement into lines and fields are all below 0x0E.
inline std::size_t findByteBelow(std::string_view text, unsigned char limit, std::size_t from) {
    using namespace short_search;
    return findFirst(
        text, from, [=](std::uint64_t word) { return (word - kOnes * limit) & ~word & kHighBits; },
        [=](char byte) { return static_cast<unsigned char>(byte) < limit; });
}

// Where `byte` next stands in `text` from `from` on, or the text's size.
inline std::size_t findByte(std::string_view text, char byte, std::size_t from) {
    return findEitherByte(text, byte, byte, from);
}

}  // namespace relvo
