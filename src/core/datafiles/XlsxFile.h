// Office Open XML workbooks (.xlsx). Reading takes the cells of the
// workbook's first worksheet: numbers, shared and inline strings, booleans as
// 1 and 0, formulas by the results the workbook stores for them, error
// results (#DIV/0!) and dates as their text; a text that is one decimal
// number counts as that number, as in the other formats. Other sheets, styles
// and number formats are not read. Writing makes a workbook of one worksheet,
// "Sheet1". Cost: O(bytes) for reading, O(cells) for writing; the sheet is
// read as a stream, never held as a tree, and its cells need not be kept.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "datafiles/CellTable.h"

namespace opt {

// Walks the cells of the workbook's first worksheet in file order without
// keeping them; only the shared strings are held, compactly, while it walks.
// The sheet's rows come in order, as the format requires, so the walk can
// end after a row (EndAfterRow).
// A file that is not a workbook (no zip archive, a password-protected or
// older binary workbook) raises RefusedFileError; a damaged one (a missing
// part, bad XML, a bad cell reference, a cell beyond row or column 32768) or
// one past the limits of CellTable.h or of its shared strings (4194304
// strings, 64 MB of text) DataFileError; all name `fileName`.
class XlsxReader : public CellSource {
public:
    XlsxReader(std::string bytes, const std::string& fileName);
    ~XlsxReader() override;
    bool Next(TableCell& cell) override;
    // The part of the sheet's XML read so far.
    double Walked() const override;
    void EndAfterRow(int row) override;

private:
    class Walk;
    std::string bytes_;  // the archive, which the walk reads in place
    std::unique_ptr<Walk> walk_;
};

// Every cell of the workbook in `bytes`, as XlsxReader hands them on.
CellTable ParseXlsx(std::string_view bytes, const std::string& fileName);

// A workbook whose one worksheet holds the cells: numbers as numbers, texts
// as shared strings. The cells come row by row, within a row left to right.
std::string XlsxBytes(const CellTable& table);

// The cell reference of the workbooks ("B3") as row and column from 0; false
// when it is not one.
bool ParseCellReference(std::string_view reference, int& row, int& column);

}  // namespace opt
