// A spreadsheet window's undo stack: the ten newest snapshots of cell blocks,
// slot 0 the oldest and slot 9 the newest. Pushing drops the oldest; popping
// drops the newest and leaves a copy of slot 0 behind it.
//
// A snapshot keeps the block's cell texts one by one, so that a cell holding
// a TAB or CR comes back whole.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "spreadsheet/Grid.h"

namespace opt::sheet {

struct UndoEntry {
    CellBlock Block;
    std::vector<std::string> Cells;  // row by row
};

class UndoStack {
public:
    static constexpr int Slots = 10;

    // The snapshot of `block` goes into slot 9 after the others moved down.
    void Push(const Grid& grid, const CellBlock& block);
    // The newest snapshot's texts go back into the grid, when its block still
    // lies inside the grid; either way the snapshot is dropped. Returns the
    // restored block's first cell through `restored` (false when nothing was
    // restored).
    bool Pop(Grid& grid, CellBlock& restored);
    void Clear();

    // The number of snapshots Undo may still restore (0 to 10).
    int Count() const { return count_; }
    const UndoEntry& Entry(int slot) const { return slots_[static_cast<std::size_t>(slot)]; }

private:
    std::array<UndoEntry, Slots> slots_;
    int count_ = 0;
};

}  // namespace opt::sheet
