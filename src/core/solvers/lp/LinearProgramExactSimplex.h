// The simplex method in exact arithmetic, for the small programs whose
// floating-point answer could not be verified or whose iterations stalled.
//
// The tableau is kept in integers by fraction-free (Bareiss) pivoting: every
// row is scaled by a power of two that makes its coefficients and right-hand
// side whole numbers, the slack and artificial columns of the starting basis
// keep their unit entries, and after each pivot every entry is the true
// entry times the determinant of the basis, an exact division away from the
// previous one. A pivot costs O(m * NT) operations on integers of up to
// O(m x the data's bits) bits.
//
// The run starts from the slack and artificial basis, first brings in the
// columns of `hint` (the basis the floating-point method reached) where a
// ratio test allows, then follows Dantzig's rule with the lexicographic ratio
// test in phase one and Dantzig's rule in phase two, falling back to the
// lowest-index rule while no step makes progress: exact comparisons make
// both unable to cycle, so the run always ends with a verdict.
#pragma once

#include <vector>

#include "solvers/lp/LinearProgramVerification.h"
#include "store/Store.h"
#include "store/UserInterface.h"

namespace opt {

// Solves the program in the store (as solved, after the shift) exactly.
// Each pivot goes through StartIteration (caption, events, Abort and the
// iteration limit), whose outcome ends the run. On Optimal, Infeasible or
// Unbounded, `result` holds the final basis and the verdict.
RunOutcome RunExactSimplex(Store& store, UserInterface& ui, const std::vector<int>& hint, LpFinalBasis& result);

}  // namespace opt
