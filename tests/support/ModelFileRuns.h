// Linear-program model files through optsolve and through GLPK's glpsol
// (where it is installed), for the round-trip tests of the MPS and LP
// formats: each run in a temporary folder of its own.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TempDir.h"

namespace opt::test {

// The examples folder of the source tree, with its trailing slash.
std::string ExamplesFolder();

std::string Quoted(const std::string& text);

bool HaveGlpsol();

// The first number after `pattern` in `text`, NaN when there is none.
double NumberAfter(const std::string& text, const std::string& pattern);

// An MPS model with bounds of every kind, a range, a constant on the
// objective and a free row: its minimum is 9 and its maximum 11 as CPLEX,
// HiGHS and CLP read the objective's right-hand side (glpsol reads it with
// the other sign: -1 and 1).
extern const char* const BoundedMps;

class ModelFileRuns : public ::testing::Test {
protected:
    // optsolve with `arguments` in the folder (answering Yes to replacing);
    // its exit status, its standard error in the file "errors".
    int Optsolve(const std::string& arguments);
    // optsolve's optimum for an input, counts left to the file.
    double Solve(const std::string& input, const std::vector<std::string>& options = {});
    // glpsol's optimum for `input` read with `options` (its format and
    // sense), and any file it writes by `more`.
    double Glpk(const std::string& options, const std::string& input, const std::string& more = "");

    TempDir dir;
};

}  // namespace opt::test
