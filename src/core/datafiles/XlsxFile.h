// Office Open XML workbooks (.xlsx). Reading takes the cells of the
// workbook's first worksheet: numbers, shared and inline strings, booleans as
// 1 and 0, formulas by the results the workbook stores for them, error
// results (#DIV/0!) and dates as their text; a text that is one decimal
// number counts as that number, as in the other formats. Other sheets, styles
// and number formats are not read. Writing makes a workbook of one worksheet,
// "Sheet1". Cost: O(bytes) for reading, O(cells) for writing; the sheet is
// read as a stream, never held as a tree.
#pragma once

#include <string>
#include <string_view>

#include "datafiles/CellTable.h"

namespace opt {

// The first worksheet of the workbook in `bytes`. A file that is not a
// workbook (no zip archive, a password-protected or older binary workbook)
// raises RefusedFileError; a damaged one (a missing part, bad XML, a bad cell
// reference, a cell beyond row or column 32768) DataFileError; both name
// `fileName`.
CellTable ParseXlsx(std::string_view bytes, const std::string& fileName);

// Reads the file at `path` (messages name `fileName`) with ParseXlsx. A file
// that cannot be read raises RunTimeError.
CellTable ReadXlsxFile(const std::string& path, const std::string& fileName);

// A workbook whose one worksheet holds the cells: numbers as numbers, texts
// as shared strings. The cells come row by row, within a row left to right.
std::string XlsxBytes(const CellTable& table);

// The cell reference of the workbooks ("B3") as row and column from 0; false
// when it is not one.
bool ParseCellReference(std::string_view reference, int& row, int& column);

}  // namespace opt
