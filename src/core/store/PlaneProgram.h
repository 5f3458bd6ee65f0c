// A linear program in two variables, as the user gave it, for drawing: the
// objective, each constraint's coefficients, relation and right-hand side,
// and the labels to write beside them. The solvers' stores are released at
// the end of a run; this small copy outlives it.
#pragma once

#include <string>
#include <vector>

namespace opt {

struct PlaneConstraint {
    int Number = 0;     // the user's constraint number, from 1
    std::string Label;  // the row label without trailing blanks
    double A1 = 0;      // coefficient of the first variable
    double A2 = 0;      // coefficient of the second variable
    int Relation = -1;  // -1 for <=, 0 for =, +1 for >=
    double B = 0;       // right-hand side
};

struct PlaneProgram {
    std::string XLabel;  // the first variable's column label, without trailing blanks
    std::string YLabel;
    double C1 = 0;
    double C2 = 0;
    int Sense = 1;  // +1 minimise, -1 maximise
    std::vector<PlaneConstraint> Constraints;
};

}  // namespace opt
