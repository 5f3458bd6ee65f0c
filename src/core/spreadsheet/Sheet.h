// The logic of one spreadsheet window (Form1), free of any toolkit: its grid,
// the edit box that mirrors the current cell, the status line, the frozen
// titles, typing, the number formats, the undo stack, the row and column
// commands and the clipboard commands. A window shows this state and passes
// the user's keys, clicks and menu commands in; dialogs, the clipboard, the
// calculator and the file commands are reached through SheetHooks, messages
// through the UserInterface.
//
// Grid coordinates: row 0 and column 0 hold the numbering, row 1 the column
// headings (matrix row 0), column 1 the row stubs (matrix column 0); the
// matrix is (Rows - 2) x (Cols - 2).
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "spreadsheet/Grid.h"
#include "spreadsheet/SheetTable.h"
#include "spreadsheet/UndoStack.h"
#include "spreadsheet/ValueDialog.h"
#include "store/Store.h"
#include "store/UserInterface.h"

namespace opt::sheet {

// The spreadsheet editor's application-wide values, kept beside the problem
// store (which holds SheetRowCount, SheetColCount, FormatPicture and FormatCode).
struct SpreadsheetState {
    SheetTable Table;
    ValueDialog Form2;           // the value dialog every window shares
    bool DialogCancelled = false;  // a dialog of the spreadsheet was cancelled
};

class Sheet;

// What a sheet needs from outside the core. Unset hooks count as failures:
// a dialog as cancelled, a save as failed, the clipboard as empty.
struct SheetHooks {
    // Shows Form2 modally; the user's OK ends with dialog.Accept(), Cancel
    // with dialog.Cancel().
    std::function<void(ValueDialog& dialog)> showValueDialog;
    // File > Save for this sheet; leaves StatusCode 0 when the sheet was saved.
    std::function<void(Sheet& sheet)> save;
    // The system clipboard's plain text: putting returns false on failure,
    // taking gives nothing when the clipboard holds no text.
    std::function<bool(const std::string& text)> putClipboard;
    std::function<std::optional<std::string>()> takeClipboard;
    // Starts the calculator program; false when it could not be started.
    std::function<bool()> startCalculator;
    // The width of a text in a cell of the grid (the text in the window's
    // font with the cell's margins), in twips.
    std::function<int(const std::string& text)> textWidth;
    // The width of a text in the window's font alone, in twips.
    std::function<int(const std::string& text)> fontTextWidth;
    // Erase also forgets the file name last chosen in the open dialog.
    std::function<void()> clearOpenDialogName;
    // Shows what the running command has changed so far, before a message
    // about it covers the window.
    std::function<void()> showChanges;
};

// The edit box Text1: its text, its selection (byte offsets into the text)
// and whether it has the focus.
struct EditBoxState {
    std::string Text = "Edit box";
    std::size_t SelStart = 0;
    std::size_t SelLength = 0;
    bool Focused = false;
};

class Sheet {
public:
    // A new window's sheet in `slot`: 18 rows and 4 columns (a 16 x 2 matrix),
    // one fixed row and column, captioned "Spreadsheet" and the slot text.
    Sheet(Store& store, UserInterface& ui, SpreadsheetState& shared, int slot);

    SheetHooks Hooks;

    int Slot() const { return slot_; }
    // The name under which the window is known to the user interface: "Form1(3)".
    std::string WindowName() const;
    Grid& Grid1() { return grid_; }
    const Grid& Grid1() const { return grid_; }
    SheetRecord& Record() { return shared_.Table.Record(slot_); }
    const SheetRecord& Record() const { return shared_.Table.Record(slot_); }
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);
    // The status line Label1.
    const std::string& StatusText() const { return status_; }
    const EditBoxState& EditBox() const { return editBox_; }
    bool FreshEntry() const { return freshEntry_; }

    // Menu ticks and states.
    bool HeadingsTicked() const { return headingsTicked_; }
    bool StubsTicked() const { return stubsTicked_; }
    bool BothTicked() const { return bothTicked_; }
    bool UndoDisabledTicked() const { return undoDisabled_; }
    bool UndoEnabled() const { return undo_.Count() > 0; }
    const UndoStack& Undo() const { return undo_; }

    // --- The window and its grid ---

    // Window load: the store's start-up values if still unset, the numbering,
    // and an unchanged, untitled record.
    void Load();
    // The window became the active child window: the shared values follow it
    // and the first scrollable cell is selected.
    void Activate();
    // The cell (raised to the fixed counts) becomes current and the whole
    // selection, and is shown in the edit box as a click shows it.
    void SelectCell(int row, int col);
    // A click on a cell (the current cell and the selection already set): a
    // fresh entry starts and the edit box shows the cell, without marking the
    // sheet changed.
    void ClickCell();
    // The user moved or selected with the mouse or the keyboard; the edit box
    // follows the current cell.
    void SetCurrentAndSelection(int row, int col, const CellBlock& selection);
    // Rewrites the numbering row and column (widening the numbering column
    // to its largest number), then selects the current cell again.
    void NumberHeadings();
    // "Matrix size: m x n" into the status line.
    void ShowMatrixSize();
    // Page Up, Page Down, End, Home or an arrow key reached the grid.
    void NavigationKey() { freshEntry_ = true; }
    // Options > Freeze Titles.
    void FreezeHeadings();
    void FreezeStubs();
    void FreezeBoth();
    // Edit > Calculator: the current cell goes to the clipboard and the
    // calculator starts.
    void Calculator();
    // The window has closed: its slot may be taken again.
    void Closed();

