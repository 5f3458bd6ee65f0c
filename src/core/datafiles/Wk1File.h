// WK1 worksheet files (.WK1), the record format of Lotus 1-2-3 releases 1
// and 2: 16-bit opcode, 16-bit length, data; little-endian on every host.
// This file offers the record writers (BOF, EOF, PutWk1Label, PutWk1Number,
// PutWk1ColumnWidth with the per-file WidthWritten flags) and a reader that
// walks a file record by record, decoding the cell records through
// ReadWk1CellHeader and checking every length against the file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "io/FileIo.h"

namespace opt {

namespace Wk1Opcode {
constexpr std::uint16_t Bof = 0;
constexpr std::uint16_t Eof = 1;
constexpr std::uint16_t ColumnWidth = 8;  // COLW1
constexpr std::uint16_t Blank = 12;
constexpr std::uint16_t Integer = 13;
constexpr std::uint16_t Number = 14;
constexpr std::uint16_t Label = 15;
constexpr std::uint16_t Formula = 16;
}  // namespace Wk1Opcode

// BOF versions: 1028 written by the translator, 1030 by the spreadsheet;
// the readers accept 1028 to 1030.
constexpr std::int16_t Wk1TranslatorVersion = 1028;
constexpr std::int16_t Wk1SheetVersion = 1030;
bool Wk1VersionAccepted(int version);

// Longest label text written; longer texts are cut.
constexpr std::size_t Wk1LabelLimit = 240;

// WidthWritten: one flag per column, set once the column's COLW1 record is
// written. A writer makes a fresh table for every file it opens.
using Wk1WidthFlags = std::vector<bool>;
Wk1WidthFlags NewWidthWritten(int lastColumn);

// The NUMBER format byte for a number-format code: "F" and a digit d gives
// d (fixed, d decimals); anything else gives 127 (the worksheet's default).
std::uint8_t Wk1FormatByte(const std::string& formatCode);

void PutWk1Bof(OutputFile& file, std::int16_t version);
void PutWk1Eof(OutputFile& file);
// LABEL record (text cut to 240 characters; prefix ' in column 0, ^ elsewhere),
// then PutWk1ColumnWidth.
void PutWk1Label(OutputFile& file, std::int16_t row, std::int16_t column, int width, const std::string& text,
                 Wk1WidthFlags& widthWritten);
// NUMBER record with the format byte of `formatCode`, then PutWk1ColumnWidth.
void PutWk1Number(OutputFile& file, std::int16_t row, std::int16_t column, int width, Wk1WidthFlags& widthWritten,
                  double value, const std::string& formatCode);
// COLW1 record (width clamped to 0..255), unless the column has had one.
void PutWk1ColumnWidth(OutputFile& file, std::int16_t column, int width, Wk1WidthFlags& widthWritten);

// The 5-byte cell header of BLANK, INTEGER, NUMBER, LABEL and FORMULA records.
struct Wk1CellHeader {
    std::uint8_t Format = 0;
    std::int16_t Row = 0;
    std::int16_t Column = 0;
};
// Decodes a cell header from the first 5 bytes of `data`.
Wk1CellHeader ReadWk1CellHeader(const unsigned char* data);

// One record as read, decoded as far as the readers need it.
struct Wk1Record {
    std::uint16_t Opcode = 0;
    std::int64_t Offset = 0;  // byte position of the record in the file
    int Version = 0;          // BOF
    Wk1CellHeader Cell;       // cell records; COLW1: its column in Cell.Column
    double Value = 0;         // INTEGER, NUMBER, FORMULA (its stored result; may be
                              // a NaN, which Lotus uses for ERR and NA results)
    std::string Text;         // LABEL: the text without its alignment prefix
    int Width = 0;            // COLW1
};

// True for INTEGER, NUMBER, LABEL and FORMULA: the records that count when
// the readers track the widest row and column of a file.
bool Wk1CarriesCell(std::uint16_t opcode);

class Wk1Reader {
public:
    Wk1Reader(InputFile& file, const std::string& fileName) : file_(file), fileName_(fileName) {}

    // The next record; false once the EOF record has been read.
    // Raises RefusedFileError ("File: X is not a Lotus v. 1.0 or 2.2 file.")
    // when the file does not begin with a BOF record or a BOF carries a
    // version other than 1028 to 1030. Raises DataFileError when the file
    // ends before its EOF record, a record runs past the end of the file, a
    // cell record is too short for its contents (a LABEL below 7 bytes), or
    // a cell names a negative row or column.
    bool Next(Wk1Record& record);

private:
    [[noreturn]] void Damaged(const std::string& what) const;

    InputFile& file_;
    std::string fileName_;
    bool first_ = true;
    std::vector<unsigned char> data_;
};

}  // namespace opt
