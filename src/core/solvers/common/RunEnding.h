// How a transportation or assignment run ended, and the tidy-up every ending
// needs: the normal pointer, the setup caption back, the closing message at a
// solution, and the outcome the batch tool reads.
#pragma once

#include <functional>

#include "store/Store.h"
#include "store/UserInterface.h"

namespace opt {

enum class RunEnding {
    Solved,            // report written
    Aborted,           // Abort pressed
    Refused,           // the data (or their size) were refused
    Faulted,           // the run stopped at an alarm
    WritingAbandoned,  // the user gave up on a write error (StatusCode is -1 already)
};

// `announce` shows the closing message of a solved run.
void FinishRun(Store& store, UserInterface& ui, RunEnding ending, const std::function<void()>& announce);

}  // namespace opt
