// DIF files (.DIF), the Data Interchange Format. This file offers the reader
// that walks a file's header and data items (shared by the problem reader and
// the spreadsheet's loader) and the routines that write a file item by item.
// Lines are read with CR LF or bare LF ends and written with CR LF.
#pragma once

#include <cstdint>
#include <string>

#include "io/FileIo.h"

namespace opt {

// The column and row counts of the header (0 when the header gives none).
struct DifHeader {
    int Vectors = 0;  // columns, stub column included
    int Tuples = 0;   // rows, heading row included
};

enum class DifItemKind { BeginRow, String, Number };

struct DifItem {
    DifItemKind Kind = DifItemKind::BeginRow;
    int Row = -1;     // row index: -1 before the first BOT, 0 from the first BOT on
    int Column = -1;  // column index of a cell; -1 for BeginRow
    std::string Text;  // String: the text without its double quotes
    double Value = 0;  // Number: the value
};

class DifReader {
public:
    DifReader(InputFile& file, const std::string& fileName) : file_(file), fileName_(fileName) {}

    // Reads the twelve header lines in their fixed order and fills `header`.
    // Raises RefusedFileError ("File: X is not a valid DIF file.") when the
    // topic of the fourth item is not DATA; `header` holds what was read.
    void ReadHeader(DifHeader& header);

    // The next row start or cell of the data part; false at the EOD item.
    // An item that cannot be read (a first line that is not two numbers, a
    // number out of range, a cell before the first BOT or beyond row or
    // column 32767, a line longer than LongestDataLine) is noted and passed over; at EOD the first noted error
    // raises DataFileError. The end of the file before EOD raises it too.
    bool Next(DifItem& item);

    // Row index of the last tuple and column index of its last item.
    int Row() const { return row_; }
    int Column() const { return column_; }

private:
    bool ReadLine(std::string& line);
    void Note(const std::string& what, std::int64_t line);

    InputFile& file_;
    std::string fileName_;
    std::int64_t line_ = 0;
    int row_ = -1;
    int column_ = 0;
    std::string firstError_;
    std::string text_;
};

// The twelve header lines: TABLE, VECTORS (columns), TUPLES (rows), DATA.
void WriteDifHeader(OutputFile& file, int vectors, int tuples);
// The BOT item that starts a row.
void WriteDifRowStart(OutputFile& file);
// A string cell; the text goes between double quotes as it is.
void WriteDifString(OutputFile& file, const std::string& text);
// A numeric cell: the value as DecimalText, value indicator V.
void WriteDifNumber(OutputFile& file, double value);
// The EOD item that ends the data part.
void WriteDifEnd(OutputFile& file);

}  // namespace opt
