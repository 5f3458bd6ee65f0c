/*
 * Advises the kernel to back large memory with huge pages, and hands out large arrays as whole 2
 * MB blocks. AllocateLarge and ReleaseLarge choose the allocator by the same size test, so memory
 * must be released with the byte count it was requested with.
 */
#include "solvers/parallel/HugePages.h"

#include <cstdint>
#include <cstdlib>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace opt {

void OfferHugePages(void* start, std::size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr std::uintptr_t Block = std::uintptr_t{2} << 20;
    // The start rounds up and the end rounds down, so the advice stays inside the caller's range:
    // 3 MB to 9 MB becomes 4 MB to 8 MB.
    const auto from = (reinterpret_cast<std::uintptr_t>(start) + Block - 1) & ~(Block - 1);
    const auto to = (reinterpret_cast<std::uintptr_t>(start) + bytes) & ~(Block - 1);
    if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
#else
    (void)start;
    (void)bytes;
#endif
}

namespace {

constexpr std::size_t HugePage = std::size_t{2} << 20;
constexpr std::size_t LargeArray = std::size_t{1} << 20;

}  // namespace

void* AllocateLarge(std::size_t bytes) {
    if (bytes < LargeArray) return ::operator new(bytes);
    const std::size_t whole = (bytes + HugePage - 1) / HugePage * HugePage;
    void* start = std::aligned_alloc(HugePage, whole);
    if (!start) throw std::bad_alloc();
    OfferHugePages(start, whole);
    return start;
}

void ReleaseLarge(void* start, std::size_t bytes) {
    if (bytes < LargeArray)
        ::operator delete(start);
    else
        std::free(start);
}

}  // namespace opt
