#pragma once

#include <functional>
#include <string_view>

namespace relvo {

// Bytes made piece by piece, so that a long text need not be held whole: the producer hands each
// piece in order to the writer it is given; once the writer has returned false (the write failed,
// errno says why) it hands on nothing more, and returns false.
using ByteWriter = std::function<bool(std::string_view)>;
using ByteProducer = std::function<bool(const ByteWriter&)>;

}  // namespace relvo
