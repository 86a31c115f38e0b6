#pragma once

#include <string_view>

namespace relvo {

// Writes every byte to the descriptor, going on after an interrupted write; false with errno set
// when a write fails.
bool writeAll(int descriptor, std::string_view bytes);

// Copies every byte from one descriptor to the other, from where each stands; false with errno set
// when a read or a write fails.
bool copyAll(int from, int to);

}  // namespace relvo
