// The sparse engine of the linear-program solver: CLP's dual simplex (with
// its presolve) on the working program in the store, that is the program
// after the negative right-hand-side shift, read column by column from
// DataMatrix. For large and sparse programs it takes a small fraction of the
// time and memory of the dense explicit inverse.
//
// The run keeps the solver's manners: every iteration of the library counts
// in store.Iterations and store.FastPathIterations, shows in the setup
// window's caption and lets pending events through, so that Abort and the
// iteration limit stop it as they stop the written procedure. The library
// prints nothing.
//
// Cost: the library's own sparse work; storage O(nonzeros).
#pragma once

#include <vector>

#include "store/Store.h"
#include "store/UserInterface.h"

namespace opt {

// The engine's answer in the working program's terms (columns numbered as in
// RevisedSimplex.h: structural 1 .. n, slack n+i of a <= row i, surplus
// n+i-e of a >= row i, artificial n+i+g of an = row i).
struct EngineAnswer {
    // Optimal, Infeasible, Unbounded, Aborted or IterationLimit (the last two
    // after their own message); None when the library gave up.
    RunOutcome Outcome = RunOutcome::None;
    // At the optimum: the basic working columns in increasing order (one per
    // row; an = row whose artificial is basic stands at zero).
    std::vector<int> BasisColumns;
    // At the optimum, indexed from 1: each structural variable's value, each
    // row's activity (its left-hand side) and its dual value, the rate at
    // which the user's objective changes per unit increase of the row's
    // right-hand side.
    std::vector<double> Value;
    std::vector<double> Activity;
    std::vector<double> Dual;
    // Unbounded: a structural column along which the objective improves
    // without limit (0 when the library gave none).
    int UnboundedColumn = 0;
};

// The working program's constraint coefficients by columns, nonzeros only:
// column j (1 .. n) holds entries Starts[j-1] .. Starts[j]-1 of Rows (counted
// from 0) and Values.
struct SparseColumns {
    std::vector<int> Starts;
    std::vector<int> Rows;
    std::vector<double> Values;
};
// Gathered from DataMatrix; O(m * n).
SparseColumns GatherColumns(const Store& store);

// Solves the working program in the store, whose coefficients `columns`
// holds, with the library.
EngineAnswer SolveWithEngine(Store& store, UserInterface& ui, const SparseColumns& columns);

}  // namespace opt
