// The text data file (.TXT): one cell per line, "row,column,text". This file
// offers the line cutter the readers share, a reader that walks a file's
// cells with their line numbers, and the two line forms the writers emit
// (write them with OutputFile::WriteLine, which ends each line with CR LF).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "io/FileIo.h"

namespace opt {

// Row and column numbers are 16-bit: 0 to this bound.
constexpr int LargestCellIndex = 32767;

// The longest data line the readers take (without its line end): far beyond
// any line the writers produce, and a bound on the memory a line can take.
constexpr std::size_t LongestDataLine = 65536;
// The read error of a longer line.
extern const char* const DataLineTooLong;

struct TextCell {
    int Row = 0;
    int Column = 0;
    std::string Text;  // everything after the second comma, unchanged
};

enum class TextLineCut { Cell, Blank, Bad };

// Cuts one line (without its line end). Blank: the line holds nothing but
// blanks and tabs. Bad: the line does not begin with two whole numbers
// (row, comma, column), or one of them lies outside 0..32767; `problem` then
// tells which, as a sentence. A line without the second comma is a cell with
// empty text.
TextLineCut CutTextDataLine(std::string_view line, TextCell& cell, std::string& problem);

// Walks the cells of an open text data file, skipping blank lines. Reads
// CR LF and bare LF line ends; a last line without a line end counts.
class TextDataReader {
public:
    TextDataReader(InputFile& file, const std::string& fileName) : file_(file), fileName_(fileName) {}

    // The next cell; false at the end of the file. A bad line raises
    // DataFileError naming the file and the line; the reader then stands on
    // the following line, so a caller that only notes the error may go on.
    // A line longer than LongestDataLine is such a bad line.
    bool Next(TextCell& cell);

    // Number of the line read last, counted from 1.
    std::int64_t LineNumber() const { return line_; }

private:
    InputFile& file_;
    std::string fileName_;
    std::int64_t line_ = 0;
    std::string text_;
};

// Label form: " r , c ,text" (every cell the spreadsheet saves, the stub and
// heading lines of the translator).
std::string LabelFormLine(int row, int column, const std::string& text);

// Value form: "r,c,value" with the value as DecimalText (the translator's data lines).
std::string ValueFormLine(int row, int column, double value);

}  // namespace opt
