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

void Sheet::Paste() {
    std::optional<std::string> taken;
    if (Hooks.takeClipboard) taken = Hooks.takeClipboard();
    if (!taken || taken->empty()) {
        ui_.Message("Cannot retrieve Clipboard text.", "", Icon::Warning);
        return;
    }
    std::string text = std::move(*taken);
    // A last cell without its line end would be lost.
    const char last = text.back();
    const bool endAdded = last != '\t' && last != '\n' && last != '\r';
    if (endAdded) text += '\r';
    PushUndo(RowsToPaste(text), ColsToPaste(text));
    if (editBox_.Focused) {
        // The single-line box takes the text as it came, without the added end.
        if (endAdded) text.pop_back();
        std::string edited = editBox_.Text;
        edited.replace(editBox_.SelStart, editBox_.SelLength, text);
        const std::size_t caret = editBox_.SelStart + text.size();
        EditBoxTyped(edited);
        EditBoxSelect(caret, 0);
    } else {
        BusyPointer busy(ui_);
        Paste_to_Grid(grid_, text);
        ShowCellInEditBox();
    }
    Record().Changed = true;
}

}  // namespace opt::sheet
