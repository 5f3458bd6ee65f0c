// An independent check of a reported solution, computed afresh from the
// user's data rather than from the solver's working arrays: the largest
// violation of a constraint (bounds included) by the reported point, the
// largest violation of dual feasibility by the reported dual values, and the
// duality gap |objective - dual objective|. Each costs one pass over the data.
#pragma once

#include "solvers/common/ReportLines.h"
#include "store/Store.h"

namespace opt {

struct LinearProgramSolution;
struct TransportSolution;
struct AssignmentSolution;

struct SolutionCheck {
    double ConstraintViolation = 0;
    double DualViolation = 0;
    double DualityGap = 0;
    // A linear program's answer: how it was verified before it was shown,
    // and the largest residuals of the reported values, in extended
    // precision and relative to the magnitudes of their terms: a row's
    // excess beyond its bound (primal), a reduced cost's wrong sign (dual).
    VerifiedBy Verified = VerifiedBy::Nothing;
    double PrimalResidual = 0;
    double DualResidual = 0;
};

// The linear program: rows of the user's problem and x >= 0; the duals'
// signs for the sense (as rates of change of the optimum) and the reduced
// costs c - A'y; the gap |c.x - b.y|.
SolutionCheck CheckLinearProgram(const Store& store, const LinearProgramSolution& solution);

// The transportation problem as the solver poses it: shipments >= 0; with
// equal totals every source ships its supply and every sink receives its
// demand; with a surplus the sources ship at most their supplies, with a
// shortage the sinks receive at most their demands. Dual feasibility is
// u(i) + v(j) <= cost(i, j), and on the side with spare capacity u <= 0 (or
// v <= 0). The reported u-v duals are fixed only up to a constant added to
// the sources' and taken from the sinks'; the check takes them at the
// constant that makes the largest dual of the spare side 0 (which an optimal
// basis gives: its balancing node's dual is the negative of that largest
// dual). The gap is |plan's cost - supplies.u - demands.v|, the cost
// summed afresh from the unit costs.
SolutionCheck CheckTransportation(const Store& store, const TransportSolution& solution);

// The assignment problem: each row in one column and each column holding
// one row; duals u(i) + v(j) <= value(i, j) when minimising, >= when
// maximising; the gap |total - sum u - sum v|.
SolutionCheck CheckAssignment(const Store& store, const AssignmentSolution& solution);

// The lines that end the report's new part: "Largest constraint
// violation:", "Largest dual violation:" and "Duality gap:", for a verified
// linear program "Verified exactly." or "Verified in extended precision."
// with "Largest primal residual:" and "Largest dual residual:", then a blank
// line.
void PutSolutionCheckText(ReportText& text, const SolutionCheck& check);
void PutSolutionCheckRecords(ReportText& lines, const SolutionCheck& check);

}  // namespace opt
