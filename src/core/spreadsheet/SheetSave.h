// The spreadsheet window's writer: saves a sheet, or the rows and columns of
// it that SaveRange includes, as an ASCII text data file, a DIF file and a
// series of WK1 worksheets, as the save-format switches ask, through the
// disk-error recovery of the writers' protocol. Cost: O(rows x columns) per
// format written.
#pragma once

#include <string>

#include "spreadsheet/SaveRange.h"
#include "spreadsheet/Sheet.h"
#include "store/Store.h"
#include "store/UserInterface.h"

namespace opt {

// Columns one worksheet of a series holds, and the most files a series has.
constexpr int SheetWorksheetColumns = 254;
constexpr int SheetWorksheetFiles = 9;

// The name of worksheet `count` (1..9) of a series on `base` (a path without
// extension): the base itself for the first; for the others the last
// character of the file name becomes the count's digit. When that would give
// the first file's name again, or the file name is empty, the digit is
// appended instead, so that no file of a series overwrites another.
std::string SheetSeriesName(const std::string& base, int count);

// Writes the sheet's m x n matrix (SheetRowCount x SheetColCount) to
// OutputPath with its extension replaced: ToTextFile ".txt" (the included
// cells, column by column, renumbered from 0, in label form), ToDifFile
// ".dif" (every cell), ToPrintFile ".wk1" (the included cells: numbers as
// NUMBER records carrying FormatCode, the rest as labels; 254 columns a
// file). After a write error the recovery is asked, and when it prepares a
// new attempt the failed format is written again, followed by the formats
// after it. StatusCode is 0 when everything was written, -1 when the user
// gave up. The window is captioned with the file written last (the first
// file of a worksheet series) and OutputPath is left without extension.
void SaveSheetFiles(sheet::Sheet& sheet, Store& store, UserInterface& ui, const sheet::SaveRange& range);

}  // namespace opt
