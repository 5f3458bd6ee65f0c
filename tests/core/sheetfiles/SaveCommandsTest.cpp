// File > Save and Save As with the range question and the File Out dialog,
// and the question before a changed window closes.
#include <filesystem>

#include "SheetFilesFixture.h"

namespace opt::sheet::test {
namespace {

namespace fs = std::filesystem;
using opt::test::Event;
using opt::test::TempDir;

class SaveCommandsTest : public SheetFilesFixture {
protected:
    // Runs after the fixture has loaded the sheet and attached its commands. Each test starts with
    // an untitled, changed sheet of 3 x 2 numbers, with headings and stubs around them.
    SaveCommandsTest() {
        MakeSheet(3, 2, {{"", "A", "B"}, {"r1", "1", "2"}, {"r2", "3", "4"}, {"r3", "5", "6"}});
        sheet.Record().Changed = true;
    }
    // The sheet as loaded from `name`: titled, unchanged.
    void Titled(const std::string& name) {
        // Only the name and the untitled mark are set; no file is written. The changed mark from
        // the constructor stays.
        sheet.Record().FileName = name;
        sheet.Record().Untitled = false;
    }
    std::vector<std::string> MessageTexts() const {
        std::vector<std::string> texts;
        for (const Event& e : ui.Messages()) texts.push_back(e.text);
        return texts;
    }
};

// With no range selected the whole sheet is meant, so nothing needs to be asked. An untitled sheet
// has no file to write back to, hence File Out appears even for a plain Save.
TEST_F(SaveCommandsTest, SaveOnAnUntitledSheetGoesToFileOutWithoutTheRangeQuestion) {
    SaveAsWith("data", true, false, false);
    files.Save(sheet);
    EXPECT_EQ(rangeAsked, 0);
    EXPECT_EQ(fileOutShown, 1);
    // The empty corner gets no line, so the file begins with row 1 of column 0. That first line is
    // 12 characters long, line end included.
    EXPECT_EQ(TempDir::Read(dir.File("data.txt")).substr(0, 12), " 1 , 0 ,r1\r\n");
    EXPECT_EQ(sheet.Record().FileName, dir.File("data.txt"));
    EXPECT_FALSE(sheet.Record().Untitled);
    EXPECT_FALSE(sheet.Record().Changed);
    EXPECT_FALSE(sheet.Record().RangeAsked);
    EXPECT_EQ(store.StatusCode, 0);
}

// Save writes the kinds the sheet was loaded from or last saved as, also
// after another window loaded or saved other kinds; the switches other
// windows left stay as they were, for the next "File Out".
TEST_F(SaveCommandsTest, SaveOnATitledSheetWritesBackInItsOwnKindsWithoutADialog) {
    Titled(dir.File("own.wk1"));
    // The three values stand for text, DIF and worksheet, so this sheet owns the last two. The
    // file name has the worksheet's extension; the DIF file is expected beside it under the same
    // base name.
    sheet.Record().Kinds = SaveKinds{false, true, true};
    store.Run.ToTextFile = false;
    store.Run.ToCsvFile = true;  // another window loaded a CSV file
    sheet.SelectCell(3, 2);
    files.Save(sheet);
    EXPECT_EQ(fileOutShown, 0);
    EXPECT_TRUE(fs::exists(dir.File("own.wk1")));
    EXPECT_TRUE(fs::exists(dir.File("own.dif")));
    EXPECT_FALSE(fs::exists(dir.File("own.txt")));
    EXPECT_FALSE(fs::exists(dir.File("own.csv")));
    EXPECT_FALSE(sheet.Record().Changed);
    EXPECT_TRUE(ui.Messages().empty());
    EXPECT_EQ(grid().Row(), 3);  // the user is put back on the cell
    EXPECT_EQ(grid().Col(), 2);
    EXPECT_TRUE(store.Run.ToCsvFile);
    EXPECT_FALSE(store.Run.ToDifFile || store.Run.ToPrintFile || store.Run.ToTextFile);
}

TEST_F(SaveCommandsTest, SaveAsGivesTheSheetTheKindsChosenForItsNextSave) {
    SaveAsWith("data", false, true, false);
    files.SaveAs(sheet);
    ASSERT_TRUE(fs::exists(dir.File("data.dif")));
    // With the first file gone, finding it again later proves that the second Save wrote it.
    fs::remove(dir.File("data.dif"));
    // If Save followed these shared switches and not the kinds kept with the sheet, it would write
    // data.csv, which the checks below rule out.
    store.Run.ToDifFile = false;
    store.Run.ToCsvFile = true;  // another window's Save As
    sheet.Record().Changed = true;
    files.Save(sheet);
    EXPECT_TRUE(fs::exists(dir.File("data.dif")));
    EXPECT_FALSE(fs::exists(dir.File("data.csv")));
    EXPECT_FALSE(sheet.Record().Changed);
}

// "File Out" of a sheet without a file of its own starts with an empty name,
// not the name another window saved to last.
TEST_F(SaveCommandsTest, SaveAsOnANewSheetProposesNoOtherSheetsName) {
    store.Run.OutputPath = dir.File("other.csv");
    // This start value differs from the expected empty name, so the test also fails if the dialog
    // never appears.
    std::string proposed = "unset";
    // The hook activates the dialog before it calls this answer, so txtOutput already holds what a
    // user would see. Cancelling keeps the sheet untitled for the next step.
    fileOutAnswers.push_back([&](FileOutDialog& dialog) {
        proposed = dialog.txtOutput;
        dialog.Cancel(ui, shared);
    });
    files.SaveAs(sheet);
    EXPECT_EQ(proposed, "");
    Titled(dir.File("mine.txt"));
    fileOutAnswers.push_back([&](FileOutDialog& dialog) {
        proposed = dialog.txtOutput;
        dialog.Cancel(ui, shared);
    });
    files.SaveAs(sheet);
    EXPECT_EQ(proposed, dir.File("mine.txt"));
}

TEST_F(SaveCommandsTest, ASelectedRangeIsAskedOncePerSaveCommand) {
    Titled(dir.File("own.txt"));
    // Grid rows and columns 2..3 are matrix rows and columns 1..2, since the grid is one ahead.
    // The range holds 1, 2, 3 and 4 without headings or stubs.
    Select(2, 3, 2, 3);
    wholeSheetAnswer = false;
    SaveAsWith("part", true, false, false);
    files.Save(sheet);
    EXPECT_EQ(rangeAsked, 1);
    // The sheet has a file of its own, yet saving just a part goes through File Out and does not
    // write to that file.
    EXPECT_EQ(fileOutShown, 1);
    // Matrix rows 1..2, columns 1..2, renumbered from 0.
    EXPECT_EQ(TempDir::Read(dir.File("part.txt")), " 0 , 0 ,1\r\n 1 , 0 ,3\r\n 0 , 1 ,2\r\n 1 , 1 ,4\r\n");
    EXPECT_EQ(files.Range.FirstRow, 1);
    EXPECT_EQ(files.Range.LastCol, 2);

    // The second command must ask again, which brings the count to two. Answered with the whole
    // sheet, the range reaches row 3 and the rows keep their own numbers.
    Select(2, 3, 2, 3);
    wholeSheetAnswer = true;
    SaveAsWith("whole", true, false, false);
    files.SaveAs(sheet);
    EXPECT_EQ(rangeAsked, 2);
    EXPECT_EQ(files.Range.LastRow, 3);
    EXPECT_NE(TempDir::Read(dir.File("whole.txt")).find(" 3 , 0 ,r3"), std::string::npos);
}

TEST_F(SaveCommandsTest, AllThreeKindsAreCheckedForReplacementInTheirOrder) {
    for (const char* name : {"data.wk1", "data.dif", "data.txt"}) Write(name, "old");
    // One answer for each question, used up in order. The worksheet is asked about first and the
    // text file last, the reverse of the tick boxes.
    ui.answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    SaveAsWith("data", true, true, true);
    files.SaveAs(sheet);
    EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"File " + dir.File("data.wk1") + " exists.\rReplace existing file?",
                                                        "File " + dir.File("data.dif") + " exists.\rReplace existing file?",
                                                        "File " + dir.File("data.txt") + " exists.\rReplace existing file?"}));
    EXPECT_EQ(ui.LastMessage().title, "File Confirm");
    for (const char* name : {"data.wk1", "data.dif", "data.txt"}) EXPECT_NE(TempDir::Read(dir.File(name)), "old");
    // Three names come out of one save: the record keeps the text file, the caption shows the
    // worksheet, and the output path has no extension.
    EXPECT_EQ(sheet.Record().FileName, dir.File("data.txt"));
    // The window is captioned with the file written last, the worksheet.
    EXPECT_EQ(sheet.Caption(), dir.File("data.wk1"));
    EXPECT_EQ(store.Run.OutputPath, dir.File("data"));
}

