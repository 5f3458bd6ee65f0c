// The value dialog Form2 and the row, column and whole-sheet commands.
#include "SheetFixture.h"

namespace opt::sheet::test {
namespace {

// --- Form2 ---

struct RangeCase {
    const char* caption;
    // Counts of the grid, not of the matrix: 18 rows stand for 16 matrix rows, since the grid has
    // two more.
    int rows, cols, fixedRows, fixedCols, row, col;
    ValueRange first, second;
};

TEST(ValueDialogRanges, FollowTheCaptionAndTheSheet) {
    // For Insert the upper end is 1024 less the matrix size: 1024 - 16 = 1008 rows and 1024 - 2 =
    // 1022 columns. For Delete it is the smaller of what lies from the current cell to the end and
    // the scrollable count less one: at row 5 of 18, 18 - 5 = 13; at row 1 with one fixed row, 17
    // rows remain but only 16 may go.
    const RangeCase cases[] = {
        {"Number Format", 18, 4, 1, 1, 1, 1, {4, 16}, {0, 16}},
        // Insert: up to the sheet's 1024 rows and columns (the grid has two more).
        {"Insert", 18, 4, 1, 1, 1, 1, {0, 1008}, {0, 1022}},
        {"Insert", 1025, 1025, 1, 1, 1, 1, {0, 1}, {0, 1}},
        {"Insert", 1026, 1026, 1, 1, 1, 1, {0, 0}, {0, 0}},
        {"Resize", 18, 4, 1, 1, 1, 1, {1, 1024}, {1, 1024}},
        // Go to: the numbers of the first to the last data row and column, frozen titles or not.
        {"Go to", 18, 4, 1, 1, 1, 1, {1, 16}, {1, 2}},
        {"Go to", 18, 4, 2, 2, 2, 2, {1, 16}, {1, 2}},
        {"Go to", 3, 2, 2, 1, 2, 1, {1, 1}, {0, 1}},  // 1..0 runs from the smaller end
        // Delete: from the current cell to the end, but never every scrollable row or column.
        {"Delete", 18, 4, 1, 1, 5, 2, {0, 13}, {0, 2}},
        {"Delete", 18, 4, 1, 1, 1, 1, {0, 16}, {0, 2}},
        {"Delete", 18, 4, 2, 2, 2, 2, {0, 15}, {0, 1}},
        {"Delete", 18, 4, 2, 2, 17, 3, {0, 1}, {0, 1}},
    };
    for (const auto& c : cases) {
        Grid grid(c.rows, c.cols);
        grid.SetFixedRows(c.fixedRows);
        grid.SetFixedCols(c.fixedCols);
        grid.SetCurrent(c.row, c.col);
        ValueDialog dialog;
        dialog.Caption = c.caption;
        // Activate takes the ranges from the caption and the grid, so both must be set up before
        // it.
        dialog.Activate(grid);
        EXPECT_EQ(dialog.Range(ValueDialog::First), c.first) << c.caption << " rows " << c.rows;
        EXPECT_EQ(dialog.Range(ValueDialog::Second), c.second) << c.caption << " rows " << c.rows;
        dialog.Hide();
        // Hiding puts the wide range back, so the limits of one command do not carry over to the
        // next use.
        EXPECT_EQ(dialog.Range(ValueDialog::First), (ValueRange{0, 1024}));
    }
}

TEST(ValueDialogBoxes, KeepValuesInTheirRanges) {
    ValueDialog dialog;
    // A new dialog has the range 0..1024 for both boxes, but the first starts at the low end and
    // the second at the high end.
    EXPECT_EQ(dialog.BoxText(ValueDialog::First), "0");
    EXPECT_EQ(dialog.Value(ValueDialog::Second), 1024);
    dialog.SetRange(ValueDialog::Second, {0, 16});
    EXPECT_EQ(dialog.BoxText(ValueDialog::Second), "16");  // moved to the nearer end
    dialog.SetBoxText(ValueDialog::First, "99");
    dialog.LeaveBox(ValueDialog::First);
    // 99 lies inside 0..1024, so leaving the box does not alter it; the narrower range below then
    // pulls it down to 16.
    EXPECT_EQ(dialog.BoxText(ValueDialog::First), "99");
    dialog.SetRange(ValueDialog::First, {4, 16});
    EXPECT_EQ(dialog.Value(ValueDialog::First), 16);
    dialog.SetBoxText(ValueDialog::First, "2");
    dialog.Accept();  // the focus never left the box
    // Accept applies the range itself, raising the typed 2 to 4; without that, a number typed just
    // before OK would escape the limits.
    EXPECT_EQ(dialog.BoxValue(ValueDialog::First), 4);
    dialog.StepUp(ValueDialog::First);
    EXPECT_EQ(dialog.BoxText(ValueDialog::First), "5");
    // Besides the digits, Backspace (8) and Enter (13) must pass, or the box could be neither
    // corrected nor confirmed from the keyboard.
    for (int code : {int('0'), int('9'), 8, 13}) EXPECT_TRUE(ValueDialog::TakesKey(code));
    for (int code : {'a', '-', '.', ' '}) EXPECT_FALSE(ValueDialog::TakesKey(code));
}

// --- The commands ---

using RowsCols = SheetFixture;

TEST_F(RowsCols, PresetProposesWholeSelectionsOnly) {
    sheet.SelectCell(3, 2);
    shared.Form2.Caption = "Insert";
    sheet.PresetRowColCounts();
    // A selection of one cell proposes 0 by 0, so OK without typing inserts nothing.
    EXPECT_EQ(shared.Form2.BoxText(ValueDialog::First), "0");
    EXPECT_EQ(shared.Form2.BoxText(ValueDialog::Second), "0");
    Select(3, 5, 1, 3);
    sheet.PresetRowColCounts();
    EXPECT_EQ(shared.Form2.Value(ValueDialog::First), 3);
    // Three columns are selected, yet 4 - 1 - 1 = 2 are proposed.
    EXPECT_EQ(shared.Form2.Value(ValueDialog::Second), 2);  // capped at Cols - fixed - 1
    EXPECT_EQ(shared.Form2.Label1, "Rows");
    EXPECT_EQ(shared.Form2.Label2, "Columns");
}

TEST_F(RowsCols, InsertOfNothingOnlyRenumbersAndReselects) {
    Fill(3, 2, {{"x"}});
    sheet.SelectCell(3, 2);
    AcceptDialog();
    sheet.InsertRowsCols();
    // The values as the dialog showed them, noted by the fixture before it answers.
    EXPECT_EQ(seenValues.at(0), (std::pair<int, int>{0, 0}));
    EXPECT_EQ(grid().Rows(), 18);
    EXPECT_EQ(cell(3, 2), "x");
    EXPECT_EQ(grid().Selection(), (CellBlock{3, 3, 2, 2}));
    // Fill writes straight to the grid, so the mark would have to come from the command, which has
    // changed nothing here.
    EXPECT_FALSE(sheet.Record().Changed);
}

TEST_F(RowsCols, InsertRowsPushesRowsDown) {
    Fill(3, 1, {{"r3", "a"}, {"r4", "b"}});
    sheet.SelectCell(3, 2);
    // Two rows go in before row 3: the old row 3 becomes row 5 and the old row 4 becomes row 6.
    AnswerDialog(2, 0);
    sheet.InsertRowsCols();
    EXPECT_EQ(grid().Rows(), 20);
    // The status line counts the matrix, 20 - 2 = 18.
    EXPECT_EQ(sheet.StatusText(), "Matrix size: 18 x 2");
    EXPECT_EQ(cell(3, 1), "");
    EXPECT_EQ(cell(4, 2), "");
    EXPECT_EQ(cell(5, 1), "r3");
    EXPECT_EQ(cell(6, 2), "b");
    // The numbering is rewritten after the insert; a row shows its index less one, so the last
    // row, 19, reads 18.
    EXPECT_EQ(cell(19, 0), "18");
    EXPECT_EQ(grid().Row(), 3);
    EXPECT_TRUE(sheet.Record().Changed);
    EXPECT_TRUE(ui.PointerRestored());
}

TEST_F(RowsCols, InsertColumnsTakeTheCurrentColumnsWidth) {
    Fill(1, 2, {{"c2", "c3"}});
    grid().SetColWidth(2, 900);
    grid().SetColWidth(3, 1500);
    grid().SetColAlignment(2, Align::Right);
    sheet.SelectCell(1, 2);
    // Three columns go in before column 2, so "c2" moves to column 5 and "c3" to column 6.
    AnswerDialog(0, 3);
    sheet.InsertRowsCols();
    EXPECT_EQ(grid().Cols(), 7);
    // The new columns look like the current one; the moved ones keep their
    // own looks, so no column changes its alignment.
    for (int c = 2; c <= 4; ++c) {
        EXPECT_EQ(cell(1, c), "") << c;
        // 900 is the width of column 2, which was current when the command ran.
        EXPECT_EQ(grid().ColWidth(c), 900) << c;
        EXPECT_EQ(grid().ColAlignment(c), Align::Right) << c;
    }
    EXPECT_EQ(cell(1, 5), "c2");
    EXPECT_EQ(grid().ColWidth(5), 900);
    EXPECT_EQ(grid().ColAlignment(5), Align::Right);
    EXPECT_EQ(cell(1, 6), "c3");
    EXPECT_EQ(grid().ColWidth(6), 1500);
    EXPECT_EQ(grid().ColAlignment(6), Align::Left);
    // Column 1 lies before the insertion point and must not pick up the right alignment.
    EXPECT_EQ(grid().ColAlignment(1), Align::Left);
    EXPECT_EQ(cell(0, 6), "5");
}

TEST_F(RowsCols, InsertKeepsFrozenTitlesFrozen) {
    sheet.FreezeBoth();
    // Puts "Head" at (1,2) in the frozen heading row, "Stub" at (2,1) in the frozen stub column
    // and "1" at (2,2).
    Fill(1, 1, {{"", "Head"}, {"Stub", "1"}});
    sheet.SelectCell(2, 2);
    AnswerDialog(1, 1);
    sheet.InsertRowsCols();
    EXPECT_EQ(grid().FixedRows(), 2);
    EXPECT_EQ(grid().FixedCols(), 2);
    // The heading moves right with its data column but stays in row 1; the stub moves down but
    // stays in column 1.
    EXPECT_EQ(cell(1, 3), "Head");
    EXPECT_EQ(cell(3, 1), "Stub");
    EXPECT_EQ(cell(3, 3), "1");
}

TEST_F(RowsCols, DeleteOfTheLastRowLeavesTheCurrentCellOnTheNewLastRow) {
    Fill(16, 2, {{"keep"}, {"gone"}});
    // Row 17 is the last of 18, so after the delete the current row has to fall back to 16.
    sheet.SelectCell(17, 2);
    AnswerDialog(1, 0);
    sheet.DeleteRowsCols();
    EXPECT_EQ(grid().Rows(), 17);
    EXPECT_EQ(cell(16, 2), "keep");
    EXPECT_EQ(grid().Row(), 16);
    EXPECT_EQ(sheet.StatusText(), "Matrix size: 15 x 2");
}

TEST_F(RowsCols, DeleteNeverRemovesEveryScrollableRowOrColumn) {
    sheet.FreezeBoth();
    sheet.SelectCell(2, 2);
    // Accept brings both numbers into range: 999 becomes 15 rows and 1 column.
    AnswerDialog(999, 999);
    sheet.DeleteRowsCols();
    EXPECT_EQ(seenRanges.at(0).first, (ValueRange{0, 15}));
    // Two frozen rows and the one scrollable row that must remain.
    EXPECT_EQ(grid().Rows(), 3);
    EXPECT_EQ(grid().Cols(), 3);
    EXPECT_EQ(grid().FixedRows(), 2);
    EXPECT_EQ(grid().FixedCols(), 2);
    EXPECT_EQ(grid().Row(), 2);
    EXPECT_EQ(grid().Col(), 2);
}

TEST_F(RowsCols, DeletedColumnsLeaveTheWidthsWithTheirPositions) {
    grid().SetCols(6);
    Fill(1, 2, {{"a", "b", "c"}});
    grid().SetColWidth(2, 700);
    grid().SetColWidth(4, 1700);
    sheet.SelectCell(1, 2);
    AnswerDialog(0, 2);
    sheet.DeleteRowsCols();
    EXPECT_EQ(grid().Cols(), 4);
    EXPECT_EQ(cell(1, 2), "c");
    // "c" came from column 4 with width 1700 but shows at 700, the width that already belonged to
    // column 2. This differs from an insert, where moved columns take their widths along.
    EXPECT_EQ(grid().ColWidth(2), 700);
}

TEST_F(RowsCols, CancelledDialogsChangeNothing) {
    Fill(2, 2, {{"x"}});
    sheet.SelectCell(2, 2);
    // The fixture queues one answer per dialog, so each of the four commands needs its own.
    CancelDialog();
    sheet.InsertRowsCols();
    CancelDialog();
    sheet.DeleteRowsCols();
    CancelDialog();
    sheet.Resize();
    CancelDialog();
    sheet.GoTo();
    EXPECT_EQ(grid().Rows(), 18);
    EXPECT_EQ(grid().Cols(), 4);
    EXPECT_EQ(cell(2, 2), "x");
    // The flag must not stay set, or a later command could take this cancel for its own.
    EXPECT_FALSE(shared.DialogCancelled);
    EXPECT_TRUE(ui.Messages().empty());
}

TEST_F(RowsCols, ResizeSmallerAsksWhenTheSheetHasAFile) {
    // Having a file is enough for the question when the sheet shrinks, even though Changed is not
    // set.
    sheet.Record().Untitled = false;
    ui.answers = {Answer::Cancel};
    AnswerDialog(10, 2);
    sheet.Resize();
    // The dialog opens with the present matrix size, 18 - 2 by 4 - 2.
    EXPECT_EQ(seenValues.at(0), (std::pair<int, int>{16, 2}));
    EXPECT_EQ(ui.LastMessage().text, "The file has changed.\r\rSave it now?");
    EXPECT_EQ(ui.LastMessage().title, "Confirm");
    EXPECT_EQ(ui.LastMessage().icon, Icon::Question);
    EXPECT_EQ(ui.LastMessage().buttons, Buttons::YesNoCancel);
    // Cancel in the question stops the command although a size had been accepted in the dialog.
    EXPECT_EQ(grid().Rows(), 18);

    // Yes, but the save fails: stop.
    ui.answers = {Answer::Yes};
    // The failure reaches the sheet through the status code the fake save sets. Shrinking anyway
    // would drop rows that were not written.
    saveStatus = -1;
    AnswerDialog(10, 2);
    sheet.Resize();
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(grid().Rows(), 18);

    ui.answers = {Answer::No};
    AnswerDialog(10, 2);
    sheet.Resize();
    // 10 matrix rows plus the two extra grid rows.
    EXPECT_EQ(grid().Rows(), 12);
    EXPECT_FALSE(sheet.Record().Changed);
}

TEST_F(RowsCols, ResizeOfANewUnchangedSheetDoesNotAsk) {
    AnswerDialog(3, 1);
    sheet.Resize();
    EXPECT_TRUE(ui.Messages().empty());
    EXPECT_EQ(grid().Rows(), 5);
    EXPECT_EQ(grid().Cols(), 3);
    EXPECT_EQ(sheet.StatusText(), "Matrix size: 3 x 1");
}

TEST_F(RowsCols, ResizeLargerKeepsTextsAndGivesEveryColumnTheCurrentWidth) {
    sheet.Record().Untitled = false;
    // Even a changed sheet with a file is not asked about here, because growing loses no text.
    sheet.Record().Changed = true;
    Fill(17, 3, {{"corner"}});
    grid().SetColWidth(3, 2000);
    grid().SetColWidth(2, 500);
    // Makes column 3 current, so its 2000 becomes the common width and the 500 of column 2 is
    // overwritten.
    sheet.SelectCell(17, 3);
    AnswerDialog(20, 5);
    sheet.Resize();
    EXPECT_TRUE(ui.Messages().empty());
    EXPECT_EQ(grid().Rows(), 22);
    EXPECT_EQ(grid().Cols(), 7);
    EXPECT_EQ(cell(17, 3), "corner");
    // Starts at 1 because column 0 holds the row numbers and is sized by their text.
    for (int c = 1; c < 7; ++c) EXPECT_EQ(grid().ColWidth(c), 2000) << c;
    EXPECT_EQ(grid().Row(), 17);
    EXPECT_EQ(grid().Col(), 3);
}

TEST_F(RowsCols, ResizeRestoresTheScrollPositionAsFarAsTheGridAllows) {
    grid().SetRows(102);
    grid().SetViewport(100000, 3000, 300);  // ten rows in view
    // 102 rows with ten in view allow a top row of up to 92, so 80 is accepted.
    ASSERT_TRUE(grid().SetTopRow(80));
    sheet.SelectCell(85, 2);
    AnswerDialog(50, 2);
    sheet.Resize();
    // The old top row 80 is past the limit, so it becomes 52 - 10 = 42.
    EXPECT_EQ(grid().TopRow(), 42);  // 52 rows: the furthest top row with ten in view
    EXPECT_EQ(grid().Row(), 51);
}

TEST_F(RowsCols, EraseEmptiesEverythingButFrozenTitles) {
    Fill(1, 1, {{"", "Head"}, {"Stub", "1"}});
    // Freezing makes row 1 and column 1 part of the fixed area, which is what protects "Head" and
    // "Stub" below.
    sheet.FreezeBoth();
    sheet.Record().FileName = "data.txt";
    sheet.Record().Untitled = false;
    store.Run.OutputPath = "data";
    sheet.SetCaption("data.txt");
    bool dialogNameCleared = false;
    sheet.Hooks.clearOpenDialogName = [&] { dialogNameCleared = true; };
    sheet.Erase();
    EXPECT_TRUE(ui.Messages().empty());  // unchanged: no question
    EXPECT_EQ(cell(1, 2), "Head");
    EXPECT_EQ(cell(2, 1), "Stub");
    EXPECT_EQ(cell(2, 2), "");
    // Erasing also cuts the tie to the file: name, output path, caption and open dialog name go
    // back to those of a new sheet, so that a later save does not aim at the old file.
    EXPECT_EQ(sheet.Record().FileName, "");
    EXPECT_TRUE(sheet.Record().Untitled);
    EXPECT_FALSE(sheet.Record().Changed);
    EXPECT_EQ(store.Run.OutputPath, "");
    EXPECT_EQ(sheet.Caption(), "Spreadsheet  0");
    EXPECT_EQ(sheet.EditBox().Text, "");
    EXPECT_TRUE(dialogNameCleared);
    EXPECT_EQ(grid().Rows(), 18);
    EXPECT_TRUE(ui.PointerRestored());
}

TEST_F(RowsCols, EraseWithoutFrozenTitlesEmptiesThemToo) {
    Fill(1, 1, {{"", "Head"}, {"Stub", "1"}});
    sheet.Erase();
    EXPECT_EQ(cell(1, 2), "");
    EXPECT_EQ(cell(2, 1), "");
    // The titles are ordinary cells here and are emptied, but the numbering in row 0 is still
    // there.
    EXPECT_EQ(cell(0, 2), "1");
}

TEST_F(RowsCols, EraseOfAChangedSheetOffersToSaveFirst) {
    Fill(2, 2, {{"1"}});
    sheet.Record().Changed = true;
    ui.answers = {Answer::Cancel};
    sheet.Erase();
    // Cancel is left in the shared flag for the caller to see, so the test has to clear it before
    // the next attempt.
    EXPECT_TRUE(shared.DialogCancelled);
    EXPECT_EQ(cell(2, 2), "1");
    EXPECT_EQ(ui.LastMessage().title, "Confirm");

    shared.DialogCancelled = false;
    ui.answers = {Answer::Yes};
    saveStatus = -1;
    sheet.Erase();
    // A save that fails keeps the texts, just as Cancel does.
    EXPECT_EQ(cell(2, 2), "1");

    ui.answers = {Answer::Yes};
    saveStatus = 0;
    sheet.Erase();
    // Counts the failed attempt as well as the one that worked.
    EXPECT_EQ(saves, 2);
    EXPECT_EQ(cell(2, 2), "");
}

TEST_F(RowsCols, DeleteEmptiesTheSelectionOrOnlyTheCurrentCellFromTheEditBox) {
    Fill(2, 2, {{"a", "b"}, {"c", "d"}});
    Select(2, 3, 2, 3);
    // While the edit box has the focus, Delete concerns only the cell being edited, here (2,2),
    // the corner that Select made current.
    sheet.EditBoxFocusIn();
    sheet.DeleteCells();
    EXPECT_EQ(cell(2, 2), "");
    EXPECT_EQ(cell(2, 3), "b");
    EXPECT_EQ(sheet.EditBox().Text, "");
    sheet.EditBoxFocusOut();
    // With the focus gone the same command empties the whole selected block.
    sheet.DeleteCells();
    EXPECT_EQ(cell(2, 3), "");
    EXPECT_EQ(cell(3, 3), "");
    EXPECT_TRUE(sheet.Record().Changed);
}

TEST_F(RowsCols, GoToSelectsTheNumberedCell) {
    AnswerDialog(5, 1);
    sheet.GoTo();
    EXPECT_EQ(seenValues.at(0), (std::pair<int, int>{1, 1}));
    EXPECT_EQ(shared.Form2.Label1, "Goto to row");
    EXPECT_EQ(shared.Form2.Label2, "Goto to column");
    // Number n stands in grid row n + 1, so 5 leads to row 6 and column number 1 to column 2.
    EXPECT_EQ(grid().Row(), 6);
    EXPECT_EQ(grid().Col(), 2);
    // The target row is also brought to the top of the view.
    EXPECT_EQ(grid().TopRow(), 6);
}

TEST_F(RowsCols, GoToScrollsAsFarAsTheGridAllows) {
    grid().SetRows(100);
    grid().SetViewport(100000, 3000, 300);
    AnswerDialog(97, 2);
    sheet.GoTo();
    EXPECT_EQ(grid().Row(), 98);
    EXPECT_EQ(grid().Col(), 3);
    // Row 98 cannot be the top row: 100 rows with ten in view allow 90 at most.
    EXPECT_EQ(grid().TopRow(), 90);
    EXPECT_EQ(grid().LeftCol(), 1);  // every column fits
}

// With both titles frozen (as after a load) the first and the last data row
// and column are reachable; numbers beyond them stop at them.
TEST_F(RowsCols, GoToWithFrozenTitlesReachesEveryDataCell) {
    struct Case {
        int row, col;            // typed
        int gridRow, gridCol;    // reached
    };
    // Out-of-range numbers are moved to the nearer end first: 0,0 counts as 1,1 and gives (2,2),
    // while 40,9 counts as 16,2 and gives (17,3).
    const Case cases[] = {{1, 1, 2, 2}, {16, 2, 17, 3}, {0, 0, 2, 2}, {40, 9, 17, 3}, {8, 1, 9, 2}};
    sheet.FreezeBoth();
    for (const Case& c : cases) {
        AnswerDialog(c.row, c.col);
        sheet.GoTo();
        EXPECT_EQ(grid().Row(), c.gridRow) << c.row << "," << c.col;
        EXPECT_EQ(grid().Col(), c.gridCol) << c.row << "," << c.col;
    }
}

// A sheet of 1023 rows and columns takes one more of each, up to the 1024 it holds.
TEST_F(RowsCols, InsertFillsTheSheetUpToItsLimit) {
    grid().SetRows(1023 + 2);
    grid().SetCols(1023 + 2);
    sheet.SelectCell(5, 5);
    // Only 1024 - 1023 = 1 is in range, so both sevens come out as 1.
    AnswerDialog(7, 7);
    sheet.InsertRowsCols();
    EXPECT_EQ(grid().Rows() - 2, 1024);
    EXPECT_EQ(grid().Cols() - 2, 1024);
    EXPECT_EQ(sheet.StatusText(), "Matrix size: 1024 x 1024");
}

// On a sheet of one matrix row or column the range of "Go to" reaches one
// past the last grid row or column; the target stays inside the grid, and
// the current cell and the selection stay together on it.
TEST_F(RowsCols, GoToStaysInsideASmallSheet) {
    struct Case {
        int rows, cols;
        bool frozen;
        // Empty is a case of its own: the preset values go through without anyone typing, so they
        // must be kept inside the grid too.
        std::optional<std::pair<int, int>> typed;  // none: OK on the preset values
        int row, col;
    };
    const Case cases[] = {
        {3, 6, true, std::pair{2, 3}, 2, 4},  // one matrix row, titles frozen
        {2, 4, false, std::nullopt, 1, 2},    // no matrix row at all
        {18, 3, true, std::nullopt, 3, 2},    // one matrix column, titles frozen
    };
    for (const Case& c : cases) {
        // The fixed counts go back to 1 before the grid shrinks. With two fixed rows, SetRows(2)
        // would stop at 3 and the second case would not have its shape.
        grid().SetFixedRows(1);
        grid().SetFixedCols(1);
        grid().SetRows(c.rows);
        grid().SetCols(c.cols);
        sheet.SelectCell(1, 1);
        if (c.frozen) sheet.FreezeBoth();
        if (c.typed)
            AnswerDialog(c.typed->first, c.typed->second);
        else
            AcceptDialog();
        sheet.GoTo();
        EXPECT_EQ(grid().Row(), c.row) << c.rows << " x " << c.cols;
        EXPECT_EQ(grid().Col(), c.col) << c.rows << " x " << c.cols;
        // Catches a target corrected for the current cell but not for the selection.
        EXPECT_EQ(grid().Selection(), (CellBlock{c.row, c.row, c.col, c.col})) << c.rows << " x " << c.cols;
        // FreezeBoth toggles, so a second call releases the titles before the next case.
        if (c.frozen) sheet.FreezeBoth();
    }
}

}  // namespace
}  // namespace opt::sheet::test
