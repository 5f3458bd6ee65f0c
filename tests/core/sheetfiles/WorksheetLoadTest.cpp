// Loading data files into a sheet: files side by side, the growing grid, the
// stub columns of later files, the switches set by the kind loaded, the final
// sizing and layout, and every way a load can end early.
#include <sys/resource.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "AddressSanitizer.h"
#include "SheetFileBytes.h"
#include "SheetFilesFixture.h"
#include "datafiles/OdsFile.h"
#include "datafiles/TextDataFile.h"
#include "datafiles/XlsxFile.h"
#include "datafiles/ZipArchive.h"
#include "spreadsheet/SheetLoad.h"

namespace opt::sheet::test {
namespace {

using opt::test::Event;
using namespace opt::test;  // WK1 record builders

// Fixture for the load tests. The sheet, the store, the recording ui and the shared flags are the
// fixture's, so a test can load twice in a row and see what the first load left behind.
class LoadTest : public SheetFilesFixture {
protected:
    // LoadSheetFiles takes no file names, so Inputs has to run first to set them. The order of the
    // names is the order in which the files are laid side by side.
    SheetLoadResult Load(std::vector<std::string> names) {
        Inputs(names);
        return LoadSheetFiles(sheet, store, ui, shared);
    }
    // The third argument is compared with ToPrintFile, and both the print file test and the WK1
    // test expect it to be true, so the two kinds share one switch.
    void ExpectSwitches(bool text, bool dif, bool wk1) {
        EXPECT_EQ(store.Run.ToTextFile, text);
        EXPECT_EQ(store.Run.ToDifFile, dif);
        EXPECT_EQ(store.Run.ToPrintFile, wk1);
    }
    // The sheet's rows as texts, trimmed of nothing.
    std::vector<std::string> RowTexts(int row) {
        // The grid has one column more than the sheet, the numbering at its left, hence the - 1.
        // With 6 data columns the grid has 8 columns and this returns 7 texts, the stub first.
        std::vector<std::string> texts;
        for (int c = 0; c < grid().Cols() - 1; ++c) texts.push_back(cell(row, c));
        return texts;
    }
};

// The second file's column 0 ("s1") is dropped and its columns 1 to 3 become 4 to 6. Its single
// data row ends above row 2, so columns 4 to 6 of that row stay empty.
TEST_F(LoadTest, TextFilesLoadSideBySideAndLaterStubsAreDropped) {
    const std::string a = Write("a.txt", TextFile({{"", "x1", "x2", "x3"}, {"r1", " 1 ", "2", "3"}, {"r2", "4", "5", "6"}}));
    const std::string b = Write("b.TXT", TextFile({{"", "y1", "y2", "y3"}, {"s1", "7", "8", "9"}}));
    const SheetLoadResult result = Load({a, b});

    EXPECT_EQ(result.Outcome, SheetLoadOutcome::Loaded);
    EXPECT_EQ(result.Rows, 2);
    EXPECT_EQ(result.Columns, 6);
    EXPECT_EQ(store.StatusCode, 0);
    EXPECT_EQ(RowTexts(0), (std::vector<std::string>{"", "x1", "x2", "x3", "y1", "y2", "y3"}));
    EXPECT_EQ(RowTexts(1), (std::vector<std::string>{"r1", "1", "2", "3", "7", "8", "9"}));
    EXPECT_EQ(RowTexts(2), (std::vector<std::string>{"r2", "4", "5", "6", "", "", ""}));
    // The grid adds two rows to the data rows, the numbering and the headings, and two columns to
    // the data columns, the numbering and the stubs: 2 + 2 = 4 rows and 6 + 2 = 8 columns.
    EXPECT_EQ(grid().Rows(), 4);
    EXPECT_EQ(grid().Cols(), 8);
    EXPECT_EQ(store.SheetRowCount, 2);
    EXPECT_EQ(store.SheetColCount, 6);
    ExpectSwitches(true, false, false);
    // The output path comes from the first file with its extension taken off, so a later save
    // starts from that name.
    EXPECT_EQ(store.Run.OutputPath, dir.File("a"));
    EXPECT_TRUE(ui.PointerRestored());
}

TEST_F(LoadTest, DifFilesLoadSideBySideSizedByTheirHeaders) {
    Rows first = {{"", "A", "B", "C"}};
    for (int r = 1; r <= 9; ++r) first.push_back({"row" + std::to_string(r), std::to_string(r), "-2.5", "0"});
    const std::string a = Write("a.dif", DifFile(4, 10, first));
    // The header promises 5 tuples but two follow. The row count still comes out as 9, because the
    // first file is longer than either number.
    const std::string b = Write("b.dif", DifFile(4, 5, {{"corner", "D", "E", "F"}, {"stub", "1E+20", "x", "7"}}));
    const SheetLoadResult result = Load({a, b});

    EXPECT_EQ(result.Outcome, SheetLoadOutcome::Loaded);
    EXPECT_EQ(result.Rows, 9);  // the first file's ten tuples are rows 0 to 9
    EXPECT_EQ(result.Columns, 6);
    // Both corners are dropped or kept by position: the first file's empty corner stays and
    // "corner" of the second goes. In the row below, numbers that are not negative carry a leading
    // blank in the sign's place, as " 0" and " 1E+20" do, while the text "x" has none.
    EXPECT_EQ(RowTexts(0), (std::vector<std::string>{"", "A", "B", "C", "D", "E", "F"}));
    // The current cell, the first data cell, shows in the edit box, which trims it.
    EXPECT_EQ(RowTexts(1), (std::vector<std::string>{"row1", "1", "-2.5", " 0", " 1E+20", "x", " 7"}));
    EXPECT_EQ(cell(9, 0), "row9");
    EXPECT_EQ(grid().Rows(), 11);
    ExpectSwitches(false, true, false);
}

// The header says 2 vectors and 1 tuple, while the data has 3 columns and 2 rows. The value 2 lies
// at row 1, column 2, outside both counts, and must still arrive; the counts are a starting size
// and not a bound.
TEST_F(LoadTest, DifRowsAndColumnsBeyondTheHeaderCountsAreKept) {
    const std::string a = Write("a.dif", DifFile(2, 1, {{"", "A", "B"}, {"r1", "1", "2"}}));
    Load({a});
    EXPECT_EQ(store.SheetRowCount, 1);
    EXPECT_EQ(store.SheetColCount, 2);
    EXPECT_EQ(cell(1, 2), " 2");
}

// The rows have different lengths: the heading row ends at column 2, the data row runs to column 4
// with an empty field at 3. The second file therefore starts at column 5, after the longest row,
// and not after the headings. The comma inside the quoted "Stub, 1" does not split the field.
TEST_F(LoadTest, PrintFilesGrowTheSheetAndLaterStubFieldsAreDropped) {
    const std::string a = Write("a.prn", "\"\",\"Alpha\",\"Beta\"\r\n\"Stub, 1\",1.5,-2,,9\r\n");
    const std::string b = Write("b.prn", "\"corner\",\"Gamma\"\r\n\"other stub\",3\r\n");
    const SheetLoadResult result = Load({a, b});

    EXPECT_EQ(result.Outcome, SheetLoadOutcome::Loaded);
    EXPECT_EQ(result.Columns, 5);
    EXPECT_EQ(RowTexts(0), (std::vector<std::string>{"", "Alpha", "Beta", "", "", "Gamma"}));
    EXPECT_EQ(RowTexts(1), (std::vector<std::string>{"Stub, 1", "1.5", "-2", "", "9", "3"}));
    ExpectSwitches(false, false, true);
}

// Labels are kept in row 0 and column 0 and dropped among the data, which is why the texts
// "dropped" at (2, 1) here and at (2, 0) of the third file leave empty cells. Unlike in the text
// kinds, the stub labels of the second file replace those of the first instead of being left out.
TEST_F(LoadTest, Wk1CellsLabelsAndLaterFilesFollowTheirRules) {
    const std::string a = Write("a.wk1", Bof(1028) + LabelRecord(0, 0, " Corner ") + LabelRecord(0, 1, "Alpha", '^') +
                                             Record(8, Int16Bytes(1) + std::string(1, '\x0c')) +
                                             LabelRecord(1, 0, "Stub") + NumberRecord(1, 1, 1.5) +
                                             IntegerRecord(1, 2, -7) + IntegerRecord(2, 2, 12) +
                                             LabelRecord(2, 1, "dropped") + FormulaRecord(2, 0, 4, "xx") +
                                             FormulaRecord(3, 1, std::numeric_limits<double>::quiet_NaN(), "") +
                                             Record(12, CellHeader(3, 2)) + Eof());
    // The first file ends at column 2, so column 1 of this one lands in column 3. Its corner and
    // its stub in row 1 overwrite column 0, while the first file's stub in row 2 stays because
    // nothing is written over it.
    const std::string b = Write("b.wk1", Bof(1030) + LabelRecord(0, 0, "Other corner") + LabelRecord(0, 1, "Beta") +
                                             LabelRecord(1, 0, "Stub b") + NumberRecord(1, 1, 2.25) + Eof());
    // A file without a stub column, like the second file of a series: its
    // column 0 continues the sheet.
    const std::string c = Write("c.wk1", Bof(1030) + LabelRecord(0, 0, "Gamma") + NumberRecord(1, 0, 99) +
                                             LabelRecord(2, 0, "dropped") + NumberRecord(2, 1, 5) + Eof());
    const SheetLoadResult result = Load({a, b, c});

    EXPECT_EQ(result.Outcome, SheetLoadOutcome::Loaded);
    // Row 3 counts although nothing shows in it: its two records are a formula whose value is not
    // a number and a record without a value. Both leave empty text, but they still extend the
    // sheet.
    EXPECT_EQ(result.Rows, 3);
    // The first file gives columns 1 and 2, the second column 3, and the third, whose column 0
    // counts as data, columns 4 and 5.
    EXPECT_EQ(result.Columns, 5);
    EXPECT_EQ(RowTexts(0), (std::vector<std::string>{"Other corner", "Alpha", "", "Beta", "Gamma", ""}));
    EXPECT_EQ(RowTexts(1), (std::vector<std::string>{"Stub b", "1.5", "-7", "2.25", "99", ""}));
    // The integer record 12 is shown with a leading blank for its sign, whereas the formula value
    // 4 and the number record 5 are shown without one.
    EXPECT_EQ(RowTexts(2), (std::vector<std::string>{"4", "", " 12", "", "", "5"}));
    EXPECT_EQ(RowTexts(3), (std::vector<std::string>{"", "", "", "", "", ""}));
    ExpectSwitches(false, false, true);
}

// An empty file adds no columns, and it must not reset the count the files before it reached.
// Loaded alone it is no error either: the outcome is Loaded with a sheet of 0 by 0.
TEST_F(LoadTest, AnEmptyLaterTextFileKeepsTheColumnsBeforeIt) {
    const std::string a = Write("a.txt", TextFile({{"", "x1", "x2"}, {"r1", "1", "2"}}));
    const std::string b = Write("b.txt", "");
    Load({a, b});
    EXPECT_EQ(store.SheetColCount, 2);
    EXPECT_EQ(cell(1, 2), "2");
    // Nothing to read at all: no progress to divide, an empty sheet.
    EXPECT_EQ(Load({b}).Outcome, SheetLoadOutcome::Loaded);
    EXPECT_EQ(store.SheetRowCount, 0);
    EXPECT_EQ(store.SheetColCount, 0);
}

// The sheet is marked as changed, so erasing it would first ask whether to save. A single message,
// the old cell and the flag still being set together show that the kind is checked before that
// step. The message names the first file, and the second brings no message of its own.
TEST_F(LoadTest, AFileOfNoKnownKindIsRefusedBeforeTheSheetIsErased) {
    MakeSheet(3, 2, {{"", "h"}, {"s", "5"}});
    sheet.Record().Changed = true;
    const std::string a = Write("a.xyz", "1,2,3\r\n");
    const std::string b = Write("b.xyz", "1,2,3\r\n");
    EXPECT_EQ(Load({a, b}).Outcome, SheetLoadOutcome::Failed);
    ASSERT_EQ(ui.Messages().size(), 1u);  // no save question
    EXPECT_EQ(ui.LastMessage().text, "File: " + a + " is not a text (.txt), DIF (.dif), print (.prn), WK1 (.wk1), CSV (.csv), XLSX (.xlsx) or ODS (.ods) file.");
    EXPECT_EQ(cell(1, 1), "5");
    EXPECT_TRUE(sheet.Record().Changed);
}

TEST_F(LoadTest, TheLoadedSheetHasFrozenTitlesAndFittedColumns) {
    const std::string a = Write("a.txt", TextFile({{"", "x1", "x2"}, {"r1", "1", "2"}}));
    // The picture and the width of 50 are left over from before the load. The load has to clear
    // the first and replace the second with the general width.
    store.FormatPicture = "###.00";
    grid().SetColWidth(3, 50);
    Load({a});

    EXPECT_TRUE(store.FormatPicture.empty());
    // Two fixed rows are the numbering and the headings, two fixed columns the numbering and the
    // stubs.
    EXPECT_EQ(grid().FixedRows(), 2);
    EXPECT_EQ(grid().FixedCols(), 2);
    EXPECT_TRUE(sheet.HeadingsTicked() && sheet.StubsTicked());
    // Data columns are as wide as this text of 21 characters, whatever they hold, so the expected
    // width is measured with the sheet's own TextWidth instead of written as a number.
    const int general = sheet.TextWidth("123456789.12345678910");
    EXPECT_EQ(grid().FixedAlignment(0), Align::Center);
    EXPECT_EQ(grid().ColWidth(1), general);
    EXPECT_EQ(grid().FixedAlignment(1), Align::Left);
    for (int c = 2; c < grid().Cols(); ++c) {
        EXPECT_EQ(grid().ColWidth(c), general);
        EXPECT_EQ(grid().ColAlignment(c), Align::Right);
        EXPECT_EQ(grid().FixedAlignment(c), Align::Center);
    }
    // The grid's indexes are one higher than the sheet's, so grid column 3 holds data column 2 and
    // grid row 2 holds data row 1.
    EXPECT_EQ(grid().Cell(0, 3), "2");  // numbering
    EXPECT_EQ(grid().Cell(2, 0), "1");
}

// Every kind moves the bar while it loads, workbooks as well as text files.
TEST_F(LoadTest, ProgressShowsWhileReadingAndIsHiddenAtTheEnd) {
    // The same 200 values in the forms the four kinds need: row, column, text lines for the text
    // file, plain lines for CSV, and one table from which both workbooks are made. The files need
    // enough rows for the bar to stop somewhere between 0 and 100.
    std::string text;
    std::string csv;
    CellTable table;
    for (int r = 1; r <= 200; ++r) {
        text += std::to_string(r) + ",1," + std::to_string(r) + "\r\n";
        csv += "r" + std::to_string(r) + "," + std::to_string(r) + "\r\n";
        table.Add(TableCell{r, 1, std::to_string(r), true, static_cast<double>(r)});
    }
    const std::pair<const char*, std::string> files[] = {
        {"a.txt", text}, {"a.csv", csv}, {"a.xlsx", XlsxBytes(table)}, {"a.ods", OdsBytes(table)}};
    for (const auto& [name, bytes] : files) {
        ui.events.clear();
        Load({Write(name, bytes)});
        std::vector<int> shown;
        for (const Event& e : ui.events)
            if (e.type == Event::Type::Progress) {
                EXPECT_EQ(e.window, sheet.WindowName());
                shown.push_back(e.value);
            }
        // This has to be an ASSERT: front, back and end - 1 below are undefined on an empty list.
        // Three is the least that can pass, namely 0, one value on the way and the final -1.
        ASSERT_GE(shown.size(), 3u) << name;
        EXPECT_EQ(shown.front(), 0) << name;
        EXPECT_EQ(shown.back(), -1) << name;
        // The last value, -1, hides the bar and is smaller than those before it, so it is left out
        // of the order check.
        EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end() - 1)) << name;
        EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](int p) { return p > 0 && p < 100; })) << name;
    }
}

