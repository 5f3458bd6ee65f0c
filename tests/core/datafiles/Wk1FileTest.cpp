/*
 * Checks the WK1 writers and the reader against records built byte by byte with the helpers of
 * Wk1Bytes.h. Written runs a set of Put calls on a temporary file and returns the bytes for
 * comparison; ReadCells goes the other way and gathers the cells of a file until the reader stops
 * or throws. The round trip test joins the two. Put calls for one sheet share one set of width
 * flags, which decides whether a column still needs its width record, so the order of the calls
 * shapes the expected bytes.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "TempDir.h"
#include "Wk1Bytes.h"
#include "datafiles/DataFileError.h"
#include "datafiles/Wk1File.h"

namespace opt {
namespace {

using test::Bof;
using test::CellHeader;
using test::DoubleBytes;
using test::Eof;
using test::Int16Bytes;
using test::Record;

std::string Written(const std::function<void(OutputFile&)>& write) {
    test::TempDir dir;
    const std::string name = dir.File("w.wk1");
    OutputFile file(name);
    write(file);
    // Closed before it is read back, so that the comparison sees the finished file.
    file.Close();
    return test::TempDir::Read(name);
}

TEST(Wk1Writer, LabelRecordsCutTextAndCarryTheirPrefix) {
    Wk1WidthFlags widthWritten = NewWidthWritten(3);
    const std::string longText(300, 'x');
    const std::string bytes = Written([&](OutputFile& f) {
        PutWk1Label(f, 2, 0, 20, "Stub", widthWritten);
        PutWk1Label(f, 0, 1, 12, longText, widthWritten);
        PutWk1Label(f, 3, 1, 12, "", widthWritten);
    });
    // Column 0 gets the prefix ' and column 1 gets ^. The 300 characters are cut to 240, and an
    // empty label still gives a record with prefix and NUL. The width records, 0x14 for 20 and
    // 0x0c for 12, follow the first cell of their column, so the second label in column 1 has none
    // behind it.
    const std::string expected = Record(15, CellHeader(2, 0) + "'Stub" + '\0') + Record(8, Int16Bytes(0) + '\x14') +
                                 Record(15, CellHeader(0, 1) + "^" + std::string(240, 'x') + '\0') +
                                 Record(8, Int16Bytes(1) + '\x0c') + Record(15, CellHeader(3, 1) + "^" + '\0');
    EXPECT_EQ(bytes, expected);
    // Two length bytes and five header bytes stand before the ^, hence the 7. The length is 5 + 1
    // + 240 + 1 = 247: header, prefix, text and NUL.
    EXPECT_EQ(bytes.substr(bytes.find('^') - 7, 2), Int16Bytes(247));  // length of the cut label's record
}

TEST(Wk1Writer, NumberFormatByteFollowsTheFormatCode) {
    struct Case { const char* code; int byte; };
    // The digit behind F becomes the format byte; an empty code and "0.00" both fall back to 127.
    for (const Case c : {Case{"F2", 2}, Case{"F0", 0}, Case{"", 127}, Case{"0.00", 127}}) {
        // New flags for each case, so that each expected result ends with the width record.
        Wk1WidthFlags widthWritten = NewWidthWritten(1);
        const std::string bytes = Written([&](OutputFile& f) { PutWk1Number(f, 1, 1, 12, widthWritten, 2.5, c.code); });
        EXPECT_EQ(bytes, Record(14, CellHeader(1, 1, c.byte) + DoubleBytes(2.5)) + Record(8, Int16Bytes(1) + '\x0c'))
            << c.code;
    }
}

TEST(Wk1Writer, OneColumnWidthRecordPerColumnBehindItsFirstCell) {
    Wk1WidthFlags widthWritten = NewWidthWritten(1);  // grows when a later column is written
    const std::string bytes = Written([&](OutputFile& f) {
        PutWk1Bof(f, Wk1SheetVersion);
        // Columns form the outer loop, so each width record stands right behind the cell of row 0,
        // with the cells of rows 1 and 2 after it.
        for (int column = 0; column < 3; ++column)
            for (int row = 0; row < 3; ++row) PutWk1Number(f, row, column, 300, widthWritten, row + column, "");
        PutWk1Eof(f);
    });
    std::string expected = Bof(1030);
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row) {
            expected += Record(14, CellHeader(row, column) + DoubleBytes(row + column));
            if (row == 0) expected += Record(8, Int16Bytes(column) + '\xff');  // width clamped to 255
        }
    expected += Eof();
    EXPECT_EQ(bytes, expected);
}

struct Cell {
    int opcode;
    int row;
    int column;
    double value;
    std::string text;
    // Values are compared exactly, without a tolerance. A NaN is unequal even to itself, so a cell
    // holding one can't be checked this way.
    bool operator==(const Cell& o) const {
        return opcode == o.opcode && row == o.row && column == o.column && value == o.value && text == o.text;
    }
};

std::vector<Cell> ReadCells(const std::string& name) {
    InputFile file(name);
    Wk1Reader reader(file, name);
    Wk1Record record;
    std::vector<Cell> cells;
    // Cells are gathered in file order, and column widths and other records without a cell are
    // passed over. Whatever the reader throws goes on to the caller, and the cells read so far are
    // lost.
    while (reader.Next(record))
        if (Wk1CarriesCell(record.Opcode) || record.Opcode == Wk1Opcode::Blank)
            cells.push_back({record.Opcode, record.Cell.Row, record.Cell.Column, record.Value, record.Text});
    return cells;
}

TEST(Wk1Reader, RoundTripsWhatTheWritersWrote) {
    test::TempDir dir;
    const std::string name = dir.File("round.wk1");
    {
        // The block ends the writer's use of the file before ReadCells opens it.
        OutputFile file(name);
        Wk1WidthFlags widthWritten = NewWidthWritten(2);
        PutWk1Bof(file, Wk1TranslatorVersion);
        PutWk1Label(file, 1, 0, 20, "Row one", widthWritten);
        PutWk1Label(file, 0, 1, 12, "  Head  ", widthWritten);
        PutWk1Number(file, 1, 1, 12, widthWritten, -0.1, "F2");
        PutWk1Number(file, 1, 2, 12, widthWritten, 1e300, "F2");
        PutWk1Eof(file);
        file.Close();
    }
    // Labels come back without prefix and NUL but with their blanks. The format F2 does not round
    // what is stored: -0.1 and 1e300 return unchanged.
    EXPECT_EQ(ReadCells(name), (std::vector<Cell>{{15, 1, 0, 0, "Row one"},
                                                   {15, 0, 1, 0, "  Head  "},
                                                   {14, 1, 1, -0.1, ""},
                                                   {14, 1, 2, 1e300, ""}}));
}

TEST(Wk1Reader, ReadsIntegersFormulasAndSkipsOtherRecords) {
    test::TempDir dir;
    // The width records carry three, two and no data bytes, and as records to skip they must not
    // be rejected for it. The formula bytes and the label text contain a NUL, so their lengths are
    // given explicitly; without them the literals would end at that NUL.
    const std::string name = dir.Write(
        "mixed.wk1", Bof(1028) + Record(8, Int16Bytes(1) + '\x0c') + Record(8, Int16Bytes(2)) + Record(8, "") +
                         Record(6, std::string(8, '\x7f')) +
                         test::IntegerRecord(1, 1, -7) + Record(12, CellHeader(2, 2)) +
                         test::FormulaRecord(2, 1, 4.5, std::string("\x01\x00\x03\xff", 4)) + Record(200, "") +
                         test::LabelRecord(3, 0, std::string("ab\0cd", 5)) + Eof() + "trailing bytes");
    // The label ends at its first NUL, and the bytes behind EOF are ignored. One Wk1Record serves
    // all calls, so nothing may linger in it: the blank cell after -7 and the label after 4.5 both
    // show the value 0.
    EXPECT_EQ(ReadCells(name), (std::vector<Cell>{{13, 1, 1, -7, ""},
                                                   {12, 2, 2, 0, ""},
                                                   {16, 2, 1, 4.5, ""},
                                                   {15, 3, 0, 0, "ab"}}));
}

TEST(Wk1Reader, AcceptsVersions1028To1030Only) {
    test::TempDir dir;
    // -1 is written as FF FF and must be refused as well.
    for (int version : {1027, 1028, 1029, 1030, 1031, -1}) {
        const std::string name = dir.Write("v.wk1", Bof(version) + Eof());
        const bool accepted = version >= 1028 && version <= 1030;
        try {
            ReadCells(name);
            // Fails when a wrong version is read without complaint; the check in the handler fails
            // when a right one is refused.
            EXPECT_TRUE(accepted) << version;
        } catch (const RefusedFileError& error) {
            EXPECT_FALSE(accepted) << version;
            EXPECT_EQ(std::string(error.what()), "File: " + name + " is not a Lotus v. 1.0 or 2.2 file.");
        }
    }
}

TEST(Wk1Reader, DamagedAndForeignFiles) {
    test::TempDir dir;
    const std::string damaged = "The file is truncated or damaged: ";
    struct Case { std::string bytes; std::string message; bool refused; };
    // A file without an accepted BOF in front is refused as foreign, while faults behind a good
    // BOF are reported as damage, with the byte where the record starts. A lone byte or a bare
    // opcode at the end counts as a missing EOF, not as a record running past the end. The short
    // LABEL has 5 + 1 = 6 bytes of its 7, the short NUMBER 5 + 4 = 9 of its 13. A later BOF is
    // checked too: version 1031 there refuses the file.
    const Case cases[] = {
        {"", "", true},
        {std::string("\x00\x00", 2), "", true},
        {"PK\x03\x04 some zip archive", "", true},
        {Record(15, CellHeader(0, 1) + "^x" + '\0') + Eof(), "", true},  // no BOF in front
        {Bof(), damaged + "it ends before its EOF record.", false},
        {Bof() + test::NumberRecord(1, 1, 2) + "\x01", damaged + "it ends before its EOF record.", false},
        {Bof() + Int16Bytes(14) + Int16Bytes(13) + CellHeader(1, 1), damaged + "the record at byte 6 runs past the end of the file.", false},
        {Bof() + Record(6, std::string(100, 'x')).substr(0, 50), damaged + "the record at byte 6 runs past the end of the file.", false},
        {Bof() + Record(15, CellHeader(1, 0) + "'") + Eof(), damaged + "the LABEL record at byte 6 is shorter than 7 bytes.", false},
        {Bof() + Record(14, CellHeader(1, 1) + "1234") + Eof(), damaged + "the NUMBER record at byte 6 is shorter than 13 bytes.", false},
        {Bof() + test::NumberRecord(-1, 2, 1) + Eof(), damaged + "the NUMBER record at byte 6 names a negative row or column.", false},
        {Bof() + Eof().substr(0, 2), damaged + "it ends before its EOF record.", false},
        {Bof() + Bof(1031) + Eof(), "", true},
    };
    for (const auto& c : cases) {
        const std::string name = dir.Write("d.wk1", c.bytes);
        try {
            ReadCells(name);
            // The pointer difference gives the index of the case in the table.
            ADD_FAILURE() << "accepted case " << &c - cases;
        } catch (const RefusedFileError& error) {
            // Refused cases leave their message empty in the table, because the text is the same
            // for all of them and is built here from the file name.
            EXPECT_TRUE(c.refused) << &c - cases;
            EXPECT_EQ(std::string(error.what()), "File: " + name + " is not a Lotus v. 1.0 or 2.2 file.");
        } catch (const DataFileError& error) {
            EXPECT_FALSE(c.refused) << &c - cases;
            EXPECT_EQ(std::string(error.what()), c.message + "\rFile: " + name) << &c - cases;
        }
    }
}

TEST(Wk1Reader, PassesNonFiniteValuesOn) {
    test::TempDir dir;
    const std::string name = dir.Write("nan.wk1", Bof() + test::NumberRecord(1, 1, std::nan("")) + Eof());
    const auto cells = ReadCells(name);
    ASSERT_EQ(cells.size(), 1u);
    // The reader hands the NaN over without an error, so whoever uses the value has to deal with
    // it.
    EXPECT_TRUE(std::isnan(cells[0].value));
}

}  // namespace
}  // namespace opt
