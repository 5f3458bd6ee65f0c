/*
 * Pins how comma-separated text turns into cells and fields, and how a file of such lines is read.
 * The CutTextDataLine tests hand single lines straight to the cutter, while the TextDataReader
 * tests write a temporary file and call Next again and again, which adds line ends, line numbers
 * and the length limit. One reader object carries its place in the file from call to call, and it
 * must stay usable after it has thrown. Lines from LabelFormLine and ValueFormLine are fed back
 * through the cutter, so both sides have to change together. CutPrintFileLine stands apart: it
 * yields fields numbered from column 0, without a row.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include "AddressSanitizer.h"
#include "TempDir.h"
#include "datafiles/DataFileError.h"
#include "datafiles/PrintFile.h"
#include "datafiles/TextDataFile.h"

namespace opt {
namespace {

TEST(CutTextDataLine, CutsRowColumnAndText) {
    struct Case { const char* line; int row; int column; const char* text; };
    // Blanks and tabs around the two numbers are dropped, but the text is kept to its last
    // character: " 0 , 4 ,Profit  " gives row 0, column 4 and "Profit  " with both trailing
    // blanks.
    const Case cases[] = {
        {"1,2,3.5", 1, 2, "3.5"},
        {" 0 , 4 ,Profit  ", 0, 4, "Profit  "},
        {"3,1,a, \"b\", c", 3, 1, "a, \"b\", c"},  // the text is the whole rest of the line
        {"\t7 ,\t8,", 7, 8, ""},
        {"5,6", 5, 6, ""},  // no second comma: empty text
        {"32767,0,x", 32767, 0, "x"},
        {"+2,-0,y", 2, 0, "y"},
    };
    for (const auto& c : cases) {
        TextCell cell;
        std::string problem;
        // ASSERT ends the whole test at the first line that is not cut into a cell, since the
        // comparisons below need a filled cell.
        ASSERT_EQ(CutTextDataLine(c.line, cell, problem), TextLineCut::Cell) << c.line << ": " << problem;
        EXPECT_EQ(cell.Row, c.row) << c.line;
        EXPECT_EQ(cell.Column, c.column) << c.line;
        EXPECT_EQ(cell.Text, c.text) << c.line;
    }
}

TEST(CutTextDataLine, BlankAndBadLines) {
    const std::string notCell = "The line does not begin with a row and a column number.";
    struct Case { const char* line; TextLineCut cut; std::string problem; };
    // Two kinds of bad line are told apart. "1 2" is no number at all and gets the general
    // message; "-1" is a number, so it gets the range message. The twenty nines exceed 64 bits,
    // and the message must still quote them digit for digit instead of a wrapped value.
    const Case cases[] = {
        {"", TextLineCut::Blank, ""},
        {"   \t ", TextLineCut::Blank, ""},
        {"a,1,x", TextLineCut::Bad, notCell},
        {"1a,1,x", TextLineCut::Bad, notCell},
        {"1,,x", TextLineCut::Bad, notCell},
        {"1", TextLineCut::Bad, notCell},
        {"1 2,3,x", TextLineCut::Bad, notCell},
        {"1,2 3,x", TextLineCut::Bad, notCell},
        {",1,x", TextLineCut::Bad, notCell},
        {"-1,2,x", TextLineCut::Bad, "Row -1 is outside the range 0 to 32767."},
        {"1,-5,x", TextLineCut::Bad, "Column -5 is outside the range 0 to 32767."},
        {"32768,1,x", TextLineCut::Bad, "Row 32768 is outside the range 0 to 32767."},
        {"1,99999999999999999999,x", TextLineCut::Bad,
         "Column 99999999999999999999 is outside the range 0 to 32767."},
    };
    for (const auto& c : cases) {
        TextCell cell;
        std::string problem;
        EXPECT_EQ(CutTextDataLine(c.line, cell, problem), c.cut) << c.line;
        // The problem text is compared for bad lines only; what a blank line leaves in it is not
        // fixed here.
        if (c.cut == TextLineCut::Bad) {
            EXPECT_EQ(problem, c.problem) << c.line;
        }
    }
}

TEST(TextDataReader, ReadsCrLfAndLfLinesSkipsBlanksAndNamesTheBadLine) {
    test::TempDir dir;
    const std::string name = dir.Write("a.txt", "1,1,5\r\n\r\n2,2,6\n   \n3,3,7\nx,1,8\n4,4,9");
    InputFile file(name);
    TextDataReader reader(file, name);
    TextCell cell;
    std::vector<int> rows;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(reader.Next(cell));
        rows.push_back(cell.Row);
    }
    EXPECT_EQ(rows, (std::vector<int>{1, 2, 3}));
    try {
        reader.Next(cell);
        ADD_FAILURE() << "a bad line was accepted";
    } catch (const DataFileError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "The line does not begin with a row and a column number.\rFile: " + name + ", line 6");
    }
    // A caller that only notes the error goes on with the next line; the last
    // line has no line end.
    ASSERT_TRUE(reader.Next(cell));
    EXPECT_EQ(cell.Row, 4);
    EXPECT_EQ(cell.Text, "9");
    EXPECT_FALSE(reader.Next(cell));
}

TEST(TextDataReader, RefusesALineBeyondTheLongestAndGoesOnAfterIt) {
    test::TempDir dir;
    const std::string longest = "1,1," + std::string(LongestDataLine - 4, '5');
    const std::string name =
        dir.Write("a.txt", longest + "\r\n" + longest + "5\r\n" + std::string(3 * LongestDataLine, ' ') + "\n2,2,6");
    InputFile file(name);
    TextDataReader reader(file, name);
    TextCell cell;
    ASSERT_TRUE(reader.Next(cell));
    EXPECT_EQ(cell.Text.size(), LongestDataLine - 4);
    for (int line : {2, 3}) {
        try {
            reader.Next(cell);
            ADD_FAILURE() << "line " << line << " was accepted";
        } catch (const DataFileError& error) {
            EXPECT_EQ(std::string(error.what()),
                      "The line is longer than 65536 characters.\rFile: " + name + ", line " + std::to_string(line));
        }
    }
    ASSERT_TRUE(reader.Next(cell));
    EXPECT_EQ(cell.Row, 2);
    EXPECT_EQ(reader.LineNumber(), 4);
    // The last line has no line end, and still nothing of the file is left over.
    EXPECT_EQ(file.Position(), file.Length());
}

// Run in a child process whose address space could not hold the line: a
// sparse file of one 768 MB line (no disk space taken) is refused with the
// same message as a short one, without keeping the line.
bool RefusesAnEndlessLineInBoundedMemory(const std::string& name) {
    // 512 << 20 is 536,870,912 bytes, less than the 768 << 20 of the line. The limit holds for the
    // whole process, and it is set before the file is opened so that the reader's own buffers fall
    // under it.
    const rlimit limit{512L << 20, 512L << 20};
    setrlimit(RLIMIT_AS, &limit);
    InputFile file(name);
    TextDataReader reader(file, name);
    TextCell cell;
    try {
        reader.Next(cell);
    } catch (const DataFileError& error) {
        return std::string(error.what()) == "The line is longer than 65536 characters.\rFile: " + name + ", line 1";
    } catch (...) {
    }
    // Reached when the line was accepted or when something else was thrown, such as std::bad_alloc
    // from an attempt to keep the line.
    return false;
}

TEST(TextDataReader, AnEndlessLineTakesBoundedMemory) {
    if (test::UnderAddressSanitizer)
        GTEST_SKIP() << "the address sanitizer reserves more address space than the limit allows";
    test::TempDir dir;
    const std::string name = dir.Write("endless.txt", "1,1,");
    // Growing a file with truncate fills it with zero bytes, so no line end ever follows the
    // "1,1,".
    ASSERT_EQ(truncate(name.c_str(), 768L << 20), 0);
    // The result travels back as the exit code, 0 for true, and the lowered limit ends with the
    // child process.
    EXPECT_EXIT(std::exit(RefusesAnEndlessLineInBoundedMemory(name) ? 0 : 1), ::testing::ExitedWithCode(0), "");
}

TEST(TextDataLines, WriterFormsReadBackAsWritten) {
    // The label form puts blanks around both numbers and the value form puts none; the cutter has
    // to accept either.
    EXPECT_EQ(LabelFormLine(0, 12, "Profit          "), " 0 , 12 ,Profit          ");
    EXPECT_EQ(ValueFormLine(3, 4, -1.25), "3,4,-1.25");
    EXPECT_EQ(ValueFormLine(1, 1, 2e20), "1,1,2E+20");
    for (const std::string& line : {LabelFormLine(7, 9, " a, b \""), ValueFormLine(7, 9, 0.1)}) {
        TextCell cell;
        std::string problem;
        ASSERT_EQ(CutTextDataLine(line, cell, problem), TextLineCut::Cell);
        EXPECT_EQ(cell.Row, 7);
        EXPECT_EQ(cell.Column, 9);
    }
    TextCell cell;
    std::string problem;
    CutTextDataLine(LabelFormLine(7, 9, " a, b \""), cell, problem);
    // Leading blank, comma and quote all survive, because nothing behind the second comma is
    // trimmed or unquoted.
    EXPECT_EQ(cell.Text, " a, b \"");
}

TEST(CutPrintFileLine, FieldsQuotesAndSkippedColumns) {
    using Fields = std::vector<std::pair<int, std::string>>;
    struct Case { const char* line; Fields fields; };
    // Columns count the commas, so an empty field leaves a gap in the numbering and no entry. In
    // the line of a lone quote, a comma and x, the quote never closes, the cut falls at the comma,
    // column 0 stays empty and x lands in column 1.
    const Case cases[] = {
        {"a,b,c", {{0, "a"}, {1, "b"}, {2, "c"}}},
        {"a,b,", {{0, "a"}, {1, "b"}}},                 // a trailing comma gives no extra field
        {"a,,b", {{0, "a"}, {2, "b"}}},                 // two commas skip a column
        {"\"x, y\",2", {{0, "x, y"}, {1, "2"}}},        // a quoted field may hold a comma
        {" \"Name\" , 3.5 ", {{0, "Name"}, {1, "3.5"}}},
        {"\"Name\", 3.5 ", {{0, "Name"}, {1, "3.5"}}},
        {"\"only\"", {{0, "only"}}},
        {"\"open,b", {{0, "open"}, {1, "b"}}},          // a quote never closed: cut at the comma
        {"\",x", {{1, "x"}}},
        {"", {}},
        {"   ", {}},
    };
    for (const auto& c : cases) {
        Fields got;
        for (const auto& f : CutPrintFileLine(c.line, 1022)) got.emplace_back(f.Column, f.Text);
        EXPECT_EQ(got, c.fields) << c.line;
    }
}

TEST(CutPrintFileLine, StopsAfterTheLastColumn) {
    std::string line;
    // Every field's text is its own column number, so a shifted column would show. Of the 1100
    // fields, columns 0 to 1022 are kept, which makes 1023.
    for (int k = 0; k < 1100; ++k) line += std::to_string(k) + ",";
    const auto fields = CutPrintFileLine(line, 1022);
    ASSERT_EQ(fields.size(), 1023u);
    EXPECT_EQ(fields.back().Column, 1022);
    EXPECT_EQ(fields.back().Text, "1022");
    // The second argument is the last column allowed, not a count: 1 keeps columns 0 and 1.
    EXPECT_EQ(CutPrintFileLine("a,b,c", 1).size(), 2u);
}

}  // namespace
}  // namespace opt
