// Copy, Cut and Paste, and the clipboard text routines.
#include "SheetFixture.h"
#include "spreadsheet/ClipboardText.h"

namespace opt::sheet::test {
namespace {

TEST(ClipboardText, AddLineFeedsAfterEveryCr) {
    EXPECT_EQ(AddLineFeeds("a\tb\rc\td"), "a\tb\r\nc\td");
    EXPECT_EQ(AddLineFeeds("a\r\n"), "a\r\n\n");
    EXPECT_EQ(AddLineFeeds(""), "");
}

TEST(ClipboardText, CountsRowsAndFirstLineColumns) {
    struct Case {
        const char* text;
        int rows, cols;
    };
    const Case cases[] = {
        {"1\t2\r\n3\t4\r\n", 2, 1},
        {"abc\r", 1, 0},
        {"a\tb\tc", 0, 2},
        {"a\rb\tc\td\r", 2, 0},
        {"", 0, 0},
        // Line ends of other programs: a lone LF, and CR LF mixed with lone CRs.
        {"Name\tX\tY\nA\t1\t2\nB\t3\t4\n", 3, 2},
        {"a\tb\r\nc\rd\ne", 3, 1},
        {"a\n\n", 2, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RowsToPaste(c.text), c.rows) << c.text;
        EXPECT_EQ(ColsToPaste(c.text), c.cols) << c.text;
    }
}

using Clipboard = SheetFixture;

TEST_F(Clipboard, CopyPutsTheBlockWithCrLfBetweenRows) {
    Fill(2, 1, {{"a", "b", "c"}, {"d", "e", "f"}});
    Select(2, 3, 1, 3);
    sheet.Copy();
    EXPECT_EQ(clipboard, "a\tb\tc\r\nd\te\tf");
}

TEST_F(Clipboard, CopyFromTheEditBoxTakesItsSelectedText) {
    grid().SetCell(2, 2, "hello");
    sheet.SelectCell(2, 2);
    sheet.EditBoxFocusIn();
    sheet.EditBoxSelect(1, 3);
    sheet.Copy();
    EXPECT_EQ(clipboard, "ell");
}

TEST_F(Clipboard, PasteWritesCellByCellAndSnapshotsOneRowMore) {
    Fill(2, 2, {{"p", "q"}, {"r", "s"}, {"t", "u"}});
    clipboard = "1\t2\r\n3\t4\r\n";
    sheet.SelectCell(2, 2);
    sheet.Paste();
    EXPECT_EQ(cell(2, 2), "1");
    EXPECT_EQ(cell(2, 3), "2");
    EXPECT_EQ(cell(3, 2), "3");
    EXPECT_EQ(cell(3, 3), "4");
    EXPECT_EQ(cell(4, 2), "t");
    EXPECT_EQ(sheet.Undo().Entry(9).Block, (CellBlock{2, 4, 2, 3}));
    // The pasted block is selected, the current cell on its last cell, which
    // the edit box shows.
    EXPECT_EQ(grid().Row(), 3);
    EXPECT_EQ(grid().Col(), 3);
    EXPECT_EQ(grid().Selection(), (CellBlock{2, 3, 2, 3}));
    EXPECT_EQ(sheet.EditBox().Text, "4");
    EXPECT_TRUE(sheet.Record().Changed);
    EXPECT_TRUE(ui.Messages().empty());

    sheet.PopUndo();
    EXPECT_EQ(cell(2, 2), "p");
    EXPECT_EQ(cell(3, 3), "s");
}

// The block A1:C3 as other programs put it on the clipboard: TAB between
// cells, and rows ending in LF (the spreadsheet programs of Linux desktops,
// with a final LF), in CR LF, in lone CRs, or without a final line end.
TEST_F(Clipboard, EveryKindOfLineEndEndsARow) {
    const char* const texts[] = {
        "Name\tX\tY\nA\t1\t2\nB\t3\t4\n",
        "Name\tX\tY\r\nA\t1\t2\r\nB\t3\t4\r\n",
        "Name\tX\tY\rA\t1\t2\rB\t3\t4\r",
        "Name\tX\tY\nA\t1\t2\r\nB\t3\t4",
    };
    const std::vector<std::vector<std::string>> block = {{"Name", "X", "Y"}, {"A", "1", "2"}, {"B", "3", "4"}};
    for (const char* text : texts) {
        Fill(1, 1, {{"p", "p", "p"}, {"p", "p", "p"}, {"p", "p", "p"}, {"keep", "keep", "keep"}});
        clipboard = std::string(text);
        sheet.SelectCell(1, 1);
        sheet.Paste();
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) EXPECT_EQ(cell(1 + r, 1 + c), block[r][c]) << text << " at " << r << "," << c;
        // A final line end adds no empty row: the row under the block keeps its cells.
        EXPECT_EQ(cell(4, 1), "keep") << text;
        EXPECT_EQ(grid().Row(), 3) << text;  // on the last cell written
        EXPECT_EQ(grid().Col(), 3) << text;
        EXPECT_EQ(sheet.Undo().Entry(9).Block, (CellBlock{1, 4, 1, 3})) << text;
    }
}

TEST_F(Clipboard, PasteOfAWordWithoutLineEndFillsOneCell) {
    clipboard = "abc";
    sheet.SelectCell(3, 2);
    sheet.Paste();
    EXPECT_EQ(cell(3, 2), "abc");
    EXPECT_EQ(cell(4, 2), "");
}

TEST_F(Clipboard, PasteIsClippedToTheGrid) {
    std::string block;
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 5; ++c) block += std::to_string(r) + std::to_string(c) + (c < 4 ? "\t" : "\r\n");
    }
    clipboard = block;
    sheet.SelectCell(16, 2);
    sheet.Paste();
    EXPECT_EQ(grid().Rows(), 18);
    EXPECT_EQ(grid().Cols(), 4);
    EXPECT_EQ(cell(16, 2), "00");
    EXPECT_EQ(cell(16, 3), "01");
    EXPECT_EQ(cell(17, 2), "10");
    EXPECT_EQ(cell(17, 3), "11");
    EXPECT_EQ(sheet.Undo().Entry(9).Block, (CellBlock{16, 17, 2, 3}));
    // The user is told what the sheet's edge cut off.
    EXPECT_EQ(ui.LastMessage().text, "Left out of the paste, beyond the sheet's edge: 3 rows and 3 columns of the clipboard.");
    EXPECT_EQ(ui.LastMessage().title, "");
    EXPECT_EQ(ui.LastMessage().icon, Icon::Information);
}

