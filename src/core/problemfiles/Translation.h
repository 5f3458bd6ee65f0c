// File translation: writes the problem store, as the reader filled it from
// the input files, out again as an ASCII text data file and/or as a series of
// WK1 worksheets, through the writers' protocol with disk-error recovery.
#pragma once

#include <string>

#include "store/Store.h"
#include "store/UserInterface.h"

namespace opt {

// Store columns one worksheet holds (beside the stub column), and the most
// worksheet files one translation writes.
constexpr int WorksheetColumns = 254;
constexpr int WorksheetFiles = 9;

// The name of worksheet `count` (1..9) of a series on `base` (a path without
// extension): the base itself for the first; for the others the digit
// replaces the eighth character of the file name when it has 8 or more,
// otherwise it is appended. A digit that would give the first file's name
// again is appended instead, so no file of a series overwrites another.
std::string WorksheetSeriesName(const std::string& base, int count);

// Writes rows 1..RowCount and columns 1..ColCount with their labels. ToTextFile
// gives OutputPath.txt, ToPrintFile the worksheet series; then the completion
// message lists the new files. StatusCode 0 on success, -1 when the user gave
// up after a write error.
void TranslateProblemFiles(Store& store, UserInterface& ui);

}  // namespace opt
