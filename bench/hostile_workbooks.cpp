// Workbooks that stand for far more than their bytes, loaded into a sheet:
// each benchmark loads one file of $OPT_HOSTILE_DIR (written by
// bench/hostile-workbooks.sh, which runs each in a process of its own to
// measure its peak memory) and reports how the load ended.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "spreadsheet/Sheet.h"
#include "spreadsheet/SheetLoad.h"
#include "store/SilentUserInterface.h"
#include "store/Store.h"

namespace {

// Keeps the last message, which the script prints.
class LastMessageUi : public opt::SilentUserInterface {
public:
    int Message(const std::string& text, const std::string& title, opt::Icon icon, opt::Buttons buttons) override {
        Last = text;
        return opt::SilentUserInterface::Message(text, title, icon, buttons);
    }
    std::string Last;
};

void LoadIntoSheet(benchmark::State& state, const char* file) {
    const char* folder = std::getenv("OPT_HOSTILE_DIR");
    if (folder == nullptr) {
        state.SkipWithError("OPT_HOSTILE_DIR is not set");
        return;
    }
    for (auto _ : state) {
        opt::Store store;
        store.Initialise(folder);
        LastMessageUi ui;
        opt::sheet::SpreadsheetState shared;
        auto sheet = std::make_unique<opt::sheet::Sheet>(store, ui, shared, shared.Table.TakeSlot());
        sheet->Load();
        store.Run.InputFiles[0] = std::string(folder) + "/" + file;
        store.Run.LastInput = 0;
        const opt::SheetLoadResult result = opt::LoadSheetFiles(*sheet, store, ui, shared);
        state.SetLabel(result.Outcome == opt::SheetLoadOutcome::Loaded ? "loaded" : "refused: " + ui.Last.substr(0, ui.Last.find('\r')));
    }
}

BENCHMARK_CAPTURE(LoadIntoSheet, UnusedSharedStrings, "strings.xlsx")->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(LoadIntoSheet, ManyCells, "cells.xlsx")->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(LoadIntoSheet, EmptyCells, "empty.xlsx")->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(LoadIntoSheet, RepeatedSquare, "repeats.ods")->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
