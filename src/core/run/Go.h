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
#include "run/Store.h"
#include "run/UserInterface.h"

namespace opt {

// The press handler. Every refusal shows its message, moves the focus on
// store.ActiveWindow, and leaves the form idle.
void PressGo(Store& store, UserInterface& ui, SetupFormState& form);

}  // namespace opt