// One file that must fail and the message box it must bring. The text is matched in part, since
// the full one holds the path of the temporary folder.
struct Failure {
    const char* name;
    std::string bytes;
    const char* title;
    Icon icon;
    const char* textPart;
};

// A DIF file with an item line that is not two numbers after its first BOT.
std::string WithBadItem(std::string dif) {
    // The 5 characters of the first BOT line are replaced by themselves and a bad line after them.
    // The text must contain a BOT line: without one, find returns npos and replace throws.
    return dif.replace(dif.find("BOT\r\n"), 5, "BOT\r\nnonsense\r\n");
}

TEST_F(LoadTest, EveryFailedFileEndsTheLoadWithItsMessage) {
    // In this table, files of a known kind that turn out damaged give a Critical box whose title
    // number depends on the kind, such as 2 for DIF and 4 for WK1. Files that are not of a kind or
    // version the loader takes give a Warning without a number. "PK\x03\x04" starts like a zip
    // archive and so counts as a broken workbook, while "a,1" counts as no workbook at all.
    const Failure failures[] = {
        {"bad.txt", "1,1,kept\r\nx,1,y\r\n2,1,still read\r\n", "Spreadsheet Error 1", Icon::Critical, "bad.txt"},
        {"bad.dif", WithBadItem(DifFile(2, 2, {{"a", "b"}})), "Spreadsheet Error 2", Icon::Critical, "bad.dif"},
        {"short.dif", DifFile(2, 2, {{"a", "b"}}).substr(0, 90), "Spreadsheet Error 2", Icon::Critical, "short.dif"},
        {"old.wk1", Bof(1031) + Eof(), "Spreadsheet Error", Icon::Warning,
         "File: "},  // the full text is checked below
        {"damaged.wk1", Bof() + Record(15, CellHeader(1, 1)) + Eof(), "Spreadsheet Error 4", Icon::Critical,
         "damaged.wk1"},
        {"cut.wk1", Bof() + NumberRecord(1, 1, 2).substr(0, 9), "Spreadsheet Error 4", Icon::Critical, "cut.wk1"},
        {"data.xyz", "1,2,3\r\n", "Spreadsheet Error", Icon::Warning, "data.xyz is not a text"},
        {"open.csv", "a,\"never closed\r\n", "Spreadsheet Error 5", Icon::Critical, "open.csv, line 1"},
        {"cut.xlsx", "PK\x03\x04", "Spreadsheet Error 6", Icon::Critical, "zip archive is incomplete or broken.\rFile: "},
        {"text.xlsx", "a,1\r\n", "Spreadsheet Error", Icon::Warning, "not an XLSX workbook"},
        {"cut.ods", "PK\x03\x04", "Spreadsheet Error 7", Icon::Critical, "zip archive is incomplete or broken.\rFile: "},
    };
    for (const Failure& f : failures) {
        SCOPED_TRACE(f.name);
        // The cases share one ui, and the check for exactly one message holds only if the previous
        // case's events are gone.
        ui.events.clear();
        // 16 data rows give 18 grid rows, far more than these small files fill. Final sizing would
        // cut them down, so the 18 rows found afterwards prove that it did not run.
        MakeSheet(16, 2, {});
        const std::string name = Write(f.name, f.bytes);
        const SheetLoadResult result = Load({name});
        EXPECT_EQ(result.Outcome, SheetLoadOutcome::Failed);
        EXPECT_EQ(store.StatusCode, -1);
        ASSERT_EQ(ui.Messages().size(), 1u);
        const Event& box = ui.LastMessage();
        EXPECT_EQ(box.title, f.title);
        EXPECT_EQ(box.icon, f.icon);
        EXPECT_NE(box.text.find(f.textPart), std::string::npos) << box.text;
        EXPECT_TRUE(ui.PointerRestored());
        // No final sizing: the grid keeps its rows, and titles stay as they were.
        EXPECT_EQ(grid().Rows(), 18);
        EXPECT_EQ(grid().FixedRows(), 1);
    }
}

