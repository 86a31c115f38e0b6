#pragma once

#include <cstdint>
#include <string>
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

}  // namespace relvo
