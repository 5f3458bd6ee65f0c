// The cells of a row-major cost matrix ordered by cost, and of equal costs by
// row-major position: the order in which the least-cost rule meets them.
#pragma once

#include <cstdint>
#include <vector>

namespace opt {

// A cell packed as row * 65536 + column.
using PackedCell = std::uint32_t;
inline int PackedRow(PackedCell cell) { return static_cast<int>(cell >> 16); }
inline int PackedColumn(PackedCell cell) { return static_cast<int>(cell & 0xFFFF); }

// `cost` holds rows x columns finite values row by row; at most 65536 rows
// and 65536 columns. A stable radix sort on the costs' bits (as unsigned
// integers once the sign is folded in), 11 bits a pass over the span of bits
// in which the costs differ: two or three passes for costs of few
// significant digits. O(rows x columns).
std::vector<PackedCell> CellsByCost(const std::vector<double>& cost, int rows, int columns);

}  // namespace opt
