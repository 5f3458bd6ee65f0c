/*
 * Runs ReadProblemData on small DIF, WK1 and text files written to a temporary folder and checks
 * the store, the found size and what the user interface was told. Helpers build the file contents,
 * and the fixture holds the store, a recording interface and the size result that the read works
 * on. A test declares the problem, lists the input files and then reads, because the read relies
 * on an allocated store and on the file list in its run settings. The last test calls
 * CheckFileSize on its own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "RecordingUi.h"
#include "TempDir.h"
#include "Wk1Bytes.h"
#include "datafiles/DifFile.h"
#include "problemfiles/ProblemReader.h"
#include "store/Store.h"

namespace opt {
namespace {

using test::Event;

// A DIF file of the given rows, each a list of cells: text in double quotes
// is a string cell, anything else a number.
std::string DifText(const std::vector<std::vector<std::string>>& rows) {
    std::string text = "TABLE\r\n0,1\r\n\"\"\r\nVECTORS\r\n0,1\r\n\"\"\r\nTUPLES\r\n0,1\r\n\"\"\r\nDATA\r\n0,0\r\n\"\"\r\n";
    for (const auto& row : rows) {
        text += "-1,0\r\nBOT\r\n";
        for (const auto& cell : row)
            text += cell.front() == '"' ? "1,0\r\n" + cell + "\r\n" : "0," + cell + "\r\nV\r\n";
    }
    return text + "-1,0\r\nEOD\r\n";
}

// A WK1 file with stub labels in column 0, heading labels in row 0 and the
// number r * 10 + c in every data cell, `rows` data rows by `columns` data columns.
std::string Wk1Grid(int rows, int columns, int version = 1030) {
    // The cell value tells its place within its own file: row 2, column 1 holds 21. When several
    // files are read side by side, this shows which source cell landed in a store column.
    std::string bytes = test::Bof(version) + test::LabelRecord(0, 0, "corner");
    for (int c = 1; c <= columns; ++c) bytes += test::LabelRecord(0, c, "H" + std::to_string(c), '^');
    for (int r = 1; r <= rows; ++r) {
        bytes += test::LabelRecord(r, 0, "R" + std::to_string(r));
        for (int c = 1; c <= columns; ++c) bytes += test::NumberRecord(r, c, r * 10 + c);
    }
    return bytes + test::Eof();
}

// A text data file with row stubs, headings and r * 10 + c in every cell of
// rows 1..rows and columns first..last.
std::string TextGrid(int rows, int first, int last) {
    // Column numbers are absolute, so two calls with ranges 1 to 3 and 4 to 6 give parts of one
    // table. With first = 0, column 0 is written twice in a row, as the stub R1 and as the number
    // 10; the test that checks a row label starts at column 1.
    std::string text;
    for (int c = first; c <= last; ++c) text += "0," + std::to_string(c) + ",H" + std::to_string(c) + "\r\n";
    for (int r = 1; r <= rows; ++r) {
        text += std::to_string(r) + ",0,R" + std::to_string(r) + "\r\n";
        for (int c = first; c <= last; ++c)
            text += std::to_string(r) + "," + std::to_string(c) + "," + std::to_string(r * 10 + c) + "\r\n";
    }
    return text;
}

class ProblemReaderTest : public ::testing::Test {
protected:
    // Declares the problem as GO does and allocates the store.
    void Declare(ProblemKind kind, int less, int equal, int greater, int vars) {
        RunSettings& run = store.Run;
        run.Kind = kind;
        run.VarCount = static_cast<std::int16_t>(vars);
        // A kind may be negative, and its sign does not matter for the shape. An assignment is
        // square, n by n, without an extra row or column; the other kinds add one of each, so 2 +
        // 1 + 0 constraints and 3 variables give 4 rows by 4 columns.
        if (std::abs(kind) == Kind::Assignment) {
            run.LessCount = run.VarCount;
            run.EqualCount = run.GreaterCount = 0;
            run.RowCount = run.ColCount = run.VarCount;
        } else {
            run.LessCount = static_cast<std::int16_t>(less);
            run.EqualCount = static_cast<std::int16_t>(equal);
            run.GreaterCount = static_cast<std::int16_t>(greater);
            run.RowCount = static_cast<std::int16_t>(less + equal + greater + 1);
            run.ColCount = static_cast<std::int16_t>(vars + 1);
        }
        ASSERT_TRUE(store.AllocateProblem());
    }

    // Writes the files and lists them as the run's input files.
    void Inputs(const std::vector<std::pair<std::string, std::string>>& files) {
        for (std::size_t i = 0; i < files.size(); ++i)
            store.Run.InputFiles[i] = dir.Write(files[i].first, files[i].second);
        // LastInput is the index of the last file, not the count: two files give 1.
        store.Run.LastInput = static_cast<std::int16_t>(files.size()) - 1;
    }

    void Read() { ReadProblemData(store, ui, found); }

    // A fresh start for the next case of a table.
    void Reset() {
        // Has to run before Declare, which fills the run settings that are cleared here. The
        // recorder is replaced so that message counts start at zero, and found goes back to -5 so
        // that a result left unset can be told from a real 0.
        store.Run = RunSettings{};
        store.StatusCode = 0;
        ui = test::RecordingUi{};
        found = {-5, -5};
    }

    std::string Row(int r) const { return store.RowLabels[r]; }
    std::string Col(int c) const { return store.ColumnLabels[c]; }

    test::TempDir dir;
    Store store;
    test::RecordingUi ui;
    FoundSize found{-5, -5};  // what the caller put in; kept when the read ends early
};

TEST_F(ProblemReaderTest, TextFilesCarryAbsoluteColumns) {
    Declare(Kind::LinearProgram, 2, 0, 0, 5);
    Inputs({{"a.txt", TextGrid(3, 1, 3)}, {"b.TXT", TextGrid(3, 4, 6) + "1,2,999\r\n"}});
    Read();
    EXPECT_EQ(store.StatusCode, 0);
    EXPECT_TRUE(ui.Messages().empty());
    EXPECT_EQ(found.Rows, 3);
    EXPECT_EQ(found.Columns, 6);
    EXPECT_EQ(store.Data(1, 1), 11);
    EXPECT_EQ(store.Data(1, 2), 999);  // the later line wins
    EXPECT_EQ(store.Data(3, 6), 36);
    EXPECT_EQ(Row(3), MakeLabel("R3"));
    EXPECT_EQ(Col(6), MakeLabel("H6"));
    EXPECT_EQ(store.Data(4, 6), 0);  // row 4 lies beyond RowCount 3 and is not stored
    EXPECT_TRUE(ui.PointerRestored());
}

// DIF cells carry no column number, so a file's columns are placed behind those of the file
// before: with three data columns in the first, column 1 of the second becomes column 4. The stub
// column and the heading row are not counted, leaving 2 rows and 6 columns.
TEST_F(ProblemReaderTest, DifFilesFollowEachOther) {
    Declare(Kind::Transportation, 1, 0, 0, 5);
    const auto file = [](const std::string& stub) {
        return DifText({{"\"corner\"", "\"A\"", "\"B\"", "\"C\""},
                        {"\"" + stub + "\"", "1", "2", "3"},
                        {"\"EOD\"", "4", "5", "6"}});
    };
    Inputs({{"a.dif", file("first")}, {"b.DIF", file("second")}});
    Read();
    EXPECT_EQ(store.StatusCode, 0) << (ui.Messages().empty() ? "" : ui.LastMessage().text);
    EXPECT_EQ(found.Rows, 2);
    EXPECT_EQ(found.Columns, 6);
    EXPECT_EQ(store.Data(1, 1), 1);
    EXPECT_EQ(store.Data(1, 4), 1);
    EXPECT_EQ(store.Data(2, 6), 6);
    EXPECT_EQ(Col(4), MakeLabel("A"));
    EXPECT_EQ(Row(1), MakeLabel("second"));  // the second file's stubs set the labels again
    EXPECT_EQ(Row(2), MakeLabel("EOD"));     // a string EOD is a label, not the end
    EXPECT_EQ(Row(0), MakeLabel("corner"));  // the DIF corner goes to the row labels
}

// Files of 5, 3 and 4 data columns fill columns 1-5, 6-8 and 9-12. Column 6 is column 1 of the
// second file, so row 2 holds 21, and column 12 is column 4 of the third, so row 3 holds 34. The
// versions 1028, 1029 and 1030 are accepted alike.
TEST_F(ProblemReaderTest, Wk1FilesFollowEachOther) {
    Declare(Kind::LinearProgram, 2, 0, 0, 11);
    Inputs({{"a.wk1", Wk1Grid(3, 5, 1028)}, {"b.WK1", Wk1Grid(3, 3, 1029)}, {"c.wk1", Wk1Grid(3, 4)}});
    Read();
    EXPECT_EQ(store.StatusCode, 0);
    EXPECT_EQ(found.Rows, 3);
    EXPECT_EQ(found.Columns, 12);
    EXPECT_EQ(store.Data(1, 5), 15);
    EXPECT_EQ(store.Data(2, 6), 21);
    EXPECT_EQ(store.Data(3, 12), 34);
    EXPECT_EQ(Col(9), MakeLabel("H1"));
    EXPECT_EQ(Col(0), MakeLabel("corner"));
    EXPECT_EQ(Row(3), MakeLabel("R3"));
    EXPECT_EQ(Col(12), MakeLabel("H4"));  // column 12 = VarCount + 1, the right-hand sides
}

TEST_F(ProblemReaderTest, Wk1IntegerFormulaLabelsAndDroppedCells) {
    Declare(Kind::Assignment, 0, 0, 0, 2);
    // The formula cell gives its stored result 7.5. The label inside cell 2,1 is passed over and
    // the number that follows fills it, while labels in row 0 and column 0 set headings and stubs.
    Inputs({{"a.wk1", test::Bof() + test::IntegerRecord(1, 1, -3) +
                          test::FormulaRecord(2, 2, 7.5, "\x03\x00") + test::NumberRecord(0, 1, 9) +
                          test::NumberRecord(1, 0, 9) + test::LabelRecord(2, 1, "inside") +
                          test::LabelRecord(1, 0, "  a very long row label  ") + test::NumberRecord(2, 1, 4) +
                          test::LabelRecord(0, 2, "Col") + test::Eof()}});
    Read();
    EXPECT_EQ(store.StatusCode, 0);
    EXPECT_EQ(store.Data(1, 1), -3);
    EXPECT_EQ(store.Data(2, 2), 7.5);
    EXPECT_EQ(store.Data(2, 1), 4);
    EXPECT_EQ(store.Data(0, 1), 0);  // numbers in row 0 and column 0 are dropped
    EXPECT_EQ(store.Data(1, 0), 0);
    // Blanks at the front are removed before the label is cut to 16 characters, so the last one
    // kept is the blank after row.
    EXPECT_EQ(Row(1), "a very long row ");
    EXPECT_EQ(Col(2), MakeLabel("Col"));
    EXPECT_EQ(Col(0), UnsetLabel());
}

TEST_F(ProblemReaderTest, ShortfallMessagesAndFoundCounts) {
    struct Case {
        ProblemKind kind;
        int less, equal, greater, vars;
        std::string file;
        std::string message;
        int rows, columns;
    };
    // The declared size includes one extra row and column, and the counts in the messages leave
    // them out: 3 rows found are 2 constraints, against 3 declared. An empty file finds 0,
    // reported as 0 - 1 = -1, with the minus sign where other numbers have a blank. Two shortfalls
    // share one message.
    const Case cases[] = {
        {1, 2, 1, 0, 3, TextGrid(3, 0, 4),
         "Data are inconsistent with the indicated constraints.\r\rFound 2 constraint rows.\r\r", 3, 4},
        {1, 2, 1, 0, 4, TextGrid(3, 0, 4),
         "Data are inconsistent with the indicated constraints.\r\rFound 2 constraint rows.\r\r"
         "Data are inconsistent with the indicated variable number.\r\rFound 3 variables.",
         3, 4},
        {-3, 2, 0, 0, 4, TextGrid(3, 0, 3),
         "Data are inconsistent with the indicated number of sinks.\r\rFound 2 sinks.", 3, 3},
        {3, 2, 0, 0, 4, "", 
         "Data are inconsistent with the indicated constraints.\r\rFound-1 constraint rows.\r\r"
         "Data are inconsistent with the indicated number of sinks.\r\rFound-1 sinks.",
         0, 0},
        {2, 0, 0, 0, 4, TextGrid(3, 0, 4), "The assignment data matrix is not square.\r", 3, 4},
        {2, 0, 0, 0, 4, TextGrid(4, 0, 3),
         "Data are inconsistent with the indicated number of assignments. Found 3.", 4, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        Reset();
        Declare(c.kind, c.less, c.equal, c.greater, c.vars);
        Inputs({{"shape.txt", c.file}});
        Read();
        EXPECT_EQ(store.StatusCode, -1);
        ASSERT_EQ(ui.Messages().size(), 1u);
        EXPECT_EQ(ui.LastMessage().text, c.message);
        EXPECT_EQ(ui.LastMessage().title, "OPT - Data Error");
        EXPECT_EQ(ui.LastMessage().icon, Icon::Warning);
        EXPECT_EQ(found.Rows, c.rows);
        EXPECT_EQ(found.Columns, c.columns);
        EXPECT_TRUE(ui.PointerRestored());
    }
}

TEST_F(ProblemReaderTest, LargerFilesPassAndKeepOnlyTheDeclaredCells) {
    // Declares 2 rows by 3 columns while the file has 5 by 7. Surplus cells count in the found
    // size but are not stored, and being too large is no error here.
    Declare(Kind::LinearProgram, 1, 0, 0, 2);
    Inputs({{"big.txt", TextGrid(5, 0, 7)}});
    Read();
    EXPECT_EQ(store.StatusCode, 0);
    EXPECT_EQ(found.Rows, 5);
    EXPECT_EQ(found.Columns, 7);
    EXPECT_EQ(store.Data(2, 3), 23);
    EXPECT_EQ(store.Data(3, 3), 0);  // the spare row stays empty
    EXPECT_EQ(Col(3), MakeLabel("H3"));
}

TEST_F(ProblemReaderTest, TextCellsLabelsAndNumbers) {
    Declare(Kind::LinearProgram, 1, 0, 0, 2);
    // Number cells take the leading number and ignore the rest, so 12.5kg is 12.5, and text or
    // nothing is 0. In the last line the value ends at the comma, 1,234 giving 1. Blank lines are
    // skipped, and a bare LF ends a line as well as CR LF.
    Inputs({{"cells.txt", " 0 , 0 ,  Corner \r\n 0 , 1 ,Seventeen chars xx\r\n1,0,  Stub  \r\n"
                          "1,1,  12.5kg\r\n1,2,abc\r\n2,1,\r\n2,2,-1E3\r\n\r\n  \r\n2,3,1,234\n"}});
    Read();
    EXPECT_EQ(store.StatusCode, 0);
    EXPECT_EQ(Col(0), MakeLabel("Corner"));  // the text corner goes to the column labels
    EXPECT_EQ(Col(1), "Seventeen chars ");
    EXPECT_EQ(Row(1), MakeLabel("Stub"));
    EXPECT_EQ(store.Data(1, 1), 12.5);
    EXPECT_EQ(store.Data(1, 2), 0);
    EXPECT_EQ(store.Data(2, 1), 0);
    EXPECT_EQ(store.Data(2, 2), -1000);
    EXPECT_EQ(store.Data(2, 3), 1);
}

TEST_F(ProblemReaderTest, OtherExtensionsArePassedOver) {
    Declare(Kind::LinearProgram, 1, 0, 0, 1);
    Inputs({{"notes.xyz", "garbage"}, {"a.txt", TextGrid(2, 0, 2)}, {"x", "y"}});
    Read();
    EXPECT_EQ(store.StatusCode, 0);
    EXPECT_EQ(store.Data(1, 1), 11);
    EXPECT_EQ(ui.Captions("SetupForm"),
              (std::vector<std::string>{"Reading " + dir.File("notes.xyz") + "...", "Reading " + dir.File("a.txt") + "...",
                                        "Reading " + dir.File("x") + "..."}));
}

TEST_F(ProblemReaderTest, ProgressMovesInStepsAndEndsHidden) {
    Declare(Kind::LinearProgram, 99, 0, 0, 9);
    Inputs({{"a.txt", TextGrid(100, 0, 5)}, {"b.txt", TextGrid(100, 6, 10)}});
    Read();
    ASSERT_EQ(store.StatusCode, 0);
    std::vector<int> values;
    for (const auto& e : ui.events)
        if (e.type == Event::Type::Progress) {
            EXPECT_EQ(e.window, "SetupForm");
            values.push_back(e.value);
        }
    ASSERT_GE(values.size(), 4u);
    EXPECT_EQ(values.front(), 0);
    EXPECT_EQ(values.back(), -1);
    EXPECT_EQ(values[values.size() - 2], 100);
    // The first step up from 0 and the final step to 100 may be smaller than 4, so both are left
    // out, as is the -1 that hides the bar. Writing i + 2 < size avoids a subtraction on an
    // unsigned size.
    for (std::size_t i = 2; i + 2 < values.size(); ++i) EXPECT_GE(values[i] - values[i - 1], 4);
    EXPECT_LE(values.size(), 30u);
}

TEST_F(ProblemReaderTest, EmptyFilesNeverDivideByZero) {
    // Zero declared rows and columns match the zero found, so no shortfall is reported either.
    Declare(Kind::Assignment, 0, 0, 0, 0);
    Inputs({{"empty.txt", ""}, {"empty.wk1", test::Bof() + test::Eof()}});
    Read();
    EXPECT_EQ(store.StatusCode, 0) << (ui.Messages().empty() ? "" : ui.LastMessage().text);
    EXPECT_EQ(found.Rows, 0);
    EXPECT_EQ(found.Columns, 0);
}

TEST_F(ProblemReaderTest, DamagedAndForeignFilesEndInOneClearMessage) {
    struct Case {
        std::string name;
        std::string content;
        std::string message;  // {} stands for the file's full name
        std::string title;
        Icon icon;
    };
    const std::string damaged = "The file is truncated or damaged: ";
    const Case cases[] = {
        {"letter.txt", "1,1,5\r\nx,1,5\r\n",
         "The line does not begin with a row and a column number.\rFile: {}, line 2", "OPT - Error", Icon::Critical},
        {"negative.txt", "\r\n-1,1,5\r\n", "Row -1 is outside the range 0 to 32767.\rFile: {}, line 2", "OPT - Error",
         Icon::Critical},
        {"overflow.txt", "1,1,1e999\r\n", "Overflow\rFile: {}, line 1", "OPT - Error", Icon::Critical},
        {"endless.txt", "1,1,5\r\n1,2," + std::string(1 << 20, '7') + "\r\n",
         "The line is longer than 65536 characters.\rFile: {}, line 2", "OPT - Error", Icon::Critical},
        {"endless.dif", DifText({{"\"" + std::string(1 << 20, 'x') + "\"", "1"}}),
         "The line is longer than 65536 characters.\rFile: {}, line 16", "OPT - Error", Icon::Critical},
        {"nodata.dif", "TABLE\r\n0,1\r\n\"\"\r\n", "File: {} is not a valid DIF file.", "QUORIN - File Error 1",
         Icon::Warning},
        {"empty.dif", "", "File: {} is not a valid DIF file.", "QUORIN - File Error 1", Icon::Warning},
        {"short.dif", DifText({{"1"}}).substr(0, DifText({{"1"}}).size() - 6), "The file ends before its EOD item.\rFile: {}", "OPT - Error",
         Icon::Critical},
        {"empty.wk1", "", "File: {} is not a Lotus v. 1.0 or 2.2 file.", "OPT - File Error", Icon::Warning},
        {"v3.wk1", Wk1Grid(1, 1, 1031), "File: {} is not a Lotus v. 1.0 or 2.2 file.", "OPT - File Error",
         Icon::Warning},
        {"random.wk1", std::string("\x07\x19\xe3\x55\x01\x00\xff\x10", 8), "File: {} is not a Lotus v. 1.0 or 2.2 file.",
         "OPT - File Error", Icon::Warning},
        {"cut.wk1", Wk1Grid(2, 2).substr(0, 40), damaged + "the record at byte 36 runs past the end of the file.\rFile: {}",
         "OPT - Error", Icon::Critical},
        {"noeof.wk1", test::Bof() + test::NumberRecord(1, 1, 1), damaged + "it ends before its EOF record.\rFile: {}",
         "OPT - Error", Icon::Critical},
        {"label.wk1", test::Bof() + test::Record(15, test::CellHeader(1, 0) + "'") + test::Eof(),
         damaged + "the LABEL record at byte 6 is shorter than 7 bytes.\rFile: {}", "OPT - Error", Icon::Critical},
        {"err.wk1", test::Bof() + test::FormulaRecord(1, 1, std::nan(""), "") + test::Eof(),
         "The cell at row 1, column 1 holds no valid number.\rFile: {}", "OPT - Error", Icon::Critical},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        Declare(Kind::LinearProgram, 1, 0, 0, 1);
        // A sound file follows the damaged one, so the test also shows that the first failure ends
        // the read: one message appears and the found size stays unset.
        Inputs({{c.name, c.content}, {"good.txt", TextGrid(2, 0, 2)}});
        Read();
        std::string expected = c.message;
        expected.replace(expected.find("{}"), 2, dir.File(c.name));
        EXPECT_EQ(store.StatusCode, -1);
        ASSERT_EQ(ui.Messages().size(), 1u);
        EXPECT_EQ(ui.LastMessage().text, expected);
        EXPECT_EQ(ui.LastMessage().title, c.title);
        EXPECT_EQ(ui.LastMessage().icon, c.icon);
        EXPECT_EQ(found.Rows, -5);  // results not set
        EXPECT_EQ(found.Columns, -5);
        EXPECT_TRUE(ui.PointerRestored());
        const auto progress = std::find_if(ui.events.rbegin(), ui.events.rend(),
                                           [](const Event& e) { return e.type == Event::Type::Progress; });
        ASSERT_NE(progress, ui.events.rend());
        EXPECT_EQ(progress->value, -1);  // the bar is hidden
    }
}

TEST_F(ProblemReaderTest, MissingFileShowsTheSystemText) {
    Declare(Kind::LinearProgram, 1, 0, 0, 1);
    // The path is set by hand because Inputs would create the file.
    store.Run.InputFiles[0] = dir.File("gone.txt");
    store.Run.LastInput = 0;
    // The failure to open is shown under the title already in the store.
    store.MessageTitle = "Spreadsheet Error";
    Read();
    EXPECT_EQ(store.StatusCode, -1);
    EXPECT_EQ(ui.LastMessage().text, "File not found\rFile: " + dir.File("gone.txt"));
    EXPECT_EQ(ui.LastMessage().title, "Spreadsheet Error");
    EXPECT_EQ(ui.LastMessage().icon, Icon::Critical);
}

TEST(CheckFileSize, ReportsEachBoundThatIsCrossed) {
    struct Case { int rows, columns; std::string message; };
    const Case cases[] = {
        {5, 5, ""},
        {1, 5, "The file does not have enough rows.\r\r"},
        {9, 5, "The file has too many rows.\r\r"},
        {5, 1, "The file does not have enough columns."},
        {5, 9, "The file has too many columns."},
        {1, 9, "The file does not have enough rows.\r\rThe file has too many columns."},
    };
    for (const auto& c : cases) {
        test::RecordingUi ui;
        // The limits are 2 to 8 for rows and for columns. The result is true just when neither is
        // crossed, and the row text ends in two line breaks so that a column text can follow in
        // the same message.
        EXPECT_EQ(CheckFileSize(ui, c.rows, c.columns, 2, 2, 8, 8), c.message.empty()) << c.message;
        if (c.message.empty()) {
            EXPECT_TRUE(ui.Messages().empty());
        } else {
            ASSERT_EQ(ui.Messages().size(), 1u);
            EXPECT_EQ(ui.LastMessage().text, c.message);
            EXPECT_EQ(ui.LastMessage().title, "File Size Error");
            EXPECT_EQ(ui.LastMessage().icon, Icon::Warning);
        }
    }
}

}  // namespace
}  // namespace opt
