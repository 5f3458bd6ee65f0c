/*
 * Checks how CSV text becomes a table of cells, how fields become CSV text, and how a linear
 * program is filled from such files. Small literal texts go through ParseCsv and are compared with
 * exact cells or error messages. Large generated texts are read twice, from disk by ReadCsvFile
 * and from memory by ParseCsv, and the two outcomes must agree as strings. The last tests go one
 * level up: a fixture sets the problem's size, writes the files, allocates the store and runs
 * ReadProblemData.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "RecordingUi.h"
#include "TempDir.h"
#include "datafiles/CsvFile.h"
#include "datafiles/DataFileError.h"
#include "datafiles/DecimalText.h"
#include "problemfiles/ProblemReader.h"
#include "store/Store.h"

namespace opt {
namespace {

// A cell as the cases write it: row, column, text, and the number when it is one.
struct Expected {
    int Row;
    int Column;
    std::string Text;
    bool IsNumber;
    double Value;
};

std::vector<Expected> Cells(const CellTable& table) {
    std::vector<Expected> cells;
    // A text cell gets 0 here whatever its Value holds, so the expected lists can write 0 for it
    // and the comparison does not depend on that field.
    for (const TableCell& cell : table.Cells)
        cells.push_back({cell.Row, cell.Column, cell.Text, cell.IsNumber, cell.IsNumber ? cell.Value : 0});
    return cells;
}

bool operator==(const Expected& a, const Expected& b) {
    return a.Row == b.Row && a.Column == b.Column && a.Text == b.Text && a.IsNumber == b.IsNumber && a.Value == b.Value;
}

std::ostream& operator<<(std::ostream& out, const Expected& e) {
    return out << "(" << e.Row << "," << e.Column << " '" << e.Text << "' " << (e.IsNumber ? "number " : "text ")
               << e.Value << ")";
}

// Empty fields make no cell but still hold their place. In ",,5\n\n,\n6\n" the 5 lands in column 2
// of row 0, the blank line and the lone comma use up rows 1 and 2, and the 6 is in row 3. Blanks
// round a number stay in the cell's text.
TEST(CsvFile, ReadsTheFilesOtherProgramsWrite) {
    const struct {
        const char* name;
        std::string bytes;
        std::vector<Expected> cells;
    } cases[] = {
        {"plain, LF", "a,1\n2,b\n", {{0, 0, "a", false, 0}, {0, 1, "1", true, 1}, {1, 0, "2", true, 2}, {1, 1, "b", false, 0}}},
        {"CR LF and no last line end", "x,-2.5\r\n,3E2", {{0, 0, "x", false, 0}, {0, 1, "-2.5", true, -2.5}, {1, 1, "3E2", true, 300}}},
        {"bare CR line ends", "1\r2\r", {{0, 0, "1", true, 1}, {1, 0, "2", true, 2}}},
        {"byte-order mark", "\xEF\xBB\xBFHead,7\n", {{0, 0, "Head", false, 0}, {0, 1, "7", true, 7}}},
        {"quoted fields, doubled quotes, separators and line ends inside",
         "\"a,b\",\"say \"\"hi\"\"\"\n\"two\r\nlines\",\"\"\n",
         {{0, 0, "a,b", false, 0}, {0, 1, "say \"hi\"", false, 0}, {1, 0, "two\r\nlines", false, 0}}},
        {"a quoted number is a number", "\"12.5\"\n", {{0, 0, "12.5", true, 12.5}}},
        {"empty fields and blank lines are no cells", ",,5\n\n,\n6\n", {{0, 2, "5", true, 5}, {3, 0, "6", true, 6}}},
        {"semicolons with decimal commas", "Name;Value\nr1;1,5\nr2;-0,25\n",
         {{0, 0, "Name", false, 0}, {0, 1, "Value", false, 0}, {1, 0, "r1", false, 0}, {1, 1, "1,5", true, 1.5},
          {2, 0, "r2", false, 0}, {2, 1, "-0,25", true, -0.25}}},
        {"a comma file keeps its semicolons in text", "a;b,1\nc,2\n",
         {{0, 0, "a;b", false, 0}, {0, 1, "1", true, 1}, {1, 0, "c", false, 0}, {1, 1, "2", true, 2}}},
        {"commas are not decimal commas in a comma file", "1,5\n", {{0, 0, "1", true, 1}, {0, 1, "5", true, 5}}},
        {"a quote inside a field does not quote it, and leaves the separator as the records before it set it",
         "a;b\nc,d\"e\n", {{0, 0, "a", false, 0}, {0, 1, "b", false, 0}, {1, 0, "c,d\"e", false, 0}}},
        {"numbers need all of the field", "1x,1 2,0x10, 7 \n",
         {{0, 0, "1x", false, 0}, {0, 1, "1 2", false, 0}, {0, 2, "0x10", false, 0}, {0, 3, " 7 ", true, 7}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Cells(ParseCsv(c.bytes, "t.csv")), c.cells);
    }
}

TEST(CsvFile, DamagedFilesNameTheFileAndLine) {
    const struct {
        std::string bytes;
        std::string message;
    } cases[] = {
        {"a,b\n1,\"open\n2,3\n", "A quoted field is not closed before the end of the file.\rFile: bad.csv, line 2"},
        {"a\n\"x\"y,1\n", "Text follows the closing quote of a field; a quote inside a quoted field must be doubled.\r"
                          "File: bad.csv, line 2"},
        {"\"two\nlines\"z\n", "Text follows the closing quote of a field; a quote inside a quoted field must be doubled.\r"
                              "File: bad.csv, line 2"},
        {"1,1e999\n", "Overflow (field 2)\rFile: bad.csv, line 1"},
        {std::string(32768, '\n') + "1\n", "The file has more than 32768 lines.\rFile: bad.csv, line 32769"},
    };
    for (const auto& c : cases) {
        try {
            ParseCsv(c.bytes, "bad.csv");
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const DataFileError& error) {
            EXPECT_EQ(error.what(), c.message);
        }
    }
}

TEST(CsvFile, WritesQuotesDoubledNumbersInFifteenDigitsAndCrLf) {
    // A comma, a semicolon, a quote or a leading blank makes a field quoted, while an empty one is
    // written as nothing. Text that reads as a number is rewritten in at most 15 digits, so
    // 0.1000000000000000055 becomes 0.1; 1e999 is too large for a double and keeps its text.
    EXPECT_EQ(CsvRecord({CsvCell("plain"), CsvCell("a,b"), CsvCell("say \"hi\""), CsvCell(" pad"), CsvCell("x;y"),
                         CsvCell(""), CsvCell("0.1000000000000000055"), CsvCell("-2"), CsvCell("1e999")}),
              "plain,\"a,b\",\"say \"\"hi\"\"\",\" pad\",\"x;y\",,0.1,-2,1e999\r\n");
    EXPECT_EQ(CsvNumber(1.0 / 3), "0.333333333333333");
    EXPECT_EQ(CsvNumber(123456789012345678.0), "1.23456789012346E+17");
    // What is written reads back field for field.
    const std::vector<std::string> texts = {"two\r\nlines", "\"", ",", "a\"b,c", "1,5"};
    std::vector<std::string> fields;
    for (const auto& text : texts) fields.push_back(CsvCell(text));
    const CellTable table = ParseCsv(CsvRecord(fields), "w.csv");
    // Asserted first because the loop below indexes Cells by the position in texts.
    ASSERT_EQ(table.Cells.size(), texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(table.Cells[i].Text, texts[i]);
}

// Records "7,8,yy..y" of 1024 bytes (or with another separator) to exactly
// `length` bytes: few enough lines for a file of several blocks.
std::string Filler(std::size_t length, char separator = ',') {
    const std::string record = std::string("7") + separator + "8" + separator + std::string(1019, 'y') + "\n";
    std::string text;
    while (text.size() + record.size() <= length) text += record;
    // What remains is under 1024 bytes and becomes one short line. With nothing left the text is
    // returned as it is, since rest - 1 would wrap round to a huge unsigned count.
    const std::size_t rest = length - text.size();
    return rest == 0 ? text : text + std::string(rest - 1, 'y') + "\n";
}

// What a read gives, as text: every cell with its line, or the error.
std::string Outcome(const std::function<CellTable()>& read) {
    try {
        std::string cells;
        for (const TableCell& cell : read().Cells)
            cells += std::to_string(cell.Row) + "," + std::to_string(cell.Column) + " line " + std::to_string(cell.Line) +
                     (cell.IsNumber ? " number " + DecimalText(cell.Value) : " text") + " [" + cell.Text + "]\n";
        return cells;
    } catch (const DataFileError& error) {
        return error.what();
    }
}

// The first line where two outcomes differ, with its neighbours; empty when they agree.
std::string FirstDifference(const std::string& a, const std::string& b) {
    if (a == b) return "";
    std::size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
    // Goes back 200 characters and on to the line break before them, for context; a difference at
    // 1000 starts the backward search at 800. So start never lies past at, which is within both
    // texts, and neither substr can throw.
    const std::size_t from = a.rfind('\n', at > 200 ? at - 200 : 0);
    const std::size_t start = from == std::string::npos ? 0 : from;
    return "file: ..." + a.substr(start, 400) + "\ntext: ..." + b.substr(start, 400);
}

// A file is read in blocks of CsvBlockSize bytes; whatever a block boundary
// cuts (a field, a doubled quote, a line end inside quotes, a CR LF, a record
// longer than a block, a separator settled only by a later block, a quote
// that is never closed) reads exactly as the whole text does.
TEST(CsvFile, AFileReadsAsItsWholeTextWhereverItsBlocksEnd) {
    const std::string tricky = "\"a\"\"b\r\nc\",12.5\r\n,x\r,\"\"\"\"\r\n-3,\"q\",\r\n";
    struct Case {
        std::string text;
        bool damaged;
    };
    std::vector<Case> cases;
    // Slides the block boundary over the 35 bytes of tricky one at a time: it falls 35 - cut bytes
    // into them. With cut 0 it comes right after them, with 29 between the CR and LF inside the
    // quotes, with 32 between the two quotes of the doubled quote, and with 35 just before them.
    for (std::size_t cut = 0; cut <= tricky.size(); ++cut)
        cases.push_back({Filler(CsvBlockSize - tricky.size() + cut) + tricky + "9,10\n", false});
    cases.push_back({"\xEF\xBB\xBF\"" + std::string(2 * CsvBlockSize + 5, 'l') + "\",1\n2\n", false});
    // The filler reaches 3 bytes into the second block, so the record that tells this text from
    // the next one, a,b against a;b, lies beyond the first block.
    cases.push_back({Filler(CsvBlockSize + 3, ';') + "a,b\n1,5;2\n", false});
    cases.push_back({Filler(CsvBlockSize + 3, ';') + "a;b\n1,5;2\n", false});
    cases.push_back({Filler(CsvBlockSize + 3) + "x,\"open\n1\n", true});
    test::TempDir dir;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        const std::string path = dir.Write("big.csv", cases[i].text);
        const std::string fromFile = Outcome([&] { return ReadCsvFile(path, "big.csv"); });
        const std::string fromText = Outcome([&] { return ParseCsv(cases[i].text, "big.csv"); });
        // Without this check, a good text that both readers refused in the same way would pass the
        // comparison below.
        EXPECT_EQ(fromText.find("File: big.csv") != std::string::npos, cases[i].damaged) << fromText.substr(0, 200);
        EXPECT_EQ(FirstDifference(fromFile, fromText), "");
    }
}

// A linear program of 2 constraints and 2 variables read from CSV files.
class CsvProblemTest : public ::testing::Test {
protected:
    // Two constraints and the objective make 3 rows; two variables and the right-hand side make 3
    // columns. A failing ASSERT leaves only this function, not the test that called it.
    void Read(const std::vector<std::string>& files) {
        store.Run.Kind = Kind::LinearProgram;
        store.Run.LessCount = 2;
        store.Run.VarCount = 2;
        store.Run.RowCount = 3;
        store.Run.ColCount = 3;
        for (std::size_t i = 0; i < files.size(); ++i)
            store.Run.InputFiles[i] = dir.Write("in" + std::to_string(i) + ".csv", files[i]);
        store.Run.LastInput = static_cast<std::int16_t>(files.size()) - 1;
        ASSERT_TRUE(store.AllocateProblem());
        ReadProblemData(store, ui, found);
    }
    test::TempDir dir;
    Store store;
    test::RecordingUi ui;
    FoundSize found;
};

// The separator is settled for each file: the first has semicolons and decimal commas, the second
// commas. The second file's label column takes no place of its own, so its x2 becomes data column
// 2 and its limit column 3.
TEST_F(CsvProblemTest, FilesLieSideBySideWithLabelsInRowAndColumnZero) {
    Read({"LP;x1\nc1;1,5\nc2;2\nobj;3\n", "LP,x2,limit\nc1,4,10\nc2,5,20\nobj,6\n"});
    ASSERT_EQ(store.StatusCode, 0) << ui.LastMessage().text;
    EXPECT_EQ(found.Rows, 3);
    EXPECT_EQ(found.Columns, 3);
    EXPECT_EQ(store.Data(1, 1), 1.5);
    EXPECT_EQ(store.Data(1, 2), 4);
    EXPECT_EQ(store.Data(2, 3), 20);
    EXPECT_EQ(store.Data(3, 2), 6);
    EXPECT_EQ(store.ColumnLabels[0], MakeLabel("LP"));
    EXPECT_EQ(store.ColumnLabels[2], MakeLabel("x2"));
    EXPECT_EQ(store.RowLabels[3], MakeLabel("obj"));
}

TEST_F(CsvProblemTest, TextAmongTheDataIsRefusedNamingItsLine) {
    Read({"LP,x1,x2,limit\nc1,1,2,3\nc2,1,two,4\nobj,1,1\n"});
    EXPECT_EQ(store.StatusCode, -1);
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(ui.LastMessage().text, "The cell holds \"two\", which is not a number.\rFile: " +
                                         store.Run.InputFiles[0] + ", line 3");
    EXPECT_EQ(ui.LastMessage().icon, Icon::Critical);
    EXPECT_TRUE(ui.PointerRestored());
}

TEST_F(CsvProblemTest, DamageLaterInTheFileIsReportedBeforeTextAmongTheData) {
    Read({"LP,x1,x2,limit\nc1,1,two,3\nc2,1,2,4\nobj,1,1,\"5\n"});
    EXPECT_EQ(store.StatusCode, -1);
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(ui.LastMessage().text, "A quoted field is not closed before the end of the file.\rFile: " +
                                         store.Run.InputFiles[0] + ", line 4");
}

TEST_F(CsvProblemTest, ADamagedFileIsReportedAndNothingIsChecked) {
    Read({"LP,x1\nc1,\"1\n"});
    EXPECT_EQ(store.StatusCode, -1);
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_NE(ui.LastMessage().text.find("A quoted field is not closed"), std::string::npos);
    // The sound first line does not count either: found still reports no rows.
    EXPECT_EQ(found.Rows, 0);
}

}  // namespace
}  // namespace opt
