// Typing into the grid, the number formats and the undo stack.
#include <functional>

#include "SheetFixture.h"

namespace opt::sheet::test {
namespace {

using Typing = SheetFixture;

// The first key of a fresh entry overwrites each selected cell. Later keys edit what is there: "7"
// becomes "75", and backspace takes it back to "7".
TEST_F(Typing, FirstKeyReplacesEverySelectedCellAndLaterKeysAppend) {
    Fill(2, 2, {{"a"}, {"b"}, {"c"}});
    // The arguments run first row, last row, first column, last column, so this selects rows 2 to
    // 4 of column 2.
    Select(2, 4, 2, 2);
    Type("7");
    for (int r = 2; r <= 4; ++r) EXPECT_EQ(cell(r, 2), "7");
    Type("5");
    for (int r = 2; r <= 4; ++r) EXPECT_EQ(cell(r, 2), "75");
    Type("\b");
    for (int r = 2; r <= 4; ++r) EXPECT_EQ(cell(r, 2), "7");
    EXPECT_TRUE(sheet.Record().Changed);
    EXPECT_EQ(grid().Row(), 2);

    // One snapshot per entry, of the selection's first cell only.
    sheet.PopUndo();
    // The three keys took one snapshot between them, so a single undo empties the stack. It brings
    // back "a" in row 2, while row 3 keeps the typed "7".
    EXPECT_EQ(cell(2, 2), "a");
    EXPECT_EQ(cell(3, 2), "7");
    EXPECT_FALSE(sheet.UndoEnabled());
}

TEST_F(Typing, BackspaceOnAFreshEntryEmptiesTheSelection) {
    Fill(2, 2, {{"12", "34"}});
    Select(2, 2, 2, 3);
    // Backspace as the first key clears the whole text rather than cutting "12" to "1".
    Type("\b");
    EXPECT_EQ(cell(2, 2), "");
    EXPECT_EQ(cell(2, 3), "");
}

TEST_F(Typing, BackspaceOnAnEmptyCurrentCellDoesNothing) {
    Fill(2, 2, {{"", "34"}});
    Select(2, 2, 2, 3);
    Type("x\b");  // the entry leaves "x" in both
    Type("\b");   // the current cell is empty now
    EXPECT_EQ(cell(2, 3), "");
    // The neighbour gets a text again without a new entry being started. Only the current cell,
    // still empty, decides whether backspace acts, so "34" is not cut to "3".
    grid().SetCell(2, 3, "34");
    Type("\b");
    EXPECT_EQ(cell(2, 3), "34");
}

TEST_F(Typing, RejectedCharactersBeepAndChangeNothing) {
    Fill(2, 2, {{"keep"}});
    sheet.SelectCell(2, 2);
    // Several of these codes sit just outside an accepted run of ASCII: '/' and ':' around the
    // digits, '@' and '[' around the capitals, '^' before '_' and '{' after 'z'. The others
    // include Tab (9), Escape (27) and a code above ASCII (233).
    for (int code : std::initializer_list<int>{'!', '*', '/', ':', '=', '@', '[', '^', '{', '~', 9, 27, 233})
        sheet.KeyPress(code);
    EXPECT_EQ(cell(2, 2), "keep");
    // One beep for each of the 13 codes. The snapshots checked below stop at ten, the limit of the
    // undo stack.
    EXPECT_EQ(ui.Count(opt::test::Event::Type::Beep), 13);
    EXPECT_FALSE(sheet.Record().Changed);
    // The fresh entry took its snapshot before the first key was refused.
    EXPECT_EQ(sheet.Undo().Count(), 10);
}

TEST_F(Typing, AcceptsTheCharactersOfNumbersAndLabels) {
    sheet.SelectCell(2, 2);
    // '_' and '`' lie directly before 'a' in ASCII, so they mark the lower edge of the run that
    // ends at 'z'.
    Type("Ab_`z -1.5e+3,");
    EXPECT_EQ(cell(2, 2), "Ab_`z -1.5e+3,");
}

TEST_F(Typing, EnterMovesPastTheSelectionUnlessAtTheLastColumn) {
    Select(3, 4, 1, 2);
    // The current cell is put at the left edge of the selection, so that moving one past the
    // selection (column 3) differs from moving one past the current cell (column 2).
    grid().SetCurrent(4, 1);
    Type("5\r");
    EXPECT_EQ(grid().Row(), 4);
    EXPECT_EQ(grid().Col(), 3);
    // The old block of rows 3 to 4 is gone: the selection shrinks to the single cell reached.
    EXPECT_EQ(grid().Selection(), (CellBlock{4, 4, 3, 3}));
    EXPECT_TRUE(sheet.FreshEntry());

    // Cleared so that the check below sees what Enter does alone, with no character typed before
    // it.
    sheet.Record().Changed = false;
    Type("\r");  // column 3 is the last one
    EXPECT_EQ(grid().Col(), 3);
    EXPECT_TRUE(sheet.Record().Changed);
    EXPECT_TRUE(sheet.FreshEntry());
}

// Whatever moves the current cell or changes its text, the edit box shows
// the current cell, so that editing in the box never writes a stale text
// into another cell; showing it does not mark the sheet changed.
TEST_F(Typing, TheEditBoxAlwaysShowsTheCurrentCell) {
    // The row and column are where the current cell must be after the action, and the shown text
    // must stand both in the edit box and in that cell.
    struct Case {
        const char* what;
        std::function<void()> act;
        int row, col;
        const char* shown;
    };
    // Pasting two cells leaves the current cell on the last one filled, (2, 3). Freezing the
    // headings from row 1 pushes the current cell down to row 2, out of the frozen row.
    const Case cases[] = {
        {"typing", [&] { Type("9"); }, 2, 2, "9"},
        {"typing more", [&] { Type("95"); }, 2, 2, "95"},
        {"Enter", [&] { Type("9\r"); }, 2, 3, "next"},
        {"an arrow key", [&] { Select(3, 3, 2, 2); }, 3, 2, "below"},
        {"Undo", [&] { Type("9"); sheet.PopUndo(); }, 2, 2, "old"},
        {"Delete", [&] { sheet.DeleteCells(); }, 2, 2, ""},
        {"Paste", [&] { clipboard = "p\tq\n"; sheet.Paste(); }, 2, 3, "q"},
        {"freezing the headings", [&] { sheet.SelectCell(1, 2); sheet.FreezeHeadings(); }, 2, 2, "old"},
    };
    for (const Case& c : cases) {
        // The texts and the current cell are put back before each case, since the cases before it
        // have typed, deleted or pasted over them.
        Fill(2, 2, {{"old", "next"}, {"below"}});
        sheet.SelectCell(2, 2);
        sheet.Record().Changed = false;
        c.act();
        EXPECT_EQ(grid().Row(), c.row) << c.what;
        EXPECT_EQ(grid().Col(), c.col) << c.what;
        EXPECT_EQ(sheet.EditBox().Text, c.shown) << c.what;
        EXPECT_EQ(cell(c.row, c.col), c.shown) << c.what;
    }
    // Arrow keys and clicks alone do not mark the sheet changed.
    Fill(2, 2, {{"old", "next"}, {"below"}});
    sheet.Record().Changed = false;
    Select(3, 3, 2, 2);
    EXPECT_FALSE(sheet.Record().Changed);
    // Editing in the box after a move edits the cell now current.
    sheet.EditBoxTyped("below!");
    EXPECT_EQ(cell(3, 2), "below!");
    EXPECT_EQ(cell(2, 2), "old");
}

TEST_F(Typing, AngleBracketsNarrowAndWidenTheSelectedColumns) {
    Select(2, 2, 2, 3);
    grid().SetColWidth(2, 1000);
    grid().SetColWidth(3, 40);
    Type(">");
    // Each key changes every selected column by 50 on its own: column 2 goes 1000, 1050, 1000,
    // 950, and column 3 goes 40, 90, 40 and then stays.
    EXPECT_EQ(grid().ColWidth(2), 1050);
    EXPECT_EQ(grid().ColWidth(3), 90);
    Type("<<");
    EXPECT_EQ(grid().ColWidth(2), 950);
    EXPECT_EQ(grid().ColWidth(3), 90 - 50);  // 40 - 50 would not stay positive
    // A width key ends the fresh state although it writes no text, and it takes no snapshot, so
    // undo does not bring widths back.
    EXPECT_FALSE(sheet.FreshEntry());
    EXPECT_EQ(sheet.Undo().Count(), 0);
}

TEST_F(Typing, TheEleventhSnapshotDropsTheOldestAndTenUndosEmptyTheStack) {
    for (int i = 0; i < 11; ++i) {
        // The entries go round rows 2, 3 and 4. Selecting a cell starts a fresh entry each time,
        // which gives eleven snapshots, one more than the stack holds.
        sheet.SelectCell(2 + i % 3, 2);
        Type(std::to_string(i));
    }
    EXPECT_EQ(sheet.Undo().Count(), 10);
    for (int i = 0; i < 10; ++i) sheet.PopUndo();
    EXPECT_EQ(sheet.Undo().Count(), 0);
    EXPECT_FALSE(sheet.UndoEnabled());
    // Entries 1 to 10 are undone in reverse; entry 0 (its snapshot dropped) stays.
    EXPECT_EQ(cell(2, 2), "0");
    // Entry 1 was the first in row 3 and entry 2 the first in row 4. Their snapshots are still
    // held, so both cells return to empty.
    EXPECT_EQ(cell(3, 2), "");
    EXPECT_EQ(cell(4, 2), "");
}

TEST_F(Typing, UndoKeepsTheCurrentCellAndStretchesTheSelectionFromTheBlock) {
    sheet.SelectCell(2, 2);
    Type("1");
    Select(5, 6, 3, 3);
    sheet.PopUndo();
    EXPECT_EQ(cell(2, 2), "");
    EXPECT_EQ(grid().Row(), 5);
    // The block starts at the restored cell (2, 2) and ends at the last row and column of the
    // former selection, 6 and 3.
    EXPECT_EQ(grid().Selection(), (CellBlock{2, 6, 2, 3}));
}

TEST_F(Typing, ASnapshotOutsideTheGridRestoresNothingButIsDropped) {
    sheet.SelectCell(17, 3);
    Type("x");
    // The grid shrinks after the snapshot of row 17 was taken. Undo must neither write there nor
    // enlarge the grid again.
    grid().SetRows(10);
    sheet.PopUndo();
    EXPECT_EQ(sheet.Undo().Count(), 0);
    EXPECT_EQ(grid().Rows(), 10);
}

TEST_F(Typing, DisabledUndoTakesNoSnapshotAndRestoresNothing) {
    sheet.SelectCell(2, 2);
    Type("1");
    sheet.ToggleDisableUndo();
    sheet.SelectCell(3, 2);
    Type("2");
    // The one snapshot is that of the "1" typed before undo was switched off. Switching off keeps
    // the stack, so the undo after switching on again can still use it.
    EXPECT_EQ(sheet.Undo().Count(), 1);
    sheet.PopUndo();
    EXPECT_EQ(cell(2, 2), "1");
    EXPECT_EQ(sheet.Undo().Count(), 1);
    sheet.ToggleDisableUndo();
    sheet.PopUndo();
    EXPECT_EQ(cell(2, 2), "");
}

TEST_F(Typing, ScientificThenNoFormatting) {
    Fill(1, 1, {{"", "Cost"}, {"x1", "123.5"}, {"x2", "0"}});
    sheet.NumberFormatScientific();
    EXPECT_EQ(store.FormatPicture, "0.000000E+00");
    EXPECT_EQ(store.FormatCode, "");
    EXPECT_EQ(cell(2, 2), "1.235000E+02");
    // A zero stays as it is instead of becoming 0.000000E+00.
    EXPECT_EQ(cell(3, 2), "0");
    EXPECT_EQ(cell(1, 2), "Cost");
    EXPECT_EQ(grid().ColAlignment(2), Align::Right);
    // Twelve characters, the length of both the picture and 1.235000E+02, at 105 each plus 32 make
    // 1292.
    EXPECT_EQ(grid().ColWidth(2), 12 * 105 + 32);
    sheet.NumberFormatNone();
    EXPECT_EQ(cell(2, 2), "123.5");
    EXPECT_EQ(grid().ColWidth(2), 21 * 105);
    EXPECT_TRUE(sheet.Record().Changed);
}

TEST_F(Typing, DecimalAsksThroughTheValueDialog) {
    Fill(2, 2, {{"2.6", "0.3"}, {"Cost", "1.5kg"}});
    AnswerDialog(4, 0);
    sheet.NumberFormatDecimal();
    // An assertion that ends the test here, because the next lines index the list.
    ASSERT_EQ(seenRanges.size(), 1u);
    EXPECT_EQ(seenRanges[0].first, (ValueRange{4, 16}));
    EXPECT_EQ(seenRanges[0].second, (ValueRange{0, 16}));
    EXPECT_EQ(shared.Form2.Caption, "Number Format");
    EXPECT_EQ(shared.Form2.Label1, "Integers");
    EXPECT_EQ(shared.Form2.Label2, "Decimals");
    // The picture has one '#' fewer than the integers asked for: 4 gives three, and 6 below gives
    // five.
    EXPECT_EQ(store.FormatPicture, "###");
    EXPECT_EQ(store.FormatCode, "F0");
    EXPECT_EQ(cell(2, 2), "3");
    // 0.3 rounds to zero, and a picture made of '#' alone shows no digit for zero, so the cell
    // turns empty.
    EXPECT_EQ(cell(2, 3), "");
    EXPECT_EQ(cell(3, 2), "Cost");
    // The text begins with a number, so it is formatted by that number: 1.5 rounds to 2 and the
    // "kg" is lost.
    EXPECT_EQ(cell(3, 3), "2");

    AnswerDialog(6, 12);
    sheet.NumberFormatDecimal();
    EXPECT_EQ(store.FormatPicture, "#####.000000000000");
    // The picture carries all 12 decimals, but the digit in the code stops at 9.
    EXPECT_EQ(store.FormatCode, "F9");
}

// A format sets each column as wide as the widest of its picture, its
// formatted numbers and its heading, so that headings are never cut.
TEST_F(Typing, FormattedColumnsFitTheirHeadingsAndNumbers) {
    Fill(1, 2, {{"A much longer heading", "B"}, {"1.5", "123456789.25"}});
    sheet.FreezeBoth();
    struct Case {
        const char* what;
        std::function<void()> format;
        int widthOf2, widthOf3;  // in characters of 105 twips
    };
    // The long heading has 21 characters. The large number takes 12 in both formats: 1.234568E+08,
    // or nine digits, the point and two decimals.
    const Case cases[] = {
        {"Scientific", [&] { sheet.NumberFormatScientific(); }, 21, 12},
        {"Decimal 4, 2", [&] { AnswerDialog(4, 2); sheet.NumberFormatDecimal(); }, 21, 12},
        {"No formatting", [&] { sheet.NumberFormatNone(); }, 21, 21},
    };
    // The cells are not refilled between cases, so each format starts from the texts the one
    // before left.
    for (const Case& c : cases) {
        c.format();
        EXPECT_GE(grid().ColWidth(2), c.widthOf2 * 105) << c.what;
        EXPECT_GE(grid().ColWidth(3), c.widthOf3 * 105) << c.what;
        EXPECT_GE(grid().ColWidth(2), sheet.TextWidth(grid().Cell(1, 2))) << c.what;
        EXPECT_GE(grid().ColWidth(3), sheet.TextWidth(grid().Cell(2, 3))) << c.what;
    }
}

TEST_F(Typing, CancelledDecimalChangesNothing) {
    store.FormatPicture = "###";
    store.FormatCode = "F0";
    Fill(2, 2, {{"2.6"}});
    CancelDialog();
    sheet.NumberFormatDecimal();
    EXPECT_EQ(store.FormatCode, "F0");
    // With the stored format F0 applied again the cell would read "3", so the unchanged text shows
    // that cancelling formats nothing.
    EXPECT_EQ(cell(2, 2), "2.6");
    EXPECT_FALSE(shared.DialogCancelled);
    EXPECT_FALSE(sheet.Record().Changed);
}

TEST_F(Typing, FrozenTitlesAreNotFormatted) {
    Fill(1, 1, {{"7", "8"}, {"9", "10.5"}});
    sheet.FreezeBoth();
    sheet.NumberFormatScientific();
    // Row 1 and column 1 are frozen, so their numbers count as titles and only (2, 2) changes.
    EXPECT_EQ(cell(1, 2), "8");
    EXPECT_EQ(cell(2, 1), "9");
    EXPECT_EQ(cell(2, 2), "1.050000E+01");
    sheet.FreezeBoth();  // neither frozen: labels beginning with a number are formatted too
    sheet.NumberFormatScientific();
    EXPECT_EQ(cell(1, 2), "8.000000E+00");
    EXPECT_EQ(cell(2, 1), "9.000000E+00");
}

}  // namespace
}  // namespace opt::sheet::test
