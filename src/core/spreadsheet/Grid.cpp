/*
 * Keeps a table of texts together with its current cell, selection, scroll position and column
 * formats. Texts live in the columns while the row count lives in the grid, so row operations
 * visit every column, and column operations must change four parallel vectors alike. Each
 * operation that changes the shape updates the counts first, then records the change and pulls all
 * positions back inside. Writes gather in a change record that TakeChanges hands over and resets.
 */
#include "spreadsheet/Grid.h"

#include <algorithm>
#include <iterator>

namespace opt::sheet {

// At least two rows and columns, because one of each starts out fixed and the current cell starts
// at row 1, column 1. The format vectors take their length from columns_, which must therefore
// stay declared before them.
Grid::Grid(int rows, int cols)
    : rows_(std::max(rows, 2)),
      columns_(static_cast<std::size_t>(std::max(cols, 2))),
      widths_(columns_.size(), DefaultColumnWidth),
      alignments_(columns_.size(), Align::Left),
      fixedAlignments_(columns_.size(), Align::Center) {}

void Grid::SetRows(int rows) {
    rows = std::max(rows, fixedRows_ + 1);  // a grid keeps one scrollable row
    if (rows == rows_) return;
    if (rows < rows_) {
        // The columns do not know the row count: texts left below the new end would show again
        // once the grid grew. This runs before rows_ changes, since the old last row bounds the
        // range.
        for (auto& column : columns_) column.Clear(rows, rows_ - 1);
    }
    rows_ = rows;
    MarkShape();
    ClampPositions();
}

void Grid::SetCols(int cols) {
    cols = std::max(cols, fixedCols_ + 1);  // a grid keeps one scrollable column
    if (cols == Cols()) return;
    const auto count = static_cast<std::size_t>(cols);
    // The four vectors share one index, the column number, and must keep equal lengths.
    columns_.resize(count);
    widths_.resize(count, DefaultColumnWidth);
    alignments_.resize(count, Align::Left);
    fixedAlignments_.resize(count, Align::Center);
    MarkShape();
    ClampPositions();
}

void Grid::SetFixedRows(int count) {
    // At least one row stays scrollable. The clamps elsewhere rely on this, as their lower bound,
    // fixedRows_, may not exceed rows_ - 1.
    count = std::clamp(count, 0, rows_ - 1);
    if (count == fixedRows_) return;
    fixedRows_ = count;
    MarkShape();
    ClampPositions();
}

void Grid::SetFixedCols(int count) {
    count = std::clamp(count, 0, Cols() - 1);
    if (count == fixedCols_) return;
    fixedCols_ = count;
    MarkShape();
    ClampPositions();
}

bool Grid::SetRow(int row) {
    if (row < 0 || row >= rows_) return false;
    row_ = row;
    return true;
}

bool Grid::SetCol(int col) {
    if (col < 0 || col >= Cols()) return false;
    col_ = col;
    return true;
}

void Grid::SetSelection(int firstRow, int lastRow, int firstCol, int lastCol) {
    if (firstRow > lastRow) std::swap(firstRow, lastRow);
    if (firstCol > lastCol) std::swap(firstCol, lastCol);
    // A block wholly inside the fixed area collapses onto the first scrollable row or column: with
    // one fixed row, rows 0 to 0 become 1 to 1.
    selection_.FirstRow = std::clamp(firstRow, fixedRows_, rows_ - 1);
    selection_.LastRow = std::clamp(lastRow, fixedRows_, rows_ - 1);
    selection_.FirstCol = std::clamp(firstCol, fixedCols_, Cols() - 1);
    selection_.LastCol = std::clamp(lastCol, fixedCols_, Cols() - 1);
}

int Grid::MaxTopRow() const {
    if (viewHeight_ <= 0 || rowHeight_ <= 0) return rows_ - 1;
    // With 100 rows of 250 twips in a view of 3000, 12 rows fit and the furthest top row is 88,
    // showing rows 88 to 99. When everything fits, the result is the first scrollable row.
    const int visible = std::max(1, viewHeight_ / rowHeight_);
    return std::max(fixedRows_, rows_ - visible);
}

int Grid::MaxLeftCol() const {
    const int cols = Cols();
    if (viewWidth_ <= 0) return cols - 1;
    // The last columns that fit the viewport side by side stay in view.
    int fitting = 0;
    // Wider than int, so that adding up many wide columns does not overflow.
    long long width = 0;
    for (int c = cols - 1; c >= fixedCols_; --c) {
        width += widths_[static_cast<std::size_t>(c)];
        if (width > viewWidth_) break;
        ++fitting;
    }
    // Counts at least one column, so a last column wider than the view can still be scrolled to.
    // Ten columns of 1200 in a view of 3000 fit two, giving 8.
    return std::max(fixedCols_, cols - std::max(fitting, 1));
}

void Grid::ShowCell(int row, int col) {
    if (row >= fixedRows_ && row < rows_) {
        const int visible = viewHeight_ > 0 && rowHeight_ > 0 ? std::max(1, viewHeight_ / rowHeight_) : 1;
        // A row above the view becomes the top one, a row below it the bottom one: with 12 visible
        // rows, row 20 needs top row 20 - 12 + 1 = 9.
        if (row < topRow_) SetTopRow(row);
        else if (row >= topRow_ + visible) SetTopRow(std::min(row - visible + 1, MaxTopRow()));
    }
    if (col >= fixedCols_ && col < Cols()) {
        if (col < leftCol_) {
            SetLeftCol(col);
        } else if (viewWidth_ > 0) {
            // The first column from which every column up to `col` fits the viewport.
            int left = col;
            long long width = widths_[static_cast<std::size_t>(col)];
            // Walks left from the target while the next column still fits. Reaching leftCol_ means
            // the cell is in view already. With columns of 1200, a view of 3000 and leftCol_ at 1,
            // column 5 stops at left 4, since a third column would need 3600.
            while (left > leftCol_ && width + widths_[static_cast<std::size_t>(left - 1)] <= viewWidth_)
                width += widths_[static_cast<std::size_t>(--left)];
            if (left > leftCol_) SetLeftCol(std::min(left, MaxLeftCol()));
        }
    }
}

bool Grid::SetTopRow(int row) {
    if (row < fixedRows_ || row > MaxTopRow()) return false;
    topRow_ = row;
    return true;
}

bool Grid::SetLeftCol(int col) {
    if (col < fixedCols_ || col > MaxLeftCol()) return false;
    leftCol_ = col;
    return true;
}

void Grid::SetViewport(int widthTwips, int heightTwips, int rowHeightTwips) {
    viewWidth_ = widthTwips;
    viewHeight_ = heightTwips;
    rowHeight_ = rowHeightTwips;
    // A larger view lowers the furthest scroll position, so the present one may now lie beyond it.
    ClampPositions();
}

const std::string& Grid::Cell(int row, int col) const {
    // Only the column is checked here, as it indexes the vector; the row goes to GridColumn as
    // given.
    if (col < 0 || col >= Cols()) return GridColumn::EmptyText();
    return columns_[static_cast<std::size_t>(col)].Cell(row);
}

void Grid::SetCell(int row, int col, std::string text) {
    if (row < 0 || row >= rows_ || col < 0 || col >= Cols()) return;
    // Emptying an empty cell changes nothing the view shows.
    if (columns_[static_cast<std::size_t>(col)].Set(row, std::move(text))) MarkCells(row, row, col, col);
}

int Grid::NextUsedRow(int col, int row) const {
    if (col < 0 || col >= Cols()) return rows_;
    const int used = columns_[static_cast<std::size_t>(col)].NextUsedRow(row);
    // The column reports a negative number when no text follows; callers get the row count
    // instead, which ends a loop over rows naturally.
    return used < 0 ? rows_ : used;
}

void Grid::SetText(const std::string& text) {
    if (!fillMode_) {
        SetCell(row_, col_, text);
        return;
    }
    const CellBlock& s = selection_;
    if (text.empty()) {
        ClearBlock(s);
        return;
    }
    for (int c = s.FirstCol; c <= s.LastCol; ++c) {
        auto& column = columns_[static_cast<std::size_t>(c)];
        // Writes straight to the columns and marks the block once afterwards, instead of once per
        // cell.
        for (int r = s.FirstRow; r <= s.LastRow; ++r) column.Set(r, text);
    }
    MarkCells(s.FirstRow, s.LastRow, s.FirstCol, s.LastCol);
}

std::string Grid::ClipText() const {
    std::string text;
    const CellBlock& s = selection_;
    for (int r = s.FirstRow; r <= s.LastRow; ++r) {
        // Separators go between cells and rows, not after them: a block of two by two reads a TAB
        // b CR c TAB d.
        if (r > s.FirstRow) text += '\r';
        for (int c = s.FirstCol; c <= s.LastCol; ++c) {
            if (c > s.FirstCol) text += '\t';
            text += Cell(r, c);
        }
    }
    return text;
}

void Grid::SetClipText(const std::string& text) {
    const CellBlock& s = selection_;
    int r = s.FirstRow;
    int c = s.FirstCol;
    std::string cell;
    auto place = [&] {
        // Cells outside the block are dropped, but r and c keep counting, so later rows still land
        // in their places.
        if (r <= s.LastRow && c <= s.LastCol) SetCell(r, c, cell);
        cell.clear();
    };
    for (char ch : text) {
        if (ch == '\t') {
            place();
            ++c;
        } else if (ch == '\r') {
            place();
            ++r;
            c = s.FirstCol;
        } else {
            cell += ch;
        }
    }
    // The last cell has no separator behind it and would otherwise be lost.
    place();
}

void Grid::SetColWidth(int col, int twips) {
    if (col < 0 || col >= Cols() || twips <= 0) return;
    widths_[static_cast<std::size_t>(col)] = twips;
    changes_.Widths = true;
}

void Grid::SetColAlignment(int col, Align align) {
    if (col < 0 || col >= Cols()) return;
    alignments_[static_cast<std::size_t>(col)] = align;
    // Alignments share the flag of the widths, so a view learns of both through Widths.
    changes_.Widths = true;
}

void Grid::SetFixedAlignment(int col, Align align) {
    if (col < 0 || col >= Cols()) return;
    fixedAlignments_[static_cast<std::size_t>(col)] = align;
    changes_.Widths = true;
}

void Grid::InsertRows(int at, int count) {
    // Inserting at rows_ itself is allowed and appends.
    if (count <= 0 || at < 0 || at > rows_) return;
    for (auto& column : columns_) column.InsertRows(at, count);
    rows_ += count;
    MarkShape();
    ClampPositions();
}

void Grid::DeleteRows(int at, int count) {
    // The count is cut first so that one scrollable row remains: 10 rows with 1 fixed lose at most
    // 8. The range test then uses the cut count and refuses a range past the end rather than
    // trimming it.
    count = std::min(count, rows_ - fixedRows_ - 1);
    if (count <= 0 || at < 0 || at + count > rows_) return;
    for (auto& column : columns_) column.DeleteRows(at, count);
    rows_ -= count;
    MarkShape();
    ClampPositions();
}

void Grid::InsertCols(int at, int count) {
    if (count <= 0 || at < 0 || at > Cols()) return;
    const auto n = static_cast<std::size_t>(count);
    std::vector<GridColumn> fresh(n);
    // Move iterators hand over the fresh columns without copying any GridColumn.
    columns_.insert(columns_.begin() + at, std::make_move_iterator(fresh.begin()), std::make_move_iterator(fresh.end()));
    widths_.insert(widths_.begin() + at, n, DefaultColumnWidth);
    alignments_.insert(alignments_.begin() + at, n, Align::Left);
    fixedAlignments_.insert(fixedAlignments_.begin() + at, n, Align::Center);
    MarkShape();
    ClampPositions();
}

void Grid::DeleteCols(int at, int count) {
    count = std::min(count, Cols() - fixedCols_ - 1);
    if (count <= 0 || at < 0 || at + count > Cols()) return;
    columns_.erase(columns_.begin() + at, columns_.begin() + at + count);
    widths_.erase(widths_.begin() + at, widths_.begin() + at + count);
    alignments_.erase(alignments_.begin() + at, alignments_.begin() + at + count);
    fixedAlignments_.erase(fixedAlignments_.begin() + at, fixedAlignments_.begin() + at + count);
    MarkShape();
    ClampPositions();
}

void Grid::ClearBlock(const CellBlock& block) {
    // Columns are clipped because they index the vector. If none remain, the loop does not run and
    // MarkCells ignores the reversed range.
    const int firstCol = std::max(block.FirstCol, 0);
    const int lastCol = std::min(block.LastCol, Cols() - 1);
    for (int c = firstCol; c <= lastCol; ++c) columns_[static_cast<std::size_t>(c)].Clear(block.FirstRow, block.LastRow);
    MarkCells(block.FirstRow, block.LastRow, firstCol, lastCol);
}

GridChanges Grid::TakeChanges() {
    GridChanges taken = changes_;
    changes_ = GridChanges();
    return taken;
}

void Grid::MarkCells(int firstRow, int lastRow, int firstCol, int lastCol) {
    if (firstRow > lastRow || firstCol > lastCol) return;
    CellBlock& d = changes_.Dirty;
    // Dirty means nothing until Cells is set; merging into the default block would wrongly pull in
    // cell 0, 0.
    if (!changes_.Cells) {
        d = CellBlock{firstRow, lastRow, firstCol, lastCol};
        changes_.Cells = true;
        return;
    }
    // Grows to the smallest block around both: cells (2, 2) and (5, 4) give rows 2 to 5 and
    // columns 2 to 4, including cells that did not change.
    d.FirstRow = std::min(d.FirstRow, firstRow);
    d.LastRow = std::max(d.LastRow, lastRow);
    d.FirstCol = std::min(d.FirstCol, firstCol);
    d.LastCol = std::max(d.LastCol, lastCol);
}

void Grid::MarkShape() { changes_.Shape = true; }

// Needs the new counts in place. The current cell may stay in the fixed area, so its lower bound
// is 0, while the selection and scroll position start after it. Cutting 10 rows to 5 moves current
// row 7 to 4.
void Grid::ClampPositions() {
    row_ = std::clamp(row_, 0, rows_ - 1);
    col_ = std::clamp(col_, 0, Cols() - 1);
    SetSelection(selection_);
    topRow_ = std::clamp(topRow_, fixedRows_, MaxTopRow());
    leftCol_ = std::clamp(leftCol_, fixedCols_, MaxLeftCol());
}

}  // namespace opt::sheet
