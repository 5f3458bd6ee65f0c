// The spreadsheet's file commands in the desktop program: the core's
// SheetFiles with its dialogs shown as windows (FileIn, Form3, FileOut),
// plugged into every spreadsheet window's Open, Save, Save As and close
// request, and into the File > "&Save" item it enables or disables.
#pragma once

#include "spreadsheet/SheetFiles.h"

namespace opt::desktop {

// The application's one SheetFiles.
sheet::SheetFiles& AppSheetFiles();

// Fills FileCommands() (spreadsheet/SpreadsheetWindows.h). Called once
// before the first spreadsheet window opens.
void InstallSheetFileCommands();

}  // namespace opt::desktop