// The bad second line neither stops the reading nor undoes it: the lines before and after it both
// reach the sheet, and the message then gives the number of the bad line.
TEST_F(LoadTest, ATextFileIsReadToItsEndBeforeItsErrorIsShown) {
    const std::string bad = Write("bad.txt", "1,1,kept\r\nx,1,y\r\n2,1,still read\r\n");
    Load({bad});
    EXPECT_EQ(cell(1, 1), "kept");
    EXPECT_EQ(cell(2, 1), "still read");
    EXPECT_NE(ui.LastMessage().text.find("line 2"), std::string::npos) << ui.LastMessage().text;
}

TEST_F(LoadTest, AnOldWorksheetVersionIsRefusedByName) {
    const std::string old = Write("old.wk1", Bof(1031) + Eof());
    Load({old});
    EXPECT_EQ(ui.LastMessage().text, "File: " + old + " is not a Lotus v. 1.0 or 2.2 file.");
}

// This refusal has its own outcome and title, and it still reports a size. The 40 rows are the
// second file's TUPLES count, although no row of it was loaded.
TEST_F(LoadTest, ADifFileWithoutDataIsRefusedWithItsHeaderCounts) {
    const std::string a = Write("a.dif", DifFile(3, 2, {{"", "A", "B"}, {"r", "1", "2"}}));
    const std::string b = Write("b.dif", DifFile(5, 40, {}, "NODATA"));
    const SheetLoadResult result = Load({a, b});
    EXPECT_EQ(result.Outcome, SheetLoadOutcome::RefusedDif);
    EXPECT_EQ(store.StatusCode, -1);
    EXPECT_EQ(result.Rows, 40);
    EXPECT_EQ(result.Columns, 7);  // VECTORS 5 plus the first file's two columns
    EXPECT_EQ(ui.LastMessage().text, "File: " + b + " is not a valid DIF file.");
    EXPECT_EQ(ui.LastMessage().title, "QUORIN - File Error 1");
    EXPECT_EQ(ui.LastMessage().icon, Icon::Warning);
}

