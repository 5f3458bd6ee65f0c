/*
 * Checks the writing and reading of DIF files. The writer's output is compared byte for byte and,
 * in another test, read back; the remaining files are literal texts with variations and faults.
 * WalkDif drives the reader in order, the header first and then Next until it returns false, and
 * turns the items into strings that can be compared. Faults arrive as two kinds of exception:
 * RefusedFileError for a header that is not accepted, DataFileError for bad items after it.
 */
#include <gtest/gtest.h>

#include "TempDir.h"
#include "datafiles/DataFileError.h"
#include "datafiles/DifFile.h"

namespace opt {
namespace {

const char* const Header =
    "TABLE\r\n0,1\r\n\"EXCEL\"\r\nVECTORS\r\n0,4\r\n\"\"\r\nTUPLES\r\n0,3\r\n\"\"\r\nDATA\r\n0,0\r\n\"\"\r\n";

// Everything a DifReader returns for a file, one line per item, with the
// header counts first.
struct Walk {
    DifHeader header;
    std::vector<std::string> items;
    int lastRow = 0;
    int lastColumn = 0;
};

Walk WalkDif(const std::string& name) {
    InputFile file(name);
    DifReader reader(file, name);
    Walk walk;
    reader.ReadHeader(walk.header);
    DifItem item;
    while (reader.Next(item)) {
        switch (item.Kind) {
        case DifItemKind::BeginRow: walk.items.push_back("BOT " + std::to_string(item.Row)); break;
        case DifItemKind::String:
            walk.items.push_back(std::to_string(item.Row) + "," + std::to_string(item.Column) + " S " + item.Text);
            break;
        case DifItemKind::Number:
            // std::to_string writes six decimals, which is why a 7 is expected as 7.000000.
            walk.items.push_back(std::to_string(item.Row) + "," + std::to_string(item.Column) + " N " +
                                 std::to_string(item.Value));
            break;
        }
    }
    // Taken after the loop, these give the position of the last cell and not a count: two rows of
    // three cells end at 1 and 2.
    walk.lastRow = reader.Row();
    walk.lastColumn = reader.Column();
    return walk;
}

TEST(DifWriter, WritesHeaderItemsAndEndExactly) {
    test::TempDir dir;
    const std::string name = dir.File("out.dif");
    {
        OutputFile file(name);
        WriteDifHeader(file, 4, 3);
        WriteDifRowStart(file);
        WriteDifString(file, "");
        WriteDifString(file, "x\"y");
        WriteDifNumber(file, 0);
        WriteDifNumber(file, -1.5e20);
        WriteDifEnd(file);
        file.Close();
    }
    // The quote inside x"y is written as it is, not doubled as in CSV. The header's 4 and 3 are
    // written as given, although only one row follows.
    EXPECT_EQ(test::TempDir::Read(name), std::string(Header) +
                                             "-1,0\r\nBOT\r\n1,0\r\n\"\"\r\n1,0\r\n\"x\"y\"\r\n0,0\r\nV\r\n"
                                             "0,-1.5E+20\r\nV\r\n-1,0\r\nEOD\r\n");
}

TEST(DifReader, RoundTripsWhatTheWriterWrote) {
    test::TempDir dir;
    const std::string name = dir.File("round.dif");
    {
        OutputFile file(name);
        WriteDifHeader(file, 3, 2);
        WriteDifRowStart(file);
        WriteDifString(file, "corner");
        WriteDifString(file, " Head, \"quoted\" ");
        // A cell whose text is EOD must not end the file; only an item of type -1 does that.
        WriteDifString(file, "EOD");
        WriteDifRowStart(file);
        WriteDifString(file, "stub");
        WriteDifNumber(file, 0.1);
        WriteDifNumber(file, -123456789.125);
        WriteDifEnd(file);
        file.Close();
    }
    const Walk walk = WalkDif(name);
    EXPECT_EQ(walk.header.Vectors, 3);
    EXPECT_EQ(walk.header.Tuples, 2);
    EXPECT_EQ(walk.items, (std::vector<std::string>{"BOT 0", "0,0 S corner", "0,1 S  Head, \"quoted\" ", "0,2 S EOD",
                                                    "BOT 1", "1,0 S stub", "1,1 N 0.100000",
                                                    "1,2 N -123456789.125000"}));
    EXPECT_EQ(walk.lastRow, 1);
    EXPECT_EQ(walk.lastColumn, 2);
}

TEST(DifReader, AcceptsLowerCaseTopicsBareLfAndAnyValueIndicator) {
    test::TempDir dir;
    const std::string name = dir.Write("lf.dif",
                                       "TABLE\n0,1\n\"GNUMERIC\"\nvectors\n0,2\n\"\"\ntuples\n0,1\n\"\"\ndata\n0,0\n\"\"\n"
                                       "-1,0\nBOT\n0,7\nNA\n2,9\n0,8\nTRUE\n-1,0\nEOD\n");
    // NA and TRUE do not matter to a number item, whose value stands on its first line. The 2,9
    // takes up one line and no column, so the 8 lands in column 1.
    const Walk walk = WalkDif(name);
    EXPECT_EQ(walk.header.Vectors, 2);
    EXPECT_EQ(walk.header.Tuples, 1);
    // The item of type 2 has no meaning: its next line begins the next item.
    EXPECT_EQ(walk.items, (std::vector<std::string>{"BOT 0", "0,0 N 7.000000", "0,1 N 8.000000"}));
}

TEST(DifReader, RefusesAFileWhoseFourthItemIsNotData) {
    test::TempDir dir;
    // With LABEL in second place the fourth item is TUPLES, not DATA.
    const std::string extra =
        "TABLE\r\n0,1\r\n\"\"\r\nLABEL\r\n1,0\r\n\"x\"\r\nVECTORS\r\n0,1\r\n\"\"\r\nTUPLES\r\n0,1\r\n\"\"\r\n"
        "DATA\r\n0,0\r\n\"\"\r\n";
    for (const std::string& content : {extra, std::string(), std::string("\x01\x02garbage\xff")}) {
        // The name ends in blanks, and the message is expected without them.
        const std::string name = dir.Write("bad.dif  ", content);
        InputFile file(name);
        DifReader reader(file, name);
        DifHeader header;
        try {
            reader.ReadHeader(header);
            ADD_FAILURE() << "accepted";
        } catch (const RefusedFileError& error) {
            EXPECT_EQ(std::string(error.what()), "File: " + dir.File("bad.dif") + " is not a valid DIF file.");
        }
    }
}

TEST(DifReader, NotesBadItemsAndReportsTheFirstAtEod) {
    test::TempDir dir;
    struct Case { std::string data; std::string message; };
    // The type must be a whole number that fits, so 1e10 and 0.5 count as no type at all, while
    // 1e999 in the place of the value is an overflow.
    const Case cases[] = {
        {"-1,0\r\nBOT\r\nabc\r\n0,1\r\nV\r\n-1,0\r\nEOD\r\n", "The item does not begin with two numbers.|line 15"},
        {"-1,0\r\nBOT\r\n0,1e999\r\nV\r\n-1,0\r\nEOD\r\n", "Overflow|line 15"},
        {"-1,0\r\nBOT\r\n1e10,0\r\nV\r\n-1,0\r\nEOD\r\n", "The item does not begin with two numbers.|line 15"},
        {"-1,0\r\nBOT\r\n0.5,0\r\nV\r\n-1,0\r\nEOD\r\n", "The item does not begin with two numbers.|line 15"},
        {"1,0\r\n\"early\"\r\n-1,0\r\nBOT\r\n-1,0\r\nEOD\r\n", "A cell comes before the first BOT item.|line 13"},
        {"-1,0\r\nBOT\r\n0,1\r\nV\r\n", "The file ends before its EOD item.|"},
        {"-1,0\r\nBOT\r\n1,0\r\n", "The file ends before its EOD item.|"},
        {"", "The file ends before its EOD item.|"},
    };
    for (const auto& c : cases) {
        const std::string name = dir.Write("items.dif", Header + c.data);
        // Splits the expected message at the bar. Nothing after it stands for a file that ends too
        // early, where no line is named.
        const auto bar = c.message.find('|');
        const std::string where = c.message.substr(bar + 1);
        const std::string expected =
            c.message.substr(0, bar) + "\rFile: " + name + (where.empty() ? "" : ", " + where);
        try {
            WalkDif(name);
            ADD_FAILURE() << c.data;
        } catch (const RefusedFileError&) {
            ADD_FAILURE() << "refused: " << c.data;
        } catch (const DataFileError& error) {
            EXPECT_EQ(std::string(error.what()), expected);
        }
    }
}

TEST(DifReader, BoundsRowsAndColumnsFromTheFile) {
    test::TempDir dir;
    std::string data = "-1,0\r\nBOT\r\n";
    for (int c = 0; c < 32770; ++c) data += "0,1\r\nV\r\n";
    data += "-1,0\r\nEOD\r\n";
    const std::string name = dir.Write("wide.dif", Header + data);
    try {
        WalkDif(name);
        ADD_FAILURE() << "a row of 32770 cells was accepted";
    } catch (const DataFileError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "A cell lies beyond row or column 32767.\rFile: " + name + ", line " + std::to_string(15 + 2 * 32768));
    }
}

}  // namespace
}  // namespace opt
