#include "BatchRun.h"

#include <cstdio>
#include <filesystem>
#include <ostream>

#include "TerminalUi.h"

namespace opt::batch {

int ExitStatusOf(GoEnd end, const Store& store) {
    switch (end) {
    case GoEnd::Refused:
    case GoEnd::ReadFailed: return ExitStatus::Refused;
    case GoEnd::Finished:
    case GoEnd::Failed: break;
    default: return ExitStatus::OtherStop;
    }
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
    }
    std::snprintf(line, sizeof line, "stats: read=%.3fs solve=%.3fs write=%.3fs iterations=%lld", store.Times.Read,
                  store.Times.Solve, store.Times.Write, static_cast<long long>(store.Iterations));
    out << line << '\n';
}

}  // namespace

int RunBatch(const BatchOptions& options, std::ostream& messages, std::ostream& reports) {
    Store store;
    std::error_code error;
    store.Initialise(std::filesystem::current_path(error).string());
    SetupFormState form;
    FillSetupForm(options, store, form);
    store.Solver.IterationLimit = options.MaxIterations;
    TerminalUi ui(messages, reports);
    ui.ReplaceFiles = options.Replace;

    const auto sizes = [&form] { return form.txtLess + "," + form.txtVars; };
    const std::string sizesGiven = sizes();
    GoEnd end = PressGo(store, ui, form);
    if (end == GoEnd::ReadFailed && options.Fit && sizes() != sizesGiven) {
        messages << "optsolve: running again with the sizes found in the files (--less " << form.txtLess
                 << " --vars " << form.txtVars << ")\n";
        end = PressGo(store, ui, form);
    }
    if (options.Stats) PrintStats(messages, store);
    return ExitStatusOf(end, store);
}

}  // namespace opt::batch
