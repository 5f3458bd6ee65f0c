// GO: the setup form's button `butOK`. It copies the form into RunSettings,
// checks the numbers and the file names in a fixed order, sizes the problem
// arrays, has the reader fill them and hands them to one solver or to the
// file translator, then tidies up whatever happened.
//
// While a solver or the translator runs the button reads "Abort"; a press then
// re-enters PressGo (from inside ui.ProcessEvents()) and only sets
// AbortRequest, which the running solver polls.
#pragma once

#include "run/SetupFormState.h"
#include "store/Store.h"
#include "store/UserInterface.h"

namespace opt {

// How one press of GO ended.
enum class GoEnd {
    AbortRequested,  // the press came during a run: AbortRequest is set
    Ignored,         // the press came while the run was still reading its files
    Refused,         // a check refused the run (its message was shown)
    ReadFailed,      // the reader failed; the size controls may have been fitted
    Finished,        // the solver or translator returned with StatusCode 0
    Failed,          // the solver or translator returned with a failure
};

// The press handler. Every refusal shows its message, moves the focus on
// store.ActiveWindow, and leaves the form idle. The window may ignore the
// result; the batch tool turns it into its exit status.
GoEnd PressGo(Store& store, UserInterface& ui, SetupFormState& form);

}  // namespace opt
