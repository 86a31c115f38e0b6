#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "statement/Fnv1a64.h"

namespace relvo {

// The FITID of an operation: the hash of the bytes it is made of (Operation::fitidHash) in 16
// upper-case hexadecimal digits, "-", then how many operations with the same hash came before it
// in the same file (0 for the first). At most 32 characters of 0-9, A-F and "-" (ranks below 10^15).
// Repeats of an identical operation are numbered, so every FITID of a file differs, and the same
// operation gets the same FITID in every file.
std::string fitidText(std::uint64_t hash, std::size_t rank);
void appendFitid(std::string& text, std::uint64_t hash, std::size_t rank);

// For each hash of a file's operations, in file order, how many equal hashes come before it.
// Counted by hash: two different operations whose hashes collide are numbered apart, so the FITIDs
// of a file stay unique even then.
std::vector<std::size_t> repeatRanks(const std::vector<std::uint64_t>& hashes);

// The same, one hash after the other, for a writer that numbers its records as it writes them.
// Most files repeat no hash: only the hashes that repeat are counted, so that a long file takes
// no room for its ranks.
class RepeatCounter {
public:
    // For the hashes of a file's operations, in any order.
    explicit RepeatCounter(std::vector<std::uint64_t> hashes);
    // How many times `hash` was given before.
    std::size_t rankOf(std::uint64_t hash);

private:
    std::vector<std::uint64_t> repeated_;  // the hashes given more than once, sorted, each once
    std::unordered_map<std::uint64_t, std::size_t> seen_;
};

// OFX 1.02 holds a FITID of at most 255 characters.
constexpr std::size_t kFitidCharacters = 255;

// The FITID of an operation the bank identifies: its reference as written when that fits a FITID
// (255 characters at most, no control or undecodable byte); else its start with such bytes made
// "?", then "-" and the 16 hexadecimal digits of the whole reference's hash, 255 characters at most,
// so that two references that differ give FITIDs that differ.
std::string referenceFitid(std::string_view reference);

// For the FITIDs of a document, in order, the ones to write in their place (by index) so that all
// differ: a FITID that appears once, and the first of its repeats, stay; each later repeat gets
// "-1", "-2"..., the first suffix that no other FITID of the document holds (the FITID cut before
// it where it would run past 255 characters).
std::unordered_map<std::size_t, std::string> renamedRepeats(const std::vector<std::string>& fitids);

}  // namespace relvo
