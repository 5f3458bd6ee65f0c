// The cells of a spreadsheet-like file, as the file codecs (CSV, XLSX, ODS)
// hand them on: what the file holds, with no knowledge of the problem store
// or of the spreadsheet window. Rows and columns count from 0 as everywhere
// in this program: row 0 the headings, column 0 the stubs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace opt {

struct TableCell {
    int Row = 0;
    int Column = 0;
    std::string Text;       // the cell as the file spells it (a number's own digits)
    bool IsNumber = false;  // the cell holds a number, `Value`
    double Value = 0;
    std::int64_t Line = 0;  // line of a text file where the cell starts; 0 in other files
};

// Cells in file order; empty cells are left out.
struct CellTable {
    std::vector<TableCell> Cells;
    int LastRow = -1;     // the largest row of a cell, -1 when there is none
    int LastColumn = -1;  // the largest column of a cell, -1 when there is none

    void Add(TableCell cell);
};

// Cells handed on one at a time, in file order, empty cells left out: a
// reader walks a file this way without keeping its cells.
class CellSource {
public:
    virtual ~CellSource() = default;
    // The next cell; false after the last. A damaged file raises DataFileError.
    virtual bool Next(TableCell& cell) = 0;
    // The part of the file walked so far, from 0 to 1, for a progress bar.
    virtual double Walked() const { return 0; }
    // No cell in a row after `row` is wanted. A source whose rows come in
    // order may end where the next row after it begins (the row it stands in
    // still comes whole); others go on handing their cells on.
    virtual void EndAfterRow(int /*row*/) {}
};

// What the cells of one file may stand for. A workbook is compressed and may
// repeat cells, so a small file can stand for far more than memory or time
// allow; its readers refuse it (DataFileError naming the file and the limit)
// once it passes one of these.
constexpr std::size_t MostCellTextBytes = std::size_t{1} << 20;    // the text of one cell
constexpr std::int64_t MostFileTextBytes = std::int64_t{512} << 20;  // the texts of all its cells

// Raises the error of a cell whose text passes MostCellTextBytes.
void CheckCellText(const std::string& text, const std::string& fileName);
// Appends `more` to the text of a cell being read, within MostCellTextBytes.
void AppendCellText(std::string& text, std::string_view more, const std::string& fileName);

// The bytes of the texts a reader hands on from one file, within MostFileTextBytes.
class HandedText {
public:
    explicit HandedText(const std::string& fileName) : fileName_(fileName) {}
    void Count(std::size_t bytes);

private:
    const std::string& fileName_;
    std::int64_t bytes_ = 0;
};

// Every cell of a source, kept.
CellTable CellTableOf(CellSource& cells);

// The cells of a table read so far, as a source.
class TableCells : public CellSource {
public:
    explicit TableCells(const CellTable& table) : table_(table) {}
    bool Next(TableCell& cell) override;

private:
    const CellTable& table_;
    std::size_t next_ = 0;
};

// The spreadsheet name of a cell: column letters and row number from 1
// ("A1" for row 0, column 0; "AB12" for row 11, column 27).
std::string CellName(int row, int column);

// The text with each line end (CR LF, LF or CR) turned into one blank: a
// label or a sheet cell holds one line.
std::string SingleLine(const std::string& text);

// The message of a fault in one cell: what is wrong, then on its own line
// where: "File: NAME, line N" in a text file, "File: NAME, cell B3" in a workbook.
std::string CellErrorText(const std::string& what, const TableCell& cell, const std::string& fileName);

}  // namespace opt
