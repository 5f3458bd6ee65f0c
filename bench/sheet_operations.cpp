// The spreadsheet's data operations on large sheets: each should finish well
// under a second on a full 1024 x 1024 matrix.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>

#include "run/SilentUserInterface.h"
#include "run/Store.h"
#include "run/UserInterface.h"
#include "spreadsheet/Sheet.h"

namespace {

using opt::sheet::CellBlock;
using opt::sheet::Grid;
using opt::sheet::Sheet;
using opt::sheet::ValueDialog;

// A sheet of `rows` x `cols` matrix cells, every cell holding a number.
struct BigSheet {
    BigSheet(int rows, int cols) {
        store.Initialise("/tmp");
        sheet = std::make_unique<Sheet>(store, ui, shared, shared.Table.TakeSlot());
        sheet->Load();
        Grid& grid = sheet->Grid1();
        grid.SetRows(rows + 2);
        grid.SetCols(cols + 2);
        for (int c = 1; c < grid.Cols(); ++c)
            for (int r = 1; r < grid.Rows(); ++r) grid.SetCell(r, c, std::to_string(r * 0.25 + c));
        sheet->NumberHeadings();
        sheet->Hooks.showValueDialog = [this](ValueDialog& dialog) {
            dialog.SetBoxText(ValueDialog::First, std::to_string(answer.first));
            dialog.SetBoxText(ValueDialog::Second, std::to_string(answer.second));
            dialog.Accept();
        };
        sheet->Hooks.takeClipboard = [this]() { return std::optional<std::string>(clipboard); };
    }

    opt::Store store;
    opt::SilentUserInterface ui;
    opt::sheet::SpreadsheetState shared;
    std::unique_ptr<Sheet> sheet;
    std::pair<int, int> answer{0, 0};
    std::string clipboard;
};

void BM_ScrollThroughFullSheet(benchmark::State& state) {
    BigSheet big(1024, 1024);
    Grid& grid = big.sheet->Grid1();
    grid.SetViewport(12000, 9000, 300);  // 30 rows by 10 columns in view
    std::size_t characters = 0;
    for (auto _ : state) {
        // Page down the whole sheet, reading every cell in view as a view does.
        for (int top = 1; grid.SetTopRow(top); top += 30)
            for (int r = top; r < std::min(top + 30, grid.Rows()); ++r)
                for (int c = 1; c <= 10; ++c) characters += grid.Cell(r, c).size();
    }
    benchmark::DoNotOptimize(characters);
}
BENCHMARK(BM_ScrollThroughFullSheet)->Unit(benchmark::kMillisecond);

void BM_TypeIntoThousandCells(benchmark::State& state) {
    BigSheet big(1024, 1024);
    for (auto _ : state) {
        big.sheet->SetCurrentAndSelection(2, 2, CellBlock{2, 101, 2, 11});
        big.sheet->NavigationKey();
        for (int code : {int('7'), int('5'), int('.'), int('2'), 8}) big.sheet->KeyPress(code);
    }
}
BENCHMARK(BM_TypeIntoThousandCells)->Unit(benchmark::kMillisecond);

void BM_PasteHundredThousandCells(benchmark::State& state) {
    BigSheet big(1024, 1024);
    for (int r = 0; r < 1000; ++r) {
        for (int c = 0; c < 100; ++c) big.clipboard += std::to_string(r + c) + (c < 99 ? "\t" : "\r\n");
    }
    for (auto _ : state) {
        big.sheet->SelectCell(5, 5);
        big.sheet->Paste();
    }
}
BENCHMARK(BM_PasteHundredThousandCells)->Unit(benchmark::kMillisecond);

void BM_InsertAndDeleteColumnsOnFullSheet(benchmark::State& state) {
    BigSheet big(1024, 1000);
    for (auto _ : state) {
        big.sheet->SelectCell(2, 3);
        big.answer = {0, 20};
        big.sheet->InsertRowsCols();
        big.sheet->SelectCell(2, 3);
        big.sheet->DeleteRowsCols();
    }
}
BENCHMARK(BM_InsertAndDeleteColumnsOnFullSheet)->Unit(benchmark::kMillisecond);

void BM_InsertAndDeleteRowsOnFullSheet(benchmark::State& state) {
    BigSheet big(1000, 1024);
    for (auto _ : state) {
        big.sheet->SelectCell(3, 2);
        big.answer = {20, 0};
        big.sheet->InsertRowsCols();
        big.sheet->SelectCell(3, 2);
        big.sheet->DeleteRowsCols();
    }
}
BENCHMARK(BM_InsertAndDeleteRowsOnFullSheet)->Unit(benchmark::kMillisecond);

void BM_NumberFormatOverFullSheet(benchmark::State& state) {
    BigSheet big(1024, 1024);
    bool scientific = true;
    for (auto _ : state) {
        if (scientific)
            big.sheet->NumberFormatScientific();
        else
            big.sheet->NumberFormatNone();
        scientific = !scientific;
    }
}
BENCHMARK(BM_NumberFormatOverFullSheet)->Unit(benchmark::kMillisecond);

void BM_DecimalFormatOverFullSheet(benchmark::State& state) {
    BigSheet big(1024, 1024);
    big.answer = {8, 3};
    for (auto _ : state) big.sheet->NumberFormatDecimal();
}
BENCHMARK(BM_DecimalFormatOverFullSheet)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