TEST_F(SaveCommandsTest, NoToReplaceKeepsFileOutOpenAndCancelWritesNothing) {
    Write("data.txt", "old");
    FileOutDialog& dialog = files.FileOut;
    // The dialog is driven directly here, without the hook, so the test has to activate it itself.
    dialog.Activate(store, shared);
    dialog.Check1 = true;
    dialog.txtOutput = "data";
    // No refuses the accept and puts the focus back on the name. Cancel makes Accept return true,
    // because the dialog closes; that nothing may be saved is told by DialogCancelled alone.
    ui.answers = {Answer::No, Answer::Cancel};
    EXPECT_FALSE(dialog.Accept(store, ui, shared));
    EXPECT_EQ(ui.LastFocus(), "txtOutput");
    EXPECT_TRUE(dialog.Accept(store, ui, shared));
    EXPECT_TRUE(shared.DialogCancelled);

    ui.answers = {Answer::Cancel};
    // The same Cancel through the whole command: the status becomes -1, the cancel flag is cleared
    // again, and file, title and changed mark stay as they were.
    SaveAsWith("data", true, false, false);
    files.SaveAs(sheet);
    EXPECT_EQ(store.StatusCode, -1);
    EXPECT_FALSE(shared.DialogCancelled);
    EXPECT_EQ(TempDir::Read(dir.File("data.txt")), "old");
    EXPECT_TRUE(sheet.Record().Untitled);
    EXPECT_TRUE(sheet.Record().Changed);
    EXPECT_EQ(sheet.Caption(), "Spreadsheet  0");
}

