#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace relvo {

// FNV-1a, 64 bits: a small hash whose value is fixed by its definition, so that the same bytes
// give the same identifier on every machine and with every compiler.
std::uint64_t fnv1a64(std::string_view bytes);

// The FITID of an operation: its hash in 16 upper-case hexadecimal digits, "-", then how many
// operations with the same hash came before it in the same file (0 for the first). At most 32
// characters of 0-9, A-F and "-" (ranks below 10^15).
std::string fitidText(std::uint64_t hash, std::size_t rank);

// Gives each operation of one file its FITID from the bytes it is made of (Operation::fitidSource).
// Repeats of an identical operation are numbered, so every FITID of the file differs, and the same
// operation gets the same FITID in every file.
class FitidSequence {
public:
    // `expectedOperations`: room for that many, when known.
    explicit FitidSequence(std::size_t expectedOperations = 0) { seen_.reserve(expectedOperations); }

    std::string next(std::string_view fitidSource);

private:
    // Counted by hash: two different operations whose hashes collide are numbered apart, so the
    // FITIDs of a file stay unique even then.
    std::unordered_map<std::uint64_t, std::size_t> seen_;
};

}  // namespace relvo
