// MPS files (.mps), the text form of a linear program that every LP solver
// reads and writes: sections NAME, OBJSENSE, ROWS, COLUMNS, RHS, RANGES,
// BOUNDS and ENDATA, in fixed form (fields in columns 2-3, 5-12, 15-22,
// 25-36, 40-47 and 50-61, so names may hold blanks) or free form (fields
// separated by blanks, names without blanks). This codec knows the model as
// the file states it; MpsStandardForm turns it into the program's constraint
// groups. Cost: O(bytes) to read, O(non-zeros) to write.
#pragma once

#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace opt {

constexpr double MpsInfinity = std::numeric_limits<double>::infinity();

struct MpsRow {
    std::string Name;
    char Sense = 'L';  // 'L' <=, 'E' =, 'G' >=
    double Rhs = 0;
    bool HasRange = false;
    double Range = 0;
};

struct MpsColumn {
    std::string Name;
    double Cost = 0;  // coefficient in the objective row
    double Lower = 0;
    double Upper = MpsInfinity;
    std::vector<std::pair<int, double>> Entries;  // (index into Rows, coefficient) in file order
};

struct MpsModel {
    std::string Name;
    std::string ObjectiveName;  // the first N row
    bool HasSense = false;      // an OBJSENSE section was given
    bool Maximise = false;
    // An RHS entry on the objective row: the objective's constant negated,
    // as CPLEX, HiGHS and CLP read it (GLPK takes it with the other sign).
    double ObjectiveRhs = 0;
    std::vector<MpsRow> Rows;  // the L, E and G rows in file order
    std::vector<MpsColumn> Columns;
};

// Reads an MPS text (messages name `fileName` and the line). The form is
// the file's own: fixed when every data line keeps to the fixed columns
// (a file that fails there but reads in free form is free), free otherwise.
// A bound of magnitude 1e20 or more is no bound. Refused with DataFileError:
// an unknown section or bound type, a row or column not declared, a field
// that is not a number, a second RHS, RANGES or BOUNDS vector, a second
// value for the same column and row, a second bound of the same type on a
// column, integer markers or integer bounds (this program solves continuous
// problems), a file without ENDATA.
MpsModel ParseMps(std::string_view text, const std::string& fileName);

// Reads the file at `path` with ParseMps; RunTimeError when it cannot be read.
MpsModel ReadMpsFile(const std::string& path, const std::string& fileName);

// The model as free MPS: OBJSENSE only for a maximisation (minimising is the
// format's default, and some readers know no OBJSENSE section), numbers with
// up to 15 significant digits, CR LF line ends. Names must hold no blanks.
std::string FreeMpsText(const MpsModel& model);

}  // namespace opt
