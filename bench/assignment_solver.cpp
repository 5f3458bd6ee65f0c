// Times SolveAssignment alone (no report files, a user interface that does
// nothing) on generated instances of 500, 2000 and 5000 rows and columns,
// values 1 .. 1000000, minimising.
//
//   assignment_solver                        the benchmarks
//   assignment_solver --write-instances DIR  writes each instance as
//                                            DIR/assignment<n>.bin and solves
//                                            it into the print file
//                                            DIR/assignment<n>-opt.prn, for
//                                            bench/compare-network.sh
//
// Instance files are little-endian 32-bit integers: n, then the n x n values
// row by row.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "run/SilentUserInterface.h"
#include "solvers/Solvers.h"

namespace opt::bench {
namespace {

const int Sizes[] = {500, 2000, 5000};

struct AssignmentInstance {
    int Size = 0;
    std::vector<std::int32_t> Value;  // row by row
};

AssignmentInstance MakeInstance(int size) {
    std::mt19937_64 random(static_cast<std::uint64_t>(size) * 104729u);
    AssignmentInstance instance;
    instance.Size = size;
    instance.Value.resize(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
    for (auto& value : instance.Value) value = static_cast<std::int32_t>(1 + random() % 1000000);
    return instance;
}

// Fills the store as GO and the reader would, with no output switched on.
bool LoadInstance(Store& store, const AssignmentInstance& instance) {
    const int n = instance.Size;
    store.Run = RunSettings();
    store.Run.Kind = Kind::Assignment;
    store.Run.Sense = 1;
    store.Run.LessCount = store.Run.VarCount = store.Run.RowCount = store.Run.ColCount = static_cast<std::int16_t>(n);
    store.Run.ToTextFile = store.Run.ToPrintFile = store.Run.ToScreen = false;
    if (!store.AllocateProblem()) return false;
    for (int j = 1; j <= n; ++j) {
        double* column = store.Data.Column(j);
        for (int i = 1; i <= n; ++i)
            column[i] = instance.Value[static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(n) +
                                       static_cast<std::size_t>(j - 1)];
    }
    return true;
}

void AssignmentSolve(benchmark::State& state) {
    const AssignmentInstance instance = MakeInstance(static_cast<int>(state.range(0)));
    Store store;
    SilentUserInterface ui;
    for (auto _ : state) {
        state.PauseTiming();
        if (!LoadInstance(store, instance)) {
            state.SkipWithError("out of memory");
            break;
        }
        state.ResumeTiming();
        SolveAssignment(store, ui);
        if (store.LastOutcome != RunOutcome::Optimal) {
            state.SkipWithError("no optimum");
            break;
        }
    }
    state.counters["passes"] = static_cast<double>(store.Iterations);
}
BENCHMARK(AssignmentSolve)->Arg(500)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(AssignmentSolve)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(2);

bool WriteInstanceFile(const AssignmentInstance& instance, const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const std::int32_t size = instance.Size;
    bool written = std::fwrite(&size, sizeof size, 1, file) == 1;
    written = written && std::fwrite(instance.Value.data(), sizeof(std::int32_t), instance.Value.size(), file) ==
                             instance.Value.size();
    return std::fclose(file) == 0 && written;
}

int WriteInstances(const std::string& folder) {
    for (int size : Sizes) {
        const AssignmentInstance instance = MakeInstance(size);
        const std::string path = folder + "/assignment" + std::to_string(size) + ".bin";
        if (!WriteInstanceFile(instance, path)) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
        // Our own optimum, through the print file of the report.
        Store store;
        SilentUserInterface ui;
        if (!LoadInstance(store, instance)) return 1;
        store.Run.ToPrintFile = true;
        store.Run.OutputPath = folder + "/assignment" + std::to_string(size) + "-opt";
        SolveAssignment(store, ui);
        if (store.LastOutcome != RunOutcome::Optimal) {
            std::fprintf(stderr, "%s: no optimum\n", path.c_str());
            return 1;
        }
        std::printf("%s %lld passes\n", path.c_str(), static_cast<long long>(store.Iterations));
    }
    return 0;
}

}  // namespace
}  // namespace opt::bench
int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--write-instances") == 0) return opt::bench::WriteInstances(argv[2]);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
