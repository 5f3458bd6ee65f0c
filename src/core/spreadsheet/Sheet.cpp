// The window's own behaviour: load, activation, selecting and numbering,
// the status line, the edit box mirror, frozen titles, the calculator.
#include "spreadsheet/Sheet.h"

#include <algorithm>
#include <filesystem>

#include "spreadsheet/BusyPointer.h"

namespace opt::sheet {

namespace {
constexpr int NewSheetRows = 18;
constexpr int NewSheetCols = 4;
constexpr int NumberingColumnWidth = 600;  // twips: room for four digits

// Strips blanks only, not tabs. The early return covers empty and all-blank text, where there is
// no first position to cut from; "  12 " gives first 2, last 3 and a length of 2.
std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}
}  // namespace

std::string BlankedNumber(int value) { return (value >= 0 ? " " : "") + std::to_string(value); }

Sheet::Sheet(Store& store, UserInterface& ui, SpreadsheetState& shared, int slot)
    : store_(store), ui_(ui), shared_(shared), slot_(slot), grid_(NewSheetRows, NewSheetCols) {
    grid_.SetColWidth(0, NumberingColumnWidth);
    // SetCaption addresses the window through WindowName, which is built from slot_, so the slot
    // must already be set.
    SetCaption("Spreadsheet " + SlotText(slot_));
}

std::string Sheet::WindowName() const { return "Form1(" + std::to_string(slot_) + ")"; }

void Sheet::SetCaption(const std::string& caption) {
    caption_ = caption;
    ui_.SetCaption(WindowName(), caption_);
}

void Sheet::Load() {
    if (!store_.Initialised) {
        // With an error code, current_path reports a failure instead of throwing, and the store
        // then starts in ".".
        std::error_code error;
        const auto folder = std::filesystem::current_path(error);
        store_.Initialise(error ? std::string(".") : folder.string());
    }
    // Numbering comes before the record is reset, so the new sheet starts out unchanged whatever
    // the selection did.
    NumberHeadings();
    Record().Changed = false;
    Record().Untitled = true;
}

void Sheet::Activate() {
    BusyPointer busy(ui_);
    store_.ActiveWindow = WindowName();
    shared_.Table.CurrentSheet = slot_;
    // The numbering line and the title line are not part of the matrix: a new grid of 18 x 4 gives
    // 16 x 2. Other code, such as the LP layout check, reads these shared counts.
    store_.SheetRowCount = static_cast<std::int16_t>(grid_.Rows() - 2);
    store_.SheetColCount = static_cast<std::int16_t>(grid_.Cols() - 2);
    ShowMatrixSize();
    store_.MessageTitle = "Spreadsheet Error";
    // The ticks are taken from the grid itself: a fixed count other than 1 means that the titles
    // are frozen.
    stubsTicked_ = grid_.FixedCols() != 1;
    headingsTicked_ = grid_.FixedRows() != 1;
    SelectCell(grid_.FixedRows(), grid_.FixedCols());
    // As a click on the current cell: the keys go to the grid.
    BackToGrid();
}

void Sheet::SelectCell(int row, int col) {
    // Fixed cells cannot become current this way: with frozen headings (two fixed rows), asking
    // for row 1 selects row 2.
    row = std::max(row, grid_.FixedRows());
    col = std::max(col, grid_.FixedCols());
    grid_.SetCurrent(row, col);
    grid_.SetSelection(row, row, col, col);
    ClickCell();
}

void Sheet::ClickCell() {
    freshEntry_ = true;
    // SetEditBoxText writes the trimmed text back into the cell and marks the sheet changed. The
    // flag is kept and restored, because a click is no edit.
    const bool changed = Record().Changed;
    SetEditBoxText(grid_.Text());
    Record().Changed = changed;
}

// Sets the box directly, without MirrorEditBox, so neither the cell nor the Changed flag is
// touched.
void Sheet::ShowCellInEditBox() {
    editBox_.Text = grid_.Text();
    editBox_.SelStart = 0;
    editBox_.SelLength = 0;
}

void Sheet::SetCurrentAndSelection(int row, int col, const CellBlock& selection) {
    grid_.SetCurrent(row, col);
    grid_.SetSelection(selection);
    ShowCellInEditBox();
}

void Sheet::NumberHeadings() {
    // The current cell is remembered because SelectCell needs it afterwards; a selected block
    // shrinks to that one cell.
    const int row = grid_.Row();
    const int col = grid_.Col();
    WriteNumbering();
    SelectCell(row, col);
}

void Sheet::WriteNumbering() {
    for (int c = 1; c < grid_.Cols(); ++c) grid_.SetCell(0, c, std::to_string(c - 1));
    for (int r = 1; r < grid_.Rows(); ++r) grid_.SetCell(r, 0, std::to_string(r - 1));
    // The numbering column always fits the largest row number it shows.
    const int numbering = TextWidth(std::to_string(grid_.Rows() - 2));
    // The column only grows. With the estimated width of 105 twips a character, five digits (525)
    // fit into 600 and six (630) widen it.
    if (grid_.ColWidth(0) < numbering) grid_.SetColWidth(0, numbering);
}

void Sheet::ShowMatrixSize() {
    status_ = "Matrix size:" + BlankedNumber(grid_.Rows() - 2) + " x" + BlankedNumber(grid_.Cols() - 2);
}

void Sheet::ScrollBackTo(int topRow, int leftCol) {
    grid_.SetTopRow(topRow);
    grid_.SetLeftCol(leftCol);
}

