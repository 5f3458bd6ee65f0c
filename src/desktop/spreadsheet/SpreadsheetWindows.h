// The spreadsheet windows of the program: opening a new one in the next free
// slot of the sheet table, finding the window of a slot, and the file
// commands (Open, Save, Save As and the close request) that the spreadsheet's
// file dialogs plug into every window.
#pragma once

#include <functional>

#include "spreadsheet/Sheet.h"

namespace opt::desktop {

class SpreadsheetWindow;

// The spreadsheet editor's application-wide values: the sheet table with
// CurrentSheet, the shared value dialog, DialogCancelled.
sheet::SpreadsheetState& AppSheets();

// Takes a slot of the sheet table and opens a new, empty spreadsheet window
// in it inside the frame's workspace (AppWorkspace()), as the active child
// window. With eight windows open, or before the workspace exists, nothing
// happens.
void NewSpreadsheet();

// Lets the rest of the program open spreadsheet windows: the start-up's
// first window and the setup window's "&New Spreadsheet" go through
// NewSpreadsheetHook (app/AppCommands.h), which this fills with
// NewSpreadsheet; it also installs the file commands below. Called once
// before the start-up.
void InstallSpreadsheetWindows();

// The open window of a slot; null when the slot has none.
SpreadsheetWindow* SpreadsheetInSlot(int slot);

// File > Open, Save and Save As of every spreadsheet window, and the close
// request asked before a window closes (true: it may close). Empty commands
// do nothing and an empty close request lets every window close. Erase and
// Resize run `save` when the user wants a changed sheet saved first; it
// leaves StatusCode 0 when the sheet was saved.
struct SheetFileCommands {
    std::function<void(SpreadsheetWindow&)> open;
    std::function<void(SpreadsheetWindow&)> save;
    std::function<void(SpreadsheetWindow&)> saveAs;
    std::function<bool(SpreadsheetWindow&)> closeRequest;
};
SheetFileCommands& FileCommands();

}  // namespace opt::desktop
