#pragma once

#include <cstddef>
#include <string>

namespace relvo::bench {

// A TSV statement of about `size` bytes in the bank's layout: a heading block, then operations
// newest first with card payments, cheques, credits and two-line quoted labels.
std::string makeTsvStatement(std::size_t size);

// An OFX statement of about `size` bytes as the converter writes one.
std::string makeOfxStatement(std::size_t size);

inline constexpr std::size_t kSmallInput = 65000;
inline constexpr std::size_t kLargeInput = 10'000'000;

}  // namespace relvo::bench
