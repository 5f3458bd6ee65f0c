// The cells of a row-major cost matrix in the order in which the least-cost
// rule meets them: by cost, and of equal costs by row-major position, leaving
// out the cells of rows and columns closed on the way.
//
// The order is made a batch at a time rather than sorted whole: a batch holds
// the open cells whose costs lie in the next range, sorted, and the range is
// chosen from a sample of the open cells' costs so that a batch holds a few
// times as many cells as there are open lines. Cells of lines closed by then
// are never collected, so most of the matrix is read a few times and
// sorted never.
#pragma once

#include <cstdint>
#include <vector>

namespace opt {

// A cell packed as row * 65536 + column.
using PackedCell = std::uint32_t;
inline int PackedRow(PackedCell cell) { return static_cast<int>(cell >> 16); }
inline int PackedColumn(PackedCell cell) { return static_cast<int>(cell & 0xFFFF); }

class CellsByCost {
public:
    // `cost` (row-major, finite) must outlive this object.
    CellsByCost(const std::vector<double>& cost, int rows, int columns);

    // The next cell of the order whose row and column are open (0 in
    // `rowClosed` and `columnClosed`); false when none is left. A row or
    // column once closed must stay closed. Each cell is handed out once.
    bool Next(const std::vector<unsigned char>& rowClosed, const std::vector<unsigned char>& columnClosed,
              PackedCell& cell);

private:
    // Collects and sorts the next batch; false when no open cell is left.
    bool Refill(const std::vector<unsigned char>& rowClosed, const std::vector<unsigned char>& columnClosed);

    struct Entry {
        double Cost;
        PackedCell Cell;
    };
    const std::vector<double>& cost_;
    int rows_;
    int columns_;
    bool started_ = false;
    double handedUpTo_ = 0;  // every cell of cost up to this was collected once started_
    std::vector<Entry> batch_;
    std::size_t next_ = 0;
    std::vector<int> openRows_;
    std::vector<int> openColumns_;
    std::vector<double> sample_;
    std::uint64_t random_ = 0x9E3779B97F4A7C15u;
};

}  // namespace opt