TEST_F(Clipboard, TheLeftOutCountsTakeOneRowOrColumnInTheSingular) {
    const struct {
        const char* text;
        int row, col;
        const char* message;
    } cases[] = {
        {"a\tb\tc\r\n", 2, 2, "Left out of the paste, beyond the sheet's edge: 0 rows and 1 column of the clipboard."},
        {"a\r\nb\r\n", 17, 3, "Left out of the paste, beyond the sheet's edge: 1 row and 0 columns of the clipboard."},
        // A ragged block: its widest row counts.
        {"a\r\nb\tc\td\te\r\n", 2, 2,
         "Left out of the paste, beyond the sheet's edge: 0 rows and 2 columns of the clipboard."},
    };
    for (const auto& c : cases) {
        ui.events.clear();
        clipboard = std::string(c.text);
        sheet.SelectCell(c.row, c.col);
        sheet.Paste();
        EXPECT_EQ(ui.LastMessage().text, c.message) << c.text;
    }
}

// In the edit box, a block from the clipboard does not run into one cell in
// front of its text: it goes into the grid from the current cell, and the
// grid takes the focus to show it selected.
TEST_F(Clipboard, ABlockPastedIntoTheEditBoxGoesIntoTheGrid) {
    Fill(3, 2, {{"Labour hours", "keep"}});
    for (const char* text : {"k1\tk2\r\nk3\tk4\r\n", "k1\tk2\nk3\tk4"}) {
        grid().SetCell(3, 2, "Labour hours");
        sheet.SelectCell(3, 2);
        sheet.EditBoxFocusIn();
        sheet.EditBoxSelect(0, 0);  // the caret at the start, nothing selected
        clipboard = std::string(text);
        sheet.Paste();
        EXPECT_EQ(cell(3, 2), "k1") << text;
        EXPECT_EQ(cell(3, 3), "k2") << text;
        EXPECT_EQ(cell(4, 2), "k3") << text;
        EXPECT_EQ(cell(4, 3), "k4") << text;
        EXPECT_FALSE(sheet.EditBox().Focused) << text;
        EXPECT_EQ(ui.LastFocus(), "Grid1") << text;
        EXPECT_EQ(grid().Selection(), (CellBlock{3, 4, 2, 3})) << text;
        EXPECT_EQ(sheet.EditBox().Text, "k4") << text;
        sheet.PopUndo();
        EXPECT_EQ(cell(3, 2), "Labour hours") << text;
        EXPECT_EQ(cell(3, 3), "keep") << text;
    }
}

