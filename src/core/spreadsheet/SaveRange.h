// SaveRange: what a save writes, in matrix indices (grid index - 1, so 0 is
// the headings row or the stubs column). The text and worksheet writers
// include the rows and columns whose flags are set; the DIF writer always
// writes the whole sheet.
#pragma once

#include <cstdint>
#include <vector>

namespace opt::sheet {

struct SaveRange {
    std::int16_t FirstRow = 0;
    std::int16_t LastRow = 0;
    std::int16_t FirstCol = 0;
    std::int16_t LastCol = 0;
    std::vector<bool> RowIncluded;  // index 0..m
    std::vector<bool> ColIncluded;  // index 0..n
    bool WholeSheetChosen = false;  // the answer of "What to save"

    // Every row of an m x n sheet and every column included.
    void IncludeAll(int m, int n) {
        RowIncluded.assign(static_cast<std::size_t>(m) + 1, true);
        ColIncluded.assign(static_cast<std::size_t>(n) + 1, true);
    }
    bool RowIn(int row) const { return row >= 0 && static_cast<std::size_t>(row) < RowIncluded.size() && RowIncluded[row]; }
    bool ColIn(int col) const { return col >= 0 && static_cast<std::size_t>(col) < ColIncluded.size() && ColIncluded[col]; }
};

}  // namespace opt::sheet
