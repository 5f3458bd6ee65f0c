// The cost of verifying a linear program's verdict beside the cost of
// solving it, on the dense instances of lp_solver.cpp (400, 800 and 1000
// rows and columns) and on MPS models named on the command line. Not a
// Google Benchmark: for each program it solves once as SolveLinearProgram
// does (fast path, then the written rules if need be; one thread), timing
// the iterations, then times the verification of the final basis alone.
// Prints one table row per program: rows, columns, how verified, solve
// seconds, verification seconds and their ratio; with LP_VERIFY_EXACTLY set
// in the environment also the seconds of the verification in rational
// arithmetic (negative when it fails), which sets the size up to which the
// solver verifies exactly.
//
//   lp_verification_cost [MODEL.mps ...]     without models: dense 50 .. 1000
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <string>

#include "datafiles/LpStandardForm.h"
#include "datafiles/MpsFile.h"
#include "lp_instances.h"
#include "solvers/lp/LinearProgram.h"
#include "solvers/lp/LinearProgramVerification.h"
#include "solvers/lp/RevisedSimplex.h"
#include "store/SilentUserInterface.h"

namespace {

using namespace opt;
using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

void Measure(const std::string& name, Store& store) {
    SilentUserInterface ui;
    store.Solver.Threads = 1;
    if (!ShiftNegativeRhs(store)) return;
    RevisedSimplex lp(store);
    if (!lp.Allocate()) return;
    lp.SetUp();
    const auto start = Clock::now();
    RunOutcome outcome = RunFastPath(store, ui, lp);
    if (outcome == RunOutcome::None) {
        lp.Allocate();
        lp.SetUp();
        outcome = RunRevisedSimplex(store, ui, lp);
    }
    const double solve = Since(start);
    LpFinalBasis final;
    final.Verdict = outcome;
    final.Basis.assign(static_cast<std::size_t>(lp.Rows()) + 1, 0);
    for (int r = 1; r <= lp.Rows(); ++r) final.Basis[static_cast<std::size_t>(r)] = lp.BasisColumn(r);
    if (outcome == RunOutcome::Unbounded) final.Entering = lp.Entering();
    const auto check = Clock::now();
    const RevisedSimplexInverse inverse(lp);
    const LpVerification v = VerifyLinearProgram(store, final, &inverse);
    const double verify = Since(check);
    // Exactly as well, whatever the size, when asked.
    double exact = -1;
    if (std::getenv("LP_VERIFY_EXACTLY")) {
        const auto exactStart = Clock::now();
        const LpVerification e = VerifyExactly(store, final);
        exact = e.Verified ? Since(exactStart) : -Since(exactStart);
    }
    std::printf("| %s | %d | %d | %s | %s | %.3f | %.4f | %.1f%% | %.3f |\n", name.c_str(), lp.Rows(), lp.Structurals(),
                outcome == RunOutcome::Optimal ? "optimal" : outcome == RunOutcome::Infeasible ? "infeasible"
                                                         : outcome == RunOutcome::Unbounded  ? "unbounded"
                                                                                             : "none",
                !v.Verified ? "failed" : v.How == VerifiedBy::ExactArithmetic ? "exactly" : "extended", solve, verify,
                100 * verify / solve, exact);
    std::fflush(stdout);
}

// The MPS model's standard form in the store, as GO and the reader would
// leave it (minimising or maximising as the file says). False when it
// cannot be read or is beyond the store's counts.
bool LoadMpsForBench(Store& store, const std::string& path) {
    LpStandardForm form;
    try {
        form = MpsStandardForm(ReadMpsFile(path, path), path);
    } catch (const std::exception&) {
        return false;
    }
    const int l = static_cast<int>(form.Less.size()), e = static_cast<int>(form.Equal.size()),
              g = static_cast<int>(form.Greater.size()), n = static_cast<int>(form.Variables.size());
    const int m = l + e + g;
    if (m + 1 > 32767 || n + 1 > 32767) return false;
    RunSettings& run = store.Run;
    run.Kind = 1;
    run.Sense = form.Maximise ? -1 : 1;
    run.LessCount = static_cast<std::int16_t>(l);
    run.EqualCount = static_cast<std::int16_t>(e);
    run.GreaterCount = static_cast<std::int16_t>(g);
    run.VarCount = static_cast<std::int16_t>(n);
    run.RowCount = static_cast<std::int16_t>(m + 1);
    run.ColCount = static_cast<std::int16_t>(n + 1);
    run.Tolerance = 0.000001;
    run.ToTextFile = run.ToPrintFile = run.ToScreen = false;
    if (!store.AllocateProblem()) return false;
    int i = 0;
    for (const std::vector<LpRow>* rows : {&form.Less, &form.Equal, &form.Greater})
        for (const LpRow& row : *rows) {
            ++i;
            for (const auto& [j, a] : row.Entries) store.Data(i, j + 1) = a;
            store.Data(i, n + 1) = row.Rhs;
        }
    for (int j = 0; j < n; ++j) store.Data(m + 1, j + 1) = form.Costs[static_cast<std::size_t>(j)];
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::printf("| program | rows | columns | verdict | verified | solve s | verify s | verify/solve | exactly s |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|\n");
    if (argc == 1)
        for (const int size : {50, 100, 200, 400, 800, 1000}) {
            Store store;
            bench::LoadInstance(store, bench::MakeDenseInstance(size, size));
            Measure("dense " + std::to_string(size), store);
        }
    for (int k = 1; k < argc; ++k) {
        Store store;
        if (!LoadMpsForBench(store, argv[k])) {
            std::printf("| %s | could not be read |\n", argv[k]);
            continue;
        }
        Measure(argv[k], store);
    }
}
