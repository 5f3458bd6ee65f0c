/*
 * Clears the busy state for whichever ending the run had, then records that ending as the store's
 * outcome.
 */
#include "solvers/common/RunEnding.h"

namespace opt {

void FinishRun(Store& store, UserInterface& ui, RunEnding ending, const std::function<void()>& announce) {
    ui.SetBusy(false);
    if (ending == RunEnding::Refused || ending == RunEnding::Faulted) {
        store.StatusCode = -1;
        store.LastOutcome = ending == RunEnding::Refused ? RunOutcome::Refused : RunOutcome::Failed;
        return;
    }
    ui.SetCaption("SetupForm", store.SetupCaption);
    switch (ending) {
    case RunEnding::Solved:
        announce();
        store.LastOutcome = RunOutcome::Optimal;
        break;
    case RunEnding::Aborted: store.LastOutcome = RunOutcome::Aborted; break;
    // WritingAbandoned lands here with StatusCode already -1, so only the outcome is left to set.
    default: store.LastOutcome = RunOutcome::Failed; break;
    }
}

}  // namespace opt