    // --- The edit box ---

    // The user changed the text: the current cell follows it, trimmed.
    void EditBoxTyped(const std::string& text);
    void EditBoxSelect(std::size_t start, std::size_t length);
    // The edit box gets the focus: its text is selected and the current cell
    // is saved for Undo.
    void EditBoxFocusIn();
    void EditBoxFocusOut() { editBox_.Focused = false; }
    // F2 in the grid: the edit box takes the focus, the caret at the end of its text.
    void EditInBox();
    // Escape in the edit box: the cell gets back the text it had when the
    // box took the focus (and the sheet its Changed flag); the grid takes the focus.
    void EditBoxEscape();
    // Enter in the edit box: the text stays in the cell; the grid takes the focus.
    void EditBoxEnter();
    // Blanks the edit box without touching the current cell (not an edit).
    void BlankEditBox();
    // The edit box shows the current cell's text, which stays as it is: after
    // every move of the current cell and every change of its text outside
    // the edit box.
    void ShowCellInEditBox();

    // --- Typing, number formats, undo ---

    // A character key typed in the grid (its character code).
    void KeyPress(int code);
    void NumberFormatScientific();
    void NumberFormatDecimal();
    void NumberFormatNone();
    // Rewrites the numeric cells with FormatPicture and sets the widths, each
    // wide enough for the picture, the column's numbers and its heading.
    void ApplyNumberFormat();
    // Snapshot of the block from the selection's first cell, `extraRows` and
    // `extraCols` further (clipped to the grid).
    void PushUndo(int extraRows, int extraCols);
    // Edit > Undo: the newest snapshot goes back into the grid.
    void PopUndo();
    // Options > Disable Undo.
    void ToggleDisableUndo() { undoDisabled_ = !undoDisabled_; }
    // The width of a text in a cell, in twips (column widths).
    int TextWidth(const std::string& text) const;
    // The width of a text in the window's font without cell margins, in twips.
    int FontTextWidth(const std::string& text) const;

    // --- Rows, columns and whole-sheet commands ---

    void PresetRowColCounts();
    void InsertRowsCols();
    void DeleteRowsCols();
    void Resize();
    // Edit > Erase: offers to save a changed sheet, then EraseSheet; Undo
    // brings the cells back.
    void Erase();
    // Erase before files are loaded into the sheet: no Undo brings the old
    // cells back over the loaded ones.
    void EraseBeforeLoad();
    // Empties the sheet (frozen titles stay) and makes it untitled.
    void EraseSheet();
    // Edit > Delete and the Delete key: empties the selection, or the edit box
    // when it has the focus; Undo brings the texts back.
    void DeleteCells();
    void GoTo();

    // --- Clipboard ---

    void Copy();
    void Cut();
    // Edit > Paste: a text without TAB or line end into the edit box when it
    // has the focus; otherwise, and for any block, into the grid from the
    // selection's first cell (the current cell from the edit box). The
    // pasted block ends selected, the current cell on its last cell; what
    // ran past the sheet's edge is counted in a message.
    void Paste();
    // A text that came from the clipboard by another way (the edit box's own
    // menu), pasted as Edit > Paste pastes it.
    void PasteText(std::string text);

private:
    void PasteIntoEditBox(const std::string& text);
    void PasteBlock(std::string text);
    bool ShowValueDialog();
    // The snapshot a command takes of the texts of `block` before it changes
    // them (none while Undo is disabled or when memory runs out); after the
    // command, PushCommandUndo puts it on the undo stack with the size the
    // command left.
    std::optional<UndoEntry> CommandSnapshot(const CellBlock& block, bool emptiesBlock);
    void PushCommandUndo(std::optional<UndoEntry>& snapshot);
    // Erase, with or without a snapshot for Undo.
    void EraseAsking(bool undoable);
    // The numbers of the numbering row and column.
    void WriteNumbering();
    // The frame Insert and Delete share: ask for the counts under `caption`,
    // work with the titles unfrozen, change rows then columns at the current
    // cell, renumber, and select the cell again.
    void ChangeRowsCols(const char* caption, bool inserting, const std::function<void(int row, int count)>& changeRows,
                        const std::function<void(int col, int count)>& changeCols);
    bool SaveFirst();
    void SetEditBoxText(const std::string& text);
    void MirrorEditBox();
    // The grid takes the focus from the edit box; the next key starts an entry.
    void BackToGrid();
    void ScrollBackTo(int topRow, int leftCol);
    void Typing(int code);

    Store& store_;
    UserInterface& ui_;
    SpreadsheetState& shared_;
    int slot_;
    Grid grid_;
    std::string caption_;
    std::string status_;
    EditBoxState editBox_;
    bool freshEntry_ = true;
    std::string textBeforeEdit_;  // the current cell's text when the edit box took the focus
    bool changedBeforeEdit_ = false;
    UndoStack undo_;
    bool undoDisabled_ = false;
    bool headingsTicked_ = false;
    bool stubsTicked_ = false;
    bool bothTicked_ = false;
};

// A number written as messages and captions show it: one leading blank when
// it is not negative.
std::string BlankedNumber(int value);

}  // namespace opt::sheet
