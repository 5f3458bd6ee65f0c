// Times SolveTransportation alone (no report files, a user interface that does
// nothing) on generated square instances of 200 and 1000 sources and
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
#include <random>
#include <string>
#include <vector>

#include "BenchMain.h"
#include "solvers/common/Solvers.h"

namespace opt::bench {
namespace {

struct TransportInstance {
    int Sources = 0;
    int Sinks = 0;
    std::vector<std::int32_t> Cost;  // row by row
    std::vector<std::int32_t> Supply;
    std::vector<std::int32_t> Demand;
};

struct Transport {
    using Instance = TransportInstance;
    static constexpr int Sizes[] = {200, 1000};
    static constexpr const char* WriteOption = "--write-instances";
    static constexpr const char* FileStem = "transport";
    static constexpr const char* FileExtension = ".bin";
    static constexpr const char* CountName = "iterations";

    static Instance Make(int size) {
        std::mt19937_64 random(static_cast<std::uint64_t>(size) * 7919u);
        Instance instance;
        instance.Sources = instance.Sinks = size;
        for (int k = 0; k < size * size; ++k) instance.Cost.push_back(static_cast<std::int32_t>(1 + random() % 1000));
        for (int i = 0; i < size; ++i) instance.Supply.push_back(static_cast<std::int32_t>(1 + random() % 100));
        for (int j = 0; j < size; ++j) instance.Demand.push_back(static_cast<std::int32_t>(1 + random() % 100));
        return instance;
    }

    // Fills the store as GO and the reader would, with no output switched on.
    static bool Load(Store& store, const Instance& instance) {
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
            for (int j = 1; j <= D; ++j)
                store.Data(i, j) = instance.Cost[static_cast<std::size_t>((i - 1) * D + j - 1)];
            store.Data(i, D + 1) = instance.Supply[static_cast<std::size_t>(i - 1)];
        }
        for (int j = 1; j <= D; ++j) store.Data(S + 1, j) = instance.Demand[static_cast<std::size_t>(j - 1)];
        return true;
    }

    static bool WriteFile(const Instance& instance, const std::string& path) {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        if (!file) return false;
        const std::int32_t counts[] = {instance.Sources, instance.Sinks};
        bool written = std::fwrite(counts, sizeof counts, 1, file) == 1;
        for (const auto* values : {&instance.Cost, &instance.Supply, &instance.Demand})
            written =
                written && std::fwrite(values->data(), sizeof(std::int32_t), values->size(), file) == values->size();
        return std::fclose(file) == 0 && written;
    }

    static void Solve(Store& store, UserInterface& ui) { SolveTransportation(store, ui); }
};

void TransportSolve(benchmark::State& state) { TimeSolve<Transport>(state); }
BENCHMARK(TransportSolve)->Arg(200)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(TransportSolve)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
}  // namespace opt::bench

int main(int argc, char** argv) { return opt::bench::BenchMain<opt::bench::Transport>(argc, argv); }
