// Clipboard text in its tabular form: cells of a row separated by TAB, rows
// ending in CR LF. The grid's own clip text has bare CRs. Text from other
// programs may end its lines in CR LF, in a lone CR or in a lone LF: each of
// the three ends one line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "spreadsheet/Grid.h"

namespace opt::sheet {

// The text with an LF put right after every CR (also after a CR that an LF
// already follows).
std::string AddLineFeeds(std::string_view text);

// The number of line ends in the text (CR LF counts once).
std::int16_t RowsToPaste(std::string_view text);

// The number of TAB characters in the text's first line, or in the whole
// text when it has no line end.
std::int16_t ColsToPaste(std::string_view text);

// What a paste wrote and what it left out.
struct PasteOutcome {
    // From the first cell to the furthest row and column written.
    CellBlock Written;
    // The rows of the text that start below the grid's last row, and the
    // most cells of one row that lie right of its last column.
    int LeftOutRows = 0;
    int LeftOutCols = 0;
};

// Writes the text into the grid cell by cell from the selection's first cell:
// TAB ends a cell, a line end ends a cell and its row, anything else belongs
// to the cell. Cells beyond the last row or column are dropped (and counted),
// and so is what follows the last TAB or line end. The current cell ends on
// the last cell written; the selection does not change. One pass over the text.
PasteOutcome Paste_to_Grid(Grid& grid, std::string_view text);

}  // namespace opt::sheet
