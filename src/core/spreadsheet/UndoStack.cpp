/*
 * Snapshots enter and leave at slot 9, so each push and pop shifts the whole array. Pop first
 * checks that the newest snapshot still fits the grid, then writes it back: a dense entry replays
 * its whole block, a sparse one reverses the command step by step. SavedTexts must run before the
 * command changes the grid.
 */
#include "spreadsheet/UndoStack.h"

#include <algorithm>
#include <new>

namespace opt::sheet {

ColumnLooks::ColumnLooks(const Grid& grid) {
    for (int c = 0; c < grid.Cols(); ++c) {
        Widths.push_back(grid.ColWidth(c));
        Alignments.push_back(grid.ColAlignment(c));
        FixedAlignments.push_back(grid.FixedAlignment(c));
    }
}

void ColumnLooks::ApplyTo(Grid& grid) const {
    for (int c = 0; c < std::min(Size(), grid.Cols()); ++c) {
        const auto i = static_cast<std::size_t>(c);
        grid.SetColWidth(c, Widths[i]);
        grid.SetColAlignment(c, Alignments[i]);
        grid.SetFixedAlignment(c, FixedAlignments[i]);
    }
}

std::vector<SavedCell> SavedTexts(const Grid& grid, const CellBlock& block) {
    std::vector<SavedCell> saved;
    const int lastRow = std::min(block.LastRow, grid.Rows() - 1);
    // Clamping lets a block reach past the grid's edges. The inner loop ends only when NextUsedRow
    // gives a row beyond lastRow.
    for (int c = std::max(block.FirstCol, 0); c <= std::min(block.LastCol, grid.Cols() - 1); ++c)
        for (int r = grid.NextUsedRow(c, std::max(block.FirstRow, 0)); r <= lastRow; r = grid.NextUsedRow(c, r + 1))
            saved.push_back(SavedCell{r, c, grid.Cell(r, c)});
    return saved;
}

void UndoStack::Push(const Grid& grid, const CellBlock& block) {
    UndoEntry entry;
    try {
        entry.Block = block;
        entry.Cells.reserve(static_cast<std::size_t>(block.LastRow - block.FirstRow + 1) *
                            static_cast<std::size_t>(block.LastCol - block.FirstCol + 1));
        // Restore walks the cells in this same row-by-row order, so both loops must change
        // together.
        for (int r = block.FirstRow; r <= block.LastRow; ++r)
            for (int c = block.FirstCol; c <= block.LastCol; ++c) entry.Cells.push_back(grid.Cell(r, c));
    } catch (const std::bad_alloc&) {
        // A snapshot that cannot be taken makes every older one unreliable.
        Clear();
        return;
    }
    Push(std::move(entry));
}

void UndoStack::Push(UndoEntry entry) {
    // The oldest entry wraps round to slot 9, where the new one overwrites it.
    std::rotate(slots_.begin(), slots_.begin() + 1, slots_.end());
    slots_[Slots - 1] = std::move(entry);
    count_ = std::min(count_ + 1, Slots);
}

namespace {

bool Inside(const Grid& grid, const CellBlock& b) {
    return b.FirstRow >= 0 && b.FirstCol >= 0 && b.LastRow < grid.Rows() && b.LastCol < grid.Cols() &&
           b.FirstRow <= b.LastRow && b.FirstCol <= b.LastCol;
}

bool Fits(const Grid& grid, const UndoEntry& entry) {
    if (!entry.Sparse) {
        const CellBlock& b = entry.Block;
        // Rows 2 to 4 by columns 1 to 2 need 3 * 2 = 6 cells. Inside admits no empty block, so an
        // unused slot, with no cells, never fits.
        return Inside(grid, b) && entry.Cells.size() == static_cast<std::size_t>(b.LastRow - b.FirstRow + 1) *
                                                            static_cast<std::size_t>(b.LastCol - b.FirstCol + 1);
    }
    // The size must match exactly: if a command left 15 rows and the grid now has 16, nothing is
    // restored.
    if (entry.Shape) return grid.Rows() == entry.RowsAfter && grid.Cols() == entry.ColsAfter;
    return Inside(grid, entry.Block);
}

// The rows and columns go back the way they came, the frozen titles moving
// with the rest as they did for the command.
void UndoShape(Grid& grid, const ShapeChange& shape) {
    const int fixedRows = grid.FixedRows();
    const int fixedCols = grid.FixedCols();
    grid.SetFixedRows(1);
    grid.SetFixedCols(1);
    if (shape.Inserted) {
        // ShapeChange lists rows before columns, so undoing takes the columns first.
        grid.DeleteCols(shape.Col, shape.Cols);
        grid.DeleteRows(shape.Row, shape.Rows);
    } else {
        grid.InsertCols(shape.Col, shape.Cols);
        grid.InsertRows(shape.Row, shape.Rows);
    }
    grid.SetFixedRows(fixedRows);
    grid.SetFixedCols(fixedCols);
}

void Restore(Grid& grid, const UndoEntry& entry) {
    if (!entry.Sparse) {
        auto text = entry.Cells.begin();
        const CellBlock& b = entry.Block;
        for (int r = b.FirstRow; r <= b.LastRow; ++r)
            for (int c = b.FirstCol; c <= b.LastCol; ++c) grid.SetCell(r, c, *text++);
        return;
    }
    // The shape goes first because the saved texts carry positions from before the command: after
    // deleting rows 3 and 4, both must exist again before their texts return.
    if (entry.Shape) UndoShape(grid, *entry.Shape);
    // Sparse texts leave out empty cells, so without this a cell the command had filled would keep
    // its new text.
    if (entry.EmptiesBlock) grid.ClearBlock(entry.Block);
    for (const SavedCell& saved : entry.Texts) grid.SetCell(saved.Row, saved.Col, saved.Text);
    if (entry.Looks) entry.Looks->ApplyTo(grid);
}

}  // namespace

UndoRestored UndoStack::Pop(Grid& grid) {
    const UndoEntry& newest = slots_[Slots - 1];
    UndoRestored restored;
    if (Fits(grid, newest)) {
        Restore(grid, newest);
        restored = UndoRestored{true, newest.Block, newest.Sparse, newest.Shape.has_value()};
    }
    // Newest refers to slot 9 itself, so the result is built before this shift. Entries A to J
    // become J, A to I; the next line then replaces the popped J with A.
    std::rotate(slots_.rbegin(), slots_.rbegin() + 1, slots_.rend());
    slots_[0] = slots_[1];
    count_ = std::max(count_ - 1, 0);
    return restored;
}

void UndoStack::Clear() {
    for (auto& slot : slots_) slot = UndoEntry();
    count_ = 0;
}

}  // namespace opt::sheet
