// What the file dialogs of the setup form and the spreadsheet compute, apart
// from the dialogs themselves: the error messages of a dialog, and the input
// list filled from a multiple selection.
#pragma once

#include <string>

#include "store/Store.h"
#include "store/UserInterface.h"

namespace opt {

// Dialog kinds and the error code of a dialog closed with Cancel.
namespace DialogKind {
constexpr int Open = 1;
constexpr int Save = 2;
constexpr int Font = 4;
constexpr int Printer = 5;
}  // namespace DialogKind
constexpr int DialogCancelled = 32755;

// "Can not open NAME" / "Can not save NAME" (or "Enter a file name." without a
// name), "Error in font selection.", "Error in printer selection."; nothing
// for a cancelled dialog or another kind. OK button, no icon, the
// application's title.
void ReportDialogError(UserInterface& ui, int kind, int error, const std::string& name);

// Fills InputFiles from an open dialog's result: one full path, or a folder
// followed by the chosen names, each after `separator`. Up to four names are
// taken, each completed with the folder. Returns the result the dialog keeps:
// the path of a single selection, the empty text after a multiple one.
std::string SplitSelectedFiles(Store& store, const std::string& result, char separator);

}  // namespace opt
