#include "spreadsheet/ClipboardText.h"

#include <algorithm>

namespace opt::sheet {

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
    return static_cast<std::int16_t>(std::min<std::ptrdiff_t>(std::count(text.begin(), text.end(), '\r'), INT16_MAX));
}

std::int16_t ColsToPaste(std::string_view text) {
    const auto lineEnd = text.find('\r');
    const auto line = text.substr(0, lineEnd == std::string_view::npos ? text.size() : lineEnd + 1);
    return static_cast<std::int16_t>(std::min<std::ptrdiff_t>(std::count(line.begin(), line.end(), '\t'), INT16_MAX));
}

void Paste_to_Grid(Grid& grid, std::string_view text) {
    int row = grid.Selection().FirstRow;
    const int firstCol = grid.Selection().FirstCol;
    int col = firstCol;
    std::string cell;
    for (char c : text) {
        if (c == '\t' || c == '\r') {
            if (row < grid.Rows() && col < grid.Cols()) {
                grid.SetCurrent(row, col);
                grid.SetCell(row, col, std::move(cell));
            }
            cell.clear();
            if (c == '\r') {
                ++row;
                col = firstCol;
            } else {
                ++col;
            }
        } else if (c != '\n') {
            cell += c;
        }
    }
}

}  // namespace opt::sheet
