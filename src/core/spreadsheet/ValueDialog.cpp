#include "spreadsheet/ValueDialog.h"

#include <algorithm>

namespace opt::sheet {

namespace {
constexpr int LargestBoxValue = 99999;  // a box holds whole numbers of a few digits
constexpr int MatrixLimit = 1024;       // rows or columns of a sheet
}

void ValueDialog::Activate(const Grid& grid) {
    cancelled_ = false;
    const int rows = grid.Rows();
    const int cols = grid.Cols();
    if (Caption == "Number Format") {
        SetRange(First, {4, 16});
        SetRange(Second, {0, 16});
    } else if (Caption == "Insert") {
        // Up to the sheet's 1024 rows and columns; the grid has two more.
        SetRange(First, {0, std::max(0, MatrixLimit - (rows - 2))});
        SetRange(Second, {0, std::max(0, MatrixLimit - (cols - 2))});
    } else if (Caption == "Delete") {
        // Deleting from the first scrollable row (or column) to the end would
        // leave nothing but fixed rows (or columns): one always stays.
        SetRange(First, {0, std::min(rows - grid.Row(), rows - grid.FixedRows() - 1)});
        SetRange(Second, {0, std::min(cols - grid.Col(), cols - grid.FixedCols() - 1)});
    } else if (Caption == "Resize") {
        SetRange(First, {1, 1024});
        SetRange(Second, {1, 1024});
    } else if (Caption == "Go to") {
        // The numbers the numbering shows for the data: 1 to m and 1 to n,
        // whether the titles are frozen or not.
        SetRange(First, {1, rows - 2});
        SetRange(Second, {1, cols - 2});
    }
}

void ValueDialog::SetRange(Box box, ValueRange range) {
    if (range.High < range.Low) std::swap(range.Low, range.High);
    ranges_[box] = range;
    if (values_[box] < range.Low || values_[box] > range.High) SetValue(box, values_[box]);
}

void ValueDialog::SetValue(Box box, int value) {
    values_[box] = std::clamp(value, ranges_[box].Low, ranges_[box].High);
    boxes_[box] = std::to_string(values_[box]);
}

bool ValueDialog::TakesKey(int code) { return (code >= '0' && code <= '9') || code == 8 || code == 13; }

int ValueDialog::BoxValue(Box box) const {
    int value = 0;
    for (char c : boxes_[box]) {
        if (c < '0' || c > '9') break;
        value = std::min(value * 10 + (c - '0'), LargestBoxValue);
    }
    return value;
}

void ValueDialog::LeaveBox(Box box) { SetValue(box, BoxValue(box)); }

void ValueDialog::Accept() {
    LeaveBox(First);
    LeaveBox(Second);
}

void ValueDialog::Hide() { ranges_ = {}; }

}  // namespace opt::sheet
