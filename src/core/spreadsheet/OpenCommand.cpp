// File > Open: the Input Files dialog, then the load into the sheet.

#include "spreadsheet/SheetFiles.h"
#include "spreadsheet/SheetLoad.h"

namespace opt::sheet {

void SheetFiles::Open(Sheet& sheet) {
    shared_.DialogCancelled = false;
    if (Hooks.showFileIn)
        Hooks.showFileIn(FileIn);
    else
        FileIn.Cancel(ui_, shared_);
    if (shared_.DialogCancelled) return;

    store_.StatusCode = 0;
    sheet.BlankEditBox();
    const SheetLoadResult loaded = LoadSheetFiles(sheet, store_, ui_, shared_);
    Grid& grid = sheet.Grid1();
    switch (loaded.Outcome) {
    case SheetLoadOutcome::Cancelled:
        shared_.DialogCancelled = false;
        ui_.SetBusy(false);
        sheet.ShowCellInEditBox();  // blanked for a load that did not happen
        return;
    case SheetLoadOutcome::SaveFailed:
        // The sheet keeps its contents and its changes.
        store_.StatusCode = 0;
        sheet.ShowCellInEditBox();
        return;
    case SheetLoadOutcome::RefusedDif:
        FileIn.SetSizeValue(InputFilesDialog::Rows, loaded.Rows);
        FileIn.SetSizeValue(InputFilesDialog::Columns, loaded.Columns);
        grid.SetRows(FileIn.SizeValue(InputFilesDialog::Rows) + 2);
        grid.SetCols(FileIn.SizeValue(InputFilesDialog::Columns) + 2);
        sheet.NumberHeadings();
        sheet.ShowMatrixSize();
        break;
    case SheetLoadOutcome::Failed:
        // What was read stays, in an untitled sheet: a partly read file must
        // not be saved back over the file it came from.
        sheet.NumberHeadings();
        sheet.ShowMatrixSize();
        break;
    case SheetLoadOutcome::Loaded: LoadedFiles(sheet); break;
    }
    store_.StatusCode = 0;
    sheet.SelectCell(grid.FixedRows(), grid.FixedCols());
}

// A complete load: the sheet is unchanged and named after its first file;
// only a sheet read from one file has a file of its own to save to.
void SheetFiles::LoadedFiles(Sheet& sheet) {
    SheetRecord& record = sheet.Record();
    record.Changed = false;
    sheet.ShowMatrixSize();
    store_.Run.OutputPath = store_.Run.InputFiles[0];
    record.FileName = store_.Run.OutputPath;
    record.Kinds = SaveKinds::Of(store_.Run);
    sheet.SetCaption(record.FileName);
    const bool single = store_.Run.LastInput <= 0;
    if (single) record.Untitled = false;
    if (Hooks.enableSave) Hooks.enableSave(sheet, single);
}

}  // namespace opt::sheet
