// Badly scaled linear programs: coefficients, right-hand sides and costs
// spread over 10^-8 .. 10^8. Every run must end with an optimum (each problem
// is feasible and bounded by construction), and where GLPK's glpsol is
// installed its exact rational simplex (glpsol --exact) must find the same
// optimal value.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "LpTestProblems.h"
#include "RecordingUi.h"
#include "TempDir.h"
#include "solvers/common/Solvers.h"

namespace opt::test {
namespace {

// Feasible: rows are built around a point x0 >= 0 (the = rows through it,
// the others with some room). Bounded: a <= row caps the sum of the variables.
LpProblem BadlyScaledProblem(std::mt19937& random) {
    auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    std::uniform_real_distribution<double> unit(0, 1);
    auto spread = [&](double low, double high) { return std::pow(10.0, low + (high - low) * unit(random)); };
    auto sign = [&] { return pick(0, 1) ? 1.0 : -1.0; };
    const int n = pick(6, 16);
    LpProblem p;
    p.sense = pick(0, 1) ? 1 : -1;
    std::vector<double> x0(static_cast<std::size_t>(n));
    for (double& v : x0) v = pick(0, 3) == 0 ? 0 : spread(-2, 2);
    auto row = [&](int relation) {
        LpRow r;
        double activity = 0, size = 0;
        for (int j = 0; j < n; ++j) {
            r.a.push_back(pick(0, 2) == 0 ? 0 : sign() * spread(-8, 8));
            activity += r.a.back() * x0[static_cast<std::size_t>(j)];
            size += std::fabs(r.a.back() * x0[static_cast<std::size_t>(j)]);
        }
        // Some rows pass very close to x0 (but never through it, which the
        // rounding of the activity could turn into an infeasible problem).
        const double room = (pick(0, 2) == 0 ? 1e-9 : unit(random)) * size;
        r.b = activity - relation * room;
        return r;
    };
    p.less.push_back(LpRow{std::vector<double>(static_cast<std::size_t>(n), 1.0), 1e6});
    for (int k = pick(1, 6); k > 0; --k) p.less.push_back(row(-1));
    for (int k = pick(0, 3); k > 0; --k) p.equal.push_back(row(0));
    for (int k = pick(1, 5); k > 0; --k) p.greater.push_back(row(1));
    for (int j = 0; j < n; ++j) p.cost.push_back(sign() * spread(-8, 8));
    return p;
}

// The problem in CPLEX LP format, every number exact to the last bit.
void WriteCplexLp(const LpProblem& p, const std::string& path) {
    std::ofstream out(path);
    char number[40];
    auto terms = [&](const std::vector<double>& a) {
        for (std::size_t j = 0; j < a.size(); ++j) {
            if (a[j] == 0) continue;
            std::snprintf(number, sizeof number, "%.17g", std::fabs(a[j]));
            out << (a[j] < 0 ? " - " : " + ") << number << " x" << j + 1 << "\n";
        }
    };
    out << (p.sense == 1 ? "Minimize" : "Maximize") << "\n obj:";
    terms(p.cost);
    out << "Subject To\n";
    for (int i = 1; i <= p.Rows(); ++i) {
        out << " c" << i << ":";
        terms(p.Row(i).a);
        if (std::all_of(p.Row(i).a.begin(), p.Row(i).a.end(), [](double a) { return a == 0; })) out << " 0 x1\n";
        std::snprintf(number, sizeof number, "%.17g", p.Row(i).b);
        out << " " << (p.Relation(i) < 0 ? "<=" : p.Relation(i) == 0 ? "=" : ">=") << " " << number << "\n";
    }
    out << "End\n";
}

bool GlpsolInstalled() { return std::system("command -v glpsol >/dev/null 2>&1") == 0; }

// The optimal value glpsol --exact finds; false when it finds none.
bool ExactOptimum(const LpProblem& p, const TempDir& dir, double& value) {
    WriteCplexLp(p, dir.File("problem.lp"));
    const std::string command = "glpsol --exact --lp '" + dir.File("problem.lp") + "' -w '" + dir.File("exact.sol") +
                                "' >'" + dir.File("glpsol.log") + "' 2>&1";
    if (std::system(command.c_str()) != 0) return false;
    std::ifstream in(dir.File("exact.sol"));
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("s bas ", 0) != 0) continue;
        std::istringstream fields(line.substr(6));
        int rows = 0, columns = 0;
        std::string primal, dual;
        fields >> rows >> columns >> primal >> dual >> value;
        return primal == "f" && dual == "f";
    }
    return false;
}

TEST(LpBadlyScaled, EveryRunEndsAtTheExactOptimum) {
    const bool exact = GlpsolInstalled();
    std::mt19937 random(1408);
    int checked = 0;
    for (int trial = 0; trial < 59; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        const LpProblem p = BadlyScaledProblem(random);
        TempDir d;
        Store store;
        RecordingUi ui;
        LoadProblem(store, p, d.File("run"));
        // A run that cycles would never end: the limit turns it into a failure.
        store.Solver.IterationLimit = 20000;
        SolveLinearProgram(store, ui);
        ASSERT_EQ(store.LastOutcome, RunOutcome::Optimal) << ui.LastMessage().text;
        if (!exact) continue;
        double value = 0;
        ASSERT_TRUE(ExactOptimum(p, d, value)) << TempDir::Read(d.File("glpsol.log"));
        const double objective = ReadPrintFile(d.File("run.prn"), p).objective;
        EXPECT_NEAR(objective, value, 1e-6 * std::max(1.0, std::fabs(value)));
        ++checked;
    }
    if (!exact) GTEST_SKIP() << "glpsol not installed: every run ended, no exact check of the optima";
    std::printf("optima checked against glpsol --exact: %d\n", checked);
}

}  // namespace
}  // namespace opt::test
