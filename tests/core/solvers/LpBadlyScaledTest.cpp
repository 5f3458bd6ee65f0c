// Badly scaled linear programs: coefficients, right-hand sides and costs
// spread over 10^-8 .. 10^8 (bench/lp_badly_scaled.h), with nothing that
// bounds them artificially: optimal, unbounded and infeasible ones, some on a
// knife's edge. Every run must end with the verdict of GLPK's exact rational
// simplex (glpsol --exact) and, at an optimum, its optimal value. Where
// glpsol disagrees, an independent exact solver (bench/exact_lp.py, fractions
// in Python) settles it: glpsol itself errs on a few of these programs.
// A slice of the benchmark's thousand programs, the smaller sizes, so that
// the test stays quick.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "LpTestProblems.h"
#include "RecordingUi.h"
#include "TempDir.h"
#include "lp_badly_scaled.h"
#include "solvers/common/Solvers.h"

namespace opt::test {
namespace {

using bench::ExactAnswer;

LpProblem AsLpProblem(const bench::ScaledProgram& program) {
    LpProblem p;
    p.sense = program.sense;
    p.cost = program.cost;
    for (const bench::ScaledRow& r : program.rows)
        (r.relation < 0 ? p.less : r.relation == 0 ? p.equal : p.greater).push_back(LpRow{r.a, r.b});
    return p;
}

bool GlpsolInstalled() { return std::system("command -v glpsol >/dev/null 2>&1") == 0; }

ExactAnswer Referee(const std::string& lpPath) {
    const std::string command = "python3 '" OPT_SOURCE_DIR "/bench/exact_lp.py' '" + lpPath + "' >'" + lpPath + ".ref'";
    ExactAnswer answer;
    if (std::system(command.c_str()) != 0) return answer;
    const std::string text = TempDir::Read(lpPath + ".ref");
    if (text.rfind("optimal ", 0) == 0) {
        answer.verdict = ExactAnswer::Optimal;
        answer.objective = std::strtod(text.c_str() + 8, nullptr);
    } else if (text.rfind("infeasible", 0) == 0) {
        answer.verdict = ExactAnswer::Infeasible;
    } else if (text.rfind("unbounded", 0) == 0) {
        answer.verdict = ExactAnswer::Unbounded;
    }
    return answer;
}

ExactAnswer::Verdict VerdictOf(RunOutcome outcome) {
    switch (outcome) {
    case RunOutcome::Optimal: return ExactAnswer::Optimal;
    case RunOutcome::Infeasible: return ExactAnswer::Infeasible;
    case RunOutcome::Unbounded: return ExactAnswer::Unbounded;
    default: return ExactAnswer::Unknown;
    }
}

bool Agrees(const ExactAnswer& exact, ExactAnswer::Verdict verdict, double objective) {
    if (exact.verdict != verdict) return false;
    return verdict != ExactAnswer::Optimal ||
           std::fabs(objective - exact.objective) <= 1e-6 * std::fabs(exact.objective) + 1e-9;
}

// Solves the benchmark's program `seed` (sizes smallest .. largest) and
// expects a verified verdict that the exact solvers confirm (when glpsol is
// installed). Returns the verdict.
ExactAnswer::Verdict ExpectExactAnswer(int seed, int smallest, int largest, bool exact) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const bench::ScaledProgram program = bench::MakeBadlyScaledProgram(static_cast<std::uint64_t>(seed), smallest, largest,
                                                                       static_cast<bench::ScaledIntent>(seed % 3));
    const LpProblem p = AsLpProblem(program);
    TempDir d;
    Store store;
    RecordingUi ui;
    LoadProblem(store, p, d.File("run"));
    // Far beyond what any of these needs: a run that did not end would
    // stop here and fail.
    store.Solver.IterationLimit = 200000;
    SolveLinearProgram(store, ui);
    const ExactAnswer::Verdict verdict = VerdictOf(store.LastOutcome);
    EXPECT_NE(verdict, ExactAnswer::Unknown) << ui.LastMessage().text;
    EXPECT_NE(store.LastVerification, VerifiedBy::Nothing);
    if (!exact || verdict == ExactAnswer::Unknown) return verdict;
    const double objective = verdict == ExactAnswer::Optimal ? ReadPrintFile(d.File("run.prn"), p).objective : 0;
    bench::WriteCplexLp(program, d.File("problem.lp"));
    const ExactAnswer glpsol = bench::SolveWithGlpsol(d.File("problem.lp"), 120);
    if (Agrees(glpsol, verdict, objective)) return verdict;
    const ExactAnswer referee = Referee(d.File("problem.lp"));
    EXPECT_TRUE(Agrees(referee, verdict, objective))
        << "ours " << verdict << " " << objective << ", glpsol " << glpsol.verdict << " " << glpsol.objective
        << ", referee " << referee.verdict << " " << referee.objective;
    return verdict;
}

TEST(LpBadlyScaled, EveryRunEndsWithTheExactVerdictAndOptimum) {
    const bool exact = GlpsolInstalled();
    int verdicts[4] = {0, 0, 0, 0};
    for (int seed = 1; seed <= 60; ++seed) ++verdicts[ExpectExactAnswer(seed, 5, 16, exact)];
    // The slice holds all three verdicts.
    EXPECT_GT(verdicts[ExactAnswer::Optimal], 0);
    EXPECT_GT(verdicts[ExactAnswer::Infeasible], 0);
    EXPECT_GT(verdicts[ExactAnswer::Unbounded], 0);
    if (!exact) GTEST_SKIP() << "glpsol not installed: every run ended verified, no comparison with an exact solver";
}

// Programs of the benchmark whose optimal basis the exact method reaches but
// double precision cannot factorise (the report's values then come from the
// exact ones).
TEST(LpBadlyScaled, AnOptimalBasisTooIllConditionedForDoublesIsReportedFromItsExactValues) {
    const bool exact = GlpsolInstalled();
    for (const int seed : {57, 189}) EXPECT_EQ(ExactAnswer::Optimal, ExpectExactAnswer(seed, 5, 60, exact));
}

}  // namespace
}  // namespace opt::test
