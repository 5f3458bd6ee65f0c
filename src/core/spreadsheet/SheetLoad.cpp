#include "spreadsheet/SheetLoad.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "datafiles/CellFiles.h"
#include "datafiles/DataFileError.h"
#include "datafiles/DataFileKind.h"
#include "datafiles/DecimalText.h"
#include "datafiles/DifFile.h"
#include "datafiles/PrintFile.h"
#include "datafiles/TextDataFile.h"
#include "datafiles/Wk1File.h"
#include "io/FileIo.h"
#include "io/FileNames.h"
#include "io/OutputFiles.h"
#include "spreadsheet/BusyPointer.h"
#include "spreadsheet/NumberPictures.h"
#include "store/Progress.h"
#include "store/RunErrors.h"

namespace opt {

namespace {

const std::string WidestGeneralNumber = "123456789.12345678910";

// A print file fills at most sheet columns 0 to 1022.
constexpr int LastPrintColumn = 1022;

// The most memory the cells of one load may take in the sheet's storage:
// with the program itself and the shared strings of a workbook being read,
// the process stays well under 1 GB whatever the files hold.
constexpr std::int64_t MostSheetBytes = std::int64_t{512} << 20;

// The heap a text takes beyond its string (a short text lives inside it).
std::int64_t TextHeapBytes(const std::string& text) {
    static const std::size_t inside = std::string().capacity();
    return text.capacity() > inside ? static_cast<std::int64_t>(text.capacity() + 1) : 0;
}

// Room left beside a numbering text, so that the grid's cell margins do not cut it.
constexpr int NumberingMargin = 120;  // twips

// The kind of a file the sheet loads; None for a file of no kind it reads.
DataFileKind SheetKindOf(const std::string& name) {
    const DataFileKind kind = DataFileKindOf(name);
    return IsModelFile(kind) ? DataFileKind::None : kind;
}

// The number after a message title that tells which branch failed.
std::string TitleNumber(DataFileKind kind) {
    switch (kind) {
    case DataFileKind::Text: return " 1";
    case DataFileKind::Dif: return " 2";
    case DataFileKind::Print: return " 3";
    case DataFileKind::Csv: return " 5";
    case DataFileKind::Xlsx: return " 6";
    case DataFileKind::Ods: return " 7";
    default: return " 4";
    }
}

// A number as the loader writes it into a cell: decimal text, with one blank
// in front when it is not negative.
std::string BlankedDecimal(double value) { return (value < 0 ? "" : " ") + DecimalText(value); }

// A file whose DIF header lacks DATA; carries the header's counts out.
struct DifRefusal {
    std::string Text;
    DifHeader Header;
};

// One call of LoadSheetFiles: the working state and the four branches.
class SheetLoader {
public:
    SheetLoader(sheet::Sheet& sheet, Store& store, UserInterface& ui)
        : sheet_(sheet), grid_(sheet.Grid1()), store_(store), ui_(ui) {}

    SheetLoadResult Run(sheet::SpreadsheetState& shared);

private:
    bool EraseFirst(sheet::SpreadsheetState& shared, SheetLoadResult& result);
    void ReadFile(int index, const std::string& name);
    void ReadText(InputFile& file, const std::string& name, bool later);
    void ReadPrint(InputFile& file, bool later);
    void ReadDif(InputFile& file, const std::string& name, bool later);
    void ReadWk1(InputFile& file, const std::string& name, bool later);
    void ReadCells(CellSource& cells, std::int64_t fileBytes, bool later);
    void Reach(int row, int column);
    void Place(int row, int column, const std::string& text);
    void GrowOffset(int columns);
    void ShowProgress(const InputFile& file);
    void HideProgress() { ui_.SetProgress(sheet_.WindowName(), -1); }
    void Fail(const std::string& text, const std::string& title, Icon icon);

