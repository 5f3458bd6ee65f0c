// The standard linear program (problem kind 1): removing negative right-hand
// sides before the revised simplex method runs, and the solution report.
// SolveLinearProgram itself is declared with the other solvers in Solvers.h.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "solvers/common/ReportLines.h"
#include "solvers/common/SolutionCheck.h"
#include "solvers/lp/Sensitivity.h"
#include "store/SparseColumns.h"
#include "store/Store.h"
#include "store/UserInterface.h"

namespace opt {

class RevisedSimplex;

// Removes negative right-hand sides: when some constraint row has one, adds
// a variable t fixed at 1 by a new = row (placed after the user's = rows)
// and rewrites each row a.x (relation) b with b < 0 as a.x + |b| t (relation) 0.
// Changes DataMatrix (one more column), RowLabels, ColumnLabels, EqualCount,
// VarCount and RhsShifted (-1 when shifted, else 0). False when the matrix
// cannot be enlarged for lack of memory (nothing is changed then).
// `placed`, the coefficients a model file placed (by columns, for the
// store's VarCount), is kept up to date with the matrix.
bool ShiftNegativeRhs(Store& store, SparseColumns* placed = nullptr);

// SolveLinearProgram (Solvers.h) for a program placed from a model file,
// whose coefficients `placed` holds by columns.
void SolveLinearProgram(Store& store, UserInterface& ui, SparseColumns placed);

// What the solver hands to its report at the optimum. Counts are the working
// ones (after the shift); vectors are indexed from 1 like the columns and
// rows they describe. Slack values are in DataMatrix column 0.
struct LinearProgramSolution {
    int VarCount = 0;      // n
    int LessCount = 0;     // l
    int EqualCount = 0;    // e
    int GreaterCount = 0;  // g
    std::vector<char> Basic;     // 1 .. n: the variable is basic
    std::vector<double> Value;   // 1 .. n: its value (0 when not basic)
    std::vector<double> Dual;    // 1 .. m: the dual value of each row
    double Objective = 0;        // the user's objective value: c.x of the values above
    std::vector<int> BasisColumns;  // the final basis: its working columns, increasing
    float ElapsedSeconds = 0;
    // With the ranges option: the sensitivity ranges and the solution check
    // that the reports add after the dual and slack values.
    std::optional<LinearProgramRanges> Ranges;
    std::optional<SolutionCheck> Check;
};

// The written rules end: past `WithoutProgress` iterations in a row in which
// the phase's objective does not rise, or past `Iterations` in all, they give
// up (RunRevisedSimplex returns None) and the engine's answer stands. Both are
// counted in iterations from the program's dimensions alone (rows m and
// working columns NT), never by the clock, so that a run is the same on any
// machine.
struct WrittenRulesBudget {
    std::int64_t WithoutProgress;
    std::int64_t Iterations;
};
WrittenRulesBudget WrittenRulesBudgetOf(int rows, int columns);
// Whether the written rules decide among tied optima: up to this size they
// run wherever the engine's optimum is not the unique one (or the engine
// found none); beyond it the engine's answer is reported. Measured on the
// program's dimensions alone: its rows and its (structural) columns.
bool WrittenRulesDecide(int rows, int columns);
// Whether the library's engine (ClpEngine.h) solves the program first, or
// the fast path of the dense explicit inverse: by the program's rows, columns
// and nonzero coefficients (the dense inverse keeps small and dense programs).
bool EngineSolvesFirst(int rows, int columns, std::int64_t nonzeros);

// The iterations of SolveLinearProgram from the method's current basis to one
// of its exits: the optimum (accepted only after the basis inverse has been
// recomputed and the point found within bounds and optimal), unbounded (the
// column is lp.Entering()) or infeasible, with `lp` at the basis of the
// verdict and no message yet (the verdict is shown once verified); aborted
// from the setup window or stopped at the iteration limit, with their
// messages. Counts iterations in store.Iterations, shows each in the setup
// window's caption and lets pending events through once per iteration,
// before the pivot. None when the budget above ran out first.
RunOutcome RunRevisedSimplex(Store& store, UserInterface& ui, RevisedSimplex& lp);

// The fast path: the method from its starting basis with Devex pricing, and
// its optimum checked on a recomputed inverse. Optimal when that optimum is
// unique with margins to spare, so that the written rules end at the same
// basis (the method then holds the recomputed inverse, ready for the report);
// Aborted or IterationLimit, with the usual message, when the run must end;
// None when the written procedure must decide from the beginning. Counts its
// iterations in store.Iterations and store.FastPathIterations, with the same
// captions and event processing as the written procedure.
RunOutcome RunFastPath(Store& store, UserInterface& ui, RevisedSimplex& lp);
// The fast path's iterations and its test of the optimum from the method's
// current basis (after RevisedSimplex::StartFromBasis, say): a basis the
// engine found optimal is taken only where it is the unique optimum with
// margins, as the fast path's own.
RunOutcome ContinueFastPath(Store& store, UserInterface& ui, RevisedSimplex& lp);

// What both paths do before each pivot: stop at the iteration limit (with its
// message), count the iteration, show it in the setup window's caption (with
// the solver's standing where it has one at no cost, for the batch tool's
// progress line) and let pending events through. Aborted when the user pressed Abort meanwhile,
// IterationLimit at the limit, None when the pivot may go ahead.
RunOutcome StartIteration(Store& store, UserInterface& ui, const std::optional<SolverStanding>& standing = std::nullopt);
// The standing of the revised simplex method at its current basis: O(1).
SolverStanding StandingOf(const Store& store, const RevisedSimplex& lp);

// The text report and the print file, exactly as written to their files
// (every line ended by CR LF). `path` is the file's own path, shown on its
// last line with the date and time `now`.
std::string LinearProgramTextReport(const Store& store, const LinearProgramSolution& solution,
                                    const std::string& path, const ClockTime& now);
std::string LinearProgramPrintFile(const Store& store, const LinearProgramSolution& solution,
                                   const std::string& path, const ClockTime& now);

// Writes the report files the run settings ask for under the output name
// (text report, then print file), recovering from disk errors through the
// writers' protocol; then shows the closing message and, when asked, a
// results window. Returns false, with StatusCode -1, when the user gave up
// writing (no message, no window then).
bool WriteLinearProgramReport(Store& store, UserInterface& ui, const LinearProgramSolution& solution);

}  // namespace opt
