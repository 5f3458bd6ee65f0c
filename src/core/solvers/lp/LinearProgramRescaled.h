// A second attempt for a program too large to solve in exact arithmetic,
// when the first answer failed its verification or the iterations stalled:
// the written rules from the beginning on a copy of the program scaled by
// powers of two (every row, then every column, by the power nearest the
// geometric mean of its entries' magnitudes), which changes no number's
// digits and no basis, only the magnitudes the tolerances meet. Costs one
// copy of the data, O(m x n), and the iterations.
#pragma once

#include "solvers/lp/LinearProgramVerification.h"
#include "store/Store.h"
#include "store/UserInterface.h"

namespace opt {

// Solves the program in the store (as solved, after the shift) scaled, with
// the store's captions, Abort and iteration limit. On a verdict, `result`
// holds its final basis (whose columns are those of the unscaled program).
// Otherwise the outcome that ended the run (None: past the iteration budget,
// or out of memory for the copy).
RunOutcome RunRescaled(Store& store, UserInterface& ui, LpFinalBasis& result);

}  // namespace opt
