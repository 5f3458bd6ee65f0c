// File > Open and its Input Files dialog: the dialog's boxes and checks, and
// what the command does with each way a load can end.
#include "SheetFileBytes.h"
#include "SheetFilesFixture.h"

namespace opt::sheet::test {
namespace {

using opt::test::Event;
using namespace opt::test;  // WK1 record builders

class OpenTest : public SheetFilesFixture {};

// Row 0 and column 0 of the worksheet hold the labels, so the two numbers form a matrix of 2 x 1.
// The grid lies one further on: its cell (2, 2) shows the worksheet's cell (1, 1), the first
// number.
TEST_F(OpenTest, OneWorksheetNamesTheSheetAndEnablesSave) {
    const std::string name = Write("one.wk1", Bof() + LabelRecord(0, 1, "A") + LabelRecord(1, 0, "r") +
                                                  NumberRecord(1, 1, 3) + NumberRecord(2, 1, 4) + Eof());
    OpenWith({name});
    files.Open(sheet);

    EXPECT_EQ(fileInShown, 1);
    // Comparing the whole list also shows that Save was switched exactly once.
    EXPECT_EQ(saveEnabled, std::vector<bool>{true});
    EXPECT_EQ(sheet.Caption(), name);
    EXPECT_EQ(sheet.Record().FileName, name);
    EXPECT_FALSE(sheet.Record().Untitled);
    EXPECT_FALSE(sheet.Record().Changed);
    EXPECT_EQ(store.Run.OutputPath, name);
    EXPECT_EQ(sheet.StatusText(), "Matrix size: 2 x 1");
    EXPECT_EQ(grid().Row(), 2);
    EXPECT_EQ(grid().Col(), 2);
    EXPECT_EQ(sheet.EditBox().Text, "3");
    EXPECT_EQ(store.StatusCode, 0);
    // Save writes the sheet back as the worksheet it came from.
    const SaveKinds& kinds = sheet.Record().Kinds;
    EXPECT_TRUE(kinds.Wk1);
    EXPECT_FALSE(kinds.Text || kinds.Dif || kinds.Csv || kinds.Xlsx || kinds.Ods || kinds.Mps || kinds.LpModel);
}

// The columns of the second file are joined to the right of the first, so its value 2 lands in row
// 1, column 2. The caption shows the first name, but the sheet stays untitled because no single
// file holds the merged data.
TEST_F(OpenTest, SeveralFilesLeaveTheSheetUntitledWithSaveDisabled) {
    const std::string a = Write("a.txt", TextFile({{"", "x"}, {"r", "1"}}));
    const std::string b = Write("b.txt", TextFile({{"", "y"}, {"", "2"}}));
    OpenWith({a, b});
    files.Open(sheet);
    EXPECT_EQ(saveEnabled, std::vector<bool>{false});
    EXPECT_TRUE(sheet.Record().Untitled);
    EXPECT_EQ(sheet.Caption(), a);
    EXPECT_EQ(cell(1, 2), "2");
}

// Save As gives a merged sheet a file of its own: Save is enabled again and
// saves there without a dialog.
TEST_F(OpenTest, SaveAsOnAMergedSheetMakesSaveWriteToItsFile) {
    const std::string a = Write("a.txt", TextFile({{"", "x"}, {"r", "1"}}));
    const std::string b = Write("b.txt", TextFile({{"", "y"}, {"", "2"}}));
    OpenWith({a, b});
    files.Open(sheet);
    // The name is given without an extension, and the first flag selects the text format, which
    // adds .txt.
    SaveAsWith(dir.File("merged"), true, false, false);
    files.SaveAs(sheet);
    EXPECT_EQ(saveEnabled, (std::vector<bool>{false, true}));
    EXPECT_EQ(sheet.Record().FileName, dir.File("merged.txt"));

    // Grid cell (2, 3) is matrix cell (1, 2), which held the 2 from the second file. The typed 7
    // replaces it and marks the sheet as changed.
    sheet.SelectCell(2, 3);
    sheet.KeyPress('7');
    ASSERT_TRUE(sheet.Record().Changed);
    files.Save(sheet);
    EXPECT_EQ(fileOutShown, 1);  // no second dialog
    EXPECT_FALSE(sheet.Record().Changed);
    // A line of the text format holds row, column and value, so this one is row 1, column 2 with
    // the new value.
    EXPECT_NE(TempDir::Read(dir.File("merged.txt")).find(" 1 , 2 ,7\r\n"), std::string::npos);
}

// There are two places to back out. The first Open ends in the dialog itself; the second passes
// the dialog and is stopped at the question about unsaved changes. In both cases the cells, the
// cursor and the Changed mark have to survive.
TEST_F(OpenTest, CancellingTheDialogOrTheSaveQuestionChangesNothing) {
    grid().SetCell(3, 2, "typed");
    grid().SetCell(4, 3, "here");
    sheet.SelectCell(4, 3);
    // Without this mark the second Open would not ask about saving.
    sheet.Record().Changed = true;
    files.Open(sheet);  // the dialog is cancelled
    EXPECT_EQ(fileInShown, 1);
    EXPECT_TRUE(shared.DialogCancelled);

    const std::string a = Write("a.txt", TextFile({{"", "x"}}));
    OpenWith({a});
    ui.answers = {Answer::Cancel};
    files.Open(sheet);
    EXPECT_EQ(ui.LastMessage().text, "The file has changed.\r\rSave it now?");
    // The dialog was accepted this time, so its flag is false although the command as a whole was
    // cancelled.
    EXPECT_FALSE(shared.DialogCancelled);
    EXPECT_EQ(grid().Cell(3, 2), "typed");
    EXPECT_EQ(grid().Row(), 4);
    EXPECT_EQ(grid().Col(), 3);
    EXPECT_EQ(sheet.EditBox().Text, "here");  // the edit box still shows the current cell
    EXPECT_TRUE(sheet.Record().Changed);
    EXPECT_TRUE(saveEnabled.empty());
}

// The header announces 5 columns and 2000 rows. The rows are cut to the limit of 1024, and the
// grid adds two to each number, giving 1026 rows and 7 columns. The dialog's size boxes take over
// the same limited numbers.
TEST_F(OpenTest, ARefusedDifFileSizesTheGridByItsHeader) {
    const std::string bad = Write("bad.dif", DifFile(5, 2000, {}, "TEXT"));
    OpenWith({bad});
    files.Open(sheet);
    EXPECT_EQ(grid().Rows(), 1026);
    EXPECT_EQ(grid().Cols(), 7);
    EXPECT_EQ(files.FileIn.SizeValue(InputFilesDialog::Rows), 1024);
    EXPECT_EQ(files.FileIn.SizeValue(InputFilesDialog::Columns), 5);
    EXPECT_EQ(store.StatusCode, 0);
    EXPECT_TRUE(sheet.Record().Untitled);
}

// The first line is read into row 1, column 1 before the second one fails, and that cell is kept.
// The sheet gets no file name, so a later Save cannot put the partial data over the input file.
TEST_F(OpenTest, AFailedLoadLeavesWhatWasReadInAnUntitledSheet) {
    const std::string bad = Write("bad.txt", "1,1,kept\r\nnot a line\r\n");
    OpenWith({bad});
    files.Open(sheet);
    EXPECT_EQ(ui.LastMessage().title, "Spreadsheet Error 1");
    EXPECT_EQ(cell(1, 1), "kept");
    EXPECT_TRUE(sheet.Record().Untitled);
    EXPECT_TRUE(sheet.Record().FileName.empty());
    EXPECT_EQ(sheet.Caption(), "Spreadsheet  0");
    EXPECT_TRUE(saveEnabled.empty());
    // The error has been reported to the user by now, so the status is back at 0 for the next
    // command.
    EXPECT_EQ(store.StatusCode, 0);
}

// The Input Files dialog on its own.
class FileInTest : public SheetFilesFixture {
protected:
    // Refers to the dialog that the Open command itself uses, so the tests run on the same object
    // and state.
    InputFilesDialog& dialog = files.FileIn;
    bool Accept() { return dialog.Accept(store, ui, shared); }
    void Names(std::array<std::string, 4> names) { dialog.NameBoxes = names; }
};

// Blanks around a name are trimmed and empty boxes closed up before the files are looked for.
// LastInput is the index of the last name, so two files give 1. The endings .txt and .TXT count as
// alike.
TEST_F(FileInTest, NamesMoveToTheFrontAndMustAllExist) {
    const std::string a = Write("a.txt", "");
    const std::string b = Write("b.TXT", "");
    Names({"", " " + a + " ", "", b});
    EXPECT_TRUE(Accept());
    EXPECT_EQ(dialog.NameBoxes, (std::array<std::string, 4>{a, b, "", ""}));
    EXPECT_EQ(store.Run.LastInput, 1);
    EXPECT_FALSE(shared.DialogCancelled);

    Names({a, dir.File("missing.txt"), "", ""});
    EXPECT_FALSE(Accept());
    EXPECT_EQ(ui.LastMessage().text, "File: " + dir.File("missing.txt") + " does not exist.");
    // The focus goes to the box with the missing file, counted from 0.
    EXPECT_EQ(ui.LastFocus(), "txtInput(1)");
}

// The focus goes to the box whose ending differs. In the last case c.WK1 still matches wk1, so box
// 3 with d.txt is the one refused.
TEST_F(FileInTest, AllFilesMustEndAlike) {
    const struct {
        std::vector<std::string> names;
        bool accepted;
    } cases[] = {
        {{"a.txt", "b.dif"}, false},
        {{"a.csv", "b.csv"}, true},
        {{"a.wk1", "b.wk1", "c.WK1", "d.txt"}, false},
    };
    for (const auto& c : cases) {
        std::array<std::string, 4> names;
        // The files are created because a missing one would be refused for that reason instead.
        for (std::size_t i = 0; i < c.names.size(); ++i) names[i] = Write(c.names[i], "");
        Names(names);
        // Clearing the events keeps a message from an earlier case out of the checks below.
        ui.events.clear();
        EXPECT_EQ(Accept(), c.accepted) << c.names.back();
        if (c.accepted) continue;
        EXPECT_EQ(ui.LastMessage().text, "Can not mix input files of *.TXT, *.DIF or *.WK1 types.");
        EXPECT_EQ(ui.LastMessage().title, "File Error");
        EXPECT_EQ(ui.LastFocus(), "txtInput(" + std::to_string(c.names.size() - 1) + ")");
    }
}

// A box holding just a blank counts as empty. LastInput is then -1, the index before the first
// file.
TEST_F(FileInTest, NoNameBeepsAndWarns) {
    Names({" ", "", "", ""});
    EXPECT_FALSE(Accept());
    EXPECT_EQ(ui.Count(Event::Type::Beep), 1);
    EXPECT_EQ(ui.LastMessage().text, "Enter input-file name(s).");
    EXPECT_EQ(ui.LastMessage().title, "File Error");
    EXPECT_EQ(ui.LastFocus(), "txtInput(0)");
    EXPECT_EQ(store.Run.LastInput, -1);
}

// Empty text and 0 both become 1, and larger numbers are cut to 1024. The text 99999999999 does
// not fit in 32 bits, so the limit has to hold for numbers of that length too.
TEST_F(FileInTest, SizeBoxesStayWithinOneTo1024) {
    const std::pair<std::string, std::string> cases[] = {
        {"5000", "1024"}, {"", "1"}, {"0", "1"}, {"0012", "12"}, {"99999999999", "1024"}, {"300", "300"}};
    for (const auto& [typed, shown] : cases) {
        dialog.SetSizeText(InputFilesDialog::Rows, typed);
        EXPECT_EQ(dialog.SizeText(InputFilesDialog::Rows), shown) << typed;
        EXPECT_EQ(std::to_string(dialog.SizeValue(InputFilesDialog::Rows)), shown);
    }
    dialog.SetSizeValue(InputFilesDialog::Columns, 77);
    EXPECT_EQ(dialog.SizeText(InputFilesDialog::Columns), "77");
    EXPECT_TRUE(InputFilesDialog::TakesKey('7'));
    EXPECT_TRUE(InputFilesDialog::TakesKey(8));
    EXPECT_FALSE(InputFilesDialog::TakesKey('-'));

    // Activating the dialog fills its boxes from the store and applies the same limits, so 0 shows
    // as 1 and 2000 as 1024.
    store.SheetRowCount = 0;
    store.SheetColCount = 2000;
    dialog.Activate(store, shared);
    EXPECT_EQ(dialog.SizeText(InputFilesDialog::Rows), "1");
    EXPECT_EQ(dialog.SizeText(InputFilesDialog::Columns), "1024");
    EXPECT_EQ(store.ActiveWindow, "FileIn");

    const std::string a = Write("a.txt", "");
    Names({a, "", "", ""});
    dialog.SetSizeText(InputFilesDialog::Rows, "40");
    dialog.SetSizeText(InputFilesDialog::Columns, "30");
    // Accepting the dialog writes the sizes back to the store, so the store holds 40 and 30 from
    // here on.
    EXPECT_TRUE(Accept());
    EXPECT_EQ(store.SheetRowCount, 40);
    EXPECT_EQ(store.SheetColCount, 30);
}

// Dropping label 3 on label 0 exchanges the two names and leaves those between them in place.
TEST_F(FileInTest, DraggingALabelSwapsTwoNamesAndBrowseFollowsTheFirstName) {
    Names({"one.dif", "two", "three", "four.wk1"});
    dialog.DropLabel(3, 0);
    EXPECT_EQ(dialog.NameBoxes, (std::array<std::string, 4>{"four.wk1", "two", "three", "one.dif"}));
    const std::pair<std::string, int> filters[] = {
        {"a.TXT", 1}, {"a.dif", 2}, {"a.wk1", 3}, {"a.prn", 0}, {"", 0}, {"/x.y/a", 0}};
    for (const auto& [name, index] : filters) {
        // The filter depends on the ending of the first name, in capitals or not. An unknown or
        // missing ending gives 0, and the point in the folder x.y does not count as one.
        dialog.NameBoxes[0] = name;
        EXPECT_EQ(dialog.BrowseFilterIndex(), index) << name;
    }
    store.Run.InputFiles = {"p", "q", "r", ""};
    dialog.ShowInputFiles(store);
    EXPECT_EQ(dialog.NameBoxes, (std::array<std::string, 4>{"p", "q", "r", ""}));
}

}  // namespace
}  // namespace opt::sheet::test
