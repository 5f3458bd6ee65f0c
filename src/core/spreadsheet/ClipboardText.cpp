/*
 * Converts clipboard text between line-end conventions, measures it, and writes it into a Grid.
 * Counting and pasting both find line ends through LineEndAt, so they agree on where a row stops.
 * The paste collects characters until a TAB or line end, then stores the cell or counts it as left
 * out.
 */
#include "spreadsheet/ClipboardText.h"

#include <algorithm>

namespace opt::sheet {

namespace {

// The length of the line end at `at`: 2 for CR LF, 1 for a lone CR or a lone
// LF, 0 when no line ends there.
std::size_t LineEndAt(std::string_view text, std::size_t at) {
    if (text[at] == '\n') return 1;
    if (text[at] != '\r') return 0;
    return at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1;
}

}  // namespace

std::string AddLineFeeds(std::string_view text) {
    std::string result;
    result.reserve(text.size() + static_cast<std::size_t>(std::count(text.begin(), text.end(), '\r')));
    for (char c : text) {
        result += c;
        if (c == '\r') result += '\n';
    }
    return result;
}

std::int16_t RowsToPaste(std::string_view text) {
    std::ptrdiff_t lines = 0;
    // Steps over a CR LF as one unit; advancing by one would count its LF as a second line. The
    // maximum with 1 keeps the scan moving over ordinary characters.
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = LineEndAt(text, at);
        lines += end > 0;
        at += std::max<std::size_t>(end, 1);
    }
    return static_cast<std::int16_t>(std::min<std::ptrdiff_t>(lines, INT16_MAX));
}

std::int16_t ColsToPaste(std::string_view text) {
    const auto line = text.substr(0, text.find_first_of("\r\n"));
    return static_cast<std::int16_t>(std::min<std::ptrdiff_t>(std::count(line.begin(), line.end(), '\t'), INT16_MAX));
}

PasteOutcome Paste_to_Grid(Grid& grid, std::string_view text) {
    int row = grid.Selection().FirstRow;
    const int firstCol = grid.Selection().FirstCol;
    int col = firstCol;
    std::string cell;
    PasteOutcome outcome;
    outcome.Written = CellBlock{row, row, firstCol, firstCol};
    for (std::size_t at = 0; at < text.size();) {
        const char c = text[at];
        const std::size_t lineEnd = LineEndAt(text, at);
        if (c != '\t' && lineEnd == 0) {
            cell += c;
            ++at;
            continue;
        }
        // The position keeps advancing outside the grid, so dropped cells are still measured.
        if (row < grid.Rows() && col < grid.Cols()) {
            grid.SetCurrent(row, col);
            grid.SetCell(row, col, std::move(cell));
            outcome.Written.LastRow = row;
            // The column restarts with each row, so a short row must not shrink the block; the row
            // only grows.
            outcome.Written.LastCol = std::max(outcome.Written.LastCol, col);
        }
        // With 5 columns, a cell ending at column 6 gives 6 - 5 + 1 = 2 left out.
        if (col >= grid.Cols()) outcome.LeftOutCols = std::max(outcome.LeftOutCols, col - grid.Cols() + 1);
        // Testing for the first column counts a row once, however many cells it has.
        if (row >= grid.Rows() && col == firstCol) ++outcome.LeftOutRows;
        cell.clear();
        if (lineEnd > 0) {
            ++row;
            col = firstCol;
            at += lineEnd;
        } else {
            ++col;
            ++at;
        }
    }
    return outcome;
}

}  // namespace opt::sheet
