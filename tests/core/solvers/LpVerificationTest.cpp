// The verification of a linear program's verdict from a basis, exactly and
// in extended precision, and the exact simplex method that takes over where
// a verdict fails it.
#include <gtest/gtest.h>

#include <random>

#include "LpTestProblems.h"
#include "RecordingUi.h"
#include "TempDir.h"
#include "solvers/common/Solvers.h"
#include "solvers/lp/LinearProgram.h"
#include "solvers/lp/LinearProgramExactSimplex.h"
#include "solvers/lp/LinearProgramVerification.h"

namespace opt::test {
namespace {

// max 3x1 + 5x2: x1 <= 4, 2x2 <= 12, 3x1 + 2x2 <= 18; optimum (2, 6), value
// 36. Working columns: x1 1, x2 2, slacks 3, 4, 5.
LpProblem ClassicMaximum() {
    LpProblem p;
    p.less = {{{1, 0}, 4}, {{0, 2}, 12}, {{3, 2}, 18}};
    p.cost = {3, 5};
    p.sense = -1;
    return p;
}

// A dense program of m rows (<=, = and >= alike) over n variables, feasible
// at x = 1 and bounded by positive costs: beyond the exact limit from about
// 120 x 120 on.
LpProblem DenseProgram(int m, int n, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> entry(-1, 1);
    LpProblem p;
    for (int i = 0; i < m; ++i) {
        LpRow row;
        double activity = 0;
        for (int j = 0; j < n; ++j) {
            row.a.push_back(entry(random));
            activity += row.a.back();
        }
        const int kind = i % 3;
        row.b = activity + (kind == 0 ? 1 : kind == 1 ? 0 : -1);
        (kind == 0 ? p.less : kind == 1 ? p.equal : p.greater).push_back(row);
    }
    for (int j = 0; j < n; ++j) p.cost.push_back(1 + (entry(random) + 1) / 2);
    return p;
}

class LpVerify : public ::testing::Test {
protected:
    TempDir dir;
    Store store;
    RecordingUi ui;

