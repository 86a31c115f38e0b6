#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace relvo {

// FNV-1a, 64 bits: a small hash whose value is fixed by its definition, so that the same bytes
// give the same identifier on every machine and with every compiler.
std::uint64_t fnv1a64(std::string_view bytes);

// The FITID of an operation: 16 upper-case hexadecimal digits of the hash of its date, label and
// amount fields as read from the file, "-", then how many identical operations came before it in
// the same file (0 for the first). At most 32 characters of 0-9, A-F and "-".
std::string makeFitid(std::string_view date, std::string_view label, std::string_view amount, std::size_t rank);

// Gives each operation of one file its FITID, counting the repeats of identical operations so that
// every FITID of the file differs and the same operation gets the same FITID in every file.
class FitidSequence {
public:
    std::string next(std::string_view date, std::string_view label, std::string_view amount);

private:
    std::unordered_map<std::string, std::size_t> seen_;  // date TAB label TAB amount -> times seen
};

}  // namespace relvo
