// Saving a sheet: the text phase's included cells, the DIF phase's whole
// sheet, worksheet series with their names, widths and cell kinds, and the
// recovery from write errors that starts again at the format that failed.
#include <filesystem>

#include "SheetFilesFixture.h"
#include "datafiles/DecimalText.h"
#include "datafiles/OdsFile.h"
#include "datafiles/Wk1File.h"
#include "datafiles/XlsxFile.h"
#include "io/FileIo.h"
#include "spreadsheet/SheetSave.h"

namespace opt::sheet::test {
namespace {

namespace fs = std::filesystem;
using opt::test::TempDir;

// Every cell record of a worksheet, with its COLW1 widths by column.
struct Worksheet {
    std::vector<Wk1Record> cells;
    std::map<int, int> widths;
    // Stays 0 if the file has no BOF record, so a check for 1030 fails on such a file.
    int version = 0;
    // Stays -1 for a worksheet without cells, which keeps it apart from one whose cells are all in
    // column 0.
    int lastColumn = -1;
};

// Reads a saved file back with the program's own reader. The records keep the order of the file,
// so cells.front() is the first cell written.
Worksheet ReadWorksheet(const std::string& name) {
    Worksheet sheet;
    InputFile file(name);
    Wk1Reader reader(file, name);
    Wk1Record record;
    while (reader.Next(record)) {
        if (record.Opcode == Wk1Opcode::Bof) sheet.version = record.Version;
        if (record.Opcode == Wk1Opcode::ColumnWidth) sheet.widths[record.Cell.Column] = record.Width;
        if (Wk1CarriesCell(record.Opcode)) {
            sheet.cells.push_back(record);
            sheet.lastColumn = std::max(sheet.lastColumn, static_cast<int>(record.Cell.Column));
        }
    }
    return sheet;
}

class SaveTest : public SheetFilesFixture {
protected:
    // The sheet holds one example of each case the formats treat differently: an empty cell, a
    // number with blanks around it, a zero with decimals, a label among the data and a text that
    // begins with a number. The output path has a foreign extension, which the save must replace.
    SaveTest() {
        MakeSheet(5, 3, {{"", "A", "B", "C"},
                         {"r1", "1", "2", "3"},
                         {"r2", "4", "", "6"},
                         {"r3", "7", "8", " 9 "},
                         {"r4", "0.00", "Cost", "12abc"},
                         {"r5", "-1.5", "", ""}});
        store.Run.OutputPath = dir.File("sheet.old");
        WholeSheet();
    }
    // The range is sized by the sheet's current counts, so a test that calls MakeSheet again has
    // to call this, or OnlyBlock, before it saves.
    void WholeSheet() { files.Range.IncludeAll(store.SheetRowCount, store.SheetColCount); }
    // Only matrix rows first..last and columns first..last.
    void OnlyBlock(int firstRow, int lastRow, int firstCol, int lastCol) {
        // Including everything first gives both lists the right length; the loops then narrow
        // them. Row 0 is the headings and column 0 the stubs, so a block starting at 1 leaves them
        // out.
        WholeSheet();
        for (std::size_t r = 0; r < files.Range.RowIncluded.size(); ++r)
            files.Range.RowIncluded[r] = static_cast<int>(r) >= firstRow && static_cast<int>(r) <= lastRow;
        for (std::size_t c = 0; c < files.Range.ColIncluded.size(); ++c)
            files.Range.ColIncluded[c] = static_cast<int>(c) >= firstCol && static_cast<int>(c) <= lastCol;
    }
    // The switch ToPrintFile is the one that makes a save write .wk1 files. The switches for XLSX
    // and ODS are not touched here, and a test that wants those sets them itself.
    void Kinds(bool text, bool dif, bool wk1) {
        store.Run.ToTextFile = text;
        store.Run.ToDifFile = dif;
        store.Run.ToPrintFile = wk1;
    }
    void Save() { SaveSheetFiles(sheet, store, ui, files.Range); }
};

// The block is rows 2 to 4 of columns 1 and 2, numbered from 0 in the file. Column 1 gives 4, 7
// and 0.00; column 2 begins with an empty cell, which gives no line, so its first line is row 1.
TEST_F(SaveTest, TextWritesTheIncludedCellsColumnByColumnRenumbered) {
    Kinds(true, false, false);
    OnlyBlock(2, 4, 1, 2);
    Save();
    EXPECT_EQ(store.StatusCode, 0);
    EXPECT_EQ(TempDir::Read(dir.File("sheet.txt")),
              " 0 , 0 ,4\r\n 1 , 0 ,7\r\n 2 , 0 ,0.00\r\n 1 , 1 ,8\r\n 2 , 1 ,Cost\r\n");
    EXPECT_EQ(sheet.Caption(), dir.File("sheet.txt"));
    // The stored path keeps no extension, while the caption shows the full name of the file
    // written.
    EXPECT_EQ(store.Run.OutputPath, dir.File("sheet"));
    EXPECT_TRUE(ui.PointerRestored());
}

TEST_F(SaveTest, DifWritesTheWholeSheetWhateverTheRange) {
    Kinds(false, true, false);
    OnlyBlock(2, 4, 1, 2);
    Save();
    const std::string dif = TempDir::Read(dir.File("sheet.dif"));
    // The counts include headings and stubs: 3 + 1 = 4 vectors and 5 + 1 = 6 tuples, the same as
    // without the narrower range.
    EXPECT_EQ(dif.substr(0, 71), "TABLE\r\n0,1\r\n\"EXCEL\"\r\nVECTORS\r\n0,4\r\n\"\"\r\nTUPLES\r\n0,6\r\n\"\"\r\nDATA\r\n0,0\r\n\"\"\r\n");
    // Row 4: the stub as a string, 0.00 as the number 0, a label as 0, 12abc as 12.
    EXPECT_NE(dif.find("-1,0\r\nBOT\r\n1,0\r\n\"r4\"\r\n0,0\r\nV\r\n0,0\r\nV\r\n0,12\r\nV\r\n"), std::string::npos);
    EXPECT_NE(dif.find("1,0\r\n\"\"\r\n1,0\r\n\"A\"\r\n"), std::string::npos);  // the corner and a heading
    EXPECT_EQ(dif.substr(dif.size() - 11), "-1,0\r\nEOD\r\n");
    EXPECT_EQ(sheet.Caption(), dir.File("sheet.dif"));
}

// A workbook holds the included cells that are not blank, renumbered from 0,
// row by row and within a row left to right, with the progress of the rows.
TEST_F(SaveTest, WorkbooksHoldTheIncludedCellsRowByRowRenumbered) {
    // Grid indexes are one higher than the sheet's, so this is row 2, column 2, empty before. A
    // cell of blanks must be left out like an empty one.
    grid().SetCell(3, 3, "   ");
    WholeSheet();
    // Rows 0, 2, 3 and 4 become 0 to 3, and columns 0, 2 and 3 become 0 to 2. That is how the 6 in
    // row 2, column 3 ends up at "1,2".
    files.Range.RowIncluded[1] = files.Range.RowIncluded[5] = false;
    files.Range.ColIncluded[1] = false;
    Kinds(false, false, false);
    store.Run.ToXlsxFile = store.Run.ToOdsFile = true;
    Save();
    EXPECT_EQ(store.StatusCode, 0);
    // Here 12abc stays a text, whereas the DIF and WK1 files hold the number 12 for it.
    const std::vector<std::string> expected = {"0,1 B",      "0,2 C",      "1,0 r2", "1,2 = 6", "2,0 r3",
                                               "2,1 = 8",    "2,2 = 9",    "3,0 r4", "3,1 Cost", "3,2 12abc"};
    for (const std::string name : {"sheet.xlsx", "sheet.ods"}) {
        SCOPED_TRACE(name);
        const std::string bytes = TempDir::Read(dir.File(name));
        std::vector<std::string> cells;
        // Cells is a data member of a temporary table, and the loop keeps that table alive to its
        // end. A method returning a reference to the cells would not do so.
        for (const TableCell& cell : (name == "sheet.xlsx" ? ParseXlsx(bytes, name) : ParseOds(bytes, name)).Cells)
            cells.push_back(std::to_string(cell.Row) + "," + std::to_string(cell.Column) +
                            (cell.IsNumber ? " = " + DecimalText(cell.Value) : " " + cell.Text));
        EXPECT_EQ(cells, expected);
    }
    std::vector<int> progress;
    for (const opt::test::Event& e : ui.events)
        if (e.type == opt::test::Event::Type::Progress) progress.push_back(e.value);
    // The bar starts at 0 and then shows the share of the 6 sheet rows passed after each included
    // one: 1/6 is 17, 3/6 is 50, 4/6 is 67 and 5/6 is 83. The excluded rows 1 and 5 add no value,
    // -1 hides the bar, and the two files give the same series one after the other.
    EXPECT_EQ(progress, (std::vector<int>{0, 17, 50, 67, 83, -1, 0, 17, 50, 67, 83, -1}));
}

TEST_F(SaveTest, WorksheetCellsAreNumbersOrLabelsWithTheGridsWidths) {
    Kinds(false, false, true);
    store.FormatCode = "F2";
    grid().SetColWidth(2, 1200);
    grid().SetColWidth(3, 100000);
    Save();
    const Worksheet wk1 = ReadWorksheet(dir.File("sheet.wk1"));
    EXPECT_EQ(wk1.version, 1030);
    std::map<std::pair<int, int>, Wk1Record> cells;
    for (const auto& record : wk1.cells) cells[{record.Cell.Row, record.Cell.Column}] = record;
    // Returns 0 where no record was written. It asks count first because indexing the map would
    // create an empty record.
    const auto kind = [&](int r, int c) { return cells.count({r, c}) ? cells[{r, c}].Opcode : 0; };
    const auto at = [&](int r, int c) { return cells[{r, c}]; };
    EXPECT_EQ(kind(0, 1), Wk1Opcode::Label);
    EXPECT_EQ(kind(1, 0), Wk1Opcode::Label);
    EXPECT_EQ(kind(1, 1), Wk1Opcode::Number);
    EXPECT_EQ(kind(4, 1), Wk1Opcode::Label);  // 0.00 reads as 0: a label
    EXPECT_EQ(at(4, 1).Text, "0.00");
    EXPECT_EQ(kind(4, 2), Wk1Opcode::Label);
    EXPECT_EQ(kind(4, 3), Wk1Opcode::Number);  // 12abc begins with the number 12
    EXPECT_EQ(at(4, 3).Value, 12);
    EXPECT_EQ(at(4, 3).Cell.Format, 2);
    EXPECT_EQ(at(3, 3).Value, 9);
    EXPECT_EQ(kind(2, 2), 0);  // empty cells are not written
    // Grid column 2 is worksheet column 1. Its width of 1200 is divided by 105, the width of one
    // digit, giving 11, and one is added: 12. The next column would come to 953 and is held at
    // 255.
    EXPECT_EQ(wk1.widths.at(1), 1200 / 105 + 1);
    EXPECT_EQ(wk1.widths.at(2), 255);
    EXPECT_EQ(sheet.Caption(), dir.File("sheet.wk1"));
}

TEST_F(SaveTest, WorksheetWritesTheIncludedCellsRenumbered) {
    Kinds(false, false, true);
    OnlyBlock(2, 4, 1, 2);
    Save();
    std::map<std::pair<int, int>, Wk1Record> cells;
    for (const auto& record : ReadWorksheet(dir.File("sheet.wk1")).cells) cells[{record.Cell.Row, record.Cell.Column}] = record;
    // The block has six places, and the empty one is skipped without moving the cells below it up.
    ASSERT_EQ(cells.size(), 5u);  // the empty cell of row 2 gives no record
    const auto at = [&](int r, int c) { return cells[{r, c}]; };
    EXPECT_EQ(at(0, 0).Value, 4);
    EXPECT_EQ(at(1, 0).Value, 7);
    EXPECT_EQ(at(2, 0).Text, "0.00");
    EXPECT_EQ(at(1, 1).Value, 8);
    EXPECT_EQ(at(2, 1).Text, "Cost");
}

// The recorded width counts digits: the column's width over the width of "9"
// in the window's font (7 pixels here), not of "9" in a cell with its margins.
TEST_F(SaveTest, WorksheetWidthsCountDigitsOfTheFontWithoutCellMargins) {
    // Both hooks measure 7 pixels a character at 15 units a pixel, but textWidth adds a margin of
    // 7 pixels. A column of 80 pixels is 1200 units: 1200 / 105 + 1 = 12 as expected, while
    // dividing by the width with the margin, 210, would give 6.
    sheet.Hooks.fontTextWidth = [](const std::string& text) { return static_cast<int>(text.size()) * 7 * 15; };
    sheet.Hooks.textWidth = [](const std::string& text) { return (static_cast<int>(text.size()) * 7 + 7) * 15; };
    struct Case {
        int pixels, recorded;
    };
    const Case cases[] = {{80, 12}, {40, 6}, {1, 1}, {6000, 255}};
    Kinds(false, false, true);
    for (const Case& c : cases) {
        for (int col = 1; col <= 4; ++col) grid().SetColWidth(col, c.pixels * 15);
        Save();
        EXPECT_EQ(ReadWorksheet(dir.File("sheet.wk1")).widths.at(1), c.recorded) << c.pixels << " pixels";
    }
}

// Columns 0 to 299 are 300 columns. The first file takes 254 of them, 0 to 253, and the second the
// other 46, numbered 0 to 45. Each cell holds its column plus one, so the second file must begin
// with 255.
TEST_F(SaveTest, ThreeHundredColumnsMakeTwoWorksheetsTheSecondFromItsColumnZero) {
    MakeSheet(2, 299, {});
    for (int c = 0; c <= 299; ++c) grid().SetCell(2, c + 1, std::to_string(c + 1));
    WholeSheet();
    Kinds(false, false, true);
    Save();
    const Worksheet first = ReadWorksheet(dir.File("sheet.wk1"));
    const Worksheet second = ReadWorksheet(dir.File("shee2.wk1"));
    EXPECT_EQ(first.lastColumn, 253);
    EXPECT_EQ(second.lastColumn, 45);
    ASSERT_FALSE(second.cells.empty());
    EXPECT_EQ(second.cells.front().Cell.Column, 0);
    EXPECT_EQ(second.cells.front().Value, 255);
    EXPECT_FALSE(fs::exists(dir.File("shee3.wk1")));
    EXPECT_EQ(sheet.Caption(), dir.File("sheet.wk1"));
    EXPECT_TRUE(ui.Messages().empty());
}

// Columns 10 to 263 fill one file exactly. Counting excluded columns, or opening the next file as
// soon as one is full, would make a second file. The first value is 11, from column 10.
TEST_F(SaveTest, ExcludedColumnsAreSkippedAndStartNoExtraFile) {
    MakeSheet(1, 299, {});
    for (int c = 0; c <= 299; ++c) grid().SetCell(2, c + 1, std::to_string(c + 1));
    OnlyBlock(0, 1, 10, 263);  // exactly 254 columns
    Kinds(false, false, true);
    Save();
    const Worksheet only = ReadWorksheet(dir.File("sheet.wk1"));
    EXPECT_EQ(only.lastColumn, 253);
    EXPECT_EQ(only.cells.front().Value, 11);
    EXPECT_FALSE(fs::exists(dir.File("shee2.wk1")));
}

// Nine files of 254 columns hold 2286 of the 2300. The last 14 are left out with a message, yet
// the save counts as successful.
TEST_F(SaveTest, NineWorksheetsAreTheMostASeriesHas) {
    MakeSheet(1, 2299, {});
    for (int c = 0; c <= 2299; ++c) grid().SetCell(2, c + 1, "1");
    WholeSheet();
    Kinds(false, false, true);
    Save();
    EXPECT_EQ(ui.LastMessage().text, "Saved 2286 columns in 9 files.  Will save no more.");
    EXPECT_EQ(ui.LastMessage().title, "QUORIN - Worksheets");
    EXPECT_TRUE(fs::exists(dir.File("shee9.wk1")));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 9);
    EXPECT_EQ(store.StatusCode, 0);
}

// "/d/run2" with count 2 would get its own name back, so the digit is appended there instead. A
// base ending in a slash has no last character to replace, and the digit becomes the whole name.
TEST(SheetSeriesName, TheLastCharacterBecomesTheDigitWithoutEverRepeatingTheFirstName) {
    const std::tuple<std::string, int, std::string> cases[] = {
        {"/d/data", 1, "/d/data"}, {"/d/data", 2, "/d/dat2"}, {"/d/data", 9, "/d/dat9"},
        {"/d/run2", 2, "/d/run22"}, {"/d/run2", 3, "/d/run3"}, {"x", 4, "4"},
        {"/d.x/", 2, "/d.x/2"},
    };
    for (const auto& [base, count, name] : cases) EXPECT_EQ(SheetSeriesName(base, count), name) << base << count;
}

// 600 columns make files of 254, 254 and 92 columns, and the third one already exists. After No or
// Cancel not even the first file is there, so the question must come before anything is written.
TEST_F(SaveTest, LaterFilesOfASeriesAreReplacedOnlyAfterOneQuestion) {
    MakeSheet(1, 599, {});
    for (int c = 0; c <= 599; ++c) grid().SetCell(2, c + 1, "1");
    WholeSheet();
    Kinds(false, false, true);
    dir.Write("shee3.wk1", "keep");
    // Yes comes last, because it writes the files whose absence the other two answers check.
    for (const int answer : {Answer::No, Answer::Cancel, Answer::Yes}) {
        // Hides the fixture's ui so that each answer starts with no messages. Save() would use the
        // fixture's, which is why SaveSheetFiles is called directly.
        opt::test::RecordingUi ui;
        ui.answers = {answer};
        SaveSheetFiles(sheet, store, ui, files.Range);
        ASSERT_EQ(ui.Messages().size(), 1u);
        EXPECT_EQ(ui.LastMessage().text, "File " + dir.File("shee3.wk1") + " exists." + CR + "Replace existing file?");
        EXPECT_EQ(ui.LastMessage().title, "File Confirm");
        EXPECT_EQ(store.StatusCode, answer == Answer::Yes ? 0 : -1);
        EXPECT_EQ(fs::exists(dir.File("sheet.wk1")), answer == Answer::Yes);
        if (answer != Answer::Yes) {
            EXPECT_EQ(TempDir::Read(dir.File("shee3.wk1")), "keep");
        }
    }
    EXPECT_EQ(ReadWorksheet(dir.File("shee3.wk1")).lastColumn, 91);
}

// A folder that stands for two mounted volumes; files named like /dev/full
// links fail with "disk full" when they are written.
class SaveRecoveryTest : public SaveTest {
protected:
    SaveRecoveryTest() {
        fs::create_directories(Disk());
        fs::create_directories(Spare());
        // The table has the layout of the system's list of mounts, with the two folders as mount
        // points. With it the save can tell which volume a path is on, and the tests need no real
        // volumes.
        store.MountTable = dir.Write("mounts", "a " + Disk() + " ext4 rw 0 0\nb " + Spare() + " ext4 rw 0 0\n");
        store.Run.OutputPath = Disk() + "/sheet";
        Kinds(true, true, true);
    }
    std::string Disk() const { return dir.File("disk"); }
    std::string Spare() const { return dir.File("spare"); }
    void DiskFullAt(const std::string& name) { fs::create_symlink("/dev/full", Disk() + "/" + name); }
};

// The text file was finished before the failure and is not written again, so it stays on the first
// volume alone. The DIF file and the worksheet after it go to the volume chosen in the dialog. The
// message names the volume and not the file.
TEST_F(SaveRecoveryTest, AFailedFormatIsWrittenAgainWithTheFormatsAfterIt) {
    DiskFullAt("sheet.dif");
    ui.answers = {Answer::Yes};
    ui.drives = {Spare()};
    Save();
    EXPECT_EQ(store.StatusCode, 0);
    EXPECT_EQ(ui.LastMessage().text, "Disk full in drive " + Disk() + CR + "Try Again?");
    EXPECT_TRUE(fs::exists(Disk() + "/sheet.txt"));
    EXPECT_FALSE(fs::exists(Spare() + "/sheet.txt"));
    EXPECT_TRUE(fs::exists(Spare() + "/sheet.dif"));
    EXPECT_TRUE(fs::exists(Spare() + "/sheet.wk1"));
    EXPECT_FALSE(fs::exists(Disk() + "/sheet.wk1"));
    EXPECT_EQ(sheet.Caption(), Spare() + "/sheet.wk1");
    EXPECT_TRUE(ui.PointerRestored());
}

// The first file of the series succeeds and the second fails. The whole series is then written
// again on the other volume, so its files stay together, and the names start again from "sheet"
// rather than from "shee2".
TEST_F(SaveRecoveryTest, AWorksheetSeriesMovedToAnotherVolumeKeepsItsNames) {
    MakeSheet(1, 299, {});
    for (int c = 0; c <= 299; ++c) grid().SetCell(2, c + 1, "5");
    WholeSheet();
    Kinds(false, false, true);
    DiskFullAt("shee2.wk1");
    ui.answers = {Answer::Yes};
    ui.drives = {Spare()};
    Save();
    EXPECT_EQ(store.StatusCode, 0);
    EXPECT_EQ(ReadWorksheet(Spare() + "/sheet.wk1").lastColumn, 253);
    EXPECT_EQ(ReadWorksheet(Spare() + "/shee2.wk1").lastColumn, 45);
    EXPECT_EQ(sheet.Caption(), Spare() + "/sheet.wk1");
}

// The text format comes first, so declining to try again must also keep the DIF file from being
// written. The caption names the file that failed, while the output path stays as it was for a
// later attempt.
TEST_F(SaveRecoveryTest, GivingUpEndsTheSaveFailedAndNamesTheFailedFile) {
    DiskFullAt("sheet.txt");
    ui.answers = {Answer::No};
    Save();
    EXPECT_EQ(store.StatusCode, -1);
    EXPECT_FALSE(fs::exists(Disk() + "/sheet.dif"));
    EXPECT_EQ(sheet.Caption(), Disk() + "/sheet.txt");
    EXPECT_EQ(store.Run.OutputPath, Disk() + "/sheet");
    EXPECT_TRUE(ui.PointerRestored());
}

}  // namespace
}  // namespace opt::sheet::test
