// The spreadsheet's data operations on large sheets: each should finish well
// under a second on a full 1024 x 1024 matrix.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <unistd.h>
#include <optional>
#include <string>

#include "datafiles/DifFile.h"
#include "datafiles/TextDataFile.h"
#include "datafiles/Wk1File.h"
#include "io/FileIo.h"
#include "spreadsheet/Sheet.h"
#include "spreadsheet/SheetLoad.h"
#include "store/SilentUserInterface.h"
#include "store/Store.h"
#include "store/UserInterface.h"

namespace {

using opt::sheet::CellBlock;
using opt::sheet::Grid;
using opt::sheet::Sheet;
using opt::sheet::ValueDialog;

// A sheet of `rows` x `cols` matrix cells, every cell holding a number.
struct BigSheet {
    // The hooks capture `this`, so the object must stay at its address for as long as the sheet
    // can call them. The loading benchmarks hold it through a unique_ptr, which also lets them
    // choose when it is destroyed.
    BigSheet(int rows, int cols) {
        store.Initialise("/tmp");
        sheet = std::make_unique<Sheet>(store, ui, shared, shared.Table.TakeSlot());
        sheet->Load();
        Grid& grid = sheet->Grid1();
        // Two more than asked for: index 0 is left unfilled by the loops below, which run from 1
        // to rows + 1. With rows = 1024 the grid has 1026 rows and numbers go into 1 .. 1025; the
        // cell at row 2, column 3 gets 3.5.
        grid.SetRows(rows + 2);
        grid.SetCols(cols + 2);
        for (int c = 1; c < grid.Cols(); ++c)
            for (int r = 1; r < grid.Rows(); ++r) grid.SetCell(r, c, std::to_string(r * 0.25 + c));
        sheet->NumberHeadings();
        // Answers a value dialog without a user. Both boxes are filled from `answer` when the
        // dialog is shown, not when the hook is set, so a benchmark picks its reply by assigning
        // `answer` before the operation.
        sheet->Hooks.showValueDialog = [this](ValueDialog& dialog) {
            dialog.SetBoxText(ValueDialog::First, std::to_string(answer.first));
            dialog.SetBoxText(ValueDialog::Second, std::to_string(answer.second));
            dialog.Accept();
        };
        // Hands out a copy, so the same text is there for the next paste; that copying is part of
        // the measured time.
        sheet->Hooks.takeClipboard = [this]() { return std::optional<std::string>(clipboard); };
    }

