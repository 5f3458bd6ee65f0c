/*
 * Exercises Grid on its own, without a window: clipboard text, fill mode, current cell and
 * selection, changes of shape, scroll limits and change tracking. Most cases start from GridWith,
 * whose cell texts are their own coordinates, so a later lookup shows whether a text moved, stayed
 * or was lost. Blocks are written as first row, last row, first column, last column, with indexes
 * from 0 and the fixed rows and columns counted in.
 */
#include <gtest/gtest.h>

#include "spreadsheet/Grid.h"

namespace opt::sheet {
namespace {

Grid GridWith(int rows, int cols) {
    Grid grid(rows, cols);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) grid.SetCell(r, c, std::to_string(r) + "," + std::to_string(c));
    return grid;
}

TEST(Grid, ClipTextJoinsCellsWithTabAndRowsWithCr) {
    Grid grid = GridWith(6, 6);
    grid.SetSelection(2, 3, 1, 3);
    EXPECT_EQ(grid.ClipText(), "2,1\t2,2\t2,3\r3,1\t3,2\t3,3");
}

TEST(Grid, ClipTextSpreadsOverTheBlockOnly) {
    Grid grid = GridWith(6, 6);
    // The block is rows 2 to 3 by columns 2 to 3, so of three text rows only two are used, and of
    // the second row only two cells.
    grid.SetSelection(2, 3, 2, 3);
    // Short first row, a cell beyond the block's last column, a row beyond its last row.
    grid.SetClipText("a\rb\tc\tdropped\rdropped too");
    EXPECT_EQ(grid.Cell(2, 2), "a");
    EXPECT_EQ(grid.Cell(2, 3), "2,3");  // not reached: keeps its text
    EXPECT_EQ(grid.Cell(3, 2), "b");
    EXPECT_EQ(grid.Cell(3, 3), "c");
    EXPECT_EQ(grid.Cell(3, 4), "3,4");
    EXPECT_EQ(grid.Cell(4, 2), "4,2");
}

TEST(Grid, FillModeWritesTheWholeSelection) {
    Grid grid = GridWith(6, 6);
    grid.SetSelection(1, 2, 1, 2);
    grid.SetCurrent(1, 1);
    grid.SetText("x");
    // With fill mode off the text went to the current cell (1,1) alone, although the selection
    // covers this one too.
    EXPECT_EQ(grid.Cell(2, 2), "2,2");
    grid.SetFillMode(true);
    grid.SetText("y");
    for (int r = 1; r <= 2; ++r)
        for (int c = 1; c <= 2; ++c) EXPECT_EQ(grid.Cell(r, c), "y");
    EXPECT_EQ(grid.Cell(3, 3), "3,3");
}

TEST(Grid, SettingTheCurrentCellKeepsTheSelection) {
    Grid grid(10, 10);
    grid.SetSelection(2, 4, 2, 5);
    EXPECT_TRUE(grid.SetCurrent(7, 7));
    EXPECT_EQ(grid.Selection(), (CellBlock{2, 4, 2, 5}));
    // Rows run from 0 to 9, so 10 is refused and the current row stays as it was.
    EXPECT_FALSE(grid.SetRow(10));
    EXPECT_EQ(grid.Row(), 7);
}

TEST(Grid, SelectionStaysOutOfTheFixedArea) {
    Grid grid(10, 10);
    grid.SetSelection(1, 3, 1, 3);
    grid.SetFixedRows(2);
    grid.SetFixedCols(2);
    EXPECT_EQ(grid.Selection(), (CellBlock{2, 3, 2, 3}));
    // Reversed rows 5 and 0 are put in order and cut to 2..5 by the fixed rows; columns 9..20 are
    // cut to the last column, 9.
    grid.SetSelection(5, 0, 9, 20);
    EXPECT_EQ(grid.Selection(), (CellBlock{2, 5, 9, 9}));
}

TEST(Grid, ShrinkingDropsCellsAndGrowingAddsEmptyOnes) {
    Grid grid = GridWith(8, 8);
    grid.SetCurrent(7, 7);
    grid.SetRows(4);
    grid.SetCols(3);
    EXPECT_EQ(grid.Row(), 3);
    EXPECT_EQ(grid.Col(), 2);
    grid.SetRows(8);
    grid.SetCols(8);
    EXPECT_EQ(grid.Cell(3, 2), "3,2");
    EXPECT_EQ(grid.Cell(4, 2), "");
    EXPECT_EQ(grid.Cell(3, 3), "");
    EXPECT_EQ(grid.ColWidth(7), Grid::DefaultColumnWidth);
}

TEST(Grid, KeepsOneScrollableRowAndColumn) {
    Grid grid(10, 10);
    grid.SetFixedRows(2);
    // Two fixed rows plus one scrollable row make three, whatever smaller count is asked for.
    grid.SetRows(1);
    EXPECT_EQ(grid.Rows(), 3);
    grid.DeleteCols(1, 9);
    EXPECT_EQ(grid.Cols(), 2);
}

TEST(Grid, InsertAndDeleteMoveWholeRowsAndColumns) {
    Grid grid = GridWith(5, 5);
    grid.SetColWidth(2, 700);
    grid.InsertRows(2, 2);
    grid.InsertCols(2, 1);
    EXPECT_EQ(grid.Rows(), 7);
    EXPECT_EQ(grid.Cols(), 6);
    EXPECT_EQ(grid.Cell(2, 2), "");
    // Two rows and one column went in before (2,2), so its text is now at (4,3), and the width of
    // column 2 moved with it.
    EXPECT_EQ(grid.Cell(4, 3), "2,2");
    EXPECT_EQ(grid.ColWidth(3), 700);
    grid.DeleteRows(2, 2);
    grid.DeleteCols(2, 1);
    EXPECT_EQ(grid.Cell(2, 2), "2,2");
    EXPECT_EQ(grid.Cell(4, 4), "4,4");
}

TEST(Grid, ScrollPositionsBeyondTheViewportAreRefused) {
    Grid grid(20, 10);
    // Five rows of 300 twips fit; five columns of 1200 twips fit.
    grid.SetViewport(6000, 1500, 300);
    // 20 rows less the 5 in view gives 15; the 10 columns less 5 give 5.
    EXPECT_EQ(grid.MaxTopRow(), 15);
    EXPECT_EQ(grid.MaxLeftCol(), 5);
    EXPECT_TRUE(grid.SetTopRow(15));
    EXPECT_FALSE(grid.SetTopRow(16));
    EXPECT_EQ(grid.TopRow(), 15);
    EXPECT_FALSE(grid.SetTopRow(0));
    EXPECT_FALSE(grid.SetLeftCol(6));
    EXPECT_TRUE(grid.SetLeftCol(5));
    // A grid that shrinks pulls its scroll position in.
    grid.SetRows(10);
    EXPECT_EQ(grid.TopRow(), 5);
}

TEST(Grid, ReportsWhatChanged) {
    Grid grid(10, 10);
    // Empties the change record first, so that only the edits below are reported.
    grid.TakeChanges();
    grid.SetCell(3, 4, "a");
    grid.SetCell(5, 2, "b");
    GridChanges changes = grid.TakeChanges();
    EXPECT_TRUE(changes.Cells);
    EXPECT_FALSE(changes.Shape);
    // One block encloses both edits: rows 3 and 5, columns 4 and 2.
    EXPECT_EQ(changes.Dirty, (CellBlock{3, 5, 2, 4}));
    grid.InsertCols(1, 1);
    EXPECT_TRUE(grid.TakeChanges().Shape);
    // Taking the changes also resets them, so a second call finds nothing.
    EXPECT_FALSE(grid.TakeChanges().Shape);
}

}  // namespace
}  // namespace opt::sheet
