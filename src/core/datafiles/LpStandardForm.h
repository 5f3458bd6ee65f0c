// A linear program in the form the revised simplex solves: non-negative
// variables, less-than, equal-to and greater-than rows, and an objective.
// MpsStandardForm brings an MPS model into it (bounds and ranges become rows,
// free variables are split); MpsModelOf writes it back as an MPS model.
// Cost: O(rows + columns + non-zeros).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "datafiles/MpsFile.h"

namespace opt {

struct LpRow {
    std::string Name;
    std::vector<std::pair<int, double>> Entries;  // (variable, coefficient)
    double Rhs = 0;
};

struct LpStandardForm {
    std::string Name;
    std::string ObjectiveName;
    bool HasSense = false;
    bool Maximise = false;
    std::vector<std::string> Variables;
    std::vector<double> Costs;  // one per variable
    std::vector<LpRow> Less, Equal, Greater;
};

// The name of the variable that carries an objective constant: fixed at 1 by
// an equal-to row of the same name, its cost the constant, so that the
// reported optimum includes the constant.
inline const std::string ConstantVariable = "(constant)";

// The model in standard form. The file's L, E and G rows come first in each
// group, in file order; then, per column in file order, the rows its bounds
// add; then the rows that ranges add. A column with a finite lower bound L
// is replaced by its excess over L (x = L + x'), which moves L times its
// coefficients into the right-hand sides and the objective's constant; a
// finite upper bound U then adds the row x' <= U - L. A column without a
// lower bound is split into "name+" and "name-" (x = x+ - x-), with the row
// x+ - x- <= U for a finite U. A range R makes a row two-sided: an L row
// b - |R| <= .. <= b, a G row b <= .. <= b + |R|, an E row from b to b + R.
// A side of magnitude 1e20 or more is no bound and adds no row; a row whose
// right-hand side is no bound constrains nothing and is left out. The
// objective's constant is the objective row's right-hand side negated.
// Crossing bounds (lower above upper) raise DataFileError naming `fileName`.
LpStandardForm MpsStandardForm(const MpsModel& model, const std::string& fileName);

// The standard form as an MPS model: every variable non-negative, no ranges.
MpsModel MpsModelOf(const LpStandardForm& form);

}  // namespace opt
