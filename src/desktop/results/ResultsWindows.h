// Opening results windows in the frame: the solvers ask for one through
// UserInterface::ShowResults once they have written a report and taken a
// slot of the results table.
#pragma once

#include <string>

namespace opt::desktop {

class ResultsWindow;

// Opens the results window of `slot` on the report at `reportPath`, centred
// in the frame's workspace. A report that cannot be read is reported and no
// window stays open; its slot is free again. Returns the window, or null.
ResultsWindow* OpenResultsWindow(int slot, const std::string& reportPath, const std::string& caption);

// Routes UserInterface::ShowResults of the program's interface to OpenResultsWindow.
void InstallResultsWindows();

}  // namespace opt::desktop
