// The solver against the literal procedure (LpReference.h) on random small
// degenerate problems: wherever the literal procedure ends right, the
// solver's report is the very same, line for line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "LpReference.h"
#include "LpTestProblems.h"
#include "RecordingUi.h"
#include "TempDir.h"
#include "solvers/common/Solvers.h"
#include "solvers/lp/LinearProgram.h"

namespace opt::test {
namespace {

// Where two reports of one problem differ: the variables listed (the basis),
// which dual and slack columns are blank, and any value beyond the rounding
// the literal procedure's pivots accumulate (it never recomputes its inverse).
std::vector<std::string> ReportDifferences(const LpReported& mine, const LpReported& theirs) {
    std::vector<std::string> differences;
    auto compare = [&](double a, double b, const std::string& what) {
        if ((a == 0) != (b == 0) || std::fabs(a - b) > 1e-9 * std::max(1.0, std::fabs(b)))
            differences.push_back(what + ": " + GeneralNumber(a) + " against " + GeneralNumber(b));
    };
    if (mine.listed != theirs.listed) differences.push_back("other variables listed");
    for (std::size_t j = 1; j < mine.x.size(); ++j) compare(mine.x[j], theirs.x[j], "x" + std::to_string(j));
    for (std::size_t i = 1; i < mine.dual.size(); ++i) {
        compare(mine.dual[i], theirs.dual[i], "dual of row " + std::to_string(i));
        compare(mine.slack[i], theirs.slack[i], "slack of row " + std::to_string(i));
    }
    compare(mine.objective, theirs.objective, "objective");
    return differences;
}

// The literal procedure's outcome on a problem, with its report where it
// reaches an optimum.
struct LiteralOutcome {
    LiteralRevisedSimplex::End end;
    int unboundedColumn = 0;
    LpReported reported;
    bool optimumRight = false;  // an optimum that passes OptimalityFaults
};

LiteralOutcome RunLiteral(const LpProblem& p, const TempDir& dir, bool reversedSums) {
    Store literal;
    LoadProblem(literal, p, dir.File("literal"));
    EXPECT_TRUE(ShiftNegativeRhs(literal));
    LiteralRevisedSimplex method(literal);
    method.Run(reversedSums);
    LiteralOutcome outcome{method.end, method.unboundedColumn, {}, false};
    if (method.end != LiteralRevisedSimplex::End::Optimal) return outcome;
    LinearProgramSolution s = method.Solution();
    // The literal procedure's rounding leaves noise such as 5.55E-17 where
    // exact arithmetic gives 0; the solver's recomputed inverse clears it,
    // and so it is cleared here.
    auto clear = [](double& v) {
        if (std::fabs(v) < 1e-12) v = 0;
    };
    for (double& v : s.Value) clear(v);
    for (double& v : s.Dual) clear(v);
    clear(s.Objective);
    for (int i = 1; i <= p.Rows() + 1; ++i) clear(literal.Data(i, 0));
    const std::string print = LinearProgramPrintFile(literal, s, dir.File("literal.prn"), ClockTime{});
    outcome.reported = ReadPrintFile(dir.Write("literal.prn", print), p);
    outcome.optimumRight = OptimalityFaults(p, outcome.reported).empty();
    return outcome;
}

TEST(LpAgainstLiteral, ReportsEqualTheWrittenProcedureWhereverItIsRight) {
    std::mt19937 random(2024);
    int same = 0, roundingDecided = 0, literalWrong = 0;
    for (int trial = 0; trial < 400; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        const LpProblem p = DegenerateProblem(random);
        TempDir d;
        Store solved;
        RecordingUi u;
        LoadProblem(solved, p, d.File("run"));
        SolveLinearProgram(solved, u);
        const bool optimal = solved.LastOutcome == RunOutcome::Optimal;
        const LpReported mine = optimal ? ReadPrintFile(d.File("run.prn"), p) : LpReported();
        if (optimal) ExpectOptimal(p, mine);

        const LiteralOutcome literal = RunLiteral(p, d, false);
        bool literalRight = false;
        switch (literal.end) {
        case LiteralRevisedSimplex::End::Optimal: literalRight = literal.optimumRight; break;
        case LiteralRevisedSimplex::End::Unbounded: literalRight = solved.LastOutcome == RunOutcome::Unbounded; break;
        case LiteralRevisedSimplex::End::Infeasible: literalRight = solved.LastOutcome == RunOutcome::Infeasible; break;
        case LiteralRevisedSimplex::End::IterationLimit: break;
        }
        if (!literalRight) {
            // The literal procedure went wrong (an infeasible point, a false
            // verdict): the solver must still find a checked optimum.
            ++literalWrong;
            EXPECT_TRUE(optimal) << u.LastMessage().text;
            continue;
        }
        // Does the procedure itself fix the report, whatever the rounding?
        const LiteralOutcome reversed = RunLiteral(p, d, true);
        if (reversed.end != literal.end ||
            (literal.end == LiteralRevisedSimplex::End::Optimal && !ReportDifferences(reversed.reported, literal.reported).empty())) {
            ++roundingDecided;
            continue;
        }
        ++same;
        if (literal.end == LiteralRevisedSimplex::End::Optimal) {
            ASSERT_TRUE(optimal) << u.LastMessage().text;
            for (const std::string& difference : ReportDifferences(mine, literal.reported)) ADD_FAILURE() << difference;
        } else if (literal.end == LiteralRevisedSimplex::End::Unbounded) {
            EXPECT_EQ(u.LastMessage().text, "Variable  " + std::to_string(literal.unboundedColumn) + " is unbounded.");
        }
    }
    EXPECT_GE(same, 340);
    std::printf("literal procedure right: %d (with the same report), decided by rounding: %d, wrong: %d\n", same,
                roundingDecided, literalWrong);
}

}  // namespace
}  // namespace opt::test
