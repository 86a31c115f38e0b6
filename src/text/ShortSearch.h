#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace relvo {

// Where one of the bytes `first` or `second` next stands in `text` from `from` on, or the text's
// size. Made for the short distances of a statement's fields and lines, where a library search
// costs more to start than it saves: eight bytes are tested at once in a machine word, a byte
// equal to one of them turning its high bit on; the lowest bit turned on is always a true one.
inline std::size_t findEitherByte(std::string_view text, char first, char second, std::size_t from) {
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
        constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
        const std::uint64_t firsts = kOnes * static_cast<unsigned char>(first);
        const std::uint64_t seconds = kOnes * static_cast<unsigned char>(second);
        for (; from + 8 <= text.size(); from += 8) {
            std::uint64_t word;
            std::memcpy(&word, text.data() + from, sizeof word);
            const std::uint64_t firstDifferences = word ^ firsts;
            const std::uint64_t secondDifferences = word ^ seconds;
            const std::uint64_t found = (((firstDifferences - kOnes) & ~firstDifferences) |
                                         ((secondDifferences - kOnes) & ~secondDifferences)) &
                                        kHighBits;
            if (found != 0) return from + static_cast<std::size_t>(std::countr_zero(found)) / 8;
        }
    }
    while (from < text.size() && text[from] != first && text[from] != second) ++from;
    return from;
}

// Where the next byte below `limit` (at most 0x80) stands in `text` from `from` on, or the text's
// size: the control characters that cut a statement into lines and fields are all below 0x0E.
inline std::size_t findByteBelow(std::string_view text, unsigned char limit, std::size_t from) {
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
        constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
        const std::uint64_t limits = kOnes * limit;
        for (; from + 8 <= text.size(); from += 8) {
            std::uint64_t word;
            std::memcpy(&word, text.data() + from, sizeof word);
            const std::uint64_t found = (word - limits) & ~word & kHighBits;
            if (found != 0) return from + static_cast<std::size_t>(std::countr_zero(found)) / 8;
        }
    }
    while (from < text.size() && static_cast<unsigned char>(text[from]) >= limit) ++from;
    return from;
}

// Where `byte` next stands in `text` from `from` on, or the text's size.
inline std::size_t findByte(std::string_view text, char byte, std::size_t from) {
    return findEitherByte(text, byte, byte, from);
}

}  // namespace relvo
