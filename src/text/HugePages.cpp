/*
 * Advises only the 2 MiB-aligned huge pages that lie wholly inside a block, on Linux.
 * reserveLargeText reserves the string, then advises its whole capacity.
 */
#include "text/HugePages.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace relvo {

void adviseHugePages([[maybe_unused]] const void* start, [[maybe_unused]] std::size_t size) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
    if (size < 2 * kHugePage) return;
    const auto address = reinterpret_cast<std::uintptr_t>(start);
    // The start is rounded up and the end rounded down: a 5 MiB block at 3 MiB gives 4 MiB to 8
    // MiB, which is two huge pages.
    const std::uintptr_t first = (address + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t end = (address + size) & ~(kHugePage - 1);
    // Any refusal is harmless: the pages are then the usual ones.
    if (first < end) madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
#endif
}

void reserveLargeText(std::string& text, std::size_t capacity) {
    text.reserve(capacity);
    adviseHugePages(text.data(), text.capacity());
}

}  // namespace relvo
