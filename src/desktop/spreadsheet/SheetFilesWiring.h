// The spreadsheet's file commands in the desktop program: the core's
// SheetFiles with its dialogs shown as windows (FileIn, Form3, FileOut),
// plugged into every spreadsheet window's Open, Save, Save As and close
// request, and into the File > "&Save" item it enables or disables.
#pragma once

#include <QStringList>

#include "spreadsheet/SheetFiles.h"

namespace opt::desktop {

// The application's one SheetFiles.
sheet::SheetFiles& AppSheetFiles();

// Fills FileCommands() (spreadsheet/SpreadsheetWindows.h). Called once
// before the first spreadsheet window opens.
void InstallSheetFileCommands();

// Opens each data file in a spreadsheet window of its own, as File > Open
// with the file's name typed into "Input Files" would, with the same checks
// and messages: the active window takes a file while it is empty and
// untitled, other files open new windows. Files left over when eight
// windows are open are named in a message.
void OpenFilesInSpreadsheets(const QStringList& files);

}  // namespace opt::desktop