TEST_F(SaveCommandsTest, FileOutWantsAKindAndAName) {
    FileOutDialog& dialog = files.FileOut;
    store.Run.ToTextFile = false;
    store.Run.ToDifFile = true;
    store.Run.OutputPath = "last";
    // Activating copies the switches and the last output path into the boxes, which is why they
    // are set before this call.
    dialog.Activate(store, shared);
    EXPECT_EQ(store.ActiveWindow, "FileOut");
    EXPECT_FALSE(dialog.Check1);
    EXPECT_TRUE(dialog.Check2);
    EXPECT_EQ(dialog.txtOutput, "last");

    dialog.Check2 = false;
    EXPECT_FALSE(dialog.Accept(store, ui, shared));
    EXPECT_EQ(ui.LastMessage().text, "Choose output file type");
    EXPECT_EQ(ui.LastMessage().title, "File Error");
    EXPECT_EQ(ui.LastFocus(), "Check1");

    dialog.Check3 = true;
    // A name of blanks only counts as no name.
    dialog.txtOutput = "  ";
    EXPECT_FALSE(dialog.Accept(store, ui, shared));
    EXPECT_EQ(ui.LastMessage().text, "Enter an output-file name.");
    EXPECT_EQ(ui.LastFocus(), "txtOutput");
    // The refused accept has already passed the ticks on: the worksheet box set ToPrintFile, and
    // the cleared DIF box cleared its switch.
    EXPECT_TRUE(store.Run.ToPrintFile);
    EXPECT_FALSE(store.Run.ToDifFile);
}

