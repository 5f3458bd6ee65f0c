// OpenDocument spreadsheets (.ods). Reading takes the cells of the first
// table: numbers (also percentages and currency amounts), booleans as 1 and
// 0, texts, dates and times as their text, formulas by the results the file
// stores for them; a text that is one decimal number counts as that number,
// as in the other formats. Repeated rows and cells are expanded, and empty
// ones cost nothing. Other tables, styles and annotations are not read.
// Writing makes a spreadsheet of one table, "Sheet1". Cost: O(bytes) for
// reading (plus the cells that repetitions stand for), O(cells) for writing.
#pragma once

#include <string>
#include <string_view>

#include "datafiles/CellTable.h"

namespace opt {

// The first table of the spreadsheet in `bytes`. A file that is not a
// spreadsheet (no zip archive, another kind of OpenDocument file, a
// password-protected one) raises RefusedFileError; a damaged one (no
// content part, bad XML, a cell beyond row or column 32768) DataFileError;
// both name `fileName`.
CellTable ParseOds(std::string_view bytes, const std::string& fileName);

// Reads the file at `path` (messages name `fileName`) with ParseOds. A file
// that cannot be read raises RunTimeError.
CellTable ReadOdsFile(const std::string& path, const std::string& fileName);

// A spreadsheet whose one table holds the cells: numbers as numbers, texts as
// texts. The cells come row by row, within a row left to right.
std::string OdsBytes(const CellTable& table);

}  // namespace opt