// Each file fits alone, but together they need 60000 columns, more than the largest cell index of
// 32767. Neither file holds any rows, so the header counts are enough for the refusal, which names
// the second file.
TEST_F(LoadTest, FilesSideBySideBeyondTheLargestColumnAreRefused) {
    const std::string a = Write("a.dif", DifFile(30000, 1, {}));
    const std::string b = Write("b.dif", DifFile(30000, 1, {}));
    const SheetLoadResult result = Load({a, b});
    EXPECT_EQ(result.Outcome, SheetLoadOutcome::Failed);
    EXPECT_EQ(ui.LastMessage().title, "Spreadsheet Error 2");
    EXPECT_NE(ui.LastMessage().text.find("b.dif"), std::string::npos);
}

// Erase runs first on a changed or titled sheet.
TEST_F(LoadTest, CancellingTheSaveQuestionLeavesTheSheetAsItWas) {
    // The grid gets 3 + 2 = 5 rows. The file to load is smaller, so a load that went on after the
    // cancel would show in the row count as well as in the cell.
    MakeSheet(3, 2, {{"", "h"}, {"s", "5"}});
    sheet.Record().Changed = true;
    ui.answers = {Answer::Cancel};
    const std::string a = Write("a.txt", TextFile({{"", "x"}}));
    const SheetLoadResult result = Load({a});
    EXPECT_EQ(result.Outcome, SheetLoadOutcome::Cancelled);
    EXPECT_TRUE(shared.DialogCancelled);
    EXPECT_EQ(ui.LastMessage().text, "The file has changed.\r\rSave it now?");
    EXPECT_EQ(cell(1, 1), "5");
    EXPECT_EQ(grid().Rows(), 5);
}

