// Verdicts and optima of badly scaled linear programs against glpsol --exact
// (rational arithmetic). Not a Google Benchmark: one pass over the programs
// of lp_badly_scaled.h, printing every disagreement and then a table of
// counts (wrong optima, false verdicts, iteration-limit exits, unverified
// exits) with the CPU seconds of our solver (whole run: solve, verification,
// print file) and of glpsol's process.
//
// glpsol --exact is not infallible on these programs: it has called feasible
// programs infeasible and bounded ones unbounded, and it takes minutes on
// some. Every disagreement, and every program glpsol does not settle in its
// time (30 s, or LP_VERDICTS_GLPSOL_SECONDS), is therefore settled by a
// referee: QSopt_ex's exact solver (esolver, apt-get install -y qsopt-ex)
// where installed, else or when it fails the Python solver exact_lp.py (the
// lowest-index rule in Python's fractions), each with 120 s. A disagreement
// the referee settles for us counts as glpsol's error, not ours; a program
// no exact solver settles in time is counted as undecided.
//
//   lp_verdicts [count [first-seed [smallest [largest]]]]   defaults 1000 1 5 60
// Run from the source tree's bench folder or with EXACT_LP naming exact_lp.py.
// With LP_VERDICTS_OURS_ONLY set, no exact solver runs: the counts of exits
// and of answers verified exactly are ours alone, and every answer not
// verified exactly is named.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "lp_badly_scaled.h"
#include "solvers/common/Solvers.h"
#include "store/SilentUserInterface.h"
#include "store/Store.h"

