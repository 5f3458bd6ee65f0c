// Copy, Cut and Paste between the sheet (or its edit box) and the system
// clipboard.
#include "spreadsheet/BusyPointer.h"
#include "spreadsheet/ClipboardText.h"
#include "spreadsheet/Sheet.h"

namespace opt::sheet {

void Sheet::Copy() {
    const std::string text = editBox_.Focused ? editBox_.Text.substr(editBox_.SelStart, editBox_.SelLength)
                                              : AddLineFeeds(grid_.ClipText());
    // A clipboard that refuses the text is not reported.
    if (Hooks.putClipboard) Hooks.putClipboard(text);
}

void Sheet::Cut() {
    Copy();
    DeleteCells();
}

namespace {

// " 1 row", " 3 rows": a count as messages write it.
std::string Counted(int count, const std::string& noun) {
    return BlankedNumber(count) + " " + noun + (count == 1 ? "" : "s");
}

bool HoldsCellBreaks(const std::string& text) { return text.find_first_of("\t\r\n") != std::string::npos; }

}  // namespace

void Sheet::Paste() {
    std::optional<std::string> taken;
    if (Hooks.takeClipboard) taken = Hooks.takeClipboard();
    if (!taken || taken->empty()) {
        ui_.Message("Cannot retrieve Clipboard text.", "", Icon::Warning);
        return;
    }
    PasteText(std::move(*taken));
}

void Sheet::PasteText(std::string text) {
    if (text.empty()) return;
    // A block (cells between TABs, rows between line ends) goes into the
    // grid also from the edit box: a single-line box would run it into one cell.
    if (editBox_.Focused && !HoldsCellBreaks(text))
        PasteIntoEditBox(text);
    else
        PasteBlock(std::move(text));
}

void Sheet::PasteIntoEditBox(const std::string& text) {
    // The snapshot reaches one row further, as for a line that the grid
    // paste would end with a CR.
    PushUndo(1, 0);
    std::string edited = editBox_.Text;
    edited.replace(editBox_.SelStart, editBox_.SelLength, text);
    const std::size_t caret = editBox_.SelStart + text.size();
    EditBoxTyped(edited);
    EditBoxSelect(caret, 0);
}

void Sheet::PasteBlock(std::string text) {
    // A last cell without its line end would be lost.
    const char last = text.back();
    if (last != '\t' && last != '\n' && last != '\r') text += '\r';
    if (editBox_.Focused) {
        // From the edit box the block starts at the current cell, and the
        // user is back in the grid to see it.
        grid_.SetSelection(grid_.Row(), grid_.Row(), grid_.Col(), grid_.Col());
        BackToGrid();
    }
    PushUndo(RowsToPaste(text), ColsToPaste(text));
    PasteOutcome outcome;
    {
        BusyPointer busy(ui_);
        outcome = Paste_to_Grid(grid_, text);
    }
    // The pasted block is selected, with the current cell on the last cell
    // written, in view and in the edit box.
    const CellBlock& w = outcome.Written;
    const int row = grid_.Row();
    const int col = grid_.Col();
    grid_.SetSelection(w);
    grid_.SetCurrent(row, col);
    grid_.ShowCell(row, col);
    ShowCellInEditBox();
    Record().Changed = true;
    if (outcome.LeftOutRows > 0 || outcome.LeftOutCols > 0) {
        if (Hooks.showChanges) Hooks.showChanges();
        ui_.Message("Left out of the paste, beyond the sheet's edge:" + Counted(outcome.LeftOutRows, "row") + " and" +
                        Counted(outcome.LeftOutCols, "column") + " of the clipboard.",
                    "", Icon::Information);
    }
}

}  // namespace opt::sheet
