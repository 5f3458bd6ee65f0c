// A spreadsheet window's undo stack: the ten newest snapshots of cell blocks,
// slot 0 the oldest and slot 9 the newest. Pushing drops the oldest; popping
// drops the newest and leaves a copy of slot 0 behind it.
//
// A snapshot of typing or a paste keeps every cell of its block, one by one,
// so that a cell holding a TAB or CR comes back whole. A snapshot of a
// command over many cells (Delete, Erase, a number format, inserting or
// deleting rows and columns) keeps only the texts that were not empty, with
// their cells, and what it needs to put the sheet's shape and column looks
// back: its memory follows what the sheet holds, not the block's area.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "spreadsheet/Grid.h"

namespace opt::sheet {

struct SavedCell {
    int Row = 0;
    int Col = 0;
    std::string Text;
};

// Widths and alignments of every column, by position.
struct ColumnLooks {
    std::vector<int> Widths;
    std::vector<Align> Alignments;
    std::vector<Align> FixedAlignments;

    explicit ColumnLooks(const Grid& grid);
    int Size() const { return static_cast<int>(Widths.size()); }
    // Gives the grid's columns these looks; the grid has as many columns.
    void ApplyTo(Grid& grid) const;
};

// Rows and columns a command inserted or deleted: `Rows` rows at row `Row`,
// then `Cols` columns at column `Col`.
struct ShapeChange {
    bool Inserted = false;
    int Row = 0;
    int Rows = 0;
    int Col = 0;
    int Cols = 0;
};

struct UndoEntry {
    CellBlock Block;
    std::vector<std::string> Cells;  // every cell of Block, row by row

    // A command's snapshot: the texts that were not empty, in the grid as it
    // was before the command.
    bool Sparse = false;
    bool EmptiesBlock = false;  // Block is emptied before the texts go back
    std::vector<SavedCell> Texts;
    std::optional<ShapeChange> Shape;
    std::optional<ColumnLooks> Looks;
    int RowsAfter = 0;  // the grid's size the command left, which Undo expects
    int ColsAfter = 0;
};

// What a Pop restored.
struct UndoRestored {
    bool Done = false;     // the snapshot still fitted the grid and went back
    CellBlock Block;       // its block
    bool Command = false;  // it was a command's snapshot
    bool Shape = false;    // rows or columns came back or went again
};

class UndoStack {
public:
    static constexpr int Slots = 10;

    // The snapshot of `block` goes into slot 9 after the others moved down.
    void Push(const Grid& grid, const CellBlock& block);
    // A command's snapshot, made ready by the command, goes into slot 9.
    void Push(UndoEntry entry);
    // The newest snapshot goes back into the grid when it still fits it (its
    // block inside the grid; a command that changed the shape: the grid has
    // the size the command left). Either way the snapshot is dropped.
    UndoRestored Pop(Grid& grid);
    void Clear();

    // The number of snapshots Undo may still restore (0 to 10).
    int Count() const { return count_; }
    const UndoEntry& Entry(int slot) const { return slots_[static_cast<std::size_t>(slot)]; }

private:
    std::array<UndoEntry, Slots> slots_;
    int count_ = 0;
};

// The texts of `block` that are not empty, column by column: a command's
// snapshot of the cells it is about to change. O(texts in the block's columns).
std::vector<SavedCell> SavedTexts(const Grid& grid, const CellBlock& block);

}  // namespace opt::sheet