void Sheet::FreezeHeadings() {
    const int top = grid_.TopRow();
    const int left = grid_.LeftCol();
    // More than two rows are needed so that one scrollable row is left under the frozen heading.
    // In any other case the call unfreezes, which makes the command a toggle.
    if (grid_.FixedRows() == 1 && grid_.Rows() > 2) {
        headingsTicked_ = true;
        // The current cell has to leave row 1 before that row becomes fixed.
        if (grid_.Row() == 1) grid_.SetRow(2);
        grid_.SetFixedRows(2);
    } else {
        headingsTicked_ = false;
        grid_.SetFixedRows(1);
    }
    // The scroll position was read before the fixed count changed and is put back here, so that
    // the user keeps the same view.
    ScrollBackTo(top, left);
    bothTicked_ = headingsTicked_ && stubsTicked_;
    ShowCellInEditBox();  // the current cell may have moved off the titles
}

void Sheet::FreezeStubs() {
    const int top = grid_.TopRow();
    const int left = grid_.LeftCol();
    if (grid_.FixedCols() == 1 && grid_.Cols() > 2) {
        stubsTicked_ = true;
        if (grid_.Col() == 1) {
            grid_.SetCol(2);
            grid_.SetFixedAlignment(1, Align::Left);
        }
        grid_.SetFixedCols(2);
    } else {
        stubsTicked_ = false;
        grid_.SetFixedCols(1);
    }
    ScrollBackTo(top, left);
    bothTicked_ = headingsTicked_ && stubsTicked_;
    ShowCellInEditBox();  // the current cell may have moved off the titles
}

void Sheet::FreezeBoth() {
    FreezeHeadings();
    FreezeStubs();
}

void Sheet::Calculator() {
    // The && chain stops at the first failure: the calculator is not started unless the cell's
    // text reached the clipboard, and an unset hook counts as a failure.
    const bool started = Hooks.putClipboard && Hooks.putClipboard(grid_.Text()) && Hooks.startCalculator &&
                         Hooks.startCalculator();
    if (!started) ui_.Message("Could not open ZODAVOV5.EXE.", store_.MessageTitle, Icon::Warning);
}

void Sheet::Closed() { shared_.Table.MarkClosed(slot_); }

void Sheet::SetEditBoxText(const std::string& text) {
    editBox_.Text = text;
    editBox_.SelStart = 0;
    editBox_.SelLength = 0;
    MirrorEditBox();
}

void Sheet::MirrorEditBox() {
    // The cell gets the trimmed text while the box keeps its blanks, so a blank typed between two
    // words is not lost in mid-entry.
    grid_.SetCell(grid_.Row(), grid_.Col(), Trimmed(editBox_.Text));
    Record().Changed = true;
}

void Sheet::EditBoxTyped(const std::string& text) {
    editBox_.Text = text;
    // The start is clamped before the length, since the unsigned subtraction below would wrap if
    // it lay past the end. For a text of 3 and an old start of 5, the start becomes 3 and the
    // length 0.
    editBox_.SelStart = std::min(editBox_.SelStart, text.size());
    editBox_.SelLength = std::min(editBox_.SelLength, text.size() - editBox_.SelStart);
    MirrorEditBox();
}

void Sheet::EditBoxSelect(std::size_t start, std::size_t length) {
    editBox_.SelStart = std::min(start, editBox_.Text.size());
    editBox_.SelLength = std::min(length, editBox_.Text.size() - editBox_.SelStart);
}

void Sheet::EditBoxFocusIn() {
    editBox_.Focused = true;
    editBox_.SelStart = 0;
    editBox_.SelLength = editBox_.Text.size();
    // Text and flag are kept for EditBoxEscape and must be read before the first keystroke is
    // mirrored into the cell.
    textBeforeEdit_ = grid_.Text();
    changedBeforeEdit_ = Record().Changed;
    PushUndo(0, 0);
}

void Sheet::EditInBox() {
    ui_.Focus(WindowName(), "Text1");
    // The focus call may already have run EditBoxFocusIn; the test avoids a second undo snapshot
    // for the same entry.
    if (!editBox_.Focused) EditBoxFocusIn();
    EditBoxSelect(editBox_.Text.size(), 0);
}

void Sheet::EditBoxEscape() {
    // Without the focus, textBeforeEdit_ may belong to an earlier entry in another cell.
    if (!editBox_.Focused) return;
    grid_.SetText(textBeforeEdit_);
    ShowCellInEditBox();
    // Restored last, so the sheet counts as changed only if it did before this entry.
    Record().Changed = changedBeforeEdit_;
    BackToGrid();
}

void Sheet::EditBoxEnter() {
    if (editBox_.Focused) BackToGrid();
}

void Sheet::BackToGrid() {
    editBox_.Focused = false;
    freshEntry_ = true;
    ui_.Focus(WindowName(), "Grid1");
}

void Sheet::BlankEditBox() {
    editBox_.Text.clear();
    editBox_.SelStart = 0;
    editBox_.SelLength = 0;
}

namespace {
// Without a window: about seven pixels a character in the window's bold font.
int EstimatedWidth(const std::string& text) { return static_cast<int>(text.size()) * 105; }
}  // namespace

int Sheet::TextWidth(const std::string& text) const {
    return Hooks.textWidth ? Hooks.textWidth(text) : EstimatedWidth(text);
}

int Sheet::FontTextWidth(const std::string& text) const {
    return Hooks.fontTextWidth ? Hooks.fontTextWidth(text) : EstimatedWidth(text);
}

}  // namespace opt::sheet
