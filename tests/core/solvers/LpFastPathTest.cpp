// The fast path never changes an answer: every run gives the same outcome,
// messages and report files, byte for byte, as the written pivoting rules
// alone; where its optimum is not clearly unique the written procedure runs
// from the beginning, and the iterations of both attempts are counted.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <random>

#include "LpPathRun.h"

namespace opt::test {
namespace {

// max x1 + x2 with x1 + x2 <= 1 and x1 <= 0.7: every point of an edge is
// optimal, so the fast path cannot vouch for its optimum.
LpProblem TiedOptimum() {
    LpProblem p;
    p.less = {{{1, 1}, 1}, {{1, 0}, 0.7}};
    p.cost = {1, 1};
    p.sense = -1;
    return p;
}

class LpFastPath : public ::testing::Test {
protected:
    TempDir dir;

    PathRun Solve(const LpProblem& p, bool writtenOnly, bool ranges = false,
                  const std::function<void(Store&)>& onEvents = nullptr) {
        return SolveOnPaths(dir, p, {writtenOnly, ranges, 0, onEvents});
    }

    // Fast path and written rules alone agree; returns the fast run.
    PathRun ExpectSameAnswer(const LpProblem& p, bool ranges = false) {
        const PathRun written = Solve(p, true, ranges);
        const PathRun fast = Solve(p, false, ranges);
        EXPECT_EQ(written.fastIterations, 0);
        EXPECT_FALSE(written.fellBack);
        EXPECT_EQ(fast.outcome, written.outcome);
        EXPECT_EQ(fast.text, written.text);
        EXPECT_EQ(fast.print, written.print);
        EXPECT_EQ(fast.messages.size(), written.messages.size());
        for (std::size_t k = 0; k < fast.messages.size() && k < written.messages.size(); ++k) {
            EXPECT_EQ(fast.messages[k].text, written.messages[k].text);
            EXPECT_EQ(fast.messages[k].title, written.messages[k].title);
            EXPECT_EQ(fast.messages[k].icon, written.messages[k].icon);
        }
        // The written procedure reruns from the beginning after a fallback.
        if (fast.fellBack) EXPECT_EQ(fast.iterations, fast.fastIterations + written.iterations);
        else EXPECT_EQ(fast.iterations, fast.fastIterations);
        return fast;
    }
};

TEST_F(LpFastPath, SmallProblemsOfEveryKindGiveTheSameReports) {
    LpProblem classic;  // max 3x1 + 5x2, optimum (2, 6)
    classic.less = {{{1, 0}, 4}, {{0, 2}, 12}, {{3, 2}, 18}};
    classic.cost = {3, 5};
    classic.sense = -1;
    LpProblem everyKind;  // min with <=, =, >= rows and a negative right-hand side
    everyKind.less = {{{1, 1, 1}, 10}, {{-1, 2, 0}, -2}};
    everyKind.equal = {{{1, 0, 1}, 4}};
    everyKind.greater = {{{0, 1, 1}, 3}};
    everyKind.cost = {2, 3, 1};
    LpProblem infeasible;
    infeasible.less = {{{1, 1}, 1}};
    infeasible.greater = {{{1, 1}, 3}};
    infeasible.cost = {1, 1};
    LpProblem unbounded;
    unbounded.less = {{{1, -1}, 1}};
    unbounded.cost = {1, 1};
    unbounded.sense = -1;
    const std::vector<std::pair<const char*, LpProblem>> cases = {
        {"classic maximum", classic}, {"every row kind", everyKind}, {"tied optimum", TiedOptimum()},
        {"infeasible", infeasible},   {"unbounded", unbounded},
    };
    for (const auto& [name, problem] : cases) {
        SCOPED_TRACE(name);
        for (const bool ranges : {false, true}) ExpectSameAnswer(problem, ranges);
    }
    EXPECT_FALSE(Solve(classic, false).fellBack);
    EXPECT_TRUE(Solve(TiedOptimum(), false).fellBack);
}

TEST_F(LpFastPath, RandomDegenerateProblemsGiveTheSameReports) {
    // Many have several optima or degenerate vertices: there the fallback
    // must make the answers the same. Both ways are taken often.
    std::mt19937 random(2024);
    int fellBack = 0;
    int accepted = 0;
    for (int trial = 0; trial < 150; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        const PathRun fast = ExpectSameAnswer(DegenerateProblem(random));
        (fast.fellBack ? fellBack : accepted) += 1;
    }
    EXPECT_GE(fellBack, 20);
    EXPECT_GE(accepted, 5);
    std::printf("fast path accepted: %d, fell back: %d\n", accepted, fellBack);
}

TEST_F(LpFastPath, DenseProblemsAreSolvedOnTheFastPathAlone) {
    struct Case {
        int m, n;
        unsigned seed;
        bool maximise, ranges;
    };
    for (const Case& c : {Case{30, 30, 1, false, true}, Case{60, 40, 2, true, false}, Case{40, 90, 3, false, false},
                          Case{90, 60, 4, false, true}}) {
        SCOPED_TRACE(std::to_string(c.m) + " x " + std::to_string(c.n));
        const PathRun fast = ExpectSameAnswer(RandomFeasibleProblem(c.m, c.n, c.seed, c.maximise), c.ranges);
        EXPECT_EQ(fast.outcome, RunOutcome::Optimal);
        EXPECT_FALSE(fast.fellBack);
    }
}

TEST_F(LpFastPath, CaptionsCountTheIterationsOfBothAttempts) {
    const PathRun run = Solve(TiedOptimum(), false);
    ASSERT_TRUE(run.fellBack);
    ASSERT_GT(run.fastIterations, 0);
    ASSERT_GT(run.iterations, run.fastIterations);
    std::vector<std::string> expected = {"Working ...", "Setting up slacks, artificials and basis labels."};
    for (std::int64_t k = 1; k <= run.iterations; ++k)
        expected.push_back("Revised Simplex Method    iteration " + std::to_string(k));
    expected.insert(expected.end(), {"Writing results...", "Linear Programming"});
    EXPECT_EQ(run.captions, expected);
}

TEST_F(LpFastPath, AbortEndsEitherAttempt) {
    // Pressed during the fast path, and during the written procedure after a fallback.
    const std::int64_t fast = Solve(TiedOptimum(), false).fastIterations;
    for (const std::int64_t at : {std::int64_t{1}, fast + 1}) {
        SCOPED_TRACE("abort at iteration " + std::to_string(at));
        const PathRun run = Solve(TiedOptimum(), false, false, [at](Store& store) {
            if (store.Iterations == at) store.AbortRequest = true;
        });
        EXPECT_EQ(run.outcome, RunOutcome::Aborted);
        EXPECT_EQ(run.iterations, at);
        EXPECT_TRUE(run.messages.empty());
        EXPECT_TRUE(run.text.empty());
        EXPECT_TRUE(run.print.empty());
        EXPECT_EQ(run.captions.back(), "Linear Programming");
    }
}

}  // namespace
}  // namespace opt::test
