// Large working arrays (cost matrices and their copies, megabytes each) are
// touched for the first time while a solver runs, and each 4 KB page costs a
// page fault then. The kernel can back memory with 2 MB pages instead when
// asked (transparent huge pages in "madvise" mode): one fault per 2 MB.
#pragma once

#include <cstddef>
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

}  // namespace opt
