// Files written here must open in other spreadsheet programs, and their DIF
// files must open here. Gnumeric's ssconvert stands in for those programs;
// the tests are skipped where it is not installed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <tuple>
#include <vector>

#include "RecordingUi.h"
#include "TempDir.h"
#include "datafiles/DecimalText.h"
#include "datafiles/DifFile.h"
#include "datafiles/OdsFile.h"
#include "datafiles/Wk1File.h"
#include "datafiles/XlsxFile.h"
#include "problemfiles/ProblemReader.h"

namespace opt {
namespace {

bool HaveSsconvert() { return std::system("command -v ssconvert >/dev/null 2>&1") == 0; }

// Converts a file with ssconvert; the result's bytes, or "" when it failed.
std::string Convert(const test::TempDir& dir, const std::string& from, const std::string& to) {
    const std::string command = "ssconvert '" + dir.File(from) + "' '" + dir.File(to) + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) return "";
    return test::TempDir::Read(dir.File(to));
}

// The sheet both writers write: headings, stubs and numbers.
const char* const Headings[] = {"Corner", "Alpha", "Beta"};
const char* const Stubs[] = {"Stub 1", "Stub, 2"};
const double Numbers[2][2] = {{1.5, -2}, {0.1, 2048.25}};
const char* const SheetCsv = "Corner,Alpha,Beta\n\"Stub 1\",1.5,-2\n\"Stub, 2\",0.1,2048.25\n";

// ssconvert quotes text fields that hold blanks or commas, may end lines with
// CR LF and may show a number with more digits than it was written with
// (0.10000000000000000555 for 0.1); compare without those differences:
// quotes and CR dropped, every field that is a number replaced by its value
// as written here.
std::string Normalised(const std::string& csv) {
    std::string out, field;
    bool quoted = false;
    const auto endField = [&] {
        double value = 0;
        out += ParseDecimal(field, value) ? DecimalText(value) : field;
        field.clear();
    };
    for (char ch : csv) {
        if (ch == '"') {
            quoted = !quoted;
        } else if (ch == '\r') {
            continue;
        } else if ((ch == ',' && !quoted) || ch == '\n') {
            endField();
            out += ch;
        } else {
            field += ch;
        }
    }
    endField();
    return out;
}

TEST(SpreadsheetInterop, DifWrittenHereOpensInGnumeric) {
    if (!HaveSsconvert()) GTEST_SKIP() << "ssconvert is not installed";
    test::TempDir dir;
    OutputFile file(dir.File("sheet.dif"));
    WriteDifHeader(file, 3, 3);
    WriteDifRowStart(file);
    for (const char* heading : Headings) WriteDifString(file, heading);
    for (int r = 0; r < 2; ++r) {
        WriteDifRowStart(file);
        WriteDifString(file, Stubs[r]);
        for (double value : Numbers[r]) WriteDifNumber(file, value);
    }
    WriteDifEnd(file);
    file.Close();
    EXPECT_EQ(Normalised(Convert(dir, "sheet.dif", "sheet.csv")), Normalised(SheetCsv));
}

TEST(SpreadsheetInterop, Wk1WrittenHereOpensInGnumeric) {
    if (!HaveSsconvert()) GTEST_SKIP() << "ssconvert is not installed";
    test::TempDir dir;
    OutputFile file(dir.File("sheet.wk1"));
    Wk1WidthFlags widthWritten = NewWidthWritten(2);
    PutWk1Bof(file, Wk1SheetVersion);
    for (std::int16_t c = 0; c < 3; ++c) PutWk1Label(file, 0, c, 12, Headings[c], widthWritten);
    for (std::int16_t r = 0; r < 2; ++r) {
        PutWk1Label(file, static_cast<std::int16_t>(r + 1), 0, 12, Stubs[r], widthWritten);
        for (std::int16_t c = 0; c < 2; ++c)
            PutWk1Number(file, static_cast<std::int16_t>(r + 1), static_cast<std::int16_t>(c + 1), 12, widthWritten,
                         Numbers[r][c], "");
    }
    PutWk1Eof(file);
    file.Close();
    EXPECT_EQ(Normalised(Convert(dir, "sheet.wk1", "sheet.csv")), Normalised(SheetCsv));
}

TEST(SpreadsheetInterop, DifWrittenByGnumericIsReadHere) {
    if (!HaveSsconvert()) GTEST_SKIP() << "ssconvert is not installed";
    test::TempDir dir;
    dir.Write("sheet.csv", SheetCsv);
    ASSERT_NE(Convert(dir, "sheet.csv", "sheet.dif"), "");
    Store store;
    store.Run.Kind = Kind::Transportation;
    store.Run.LessCount = 1;
    store.Run.VarCount = 1;
    store.Run.RowCount = 2;
    store.Run.ColCount = 2;
    store.Run.InputFiles[0] = dir.File("sheet.dif");
    store.Run.LastInput = 0;
    ASSERT_TRUE(store.AllocateProblem());
    test::RecordingUi ui;
    FoundSize found;
    ReadProblemData(store, ui, found);
    ASSERT_EQ(store.StatusCode, 0) << ui.LastMessage().text;
    EXPECT_EQ(found.Rows, 2);
    EXPECT_EQ(found.Columns, 2);
    EXPECT_EQ(store.Data(1, 1), 1.5);
    EXPECT_EQ(store.Data(2, 2), 2048.25);
    EXPECT_EQ(store.RowLabels[2], MakeLabel("Stub, 2"));
    EXPECT_EQ(store.ColumnLabels[2], MakeLabel("Beta"));
}

// Gnumeric turns "=A2*3" into a formula with its result and TRUE into a
// boolean; its XLSX holds inline strings laid out over several lines, its ODS
// repeated empty cells to the edge of its sheet.
TEST(SpreadsheetInterop, WorkbooksWrittenByGnumericAreReadHere) {
    if (!HaveSsconvert()) GTEST_SKIP() << "ssconvert is not installed";
    test::TempDir dir;
    dir.Write("sheet.csv", "Name,Value\nrow 1,=B3*3\nTRUE,1.5\n");
    const std::vector<std::tuple<int, int, std::string, double>> expected = {
        {0, 0, "Name", 0}, {0, 1, "Value", 0}, {1, 0, "row 1", 0}, {1, 1, "4.5", 4.5}, {2, 0, "1", 1}, {2, 1, "1.5", 1.5}};
    for (const char* kind : {"xlsx", "ods"}) {
        SCOPED_TRACE(kind);
        const std::string bytes = Convert(dir, "sheet.csv", std::string("sheet.") + kind);
        ASSERT_NE(bytes, "");
        const CellTable table = kind == std::string("xlsx") ? ParseXlsx(bytes, "g") : ParseOds(bytes, "g");
        std::vector<std::tuple<int, int, std::string, double>> cells;
        for (const TableCell& cell : table.Cells) {
            double value = 0;
            cells.emplace_back(cell.Row, cell.Column, cell.IsNumber && ParseDecimal(cell.Text, value) ? DecimalText(value) : cell.Text,
                               cell.IsNumber ? cell.Value : 0);
        }
        EXPECT_EQ(cells, expected);
    }
}

}  // namespace
}  // namespace opt
