// The setup form's counts taken from a model file: a linear program in MPS
// or LP states its own rows and columns, so the user need not count them.
#pragma once

#include "run/SetupFormState.h"
#include "store/Store.h"
#include "store/UserInterface.h"

namespace opt {

// The input box whose MPS or LP file gives the counts: the first box that
// is not empty, when the form solves (or translates) a linear program and
// that box names an MPS or LP file; -1 otherwise.
int MpsCountsBox(const Store& store, const SetupFormState& form);

// When the form solves (or translates) a linear program and its first input
// box names an existing MPS or LP file, the four count boxes and their bars take
// the counts of the file's standard form, and the objective option the
// file's OBJSENSE where it has one. A count beyond a bar's usual limit
// widens the bar (up to 32767), so that the model runs up to the store's
// own size limits; the bars narrow again once the input is no model file. False when the file is damaged: the
// message (naming the file and line) has been shown, titled "OPT - File
// Error"; also when the file is there but cannot be read through (a
// run-time error, shown as the problem reader shows it). A missing file
// changes nothing here; the input checks report it.
bool TakeCountsFromModelFile(Store& store, UserInterface& ui, SetupFormState& form);

}  // namespace opt
