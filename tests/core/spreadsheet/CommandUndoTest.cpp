// One Undo takes back each command that changes many cells or the sheet's
// shape: Delete, Cut, Erase, the number formats, inserting and deleting rows
// and columns.
#include "SheetFixture.h"

namespace opt::sheet::test {
namespace {

// Everything of the grid that Undo should put back: size, texts, looks.
struct GridPicture {
    int Rows = 0;
    int Cols = 0;
    std::vector<std::string> Texts;
    std::vector<int> Widths;
    std::vector<Align> Alignments;

    explicit GridPicture(const Grid& grid) : Rows(grid.Rows()), Cols(grid.Cols()) {
        for (int r = 0; r < grid.Rows(); ++r)
            for (int c = 0; c < grid.Cols(); ++c) Texts.push_back(grid.Cell(r, c));
        for (int c = 0; c < grid.Cols(); ++c) {
            Widths.push_back(grid.ColWidth(c));
            Alignments.push_back(grid.ColAlignment(c));
        }
    }
    bool operator==(const GridPicture& o) const {
        return Rows == o.Rows && Cols == o.Cols && Texts == o.Texts && Widths == o.Widths &&
               Alignments == o.Alignments;
    }
};

class CommandUndo : public SheetFixture {
protected:
    CommandUndo() { Prepare(); }
    // A 16 x 2 sheet without frozen titles, holding labels and numbers.
    void Prepare() {
        if (sheet.HeadingsTicked()) sheet.FreezeHeadings();
        if (sheet.StubsTicked()) sheet.FreezeStubs();
        grid().SetRows(18);
        grid().SetCols(4);
        grid().ClearBlock({1, 17, 1, 3});
        sheet.NumberHeadings();
        sheet.ShowMatrixSize();
        for (int c = 1; c < 4; ++c) {
            grid().SetColWidth(c, Grid::DefaultColumnWidth);
            grid().SetColAlignment(c, Align::Left);
        }
        Fill(1, 1, {{"", "Cost", "Time"},
                    {"x1", "0.123456", "0.3"},
                    {"x2", "12 apples", "-2.6"},
                    {"x3", "", "4"},
                    {"x4", "7", "Labour hours"}});
        grid().SetColWidth(2, 900);
        grid().SetColWidth(3, 1500);
        grid().SetColAlignment(3, Align::Right);
    }
};

TEST_F(CommandUndo, OneUndoRestoresTheSheetAfterEachCommand) {
    const struct Case {
        const char* name;
        std::function<void()> command;
        int snapshots = 1;  // the edit box takes one of its own when it gets the focus
    } cases[] = {
        {"Delete", [this] { Select(2, 4, 2, 3), sheet.DeleteCells(); }},
        {"Delete in the edit box",
         [this] { sheet.SelectCell(2, 2), sheet.EditBoxFocusIn(), sheet.DeleteCells(); }, 2},
        {"Cut", [this] { Select(1, 5, 1, 3), sheet.Cut(); }},
        {"Erase", [this] { sheet.Record().Changed = false, sheet.Erase(); }},
        {"Erase with frozen titles",
         [this] { sheet.FreezeBoth(), sheet.Record().Changed = false, sheet.Erase(); }},
        {"Scientific", [this] { sheet.NumberFormatScientific(); }},
        {"Decimal 4/0", [this] { AnswerDialog(4, 0), sheet.NumberFormatDecimal(); }},
        {"Decimal 6/2", [this] { AnswerDialog(6, 2), sheet.NumberFormatDecimal(); }},
        {"Insert rows and columns",
         [this] { sheet.SelectCell(3, 2), AnswerDialog(2, 3), sheet.InsertRowsCols(); }},
        {"Insert with frozen titles",
         [this] {
             sheet.FreezeBoth(), sheet.SelectCell(2, 2), AnswerDialog(1, 1), sheet.InsertRowsCols();
         }},
        {"Delete rows and columns",
         [this] { sheet.SelectCell(2, 2), AnswerDialog(2, 1), sheet.DeleteRowsCols(); }},
        {"Delete the stubs column and the headings row",
         [this] { sheet.SelectCell(1, 1), AnswerDialog(1, 1), sheet.DeleteRowsCols(); }},
        {"Delete columns only",
         [this] { sheet.SelectCell(3, 3), AnswerDialog(0, 1), sheet.DeleteRowsCols(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prepare();
        sheet.SelectCell(2, 2);
        sheet.Record().Changed = true;
        const GridPicture before(grid());
        const int count = std::min(sheet.Undo().Count() + c.snapshots, UndoStack::Slots);
        c.command();
        ASSERT_FALSE(GridPicture(grid()) == before);
        EXPECT_EQ(sheet.Undo().Count(), count);
        EXPECT_TRUE(sheet.UndoEnabled());
        sheet.EditBoxFocusOut();
        sheet.PopUndo();
        EXPECT_TRUE(GridPicture(grid()) == before);
        EXPECT_EQ(sheet.StatusText(), "Matrix size: 16 x 2");
        EXPECT_TRUE(sheet.Record().Changed);
    }
}

// The number formats keep the results they had (0.3 becomes empty under
// Decimal 4/0); Undo brings the stored values back.
TEST_F(CommandUndo, AFormatKeepsItsResultAndUndoBringsBackTheValues) {
    AnswerDialog(4, 0);
    sheet.NumberFormatDecimal();
    EXPECT_EQ(cell(2, 3), "");
    EXPECT_EQ(cell(2, 2), "");
    EXPECT_EQ(cell(3, 3), "-3");
    sheet.NumberFormatScientific();
    sheet.PopUndo();
    sheet.PopUndo();
    EXPECT_EQ(cell(2, 2), "0.123456");
    EXPECT_EQ(cell(2, 3), "0.3");
    EXPECT_EQ(cell(3, 2), "12 apples");
}

// A command's snapshot does not outlive a change of the sheet's size: after
// a Resize, Undo of an Insert restores nothing, and the entry is dropped.
TEST_F(CommandUndo, AShapeSnapshotRestoresNothingOnceTheSizeChanged) {
    sheet.SelectCell(3, 2);
    AnswerDialog(2, 0);
    sheet.InsertRowsCols();
    AnswerDialog(30, 2);
    sheet.Resize();
    sheet.PopUndo();
    EXPECT_EQ(grid().Rows(), 32);
    EXPECT_EQ(sheet.Undo().Count(), 0);
}

TEST_F(CommandUndo, DisabledUndoTakesNoSnapshotOfACommand) {
    sheet.ToggleDisableUndo();
    Select(2, 4, 2, 3);
    sheet.DeleteCells();
    sheet.Erase();
    EXPECT_EQ(sheet.Undo().Count(), 0);
}

// Erase before a load takes no snapshot: Undo never mixes the sheet before
// the load into the files loaded.
TEST_F(CommandUndo, EraseBeforeALoadTakesNoSnapshot) {
    sheet.Record().Changed = false;
    sheet.EraseBeforeLoad();
    EXPECT_EQ(cell(2, 2), "");
    EXPECT_EQ(sheet.Undo().Count(), 0);
}

}  // namespace
}  // namespace opt::sheet::test
