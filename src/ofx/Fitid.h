#pragma once

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

namespace relvo {

// FNV-1a, 64 bits: a small hash whose value is fixed by its definition, so that the same bytes
// give the same identifier on every machine and with every compiler.
std::uint64_t fnv1a64(std::string_view bytes);

// The hashes of two texts, the same as fnv1a64 of each. Each byte's step waits for the one before,
// so two texts hashed side by side take about the time of one.
std::array<std::uint64_t, 2> fnv1a64Pair(std::string_view first, std::string_view second);

// The hash of an operation: its date, label and amount fields as read from the file, TAB between.
std::uint64_t operationHash(std::string_view date, std::string_view label, std::string_view amount);

// The FITID of an operation: its hash in 16 upper-case hexadecimal digits, "-", then how many
// operations with the same hash came before it in the same file (0 for the first). At most 32
// characters of 0-9, A-F and "-" (ranks below 10^15). Held in place: one is made for every record.
class Fitid {
public:
    static constexpr std::size_t kHashDigits = 16;
    static constexpr std::size_t kMostRankDigits = 20;  // a std::size_t has at most 20 decimal digits
    static constexpr std::size_t kCapacity = kHashDigits + 1 + kMostRankDigits;

    Fitid(std::uint64_t hash, std::size_t rank);
    std::string_view view() const { return {text_.data(), size_}; }

private:
    std::array<char, kCapacity> text_;  // written by the constructor up to size_
    std::size_t size_ = 0;
};

// The FITID added at the end of `text`.
void appendFitid(std::string& text, std::uint64_t hash, std::size_t rank);

// Gives each operation of one file its FITID. Repeats of an identical operation are numbered, so
// every FITID of the file differs, and the same operation gets the same FITID in every file.
class FitidSequence {
public:
    // `expectedOperations`, when known, sizes the table once for all of them. Its room is only
    // reserved: a page of it is brought in when an operation first lands there.
    explicit FitidSequence(std::size_t expectedOperations = 0);

    // Adds the next operation's FITID at the end of `text`.
    void appendNext(std::string& text, std::string_view date, std::string_view label, std::string_view amount);
    // The same for an operation whose operationHash is known.
    void appendNextOfHash(std::string& text, std::uint64_t hash);
    Fitid nextOfHash(std::uint64_t hash);
    // Asks the processor to bring in the table's entry for `hash`, so that a nextOfHash a little
    // later does not wait on memory: with hundreds of thousands of operations the table is larger
    // than the caches.
    void prefetch(std::uint64_t hash) const;

private:
    // How many operations of this hash came before, then one more. Counted by hash: two different
    // operations whose hashes collide are numbered apart, so the FITIDs of a file stay unique even then.
    std::size_t takeRank(std::uint64_t hash);

    // A table with open addressing, kept at most half full: one slot per hash, found in one or two
    // probes, with no allocation per operation. Made of zero bytes by calloc, which takes fresh
    // memory from the system without writing it: a free slot is all zero.
    struct Slot {
        std::uint64_t hash;
        std::size_t seen;  // 0: a free slot
    };
    struct FreeSlots {
        void operator()(Slot* slots) const { std::free(slots); }
    };
    static std::unique_ptr<Slot[], FreeSlots> zeroSlots(std::size_t count);
    std::size_t firstSlotIndex(std::uint64_t hash) const;  // where the search for its slot starts
    Slot& slotOf(std::uint64_t hash);                      // its slot, or the free one where it goes
    void grow(std::size_t size);
    std::unique_ptr<Slot[], FreeSlots> slots_;
    std::size_t slotCount_ = 0;  // a power of two
    std::size_t usedSlots_ = 0;
};

}  // namespace relvo
