// Times SolveAssignment alone (no report files, a user interface that does
// nothing) on generated instances of 1500 and 5000 rows and columns,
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
#include <random>
#include <string>
#include <vector>

#include "BenchMain.h"
#include "solvers/common/Solvers.h"

namespace opt::bench {
namespace {

struct AssignmentInstance {
    int Size = 0;
    std::vector<std::int32_t> Value;  // row by row
};

struct Assignment {
    using Instance = AssignmentInstance;
    static constexpr int Sizes[] = {1500, 5000};
    static constexpr const char* WriteOption = "--write-instances";
    static constexpr const char* FileStem = "assignment";
    static constexpr const char* FileExtension = ".bin";
    static constexpr const char* CountName = "passes";

    static Instance Make(int size) {
        std::mt19937_64 random(static_cast<std::uint64_t>(size) * 104729u);
        Instance instance;
        instance.Size = size;
        instance.Value.resize(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
        for (auto& value : instance.Value) value = static_cast<std::int32_t>(1 + random() % 1000000);
        return instance;
    }

    // Fills the store as GO and the reader would, with no output switched on.
    static bool Load(Store& store, const Instance& instance) {
        const int n = instance.Size;
        store.Run = RunSettings();
        store.Run.Kind = Kind::Assignment;
        store.Run.Sense = 1;
        store.Run.LessCount = store.Run.VarCount = store.Run.RowCount = store.Run.ColCount =
            static_cast<std::int16_t>(n);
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

    static bool WriteFile(const Instance& instance, const std::string& path) {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        if (!file) return false;
        const std::int32_t size = instance.Size;
        bool written = std::fwrite(&size, sizeof size, 1, file) == 1;
        written = written && std::fwrite(instance.Value.data(), sizeof(std::int32_t), instance.Value.size(), file) ==
                                 instance.Value.size();
        return std::fclose(file) == 0 && written;
    }

    static void Solve(Store& store, UserInterface& ui) { SolveAssignment(store, ui); }
};

void AssignmentSolve(benchmark::State& state) { TimeSolve<Assignment>(state); }
BENCHMARK(AssignmentSolve)->Arg(1500)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(AssignmentSolve)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
}  // namespace opt::bench

int main(int argc, char** argv) { return opt::bench::BenchMain<opt::bench::Assignment>(argc, argv); }
