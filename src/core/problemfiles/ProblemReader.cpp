#include "problemfiles/ProblemReader.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>

#include "datafiles/CellFiles.h"
#include "datafiles/DataFileError.h"
#include "datafiles/DataFileKind.h"
#include "datafiles/DecimalText.h"
#include "datafiles/DifFile.h"
#include "datafiles/TextDataFile.h"
#include "datafiles/Wk1File.h"
#include "io/FileIo.h"
#include "io/FileNames.h"
#include "problemfiles/MpsProblem.h"
#include "store/Progress.h"
#include "store/RunErrors.h"

namespace opt {

namespace {

const char* const SetupWindow = "SetupForm";

// The widest row and the column offset the data must reach to fill the
// declared sizes.
struct DeclaredReach {
    int Rows = 0;
    int Columns = 0;
};

DeclaredReach ReachOf(const RunSettings& run) {
    switch (std::abs(run.Kind)) {
    case Kind::LinearProgram:
    case Kind::Transportation: return {run.LessCount + run.EqualCount + run.GreaterCount + 1, run.VarCount + 1};
    case Kind::Assignment: return {run.VarCount, run.VarCount};
    default: return {};
    }
}

bool Fills(const RunSettings& run, int widestRow, int columnOffset) {
    const DeclaredReach reach = ReachOf(run);
    return widestRow >= reach.Rows && columnOffset >= reach.Columns;
}

// The data-error message of the checks against the declared sizes; empty
// when the data fill them.
std::string ConsistencyMessage(const RunSettings& run, int widestRow, int columnOffset) {
    const DeclaredReach reach = ReachOf(run);
    std::string message;
    switch (std::abs(run.Kind)) {
    case Kind::LinearProgram:
    case Kind::Transportation:
        if (widestRow < reach.Rows)
            message = "Data are inconsistent with the indicated constraints." + CR2 + "Found" +
                      SignedNumberText(widestRow - 1) + " constraint rows." + CR2;
        if (columnOffset < reach.Columns) {
            message += "Data are inconsistent with the indicated ";
            if (std::abs(run.Kind) == Kind::LinearProgram)
                message += "variable number." + CR2 + "Found" + SignedNumberText(columnOffset - 1) + " variables.";
            else
                message += "number of sinks." + CR2 + "Found" + SignedNumberText(columnOffset - 1) + " sinks.";
        }
        break;
    case Kind::Assignment:
        if (widestRow < reach.Rows) message = "The assignment data matrix is not square." + CR;
        if (columnOffset < reach.Columns)
            message += "Data are inconsistent with the indicated number of assignments. Found" +
                       SignedNumberText(columnOffset) + ".";
        break;
    default: break;
    }
    return message;
}

// One call of ReadProblemData: the working state and the three branches.
class ProblemDataReader {
public:
    ProblemDataReader(Store& store, UserInterface& ui) : store_(store), ui_(ui) {}

    void Run(FoundSize& found);

private:
    void ReadFile(int index, const std::string& name);
    void ReadText(const std::string& name);
    void ReadDif(const std::string& name);
    void ReadWk1(const std::string& name, bool firstFile);
    void ReadCells(CellSource& cells, const std::string& name, bool firstFile, bool lastFile);
    std::string PlaceCell(const TableCell& cell, const std::string& name, bool firstFile);
    void ReadModel(const std::string& name);
    void GrowOffset(int columns);
    void ShowProgress(const InputFile& file);
    void Fail(const std::string& text, const std::string& title, Icon icon);

    // A cell the store can hold: within the accept bounds and the arrays.
    bool Accepts(int row, int column) const {
        const RunSettings& run = store_.Run;
        return row >= 0 && column >= 0 && row <= run.RowCount && column <= run.VarCount + 1 &&
               row < store_.Data.Rows() && column < store_.Data.Cols() &&
               static_cast<std::size_t>(row) < store_.RowLabels.size() &&
               static_cast<std::size_t>(column) < store_.ColumnLabels.size();
    }