    sheet::Sheet& sheet_;
    sheet::Grid& grid_;
    Store& store_;
    UserInterface& ui_;
    int columnOffset_ = 0;
    int widestRow_ = 0;
    int widestFileColumn_ = 0;
    int grownRows_ = 0;
    int grownCols_ = 0;
    std::int64_t cellBytes_ = 0;  // what the cells placed by this load take
    const std::string* fileName_ = nullptr;  // the file being read
    std::int64_t totalBytes_ = 0;
    std::int64_t bytesBefore_ = 0;
    ProgressRule progress_;
};

// Erase runs when the sheet has changes or a file of its own. False when
// the load must not go on: the user cancelled the save question, or the
// save it asked for failed (the sheet then still holds its changes).
bool SheetLoader::EraseFirst(sheet::SpreadsheetState& shared, SheetLoadResult& result) {
    sheet::SheetRecord& record = sheet_.Record();
    if (!record.Changed && record.Untitled) return true;
    sheet_.EraseBeforeLoad();
    if (shared.DialogCancelled) {
        result.Outcome = SheetLoadOutcome::Cancelled;
        return false;
    }
    // Erase clears Changed; a sheet still changed was not erased because its save failed.
    if (record.Changed) {
        result.Outcome = SheetLoadOutcome::SaveFailed;
        return false;
    }
    return true;
}

SheetLoadResult SheetLoader::Run(sheet::SpreadsheetState& shared) {
    sheet::BusyPointer busy(ui_);
    RunSettings& run = store_.Run;
    SheetLoadResult result;
    store_.StatusCode = 0;
    for (int i = 0; i <= run.LastInput; ++i) totalBytes_ += FileLength(SystemPath(run.InputFiles[i]));
    // A file of no known kind is refused before the sheet is touched.
    for (int i = 0; i <= run.LastInput; ++i) {
        const std::string& name = run.InputFiles[i];
        if (SheetKindOf(name) != DataFileKind::None) continue;
        Fail("File: " + ShownFileName(name) + " is not a text (.txt), DIF (.dif), print (.prn), WK1 (.wk1), CSV (.csv), XLSX (.xlsx) or ODS (.ods) file.",
             store_.MessageTitle, Icon::Warning);
        result.Outcome = SheetLoadOutcome::Failed;
        return result;
    }
    if (!EraseFirst(shared, result)) return result;
    // The files alone make the sheet: nothing of the sheet before (titles
    // that Erase keeps, or a merged sheet that needs no erasing) stays among them.
    grid_.ClearBlock({1, grid_.Rows() - 1, 1, grid_.Cols() - 1});

    store_.FormatPicture.clear();
    grownRows_ = grid_.Rows() - 2;
    grownCols_ = grid_.Cols() - 2;
    ui_.SetProgress(sheet_.WindowName(), 0);
    for (int i = 0; i <= run.LastInput; ++i) {
        const std::string& name = run.InputFiles[i];
        const DataFileKind kind = SheetKindOf(name);
        try {
            ReadFile(i, name);
        } catch (const DifRefusal& refusal) {
            store_.StatusCode = -1;
            HideProgress();
            ui_.Message(refusal.Text, "QUORIN - File Error 1", Icon::Warning);
            result.Outcome = SheetLoadOutcome::RefusedDif;
            result.Rows = static_cast<std::int16_t>(refusal.Header.Tuples);
            result.Columns = static_cast<std::int16_t>(std::min(refusal.Header.Vectors + columnOffset_,
                                                                static_cast<int>(LargestCellIndex)));
            return result;
        } catch (const RefusedFileError& refusal) {
            Fail(refusal.what(), store_.MessageTitle, Icon::Warning);
            result.Outcome = SheetLoadOutcome::Failed;
            return result;
        } catch (const DataFileError& error) {
            Fail(error.what(), store_.MessageTitle + TitleNumber(kind), Icon::Critical);
            result.Outcome = SheetLoadOutcome::Failed;
            return result;
        } catch (const RunTimeError& error) {
            Fail(ReadErrorText(error, name), store_.MessageTitle + TitleNumber(kind), Icon::Critical);
            result.Outcome = SheetLoadOutcome::Failed;
            return result;
        } catch (const std::bad_alloc&) {
            Fail(ReadErrorText(RunTimeError(RunError::OutOfMemory), name), store_.MessageTitle + TitleNumber(kind),
                 Icon::Critical);
            result.Outcome = SheetLoadOutcome::Failed;
            return result;
        }
        bytesBefore_ += FileLength(SystemPath(name));
    }

    HideProgress();
    store_.SheetRowCount = static_cast<std::int16_t>(widestRow_);
    store_.SheetColCount = static_cast<std::int16_t>(columnOffset_);
    grid_.SetRows(widestRow_ + 2);
    grid_.SetCols(columnOffset_ + 2);
    run.OutputPath = run.InputFiles[0];
    StripExtension(store_);
    result.Rows = static_cast<std::int16_t>(widestRow_);
    result.Columns = static_cast<std::int16_t>(columnOffset_);
    if (!sheet_.HeadingsTicked()) sheet_.FreezeHeadings();
    if (!sheet_.StubsTicked()) sheet_.FreezeStubs();
    FitSheetColumns(sheet_, store_);
    return result;
}

// The load ends at a file: bar hidden, status line back, the message shown.
void SheetLoader::Fail(const std::string& text, const std::string& title, Icon icon) {
    store_.StatusCode = -1;
    HideProgress();
    ui_.Message(text, title, icon);
}

// The codec of the file's kind. The save-format switches follow the kind
// read; those of the text, DIF and print kinds once the file has opened.
void SheetLoader::ReadFile(int index, const std::string& name) {
    RunSettings& run = store_.Run;
    const DataFileKind kind = SheetKindOf(name);
    widestFileColumn_ = 0;
    const bool later = index > 0;
    run.ToCsvFile = kind == DataFileKind::Csv;
    run.ToXlsxFile = kind == DataFileKind::Xlsx;
    run.ToOdsFile = kind == DataFileKind::Ods;
    run.ToSheetMpsFile = false;
    run.ToSheetLpFile = false;
    const std::string path = SystemPath(name);
    fileName_ = &name;
    if (IsCellFileKind(kind)) {
        run.ToTextFile = false, run.ToDifFile = false, run.ToPrintFile = false;
        ReadCells(*OpenCellFile(kind, path, name), FileLength(path), later);
        return;
    }
    InputFile file(path);
    run.ToTextFile = kind == DataFileKind::Text;
    run.ToDifFile = kind == DataFileKind::Dif;
    run.ToPrintFile = kind == DataFileKind::Print || kind == DataFileKind::Wk1;
    switch (kind) {
    case DataFileKind::Text: ReadText(file, name, later); break;
    case DataFileKind::Dif: ReadDif(file, name, later); break;
    case DataFileKind::Print: ReadPrint(file, later); break;
    case DataFileKind::Wk1: ReadWk1(file, name, later); break;
    default: break;
    }
}

// The grid grows so that sheet cell (row, column) exists; it never shrinks
// during the load.
void SheetLoader::Reach(int row, int column) {
    if (row > grownRows_) {
        grownRows_ = row;
        grid_.SetRows(row + 2);
    }
    if (column > grownCols_) {
        grownCols_ = column;
        grid_.SetCols(column + 2);
    }
}

// Sheet cell (row, column) is grid cell (row + 1, column + 1). The load
// ends once its cells take more memory than MostSheetBytes.
void SheetLoader::Place(int row, int column, const std::string& text) {
    Reach(row, column);
    const int gridRow = row + 1, gridCol = column + 1;
    const auto pages = static_cast<std::int64_t>(grid_.PagesIn(gridCol));
    const std::int64_t heap = TextHeapBytes(grid_.Cell(gridRow, gridCol));
    grid_.SetCell(gridRow, gridCol, text);
    cellBytes_ += (static_cast<std::int64_t>(grid_.PagesIn(gridCol)) - pages) *
                      static_cast<std::int64_t>(sheet::GridColumn::PageBytes()) +
                  TextHeapBytes(grid_.Cell(gridRow, gridCol)) - heap;
    if (cellBytes_ > MostSheetBytes)
        throw DataFileError(ReadErrorText("The sheet cannot take the file: its cells need more than " +
                                              std::to_string(MostSheetBytes >> 20) + " MB of memory.",
                                          *fileName_));
}

// The column offset is a 16-bit count: files side by side may not pass it.
void SheetLoader::GrowOffset(int columns) {
    columnOffset_ += std::max(columns, 0);
    if (columnOffset_ > LargestCellIndex) throw RunTimeError(RunError::Overflow);
}

void SheetLoader::ShowProgress(const InputFile& file) {
    const int percent = progress_.Update(bytesBefore_ + file.Position(), totalBytes_);
    if (percent >= 0) ui_.SetProgress(sheet_.WindowName(), percent);
}

// Text files name their columns; the offset moves them right of the files
// before. A later file's stub lines are dropped. A bad line is noted and the
// reading goes on to the end of the file before the error is shown.
void SheetLoader::ReadText(InputFile& file, const std::string& name, bool later) {
    TextDataReader reader(file, name);
    std::string firstError;
    TextCell cell;
    for (;;) {
        try {
            if (!reader.Next(cell)) break;
        } catch (const DataFileError& error) {
            if (firstError.empty()) firstError = error.what();
            ShowProgress(file);
            continue;
        }
        const int column = cell.Column + columnOffset_;
        if (column > LargestCellIndex) {
            if (firstError.empty())
                firstError = ReadErrorText("The column lies beyond sheet column 32767.", name, reader.LineNumber());
        } else {
            if (!later || cell.Column != 0) Place(cell.Row, column, TrimBlanks(cell.Text));
            widestRow_ = std::max(widestRow_, cell.Row);
            widestFileColumn_ = std::max(widestFileColumn_, column);
        }
        ShowProgress(file);
    }
    if (!firstError.empty()) throw DataFileError(firstError);
    // An empty later file leaves the columns of the files before it in place.
    columnOffset_ = std::max(columnOffset_, widestFileColumn_);
}

// Line p is sheet row p; field k goes to sheet column k + offset. A later
// file's first field (its stub) is dropped so that it cannot overwrite the
// previous file's last column.
void SheetLoader::ReadPrint(InputFile& file, bool later) {
    std::string line;
    int row = 0;
    while (file.ReadLine(line)) {
        if (row > LargestCellIndex) throw RunTimeError(RunError::Overflow);
        for (const PrintField& field : CutPrintFileLine(line, LastPrintColumn - columnOffset_)) {
            if (!later || field.Column != 0) Place(row, field.Column + columnOffset_, field.Text);
            widestRow_ = std::max(widestRow_, row);
            widestFileColumn_ = std::max(widestFileColumn_, field.Column);
        }
        ++row;
        ShowProgress(file);
    }
    GrowOffset(widestFileColumn_);
}

// The cells of a CSV file or a workbook's first sheet: row p is sheet row p;
// column k goes to sheet column k + offset, a later file's first column (its
// stub) dropped as in print files. Numbers are shown in the sheet's decimal
// form (a decimal comma becomes a point); a line end inside a text becomes a
// blank, as a cell holds one line. The cells are placed as they come, and
// the bar moves with the part of the file walked.
void SheetLoader::ReadCells(CellSource& cells, std::int64_t fileBytes, bool later) {
    int lastRow = -1, lastColumn = -1;
    TableCell cell;
    while (cells.Next(cell)) {
        const auto walked = static_cast<std::int64_t>(static_cast<double>(fileBytes) * cells.Walked());
        const int percent = progress_.Update(bytesBefore_ + walked, totalBytes_);
        if (percent >= 0) ui_.SetProgress(sheet_.WindowName(), percent);
        if (cell.Column + columnOffset_ > LargestCellIndex) throw RunTimeError(RunError::Overflow);
        lastRow = std::max(lastRow, cell.Row);
        lastColumn = std::max(lastColumn, cell.Column);
        if (later && cell.Column == 0) continue;
        Place(cell.Row, cell.Column + columnOffset_,
              cell.IsNumber ? BlankedDecimal(cell.Value) : TrimBlanks(SingleLine(cell.Text)));
    }
    widestRow_ = std::max(widestRow_, lastRow);
    widestFileColumn_ = std::max(lastColumn, 0);
    GrowOffset(widestFileColumn_);
}

// The header sizes the sheet; item j of a tuple is sheet column offset + j,
// and a later file's stub items are read and dropped.
void SheetLoader::ReadDif(InputFile& file, const std::string& name, bool later) {
    DifReader reader(file, name);
    DifHeader header;
    try {
        reader.ReadHeader(header);
    } catch (const RefusedFileError& refusal) {
        throw DifRefusal{refusal.what(), header};
    }
    const int lastColumn = header.Vectors + columnOffset_ - 1;
    if (lastColumn > LargestCellIndex) throw RunTimeError(RunError::Overflow);
    Reach(header.Tuples - 1, lastColumn);
    DifItem item;
    int widestRead = 0;
    while (reader.Next(item)) {
        if (item.Kind != DifItemKind::BeginRow && (!later || item.Column != 0)) {
            const int column = item.Column + columnOffset_;
            if (column > LargestCellIndex) throw RunTimeError(RunError::Overflow);
            Place(item.Row, column, item.Kind == DifItemKind::String ? item.Text : BlankedDecimal(item.Value));
        }
        if (item.Kind != DifItemKind::BeginRow) widestRead = std::max(widestRead, item.Column);
        ShowProgress(file);
    }
    // Rows and columns beyond what the header announced are kept as well.
    widestRow_ = std::max({widestRow_, header.Tuples - 1, reader.Row()});
    GrowOffset(std::max(header.Vectors - 1, widestRead));
}

// True when a later worksheet carries no stub column: a number lies in its
// column 0 below the headings row. The second to ninth files of a series
// written here are such files; their column 0 holds the next sheet column.
bool HasNoStubColumn(const std::string& name) {
    InputFile file(SystemPath(name));
    Wk1Reader reader(file, name);
    Wk1Record record;
    while (reader.Next(record)) {
        if (Wk1CarriesCell(record.Opcode) && record.Opcode != Wk1Opcode::Label && record.Cell.Column == 0 &&
            record.Cell.Row > 0)
            return true;
    }
    return false;
}

// Numbers go to their cells; labels only as headings (row 0) or stubs
// (column 0, always the sheet's stub column); labels inside the data are
// dropped, and so are a later file's numbers and corner in its stub column.
// A later file without a stub column continues right after the previous file.
void SheetLoader::ReadWk1(InputFile& file, const std::string& name, bool later) {
    const bool stubless = later && HasNoStubColumn(name);
    const int offset = columnOffset_ + (stubless ? 1 : 0);
    const bool hasStubs = !stubless;
    Wk1Reader reader(file, name);
    Wk1Record record;
    while (reader.Next(record)) {
        if (Wk1CarriesCell(record.Opcode)) {
            const int row = record.Cell.Row;
            const int fileColumn = record.Cell.Column;
            const int column = fileColumn + offset;
            if (column > LargestCellIndex) throw RunTimeError(RunError::Overflow);
            const bool stub = hasStubs && fileColumn == 0;
            const bool laterStub = later && stub;
            switch (record.Opcode) {
            case Wk1Opcode::Integer:
                if (!laterStub) Place(row, column, BlankedDecimal(record.Value));
                break;
            case Wk1Opcode::Number:
            case Wk1Opcode::Formula:
                // Lotus keeps ERR and NA results as NaN: no number to show.
                if (!laterStub && std::isfinite(record.Value))
                    Place(row, column, sheet::FormatWithPicture(record.Value, std::string()));
                break;
            case Wk1Opcode::Label:
                if (row == 0 && !laterStub) Place(0, column, TrimBlanks(record.Text));
                if (stub) Place(row, 0, TrimBlanks(record.Text));
                break;
            default: break;
            }
            widestRow_ = std::max(widestRow_, row);
            widestFileColumn_ = std::max(widestFileColumn_, fileColumn);
        }
        ShowProgress(file);
    }
    GrowOffset(widestFileColumn_ + (stubless ? 1 : 0));
}

}  // namespace

SheetLoadResult LoadSheetFiles(sheet::Sheet& sheet, Store& store, UserInterface& ui, sheet::SpreadsheetState& shared) {
    return SheetLoader(sheet, store, ui).Run(shared);
}

void FitSheetColumns(sheet::Sheet& sheet, const Store& store) {
    sheet::Grid& grid = sheet.Grid1();
    const int width = sheet.TextWidth(store.FormatPicture.empty() ? WidestGeneralNumber : store.FormatPicture);
    grid.SetColWidth(0, sheet.TextWidth(std::to_string(grid.Rows())) + NumberingMargin);
    grid.SetFixedAlignment(0, sheet::Align::Center);
    for (int c = 1; c < grid.FixedCols(); ++c) {
        grid.SetColWidth(c, width);
        grid.SetFixedAlignment(c, sheet::Align::Left);
    }
    for (int c = std::max(grid.FixedCols(), 1); c < grid.Cols(); ++c) {
        grid.SetColWidth(c, width);
        grid.SetFixedAlignment(c, sheet::Align::Center);
        grid.SetColAlignment(c, sheet::Align::Right);
    }
    sheet.NumberHeadings();
}

}  // namespace opt
