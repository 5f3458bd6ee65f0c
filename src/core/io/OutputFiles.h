// The writers' protocol for files written to the user's output name, and the
// recovery from disk errors that it relies on.
//
// A writer strips the extension of OutputPath, appends its own, opens and
// writes the file. When that raises a RunTimeError, WriteWithRecovery puts the
// error number into StatusCode and runs RecoverOutputError, which asks the
// user and either prepares a new attempt (StatusCode -1) or gives up (0).
#pragma once

#include <functional>
#include <string>

#include "store/Store.h"
#include "store/UserInterface.h"

namespace opt {

// OutputPath without the extension of its file name (a point inside a folder name stays).
void StripExtension(Store& store);

// Entry: StatusCode holds the run-time error number, OutputPath the path that
// failed. Exit: StatusCode -1 to write again (OutputPath may have changed),
// 0 to give up (OutputAbandoned is then set).
//
// A "drive" is a mounted volume: FailedDrive is the volume holding the path.
// Disk full (61) asks for another volume through ui.ChooseDrive; permission
// denied (70) writes a generated name "ZOR" + five digits into the volume
// root, or into the home folder when the root cannot be written, never over
// an existing file; disk not ready (71) tries the same path again.
void RecoverOutputError(Store& store, UserInterface& ui);

// Starts the replacement names' sequence again, as at program start.
void RestartReplacementNames();

// The Drive change dialog's choice of the volume `volume` (its root folder):
// OutputPath becomes that root followed by the path left after the failed
// volume's root was cut off. Returns the dialog's second line of text:
// "Output will be filed as" and the new path, or "Choose a drive other than "
// and the failed volume when that one was chosen again (OutputPath unchanged).
std::string ChooseOutputVolume(Store& store, const std::string& volume);

// Runs `write` until it completes or the user gives up. `write` raises
// RunTimeError on a failed open or write; it is called again from the start
// after a successful recovery, and `cleanup` (optional) runs after each
// failure, before the recovery asks. Returns true when written; on giving up
// StatusCode is -1 and false is returned. The time spent is added to
// store.Times.Write.
bool WriteWithRecovery(Store& store, UserInterface& ui, const std::function<void()>& write,
                       const std::function<void()>& cleanup = {});

// GO's check before a run: more than seven results windows switch ToScreen off.
void CheckResultsLimit(Store& store, UserInterface& ui);

// The slot of the results window a solver fills next.
int AcquireResultsWindow(Store& store);

}  // namespace opt
