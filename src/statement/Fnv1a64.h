#pragma once

#include <cstdint>
#include <string_view>

namespace relvo {

// FNV-1a, 64 bits: a small hash whose value is fixed by its definition, so that the same bytes
// give the same identifier on every machine and with every compiler.
std::uint64_t fnv1a64(std::string_view bytes);

}  // namespace relvo
