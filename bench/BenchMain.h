// The frame shared by the solver benchmarks: the timed loop, the mode that
// writes the instances with our own optima for the comparison scripts, and
// main. A program describes its problem family in a struct and leaves the
// rest to these templates:
//
//   struct Family {
//       using Instance = ...;
//       static constexpr int Sizes[] = {...};        // the instances written
//       static constexpr const char* WriteOption;    // e.g. "--write-instances"
//       static constexpr const char* FileStem;       // DIR/<stem><size><ext>
//       static constexpr const char* FileExtension;
//       static constexpr const char* CountName;      // "iterations", "passes"
//       static Instance Make(int size);
//       static bool Load(Store&, const Instance&);   // as GO and the reader would
//       static bool WriteFile(const Instance&, const std::string& path);
//       static void Solve(Store&, UserInterface&);
//   };
//
// `Program --write-option DIR` writes DIR/<stem><size><ext> for every size and
// solves each one into the print file DIR/<stem><size>-opt.prn, printing
// "<path> <count> <count name>" per instance (followed by the family's
// details, if any); anything else goes to Google Benchmark.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "store/SilentUserInterface.h"
#include "store/Store.h"

namespace opt::bench {

// Times Family::Solve alone on the instance of size state.range(0), loading
// it afresh (untimed) before every solve; reports the solver's count.
template <typename Family>
void TimeSolve(benchmark::State& state) {
    const typename Family::Instance instance = Family::Make(static_cast<int>(state.range(0)));
    Store store;
    SilentUserInterface ui;
    for (auto _ : state) {
        state.PauseTiming();
        if (!Family::Load(store, instance)) {
            state.SkipWithError("out of memory");
            break;
        }
        state.ResumeTiming();
        Family::Solve(store, ui);
        if (store.LastOutcome != RunOutcome::Optimal) {
            state.SkipWithError("no optimum");
            break;
        }
    }
    state.counters[Family::CountName] = static_cast<double>(store.Iterations);
}

// What a family adds after its count on the lines of --write-option, from its
// static Details(store) when it has one.
template <typename Family>
auto DetailsOf(const Store& store, int) -> decltype(Family::Details(store)) {
    return Family::Details(store);
}
template <typename Family>
std::string DetailsOf(const Store&, long) {
    return "";
}

// Writes every instance into `folder` and solves it there into its print
// file; 1 on the first failure, with a line on stderr.
template <typename Family>
int WriteInstances(const std::string& folder) {
    for (int size : Family::Sizes) {
        const typename Family::Instance instance = Family::Make(size);
        const std::string base = folder + "/" + Family::FileStem + std::to_string(size);
        const std::string path = base + Family::FileExtension;
        if (!Family::WriteFile(instance, path)) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
        // Our own optimum, through the print file of the report.
        Store store;
        SilentUserInterface ui;
        if (!Family::Load(store, instance)) return 1;
        store.Run.ToPrintFile = true;
        store.Run.OutputPath = base + "-opt";
        Family::Solve(store, ui);
        if (store.LastOutcome != RunOutcome::Optimal) {
            for (char& c : ui.LastMessage)
                if (c == '\r') c = ' ';
            std::fprintf(stderr, "%s: no optimum after %lld %s: %s\n", path.c_str(),
                         static_cast<long long>(store.Iterations), Family::CountName, ui.LastMessage.c_str());
            return 1;
        }
        std::printf("%s %lld %s%s\n", path.c_str(), static_cast<long long>(store.Iterations), Family::CountName,
                    DetailsOf<Family>(store, 0).c_str());
    }
    return 0;
}

template <typename Family>
int BenchMain(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], Family::WriteOption) == 0) return WriteInstances<Family>(argv[2]);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace opt::bench