namespace {

using namespace opt;
using namespace opt::bench;

double CpuSeconds(int who) {
    rusage usage{};
    getrusage(who, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           1e-6 * static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
}

// Fills the store as GO and the reader would, rows in the order <=, =, >=,
// with a print file under `base`.
void Load(Store& store, const ScaledProgram& p, const std::string& base) {
    RunSettings& run = store.Run;
    int counts[3] = {0, 0, 0};
    for (const ScaledRow& r : p.rows) ++counts[r.relation + 1];
    run.Kind = 1;
    run.Sense = static_cast<std::int16_t>(p.sense);
    run.LessCount = static_cast<std::int16_t>(counts[0]);
    run.EqualCount = static_cast<std::int16_t>(counts[1]);
    run.GreaterCount = static_cast<std::int16_t>(counts[2]);
    run.VarCount = static_cast<std::int16_t>(p.Vars());
    const int m = static_cast<int>(p.rows.size());
    run.RowCount = static_cast<std::int16_t>(m + 1);
    run.ColCount = static_cast<std::int16_t>(p.Vars() + 1);
    run.Tolerance = 0.000001;
    run.ToTextFile = false;
    run.ToPrintFile = true;
    run.ToScreen = false;
    run.OutputPath = base + ".prn";
    store.AllocateProblem();
    int i = 0;
    for (int relation = -1; relation <= 1; ++relation)
        for (const ScaledRow& r : p.rows) {
            if (r.relation != relation) continue;
            ++i;
            for (int j = 1; j <= p.Vars(); ++j) store.Data(i, j) = r.a[static_cast<std::size_t>(j - 1)];
            store.Data(i, p.Vars() + 1) = r.b;
        }
    for (int j = 1; j <= p.Vars(); ++j) store.Data(m + 1, j) = p.cost[static_cast<std::size_t>(j - 1)];
    store.RowLabels.assign(static_cast<std::size_t>(m) + 3, MakeLabel("r"));
    store.ColumnLabels.assign(static_cast<std::size_t>(p.Vars()) + 3, MakeLabel("x"));
}

// The objective value of the print file.
double ReportedObjective(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        const auto at = line.find("imum value of the objective function:\",");
        if (at != std::string::npos) return std::strtod(line.c_str() + at + 39, nullptr);
    }
    return NAN;
}

// The referee's answer for the program written to `lpPath`: QSopt_ex's
// exact solver where it is installed and answers within 120 s, else the
// Python solver.
ExactAnswer Referee(const std::string& lpPath) {
    if (std::system("command -v esolver >/dev/null 2>&1") == 0) {
        const ExactAnswer qsopt = SolveWithQsoptEx(lpPath, 120);
        if (qsopt.verdict != ExactAnswer::Unknown) return qsopt;
    }
    const char* script = std::getenv("EXACT_LP");
    const std::string command = std::string("timeout 120 python3 '") + (script ? script : "exact_lp.py") + "' '" + lpPath + "'";
    ExactAnswer answer;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return answer;
    char text[200] = {};
    if (std::fgets(text, sizeof text, pipe)) {
        const std::string line = text;
        if (line.rfind("optimal ", 0) == 0) {
            answer.verdict = ExactAnswer::Optimal;
            answer.objective = std::strtod(text + 8, nullptr);
        } else if (line.rfind("infeasible", 0) == 0) {
            answer.verdict = ExactAnswer::Infeasible;
        } else if (line.rfind("unbounded", 0) == 0) {
            answer.verdict = ExactAnswer::Unbounded;
        }
    }
    pclose(pipe);
    return answer;
}

bool SameAnswer(const ExactAnswer& exact, RunOutcome outcome, double objective) {
    const bool same = (exact.verdict == ExactAnswer::Optimal && outcome == RunOutcome::Optimal) ||
                      (exact.verdict == ExactAnswer::Infeasible && outcome == RunOutcome::Infeasible) ||
                      (exact.verdict == ExactAnswer::Unbounded && outcome == RunOutcome::Unbounded);
    if (!same || outcome != RunOutcome::Optimal) return same;
    return std::fabs(objective - exact.objective) <= 1e-6 * std::fabs(exact.objective) + 1e-9;
}

const char* Name(ExactAnswer::Verdict v) {
    switch (v) {
    case ExactAnswer::Optimal: return "optimal";
    case ExactAnswer::Infeasible: return "infeasible";
    case ExactAnswer::Unbounded: return "unbounded";
    default: return "unknown";
    }
}

const char* Name(RunOutcome o) {
    switch (o) {
    case RunOutcome::Optimal: return "optimal";
    case RunOutcome::Infeasible: return "infeasible";
    case RunOutcome::Unbounded: return "unbounded";
    case RunOutcome::IterationLimit: return "limit";
    case RunOutcome::Unverified: return "unverified";
    default: return "other";
    }
}

}  // namespace

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int first = argc > 2 ? std::atoi(argv[2]) : 1;
    const int smallest = argc > 3 ? std::atoi(argv[3]) : 5;
    const int largest = argc > 4 ? std::atoi(argv[4]) : 60;
    char folder[] = "/tmp/lp_verdicts.XXXXXX";
    if (!mkdtemp(folder)) return 1;
    const std::string base = std::string(folder) + "/run";
    const bool oursOnly = std::getenv("LP_VERDICTS_OURS_ONLY") != nullptr;
    const char* glpsolLimit = std::getenv("LP_VERDICTS_GLPSOL_SECONDS");
    const int glpsolSeconds = glpsolLimit ? std::atoi(glpsolLimit) : 30;

    int exactVerdicts[4] = {0, 0, 0, 0};
    int wrongOptima = 0, falseVerdicts = 0, limits = 0, unverified = 0, overMinute = 0, glpsolWrong = 0, undecided = 0;
    int glpsolOutOfTime = 0;  // settled by the referee alone
    int exactlyVerified = 0;
    double ours = 0, slowest = 0, theirs = 0;
    for (int k = 0; k < count; ++k) {
        // The counts so far, so that a run stopped early still tells them.
        if (k > 0)
            std::fprintf(stderr, "%d programs: wrong optima %d, false verdicts %d, limit exits %d, unverified %d, undecided %d, verified exactly %d\n",
                         k, wrongOptima, falseVerdicts, limits, unverified, undecided, exactlyVerified);
        const int seed = first + k;
        const auto intent = static_cast<ScaledIntent>(seed % 3);
        const ScaledProgram p = MakeBadlyScaledProgram(static_cast<std::uint64_t>(seed), smallest, largest, intent);
        WriteCplexLp(p, base + ".lp");
        const double before = CpuSeconds(RUSAGE_CHILDREN);
        // LP_VERDICTS_OURS_ONLY: no exact solver; each answer is then
        // counted by how it was verified (and its exit) only.
        const ExactAnswer exact = oursOnly ? ExactAnswer{} : SolveWithGlpsol(base + ".lp", glpsolSeconds);
        theirs += CpuSeconds(RUSAGE_CHILDREN) - before;
        ++exactVerdicts[exact.verdict];

        Store store;
        SilentUserInterface ui;
        Load(store, p, base);
        std::remove((base + ".prn").c_str());
        const double start = CpuSeconds(RUSAGE_SELF);
        SolveLinearProgram(store, ui);
        const double seconds = CpuSeconds(RUSAGE_SELF) - start;
        ours += seconds;
        slowest = std::max(slowest, seconds);
        overMinute += seconds > 60;
        exactlyVerified += store.LastVerification == VerifiedBy::ExactArithmetic;
        const RunOutcome outcome = store.LastOutcome;
        limits += outcome == RunOutcome::IterationLimit;
        unverified += outcome == RunOutcome::Unverified;
        const double objective = outcome == RunOutcome::Optimal ? ReportedObjective(base + ".prn") : NAN;
        if (oursOnly && store.LastVerification != VerifiedBy::ExactArithmetic) {
            // Alone, every answer not verified exactly is named, so that its
            // program can be run again.
            std::printf("seed %d (%d x %d): ours %s %.17g, verified %s\n", seed, static_cast<int>(p.rows.size()), p.Vars(),
                        Name(outcome), objective, store.LastVerification == VerifiedBy::Nothing ? "not at all" : "in extended precision");
            std::fflush(stdout);
        }
        if (oursOnly || SameAnswer(exact, outcome, objective)) continue;
        const double refereeStart = CpuSeconds(RUSAGE_CHILDREN);
        const ExactAnswer referee = Referee(base + ".lp");
        theirs += CpuSeconds(RUSAGE_CHILDREN) - refereeStart;
        if (referee.verdict == ExactAnswer::Unknown) {
            // Neither exact solver answered in time: counted apart, neither right nor wrong.
            ++undecided;
            std::printf("seed %d (%d x %d): glpsol %s %.17g, referee undecided, ours %s %.17g\n", seed,
                        static_cast<int>(p.rows.size()), p.Vars(), Name(exact.verdict), exact.objective, Name(outcome), objective);
            std::fflush(stdout);
            continue;
        }
        const bool ours = SameAnswer(referee, outcome, objective);
        if (exact.verdict == ExactAnswer::Unknown) ++glpsolOutOfTime;
        else glpsolWrong += ours;
        const bool verdict = referee.verdict == ExactAnswer::Optimal ? outcome != RunOutcome::Optimal
                                                                       : !ours;
        if (!ours && verdict) ++falseVerdicts;
        if (!ours && !verdict) ++wrongOptima;
        std::printf("seed %d (%d x %d): glpsol %s %.17g, referee %s %.17g, ours %s %.17g%s\n", seed,
                    static_cast<int>(p.rows.size()), p.Vars(), Name(exact.verdict), exact.objective, Name(referee.verdict),
                    referee.objective, Name(outcome), objective, ours ? " (ours right)" : "");
        std::fflush(stdout);
    }
    std::printf("\nprograms %d (seeds %d..%d, sizes %d..%d): exact verdicts optimal %d, infeasible %d, unbounded %d, "
                "none %d\n",
                count, first, first + count - 1, smallest, largest, exactVerdicts[ExactAnswer::Optimal],
                exactVerdicts[ExactAnswer::Infeasible], exactVerdicts[ExactAnswer::Unbounded],
                exactVerdicts[ExactAnswer::Unknown]);
    std::printf("| wrong optima | false verdicts | limit exits | unverified | over 60 s | verified exactly | "
                "ours CPU s (slowest) | exact solvers CPU s | glpsol wrong | glpsol out of time | undecided |\n");
    std::printf("| %d | %d | %d | %d | %d | %d | %.1f (%.2f) | %.1f | %d | %d | %d |\n", wrongOptima, falseVerdicts, limits,
                unverified, overMinute, exactlyVerified, ours, slowest, theirs, glpsolWrong, glpsolOutOfTime, undecided);
    if (std::getenv("LP_VERDICTS_KEEP")) {
        std::printf("files kept in %s\n", folder);
        return 0;
    }
    std::remove((base + ".lp").c_str());
    std::remove((base + ".lp.sol").c_str());
    std::remove((base + ".lp.qs").c_str());
    std::remove((base + ".lp.log").c_str());
    std::remove((base + ".prn").c_str());
    rmdir(folder);
    return wrongOptima + falseVerdicts == 0 ? 0 : 1;
}
