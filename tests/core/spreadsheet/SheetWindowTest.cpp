// The window's own behaviour: slots, status line, numbering, selecting a
// cell, the edit box mirror, frozen titles, activation, the calculator.
#include <functional>

#include "SheetFixture.h"

namespace opt::sheet::test {
namespace {

// The table holds eight slots, 0 to 7. Once it is full, a closed slot is given out again, the
// lowest first, whatever the order of closing: 6 was closed before 5, yet 5 comes back first.
TEST(SheetTable, TakesSlotsInOrderAndReusesTheLowestClosedOne) {
    SheetTable table;
    for (int expected = 0; expected < 8; ++expected) EXPECT_EQ(table.TakeSlot(), expected);
    EXPECT_EQ(table.TakeSlot(), -1);  // eight open: nothing
    table.Record(5).FileName = "old.txt";
    table.Record(5).Changed = true;
    table.MarkClosed(6);
    table.MarkClosed(5);
    EXPECT_EQ(table.TakeSlot(), 5);
    EXPECT_EQ(table.CurrentSheet, 5);
    // A reused slot must come back as a new record, or the sheet would inherit the file name and
    // Changed mark of the closed one.
    EXPECT_EQ(table.Record(5).FileName, "");
    EXPECT_FALSE(table.Record(5).Changed);
    EXPECT_TRUE(table.Record(5).Untitled);
    EXPECT_EQ(table.TakeSlot(), 6);
    EXPECT_EQ(table.TakeSlot(), -1);
}

TEST(SheetTable, StartsAgainAtSlotZeroOnceAllAreClosed) {
    SheetTable table;
    table.TakeSlot();
    table.TakeSlot();
    table.TakeSlot();
    // Slots 1 and 2 are still open and the table is not yet full, so the gap at 0 stays unused for
    // now.
    table.MarkClosed(0);
    // One is still open: a new slot is added rather than 0 reused.
    EXPECT_EQ(table.TakeSlot(), 3);
    for (int slot = 1; slot <= 3; ++slot) table.MarkClosed(slot);
    EXPECT_EQ(table.OpenCount(), 0);
    EXPECT_EQ(table.TakeSlot(), 0);
    // With no sheet open the list was emptied before the slot was taken, so it counts one entry
    // and not four.
    EXPECT_EQ(table.SlotCount(), 1);
    EXPECT_EQ(table.TakeSlot(), 1);
}

TEST(SlotText, HasOneLeadingBlank) {
    EXPECT_EQ(SlotText(3), " 3");
    // The blank in the text and the one in the prefix add up to two, which is why captions show a
    // double blank.
    EXPECT_EQ("Spreadsheet " + SlotText(3), "Spreadsheet  3");
}

using SheetWindow = SheetFixture;

TEST_F(SheetWindow, NewWindowHasItsShapeNumberingAndCaption) {
    EXPECT_EQ(grid().Rows(), 18);
    EXPECT_EQ(grid().Cols(), 4);
    EXPECT_EQ(grid().FixedRows(), 1);
    EXPECT_EQ(grid().FixedCols(), 1);
    EXPECT_EQ(sheet.StatusText(), "Matrix size: 16 x 2");
    EXPECT_EQ(sheet.Caption(), "Spreadsheet  0");
    EXPECT_EQ(cell(0, 0), "");
    // Row and column numbers are the index less one, so the first row and column after the
    // numbering read 0 and the last row, 17, reads 16.
    EXPECT_EQ(cell(0, 1), "0");
    EXPECT_EQ(cell(0, 3), "2");
    EXPECT_EQ(cell(1, 0), "0");
    EXPECT_EQ(cell(17, 0), "16");
    EXPECT_FALSE(sheet.Record().Changed);
    EXPECT_TRUE(sheet.Record().Untitled);
}

TEST_F(SheetWindow, ActivationPublishesTheSheetAndSelectsTheFirstScrollableCell) {
    store.MessageTitle = "OPT - Error";
    // Title, current sheet and current cell are set to other values first, so the checks below can
    // pass only if Activate writes them.
    shared.Table.CurrentSheet = -1;
    grid().SetCurrent(9, 3);
    sheet.Activate();
    EXPECT_EQ(store.ActiveWindow, "Form1(0)");
    EXPECT_EQ(shared.Table.CurrentSheet, 0);
    // The shared counts are those of the matrix, 18 - 2 and 4 - 2.
    EXPECT_EQ(store.SheetRowCount, 16);
    EXPECT_EQ(store.SheetColCount, 2);
    EXPECT_EQ(store.MessageTitle, "Spreadsheet Error");
    EXPECT_EQ(grid().Row(), 1);
    EXPECT_EQ(grid().Col(), 1);

    sheet.FreezeBoth();
    sheet.Activate();
    // With both titles frozen, two rows and two columns are fixed, so the first scrollable cell is
    // (2,2) instead of (1,1).
    EXPECT_EQ(grid().Row(), 2);
    EXPECT_EQ(grid().Col(), 2);
    EXPECT_TRUE(sheet.HeadingsTicked());
    EXPECT_TRUE(sheet.StubsTicked());
    EXPECT_TRUE(ui.PointerRestored());
}

TEST_F(SheetWindow, SelectCellRaisesToTheFixedCountsAndShowsTheCell) {
    grid().SetCell(1, 2, "Cost");
    // Row 0 and column 0 hold the numbering, so the request is raised to (1,1).
    sheet.SelectCell(0, 0);
    EXPECT_EQ(grid().Row(), 1);
    EXPECT_EQ(grid().Col(), 1);
    sheet.SelectCell(1, 2);
    EXPECT_EQ(grid().Selection(), (CellBlock{1, 1, 2, 2}));
    EXPECT_EQ(sheet.EditBox().Text, "Cost");
    // The next key will replace the text of the cell, not extend it.
    EXPECT_TRUE(sheet.FreshEntry());
}

TEST_F(SheetWindow, ClickTrimsTheCellWithoutMarkingTheSheetChanged) {
    grid().SetCell(3, 2, "  12 ");
    sheet.SetCurrentAndSelection(3, 2, {3, 3, 2, 2});
    sheet.ClickCell();
    EXPECT_EQ(cell(3, 2), "12");
    // The edit box is filled before the cell is trimmed and keeps the blanks. Trimming must not
    // count as an edit, or merely clicking about would lead to a question about saving.
    EXPECT_EQ(sheet.EditBox().Text, "  12 ");
    EXPECT_FALSE(sheet.Record().Changed);

    sheet.EditBoxTyped(" 125");
    // Typed text is trimmed on its way to the cell too, but this time it is a real edit and marks
    // the sheet.
    EXPECT_EQ(cell(3, 2), "125");
    EXPECT_TRUE(sheet.Record().Changed);
}

TEST_F(SheetWindow, EditBoxFocusSelectsItsTextAndSavesTheCellForUndo) {
    grid().SetCell(2, 2, "old");
    sheet.SelectCell(2, 2);
    sheet.EditBoxFocusIn();
    // All three characters of "old" are selected, so typing replaces them.
    EXPECT_EQ(sheet.EditBox().SelLength, 3u);
    EXPECT_TRUE(sheet.UndoEnabled());
    sheet.EditBoxTyped("new");
    // The state saved on entering the box is what comes back, not the typed text.
    sheet.PopUndo();
    EXPECT_EQ(cell(2, 2), "old");
}

// Activation acts as a click on the current cell: the keys go to the grid,
// also when the edit box had them before.
TEST_F(SheetWindow, ActivationPutsTheFocusOnTheGrid) {
    sheet.SelectCell(2, 2);
    sheet.EditBoxFocusIn();
    // Drops the focus event of the edit box, so the events checked below come from Activate alone.
    ui.events.clear();
    sheet.Activate();
    EXPECT_FALSE(sheet.EditBox().Focused);
    EXPECT_EQ(ui.LastFocus(), "Grid1");
    for (const auto& e : ui.events)
        if (e.type == opt::test::Event::Type::Focus) EXPECT_EQ(e.window, "Form1(0)");
}

// F2 edits the current cell in the edit box, the caret at the end; Escape
// there puts the cell's text back, Enter keeps the new text; both return to
// the grid, where the next key starts a new entry.
TEST_F(SheetWindow, F2EscapeAndEnterMoveBetweenGridAndEditBox) {
    grid().SetCell(2, 2, "Cost");
    sheet.SelectCell(2, 2);
    ui.events.clear();
    sheet.EditInBox();
    EXPECT_EQ(ui.LastFocus(), "Text1");
    EXPECT_TRUE(sheet.EditBox().Focused);
    // The caret stands behind the four letters of "Cost" with nothing selected, unlike entering
    // the box by focus alone, which selects the text.
    EXPECT_EQ(sheet.EditBox().SelStart, 4u);
    EXPECT_EQ(sheet.EditBox().SelLength, 0u);

    sheet.EditBoxTyped("Costs");
    EXPECT_TRUE(sheet.Record().Changed);
    sheet.EditBoxEscape();
    EXPECT_EQ(cell(2, 2), "Cost");
    EXPECT_EQ(sheet.EditBox().Text, "Cost");
    // Escape undoes the mark as well as the text, since the sheet is again what it was before F2.
    EXPECT_FALSE(sheet.Record().Changed);
    EXPECT_FALSE(sheet.EditBox().Focused);
    EXPECT_EQ(ui.LastFocus(), "Grid1");

    sheet.EditInBox();
    sheet.EditBoxTyped("Price");
    sheet.EditBoxEnter();
    EXPECT_EQ(cell(2, 2), "Price");
    EXPECT_TRUE(sheet.Record().Changed);
    EXPECT_EQ(ui.LastFocus(), "Grid1");
    EXPECT_TRUE(sheet.FreshEntry());
    sheet.KeyPress('9');
    // The digit replaces "Price" because Enter left the cell ready for a fresh entry; otherwise it
    // would read "Price9".
    EXPECT_EQ(cell(2, 2), "9");
}

TEST_F(SheetWindow, BlankingTheEditBoxIsNotAnEdit) {
    grid().SetCell(1, 1, "keep");
    sheet.SelectCell(1, 1);
    // Unlike EditBoxTyped, this empties the box without passing the text on to the cell.
    sheet.BlankEditBox();
    EXPECT_EQ(sheet.EditBox().Text, "");
    EXPECT_EQ(cell(1, 1), "keep");
    EXPECT_FALSE(sheet.Record().Changed);
}

TEST_F(SheetWindow, FreezingHeadingsMovesOffRowOneAndTogglesBack) {
    sheet.SelectCell(1, 2);
    sheet.FreezeHeadings();
    EXPECT_EQ(grid().FixedRows(), 2);
    // Row 1 has just become fixed, and the current cell may not stay in the fixed area.
    EXPECT_EQ(grid().Row(), 2);
    EXPECT_TRUE(sheet.HeadingsTicked());
    EXPECT_FALSE(sheet.BothTicked());
    sheet.FreezeStubs();
    EXPECT_TRUE(sheet.BothTicked());
    sheet.FreezeHeadings();
    EXPECT_EQ(grid().FixedRows(), 1);
    EXPECT_FALSE(sheet.HeadingsTicked());
    // The common tick holds only while both titles are frozen, so releasing one clears it.
    EXPECT_FALSE(sheet.BothTicked());
}

TEST_F(SheetWindow, FreezingStubsFromColumnOneAlignsTheStubsLeft) {
    sheet.SelectCell(3, 1);
    sheet.FreezeStubs();
    EXPECT_EQ(grid().FixedCols(), 2);
    EXPECT_EQ(grid().Col(), 2);
    EXPECT_EQ(grid().FixedAlignment(1), Align::Left);
}

TEST_F(SheetWindow, BothSwapsWhichTitleIsFrozen) {
    sheet.FreezeHeadings();
    // Toggles each title by itself: the frozen headings are released and the free stubs are
    // frozen, so it is no plain switch for both.
    sheet.FreezeBoth();
    EXPECT_EQ(grid().FixedRows(), 1);
    EXPECT_EQ(grid().FixedCols(), 2);
}

TEST_F(SheetWindow, HeadingsDoNotFreezeWithoutAMatrixRow) {
    // Frozen headings need two fixed rows and one scrollable row, three in all; with two rows the
    // command has to leave things as they are.
    grid().SetRows(2);
    sheet.FreezeHeadings();
    EXPECT_EQ(grid().FixedRows(), 1);
    EXPECT_FALSE(sheet.HeadingsTicked());
}

TEST_F(SheetWindow, FreezingKeepsTheScrollPositionWhereTheGridAllowsIt) {
    grid().SetRows(100);
    grid().SetViewport(4000, 3000, 300);
    // Ten of the 100 rows are in view, so 40 is well below the limit of 90 and should survive both
    // switches.
    ASSERT_TRUE(grid().SetTopRow(40));
    sheet.FreezeHeadings();
    EXPECT_EQ(grid().TopRow(), 40);
    sheet.FreezeHeadings();
    EXPECT_EQ(grid().TopRow(), 40);
    ASSERT_TRUE(grid().SetTopRow(1));
    sheet.FreezeHeadings();  // row 1 is fixed now: the grid refuses it and stays at 2
    EXPECT_EQ(grid().TopRow(), 2);
}

// The numbering column grows with the largest row number it shows, after
// every change of the row count (here with a font of 10 pixels a digit).
TEST_F(SheetWindow, TheNumberingColumnFitsTheLargestRowNumber) {
    // By this measure "150" takes 3 * 150 + 90 = 540 and "1024" takes 690, so a column sized for
    // the first would be too narrow for the second.
    sheet.Hooks.textWidth = [](const std::string& text) { return static_cast<int>(text.size()) * 150 + 90; };
    struct Case {
        const char* what;
        std::function<void()> act;
        const char* largest;
    };
    // The cases build on each other and must keep their order: the second adds 874 rows to the 150
    // of the first to reach 1024.
    const Case cases[] = {
        {"Resize to 150 x 2", [&] { AnswerDialog(150, 2); sheet.Resize(); }, "150"},
        {"Insert up to 1024 rows", [&] { sheet.SelectCell(2, 2); AnswerDialog(874, 0); sheet.InsertRowsCols(); }, "1024"},
    };
    for (const Case& c : cases) {
        c.act();
        EXPECT_GE(grid().ColWidth(0), sheet.TextWidth(c.largest)) << c.what;
    }
}

TEST_F(SheetWindow, CalculatorPutsTheCellOnTheClipboard) {
    grid().SetCell(2, 2, "42");
    sheet.SelectCell(2, 2);
    sheet.Calculator();
    EXPECT_EQ(clipboard, "42");
    EXPECT_TRUE(ui.Messages().empty());

    calculatorStarts = false;
    // The warning takes its title from the store, so the test sets it first.
    store.MessageTitle = "Spreadsheet Error";
    sheet.Calculator();
    EXPECT_EQ(ui.LastMessage().text, "Could not open ZODAVOV5.EXE.");
    EXPECT_EQ(ui.LastMessage().title, "Spreadsheet Error");
    EXPECT_EQ(ui.LastMessage().icon, Icon::Warning);
}

TEST_F(SheetWindow, ClosingFreesTheSlot) {
    sheet.Closed();
    EXPECT_TRUE(sheet.Record().Closed);
    // The fixture took one slot, so closing its sheet leaves none open.
    EXPECT_EQ(shared.Table.OpenCount(), 0);
}

}  // namespace
}  // namespace opt::sheet::test