TEST_F(Clipboard, TextAfterTheLastTabIsDropped) {
    clipboard = "a\tb\t";
    sheet.SelectCell(2, 1);
    sheet.Paste();
    EXPECT_EQ(cell(2, 1), "a");
    EXPECT_EQ(cell(2, 2), "b");
    EXPECT_EQ(cell(2, 3), "");
}

TEST_F(Clipboard, PasteMarksTheSheetChangedEvenWhenNothingFits) {
    clipboard = "\t\t\t\t\tfar\r";
    sheet.SelectCell(2, 2);
    sheet.Paste();
    EXPECT_TRUE(sheet.Record().Changed);
}

TEST_F(Clipboard, AnEmptyClipboardGivesTheWarning) {
    for (std::optional<std::string> content : {std::optional<std::string>(), std::optional<std::string>("")}) {
        clipboard = content;
        sheet.Paste();
        EXPECT_EQ(ui.LastMessage().text, "Cannot retrieve Clipboard text.");
        EXPECT_EQ(ui.LastMessage().title, "");  // the application's title
        EXPECT_EQ(ui.LastMessage().icon, Icon::Warning);
    }
    EXPECT_FALSE(sheet.Record().Changed);
    EXPECT_EQ(sheet.Undo().Count(), 0);
}

TEST_F(Clipboard, PasteIntoTheEditBoxReplacesItsSelection) {
    grid().SetCell(2, 2, "hello");
    sheet.SelectCell(2, 2);
    sheet.EditBoxFocusIn();
    sheet.EditBoxSelect(1, 3);
    clipboard = "ELL";
    sheet.Paste();
    EXPECT_EQ(sheet.EditBox().Text, "hELLo");
    EXPECT_EQ(cell(2, 2), "hELLo");
    EXPECT_EQ(sheet.EditBox().SelStart, 4u);
    sheet.PopUndo();
    EXPECT_EQ(cell(2, 2), "hello");
}

TEST_F(Clipboard, CutEmptiesTheBlockAndLeavesItsText) {
    Fill(2, 2, {{"a", "b"}});
    Select(2, 2, 2, 3);
    sheet.Cut();
    EXPECT_EQ(clipboard, "a\tb");
    EXPECT_EQ(cell(2, 2), "");
    EXPECT_EQ(cell(2, 3), "");
    EXPECT_TRUE(sheet.Record().Changed);
    // One Undo puts the cut cells back.
    EXPECT_EQ(sheet.Undo().Count(), 1);
    sheet.PopUndo();
    EXPECT_EQ(cell(2, 2), "a");
    EXPECT_EQ(cell(2, 3), "b");
}

TEST_F(Clipboard, ACellHoldingATabComesBackWholeFromUndo) {
    grid().SetCell(2, 2, "a\tb");
    clipboard = "x\r";
    sheet.SelectCell(2, 2);
    sheet.Paste();
    sheet.PopUndo();
    EXPECT_EQ(cell(2, 2), "a\tb");
    EXPECT_EQ(cell(2, 3), "");
}

}  // namespace
}  // namespace opt::sheet::test
