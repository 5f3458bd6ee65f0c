// Row and column commands, Resize, Erase, Delete and Go to, with the value
// dialog Form2 they share.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "spreadsheet/BusyPointer.h"
#include "spreadsheet/Sheet.h"

namespace opt::sheet {

namespace {

const std::string SaveQuestion = "The file has changed.\r\rSave it now?";

}  // namespace

// Runs Form2 with the caption, labels and values the caller has set, and returns true when the
// user accepted. Without a dialog hook the call counts as cancelled, so the command that asked
// changes nothing.
bool Sheet::ShowValueDialog() {
    ValueDialog& form2 = shared_.Form2;
    shared_.DialogCancelled = false;
    form2.Activate(grid_);
    if (Hooks.showValueDialog)
        Hooks.showValueDialog(form2);
    else
        form2.Cancel();
    shared_.DialogCancelled = form2.Cancelled();
    form2.Hide();
    if (!shared_.DialogCancelled) return true;
    // The return value alone reports the cancellation; the shared flag is cleared so that it does
    // not linger into a later command.
    shared_.DialogCancelled = false;
    ui_.SetBusy(false);
    return false;
}

// Runs File > Save for this sheet; true when it saved.
bool Sheet::SaveFirst() {
    // Without a save hook nothing is saved, and the callers then stop before they discard any
    // data.
    if (!Hooks.save) return false;
    Hooks.save(*this);
    return store_.StatusCode == 0;
}

// Offers the size of the selection as the counts. The caps keep at least one scrollable row and
// column out of the preset: with 10 grid rows, 1 of them fixed, a selection of all 9 others gives
// 8. A count below 2 is preset as 0, so a single selected cell proposes no change.
void Sheet::PresetRowColCounts() {
    ValueDialog& form2 = shared_.Form2;
    const CellBlock& s = grid_.Selection();
    int rows = s.LastRow - s.FirstRow + 1;
    int cols = s.LastCol - s.FirstCol + 1;
    form2.Label1 = "Rows";
    form2.Label2 = "Columns";
    form2.SetRange(ValueDialog::First, {form2.Range(ValueDialog::First).Low, grid_.Rows()});
    form2.SetRange(ValueDialog::Second, {form2.Range(ValueDialog::Second).Low, grid_.Cols()});
    rows = std::min(rows, grid_.Rows() - grid_.FixedRows() - 1);
    cols = std::min(cols, grid_.Cols() - grid_.FixedCols() - 1);
    form2.SetValue(ValueDialog::First, rows >= 2 ? rows : 0);
    form2.SetValue(ValueDialog::Second, cols >= 2 ? cols : 0);
}

// The common course of Insert and Delete: ask for the counts, change the rows, then the columns,
// both at the current cell, and push one undo entry for the two. The callbacks only change the
// grid; undo, numbering, the changed mark and the frozen titles are handled here.
void Sheet::ChangeRowsCols(const char* caption, bool inserting, const std::function<void(int, int)>& changeRows,
                           const std::function<void(int, int)>& changeCols) {
    const int fixedRows = grid_.FixedRows();
    const int fixedCols = grid_.FixedCols();
    int row = grid_.Row();
    int col = grid_.Col();
    shared_.Form2.Caption = caption;
    PresetRowColCounts();
    if (!ShowValueDialog()) return;
    BusyPointer busy(ui_);
    // Frozen titles move with the rest for the duration.
    grid_.SetFixedRows(1);
    grid_.SetFixedCols(1);
    const int rows = shared_.Form2.BoxValue(ValueDialog::First);
    const int cols = shared_.Form2.BoxValue(ValueDialog::Second);
    // Undo takes the rows and columns back out (or puts them back in with
    // the texts they held) and gives the columns their looks again.
    std::optional<UndoEntry> snapshot;
    if (rows != 0 || cols != 0) snapshot = CommandSnapshot({row, row, col, col}, false);
    if (snapshot) {
        snapshot->Looks.emplace(grid_);
        // The counts start at 0 and are filled in below with what really changed, so a part that
        // was not asked for stays 0 in the undo entry.
        snapshot->Shape = ShapeChange{inserting, row, 0, col, 0};
    }
    if (rows != 0) {
        const int before = grid_.Rows();
        std::vector<SavedCell> removed;
        // The texts have to be read before the rows go. Row 0 and column 0 are left out here and
        // below.
        if (snapshot && !inserting) removed = SavedTexts(grid_, {row, row + rows - 1, 1, grid_.Cols() - 1});
        changeRows(row, rows);
        if (snapshot) {
            // The change is measured on the grid instead of taken from the request. If 5 rows are
            // asked for at row 4 and only 3 go, just the texts of rows 4 to 6 are kept for undo.
            const int changed = std::abs(grid_.Rows() - before);
            snapshot->Shape->Rows = changed;
            for (SavedCell& saved : removed)
                if (saved.Row < row + changed) snapshot->Texts.push_back(std::move(saved));
        }
        Record().Changed = true;
        ShowMatrixSize();
    }
    if (cols != 0) {
        const int before = grid_.Cols();
        std::vector<SavedCell> removed;
        // The rows have already been deleted at this point, so these texts carry row numbers of
        // the shortened grid.
        if (snapshot && !inserting) removed = SavedTexts(grid_, {1, grid_.Rows() - 1, col, col + cols - 1});
        changeCols(col, cols);
        if (snapshot) {
            const int changed = std::abs(grid_.Cols() - before);
            const ShapeChange& shape = *snapshot->Shape;
            snapshot->Shape->Cols = changed;
            // Rows below the deleted ones sat that much lower before.
            for (SavedCell& saved : removed) {
                if (saved.Col >= col + changed) continue;
                // With 2 rows deleted at row 4, a text now in row 5 came from row 7 and is saved
                // as row 7; a text in row 3 keeps its number.
                if (saved.Row >= shape.Row) saved.Row += shape.Rows;
                snapshot->Texts.push_back(std::move(saved));
            }
        }
        Record().Changed = true;
        ShowMatrixSize();
    }
    PushCommandUndo(snapshot);
    NumberHeadings();
    // A deletion at the end can leave the old position outside the grid, so it is pulled back to
    // the last row and column before it is selected.
    row = std::min(row, grid_.Rows() - 1);
    col = std::min(col, grid_.Cols() - 1);
    grid_.SetFixedRows(fixedRows);
    grid_.SetFixedCols(fixedCols);
    SelectCell(row, col);
}

void Sheet::InsertRowsCols() {
    ChangeRowsCols(
        "Insert", true, [this](int row, int count) { grid_.InsertRows(row, count); },
        [this](int col, int count) {
            const ColumnLooks before(grid_);
            grid_.InsertCols(col, count);
            // Moved columns keep their widths and alignments; the new ones
            // look like the column that was current.
            const auto current = static_cast<std::size_t>(col);
            for (int c = 0; c < grid_.Cols(); ++c) {
                // With 2 columns inserted at column 3, columns 0 to 2 keep their own looks,
                // columns 3 and 4 take those of old column 3, and column 5 onwards take those of
                // the column two to the left.
                const auto from = static_cast<std::size_t>(c < col ? c : c < col + count ? col : c - count);
                grid_.SetColWidth(c, before.Widths[from]);
                grid_.SetColAlignment(c, before.Alignments[from]);
                grid_.SetFixedAlignment(c, c < col + count && c >= col ? before.FixedAlignments[current]
                                                                        : before.FixedAlignments[from]);
            }
        });
}

void Sheet::DeleteRowsCols() {
    ChangeRowsCols(
        "Delete", false, [this](int row, int count) { grid_.DeleteRows(row, count); },
        [this](int col, int count) {
            // Widths and alignments stay with their positions.
            const ColumnLooks before(grid_);
            grid_.DeleteCols(col, count);
            before.ApplyTo(grid_);
        });
}

void Sheet::Resize() {
    ValueDialog& form2 = shared_.Form2;
    // The grid has two rows and two columns more than the dialog shows: 12 grid rows appear as 10.
    // The 2 is added back when the new size is set.
    const int m = grid_.Rows() - 2;
    const int n = grid_.Cols() - 2;
    form2.Caption = "Resize";
    form2.Label1 = "Rows";
    form2.Label2 = "Columns";
    form2.SetValue(ValueDialog::First, m);
    form2.SetValue(ValueDialog::Second, n);
    if (!ShowValueDialog()) return;
    const int newRows = form2.BoxValue(ValueDialog::First);
    const int newCols = form2.BoxValue(ValueDialog::Second);

    int row = std::max(grid_.Row(), grid_.FixedRows());
    int col = std::max(grid_.Col(), grid_.FixedCols());
    const int top = grid_.TopRow();
    const int left = grid_.LeftCol();
    // Read before the size changes, because this width is given to every column except column 0
    // afterwards.
    const int width = grid_.ColWidth(col);

    // Resize pushes no undo entry, so cells cut off by shrinking are gone. The question comes only
    // when a side shrinks and the sheet has a name or unsaved changes; Cancel or a failed save
    // leaves the grid as it was.
    if ((!Record().Untitled || Record().Changed) && (newRows < m || newCols < n)) {
        const int answer = ui_.Message(SaveQuestion, "Confirm", Icon::Question, Buttons::YesNoCancel);
        if (answer == Answer::Cancel) return;
        if (answer == Answer::Yes && !SaveFirst()) return;
    }
    BusyPointer busy(ui_);
    grid_.SetRows(newRows + 2);
    grid_.SetCols(newCols + 2);
    for (int c = 1; c < grid_.Cols(); ++c) grid_.SetColWidth(c, width);
    row = std::min(row, grid_.Rows() - 1);
    col = std::min(col, grid_.Cols() - 1);
    NumberHeadings();
    ShowMatrixSize();
    // A scroll position the grid refuses is tried again a column (row) further left (up).
    for (int c = left; c > grid_.FixedCols() && !grid_.SetLeftCol(c); --c) {
    }
    for (int r = top; r > grid_.FixedRows() && !grid_.SetTopRow(r); --r) {
    }
    SelectCell(row, col);
}

void Sheet::Erase() { EraseAsking(true); }

// Asks the same save question as Erase but leaves no undo entry.
void Sheet::EraseBeforeLoad() { EraseAsking(false); }

void Sheet::EraseAsking(bool undoable) {
    if (Record().Changed) {
        const int answer = ui_.Message(SaveQuestion, "Confirm", Icon::Question, Buttons::YesNoCancel);
        if (answer == Answer::Cancel) {
            // Unlike in ShowValueDialog the flag stays set, which lets the caller tell a cancelled
            // erase from a finished one. A failed save also returns without erasing but does not
            // set it.
            shared_.DialogCancelled = true;
            return;
        }
        if (answer == Answer::Yes && !SaveFirst()) return;
    }
    std::optional<UndoEntry> snapshot;
    // Covers the same block that EraseSheet empties, and must be taken before it does. Frozen
    // titles lie outside the block and survive.
    if (undoable)
        snapshot = CommandSnapshot({grid_.FixedRows(), grid_.Rows() - 1, grid_.FixedCols(), grid_.Cols() - 1}, true);
    EraseSheet();
    PushCommandUndo(snapshot);
}

void Sheet::EraseSheet() {
    BusyPointer busy(ui_);
    const CellBlock scrollable{grid_.FixedRows(), grid_.Rows() - 1, grid_.FixedCols(), grid_.Cols() - 1};
    grid_.SetSelection(scrollable);
    // In fill mode the one SetText call empties the whole selection, which is then reduced to its
    // first cell.
    grid_.SetFillMode(true);
    grid_.SetText(std::string());
    grid_.SetFillMode(false);
    grid_.SetSelection(scrollable.FirstRow, scrollable.FirstRow, scrollable.FirstCol, scrollable.FirstCol);
    if (Hooks.clearOpenDialogName) Hooks.clearOpenDialogName();
    store_.Run.OutputPath.clear();
    Record().FileName.clear();
    Record().Untitled = true;
    SetCaption("Spreadsheet " + SlotText(slot_));
    SetEditBoxText(std::string());
    // The sheet now counts as untitled and unchanged, so erasing it again asks nothing.
    Record().Changed = false;
}

void Sheet::DeleteCells() {
    // While the edit box has the focus, only the current cell is concerned and its text is emptied
    // through the box. Otherwise the whole selection is cleared and the box is refreshed from the
    // grid. Either way the snapshot comes first, as undo needs the old texts.
    if (editBox_.Focused) {
        std::optional<UndoEntry> snapshot = CommandSnapshot({grid_.Row(), grid_.Row(), grid_.Col(), grid_.Col()}, true);
        SetEditBoxText(std::string());
        PushCommandUndo(snapshot);
    } else {
        std::optional<UndoEntry> snapshot = CommandSnapshot(grid_.Selection(), true);
        grid_.ClearBlock(grid_.Selection());
        PushCommandUndo(snapshot);
        ShowCellInEditBox();
    }
    Record().Changed = true;
}

void Sheet::GoTo() {
    ValueDialog& form2 = shared_.Form2;
    form2.Caption = "Go to";
    form2.Label1 = "Goto to row";
    form2.Label2 = "Goto to column";
    form2.SetValue(ValueDialog::First, grid_.FixedRows());
    form2.SetValue(ValueDialog::Second, grid_.FixedCols());
    if (!ShowValueDialog()) return;
    // The numbering shows one less than the grid's indexes. On a sheet of
    // one matrix row or column the dialog's range reaches one past the grid's
    // end: the target stays on the last row or column.
    const int row = std::min(form2.BoxValue(ValueDialog::First) + 1, grid_.Rows() - 1);
    // Entering 5 leads to grid column 6; in a grid of 6 columns, whose last index is 5, it stays
    // on 5.
    const int col = std::min(form2.BoxValue(ValueDialog::Second) + 1, grid_.Cols() - 1);
    // Tries to bring the target to the left edge and the top, stepping back towards the frozen
    // titles while the grid refuses. A target at or before the first scrollable position causes no
    // scrolling, and the cell is selected in every case.
    for (int c = col; c > grid_.FixedCols() && !grid_.SetLeftCol(c); --c) {
    }
    for (int r = row; r > grid_.FixedRows() && !grid_.SetTopRow(r); --r) {
    }
    SelectCell(row, col);
}

}  // namespace opt::sheet
