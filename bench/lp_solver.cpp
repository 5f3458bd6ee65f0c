// Times SolveLinearProgram alone (no report files, a user interface that does
// nothing) on dense generated instances of 200, 500 and 1000 rows and columns.
//
//   lp_solver                      the benchmarks
//   lp_solver --write-lp DIR       writes the instances as DIR/dense<size>.lp
//                                  (CPLEX LP), and solves each one into the
//                                  print file DIR/dense<size>-opt.prn, for
//                                  bench/compare-lp.sh
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "run/SilentUserInterface.h"
#include "lp_instances.h"
#include "solvers/Solvers.h"

namespace opt::bench {
namespace {

const int Sizes[] = {200, 500, 1000};

void DenseSolve(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    const DenseInstance instance = MakeDenseInstance(size, size);
    Store store;
    SilentUserInterface ui;
    for (auto _ : state) {
        state.PauseTiming();
        if (!LoadInstance(store, instance)) {
            state.SkipWithError("out of memory");
            break;
        }
        state.ResumeTiming();
        SolveLinearProgram(store, ui);
        if (store.LastOutcome != RunOutcome::Optimal) {
            state.SkipWithError("no optimum");
            break;
        }
    }
    state.counters["iterations"] = static_cast<double>(store.Iterations);
}
BENCHMARK(DenseSolve)->Arg(200)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond)->MinTime(1.0);

int WriteInstances(const std::string& folder) {
    for (int size : Sizes) {
        const DenseInstance instance = MakeDenseInstance(size, size);
        const std::string path = folder + "/dense" + std::to_string(size) + ".lp";
        if (!WriteCplexLp(instance, path)) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
        // Our own optimum, through the print file of the report.
        Store store;
        SilentUserInterface ui;
        if (!LoadInstance(store, instance)) return 1;
        store.Run.ToPrintFile = true;
        store.Run.OutputPath = folder + "/dense" + std::to_string(size) + "-opt";
        SolveLinearProgram(store, ui);
        if (store.LastOutcome != RunOutcome::Optimal) {
            for (char& c : ui.LastMessage)
                if (c == '\r') c = ' ';
            std::fprintf(stderr, "%s: no optimum after %lld iterations: %s\n", path.c_str(),
                         static_cast<long long>(store.Iterations), ui.LastMessage.c_str());
            return 1;
        }
        std::printf("%s %lld iterations\n", path.c_str(), static_cast<long long>(store.Iterations));
    }
    return 0;
}

}  // namespace
}  // namespace opt::bench

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--write-lp") == 0) return opt::bench::WriteInstances(argv[2]);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
