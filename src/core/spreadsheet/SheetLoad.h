// The spreadsheet window's loader: reads one to four data files (text, DIF,
// print file or WK1, all of one kind) side by side into a sheet, and gives the
// loaded sheet its column widths.
//
// Later files land to the right of earlier ones: each file's column 1 comes
// right after the previous file's last column, and the stub column (column 0)
// of a later file is dropped, except that WK1 stub labels always go to the
// sheet's stub column. A later WK1 file without a stub column (the second to
// ninth file of a worksheet series) continues with its column 0. The grid
// grows while cells arrive and takes the size of the data read at the end. Cost: O(bytes read + cells placed), plus
// O(rows + columns) for the final numbering and widths.
#pragma once

#include <cstdint>

#include "spreadsheet/Sheet.h"
#include "store/Store.h"
#include "store/UserInterface.h"

namespace opt {

enum class SheetLoadOutcome {
    Loaded,      // every file read; the sheet is sized, titled and laid out
    Cancelled,   // the user cancelled the save question before loading: nothing changed
    SaveFailed,  // saving the changed sheet before loading failed: nothing changed
    RefusedDif,  // a DIF file without DATA: Rows and Columns come from its header
    Failed,      // a file could not be read: what was placed stays, no final sizing
};

struct SheetLoadResult {
    SheetLoadOutcome Outcome = SheetLoadOutcome::Loaded;
    // Loaded: the last data row and column of the sheet. RefusedDif: the
    // header's TUPLES count and its VECTORS count plus the column offset.
    std::int16_t Rows = 0;
    std::int16_t Columns = 0;
};

// Loads InputFiles 0..LastInput into the sheet. A changed or titled sheet is
// erased first (Erase offers to save a changed one). StatusCode is 0 after a
// complete load and -1 after a refused or failed file (the message has been
// shown, titled MessageTitle with the branch's number: " 1" text, " 2" DIF,
// " 3" print file, " 4" WK1). Sets the save-format switches to the kind read
// and OutputPath to the first file's name without extension; empties
// FormatPicture. After a complete load both titles are frozen and the
// columns are fitted. A load whose cells would take more than 512 MB of the
// sheet's memory ends at that file with a message naming it and the limit.
SheetLoadResult LoadSheetFiles(sheet::Sheet& sheet, Store& store, UserInterface& ui, sheet::SpreadsheetState& shared);

// Column widths and alignments of a loaded sheet: the numbering column as
// wide as its largest number, centred; every other column as wide as the
// number picture (or a general number of 21 characters), its fixed cells
// centred (the frozen stub column's left-aligned), its data right-aligned.
void FitSheetColumns(sheet::Sheet& sheet, const Store& store);

}  // namespace opt
