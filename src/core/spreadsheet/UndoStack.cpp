#include "spreadsheet/UndoStack.h"

#include <algorithm>
#include <new>

namespace opt::sheet {

void UndoStack::Push(const Grid& grid, const CellBlock& block) {
    std::rotate(slots_.begin(), slots_.begin() + 1, slots_.end());
    UndoEntry& newest = slots_[Slots - 1];
    try {
        newest.Block = block;
        newest.Cells.clear();
        newest.Cells.reserve(static_cast<std::size_t>(block.LastRow - block.FirstRow + 1) *
                             static_cast<std::size_t>(block.LastCol - block.FirstCol + 1));
        for (int r = block.FirstRow; r <= block.LastRow; ++r)
            for (int c = block.FirstCol; c <= block.LastCol; ++c) newest.Cells.push_back(grid.Cell(r, c));
    } catch (const std::bad_alloc&) {
        // A snapshot that cannot be taken makes every older one unreliable.
        Clear();
        return;
    }
    count_ = std::min(count_ + 1, Slots);
}

bool UndoStack::Pop(Grid& grid, CellBlock& restored) {
    const UndoEntry& newest = slots_[Slots - 1];
    const CellBlock& b = newest.Block;
    const bool inside = b.FirstRow >= 0 && b.FirstCol >= 0 && b.LastRow < grid.Rows() && b.LastCol < grid.Cols() &&
                        b.FirstRow <= b.LastRow && b.FirstCol <= b.LastCol &&
                        newest.Cells.size() == static_cast<std::size_t>(b.LastRow - b.FirstRow + 1) *
                                                   static_cast<std::size_t>(b.LastCol - b.FirstCol + 1);
    if (inside) {
        auto text = newest.Cells.begin();
        for (int r = b.FirstRow; r <= b.LastRow; ++r)
            for (int c = b.FirstCol; c <= b.LastCol; ++c) grid.SetCell(r, c, *text++);
        restored = b;
    }
    std::rotate(slots_.rbegin(), slots_.rbegin() + 1, slots_.rend());
    slots_[0] = slots_[1];
    count_ = std::max(count_ - 1, 0);
    return inside;
}

void UndoStack::Clear() {
    for (auto& slot : slots_) slot = UndoEntry();
    count_ = 0;
}

}  // namespace opt::sheet
