// Times SolveLinearProgram alone (no report files, a user interface that does
// nothing) on dense generated instances of 400, 800 and 1000 rows and columns:
// DenseSolve as it runs by default (fast path first), DenseWrittenSolve by the
// written pivoting rules alone; each on one thread and on every hardware
// thread (the second argument: DenseSolve/400/1, DenseSolve/400/2, ...). The
// time is wall-clock time and the CPU time that of the whole process (all its
// threads, their waiting for one another included).
//
//   lp_solver                      the benchmarks
//   lp_solver --write-lp DIR       writes the instances as DIR/dense<size>.lp
//                                  (CPLEX LP) and DIR/dense<size>.txt (plain
//                                  numbers), and solves each one into the
//                                  print file DIR/dense<size>-opt.prn, for
//                                  bench/compare-lp.sh; each line gives the
//                                  iterations, then those of the fast path
//                                  and whether the written procedure ran
//                                  after it (yes or no)
#include <benchmark/benchmark.h>

#include <string>

#include "BenchMain.h"
#include "lp_instances.h"
#include "solvers/common/Solvers.h"
#include "solvers/parallel/WorkerPool.h"

namespace opt::bench {
namespace {

struct Dense {
    using Instance = DenseInstance;
    static constexpr int Sizes[] = {400, 800, 1000};
    static constexpr const char* WriteOption = "--write-lp";
    static constexpr const char* FileStem = "dense";
    static constexpr const char* FileExtension = ".lp";
    static constexpr const char* CountName = "iterations";

    static Instance Make(int size) { return MakeDenseInstance(size, size); }
    static bool Load(Store& store, const Instance& instance) { return LoadInstance(store, instance); }
    static bool WriteFile(const Instance& instance, const std::string& path) {
        return WriteCplexLp(instance, path) && WriteDenseText(instance, path.substr(0, path.size() - 3) + ".txt");
    }
    // The threads of the benchmark running now.
    static inline int Threads = 1;
    static void Solve(Store& store, UserInterface& ui) {
        store.Solver.Threads = Threads;
        SolveLinearProgram(store, ui);
    }
    // " <fast-path iterations> <yes|no: the written procedure ran after it>"
    static std::string Details(const Store& store) {
        return " " + std::to_string(store.FastPathIterations) + (store.FastPathFellBack ? " yes" : " no");
    }
};

// The same instances by the written pivoting rules alone.
struct DenseWritten : Dense {
    static void Solve(Store& store, UserInterface& ui) {
        store.Solver.WrittenPathOnly = true;
        Dense::Solve(store, ui);
    }
};

void DenseSolve(benchmark::State& state) {
    Dense::Threads = static_cast<int>(state.range(1));
    TimeSolve<Dense>(state);
}
void DenseWrittenSolve(benchmark::State& state) {
    Dense::Threads = static_cast<int>(state.range(1));
    TimeSolve<DenseWritten>(state);
}
// Every size on one thread and on all of them.
void SizesAndThreads(benchmark::internal::Benchmark* benchmark) {
    for (const int size : Dense::Sizes) {
        benchmark->Args({size, 1});
        if (WorkerPool::HardwareThreads() > 1) benchmark->Args({size, WorkerPool::HardwareThreads()});
    }
    benchmark->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime()->MeasureProcessCPUTime();
}
BENCHMARK(DenseSolve)->Apply(SizesAndThreads);
BENCHMARK(DenseWrittenSolve)->Apply(SizesAndThreads);

}  // namespace
}  // namespace opt::bench

int main(int argc, char** argv) { return opt::bench::BenchMain<opt::bench::Dense>(argc, argv); }
