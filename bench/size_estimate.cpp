// The "Estimate Problem Size" probe on this machine: it must answer within a
// second however much memory is available.
#include <benchmark/benchmark.h>

#include "run/SizeEstimate.h"

namespace {

class SilentUi : public opt::UserInterface {
public:
    int Message(const std::string&, const std::string&, opt::Icon, opt::Buttons) override { return opt::Answer::Ok; }
    void SetCaption(const std::string&, const std::string&) override {}
    void SetProgress(const std::string&, int) override {}
    void SetBusy(bool) override {}
    void Beep() override {}
    void Focus(const std::string&, const std::string&) override {}
    void ProcessEvents() override {}
    std::string ChooseDrive(const std::string&, const std::string&) override { return ""; }
    void ShowResults(int, const std::string&, const std::string&) override {}
};

void BM_EstimateProblemSize(benchmark::State& state) {
    opt::Store store;
    SilentUi ui;
    state.counters["available_GiB"] = static_cast<double>(opt::AvailablePhysicalMemory()) / (1 << 30);
    for (auto _ : state) {
        opt::EstimateProblemSize(store, ui);
        store.ReleaseProblem();
    }
}
BENCHMARK(BM_EstimateProblemSize)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
