// Times SolveTransportation alone (no report files, a user interface that does
// nothing) on generated square instances of 100, 300 and 1000 sources and
// sinks: unit costs 1 .. 1000, supplies and demands 1 .. 100 (the totals
// differ, so a balancing source or sink is added).
//
//   transport_solver                        the benchmarks
//   transport_solver --write-instances DIR  writes each instance as
//                                           DIR/transport<n>.bin and solves
//                                           it into the print file
//                                           DIR/transport<n>-opt.prn, for
//                                           bench/compare-network.sh
//
// Instance files are little-endian 32-bit integers: S, D, the S x D unit
// costs row by row, the S supplies, the D demands.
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

const int Sizes[] = {100, 300, 1000};

struct TransportInstance {
    int Sources = 0;
    int Sinks = 0;
    std::vector<std::int32_t> Cost;  // row by row
    std::vector<std::int32_t> Supply;
    std::vector<std::int32_t> Demand;
};

TransportInstance MakeInstance(int size) {
    std::mt19937_64 random(static_cast<std::uint64_t>(size) * 7919u);
    TransportInstance instance;
    instance.Sources = instance.Sinks = size;
    for (int k = 0; k < size * size; ++k) instance.Cost.push_back(static_cast<std::int32_t>(1 + random() % 1000));
    for (int i = 0; i < size; ++i) instance.Supply.push_back(static_cast<std::int32_t>(1 + random() % 100));
    for (int j = 0; j < size; ++j) instance.Demand.push_back(static_cast<std::int32_t>(1 + random() % 100));
    return instance;
}

// Fills the store as GO and the reader would, with no output switched on.
bool LoadInstance(Store& store, const TransportInstance& instance) {
    const int S = instance.Sources, D = instance.Sinks;
    store.Run = RunSettings();
    store.Run.Kind = Kind::Transportation;
    store.Run.LessCount = static_cast<std::int16_t>(S);
    store.Run.VarCount = static_cast<std::int16_t>(D);
    store.Run.RowCount = static_cast<std::int16_t>(S + 1);
    store.Run.ColCount = static_cast<std::int16_t>(D + 1);
    store.Run.ToTextFile = store.Run.ToPrintFile = store.Run.ToScreen = false;
    if (!store.AllocateProblem()) return false;
    for (int i = 1; i <= S; ++i) {
        for (int j = 1; j <= D; ++j) store.Data(i, j) = instance.Cost[static_cast<std::size_t>((i - 1) * D + j - 1)];
        store.Data(i, D + 1) = instance.Supply[static_cast<std::size_t>(i - 1)];
    }
    for (int j = 1; j <= D; ++j) store.Data(S + 1, j) = instance.Demand[static_cast<std::size_t>(j - 1)];
    return true;
}

void TransportSolve(benchmark::State& state) {
    const TransportInstance instance = MakeInstance(static_cast<int>(state.range(0)));
    Store store;
    SilentUserInterface ui;
    for (auto _ : state) {
        state.PauseTiming();
        if (!LoadInstance(store, instance)) {
            state.SkipWithError("out of memory");
            break;
        }
        state.ResumeTiming();
        SolveTransportation(store, ui);
        if (store.LastOutcome != RunOutcome::Optimal) {
            state.SkipWithError("no optimum");
            break;
        }
    }
    state.counters["iterations"] = static_cast<double>(store.Iterations);
}
BENCHMARK(TransportSolve)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(TransportSolve)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(2);

bool WriteInstanceFile(const TransportInstance& instance, const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const std::int32_t counts[] = {instance.Sources, instance.Sinks};
    bool written = std::fwrite(counts, sizeof counts, 1, file) == 1;
    for (const auto* values : {&instance.Cost, &instance.Supply, &instance.Demand})
        written = written && std::fwrite(values->data(), sizeof(std::int32_t), values->size(), file) == values->size();
    return std::fclose(file) == 0 && written;
}

int WriteInstances(const std::string& folder) {
    for (int size : Sizes) {
        const TransportInstance instance = MakeInstance(size);
        const std::string path = folder + "/transport" + std::to_string(size) + ".bin";
        if (!WriteInstanceFile(instance, path)) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
        // Our own optimum, through the print file of the report.
        Store store;
        SilentUserInterface ui;
        if (!LoadInstance(store, instance)) return 1;
        store.Run.ToPrintFile = true;
        store.Run.OutputPath = folder + "/transport" + std::to_string(size) + "-opt";
        SolveTransportation(store, ui);
        if (store.LastOutcome != RunOutcome::Optimal) {
            std::fprintf(stderr, "%s: no optimum\n", path.c_str());
            return 1;
        }
        std::printf("%s %lld iterations\n", path.c_str(), static_cast<long long>(store.Iterations));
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
