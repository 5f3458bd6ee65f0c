/*
 * Asks Linux to back the whole 2 MB blocks of a range with huge pages; elsewhere does nothing.
 */
#include "solvers/HugePages.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace opt {

void OfferHugePages(void* start, std::size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr std::uintptr_t Block = std::uintptr_t{2} << 20;
    // Rounds inward: 4 MB starting at 3 MB gives 4 MB to 6 MB.
    const auto from = (reinterpret_cast<std::uintptr_t>(start) + Block - 1) & ~(Block - 1);
    const auto to = (reinterpret_cast<std::uintptr_t>(start) + bytes) & ~(Block - 1);
    if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
#else
    (void)start;
    (void)bytes;
#endif
}

}  // namespace opt
