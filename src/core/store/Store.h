// The process-wide problem store: what the user asked for (RunSettings), the
// three problem arrays and the run-control words through which GO, the reader,
// the solvers, the translator and the writers hand a problem along.
//
// One Store lives for the whole process; each module receives it by reference
// together with the UserInterface it talks to the user through.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "store/DataMatrix.h"
#include "store/MessageTexts.h"
#include "store/PlaneProgram.h"
#include "store/ResultsTable.h"

namespace opt {

// 1 standard linear program, 2 assignment, 3 transportation; negative while
// the setup form is in file-translation mode.
using ProblemKind = std::int16_t;
namespace Kind {
constexpr ProblemKind LinearProgram = 1;
constexpr ProblemKind Assignment = 2;
constexpr ProblemKind Transportation = 3;
}  // namespace Kind

// Labels are exactly 16 characters: cut, or padded with blanks on the right.
constexpr std::size_t LabelWidth = 16;
using Label = std::string;
Label MakeLabel(const std::string& text);
// A label the reader never set: 16 characters of code 0.
Label UnsetLabel();

// The counts of a linear program's constraint groups and its sense, as the
// spreadsheet's save as MPS or LP takes them from the user.
struct SheetLpCounts {
    int Less = 0;
    int Equal = 0;
    int Greater = 0;
    bool Maximise = false;
};

struct RunSettings {
    ProblemKind Kind = 1;
    std::int16_t Sense = 1;  // -1 maximise, +1 minimise
    std::int16_t LessCount = 0;
    std::int16_t EqualCount = 0;
    std::int16_t GreaterCount = 0;
    std::int16_t VarCount = 0;
    std::int16_t RowCount = 0;
    std::int16_t ColCount = 0;
    double Tolerance = 0.000001;
    std::array<std::string, 4> InputFiles;
    std::int16_t LastInput = -1;
    std::string OutputPath;
    std::string ReportPath;
    bool ToTextFile = true;
    bool ToPrintFile = false;
    bool ToDifFile = false;
    bool ToCsvFile = false;
    bool ToXlsxFile = false;
    bool ToOdsFile = false;
    bool ToMpsFile = false;  // translation only: the linear program as free MPS
    bool ToLpFile = false;   // translation only: the linear program as an LP file
    // The spreadsheet's save of its sheet as a linear program in free MPS
    // and as an LP file, with the counts that the sheet does not show.
    bool ToSheetMpsFile = false;
    bool ToSheetLpFile = false;
    SheetLpCounts SheetLp;
    bool ToScreen = false;
    // Sensitivity ranges and the solution check in the reports.
    bool Ranges = false;
};

inline const std::string TooLargeMessage = "The problem is too large for the available memory.";

// How the last solver run ended. GO sets None when a run starts; the solvers
// set the rest.
// Refused: the solver refused the data or their size with a message.
// IterationLimit: the run reached the most iterations it was allowed.
// Unverified: no answer of a linear program could be verified against its data.
enum class RunOutcome { None, Optimal, Infeasible, Unbounded, Aborted, Refused, Failed, IterationLimit, Unverified };

// How a linear program's verdict was verified against its data.
enum class VerifiedBy { Nothing, ExactArithmetic, ExtendedPrecision };

// Solver options beyond the setup window's controls.
struct SolverOptions {
    // The most iterations a linear program may take before the run stops
    // without a solution (0: no limit). For the batch tool, which has no Abort.
    std::int64_t IterationLimit = 0;
    // Linear programs: solve by the written pivoting rules alone, without
    // first trying the fast path (the setup window's Options > "Follow the
    // written pivoting rules", optsolve --written-path).
    bool WrittenPathOnly = false;
    // Linear programs: the threads that share the dense loops of the
    // iterations (0: every hardware thread; optsolve --threads). The answer
    // is the same bit for bit with any number.
    int Threads = 0;
    // The least work (multiply-adds) of a loop that is split over the
    // threads; smaller loops run on one. Tests lower it to split every loop.
    std::size_t ParallelWorkMinimum = 32768;
};

// Seconds spent by the last run in reading, solving and writing its files.
struct RunTimes {
    double Read = 0;
    double Solve = 0;
    double Write = 0;
};

// The drive-change record kept from a disk-full recovery to the Drive change dialog.
// Folder is the volume root cut off the output path, Remainder what was left
// of the path, DriveText " in drive " and the volume.
struct DriveChangeRecord {
    std::string Folder;
    std::string DriveText;
    std::string Remainder;
};

struct Store {
    RunSettings Run;

    // Problem arrays: DataMatrix rows 0..RowCount+1 by columns 0..VarCount+1,
    // RowLabels 0..RowCount+1, ColumnLabels 0..VarCount+1.
    DataMatrix Data;
    std::vector<Label> RowLabels;
    std::vector<Label> ColumnLabels;

    // Run-control words.
    std::int16_t StatusCode = 0;
    bool AbortRequest = false;
    std::int16_t LastAnswer = 0;
    std::string MessageTitle = "OPT - Error";
    std::string ActiveWindow = "SetupForm";
    std::string SetupCaption = "Linear Programming";
    std::string InputDir;
    std::string OutputDir;
    std::int16_t RhsShifted = 0;

    // The application folder (the working folder at start-up), without a trailing slash.
    std::string AppFolder;

    // Spreadsheet values the one-time initialisation sets.
    std::int16_t SheetRowCount = 0;
    std::int16_t SheetColCount = 0;
    int Wk1ColumnWidth = 0;
    std::string FormatCode;
    std::string FormatPicture;

    // Output recovery and results windows.
    std::string FailedDrive = "  ";
    DriveChangeRecord DriveChange;
    ResultsTable Results;
    // Set when the disk-error recovery gave up on an output file; GO clears
    // it when a run starts.
    bool OutputAbandoned = false;
    // The list of mounted volumes the recovery finds an output path's volume in.
    std::string MountTable = "/proc/self/mounts";

    // What the last run did: its outcome, the solver's iteration count, and
    // its timings (Write accumulates the writers' protocol).
    RunOutcome LastOutcome = RunOutcome::None;
    std::int64_t Iterations = 0;
    // Of those, the iterations of a linear program's fast path, and whether
    // the written procedure then ran from the beginning.
    std::int64_t FastPathIterations = 0;
    bool FastPathFellBack = false;
    // How the last linear program's verdict was verified.
    VerifiedBy LastVerification = VerifiedBy::Nothing;
    // The last run's linear program when it has two variables, for its
    // picture (GO clears it when a run starts).
    std::optional<PlaneProgram> Plane;
    RunTimes Times;
    SolverOptions Solver;

    bool Initialised = false;

    // One-time initialisation; later calls do nothing. `appFolder` is the
    // application folder, normally the working folder at start-up.
    void Initialise(const std::string& appFolder);

    // Allocates the three problem arrays for the current RowCount and VarCount,
    // all elements zero and all labels unset. On failure nothing stays
    // allocated and false is returned; nothing is thrown.
    bool AllocateProblem();
    // Allocates square arrays with indices 0..size (the size estimate's probe).
    bool AllocateSquare(int size);
    void ReleaseProblem();
};

}  // namespace opt
