// The spreadsheet's file commands, free of any toolkit: File > Open with the
// "Input Files" dialog, File > Save and Save As with the "What to save" and
// "File Out" dialogs, and the close request that offers to save a changed
// sheet. One SheetFiles serves every spreadsheet window; each command works
// on the sheet it is given and on that sheet's own record. The dialogs
// themselves are shown through SheetFileHooks.
#pragma once

#include <functional>

#include "spreadsheet/OpenFilesDialog.h"
#include "spreadsheet/SaveFileOutDialog.h"
#include "spreadsheet/SaveRange.h"
#include "spreadsheet/Sheet.h"
#include "store/Store.h"
#include "store/UserInterface.h"

namespace opt::sheet {

// What the commands need from the windows. An unset dialog hook counts as
// cancelled; an unset "What to save" as "Whole Spreadsheet".
struct SheetFileHooks {
    // Shows FileIn modally; it ends when dialog.Accept returns true or after
    // dialog.Cancel.
    std::function<void(InputFilesDialog& dialog)> showFileIn;
    // Shows "What to save" (Form3) modally: true for "Whole Spreadsheet".
    std::function<bool()> askWholeSheet;
    // Shows "File Out" modally; it ends when dialog.Accept returns true or
    // after dialog.Cancel.
    std::function<void(FileOutDialog& dialog)> showFileOut;
    // Enables or disables the sheet's File > "&Save" item.
    std::function<void(Sheet& sheet, bool enabled)> enableSave;
};

class SheetFiles {
public:
    SheetFiles(Store& store, UserInterface& ui, SpreadsheetState& shared) : store_(store), ui_(ui), shared_(shared) {}

    SheetFileHooks Hooks;
    InputFilesDialog FileIn;
    FileOutDialog FileOut;
    SaveRange Range;  // what the running save writes

    // Lets the sheet's own commands (Erase, Resize) save through Save.
    void Attach(Sheet& sheet);

    // File > "&Open": the names and size through FileIn, then the load. A
    // single file names the sheet and enables Save; several leave it untitled.
    void Open(Sheet& sheet);
    // File > "&Save": the whole sheet back to its own file in the kinds
    // switched on; a range, or an untitled sheet, goes to Save As.
    void Save(Sheet& sheet);
    // File > "Save &As": the range question (unless Save asked it), then
    // "File Out", then the files. StatusCode -1 when cancelled or failed.
    void SaveAs(Sheet& sheet);
    // Fills Range from the selection: true when only the selected block is
    // to be written. A block asks "What to save"; a single cell means the
    // whole sheet.
    bool AskSaveRange(Sheet& sheet);
    // Before the sheet's window closes: true when it may close. A changed
    // sheet asks "... has changed. Save it now?" (Yes saves and closes only
    // when the save succeeded, No closes, Cancel keeps it open).
    bool CloseRequest(Sheet& sheet);

private:
    void LoadedFiles(Sheet& sheet);

    Store& store_;
    UserInterface& ui_;
    SpreadsheetState& shared_;
};

}  // namespace opt::sheet
