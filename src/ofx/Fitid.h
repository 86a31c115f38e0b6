#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace relvo {

// FNV-1a, 64 bits: a small hash whose value is fixed by its definition, so that the same bytes
// give the same identifier on every machine and with every compiler.
std::uint64_t fnv1a64(std::string_view bytes);

// The hash of an operation: its date, label and amount fields as read from the file, TAB between.
std::uint64_t operationHash(std::string_view date, std::string_view label, std::string_view amount);

// Adds the FITID of an operation at the end of `text`: its hash in 16 upper-case hexadecimal
// digits, "-", then how many operations with the same hash came before it in the same file (0 for
// the first). At most 32 characters of 0-9, A-F and "-" (ranks below 10^15).
void appendFitid(std::string& text, std::uint64_t hash, std::size_t rank);

// Gives each operation of one file its FITID. Repeats of an identical operation are numbered, so
// every FITID of the file differs, and the same operation gets the same FITID in every file.
class FitidSequence {
public:
    // Adds the next operation's FITID at the end of `text`.
    void appendNext(std::string& text, std::string_view date, std::string_view label, std::string_view amount);
    // The same for an operation whose operationHash is known.
    void appendNextOfHash(std::string& text, std::uint64_t hash);

private:
    // How many operations of this hash came before, then one more. Counted by hash: two different
    // operations whose hashes collide are numbered apart, so the FITIDs of a file stay unique even then.
    std::size_t takeRank(std::uint64_t hash);

    // A table with open addressing, kept at most half full: one slot per hash, found in one or two
    // probes, with no allocation per operation.
    struct Slot {
        std::uint64_t hash = 0;
        std::size_t seen = 0;  // 0: a free slot
    };
    Slot& slotOf(std::uint64_t hash);  // its slot, or the free one where it goes
    void grow();
    std::vector<Slot> slots_;
    std::size_t usedSlots_ = 0;
};

}  // namespace relvo