// Answering Yes leads to the File Out dialog, and cancelling that counts as a failed save, with an
// outcome different from cancelling the question itself. The sheet must stay marked as changed, or
// its data could later be dropped without a question.
TEST_F(LoadTest, AFailedSaveBeforeLoadingStopsTheLoadAndKeepsTheSheet) {
    MakeSheet(3, 2, {{"", "h"}, {"s", "5"}});
    sheet.Record().Changed = true;
    ui.answers = {Answer::Yes};  // save it; the File Out dialog is then cancelled
    const std::string a = Write("a.txt", TextFile({{"", "x"}}));
    const SheetLoadResult result = Load({a});
    EXPECT_EQ(result.Outcome, SheetLoadOutcome::SaveFailed);
    EXPECT_EQ(fileOutShown, 1);
    EXPECT_EQ(cell(1, 1), "5");
    EXPECT_TRUE(sheet.Record().Changed);
    EXPECT_EQ(ui.Messages().size(), 1u);  // only the question: no empty warning box
}

// Both sheets have a row 1, but the second file's stub there is empty. If the old cells were not
// cleared, "s1" would show through beside the new data.
TEST_F(LoadTest, NothingOfTheSheetBeforeStaysAmongTheLoadedCells) {
    const std::string big = Write("big.txt", TextFile({{"", "a", "b"}, {"s1", "1", "2"}, {"s2", "3", "4"}}));
    const std::string small = Write("small.txt", TextFile({{"", "x", "y"}, {"", "5", "6"}}));
    Load({big});
    sheet.Record().Untitled = false;  // the sheet now has a file of its own
    ui.events.clear();
    Load({small});
    EXPECT_EQ(cell(1, 0), "");  // the frozen stub "s1" is gone
    EXPECT_EQ(cell(1, 1), "5");
    EXPECT_EQ(store.SheetRowCount, 1);
}

