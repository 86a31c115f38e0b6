#pragma once

#include <cstddef>
#include <string>

namespace relvo {

// Asks the system to back the whole huge pages that lie in `size` bytes from `start` with huge
// pages, where it has them. A fresh block of tens of megabytes is otherwise brought in one 4 KiB
// page at a time as it is first written, which on a virtual machine can take longer than the work
// done in it. Advice only: nothing else changes, and a system without it ignores it.
// Kept for the few large blocks of a command (the file read, the statement's operations, the text
// written): scripts/bench-command.sh on its 10 MB statement measured `relvo-convert ofx` at 380 ms
// of processor time without it and 210 ms with it (21,800 page faults against 7,900).
void adviseHugePages(const void* start, std::size_t size);

// Reserves room for `capacity` bytes in `text`, advised to huge pages when it is that large.
void reserveLargeText(std::string& text, std::size_t capacity);

}  // namespace relvo
