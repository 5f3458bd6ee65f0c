// The linear program's report does not depend on the number of threads that
// share the iterations' loops: outcome, messages, iterations, text report and
// print file are the same byte for byte with one thread and with several,
// on the written path and on the fast path.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "LpTestProblems.h"
#include "SolverRun.h"
#include "solvers/common/Solvers.h"

namespace opt::test {
namespace {

// m rows over n variables with coefficients from {-1, 0, 1, 2} and costs from
// {1, 2, 3} (all 1 when maximising): reduced costs tie all the time. Each
// row is tight (or nearly) at a point of small whole coordinates, half of
// them zero, so right-hand sides repeat and ratios tie at degenerate
// vertices; some are negative. A <= row caps the sum of the variables, so
// maximising is bounded too. When maximising, the last quarter of the
// columns repeat the first quarter, so the optimum is seldom unique.
LpProblem TiedProblem(int m, int n, unsigned seed, bool maximise) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> coefficient(-1, 2);
    std::uniform_int_distribution<int> coordinate(-2, 2);
    std::uniform_int_distribution<int> small(0, 1);
    const int twins = maximise ? n / 4 : 0;
    std::vector<int> x0(static_cast<std::size_t>(n));
    for (int& v : x0) v = std::max(0, coordinate(random));
    LpProblem p;
    LpRow cap;
    cap.a.assign(static_cast<std::size_t>(n), 1.0);
    cap.b = 2.0 * n;
    p.less.push_back(cap);
    for (int i = 1; i < m; ++i) {
        LpRow row;
        int activity = 0;
        for (int j = 0; j < n; ++j) {
            const int a = j >= n - twins ? static_cast<int>(row.a[static_cast<std::size_t>(j - (n - twins))]) : coefficient(random);
            row.a.push_back(a);
            activity += a * x0[static_cast<std::size_t>(j)];
        }
        const int gap = small(random);
        switch (i % 4) {
        case 0:
        case 1: row.b = activity + gap; p.less.push_back(row); break;
        case 2: row.b = activity; p.equal.push_back(row); break;
        default: row.b = activity - gap; p.greater.push_back(row); break;
        }
    }
    std::uniform_int_distribution<int> price(1, 3);
    for (int j = 0; j < n; ++j) p.cost.push_back(maximise ? 1 : price(random));
    p.sense = maximise ? -1 : 1;
    return p;
}

// The same shape with real coefficients and costs: a unique optimum that the
// fast path vouches for.
LpProblem UniqueProblem(int m, int n, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> unit(0, 1);
    LpProblem p;
    for (int i = 0; i < m; ++i) {
        LpRow row;
        double activity = 0;
        for (int j = 0; j < n; ++j) {
            row.a.push_back(2 * unit(random) - 1);
            activity += row.a.back() * 0.5;
        }
        if (i % 3 == 2) {
            row.b = activity - unit(random);
            p.greater.push_back(row);
        } else {
            row.b = activity + unit(random);
            p.less.push_back(row);
        }
    }
    for (int j = 0; j < n; ++j) p.cost.push_back(0.5 + unit(random));
    return p;
}

struct ThreadRun {
    RunOutcome outcome = RunOutcome::None;
    std::vector<std::string> messages;
    std::string text, print;
    std::int64_t iterations = 0, fastIterations = 0;
    bool fellBack = false;
};

class LpThreads : public ::testing::Test {
protected:
    TempDir dir;

    // Solves in the same folder under the same name each time, so that the
    // reports' own paths agree too; the report files are read and removed.
    ThreadRun Solve(const LpProblem& p, bool writtenOnly, bool ranges, int threads, std::size_t minimumWork) {
        ScopedFixedClock clock;
        Store store;
        RecordingUi ui;
        LoadProblem(store, p, dir.File("run"));
        store.Run.Ranges = ranges;
        store.Solver.WrittenPathOnly = writtenOnly;
        store.Solver.Threads = threads;
        store.Solver.ParallelWorkMinimum = minimumWork;
        SolveLinearProgram(store, ui);
        ThreadRun run;
        run.outcome = store.LastOutcome;
        for (const Event& message : ui.Messages()) run.messages.push_back(message.title + ": " + message.text);
        run.iterations = store.Iterations;
        run.fastIterations = store.FastPathIterations;
        run.fellBack = store.FastPathFellBack;
        for (auto [name, text] : {std::pair{"run.txt", &run.text}, std::pair{"run.prn", &run.print}}) {
            if (!std::filesystem::exists(dir.File(name))) continue;
            *text = TempDir::Read(dir.File(name));
            std::filesystem::remove(dir.File(name));
        }
        return run;
    }
};

TEST_F(LpThreads, ReportsAreTheSameWithAnyNumberOfThreads) {
    const std::size_t usual = Store().Solver.ParallelWorkMinimum;
    struct Case {
        const char* name;
        LpProblem problem;
        bool ranges;
        std::size_t minimumWork;  // 0: every loop split, however small
    };
    const std::vector<Case> cases = {
        {"ties, minimum", TiedProblem(48, 60, 1, false), true, 0},
        {"ties, maximum", TiedProblem(60, 44, 2, true), false, 0},
        {"unique optimum", UniqueProblem(40, 50, 3), true, 0},
        {"ties, usual split", TiedProblem(200, 200, 4, true), false, usual},
    };
    bool fellBack = false;
    bool accepted = false;
    for (const Case& c : cases) {
        for (const bool writtenOnly : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (writtenOnly ? ", written path" : ", fast path"));
            const ThreadRun one = Solve(c.problem, writtenOnly, c.ranges, 1, usual);
            ASSERT_EQ(one.outcome, RunOutcome::Optimal);
            ASSERT_FALSE(one.text.empty());
            ASSERT_FALSE(one.print.empty());
            if (!writtenOnly) (one.fellBack ? fellBack : accepted) = true;
            for (const int threads : {2, 3}) {
                SCOPED_TRACE(std::to_string(threads) + " threads");
                const ThreadRun many = Solve(c.problem, writtenOnly, c.ranges, threads, c.minimumWork);
                EXPECT_EQ(many.outcome, one.outcome);
                EXPECT_EQ(many.messages, one.messages);
                EXPECT_EQ(many.iterations, one.iterations);
                EXPECT_EQ(many.fastIterations, one.fastIterations);
                EXPECT_EQ(many.fellBack, one.fellBack);
                EXPECT_EQ(many.text, one.text);
                EXPECT_EQ(many.print, one.print);
            }
        }
    }
    // The fast path both vouched for an optimum and left one to the written rules.
    EXPECT_TRUE(accepted);
    EXPECT_TRUE(fellBack);
}

}  // namespace
}  // namespace opt::test