// A sheet costs memory by what it holds: 4000 cells in the last of 32768
// rows load whole in a child process whose address space could not hold a
// cell for every row of those columns.
TEST_F(LoadTest, FarCellsLoadInBoundedMemory) {
    if (UnderAddressSanitizer) GTEST_SKIP() << "the address sanitizer reserves more address space than the limit allows";
    constexpr int Columns = 4000;
    std::string bytes;
    // Each line gives row, column and text, here always the last row. One cell for each place
    // would be 32768 * 4000 = 131072000 cells, over 4 GB at 32 bytes each.
    for (int c = 0; c < Columns; ++c) bytes += std::to_string(LargestCellIndex) + "," + std::to_string(c) + ",1\r\n";
    const std::string name = Write("far.txt", bytes);
    const auto loadsWhole = [&] {
        // The limit of 1 GB holds for the rest of the process, so this lambda must run in the
        // child that EXPECT_EXIT starts and never be called directly in the test.
        const rlimit limit{1L << 30, 1L << 30};
        setrlimit(RLIMIT_AS, &limit);
        // The result is returned as a bool because failed expectations inside the child would not
        // reach the parent. Column 0 is the stub, so 4000 columns count as 3999. The empty cell
        // one row higher shows that the row above was not filled.
        const SheetLoadResult result = Load({name});
        return result.Outcome == SheetLoadOutcome::Loaded && result.Rows == LargestCellIndex &&
               result.Columns == Columns - 1 && cell(LargestCellIndex, 0) == "1" &&
               cell(LargestCellIndex, Columns - 1) == "1" && cell(LargestCellIndex - 1, Columns - 1).empty();
    };
    EXPECT_EXIT(std::exit(loadsWhole() ? 0 : 1), ::testing::ExitedWithCode(0), "");
}

