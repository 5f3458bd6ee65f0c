// One run of SolveLinearProgram on a test problem, as the path tests compare
// them: outcome, messages, captions, iteration counts and the report files,
// which are read back and removed so that the next run in the same folder
// writes them under the same name (and the reports' own paths agree).
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "LpTestProblems.h"
#include "SolverRun.h"
#include "solvers/common/Solvers.h"

namespace opt::test {

struct PathRun {
    RunOutcome outcome = RunOutcome::None;
    std::vector<Event> messages;
    std::string text, print;
    std::vector<std::string> captions;
    std::vector<SolverStanding> standings;
    std::int64_t iterations = 0, fastIterations = 0;
    bool fellBack = false;
    LpReported reported;  // from the print file, when one was written
};

struct PathOptions {
    bool writtenOnly = false;
    bool ranges = false;
    std::int64_t iterationLimit = 0;
    std::function<void(Store&)> onEvents;  // at each processing of pending events
};

inline PathRun SolveOnPaths(const TempDir& dir, const LpProblem& p, const PathOptions& options) {
    ScopedFixedClock clock;
    Store store;
    RecordingUi ui;
    LoadProblem(store, p, dir.File("run"));
    store.Run.Ranges = options.ranges;
    store.Solver.WrittenPathOnly = options.writtenOnly;
    store.Solver.IterationLimit = options.iterationLimit;
    if (options.onEvents) ui.onProcessEvents = [&] { options.onEvents(store); };
    SolveLinearProgram(store, ui);
    PathRun run;
    run.outcome = store.LastOutcome;
    run.messages = ui.Messages();
    run.captions = ui.Captions("SetupForm");
    run.standings = ui.standings;
    run.iterations = store.Iterations;
    run.fastIterations = store.FastPathIterations;
    run.fellBack = store.FastPathFellBack;
    if (std::filesystem::exists(dir.File("run.prn"))) run.reported = ReadPrintFile(dir.File("run.prn"), p);
    for (auto [name, text] : {std::pair{"run.txt", &run.text}, std::pair{"run.prn", &run.print}}) {
        if (!std::filesystem::exists(dir.File(name))) continue;
        *text = TempDir::Read(dir.File(name));
        std::filesystem::remove(dir.File(name));
    }
    return run;
}

}  // namespace opt::test
