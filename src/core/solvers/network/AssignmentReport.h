// The assignment solution report: each row with its column and value and the
// total, as a text report (.txt) and/or a print file (.prn) under the output
// name, then the closing message and a results window.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "solvers/common/ReportLines.h"
#include "solvers/common/SolutionCheck.h"
#include "store/Store.h"
#include "store/UserInterface.h"

namespace opt {

// What the assignment solver hands to its report. Rows and columns are
// counted from 1; index 0 of the vectors is not used.
struct AssignmentSolution {
    // Dual values of the rows and columns, in the user's terms: u(i) + v(j)
    // <= value(i, j) when minimising (>= when maximising), with equality on
    // the assigned cells.
    struct DualValues {
        std::vector<double> Row;
        std::vector<double> Column;
    };

    int Size = 0;
    // -1 maximise, +1 minimise.
    int Sense = 1;
    // The column of each row, and DataMatrix(row, column) as given.
    std::vector<int> Column;
    std::vector<double> Value;
    double Total = 0;
    // With the ranges option: the dual values and the solution check, which
    // the reports add after the total.
    std::optional<DualValues> Duals;
    std::optional<SolutionCheck> Check;
};

// The two files' contents.
std::string AssignmentTextReport(const Store& store, const AssignmentSolution& solution, const std::string& path,
                                 const ClockTime& now);
std::string AssignmentPrintFile(const Store& store, const AssignmentSolution& solution, const std::string& path,
                                const ClockTime& now);

// Writes the text report and/or the print file as RunSettings asks, through
// the writers' protocol. Returns false when the user gave up after a write
// error (StatusCode -1).
bool WriteAssignmentReport(Store& store, UserInterface& ui, const AssignmentSolution& solution,
                           WrittenReports& written);

// The closing message naming the files written, the results window when
// ToScreen is set, and StatusCode 0.
void AnnounceAssignmentSolution(Store& store, UserInterface& ui, const WrittenReports& written);

}  // namespace opt
