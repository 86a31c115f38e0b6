#pragma once

#include <string_view>

namespace relvo {

// A count box's text read as a 16-bit signed whole number: digits with an optional leading "-",
// spaces and tabs around them ignored, from -32768 to 32767. Anything else (empty, other text,
// decimals, out of range) reads as 0.
int readCountText(std::string_view text);

// True when the text is a whole number as readCountText reads it: digits with an optional leading
// "-", spaces and tabs around them, whatever its size.
bool isWholeNumberText(std::string_view text);

}  // namespace relvo