    // The sheet is built on the store, the user interface and the shared state, so these are
    // declared before it: members are destroyed in reverse order, and the sheet goes first.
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
    // Paging ends when SetTopRow refuses a row. The last page is short, hence the clamp to Rows():
    // pages start at 1, 31, 61 and so on, and the one from 1021 stops at row 1025.
    for (auto _ : state) {
        // Page down the whole sheet, reading every cell in view as a view does.
        for (int top = 1; grid.SetTopRow(top); top += 30)
            for (int r = top; r < std::min(top + 30, grid.Rows()); ++r)
                for (int c = 1; c <= 10; ++c) characters += grid.Cell(r, c).size();
    }
    // The sum is used here so that the compiler cannot drop the cell reads as dead code.
    benchmark::DoNotOptimize(characters);
}
BENCHMARK(BM_ScrollThroughFullSheet)->Unit(benchmark::kMillisecond);

void BM_TypeIntoThousandCells(benchmark::State& state) {
    BigSheet big(1024, 1024);
    for (auto _ : state) {
        // The bounds are inclusive: 2 .. 101 by 2 .. 11 is 100 x 10 = 1000 cells. Selecting anew
        // in each iteration gives the typing the same starting point.
        big.sheet->SetCurrentAndSelection(2, 2, CellBlock{2, 101, 2, 11});
        big.sheet->NavigationKey();
        // Five key presses: the characters 75.2 and then code 8, the ASCII backspace.
        for (int code : {int('7'), int('5'), int('.'), int('2'), 8}) big.sheet->KeyPress(code);
    }
}
BENCHMARK(BM_TypeIntoThousandCells)->Unit(benchmark::kMillisecond);

void BM_PasteHundredThousandCells(benchmark::State& state) {
    BigSheet big(1024, 1024);
    for (int r = 0; r < 1000; ++r) {
        // Tabs separate the cells and CR LF ends the row, so no row has a trailing tab. 1000 rows
        // of 100 cells pasted from (5, 5) end at (1004, 104), inside the filled area.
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
        // No rows and 20 columns. The sheet starts at 1000 columns, grows to 1020 and is cut back
        // by the deletion, so iterations do not pile up columns.
        big.answer = {0, 20};
        big.sheet->InsertRowsCols();
        // Selected again so that the deletion starts from the cell of the insertion, wherever that
        // left the selection.
        big.sheet->SelectCell(2, 3);
        big.sheet->DeleteRowsCols();
    }
}
BENCHMARK(BM_InsertAndDeleteColumnsOnFullSheet)->Unit(benchmark::kMillisecond);

void BM_InsertAndDeleteRowsOnFullSheet(benchmark::State& state) {
    BigSheet big(1000, 1024);
    for (auto _ : state) {
        big.sheet->SelectCell(3, 2);
        // The mirror of the column case: 20 in the first box, 0 in the second.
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
        // Alternates so that each pass asks for a different format from the pass before, rather
        // than for one already set.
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

// Loading a full 1024 x 1024 matrix of numbers (stubs and headings
// included) into a fresh sheet from a text, DIF or WK1 file.
enum class LoadedFormat { Text, Dif, Wk1 };

std::string WriteFullMatrix(LoadedFormat format) {
    constexpr int Size = 1024;
    const auto value = [](int r, int c) { return r * 0.25 + c; };
    const std::string path = std::string("/tmp/opt-bench-sheet-") + std::to_string(getpid()) +
                             (format == LoadedFormat::Text ? ".txt" : format == LoadedFormat::Dif ? ".dif" : ".wk1");
    opt::OutputFile file(path);
    opt::Wk1WidthFlags widths = opt::NewWidthWritten(Size);
    if (format == LoadedFormat::Dif) opt::WriteDifHeader(file, Size + 1, Size + 1);
    if (format == LoadedFormat::Wk1) opt::PutWk1Bof(file, opt::Wk1SheetVersion);
    for (int r = 0; r <= Size; ++r) {
        if (format == LoadedFormat::Dif) opt::WriteDifRowStart(file);
        // Row 0 and column 0 hold labels and the rest numbers, giving 1025 x 1025 cells: 2049
        // labels around 1024 x 1024 values. At (0, 5) the label is L5, at (3, 2) the value is
        // 2.75.
        for (int c = 0; c <= Size; ++c) {
            const bool label = r == 0 || c == 0;
            const std::string text = label ? "L" + std::to_string(r + c) : std::string();
            switch (format) {
            case LoadedFormat::Text:
                file.WriteLine(label ? opt::LabelFormLine(r, c, text) : opt::ValueFormLine(r, c, value(r, c)));
                break;
            case LoadedFormat::Dif:
                label ? opt::WriteDifString(file, text) : opt::WriteDifNumber(file, value(r, c));
                break;
            case LoadedFormat::Wk1:
                if (label)
                    opt::PutWk1Label(file, static_cast<std::int16_t>(r), static_cast<std::int16_t>(c), 9, text, widths);
                else
                    opt::PutWk1Number(file, static_cast<std::int16_t>(r), static_cast<std::int16_t>(c), 9, widths,
                                      value(r, c), "");
                break;
            }
        }
    }
    if (format == LoadedFormat::Dif) opt::WriteDifEnd(file);
    if (format == LoadedFormat::Wk1) opt::PutWk1Eof(file);
    // Closed before the path is returned, so that the loader finds the complete file.
    file.Close();
    return path;
}

void BM_LoadFullSheet(benchmark::State& state) {
    // The benchmark argument is cast straight to the enum, so the order of LoadedFormat must match
    // the range 0 .. 2 and the argument name at the registration.
    const std::string path = WriteFullMatrix(static_cast<LoadedFormat>(state.range(0)));
    for (auto _ : state) {
        // Building the small sheet is kept out of the timing; a new one each pass makes the loader
        // start from the same state.
        state.PauseTiming();
        auto big = std::make_unique<BigSheet>(1, 1);
        big->store.Run.InputFiles[0] = path;
        big->store.Run.LastInput = 0;
        state.ResumeTiming();
        const opt::SheetLoadResult result = opt::LoadSheetFiles(*big->sheet, big->store, big->ui, big->shared);
        // The size is the highest index, not the count of file rows: indices 0 .. 1024 give 1024.
        if (result.Rows != 1024 || result.Columns != 1024) state.SkipWithError("the sheet did not load whole");
        state.PauseTiming();
        big.reset();
        // The timer must be running again when the iteration ends; only the destruction above is
        // left out.
        state.ResumeTiming();
    }
    std::remove(path.c_str());
}
BENCHMARK(BM_LoadFullSheet)->ArgName("text0_dif1_wk2")->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// A text file whose cells all lie in the last sheet row, one in each of the
// first `columns` columns: a sheet of 32768 rows that holds almost nothing.
std::string WriteFarCells(int columns) {
    const std::string path = "/tmp/opt-bench-far-" + std::to_string(getpid()) + ".txt";
    opt::OutputFile file(path);
    // One line per cell, as row, column, value: the third line is "32767,2,1".
    for (int c = 0; c < columns; ++c) file.WriteLine(std::to_string(opt::LargestCellIndex) + "," + std::to_string(c) + ",1");
    file.Close();
    return path;
}

void BM_LoadFarCells(benchmark::State& state) {
    const int columns = static_cast<int>(state.range(0));
    const std::string path = WriteFarCells(columns);
    for (auto _ : state) {
        state.PauseTiming();
        auto big = std::make_unique<BigSheet>(1, 1);
        big->store.Run.InputFiles[0] = path;
        big->store.Run.LastInput = 0;
        state.ResumeTiming();
        const opt::SheetLoadResult result = opt::LoadSheetFiles(*big->sheet, big->store, big->ui, big->shared);
        // Columns are numbered from 0, so 4000 of them end at index 3999.
        if (result.Rows != opt::LargestCellIndex || result.Columns != columns - 1)
            state.SkipWithError("the sheet did not load whole");
        state.PauseTiming();
        big.reset();
        state.ResumeTiming();
    }
    std::remove(path.c_str());
}
// The second size puts a cell in each column up to the largest index, filling the last row.
BENCHMARK(BM_LoadFarCells)->Arg(4000)->Arg(opt::LargestCellIndex + 1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
