// File > Save and Save As, the range question, and the close request.
#include <algorithm>

#include "spreadsheet/SheetFiles.h"
#include "spreadsheet/SheetSave.h"

namespace opt::sheet {

namespace {

// The current cell raised to at least the fixed counts: where a save puts the user back.
std::pair<int, int> RememberedCell(const Grid& grid) {
    return {std::max(grid.Row(), grid.FixedRows()), std::max(grid.Col(), grid.FixedCols())};
}

void TakeMatrixSize(Store& store, const Grid& grid) {
    store.SheetRowCount = static_cast<std::int16_t>(grid.Rows() - 2);
    store.SheetColCount = static_cast<std::int16_t>(grid.Cols() - 2);
}

}  // namespace

void SheetFiles::Attach(Sheet& sheet) {
    sheet.Hooks.save = [this](Sheet& s) { Save(s); };
}

void SheetFiles::Save(Sheet& sheet) {
    const auto [row, col] = RememberedCell(sheet.Grid1());
    TakeMatrixSize(store_, sheet.Grid1());
    SheetRecord& record = sheet.Record();
    const bool partial = AskSaveRange(sheet);
    if (!partial && !record.Untitled) {
        // The sheet's own kinds, whatever another window loaded or saved last.
        const SaveKinds shared = SaveKinds::Of(store_.Run);
        record.Kinds.SwitchOn(store_.Run);
        store_.Run.OutputPath = record.FileName;
        SaveSheetFiles(sheet, store_, ui_, Range);
        shared.SwitchOn(store_.Run);
        if (store_.StatusCode == 0) record.Changed = false;
    } else {
        SaveAs(sheet);
    }
    record.RangeAsked = false;
    sheet.SelectCell(row, col);
}

void SheetFiles::SaveAs(Sheet& sheet) {
    const auto [row, col] = RememberedCell(sheet.Grid1());
    TakeMatrixSize(store_, sheet.Grid1());
    SheetRecord& record = sheet.Record();
    if (!record.RangeAsked) AskSaveRange(sheet);
    // A sheet without a file of its own proposes no other sheet's name.
    store_.Run.OutputPath = record.FileName;

    shared_.DialogCancelled = false;
    if (Hooks.showFileOut)
        Hooks.showFileOut(FileOut);
    else
        FileOut.Cancel(ui_, shared_);
    if (shared_.DialogCancelled) {
        // A close or an Erase waiting for this save stops too.
        store_.StatusCode = -1;
        shared_.DialogCancelled = false;
    } else {
        sheet.SetCaption(store_.Run.OutputPath);
        record.FileName = store_.Run.OutputPath;
        record.Kinds = SaveKinds::Of(store_.Run);
        record.Untitled = false;
        // The sheet has a file of its own now, also when it was merged from several.
        if (Hooks.enableSave) Hooks.enableSave(sheet, true);
        SaveSheetFiles(sheet, store_, ui_, Range);
        if (store_.StatusCode == 0) record.Changed = false;
    }
    record.RangeAsked = false;
    sheet.SelectCell(row, col);
}

bool SheetFiles::AskSaveRange(Sheet& sheet) {
    const CellBlock& selection = sheet.Grid1().Selection();
    const int m = store_.SheetRowCount;
    const int n = store_.SheetColCount;
    Range.FirstRow = static_cast<std::int16_t>(selection.FirstRow - 1);
    Range.LastRow = static_cast<std::int16_t>(selection.LastRow - 1);
    Range.FirstCol = static_cast<std::int16_t>(selection.FirstCol - 1);
    Range.LastCol = static_cast<std::int16_t>(selection.LastCol - 1);
    Range.IncludeAll(m, n);

    bool partial = false;
    if (Range.FirstRow < Range.LastRow || Range.FirstCol < Range.LastCol) {
        Range.WholeSheetChosen = !Hooks.askWholeSheet || Hooks.askWholeSheet();
        partial = !Range.WholeSheetChosen;
    }
    if (partial) {
        for (int r = 0; r <= m; ++r)
            if (r < Range.FirstRow || r > Range.LastRow) Range.RowIncluded[static_cast<std::size_t>(r)] = false;
        for (int c = 0; c <= n; ++c)
            if (c < Range.FirstCol || c > Range.LastCol) Range.ColIncluded[static_cast<std::size_t>(c)] = false;
    } else {
        Range.FirstRow = 0;
        Range.FirstCol = 0;
        Range.LastRow = static_cast<std::int16_t>(m);
        Range.LastCol = static_cast<std::int16_t>(n);
    }
    sheet.Record().RangeAsked = true;
    return partial;
}

bool SheetFiles::CloseRequest(Sheet& sheet) {
    if (!sheet.Record().Changed) return true;
    const int answer = ui_.Message(sheet.Caption() + " has changed." + CR2 + "Save it now?", "Exit Confirm",
                                   Icon::Question, Buttons::YesNoCancel);
    if (answer == Answer::Cancel) return false;
    if (answer == Answer::No) return true;
    Save(sheet);
    return store_.StatusCode == 0;
}

}  // namespace opt::sheet
