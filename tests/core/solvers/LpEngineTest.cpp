// Large and sparse linear programs go to the library's engine first. Below the
// size where the written rules decide, its optimum is reported only where it
// is the unique one, so the reports are those of the written rules byte for
// byte; beyond it the engine's values and duals are reported, and agree with
// the written rules' to 1e-9. The engine's iterations count, show in the
// caption, stop at Abort and at the iteration limit, and print nothing.
#include <gtest/gtest.h>

#include <cmath>

#include "LpPathRun.h"
#include "solvers/lp/LinearProgram.h"

namespace opt::test {
namespace {

class LpEngine : public ::testing::Test {
protected:
    TempDir dir;

    PathRun Solve(const LpProblem& p, bool writtenOnly, std::int64_t limit = 0,
                  const std::function<void(Store&)>& onEvents = nullptr) {
        return SolveOnPaths(dir, p, {writtenOnly, false, limit, onEvents});
    }
};

// Sizes of sparse programs on either side of the size where the written rules
// decide among tied optima.
struct Shape {
    int m, n, perRow;
    unsigned seed;
    bool maximise;
};
const Shape Small[] = {{60, 80, 5, 1, false}, {70, 60, 4, 2, true}, {50, 120, 6, 3, false}};
const Shape Large[] = {{250, 300, 5, 4, false}, {280, 240, 6, 5, true}};

TEST_F(LpEngine, ShapesChooseTheEngineAndTheWrittenRules) {
    for (const Shape& s : Small) {
        EXPECT_TRUE(EngineSolvesFirst(s.m, s.n, static_cast<std::int64_t>(s.m) * s.perRow));
        EXPECT_TRUE(WrittenRulesDecide(s.m, s.n));
    }
    for (const Shape& s : Large) {
        EXPECT_TRUE(EngineSolvesFirst(s.m, s.n, static_cast<std::int64_t>(s.m) * s.perRow));
        EXPECT_FALSE(WrittenRulesDecide(s.m, s.n));
    }
    // Dense programs stay on the dense inverse, whatever their size, and so
    // do small ones; wide ones of few rows go to the engine.
    EXPECT_FALSE(EngineSolvesFirst(1000, 1000, 1000000));
    EXPECT_FALSE(EngineSolvesFirst(400, 400, 160000));
    EXPECT_FALSE(EngineSolvesFirst(40, 40, 200));
    EXPECT_TRUE(EngineSolvesFirst(25, 10500, 129018));
}

// Each iteration gives the solver's standing for the batch tool's progress
// line: the written rules their phase and its objective, the engine its
// objective; either in the problem's sense, ending near the optimum.
TEST_F(LpEngine, EveryIterationGivesTheStandingOfItsSolver) {
    for (const Shape& s : Large) {
        const LpProblem p = RandomFeasibleProblem(s.m, s.n, s.seed, s.maximise, s.perRow);
        for (const bool writtenOnly : {true, false}) {
            SCOPED_TRACE(std::to_string(s.m) + " x " + std::to_string(s.n) + (writtenOnly ? " written rules" : " engine"));
            const PathRun run = Solve(p, writtenOnly);
            ASSERT_EQ(run.outcome, RunOutcome::Optimal);
            ASSERT_EQ(run.standings.size(), static_cast<std::size_t>(run.iterations));
            // These programs have greater-than rows: the written rules start in phase one.
            int phase = writtenOnly ? 1 : 0;
            EXPECT_EQ(run.standings.front().Phase, phase);
            for (const SolverStanding& standing : run.standings) {
                if (writtenOnly && standing.Phase == 2) phase = 2;  // phase one ends once
                ASSERT_EQ(standing.Phase, phase);
                if (standing.Phase == 1) {
                    ASSERT_GE(standing.Value, 0);
                }
            }
            EXPECT_NEAR(run.standings.back().Value, run.reported.objective, 1e-3 * std::fabs(run.reported.objective));
        }
    }
}

TEST_F(LpEngine, SmallSparseProgramsGiveTheWrittenRulesReportsByteForByte) {
    for (const Shape& s : Small) {
        SCOPED_TRACE(std::to_string(s.m) + " x " + std::to_string(s.n));
        const LpProblem p = RandomFeasibleProblem(s.m, s.n, s.seed, s.maximise, s.perRow);
        const PathRun written = Solve(p, true);
        const PathRun engine = Solve(p, false);
        ASSERT_EQ(written.outcome, RunOutcome::Optimal);
        EXPECT_EQ(engine.outcome, RunOutcome::Optimal);
        EXPECT_GT(engine.fastIterations, 0);
        EXPECT_FALSE(engine.fellBack);
        EXPECT_EQ(engine.text, written.text);
        EXPECT_EQ(engine.print, written.print);
    }
}

TEST_F(LpEngine, LargeSparseProgramsReportTheEnginesOptimumWithinRoundingOfTheWrittenRules) {
    for (const Shape& s : Large) {
        SCOPED_TRACE(std::to_string(s.m) + " x " + std::to_string(s.n));
        const LpProblem p = RandomFeasibleProblem(s.m, s.n, s.seed, s.maximise, s.perRow);
        const PathRun written = Solve(p, true);
        const PathRun engine = Solve(p, false);
        ASSERT_EQ(written.outcome, RunOutcome::Optimal);
        ASSERT_EQ(engine.outcome, RunOutcome::Optimal);
        EXPECT_EQ(engine.iterations, engine.fastIterations);
        ExpectOptimal(p, engine.reported);
        const auto close = [](double a, double b) { return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(b)); };
        EXPECT_PRED2(close, engine.reported.objective, written.reported.objective);
        for (int j = 1; j <= p.Vars(); ++j) {
            SCOPED_TRACE("variable " + std::to_string(j));
            EXPECT_EQ(engine.reported.listed[static_cast<std::size_t>(j)], written.reported.listed[static_cast<std::size_t>(j)]);
            EXPECT_PRED2(close, engine.reported.x[static_cast<std::size_t>(j)], written.reported.x[static_cast<std::size_t>(j)]);
        }
        for (int i = 1; i <= p.Rows(); ++i) {
            SCOPED_TRACE("constraint " + std::to_string(i));
            EXPECT_PRED2(close, engine.reported.dual[static_cast<std::size_t>(i)], written.reported.dual[static_cast<std::size_t>(i)]);
            EXPECT_PRED2(close, engine.reported.slack[static_cast<std::size_t>(i)], written.reported.slack[static_cast<std::size_t>(i)]);
        }
    }
}

TEST_F(LpEngine, TheEnginesIterationsShowInTheCaptionAndPrintNothing) {
    const Shape& s = Large[0];
    const LpProblem p = RandomFeasibleProblem(s.m, s.n, s.seed, s.maximise, s.perRow);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const PathRun run = Solve(p, false);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_EQ(run.outcome, RunOutcome::Optimal);
    ASSERT_GT(run.iterations, 10);
    std::vector<std::string> expected = {"Working ...", "Setting up slacks, artificials and basis labels."};
    for (std::int64_t k = 1; k <= run.iterations; ++k)
        expected.push_back("Revised Simplex Method    iteration " + std::to_string(k));
    expected.insert(expected.end(), {"Writing results...", "Linear Programming"});
    EXPECT_EQ(run.captions, expected);
}

TEST_F(LpEngine, AbortAndTheIterationLimitStopTheEngine) {
    const Shape& s = Large[1];
    const LpProblem p = RandomFeasibleProblem(s.m, s.n, s.seed, s.maximise, s.perRow);
    const PathRun aborted = Solve(p, false, 0, [](Store& store) {
        if (store.Iterations == 5) store.AbortRequest = true;
    });
    EXPECT_EQ(aborted.outcome, RunOutcome::Aborted);
    EXPECT_EQ(aborted.iterations, 5);
    EXPECT_TRUE(aborted.messages.empty());
    EXPECT_TRUE(aborted.text.empty());
    EXPECT_EQ(aborted.captions.back(), "Linear Programming");

    const PathRun limited = Solve(p, false, 7);
    EXPECT_EQ(limited.outcome, RunOutcome::IterationLimit);
    EXPECT_EQ(limited.iterations, 7);
    ASSERT_EQ(limited.messages.size(), 1u);
    EXPECT_EQ(limited.messages[0].text, "The iteration limit of 7 was reached without a solution.");
    EXPECT_TRUE(limited.text.empty());
}

}  // namespace
}  // namespace opt::test
