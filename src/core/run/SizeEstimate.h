// "Estimate Problem Size": how large a data matrix fits in memory. Square
// problem arrays of growing size are allocated, in steps of 64 and then of 1,
// until an allocation fails or a ceiling of about a quarter of the available
// physical memory is reached; the answer is half the square of the largest
// size that fitted, in cells.
//
// Cost: O(c / 64 + 64) allocations, c the ceiling's side (about 28,000 with
// 24 GiB available). The matrix comes from calloc, which does not touch its
// pages, and the label tables grow in place, so each probe costs little.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "store/Store.h"
#include "store/UserInterface.h"

namespace opt {

// Allocates the square problem arrays with indices 0..size; false when the
// memory cannot be had.
using SquareAllocator = std::function<bool(int size)>;

// Bytes of physical memory available (MemAvailable of a /proc/meminfo style
// file); 0 when it cannot be read.
std::uint64_t AvailablePhysicalMemory(const std::string& meminfo = "/proc/meminfo");

// The probe itself: the number of cells, (j - 1)^2 / 2 rounded, j the first
// size that failed in the fine probe (or the fine probe's end + 1).
std::int64_t ProbeMatrixCells(std::uint64_t availableBytes, const SquareAllocator& allocate);

// "1,234,567 cells."
std::string CellCountText(std::int64_t cells);

// The menu command, with the memory figure and the allocator given.
void EstimateProblemSize(Store& store, UserInterface& ui, std::uint64_t availableBytes,
                         const SquareAllocator& allocate);
// The menu command on this machine: leaves the store's arrays as the last
// allocation left them.
void EstimateProblemSize(Store& store, UserInterface& ui);

}  // namespace opt
