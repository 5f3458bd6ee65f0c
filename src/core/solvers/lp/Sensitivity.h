// Sensitivity ranges of a linear program at its optimum, read from the final
// basis and its inverse: for each of the user's variables the interval of its
// cost over which the reported solution stays optimal, and for each of the
// user's constraints the interval of its right-hand side over which the basis
// stays feasible (so the dual values stay valid). Costs, right-hand sides and
// reduced costs are in the user's own terms: before the sign change of a
// maximisation and before the negative right-hand-side shift.
//
// Cost ranging costs O(m * nnz(A)) (one row of the basis inverse times the
// non-basic columns for each basic variable), right-hand-side ranging O(m^2).
#pragma once

#include <string>
#include <vector>

#include "solvers/common/ReportLines.h"
#include "store/Store.h"

namespace opt {

class RevisedSimplex;
struct LinearProgramSolution;

// An end of a range that does not exist is +/- infinity.
struct CostRange {
    int Number = 0;     // the user's variable number
    Label Name;         // its column label
    double Cost = 0;
    double ReducedCost = 0;  // objective change per unit of the variable: 0 when basic
    double Lowest = 0;
    double Highest = 0;
};

struct RhsRange {
    int Number = 0;     // the user's constraint number
    Label Name;         // its row label
    double Rhs = 0;
    double Dual = 0;
    double Lowest = 0;
    double Highest = 0;
};

struct LinearProgramRanges {
    std::vector<CostRange> Costs;
    std::vector<RhsRange> Rhs;
};

// The ranges at the optimum `lp` ended with; `solution` is what the solver
// extracted from it (its duals are the ones reported). The store holds the
// problem as solved (after any negative right-hand-side shift).
LinearProgramRanges ComputeRanges(const Store& store, const RevisedSimplex& lp, const LinearProgramSolution& solution);

// The report sections "RANGES OF OBJECTIVE COEFFICIENTS:" and "RANGES OF
// RIGHT-HAND SIDES:", each followed by a blank line; infinite ends are the
// words "Infinity" and "-Infinity". The text report aligns the four numbers
// of a line on their periods, formatted with `mask`; the print file writes
// one record per variable and per constraint.
void PutRangesText(ReportText& text, const LinearProgramRanges& ranges, const std::string& mask);
void PutRangesRecords(ReportText& lines, const LinearProgramRanges& ranges);

}  // namespace opt