    // The program in `into` as the method solves it.
    void Load(const LpProblem& p, Store& into) {
        LoadProblem(into, p, dir.File("run"));
        ASSERT_TRUE(ShiftNegativeRhs(into));
    }
    void Load(const LpProblem& p) { Load(p, store); }
    LpVerification Verify(RunOutcome verdict, std::vector<int> basis, int entering = 0) const {
        return Verify(store, verdict, std::move(basis), entering);
    }
    static LpVerification Verify(const Store& in, RunOutcome verdict, std::vector<int> basis, int entering = 0) {
        basis.insert(basis.begin(), 0);
        return VerifyLinearProgram(in, LpFinalBasis{verdict, basis, entering, {}});
    }
};

TEST_F(LpVerify, ExactlyOnlyTheVerdictsTheBasisProves) {
    Load(ClassicMaximum());
    ASSERT_TRUE(VerifiedExactly(store));
    struct Case {
        const char* what;
        RunOutcome verdict;
        std::vector<int> basis;  // rows 1 .. 3
        int entering;
        bool verified;
    };
    const Case cases[] = {
        {"the optimal basis, its columns in any rows", RunOutcome::Optimal, {3, 2, 1}, 0, true},
        {"the same columns in other rows", RunOutcome::Optimal, {1, 3, 2}, 0, true},
        {"feasible but not optimal", RunOutcome::Optimal, {3, 4, 5}, 0, false},
        {"optimal costs but out of bounds (slack 3 at -6)", RunOutcome::Optimal, {1, 2, 5}, 0, false},
        {"singular", RunOutcome::Optimal, {3, 3, 5}, 0, false},
        {"a feasible program called infeasible", RunOutcome::Infeasible, {3, 4, 5}, 0, false},
        {"a bounded program called unbounded", RunOutcome::Unbounded, {3, 4, 5}, 2, false},
    };
    for (const Case& c : cases) {
        const LpVerification v = Verify(c.verdict, c.basis, c.entering);
        EXPECT_EQ(v.Verified, c.verified) << c.what;
        if (!v.Verified) continue;
        EXPECT_EQ(v.How, VerifiedBy::ExactArithmetic);
        EXPECT_EQ(v.Value[1], 2) << c.what;
        EXPECT_EQ(v.Value[2], 6) << c.what;
        EXPECT_EQ(v.Value[3], 2) << c.what;
        // The method minimises -3x1 - 5x2: multipliers -1.5 on row 2, -1 on row 3.
        EXPECT_EQ(v.Multiplier[1], 0) << c.what;
        EXPECT_EQ(v.Multiplier[2], -1.5) << c.what;
        EXPECT_EQ(v.Multiplier[3], -1) << c.what;
    }
}

TEST_F(LpVerify, InfeasibleByAFarkasCertificate) {
    LpProblem p;  // x1 + x2 <= 1 and x1 + x2 >= 2: slack 3, surplus 4, artificial 5
    p.less = {{{1, 1}, 1}};
    p.greater = {{{1, 1}, 2}};
    p.cost = {1, 1};
    Load(p);
    EXPECT_TRUE(Verify(RunOutcome::Infeasible, {1, 5}).Verified);
    EXPECT_TRUE(Verify(RunOutcome::Infeasible, {2, 5}).Verified);
    // Phase one is not over at the starting basis: x1 would still lower the artificial.
    EXPECT_FALSE(Verify(RunOutcome::Infeasible, {3, 5}).Verified);
    EXPECT_FALSE(Verify(RunOutcome::Optimal, {1, 5}).Verified);
    EXPECT_FALSE(Verify(RunOutcome::Unbounded, {1, 5}, 2).Verified);
}

TEST_F(LpVerify, UnboundedByARayFromAFeasiblePoint) {
    LpProblem p;  // max x1 + x2: x1 - x2 <= 1. Slack 3.
    p.less = {{{1, -1}, 1}};
    p.cost = {1, 1};
    p.sense = -1;
    Load(p);
    EXPECT_TRUE(Verify(RunOutcome::Unbounded, {3}, 2).Verified);
    EXPECT_TRUE(Verify(RunOutcome::Unbounded, {1}, 2).Verified);
    // x1 entering meets its row; the slack entering lowers x1 below 0.
    EXPECT_FALSE(Verify(RunOutcome::Unbounded, {3}, 1).Verified);
    EXPECT_FALSE(Verify(RunOutcome::Unbounded, {1}, 3).Verified);
    EXPECT_FALSE(Verify(RunOutcome::Optimal, {1}).Verified);
    EXPECT_FALSE(Verify(RunOutcome::Infeasible, {3}).Verified);
}

TEST_F(LpVerify, BeyondTheExactLimitInExtendedPrecision) {
    const LpProblem p = DenseProgram(150, 150, 29);
    LoadProblem(store, p, dir.File("run"));
    SolveLinearProgram(store, ui);
    ASSERT_EQ(store.LastOutcome, RunOutcome::Optimal) << ui.LastMessage().text;
    EXPECT_EQ(store.LastVerification, VerifiedBy::ExtendedPrecision);
    ExpectOptimal(p, ReadPrintFile(dir.File("run.prn"), p));

    // The starting basis of slacks and artificials is no optimum.
    Store second;
    Load(p, second);
    ASSERT_FALSE(VerifiedExactly(second));
    std::vector<int> basis;
    const int n = second.Run.VarCount, l = second.Run.LessCount, g = second.Run.GreaterCount;
    for (int i = 1; i <= l + second.Run.EqualCount + g; ++i) basis.push_back(i <= l ? n + i : n + i + g);
    const LpVerification v = Verify(second, RunOutcome::Optimal, basis);
    EXPECT_FALSE(v.Verified);
    EXPECT_EQ(v.How, VerifiedBy::ExtendedPrecision);
    EXPECT_GT(v.PrimalResidual, 1e-9);
}

// An optimum given by its values alone (the sparse library's answer on a
// large program): round-off of the order of 1e-17 in a value or multiplier
// that is 0 in exact arithmetic passes, a real error of 1e-3 does not.
TEST_F(LpVerify, AnOptimalPointByItsValuesTakesRoundOffButNoError) {
    LpProblem p = ClassicMaximum();  // with x3 (cost 0.5, in row 3 only) at 0
    p.less[0].a.push_back(0);
    p.less[1].a.push_back(0);
    p.less[2].a.push_back(1);
    p.cost.push_back(0.5);
    Load(p);
    struct Case {
        const char* what;
        std::vector<double> x;  // [1 .. 3]
        std::vector<double> y;  // [1 .. 3], the method's minimisation
        bool verified;
    };
    const Case cases[] = {
        {"the optimum", {0, 2, 6, 0}, {0, 0, -1.5, -1}, true},
        {"x3 below 0 by round-off", {0, 2, 6, -1e-17}, {0, 0, -1.5, -1}, true},
        {"x3 below 0 by 1e-3", {0, 2, 6, -1e-3}, {0, 0, -1.5, -1}, false},
        {"y1 of the wrong sign by round-off", {0, 2, 6, 0}, {0, 1e-17, -1.5, -1}, true},
        {"y1 of the wrong sign by 1e-3", {0, 2, 6, 0}, {0, 1e-3, -1.5, -1}, false},
        {"x1 past row 1", {0, 2.001, 6, 0}, {0, 0, -1.5, -1}, false},
        {"a feasible point short of the optimum", {0, 1, 6, 0}, {0, 0, -1.5, -1}, false},
    };
    for (const Case& c : cases) {
        const LpVerification v = VerifyOptimalPoint(store, c.x, c.y);
        EXPECT_EQ(v.Verified, c.verified) << c.what << ": primal " << v.PrimalResidual << ", dual " << v.DualResidual;
        EXPECT_EQ(v.How, VerifiedBy::ExtendedPrecision) << c.what;
    }
}

// The exact method reaches the verdict of the floating-point one on the
// random degenerate programs of the solver tests (redundant = rows,
// degenerate vertices, infeasible and unbounded ones), whatever basis it is
// pointed to, and each of its verdicts verifies exactly.
TEST_F(LpVerify, ExactSimplexReachesVerifiedVerdicts) {
    std::mt19937 random(2924);
    int kinds[3] = {0, 0, 0};
    for (int trial = 0; trial < 40; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        const LpProblem p = DegenerateProblem(random);
        Store floating;
        RecordingUi floatingUi;
        TempDir floatingDir;
        LoadProblem(floating, p, floatingDir.File("run"));
        SolveLinearProgram(floating, floatingUi);

        Store exact;
        LoadProblem(exact, p, dir.File("run"));
        ASSERT_TRUE(ShiftNegativeRhs(exact));
        LpFinalBasis result;
        const std::vector<int> noHint;
        const RunOutcome outcome = RunExactSimplex(exact, ui, noHint, result);
        EXPECT_EQ(outcome, floating.LastOutcome);
        EXPECT_EQ(result.Verdict, outcome);
        EXPECT_TRUE(VerifyLinearProgram(exact, result).Verified);
        ++kinds[outcome == RunOutcome::Optimal ? 0 : outcome == RunOutcome::Infeasible ? 1 : 2];
    }
    EXPECT_GT(kinds[0], 0);
    EXPECT_GT(kinds[1], 0);
}

TEST_F(LpVerify, ExactSimplexStopsAtTheIterationLimitAndOnAbort) {
    Load(ClassicMaximum());
    LpFinalBasis result;
    store.Solver.IterationLimit = 1;
    EXPECT_EQ(RunExactSimplex(store, ui, {}, result), RunOutcome::IterationLimit);
    EXPECT_EQ(ui.LastMessage().text, "The iteration limit of 1 was reached without a solution.");
    store.Solver.IterationLimit = 0;
    store.Iterations = 0;
    ui.onProcessEvents = [this] { store.AbortRequest = true; };
    EXPECT_EQ(RunExactSimplex(store, ui, {}, result), RunOutcome::Aborted);
}

}  // namespace
}  // namespace opt::test
