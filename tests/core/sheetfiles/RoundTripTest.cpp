// Sheets saved here load back as they were; files of another spreadsheet
// program (Gnumeric's ssconvert, where it is installed) load here and files
// saved here open there; and a sheet saved here solves as the same data
// typed into a file by hand.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "SheetFilesFixture.h"
#include "datafiles/DecimalText.h"

namespace opt::sheet::test {
namespace {

namespace fs = std::filesystem;
using opt::test::TempDir;

// The shell's "command -v" exits with 0 only when it finds the program, and its output is thrown
// away. Tests that need ssconvert ask here first and skip themselves, so a machine without it does
// not report failures.
bool HaveSsconvert() { return std::system("command -v ssconvert >/dev/null 2>&1") == 0; }

// Single quotes make the shell take blanks and other special characters in a path as they are. The
// text must hold no single quote of its own, since that would end the quoting early.
std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// Runs ssconvert; true when it succeeded.
bool Convert(const std::string& from, const std::string& to, const std::string& exporter = "") {
    // Without an exporter ssconvert chooses the format from the extension of the target. A target
    // such as .prn, which is to hold CSV text, needs the exporter named with -T.
    const std::string type = exporter.empty() ? "" : " -T " + exporter;
    return std::system(("ssconvert" + type + " " + Quoted(from) + " " + Quoted(to) + " >/dev/null 2>&1").c_str()) == 0;
}

using Table = std::vector<std::vector<std::string>>;

// The lp example of the project: headings, stubs, numbers.
const Table LpSheet = {
    {"", "Chairs", "Tables", "Desks", "Limit"},
    {"Labour hours", "2", "3", "1", "39"},
    {"Wood units", "1", "2", "2", "32"},
    {"Items made", "1", "1", "1", "15"},
    {"Desks ordered", "", "", "1", "2"},
    {"Profit", "20", "30", "25", ""},
};

class RoundTripTest : public SheetFilesFixture {
protected:
    // Table cell (0, 0) goes to grid cell (1, 1), because row 0 and column 0 of the grid are not
    // part of the sheet. LpSheet with 6 rows of 5 texts therefore needs a 7 x 6 grid. The width
    // comes from the first row, so the table must not be empty and no row may be longer than the
    // first.
    void Fill(const Table& table) {
        grid().SetRows(static_cast<int>(table.size()) + 1);
        grid().SetCols(static_cast<int>(table[0].size()) + 1);
        for (std::size_t r = 0; r < table.size(); ++r)
            for (std::size_t c = 0; c < table[r].size(); ++c)
                grid().SetCell(static_cast<int>(r) + 1, static_cast<int>(c) + 1, table[r][c]);
        // The cells are set on the grid directly, so the mark of an edited sheet is set here by
        // hand.
        sheet.Record().Changed = true;
    }
    // The sheet as texts without outer blanks, as the edit box shows each cell.
    Table Contents() {
        // Undoes the shift made by Fill: grid row r becomes table row r - 1. Empty cells are kept
        // as empty texts, so comparing two tables also compares their sizes.
        Table table(static_cast<std::size_t>(grid().Rows() - 1));
        for (int r = 1; r < grid().Rows(); ++r)
            for (int c = 1; c < grid().Cols(); ++c) table[r - 1].push_back(TrimBlanks(grid().Cell(r, c)));
        return table;
    }
    // The answer to File Out has to be queued before the command runs, because the dialog hook
    // takes it from the queue while files.SaveAs is still working. A failed ASSERT leaves only
    // this helper, not the test that called it.
    void SaveAs(const std::string& name, bool text, bool dif, bool wk1, bool csv = false, bool xlsx = false,
                bool ods = false) {
        SaveAsWith(name, text, dif, wk1, csv, xlsx, ods);
        files.SaveAs(sheet);
        ASSERT_EQ(store.StatusCode, 0);
    }
    // Takes up to four names, one for each box of the Input Files dialog; boxes without a name are
    // emptied. A load counts as good only if the status is 0 and no message was shown.
    void Open(std::vector<std::string> names) {
        OpenWith(names);
        files.Open(sheet);
        ASSERT_EQ(store.StatusCode, 0);
        ASSERT_EQ(ui.Messages().size(), 0u) << ui.LastMessage().text;
    }
};

// The two cells changed were empty: one gets a negative fraction, the other a number in exponent
// form. Cell (4, 2) stays empty, so the test also covers a gap among the numbers.
TEST_F(RoundTripTest, ASheetSavedInEachFormatLoadsBackAsItWas) {
    Table sheetTable = LpSheet;
    sheetTable[5][4] = "-0.125";
    sheetTable[4][1] = "1E+20";
    Fill(sheetTable);
    SaveAs("round", true, true, true, true, true, true);
    // DIF writes a number in every data cell: its empty cells come back as 0.
    Table asDif = sheetTable;
    // Starts at row 1 and column 1, because headings and stubs are texts and the empty corner
    // stays empty. Here only cell (4, 2) turns into "0".
    for (std::size_t r = 1; r < asDif.size(); ++r)
        for (std::size_t c = 1; c < asDif[r].size(); ++c)
            if (asDif[r][c].empty()) asDif[r][c] = "0";
    const std::pair<std::string, Table> files[] = {
        {"round.txt", sheetTable}, {"round.dif", asDif},       {"round.wk1", sheetTable},
        {"round.csv", sheetTable}, {"round.xlsx", sheetTable}, {"round.ods", sheetTable}};
    // All files are opened into the same sheet, so each load must replace what the one before
    // left. The worksheet after the DIF file shows this: cell (4, 2) has to go from "0" back to
    // empty.
    for (const auto& [name, expected] : files) {
        SCOPED_TRACE(name);
        Open({dir.File(name)});
        EXPECT_EQ(Contents(), expected);
        // The counts leave out the heading row and the stub column, so the 6 x 5 table is a 5 x 4
        // matrix.
        EXPECT_EQ(store.SheetRowCount, 5);
        EXPECT_EQ(store.SheetColCount, 4);
        EXPECT_EQ(sheet.StatusText(), "Matrix size: 5 x 4");
    }
}

TEST_F(RoundTripTest, CsvKeepsQuotesAndSeparatorsInTexts) {
    // "1,5" must stay a text with a comma and not become two cells, while 1E-300 must come back
    // without being rounded to 0.
    const Table tricky = {{"", "Say \"hi\"", "a,b", "x;y"}, {"Row 1", "1,5", "0.1", "-7"}, {"Row 2", "", "1E-300", "text"}};
    Fill(tricky);
    SaveAs("tricky", false, false, false, true);
    // Inner quotes are doubled and a text with a comma or a semicolon is put in quotes. The empty
    // corner shows as the comma that opens the first line.
    EXPECT_EQ(TempDir::Read(dir.File("tricky.csv")),
              ",\"Say \"\"hi\"\"\",\"a,b\",\"x;y\"\r\nRow 1,\"1,5\",0.1,-7\r\nRow 2,,1E-300,text\r\n");
    Open({dir.File("tricky.csv")});
    EXPECT_EQ(Contents(), tricky);
    EXPECT_TRUE(store.Run.ToCsvFile && !store.Run.ToPrintFile && !store.Run.ToDifFile && !store.Run.ToTextFile);
}

// A WK1 worksheet holds at most 256 columns, so 300 columns need a second file. Its name, wid2,
// has the last letter of "wide" replaced by 2.
TEST_F(RoundTripTest, ThreeHundredColumnsSaveAsTwoWorksheetsAndLoadBackSideBySide) {
    Table wide(4, std::vector<std::string>(300));
    for (int c = 0; c < 300; ++c) {
        wide[0][c] = c == 0 ? "" : "C" + std::to_string(c);
        // Each number tells its own place: row 2, column 299 holds 2299. A column lost, doubled or
        // shifted where the two files meet would therefore show in the comparison.
        for (int r = 1; r < 4; ++r) wide[r][c] = c == 0 ? "row " + std::to_string(r) : std::to_string(r * 1000 + c);
    }
    Fill(wide);
    SaveAs("wide", false, false, true);
    EXPECT_TRUE(fs::exists(dir.File("wid2.wk1")));
    // The files are named in the order of their columns, since the second is placed to the right
    // of the first.
    Open({dir.File("wide.wk1"), dir.File("wid2.wk1")});
    EXPECT_EQ(Contents(), wide);
    EXPECT_EQ(store.SheetColCount, 299);
}

TEST_F(RoundTripTest, GnumericFilesLoadHere) {
    if (!HaveSsconvert()) GTEST_SKIP() << "ssconvert is not installed";
    const std::string csv = Write("source.csv",
                                  "Corner,Alpha,Beta\n\"Stub 1\",1.5,-2\n\"Stub, 2\",0.1,2048.25\n\"Stub 3\",,7\n");
    ASSERT_TRUE(Convert(csv, dir.File("gnumeric.dif")));
    // The .prn file holds CSV text, yet it must be taken as the print kind, as the switches
    // checked after loading show.
    ASSERT_TRUE(Convert(csv, dir.File("gnumeric.prn"), "Gnumeric_stf:stf_csv"));
    const Table expected = {{"Corner", "Alpha", "Beta"},
                            {"Stub 1", "1.5", "-2"},
                            {"Stub, 2", "0.1", "2048.25"},
                            {"Stub 3", "", "7"}};
    // The sheet and the switches are shared by all the loads that follow. Each load must turn on
    // the switch of its own kind and turn off the one set by the load before.
    Open({dir.File("gnumeric.prn")});
    EXPECT_EQ(Contents(), expected);
    EXPECT_TRUE(store.Run.ToPrintFile && !store.Run.ToDifFile && !store.Run.ToTextFile);
    Open({dir.File("gnumeric.dif")});
    EXPECT_EQ(Contents(), expected);
    EXPECT_TRUE(store.Run.ToDifFile && !store.Run.ToPrintFile);
    ASSERT_TRUE(Convert(csv, dir.File("gnumeric.csv")));
    Open({dir.File("gnumeric.csv")});
    EXPECT_EQ(Contents(), expected);
    EXPECT_TRUE(store.Run.ToCsvFile && !store.Run.ToDifFile);
    ASSERT_TRUE(Convert(csv, dir.File("gnumeric.xlsx")));
    Open({dir.File("gnumeric.xlsx")});
    EXPECT_EQ(Contents(), expected);
    EXPECT_TRUE(store.Run.ToXlsxFile && !store.Run.ToCsvFile && !store.Run.ToOdsFile);
    ASSERT_TRUE(Convert(csv, dir.File("gnumeric.ods")));
    Open({dir.File("gnumeric.ods")});
    EXPECT_EQ(Contents(), expected);
    EXPECT_TRUE(store.Run.ToOdsFile && !store.Run.ToXlsxFile);
}

// Gnumeric's CSV of a file written here, numbers compared by value.
Table GnumericTable(const std::string& from, const std::string& csvName) {
    // A failed conversion gives an empty table, which differs from any expected one, so the
    // comparison fails instead of reading a missing file.
    if (!Convert(from, csvName)) return {};
    std::istringstream lines(TempDir::Read(csvName));
    Table table;
    std::string line;
    while (std::getline(lines, line)) {
        // Without this the carriage return would stick to the last field of the row and spoil the
        // comparison.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> row;
        std::string field;
        bool quoted = false;
        // The added comma closes the last field, so "a,b" is read as "a,b," and gives two fields
        // without extra code after the loop.
        for (char ch : line + ",") {
            if (ch == '"') {
                // Quote marks are dropped and only switch the state, so "Stub, 2" in quotes stays
                // one field. A doubled quote would vanish, which is enough for the texts used
                // here.
                quoted = !quoted;
            } else if (ch == ',' && !quoted) {
                double value = 0;
                // Reading and rewriting a number gives it one spelling, so 1.50 and 1.5 compare as
                // equal. Other fields stay as they are.
                row.push_back(ParseDecimal(field, value) ? DecimalText(value) : field);
                field.clear();
            } else {
                field += ch;
            }
        }
        table.push_back(row);
    }
    return table;
}

TEST_F(RoundTripTest, FilesSavedHereOpenInGnumeric) {
    if (!HaveSsconvert()) GTEST_SKIP() << "ssconvert is not installed";
    Fill({{"", "Alpha", "Beta"}, {"Stub 1", "1.5", "-2"}, {"Stub, 2", "0.1", "2048.25"}});
    // The text kind is left out, as it is not among the files handed to Gnumeric. No data cell is
    // empty, so the zeros DIF writes for empty cells play no part.
    SaveAs("export", false, true, true, true, true, true);
    const Table expected = {{"", "Alpha", "Beta"}, {"Stub 1", "1.5", "-2"}, {"Stub, 2", "0.1", "2048.25"}};
    EXPECT_EQ(GnumericTable(dir.File("export.dif"), dir.File("from-dif.csv")), expected);
    EXPECT_EQ(GnumericTable(dir.File("export.wk1"), dir.File("from-wk1.csv")), expected);
    EXPECT_EQ(GnumericTable(dir.File("export.csv"), dir.File("from-csv.csv")), expected);
    EXPECT_EQ(GnumericTable(dir.File("export.xlsx"), dir.File("from-xlsx.csv")), expected);
    EXPECT_EQ(GnumericTable(dir.File("export.ods"), dir.File("from-ods.csv")), expected);
}

// A report without the lines that name its files and times.
std::string ReportBody(const std::string& report) {
    // Only the rest of each such line is removed; the label stays through $1, so a missing line
    // would still be noticed.
    static const std::regex varying("(Elapsed time is:|Input file\\(s\\):|Output file:)[^\\n]*");
    return std::regex_replace(report, varying, "$1");
}

// Runs in the temporary folder, so plain file names are enough. The counts describe LpSheet: two
// less-than rows, one equal-to row, one greater-than row, three variables. A failure is returned
// as text, which then shows up in the comparison.
std::string Solve(const TempDir& dir, const std::string& input, const std::string& output) {
    const std::string command = "cd " + Quoted(dir.Path().string()) + " && " + Quoted(OPT_OPTSOLVE) +
                                " --less 2 --equal 1 --greater 1 --vars 3 --max --output " + Quoted(output) + " " +
                                Quoted(input) + " >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) return "solving " + input + " failed";
    return ReportBody(TempDir::Read(dir.File(output + ".txt")));
}

TEST_F(RoundTripTest, ASheetSavedHereSolvesLikeTheSameDataTypedByHand) {
    std::string byHand;
    // Writes one "row,column,text" line per filled cell, counted from 0: the labour hours of a
    // chair become "1,1,2".
    for (std::size_t r = 0; r < LpSheet.size(); ++r)
        for (std::size_t c = 0; c < LpSheet[r].size(); ++c)
            if (!LpSheet[r][c].empty()) byHand += std::to_string(r) + "," + std::to_string(c) + "," + LpSheet[r][c] + "\n";
    Write("hand.txt", byHand);
    const std::string expected = Solve(dir, "hand.txt", "from-hand");
    // Makes sure the reference run really found an optimum, before the saved files are measured
    // against it.
    ASSERT_NE(expected.find("Maximum value of the objective function"), std::string::npos) << expected;

    Fill(LpSheet);
    SaveAs("sheet", true, true, true, true, true, true);
    for (const char* saved : {"sheet.txt", "sheet.dif", "sheet.wk1", "sheet.csv", "sheet.xlsx", "sheet.ods"}) {
        SCOPED_TRACE(saved);
        // Character 6 is the first letter of the extension, which differs for all six files:
        // sheet.txt reports to from-t.txt, sheet.ods to from-o.txt. No report overwrites another
        // or an input file.
        EXPECT_EQ(Solve(dir, saved, std::string("from-") + saved[6]), expected);
    }
}

}  // namespace
}  // namespace opt::sheet::test
