// A spreadsheet sheet laid out as a linear program, written as free MPS or
// as an LP file by the writers of the file translation. The layout is that of the problem
// data: row 0 the headings (column 0 of it the problem's name), then the
// less-than, equal-to and greater-than constraints, the objective in the
// last row; column 0 the row names, then the variables, the right-hand sides
// in the last column. The counts of the constraint groups and the sense come
// from the user, as a sheet does not show them.
#pragma once

#include <functional>
#include <string>

#include "store/Store.h"

namespace opt {

// Empty when a sheet of rows 0..lastRow and columns 0..lastColumn has the
// layout of a linear program of these counts; otherwise what it lacks.
std::string SheetLpLayoutError(const SheetLpCounts& counts, int lastRow, int lastColumn);

// The linear program as free MPS. `cell` gives the text of sheet cell (row,
// column); a data cell counts as its leading number (0 for an empty one or a
// text). The sheet must have the layout (SheetLpLayoutError empty).
std::string SheetMpsText(const SheetLpCounts& counts, int lastRow, int lastColumn,
                         const std::function<const std::string&(int row, int column)>& cell);

// The same linear program as an LP file.
std::string SheetLpText(const SheetLpCounts& counts, int lastRow, int lastColumn,
                        const std::function<const std::string&(int row, int column)>& cell);

}  // namespace opt