// Workbooks that unpack or repeat into far more than their bytes: a few
// hundred kilobytes that would take gigabytes as cells or shared strings.
namespace hostile {

const std::string Main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const std::string Rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// Builds the smallest workbook the tests need. The reader gets from _rels/.rels to workbook.xml,
// and from there by the ids "s" and "t" to the sheet and the shared strings, so an id changed in
// one place must be changed in the other. The arguments go in as raw XML, without escaping.
std::string Xlsx(const std::string& sheetData, const std::string& strings) {
    const std::string rels = "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    ZipWriter zip;
    zip.Add("_rels/.rels", rels + "<Relationship Id=\"r\" Type=\"" + Rel + "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>");
    zip.Add("xl/workbook.xml", "<workbook xmlns:r=\"" + Rel + "\"><sheets><sheet r:id=\"s\"/></sheets></workbook>");
    zip.Add("xl/_rels/workbook.xml.rels",
            rels + "<Relationship Id=\"s\" Type=\"" + Rel + "/worksheet\" Target=\"worksheets/sheet1.xml\"/>" +
                "<Relationship Id=\"t\" Type=\"" + Rel + "/sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>");
    zip.Add("xl/worksheets/sheet1.xml", "<worksheet xmlns=\"" + Main + "\"><sheetData>" + sheetData + "</sheetData></worksheet>");
    zip.Add("xl/sharedStrings.xml", "<sst xmlns=\"" + Main + "\">" + strings + "</sst>");
    return zip.Finish();
}

// The mimetype entry is added first, as an ODF package has it. The rows go in as raw XML.
std::string Ods(const std::string& rows) {
    ZipWriter zip;
    zip.Add("mimetype", "application/vnd.oasis.opendocument.spreadsheet", true);
    zip.Add("content.xml",
            "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
            "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\"><office:body><office:spreadsheet>"
            "<table:table>" + rows + "</table:table></office:spreadsheet></office:body></office:document-content>");
    return zip.Finish();
}

std::string Repeated(const std::string& text, std::size_t times) {
    std::string all;
    // The texts reach tens of megabytes, so the room is reserved once instead of growing the
    // string again and again.
    all.reserve(text.size() * times);
    for (std::size_t i = 0; i < times; ++i) all += text;
    return all;
}

// More shared strings than any sheet could use, none of them used.
std::string UnusedStrings() {
    // 1 << 22 is 4194304, the limit named in the expected message, and the + 1 takes the count
    // just past it. The one cell is a plain number and refers to no string.
    return Xlsx("<row><c><v>1</v></c></row>", Repeated("<si/>", (std::size_t{1} << 22) + 1));
}

// Rows 16 apart, each of 16384 numbers: every cell alone in its page of rows.
std::string SparseCells() {
    // 80 rows of 16384 cells are 1310720 cells, numbered 1, 17, 33 and so on to row 1265. They
    // pass 512 MB once a cell costs more than about 410 bytes, which sparse storage reaches
    // because neighbours in a page stay empty.
    const std::string row = Repeated("<c><v>1</v></c>", 16384);
    std::string rows;
    for (int r = 0; r < 80; ++r) rows += "<row r=\"" + std::to_string(16 * r + 1) + "\">" + row + "</row>";
    return Xlsx(rows, "");
}

// 4090 rows of 4090 numbers in a few hundred bytes.
std::string RepeatedSquare() {
    // 4090 * 4090 is 16728100 cells, about twice the 8388608 allowed. Each count alone is well
    // within the sheet's largest index, so the product is what has to be checked.
    return Ods("<table:table-row table:number-rows-repeated=\"4090\"><table:table-cell office:value-type=\"float\" "
               "office:value=\"1\" table:number-columns-repeated=\"4090\"/></table:table-row>");
}

}  // namespace hostile

