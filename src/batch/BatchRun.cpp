/*
 * Carries out one batch job: fills a store and a setup form from the options, presses GO on them,
 * and turns the end of the run into an exit status. The statistics, the status and the picture are
 * all taken from the store after the last press, so they describe a second run when there was one.
 * The picture comes last because it can still change the status.
 */
#include "BatchRun.h"

#include <cstdio>
#include <filesystem>
#include <ostream>

#include "TerminalUi.h"
#include "graph/PlaneSvg.h"
#include "io/FileIo.h"

namespace opt::batch {

// A refusal or failed read decides the status at once, without a look at the outcome in the store.
int ExitStatusOf(GoEnd end, const Store& store) {
    switch (end) {
    case GoEnd::Refused:
    case GoEnd::ReadFailed: return ExitStatus::Refused;
    case GoEnd::Finished:
    case GoEnd::Failed: break;
    default: return ExitStatus::OtherStop;
    }
    // Tested before the outcome, so an infeasible problem whose report was given up ends as
    // NotWritten, not Infeasible.
    if (store.OutputAbandoned) return ExitStatus::NotWritten;
    switch (store.LastOutcome) {
    case RunOutcome::Infeasible: return ExitStatus::Infeasible;
    case RunOutcome::Unbounded: return ExitStatus::Unbounded;
    case RunOutcome::Refused: return ExitStatus::Refused;
    case RunOutcome::None:
    case RunOutcome::Optimal: return end == GoEnd::Finished ? ExitStatus::Written : ExitStatus::OtherStop;
    default: return ExitStatus::OtherStop;
    }
}

namespace {

void PrintStats(std::ostream& out, const Store& store) {
    char line[160];
    if (store.Run.Kind == Kind::LinearProgram && store.LastOutcome != RunOutcome::None) {
        std::snprintf(line, sizeof line, "stats: fast-path=%lld fallback=%s",
                      static_cast<long long>(store.FastPathIterations), store.FastPathFellBack ? "yes" : "no");
        out << line << '\n';
        const char* how = store.LastVerification == VerifiedBy::ExactArithmetic      ? "exactly"
                          : store.LastVerification == VerifiedBy::ExtendedPrecision ? "extended"
                                                                                    : "no";
        out << "stats: verified=" << how << '\n';
    }
    // The cast makes the argument match %lld whatever integer type the counter has.
    std::snprintf(line, sizeof line, "stats: read=%.3fs solve=%.3fs write=%.3fs iterations=%lld", store.Times.Read,
                  store.Times.Solve, store.Times.Write, static_cast<long long>(store.Iterations));
    out << line << '\n';
}

// Draws the run's linear program into options.Plot; the exit status after it.
int WritePlot(const BatchOptions& options, const Store& store, std::ostream& messages, int status) {
    // With nothing to draw, an earlier failure keeps its own status; a success becomes Refused,
    // since the picture asked for does not exist.
    if (!store.Plane) {
        // The solver did not start, or the program does not have two variables.
        if (status != ExitStatus::Written) return status;
        messages << "optsolve: --plot draws linear programs in two variables only; nothing drawn\n";
        return ExitStatus::Refused;
    }
    try {
        WritePlaneSvg(options.Plot, *store.Plane);
    } catch (const RunTimeError& error) {
        // A failed write replaces even a status such as Infeasible, while a picture that was
        // written leaves the status alone.
        messages << "optsolve: cannot write the picture " << options.Plot << ": " << error.what() << '\n';
        return ExitStatus::NotWritten;
    }
    return status;
}

}  // namespace

int RunBatch(const BatchOptions& options, std::ostream& messages, std::ostream& reports, bool progressLine) {
    Store store;
    std::error_code error;
    // This overload reports failure through `error` instead of throwing, and the path is then
    // empty.
    store.Initialise(std::filesystem::current_path(error).string());
    SetupFormState form;
    FillSetupForm(options, store, form);
    store.Solver.IterationLimit = options.MaxIterations;
    store.Solver.Threads = options.Threads;
    TerminalUi ui(messages, reports, progressLine);
    ui.ReplaceFiles = options.Replace;

    // The comma keeps different pairs apart: 1 and 23 give "1,23", 12 and 3 give "12,3".
    const auto sizes = [&form] { return form.txtLess + "," + form.txtVars; };
    const std::string sizesGiven = sizes();
    GoEnd end = PressGo(store, ui, form);
    // Runs again just when the first press changed the size boxes, as the same sizes would meet
    // the same files. It is tried once, and the second end stands whatever it is.
    if (end == GoEnd::ReadFailed && options.Fit && sizes() != sizesGiven) {
        ui.ClearProgressLine();
        messages << "optsolve: running again with the sizes found in the files (--less " << form.txtLess
                 << " --vars " << form.txtVars << ")\n";
        end = PressGo(store, ui, form);
    }
    ui.ClearProgressLine();
    if (options.Stats) PrintStats(messages, store);
    const int status = ExitStatusOf(end, store);
    return options.Plot.empty() ? status : WritePlot(options, store, messages, status);
}

}  // namespace opt::batch
