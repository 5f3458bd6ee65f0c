// Grid1: the grid of text cells under a spreadsheet window, with exactly the
// properties the spreadsheet's commands use: the row and column counts, the
// fixed rows and columns, the current cell, the selected block, the first
// scrollable row and column shown (which the grid may refuse), the current
// cell's text with fill mode, clip text, column widths in twips and column
// alignments.
//
// Rows and columns are counted from 0. Cells are stored column by column
// (GridColumn), so that inserting or deleting columns moves whole columns,
// and each column keeps only the pages of rows that hold text, so that a
// sheet costs memory in proportion to what it holds, not to how far out it
// reaches. Reading a cell is O(1) in a column written from the top and
// O(log pages) otherwise; inserting or deleting rows moves every text below
// them (O(Cols + texts moved)); inserting or deleting columns is O(Cols).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "spreadsheet/GridColumn.h"

namespace opt::sheet {

// Column alignments, with the grid's codes.
enum class Align : std::int16_t { Left = 0, Right = 1, Center = 2 };

// A block of cells, bounds included.
struct CellBlock {
    int FirstRow = 0;
    int LastRow = 0;
    int FirstCol = 0;
    int LastCol = 0;

    bool Contains(int row, int col) const {
        return row >= FirstRow && row <= LastRow && col >= FirstCol && col <= LastCol;
    }
    friend bool operator==(const CellBlock& a, const CellBlock& b) {
        return a.FirstRow == b.FirstRow && a.LastRow == b.LastRow && a.FirstCol == b.FirstCol &&
               a.LastCol == b.LastCol;
    }
};

// What changed since a view last looked: the view redraws accordingly.
struct GridChanges {
    bool Shape = false;   // counts or fixed counts: the whole table is new
    bool Widths = false;  // column widths or alignments
    bool Cells = false;   // texts inside Dirty
    CellBlock Dirty;
};

class Grid {
public:
    static constexpr int DefaultColumnWidth = 1200;  // twips

    Grid(int rows, int cols);

    // Row and column counts. Setting them adds empty rows or columns at the
    // end or drops rows or columns from the end; the current cell, the
    // selection and the scroll position are pulled inside the new size.
    int Rows() const { return rows_; }
    int Cols() const { return static_cast<int>(columns_.size()); }
    void SetRows(int rows);
    void SetCols(int cols);

    // Fixed rows and columns (never scrolled, never selected by the user).
    // Setting them pulls the selection and the scroll position out of the
    // fixed area; the current cell stays where it is.
    int FixedRows() const { return fixedRows_; }
    int FixedCols() const { return fixedCols_; }
    void SetFixedRows(int count);
    void SetFixedCols(int count);

    // The current cell. Setting it leaves the selection unchanged; a cell
    // outside the grid is refused (false).
    int Row() const { return row_; }
    int Col() const { return col_; }
    bool SetRow(int row);
    bool SetCol(int col);
    bool SetCurrent(int row, int col) { return SetRow(row) && SetCol(col); }

    // The selected block. Bounds given in either order are sorted; bounds
    // outside the grid are pulled in.
    const CellBlock& Selection() const { return selection_; }
    void SetSelection(int firstRow, int lastRow, int firstCol, int lastCol);
    void SetSelection(const CellBlock& block) {
        SetSelection(block.FirstRow, block.LastRow, block.FirstCol, block.LastCol);
    }

    // The first scrollable row and column shown. Setting them is refused
    // (false, nothing changes) below the fixed counts or beyond the furthest
    // position the grid can scroll to, given the viewport the view reported.
    int TopRow() const { return topRow_; }
    int LeftCol() const { return leftCol_; }
    bool SetTopRow(int row);
    bool SetLeftCol(int col);
    // The scrollable area's size in twips and the row height, reported by
    // the view. Before any report every row and column can be scrolled to.
    void SetViewport(int widthTwips, int heightTwips, int rowHeightTwips);
    int MaxTopRow() const;
    int MaxLeftCol() const;
    // Scrolls as little as needed for the cell to be in view (a cell in the
    // fixed area needs no scrolling in its direction). O(columns shown).
    void ShowCell(int row, int col);

    // Text of any cell; empty beyond the written part.
    const std::string& Cell(int row, int col) const;
    void SetCell(int row, int col, std::string text);
    // The pages of rows that column `col` holds (GridColumn), each taking
    // GridColumn::PageBytes(): what its texts cost besides their own heap.
    std::size_t PagesIn(int col) const { return columns_[static_cast<std::size_t>(col)].Pages(); }
    // The first row from `row` on whose cell in `col` holds text, or Rows()
    // when there is none: walks a column's texts without visiting its empty cells.
    int NextUsedRow(int col, int row) const;

    // The current cell's text. With fill mode on, writing it writes every
    // cell of the selection instead.
    const std::string& Text() const { return Cell(row_, col_); }
    void SetText(const std::string& text);
    bool FillMode() const { return fillMode_; }
    void SetFillMode(bool on) { fillMode_ = on; }

    // The selected block as text: the cells of a row joined by TAB, the rows
    // joined by CR. Writing spreads such a text over the selected block in
    // reading order; cells the text does not reach keep their texts, text
    // beyond the block is dropped.
    std::string ClipText() const;
    void SetClipText(const std::string& text);

    // Column widths in twips, column alignments (the scrollable cells) and
    // fixed alignments (the fixed cells of the column).
    int ColWidth(int col) const { return widths_[static_cast<std::size_t>(col)]; }
    void SetColWidth(int col, int twips);
    Align ColAlignment(int col) const { return alignments_[static_cast<std::size_t>(col)]; }
    void SetColAlignment(int col, Align align);
    Align FixedAlignment(int col) const { return fixedAlignments_[static_cast<std::size_t>(col)]; }
    void SetFixedAlignment(int col, Align align);

    // Bulk operations with the same outcome as walking the cells one by one.
    // Rows inserted at `at` are empty and every row from `at` on moves down;
    // columns likewise, the new columns taking the default width.
    void InsertRows(int at, int count);
    void DeleteRows(int at, int count);
    void InsertCols(int at, int count);
    void DeleteCols(int at, int count);
    void ClearBlock(const CellBlock& block);

    // What changed since the last call; resets the record.
    GridChanges TakeChanges();

private:
    void MarkCells(int firstRow, int lastRow, int firstCol, int lastCol);
    void MarkShape();
    void ClampPositions();

    int rows_;
    std::vector<GridColumn> columns_;
    std::vector<int> widths_;
    std::vector<Align> alignments_;
    std::vector<Align> fixedAlignments_;
    int fixedRows_ = 1;
    int fixedCols_ = 1;
    int row_ = 1;
    int col_ = 1;
    CellBlock selection_{1, 1, 1, 1};
    int topRow_ = 1;
    int leftCol_ = 1;
    bool fillMode_ = false;
    int viewWidth_ = 0;
    int viewHeight_ = 0;
    int rowHeight_ = 0;
    GridChanges changes_;
};

}  // namespace opt::sheet