// Each file is refused with a message naming it and the limit it passed,
// in a child process whose address space is 1 GB: the load never gets as
// far as running out of memory.
TEST_F(LoadTest, WorkbooksThatStandForMoreThanTheSheetCanTakeAreRefusedWithinBoundedMemory) {
    if (UnderAddressSanitizer) GTEST_SKIP() << "the address sanitizer reserves more address space than the limit allows";
    const struct {
        const char* name;
        std::string bytes;
        std::string message;
        std::string where;  // after the file name
    } cases[] = {
        {"strings.xlsx", hostile::UnusedStrings(), "The workbook holds more than 4194304 shared strings, more than a sheet can take.", ""},
        {"cells.xlsx", hostile::SparseCells(), "The sheet cannot take the file: its cells need more than 512 MB of memory.", ""},
        {"repeats.ods", hostile::RepeatedSquare(), "Repeated cells stand for more than 8388608 cells, more than a sheet can take.",
         ", cell A1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Keeps the cases honest: a file below 1 MB can pass the limits only by what it unpacks or
        // repeats into.
        EXPECT_LT(c.bytes.size(), std::size_t{1} << 20);
        const std::string name = Write(c.name, c.bytes);
        // Runs in the child, like the check in the test of far cells. The whole message is
        // compared there, and on a mismatch the text received goes to stderr, since the parent
        // sees nothing but the exit code.
        const auto refused = [&] {
            const rlimit limit{1L << 30, 1L << 30};
            setrlimit(RLIMIT_AS, &limit);
            const SheetLoadResult result = Load({name});
            const bool ok = result.Outcome == SheetLoadOutcome::Failed && ui.Messages().size() == 1 &&
                            ui.LastMessage().text == c.message + "\rFile: " + name + c.where;
            if (!ok) std::fprintf(stderr, "%s\n", ui.Messages().empty() ? "no message" : ui.LastMessage().text.c_str());
            return ok;
        };
        EXPECT_EXIT(std::exit(refused() ? 0 : 1), ::testing::ExitedWithCode(0), "");
    }
}

}  // namespace
}  // namespace opt::sheet::test
