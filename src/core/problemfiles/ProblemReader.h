// Reads a run's one to four input files (text, DIF or WK1, all of one kind)
// into the problem store, checks them against the declared sizes, and offers
// corrected sizes through CheckFileSize.
#pragma once

#include <cstdint>

#include "store/SparseColumns.h"
#include "store/Store.h"
#include "store/UserInterface.h"

namespace opt {

struct FoundSize {
    std::int16_t Rows = 0;     // the widest file row seen
    std::int16_t Columns = 0;  // the final column offset
    bool Checked = false;      // every file was read and checked against the sizes
    // The constraint coefficients a model file placed in Data, by columns
    // (see PlaceStandardForm); empty for other files.
    SparseColumns Placed;
};

// Fills Data, RowLabels and ColumnLabels (allocated and zeroed by the caller)
// from InputFiles[0..LastInput]. Sets StatusCode -1 on any failure. `found`
// is set when the consistency checks are reached and otherwise keeps what the
// caller put in. Once the data fill the declared sizes, the last workbook's
// rows past the program are not read (their cells would change nothing), so
// `found` counts what was read.
void ReadProblemData(Store& store, UserInterface& ui, FoundSize& found);

// Tells the user whether the counts found lie within the allowed ranges;
// true when they all do.
bool CheckFileSize(UserInterface& ui, int rows, int columns, int minRows, int minColumns, int maxRows,
                   int maxColumns);

}  // namespace opt
