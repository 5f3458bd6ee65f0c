#include "run/Go.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <new>
#include <stdexcept>

#include "io/FileChecks.h"
#include "io/FileIo.h"
#include "io/FileNames.h"
#include "io/OutputFiles.h"
#include "problemfiles/ProblemReader.h"
#include "problemfiles/Translation.h"
#include "run/MpsSetup.h"
#include "solvers/common/Solvers.h"
#include "store/RunErrors.h"

namespace opt {

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The numeric value of a number box, rounded to a count (never negative).
std::int16_t CountOf(const std::string& text) {
    const double value = std::nearbyint(NumericValue(text));
    return static_cast<std::int16_t>(std::clamp(value, 0.0, 32767.0));
}

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Shows a refusal and moves the focus (none when `control` is empty).
void Refuse(Store& store, UserInterface& ui, const std::string& text, const std::string& title, Icon icon,
            const std::string& control) {
    ui.Message(text, title, icon);
    if (!control.empty()) ui.Focus(store.ActiveWindow, control);
}

const std::string InputError = "OPT - Input Error";
const std::string FileError = "OPT - File Error";
const std::string SizeError = "OPT - Size Error";

// Steps 3 to 11: counts, tolerance and the compacted input list.
bool CheckCountsAndInputs(Store& store, UserInterface& ui, SetupFormState& form) {
    RunSettings& run = store.Run;
    // The counts come from a model file only once it has passed the input
    // checks: a missing file gets their message, not one about the counts.
    if (const int box = MpsCountsBox(store, form); box >= 0) {
        run.InputFiles[static_cast<std::size_t>(box)] = Trim(form.txtInput[static_cast<std::size_t>(box)]);
        CheckFileName(store, ui, box);
        if (store.StatusCode != 0) return false;
    }
    if (!TakeCountsFromModelFile(store, ui, form)) return false;
    run.Sense = form.Maximize ? -1 : 1;
    run.ToScreen = form.Check3;
    CheckResultsLimit(store, ui);

    run.LessCount = CountOf(form.txtLess);
    run.EqualCount = CountOf(form.txtEqual);
    run.GreaterCount = CountOf(form.txtGreater);
    run.VarCount = CountOf(form.txtVars);
    if (run.VarCount <= 1) {
        Refuse(store, ui, "Too few variables", InputError, Icon::Warning, "txtVars");
        return false;
    }
    const int kind = std::abs(run.Kind);
    if (kind == Kind::Assignment) run.LessCount = run.VarCount;
    if (kind != Kind::LinearProgram) run.EqualCount = run.GreaterCount = 0;
    if (run.LessCount == 0 && run.EqualCount == 0 && run.GreaterCount == 0) {
        Refuse(store, ui, "Indicate the type and number of constraints", InputError, Icon::Warning, "txtLess");
        return false;
    }
    run.Tolerance = NumericValue(form.txtTolerance);

    run.LastInput = -1;
    for (std::size_t i = 0; i < 4; ++i) {
        run.InputFiles[i] = Trim(form.txtInput[i]);
        if (!run.InputFiles[i].empty()) ++run.LastInput;
    }
    CompactInputList(store);
    form.txtInput = run.InputFiles;
    form.Show();
    if (run.LastInput == -1) {
        ui.Beep();
        Refuse(store, ui, "Enter input-file name(s).", FileError, Icon::Warning, FileBoxName(0));
        return false;
    }
    return true;
}

// Steps 12 to 15: the input files, their endings and the output type.
bool CheckInputFiles(Store& store, UserInterface& ui, const SetupFormState& form) {
    RunSettings& run = store.Run;
    for (int slot = 0; slot <= run.LastInput; ++slot) {
        CheckFileName(store, ui, slot);
        if (store.StatusCode != 0) return false;
    }
    const std::string ending = LastThreeUpper(WithoutCompression(run.InputFiles[0]));
    for (int slot = 1; slot <= run.LastInput; ++slot) {
        if (LastThreeUpper(WithoutCompression(run.InputFiles[static_cast<std::size_t>(slot)])) != ending) {
            ui.Message("Can not mix input files of *.WK1 and *.TXT types.", FileError, Icon::Warning);
            FocusFileBox(store, ui, slot);
            return false;
        }
    }
    const bool mps = run.Kind < 0 && form.MpsOutput;
    const bool lp = run.Kind < 0 && form.LpOutput;
    if (run.Kind < 0 && ((ending == "TXT" && form.Check1) || (ending == "WK1" && form.Check2) || (ending == "MPS" && mps) ||
                         (ending == ".LP" && lp))) {
        ui.Message("No conversion is necessary when input and output files are of the same type.",
                   "QUORIN - Conversion error", Icon::Warning);
        return false;
    }
    if (mps && run.Kind != -Kind::LinearProgram) {
        ui.Message("MPS files hold linear programs: choose Standard LP to translate to MPS.", "QUORIN - Conversion error",
                   Icon::Warning);
        return false;
    }
    if (lp && run.Kind != -Kind::LinearProgram) {
        ui.Message("LP files hold linear programs: choose Standard LP to translate to LP.", "QUORIN - Conversion error",
                   Icon::Warning);
        return false;
    }
    if (!form.Check1 && !form.Check2 && !mps && !lp) {
        Refuse(store, ui, "Choose output file type", FileError, Icon::Warning, "Check1");
        return false;
    }
    return true;
}

// An output name that reaches one of the input files (however named) would
// replace the data before they are read: refused before the replace question.
bool OutputIsAnInput(Store& store, UserInterface& ui) {
    const RunSettings& run = store.Run;
    const std::string output = CompletedPath(store, run.OutputPath);
    for (int slot = 0; slot <= run.LastInput; ++slot) {
        const std::string& input = run.InputFiles[static_cast<std::size_t>(slot)];
        if (!SameFile(output, input)) continue;
        std::string text = "The output file " + output + " is also an input file";
        if (input != output) text += " (" + input + ")";
        Refuse(store, ui, text + "." + CR + "Choose another output name.", FileError, Icon::Warning, FileBoxName(-1));
        store.StatusCode = -1;
        return true;
    }
    return false;
}

// Checks OutputPath with `extension`; false when refused or not to be replaced.
bool CheckOutputName(Store& store, UserInterface& ui, const std::string& extension) {
    StripExtension(store);
    store.Run.OutputPath += extension;
    if (OutputIsAnInput(store, ui)) return false;
    CheckFileName(store, ui, -1);
    return store.StatusCode == 0 && store.LastAnswer != Answer::No && store.LastAnswer != Answer::Cancel;
}

// Steps 16 to 19: the output switches and names.
bool CheckOutputFiles(Store& store, UserInterface& ui, SetupFormState& form) {
    RunSettings& run = store.Run;
    const bool solvesWithRows = run.Kind == Kind::LinearProgram || run.Kind == Kind::Transportation;
    if (solvesWithRows && run.LessCount + run.EqualCount + run.GreaterCount + run.VarCount > 8190) {
        // Such problems get only the text report.
        form.Check2 = false;
        form.Check1 = true;
        form.Show();
    }
    run.ToPrintFile = form.Check2;
    run.ToTextFile = form.Check1;
    run.ToMpsFile = run.Kind < 0 && form.MpsOutput;
    run.ToLpFile = run.Kind < 0 && form.LpOutput;
    run.Ranges = form.CheckRanges;
    store.Solver.WrittenPathOnly = form.WrittenPivotingRules;
    run.OutputPath = Trim(form.txtOutput);
    if (run.OutputPath.empty()) {
        Refuse(store, ui, "Enter an output-file name.", FileError, Icon::Warning, "txtOutput");
        return false;
    }
    // A translation writes its worksheets in place of the print file, so the
    // replace question asks about the worksheet it is about to overwrite.
    const std::string printExtension = run.Kind < 0 ? ".wk1" : ".prn";
    if (run.ToPrintFile && !CheckOutputName(store, ui, printExtension)) return false;
    if (run.ToTextFile && !CheckOutputName(store, ui, ".txt")) return false;
    if (run.ToMpsFile && !CheckOutputName(store, ui, ".mps")) return false;
    if (run.ToLpFile && !CheckOutputName(store, ui, ".lp")) return false;
    run.ReportPath = run.OutputPath;
    store.StatusCode = 0;
    return true;
}

// Steps 20 to 22: size limits, dimensions and the problem arrays.
bool SizeProblem(Store& store, UserInterface& ui, const SetupFormState& form) {
    RunSettings& run = store.Run;
    const int constraints = run.LessCount + run.EqualCount + run.GreaterCount;
    bool tooLarge = constraints + 1 >= 32767;
    if (!tooLarge) {
        const int rows = constraints + 1;
        run.RowCount = static_cast<std::int16_t>(rows);
        switch (std::abs(run.Kind)) {
        case Kind::LinearProgram: tooLarge = rows + run.VarCount + run.GreaterCount > 32766; break;
        case Kind::Assignment: tooLarge = run.VarCount > form.hsbVars.Max; break;
        default: tooLarge = rows + run.VarCount + 1 > 32766; break;
        }
    }
    if (tooLarge) {
        ui.Message("Too many constraints.", SizeError, Icon::Critical);
        return false;
    }
    if (std::abs(run.Kind) == Kind::Assignment) {
        run.RowCount = run.VarCount;
        run.ColCount = run.VarCount;
    } else {
        run.ColCount = static_cast<std::int16_t>(run.VarCount + 1);
    }
    if (!store.AllocateProblem()) {
        store.ReleaseProblem();
        store.StatusCode = -1;
        Refuse(store, ui, TooLargeMessage, SizeError, Icon::Critical, form.LessVisible ? "txtLess" : "");
        return false;
    }
    return true;
}

// Step 25: offers to fit the size controls to the counts the reader found.
void OfferFittedSizes(UserInterface& ui, SetupFormState& form, ProblemKind kind, const FoundSize& found) {
    const ScrollBarState& less = form.hsbLess;
    const ScrollBarState& vars = form.hsbVars;
    switch (std::abs(kind)) {
    case Kind::LinearProgram:
        if (CheckFileSize(ui, found.Rows, found.Columns, less.Min, vars.Min + 1,
                          less.Max + form.hsbEqual.Max + form.hsbGreater.Max, vars.Max + 1))
            SetSizeBar(form.txtVars, form.hsbVars, found.Columns - 1);
        break;
    case Kind::Assignment:
        if (CheckFileSize(ui, found.Rows, found.Columns, vars.Min, vars.Min, vars.Max, vars.Max))
            SetSizeBar(form.txtVars, form.hsbVars, found.Columns);
        break;
    default:
        if (CheckFileSize(ui, found.Rows, found.Columns, less.Min, vars.Min + 1, less.Max, vars.Max + 1)) {
            SetSizeBar(form.txtLess, form.hsbLess, found.Rows - 1);
            SetSizeBar(form.txtVars, form.hsbVars, found.Columns - 1);
        }
        break;
    }
    form.Show();
}

// Step 26: the solver or, in translation mode, the translator.
void Dispatch(Store& store, UserInterface& ui, SetupFormState& form) {
    form.GoCaption = "Abort";
    form.Show();
    const auto start = Clock::now();
    const double writeBefore = store.Times.Write;
    switch (store.Run.Kind) {
    case Kind::LinearProgram: SolveLinearProgram(store, ui); break;
    case Kind::Assignment: SolveAssignment(store, ui); break;
    case Kind::Transportation: SolveTransportation(store, ui); break;
    default:
        TranslateProblemFiles(store, ui);
        form.txtOutput.clear();
        LeaveTranslationMode(store, form);
        break;
    }
    store.Times.Solve = std::max(0.0, SecondsSince(start) - (store.Times.Write - writeBefore));
}

// Steps 23 to 26, with anything unexpected reported instead of escaping the
// button's handler.
GoEnd ReadAndRun(Store& store, UserInterface& ui, SetupFormState& form) {
    try {
        for (int k = 1; k <= 7; ++k) form.Frame(k) = false;
        form.Show();
        ui.ProcessEvents();

        FoundSize found;
        const auto start = Clock::now();
        ReadProblemData(store, ui, found);
        store.Times.Read = SecondsSince(start);
        if (store.StatusCode == -1) {
            // Sizes are offered only for a shortfall: after a read error
            // its message stands alone.
            if (found.Checked) OfferFittedSizes(ui, form, store.Run.Kind, found);
            return GoEnd::ReadFailed;
        }
        Dispatch(store, ui, form);
        return store.StatusCode == 0 ? GoEnd::Finished : GoEnd::Failed;
    } catch (const std::bad_alloc&) {
        ui.SetBusy(false);
        ui.Message(TooLargeMessage, SizeError, Icon::Critical);
        store.LastOutcome = RunOutcome::Refused;
        return GoEnd::Failed;
    } catch (const RunTimeError& error) {
        ui.SetBusy(false);
        ui.Message(RunErrorDescription(error.Number()), store.MessageTitle, Icon::Critical);
    } catch (const std::exception&) {
        // Any other failure: the run stops with the generic error text, and
        // the tidy-up still returns the form to idle.
        ui.SetBusy(false);
        ui.Message(RunErrorDescription(0), store.MessageTitle, Icon::Critical);
    }
    store.LastOutcome = RunOutcome::Failed;
    return GoEnd::Failed;
}

// Step 27, on every way out of a run.
void TidyUp(Store& store, UserInterface& ui, SetupFormState& form) {
    store.StatusCode = 0;
    store.ReleaseProblem();
    for (int k = 1; k <= 4; ++k) form.Frame(k) = true;
    // A translation that stopped before it ran leaves the form in translation
    // mode, whose type, objective and tolerance frames stay disabled.
    const bool translating = store.Run.Kind < 0;
    form.Frame(5) = !translating && std::abs(store.Run.Kind) < 3;
    form.Frame(6) = !translating;
    form.Frame(7) = !translating;
    form.Caption = translating ? "File Translation" : store.SetupCaption;
    ui.SetCaption("SetupForm", form.Caption);
    form.GoCaption = "GO";
    form.Running = false;
    form.Show();
}

}  // namespace

GoEnd PressGo(Store& store, UserInterface& ui, SetupFormState& form) {
    // A press while the run still reads its files (the button has not yet
    // turned into "Abort") must not start a second run over the same arrays.
    if (form.Running && form.GoCaption != "Abort") return GoEnd::Ignored;
    store.LastAnswer = 0;
    store.StatusCode = 0;
    if (form.GoCaption == "Abort") {
        store.AbortRequest = true;
        return GoEnd::AbortRequested;
    }
    store.AbortRequest = false;

    if (!CheckCountsAndInputs(store, ui, form) || !CheckInputFiles(store, ui, form) ||
        !CheckOutputFiles(store, ui, form) || !SizeProblem(store, ui, form))
        return GoEnd::Refused;

    store.LastOutcome = RunOutcome::None;
    store.Iterations = 0;
    store.Plane.reset();
    store.OutputAbandoned = false;
    store.Times = RunTimes{};
    form.Running = true;
    const GoEnd end = ReadAndRun(store, ui, form);
    TidyUp(store, ui, form);
    return end;
}

}  // namespace opt
