// The "Estimate Problem Size" probe on this machine: it must answer within a
// second however much memory is available.
#include <benchmark/benchmark.h>

#include "run/SizeEstimate.h"
#include "store/SilentUserInterface.h"

namespace {

void BM_EstimateProblemSize(benchmark::State& state) {
    opt::Store store;
    opt::SilentUserInterface ui;
    state.counters["available_GiB"] = static_cast<double>(opt::AvailablePhysicalMemory()) / (1 << 30);
    for (auto _ : state) {
        opt::EstimateProblemSize(store, ui);
        store.ReleaseProblem();
    }
}
BENCHMARK(BM_EstimateProblemSize)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
