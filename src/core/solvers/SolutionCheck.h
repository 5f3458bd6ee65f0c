// An independent check of a reported solution, computed afresh from the
// user's data rather than from the solver's working arrays: the largest
// violation of a constraint (bounds included) by the reported point, the
// largest violation of dual feasibility by the reported dual values, and the
// duality gap |objective - dual objective|. Each costs one pass over the data.
#pragma once

#include "run/Store.h"
#include "solvers/ReportLines.h"

namespace opt {

struct LinearProgramSolution;

struct SolutionCheck {
    double ConstraintViolation = 0;
    double DualViolation = 0;
    double DualityGap = 0;
};

// The linear program: rows of the user's problem and x >= 0; the duals'
// signs for the sense (as rates of change of the optimum) and the reduced
// costs c - A'y; the gap |c.x - b.y|.
SolutionCheck CheckLinearProgram(const Store& store, const LinearProgramSolution& solution);

// The lines that end the report's new part: "Largest constraint
// violation:", "Largest dual violation:" and "Duality gap:", then a blank line.
void PutSolutionCheckText(ReportText& text, const SolutionCheck& check);
void PutSolutionCheckRecords(ReportText& lines, const SolutionCheck& check);

}  // namespace opt
