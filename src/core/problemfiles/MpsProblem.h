// Linear programs between model files (MPS and LP) and the problem store:
// the counts a file gives the setup window, the placing of a file's
// standard form into the store, and the store written out as free MPS or LP.
#pragma once

#include <string>

#include "datafiles/LpStandardForm.h"
#include "store/Store.h"

namespace opt {

struct MpsCounts {
    int Less = 0;
    int Equal = 0;
    int Greater = 0;
    int Variables = 0;
    bool HasSense = false;
    bool Maximise = false;
};

// The standard form of the MPS or LP file `name` (its kind told by the
// name). Raises DataFileError for a damaged file and RunTimeError for one
// that cannot be read.
LpStandardForm ReadModelFile(const std::string& name);

// The counts of the standard form of an MPS or LP file, raising as
// ReadModelFile does.
MpsCounts CountModelFile(const std::string& name);

// Places the standard form into the store that GO allocated for the run's
// counts: the less-than rows, then the equal-to and greater-than rows, the
// objective in row RowCount, the right-hand sides in column VarCount + 1;
// labels from the names (the problem's name in the corner). The counts must
// be those of the form (DataFileError otherwise); an OBJSENSE of the file
// sets the run's sense.
void PlaceStandardForm(const LpStandardForm& form, Store& store, const std::string& fileName);

// The linear program in the store as a standard form, named for free MPS:
// each label without outer blanks and with its inner blanks as underscores,
// or R1.., C1.. where a label is empty or already taken.
LpStandardForm StoreStandardForm(const Store& store);

}  // namespace opt
