#pragma once

#include <cstddef>
#include <string>

namespace relvo {

// Reserves room for `capacity` bytes in `text`. Where the system has huge pages, a room of several
// megabytes is asked to be backed by them: a fresh text of tens of megabytes is otherwise brought
// in one 4 KiB page at a time as it is written, which on a virtual machine can take longer than
// making the text itself. The advice changes nothing else; a system without it ignores it.
void reserveLargeText(std::string& text, std::size_t capacity);

}  // namespace relvo