    Store& store_;
    UserInterface& ui_;
    int columnOffset_ = 0;
    int widestRow_ = 0;
    int widestFileColumn_ = 0;
    std::int64_t totalBytes_ = 0;
    std::int64_t bytesBefore_ = 0;
    ProgressRule progress_;
    SparseColumns placed_;
};

void ProblemDataReader::Run(FoundSize& found) {
    const RunSettings& run = store_.Run;
    ui_.SetBusy(true);
    for (int i = 0; i <= run.LastInput; ++i) totalBytes_ += FileLength(run.InputFiles[i]);
    ui_.SetProgress(SetupWindow, 0);
    for (int i = 0; i <= run.LastInput; ++i) {
        const std::string& name = run.InputFiles[i];
        ui_.SetCaption(SetupWindow, "Reading " + name + "...");
        try {
            ReadFile(i, name);
        } catch (const RefusedFileError& refusal) {
            Fail(refusal.what(), DataFileKindOf(name) == DataFileKind::Dif ? "QUORIN - File Error 1" : "OPT - File Error",
                 Icon::Warning);
            return;
        } catch (const DataFileError& error) {
            Fail(error.what(), store_.MessageTitle, Icon::Critical);
            return;
        } catch (const RunTimeError& error) {
            Fail(ReadErrorText(error, name), store_.MessageTitle, Icon::Critical);
            return;
        } catch (const std::bad_alloc&) {
            Fail(ReadErrorText(RunTimeError(RunError::OutOfMemory), name), store_.MessageTitle, Icon::Critical);
            return;
        }
        bytesBefore_ += FileLength(name);
    }
    ui_.SetProgress(store_.ActiveWindow, 100);
    const std::string message = ConsistencyMessage(run, widestRow_, columnOffset_);
    if (!message.empty()) store_.StatusCode = -1;
    ui_.SetProgress(SetupWindow, -1);
    if (!message.empty()) ui_.Message(message, "OPT - Data Error", Icon::Warning);
    found.Rows = static_cast<std::int16_t>(widestRow_);
    found.Columns = static_cast<std::int16_t>(columnOffset_);
    found.Checked = true;
    found.Placed = std::move(placed_);
    ui_.SetBusy(false);
}

// The read ends early: file closed (by the caller's unwinding), bar hidden,
// pointer restored, the message shown, no checks, results not set.
void ProblemDataReader::Fail(const std::string& text, const std::string& title, Icon icon) {
    store_.StatusCode = -1;
    ui_.SetProgress(SetupWindow, -1);
    ui_.SetBusy(false);
    ui_.Message(text, title, icon);
}

// The codec of the file's kind; a file of no kind the problem reader knows is passed over.
void ProblemDataReader::ReadFile(int index, const std::string& name) {
    const bool firstFile = index == 0;
    switch (DataFileKindOf(name)) {
    case DataFileKind::Text: ReadText(name); break;
    case DataFileKind::Dif: ReadDif(name); break;
    case DataFileKind::Wk1: ReadWk1(name, firstFile); break;
    case DataFileKind::Csv:
    case DataFileKind::Xlsx:
    case DataFileKind::Ods:
        ReadCells(*OpenCellFile(DataFileKindOf(name), name, name), name, firstFile, index == store_.Run.LastInput);
        break;
    case DataFileKind::Mps:
    case DataFileKind::Lp: ReadModel(name); break;
    case DataFileKind::Print:
    case DataFileKind::None: break;
    }
}

void ProblemDataReader::ShowProgress(const InputFile& file) {
    const int percent = progress_.Update(bytesBefore_ + file.Position(), totalBytes_);
    if (percent >= 0) ui_.SetProgress(store_.ActiveWindow, percent);
}

// The column offset grows by a file's widest column; it is a 16-bit count.
void ProblemDataReader::GrowOffset(int columns) {
    columnOffset_ += columns;
    if (columnOffset_ > LargestCellIndex) throw RunTimeError(RunError::Overflow);
}

// Text files carry absolute column numbers: no offset is added, and the
// widest column runs on over every text file of the run.
void ProblemDataReader::ReadText(const std::string& name) {
    InputFile file(name);
    TextDataReader reader(file, name);
    TextCell cell;
    while (reader.Next(cell)) {
        if (Accepts(cell.Row, cell.Column)) {
            if (cell.Row != 0 && cell.Column != 0) {
                try {
                    store_.Data(cell.Row, cell.Column) = LeadingNumber(cell.Text);
                } catch (const RunTimeError& error) {
                    throw DataFileError(ReadErrorText(error, name, reader.LineNumber()));
                }
            } else if (cell.Row != 0) {
                store_.RowLabels[cell.Row] = MakeLabel(TrimBlanks(SingleLine(cell.Text)));
            } else {
                store_.ColumnLabels[cell.Column] = MakeLabel(TrimBlanks(SingleLine(cell.Text)));
            }
        }
        widestRow_ = std::max(widestRow_, cell.Row);
        widestFileColumn_ = std::max(widestFileColumn_, cell.Column);
        ShowProgress(file);
    }
    columnOffset_ = widestFileColumn_;
}

void ProblemDataReader::ReadDif(const std::string& name) {
    InputFile file(name);
    widestFileColumn_ = 0;
    DifReader reader(file, name);
    DifHeader header;
    reader.ReadHeader(header);
    DifItem item;
    while (reader.Next(item)) {
        const int column = item.Column + columnOffset_;
        if (item.Kind == DifItemKind::String && Accepts(item.Row, column)) {
            if (item.Column == 0)
                store_.RowLabels[item.Row] = MakeLabel(TrimBlanks(item.Text));
            else if (item.Row == 0)
                store_.ColumnLabels[column] = MakeLabel(TrimBlanks(item.Text));
        } else if (item.Kind == DifItemKind::Number && item.Row != 0 && item.Column != 0 &&
                   Accepts(item.Row, column)) {
            store_.Data(item.Row, column) = item.Value;
        }
        ShowProgress(file);
    }
    widestRow_ = std::max(widestRow_, reader.Row());
    // An empty last tuple leaves the column index before column 0: no columns.
    widestFileColumn_ = std::max(reader.Column(), 0);
    GrowOffset(widestFileColumn_);
}

void ProblemDataReader::ReadWk1(const std::string& name, bool firstFile) {
    InputFile file(name);
    widestFileColumn_ = 0;
    Wk1Reader reader(file, name);
    Wk1Record record;
    while (reader.Next(record)) {
        if (Wk1CarriesCell(record.Opcode)) {
            const int row = record.Cell.Row;
            const int column = record.Cell.Column + columnOffset_;
            if (record.Opcode == Wk1Opcode::Label) {
                const std::string text = TrimBlanks(record.Text);
                if (row == 0 && record.Cell.Column >= 1) {
                    if (Accepts(row, column)) store_.ColumnLabels[column] = MakeLabel(text);
                } else if (record.Cell.Column == 0 && row >= 1) {
                    if (Accepts(row, 0)) store_.RowLabels[row] = MakeLabel(text);
                } else if (row == 0 && record.Cell.Column == 0 && firstFile && Accepts(0, 0)) {
                    store_.ColumnLabels[0] = MakeLabel(text);  // the corner
                }
            } else if (row >= 1 && record.Cell.Column >= 1 && Accepts(row, column)) {
                // Lotus stores ERR and NA results as NaN: no number for the problem.
                if (!std::isfinite(record.Value))
                    throw DataFileError(ReadErrorText("The cell at row " + std::to_string(row) + ", column " +
                                                          std::to_string(record.Cell.Column) +
                                                          " holds no valid number.",
                                                      name));
                store_.Data(row, column) = record.Value;
            }
            widestRow_ = std::max(widestRow_, row);
            widestFileColumn_ = std::max(widestFileColumn_, static_cast<int>(record.Cell.Column));
        }
        ShowProgress(file);
    }
    GrowOffset(widestFileColumn_);
}

// The cells of a CSV file or workbook, placed as WK1 cells are: the files
// lie side by side, labels in row 0 and column 0 (the corner from the first
// file only), numbers in the data. A text among the data is refused, naming
// its cell: it would otherwise be read as a silent 0. A damaged file is
// reported before such a cell, wherever in the file the damage lies, so the
// cells after a refused one are still read, though no longer placed.
// Once the last file's cells pass the program's rows, with the data filling
// the declared sizes, nothing after them changes the problem: the walk may
// end after that row (a workbook of a few kilobytes may stand for gigabytes
// of cells beyond the program).
void ProblemDataReader::ReadCells(CellSource& cells, const std::string& name, bool firstFile, bool lastFile) {
    const RunSettings& run = store_.Run;
    std::string refusal;
    int lastRow = -1;
    int lastColumn = -1;
    bool ending = false;
    TableCell cell;
    while (cells.Next(cell)) {
        lastRow = std::max(lastRow, cell.Row);
        lastColumn = std::max(lastColumn, cell.Column);
        if (refusal.empty()) refusal = PlaceCell(cell, name, firstFile);
        if (lastFile && !ending && refusal.empty() && cell.Row > run.RowCount &&
            Fills(run, std::max(widestRow_, lastRow), columnOffset_ + std::max(lastColumn, 0))) {
            cells.EndAfterRow(run.RowCount);
            ending = true;
        }
    }
    if (!refusal.empty()) throw DataFileError(refusal);
    widestRow_ = std::max(widestRow_, lastRow);
    widestFileColumn_ = std::max(lastColumn, 0);
    GrowOffset(widestFileColumn_);
}

// One cell of a CSV file or workbook into the store; the message when the
// data cell holds no number, else empty.
std::string ProblemDataReader::PlaceCell(const TableCell& cell, const std::string& name, bool firstFile) {
    const int row = cell.Row;
    const int column = cell.Column + columnOffset_;
    if (row == 0 || cell.Column == 0) {
        const std::string text = MakeLabel(TrimBlanks(SingleLine(cell.Text)));
        if (row == 0 && cell.Column >= 1) {
            if (Accepts(row, column)) store_.ColumnLabels[column] = text;
        } else if (cell.Column == 0 && row >= 1) {
            if (Accepts(row, 0)) store_.RowLabels[row] = text;
        } else if (firstFile && Accepts(0, 0)) {
            store_.ColumnLabels[0] = text;
        }
    } else if (Accepts(row, column)) {
        if (!cell.IsNumber) return CellErrorText("The cell holds \"" + cell.Text + "\", which is not a number.", cell, name);
        if (!std::isfinite(cell.Value)) return CellErrorText("The cell holds no valid number.", cell, name);
        store_.Data(row, column) = cell.Value;
    }
    return "";
}

// An MPS or LP file is a whole linear program: the only input file of a
// linear program's run (or of its translation), placed in standard form.
void ProblemDataReader::ReadModel(const std::string& name) {
    const RunSettings& run = store_.Run;
    const std::string format = DataFileKindOf(name) == DataFileKind::Lp ? "An LP file" : "An MPS file";
    if (std::abs(run.Kind) != Kind::LinearProgram)
        throw DataFileError(ReadErrorText(format + " holds a linear program: choose Standard LP.", name));
    if (run.LastInput > 0)
        throw DataFileError(ReadErrorText(format + " holds a whole linear program: give it as the only input file.", name));
    placed_ = PlaceStandardForm(ReadModelFile(name), store_, name);
    widestRow_ = run.RowCount;
    columnOffset_ = run.VarCount + 1;
}

}  // namespace

void ReadProblemData(Store& store, UserInterface& ui, FoundSize& found) {
    ProblemDataReader(store, ui).Run(found);
}

}  // namespace opt
