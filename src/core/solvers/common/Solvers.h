// The three solvers GO dispatches to. Each reads the problem from the store
// (filled by the reader), solves it with progress in the setup window's
// caption, polls AbortRequest once per iteration, writes its report through
// the writers' protocol, and releases its working storage on every way out.
#pragma once

#include "store/Store.h"
#include "store/UserInterface.h"

namespace opt {

// Two-phase revised simplex for the standard linear program (kind 1).
void SolveLinearProgram(Store& store, UserInterface& ui);
// Shortest augmenting paths for the assignment problem (kind 2).
void SolveAssignment(Store& store, UserInterface& ui);
// Transportation simplex (kind 3).
void SolveTransportation(Store& store, UserInterface& ui);

}  // namespace opt
