// Linear programs for the solver tests: loading one into the store as the
// reader would, reading the solution back from the print file, and an
// independent check of an optimum (primal feasibility, dual feasibility and
// equal primal and dual objective values) against the user's own problem.
#pragma once

#include <random>
#include <string>
#include <vector>

#include "store/Store.h"

namespace opt::test {

// One constraint: coefficients of the variables and the right-hand side.
struct LpRow {
    std::vector<double> a;
    double b;
};

struct LpProblem {
    std::vector<LpRow> less, equal, greater;
    std::vector<double> cost;
    int sense = 1;  // +1 minimise, -1 maximise
    double tolerance = 0.000001;

    int Vars() const { return static_cast<int>(cost.size()); }
    int Rows() const { return static_cast<int>(less.size() + equal.size() + greater.size()); }
    // Row i (1-based, in the order <=, =, >=) and its relation: -1 <=, 0 =, +1 >=.
    const LpRow& Row(int i) const;
    int Relation(int i) const;
};

// A random small problem of integer data with many zeros, rows tight at a
// point with many zero coordinates (degenerate vertices), = rows (some
// repeated, so redundant) and a <= row capping the sum of the variables, so
// that most are bounded; one in ten has arbitrary right-hand sides and may be
// infeasible.
LpProblem DegenerateProblem(std::mt19937& random);

// m rows (2/5 <=, 1/5 =, the rest >=) over n variables, every coefficient
// nonzero (or, with `perRow`, that many in each row at random columns, so a
// sparse program), feasible at a known positive point and bounded by
// positive costs (maximising their negation when `maximise`): a unique
// optimum, almost surely. Some right-hand sides come out negative.
LpProblem RandomFeasibleProblem(int m, int n, unsigned seed, bool maximise, int perRow = 0);

// Fills the store as GO and the reader would: counts, arrays, labels
// "x1".."xn" and "c1".."cm" (padded to 16), objective label "objective",
// output to `outputBase` with a text report and a print file.
void LoadProblem(Store& store, const LpProblem& problem, const std::string& outputBase);

// The solution as the print file lists it, in the user's numbering.
struct LpReported {
    std::vector<double> x;      // 1 .. n, 0 for variables not listed
    std::vector<bool> listed;   // 1 .. n
    std::vector<double> dual;   // 1 .. m
    std::vector<double> slack;  // 1 .. m
    double objective = 0;
    bool minimum = true;
};
// The fields of a print-file record: quotes and trailing blanks removed.
std::vector<std::string> PrintFileFields(const std::string& line);
// Reads a print file written by the report; fails the test on a malformed line.
LpReported ReadPrintFile(const std::string& path, const LpProblem& problem);

// What is wrong with a reported optimum, one line per fault, checked within
// `tolerance` scaled by the data: x >= 0, every constraint, the reported
// slacks, the objective value c.x, the signs of the duals for the sense, the
// reduced costs c - A'y, and b.y equal to the objective. Empty when right.
std::vector<std::string> OptimalityFaults(const LpProblem& problem, const LpReported& solution,
                                          double tolerance = 1e-7);
// Fails the test with every fault OptimalityFaults finds.
void ExpectOptimal(const LpProblem& problem, const LpReported& solution, double tolerance = 1e-7);

}  // namespace opt::test
