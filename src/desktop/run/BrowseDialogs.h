// The file dialogs of the setup window, and the shared open dialog that the
// spreadsheet's Input Files dialog uses too. One shared dialog result is kept
// between uses: the next dialog shows it preselected.
#pragma once

#include <string>

#include "run/SetupFormState.h"

class QWidget;

namespace opt::desktop {

// What the shared dialog returned last: one full path, a folder followed by
// names after the multiple-selection separator, or the output name.
std::string& SharedDialogResult();

// The open dialog "Open File(s) ...": several existing files from the folder
// InputDir, the filter `filterIndex` preselected (1 ASCII text, 2 Data
// Interchange, 3 Spreadsheet file, 4 All files; 0 shows the first). True
// when files were chosen; InputDir becomes the folder part of the result.
bool OpenDataFilesDialog(QWidget* parent, int filterIndex);

// The setup window's "Browse..." buttons: input files into the four input
// boxes, and the output name into the output box.
void BrowseForInputFiles(QWidget* parent, SetupFormState& form);
void BrowseForOutputFile(QWidget* parent, SetupFormState& form);

}  // namespace opt::desktop
