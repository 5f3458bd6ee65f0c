#include "spreadsheet/SheetSave.h"

#include <algorithm>
#include <functional>
#include <new>
#include <vector>

#include "datafiles/CsvFile.h"
#include "datafiles/DecimalText.h"
#include "datafiles/DifFile.h"
#include "datafiles/OdsFile.h"
#include "datafiles/TextDataFile.h"
#include "datafiles/Wk1File.h"
#include "datafiles/XlsxFile.h"
#include "io/FileChecks.h"
#include "io/FileIo.h"
#include "io/FileNames.h"
#include "io/OutputFiles.h"
#include "spreadsheet/BusyPointer.h"
#include "spreadsheet/NumberPictures.h"
#include "spreadsheet/SheetMps.h"
#include "store/Progress.h"
#include "store/RunErrors.h"

namespace opt {

namespace {

// The widest width byte a COLW1 record holds.
constexpr int WidestWk1Column = 255;

std::string FileNamePart(const std::string& path) { return path.substr(DirectoryPart(path).size()); }

// The formats in the order they are written; a recovered write error starts
// again at the format that failed.
enum class Phase { Text = 0, Dif = 1, Csv = 2, Xlsx = 3, Ods = 4, Mps = 5, Lp = 6, Worksheet = 7 };

// The writer of a sheet's linear program in one format.
using SheetProgramText = std::string (*)(const SheetLpCounts&, int, int,
                                         const std::function<const std::string&(int, int)>&);

class SheetSaver {
public:
    SheetSaver(sheet::Sheet& sheet, Store& store, UserInterface& ui, const sheet::SaveRange& range)
        : sheet_(sheet),
          grid_(sheet.Grid1()),
          store_(store),
          ui_(ui),
          range_(range),
          rows_(store.SheetRowCount),
          cols_(store.SheetColCount) {}

    void Run();

private:
    void WriteText();
    void WriteDif();
    void WriteCsv();
    bool WriteSheetPrograms(Phase restart);
    void WriteSheetProgram(Phase phase, const char* extension, SheetProgramText textOf);
    void WriteWorkbook(Phase phase, const char* extension, std::string (*bytesOf)(const CellTable&));
    bool WriteWorksheets();
    void WriteWorksheet(const std::string& name, int& next, int& written);
    bool ColumnsRemain(int from) const;
    // Sheet cell (row, column) lies in grid cell (row + 1, column + 1).
    const std::string& Cell(int row, int col) const { return grid_.Cell(row + 1, col + 1); }
    // The first sheet row from `row` on whose cell in `col` holds text;
    // beyond the last row when there is none.
    int NextUsedRow(int col, int row) const { return grid_.NextUsedRow(col + 1, row + 1) - 1; }
    // Each sheet row's number among the included rows (-1: not included).
    std::vector<int> IncludedRowNumbers() const;
    void StartPhase(Phase phase) {
        phase_ = phase;
        progress_.Reset();
        ui_.SetProgress(sheet_.WindowName(), 0);
    }
    void ShowProgress(int done, int total) {
        const int percent = progress_.Update(done, total);
        if (percent >= 0) ui_.SetProgress(sheet_.WindowName(), percent);
    }
    void HideProgress() { ui_.SetProgress(sheet_.WindowName(), -1); }

