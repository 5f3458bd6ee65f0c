// Large working arrays (cost matrices and their copies, megabytes each) are
// touched for the first time while a solver runs, and each 4 KB page costs a
// page fault then. The kernel can back memory with 2 MB pages instead when
// asked (transparent huge pages in "madvise" mode): one fault per 2 MB.
#pragma once

#include <cstddef>
#include <new>
#include <vector>

namespace opt {

// Asks for huge pages over the whole 2 MB blocks inside [start, start + bytes)
// of memory that has not been touched yet. Only a request: where the system
// has no such pages, or for less than a block, nothing changes.
void OfferHugePages(void* start, std::size_t bytes);

// Gives `values` room for `count` elements (untouched) and offers it for huge
// pages, so that filling it afterwards faults in 2 MB at a time.
template <typename T>
void ReserveWithHugePages(std::vector<T>& values, std::size_t count) {
    values.reserve(count);
    OfferHugePages(values.data(), count * sizeof(T));
}

// Allocates arrays of 1 MB or more on 2 MB boundaries, in whole 2 MB blocks,
// offered for huge pages; smaller ones as usual. For a solver's own arrays,
// where the type of the vector is its own business.
void* AllocateLarge(std::size_t bytes);
void ReleaseLarge(void* start, std::size_t bytes);

template <typename T>
struct HugePageAllocator {
    using value_type = T;
    HugePageAllocator() = default;
    template <typename U>
    HugePageAllocator(const HugePageAllocator<U>&) {}
    T* allocate(std::size_t count) {
        if (count > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(AllocateLarge(count * sizeof(T)));
    }
    void deallocate(T* start, std::size_t count) { ReleaseLarge(start, count * sizeof(T)); }
    template <typename U>
    bool operator==(const HugePageAllocator<U>&) const {
        return true;
    }
    template <typename U>
    bool operator!=(const HugePageAllocator<U>&) const {
        return false;
    }
};

template <typename T>
using HugePageVector = std::vector<T, HugePageAllocator<T>>;

}  // namespace opt
