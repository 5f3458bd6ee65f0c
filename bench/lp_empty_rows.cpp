// Times SolveLinearProgram on a large problem whose constraint rows are all
// zero: 5000 <= rows and 5000 = rows over 10000 variables, the whole data a
// single 1 in the objective row's right-hand-side cell (what a 14-byte text
// file "10001,10001,1" gives). No artificial can ever leave the basis, so the
// run costs nothing but setting up and ending phase one: anything the solver
// does per stuck artificial shows here.
#include <benchmark/benchmark.h>

#include "lp_instances.h"
#include "solvers/common/Solvers.h"
#include "store/SilentUserInterface.h"

namespace opt::bench {
namespace {

void EmptyRowsSolve(benchmark::State& state) {
    const int half = static_cast<int>(state.range(0)) / 2;
    DenseInstance empty;
    empty.m = empty.n = 2 * half;
    empty.less = empty.equal = half;
    empty.a.assign(static_cast<std::size_t>(empty.m) * static_cast<std::size_t>(empty.n), 0.0);
    empty.b.assign(static_cast<std::size_t>(empty.m), 0.0);
    empty.cost.assign(static_cast<std::size_t>(empty.n), 0.0);
    Store store;
    SilentUserInterface ui;
    for (auto _ : state) {
        state.PauseTiming();
        if (!LoadInstance(store, empty)) {
            state.SkipWithError("out of memory");
            break;
        }
        store.Data(empty.m + 1, empty.n + 1) = 1;
        state.ResumeTiming();
        SolveLinearProgram(store, ui);
        if (store.LastOutcome != RunOutcome::Optimal) {
            state.SkipWithError("no optimum");
            break;
        }
    }
    state.counters["iterations"] = static_cast<double>(store.Iterations);
}
BENCHMARK(EmptyRowsSolve)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace opt::bench

BENCHMARK_MAIN();