    sheet::Sheet& sheet_;
    const sheet::Grid& grid_;
    Store& store_;
    UserInterface& ui_;
    const sheet::SaveRange& range_;
    const int rows_;  // m: the last matrix row
    const int cols_;  // n: the last matrix column
    Phase phase_ = Phase::Text;
    ProgressRule progress_;
    // The file name of a worksheet series' base, kept when a recovery moves
    // the series to another volume under the same file name.
    std::string seriesName_;
};

void SheetSaver::Run() {
    sheet::BusyPointer busy(ui_);
    const RunSettings& run = store_.Run;
    Phase restart = Phase::Text;
    for (;;) {
        try {
            if (restart <= Phase::Text && run.ToTextFile) WriteText();
            if (restart <= Phase::Dif && run.ToDifFile) WriteDif();
            if (restart <= Phase::Csv && run.ToCsvFile) WriteCsv();
            if (restart <= Phase::Xlsx && run.ToXlsxFile) WriteWorkbook(Phase::Xlsx, ".xlsx", XlsxBytes);
            if (restart <= Phase::Ods && run.ToOdsFile) WriteWorkbook(Phase::Ods, ".ods", OdsBytes);
            const bool programsWritten = WriteSheetPrograms(restart);
            store_.StatusCode = (run.ToPrintFile && !WriteWorksheets()) || !programsWritten ? -1 : 0;
            break;
        } catch (const RunTimeError& error) {
            store_.StatusCode = static_cast<std::int16_t>(error.Number());
        }
        // The failed file was closed as the error left its writer.
        HideProgress();
        const std::string failedName = FileNamePart(SystemPath(store_.Run.OutputPath));
        RecoverOutputError(store_, ui_);
        if (store_.StatusCode == 0) {
            store_.StatusCode = -1;
            break;
        }
        store_.StatusCode = 0;
        ui_.SetBusy(true);
        restart = phase_;
        if (FileNamePart(store_.Run.OutputPath) != failedName) seriesName_.clear();
    }
    sheet_.SetCaption(store_.Run.OutputPath);
    StripExtension(store_);
}

std::vector<int> SheetSaver::IncludedRowNumbers() const {
    std::vector<int> numbers(static_cast<std::size_t>(rows_) + 1, -1);
    int next = 0;
    for (int r = 0; r <= rows_; ++r)
        if (range_.RowIn(r)) numbers[static_cast<std::size_t>(r)] = next++;
    return numbers;
}

// Included columns one after another, and within a column the included rows,
// each renumbered from 0; empty cells give no line (and are not visited).
void SheetSaver::WriteText() {
    StartPhase(Phase::Text);
    StripExtension(store_);
    store_.Run.OutputPath += ".txt";
    OutputFile file(SystemPath(store_.Run.OutputPath));
    const std::vector<int> outRows = IncludedRowNumbers();
    int outCol = 0;
    for (int c = 0; c <= cols_; ++c) {
        if (!range_.ColIn(c)) continue;
        for (int r = NextUsedRow(c, 0); r <= rows_; r = NextUsedRow(c, r + 1)) {
            const int outRow = outRows[static_cast<std::size_t>(r)];
            if (outRow >= 0) file.WriteLine(LabelFormLine(outRow, outCol, TrimBlanks(Cell(r, c))));
        }
        ++outCol;
        ShowProgress(c + 1, cols_ + 1);
    }
    file.Close();
    HideProgress();
}

// The whole sheet: texts in the headings row and the stub column, the
// leading number of every other cell (0 for an empty or non-numeric one).
void SheetSaver::WriteDif() {
    StartPhase(Phase::Dif);
    StripExtension(store_);
    store_.Run.OutputPath += ".dif";
    OutputFile file(SystemPath(store_.Run.OutputPath));
    WriteDifHeader(file, cols_ + 1, rows_ + 1);
    for (int r = 0; r <= rows_; ++r) {
        WriteDifRowStart(file);
        for (int c = 0; c <= cols_; ++c) {
            const std::string& text = Cell(r, c);
            if (r == 0 || c == 0)
                WriteDifString(file, text);
            else
                WriteDifNumber(file, sheet::LeadingNumber(text));
        }
        ShowProgress(r + 1, rows_ + 1);
    }
    WriteDifEnd(file);
    file.Close();
    HideProgress();
}

// The included cells, row by row: a cell that is one number as a number of
// up to 15 digits, any other as text; every record has the same fields.
void SheetSaver::WriteCsv() {
    StartPhase(Phase::Csv);
    StripExtension(store_);
    store_.Run.OutputPath += ".csv";
    OutputFile file(SystemPath(store_.Run.OutputPath));
    std::vector<std::string> fields;
    for (int r = 0; r <= rows_; ++r) {
        if (!range_.RowIn(r)) continue;
        fields.clear();
        for (int c = 0; c <= cols_; ++c) {
            if (!range_.ColIn(c)) continue;
            fields.push_back(CsvCell(TrimBlanks(Cell(r, c))));
        }
        file.Write(CsvRecord(fields));
        ShowProgress(r + 1, rows_ + 1);
    }
    file.Close();
    HideProgress();
}

// The included cells, renumbered from 0 as in the text phase, row by row:
// a cell that is one number as a number, any other non-empty one as text.
// Only the cells that hold text are visited, column by column as the grid
// keeps them, and then put in row order.
void SheetSaver::WriteWorkbook(Phase phase, const char* extension, std::string (*bytesOf)(const CellTable&)) {
    StartPhase(phase);
    StripExtension(store_);
    store_.Run.OutputPath += extension;
    const std::vector<int> outRows = IncludedRowNumbers();
    std::vector<TableCell> cells;
    int outCol = 0;
    for (int c = 0; c <= cols_; ++c) {
        if (!range_.ColIn(c)) continue;
        for (int r = NextUsedRow(c, 0); r <= rows_; r = NextUsedRow(c, r + 1)) {
            const int outRow = outRows[static_cast<std::size_t>(r)];
            if (outRow < 0) continue;
            TableCell cell;
            cell.Text = TrimBlanks(Cell(r, c));
            if (cell.Text.empty()) continue;
            cell.Row = outRow;
            cell.Column = outCol;
            try {
                cell.IsNumber = ParseDecimal(cell.Text, cell.Value);
            } catch (const RunTimeError&) {
                // Too large for a number: kept as the text it is.
            }
            cells.push_back(std::move(cell));
        }
        ++outCol;
    }
    std::stable_sort(cells.begin(), cells.end(), [](const TableCell& a, const TableCell& b) { return a.Row < b.Row; });
    CellTable table;
    auto next = cells.begin();
    for (int r = 0; r <= rows_; ++r) {
        const int outRow = outRows[static_cast<std::size_t>(r)];
        if (outRow < 0) continue;
        for (; next != cells.end() && next->Row == outRow; ++next) table.Add(std::move(*next));
        ShowProgress(r + 1, rows_ + 1);
    }
    std::string bytes;
    try {
        bytes = bytesOf(table);
    } catch (const std::bad_alloc&) {
        throw RunTimeError(RunError::OutOfMemory);
    }
    OutputFile file(SystemPath(store_.Run.OutputPath));
    file.Write(bytes);
    file.Close();
    HideProgress();
}

// The whole sheet as a linear program of the counts the user gave, in MPS
// and LP as ticked, from the phase `restart` on. False, with one message and
// nothing written, when the sheet no longer has their layout (rows or
// columns inserted or deleted since they were given).
bool SheetSaver::WriteSheetPrograms(Phase restart) {
    const RunSettings& run = store_.Run;
    const bool mps = restart <= Phase::Mps && run.ToSheetMpsFile;
    const bool lp = restart <= Phase::Lp && run.ToSheetLpFile;
    if (!mps && !lp) return true;
    const std::string layoutError = SheetLpLayoutError(run.SheetLp, rows_, cols_);
    if (!layoutError.empty()) {
        ui_.Message(layoutError, "File Error", Icon::Warning);
        return false;
    }
    if (mps) WriteSheetProgram(Phase::Mps, ".mps", SheetMpsText);
    if (lp) WriteSheetProgram(Phase::Lp, ".lp", SheetLpText);
    return true;
}

void SheetSaver::WriteSheetProgram(Phase phase, const char* extension, SheetProgramText textOf) {
    StartPhase(phase);
    StripExtension(store_);
    store_.Run.OutputPath += extension;
    std::string text;
    try {
        text = textOf(store_.Run.SheetLp, rows_, cols_, [this](int row, int col) -> const std::string& { return Cell(row, col); });
    } catch (const std::bad_alloc&) {
        throw RunTimeError(RunError::OutOfMemory);
    }
    OutputFile file(SystemPath(store_.Run.OutputPath));
    file.Write(text);
    file.Close();
    HideProgress();
}

bool SheetSaver::ColumnsRemain(int from) const {
    for (int c = from; c <= cols_; ++c)
        if (range_.ColIn(c)) return true;
    return false;
}

// False, with nothing written, when the user would not have the files after
// the first of the series replaced.
bool SheetSaver::WriteWorksheets() {
    RunSettings& run = store_.Run;
    StripExtension(store_);
    if (!seriesName_.empty()) run.OutputPath = DirectoryPart(run.OutputPath) + seriesName_;
    const std::string base = run.OutputPath;
    seriesName_ = FileNamePart(base);
    int included = 0;
    for (int c = 0; c <= cols_; ++c) included += range_.ColIn(c) ? 1 : 0;
    std::vector<std::string> later;
    const int files = std::min(SheetWorksheetFiles, (included + SheetWorksheetColumns - 1) / SheetWorksheetColumns);
    for (int count = 2; count <= files; ++count) later.push_back(SheetSeriesName(base, count) + ".wk1");
    if (!ConfirmReplacing(store_, ui_, later)) {
        run.OutputPath = base + ".wk1";
        return false;
    }
    StartPhase(Phase::Worksheet);
    int next = 0;     // the next sheet column to write
    int written = 0;  // columns written in all files
    for (int count = 1;; ++count) {
        if (count > SheetWorksheetFiles) {
            ui_.Message("Saved" + SignedNumberText(written) + " columns in 9 files.  Will save no more.",
                        "QUORIN - Worksheets", Icon::Warning);
            break;
        }
        run.OutputPath = SheetSeriesName(base, count) + ".wk1";
        WriteWorksheet(run.OutputPath, next, written);
        if (!ColumnsRemain(next)) break;
    }
    run.OutputPath = base + ".wk1";
    HideProgress();
    return true;
}

// One file of the series: up to 254 included columns from `next` on, file
// column 0 first; `next` moves past them and `written` counts them.
void SheetSaver::WriteWorksheet(const std::string& name, int& next, int& written) {
    // The width of a digit in the window's font, without the cell's margins.
    const int digitWidth = std::max(sheet_.FontTextWidth("9"), 1);
    Wk1WidthFlags widthWritten = NewWidthWritten(cols_ + 1);
    OutputFile file(SystemPath(name));
    PutWk1Bof(file, Wk1SheetVersion);
    const std::vector<int> fileRows = IncludedRowNumbers();
    int fileCol = 0;
    for (int c = next; c <= cols_ && fileCol < SheetWorksheetColumns; ++c) {
        next = c + 1;
        if (!range_.ColIn(c)) continue;
        const int width = std::min(grid_.ColWidth(c + 1) / digitWidth + 1, WidestWk1Column);
        const auto column = static_cast<std::int16_t>(fileCol);
        for (int r = NextUsedRow(c, 0); r <= rows_; r = NextUsedRow(c, r + 1)) {
            const int fileRow = fileRows[static_cast<std::size_t>(r)];
            if (fileRow < 0) continue;
            const std::string& text = Cell(r, c);
            const auto row = static_cast<std::int16_t>(fileRow);
            const double value = sheet::LeadingNumber(text);
            if (value != 0)
                PutWk1Number(file, row, column, width, widthWritten, value, store_.FormatCode);
            else
                PutWk1Label(file, row, column, width, TrimBlanks(text), widthWritten);
        }
        ++fileCol;
        ++written;
        ShowProgress(c + 1, cols_ + 1);
    }
    PutWk1Eof(file);
    file.Close();
}

}  // namespace

std::string SheetSeriesName(const std::string& base, int count) {
    if (count <= 1) return base;
    const std::string folder = DirectoryPart(base);
    const std::string name = base.substr(folder.size());
    const char digit = static_cast<char>('0' + count);
    std::string numbered = name;
    if (!name.empty()) numbered.back() = digit;
    if (name.empty() || numbered == name) numbered = name + digit;
    return folder + numbered;
}

void SaveSheetFiles(sheet::Sheet& sheet, Store& store, UserInterface& ui, const sheet::SaveRange& range) {
    SheetSaver(sheet, store, ui, range).Run();
}

}  // namespace opt