TEST_F(SaveCommandsTest, FileOutBrowseFollowsTheLastKindTicked) {
    FileOutDialog& dialog = files.FileOut;
    // The ticked box with the highest number decides: text and DIF together give DIF, text and
    // worksheet give the worksheet. With nothing ticked the index is 0 and there is no extension.
    const std::tuple<bool, bool, bool, int, std::string> cases[] = {
        {true, false, false, 1, "txt"}, {true, true, false, 2, "dif"}, {true, false, true, 3, "wk1"},
        {false, false, false, 0, ""}};
    for (const auto& [text, dif, wk1, index, extension] : cases) {
        dialog.Check1 = text, dialog.Check2 = dif, dialog.Check3 = wk1;
        EXPECT_EQ(dialog.Browse().FilterIndex, index);
        EXPECT_EQ(dialog.Browse().DefaultExtension, extension);
    }
    dialog.BrowseChosen(store, "/data/out/sheet.dif");
    EXPECT_EQ(store.Run.OutputPath, "/data/out/sheet.dif");
    EXPECT_EQ(dialog.txtOutput, "/data/out/sheet.dif");
    // The folder of the chosen file is kept with its closing slash.
    EXPECT_EQ(store.OutputDir, "/data/out/");
}

TEST_F(SaveCommandsTest, TheCloseRequestAsksAboutAChangedSheet) {
    const std::string question = "Spreadsheet  0 has changed.\r\rSave it now?";
    // Two requests use these answers in turn. Cancel keeps the window open; No lets it close but
    // leaves the sheet changed, so the next request asks again.
    ui.answers = {Answer::Cancel, Answer::No};
    EXPECT_FALSE(files.CloseRequest(sheet));
    EXPECT_EQ(ui.LastMessage().text, question);
    EXPECT_EQ(ui.LastMessage().title, "Exit Confirm");
    EXPECT_EQ(ui.LastMessage().icon, Icon::Question);
    EXPECT_EQ(ui.LastMessage().buttons, Buttons::YesNoCancel);
    EXPECT_TRUE(files.CloseRequest(sheet));

    ui.answers = {Answer::Yes};  // File Out is then cancelled
    EXPECT_FALSE(files.CloseRequest(sheet));
    EXPECT_EQ(fileOutShown, 1);

    ui.answers = {Answer::Yes};
    // With File Out answered this time, Yes leads to a real save, and only then may the window
    // close.
    SaveAsWith("closing", false, true, false);
    EXPECT_TRUE(files.CloseRequest(sheet));
    EXPECT_TRUE(fs::exists(dir.File("closing.dif")));

    // Earlier questions are removed, so the empty list below speaks for the last request alone.
    ui.events.clear();
    EXPECT_TRUE(files.CloseRequest(sheet));  // saved: no question
    EXPECT_TRUE(ui.Messages().empty());
}

TEST_F(SaveCommandsTest, EraseSavesThroughSaveBeforeEmptying) {
    Titled(dir.File("erased.txt"));
    store.Run.ToTextFile = true;
    store.Run.ToDifFile = store.Run.ToPrintFile = false;
    ui.answers = {Answer::Yes};
    sheet.Erase();
    // Finding the last row in the file shows that saving came before the cells were emptied; the
    // other order would have written an empty sheet.
    EXPECT_NE(TempDir::Read(dir.File("erased.txt")).find("r3"), std::string::npos);
    EXPECT_EQ(cell(1, 1), "");
    // An erased sheet has given up its file, so its next Save goes to File Out and cannot
    // overwrite the data just saved.
    EXPECT_TRUE(sheet.Record().Untitled);
}

}  // namespace
}  // namespace opt::sheet::test
