// Typing into the grid, the number formats and the undo stack.
#include <algorithm>
#include <new>

#include "spreadsheet/BusyPointer.h"
#include "spreadsheet/NumberPictures.h"
#include "spreadsheet/Sheet.h"

namespace opt::sheet {

namespace {
constexpr int Backspace = 8;
constexpr int Enter = 13;

// Backspace, Enter, space, "+,-.", digits, capitals, "_", "`" and small letters.
bool AcceptedCharacter(int code) {
    // Codes '<' (60) and '>' (62) fall outside every range here; KeyPress takes them as width
    // commands before this test.
    return code == Backspace || code == Enter || code == ' ' || (code >= '+' && code <= '.') ||
           (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z') || (code >= '_' && code <= 'z');
}

// The text the unformatted number columns must hold.
const std::string WidestGeneralNumber = "123456789.12345678910";
}  // namespace

// Handles one key: width keys first, then Enter, and whatever else is accepted goes to Typing.
// While freshEntry_ is set, the undo entry must be pushed before Typing, which clears the selected
// cells.
void Sheet::KeyPress(int code) {
    if (code == '<' || code == '>') {
        // 50 twips narrower or wider; a width that would not stay positive is not applied.
        const int step = 50 * code - 3050;
        const CellBlock& s = grid_.Selection();
        for (int c = s.FirstCol; c <= s.LastCol; ++c) {
            const int width = grid_.ColWidth(c) + step;
            if (width > 0) grid_.SetColWidth(c, width);
        }
        freshEntry_ = false;
        return;
    }
    if (freshEntry_) PushUndo(0, 0);
    if (!AcceptedCharacter(code)) {
        ui_.Beep();
        return;
    }
    if (code == Enter) {
        const CellBlock& s = grid_.Selection();
        // With 10 columns, a selection ending at column 8 moves on to column 9; one ending at
        // column 9 stays where it is.
        if (s.LastCol < grid_.Cols() - 1) {
            const int row = grid_.Row();
            grid_.SetCurrent(row, s.LastCol + 1);
            grid_.SetSelection(row, row, s.LastCol + 1, s.LastCol + 1);
        }
        // The next key replaces the cell's text instead of extending it, and starts a new undo
        // entry.
        freshEntry_ = true;
        Record().Changed = true;
        ShowCellInEditBox();
        return;
    }
    Typing(code);
    ShowCellInEditBox();
}

// Expects a code that passed AcceptedCharacter and is not Enter. Each change applies to the whole
// selected block.
void Sheet::Typing(int code) {
    const int row = grid_.Row();
    const int col = grid_.Col();
    // A copy, so the loops keep their bounds whatever the grid calls below do to the selection.
    const CellBlock s = grid_.Selection();
    // The first key empties the block and then falls through to the append loop, so the cells hold
    // just that character. Backspace stops at the emptied cells.
    if (freshEntry_) {
        freshEntry_ = false;
        grid_.ClearBlock(s);
        grid_.SetCurrent(row, col);
        Record().Changed = true;
        if (code == Backspace) return;
    } else if (code == Backspace) {
        if (grid_.Text().empty()) return;
        for (int r = s.FirstRow; r <= s.LastRow; ++r)
            for (int c = s.FirstCol; c <= s.LastCol; ++c) {
                std::string text = grid_.Cell(r, c);
                if (text.empty()) continue;
                text.pop_back();
                grid_.SetCell(r, c, std::move(text));
            }
        Record().Changed = true;
        grid_.SetCurrent(row, col);
        return;
    }
    const char character = static_cast<char>(code);
    for (int r = s.FirstRow; r <= s.LastRow; ++r)
        for (int c = s.FirstCol; c <= s.LastCol; ++c) grid_.SetCell(r, c, grid_.Cell(r, c) + character);
    Record().Changed = true;
    grid_.SetCurrent(row, col);
}

void Sheet::NumberFormatScientific() {
    store_.FormatCode.clear();
    store_.FormatPicture = ScientificPicture;
    ApplyNumberFormat();
}

// An empty picture makes ApplyNumberFormat size the columns by WidestGeneralNumber.
void Sheet::NumberFormatNone() {
    store_.FormatCode.clear();
    store_.FormatPicture.clear();
    ApplyNumberFormat();
}

void Sheet::NumberFormatDecimal() {
    ValueDialog& form2 = shared_.Form2;
    form2.Caption = "Number Format";
    form2.Label1 = "Integers";
    form2.Label2 = "Decimals";
    // Cancelling returns before the store is touched, so the previous format stays in force.
    if (!ShowValueDialog()) return;
    const int integers = form2.BoxValue(ValueDialog::First);
    const int decimals = form2.BoxValue(ValueDialog::Second);
    store_.FormatPicture = DecimalPicture(integers, decimals);
    store_.FormatCode = DecimalFormatCode(decimals);
    ApplyNumberFormat();
}

// Rewrites the cells below the headings and right of the stubs with the stored picture. The
// snapshot has to be taken before the loop and pushed after it, since it needs the old texts and
// the final grid size.
void Sheet::ApplyNumberFormat() {
    BusyPointer busy(ui_);
    // Keeps the cell selected at the end out of the fixed rows and columns.
    const int row = std::max(grid_.Row(), grid_.FixedRows());
    const int col = std::max(grid_.Col(), grid_.FixedCols());
    const std::string& picture = store_.FormatPicture;
    const int width = picture.empty() ? TextWidth(WidestGeneralNumber) : TextWidth(picture) + 32;
    // With two fixed rows, row 1 is left unformatted; otherwise formatting starts at row 1.
    const int firstRow = grid_.FixedRows() == 2 ? 2 : 1;
    const int firstCol = grid_.FixedCols() == 2 ? 2 : 1;
    // Undo puts back the texts the format rewrites and the columns' looks.
    std::optional<UndoEntry> snapshot = CommandSnapshot({firstRow, grid_.Rows() - 1, firstCol, grid_.Cols() - 1}, false);
    if (snapshot) snapshot->Looks.emplace(grid_);
    for (int c = firstCol; c < grid_.Cols(); ++c) {
        // The column fits the picture, its widest formatted number and its heading.
        std::string widest = grid_.Cell(1, c);
        for (int r = grid_.NextUsedRow(c, firstRow); r < grid_.Rows(); r = grid_.NextUsedRow(c, r + 1)) {
            const std::string& text = grid_.Cell(r, c);
            const double value = LeadingNumber(text);
            // A text that yields zero stays as typed, which covers labels without a leading number
            // as well as a plain "0".
            if (value == 0.0) continue;
            std::string formatted = FormatWithPicture(value, picture);
            // Compared by character count, so only one text per column has to be measured.
            if (formatted.size() > widest.size()) widest = formatted;
            grid_.SetCell(r, c, std::move(formatted));
        }
        grid_.SetColWidth(c, std::max(width, TextWidth(widest)));
        grid_.SetColAlignment(c, Align::Right);
    }
    PushCommandUndo(snapshot);
    Record().Changed = true;
    SelectCell(row, col);
}

// Saves a block counted from the selection's first cell: from row 5, extraRows 2 covers rows 5 to
// 7, cut off at the last grid row. Negative extras count as 0.
void Sheet::PushUndo(int extraRows, int extraCols) {
    if (undoDisabled_) return;
    BusyPointer busy(ui_);
    const CellBlock& s = grid_.Selection();
    const CellBlock block{s.FirstRow, std::min(s.FirstRow + std::max(extraRows, 0), grid_.Rows() - 1), s.FirstCol,
                          std::min(s.FirstCol + std::max(extraCols, 0), grid_.Cols() - 1)};
    undo_.Push(grid_, block);
}

void Sheet::PopUndo() {
    if (undoDisabled_ || undo_.Count() == 0) return;
    BusyPointer busy(ui_);
    // Position and selection are read before Pop, which may change the grid.
    const int row = grid_.Row();
    const int col = grid_.Col();
    const CellBlock before = grid_.Selection();
    const UndoRestored restored = undo_.Pop(grid_);
    if (restored.Shape) {
        WriteNumbering();
        ShowMatrixSize();
    }
    if (restored.Done)
        grid_.SetSelection(restored.Block.FirstRow, before.LastRow, restored.Block.FirstCol, before.LastCol);
    // A command's cells coming back differ from what was last saved or loaded.
    if (restored.Done && restored.Command) Record().Changed = true;
    // The restored grid can be smaller: row 20 becomes row 9 when only 10 rows are left.
    grid_.SetCurrent(std::min(row, grid_.Rows() - 1), std::min(col, grid_.Cols() - 1));
    ShowCellInEditBox();
}

// First half of a command's undo, taken before the command changes anything; PushCommandUndo is
// the second. An empty result means the command runs without an undo entry.
std::optional<UndoEntry> Sheet::CommandSnapshot(const CellBlock& block, bool emptiesBlock) {
    if (undoDisabled_) return std::nullopt;
    try {
        UndoEntry entry;
        entry.Sparse = true;
        entry.Block = block;
        entry.EmptiesBlock = emptiesBlock;
        entry.Texts = SavedTexts(grid_, block);
        return entry;
    } catch (const std::bad_alloc&) {
        // A snapshot that cannot be taken makes every older one unreliable.
        undo_.Clear();
        return std::nullopt;
    }
}

void Sheet::PushCommandUndo(std::optional<UndoEntry>& snapshot) {
    if (!snapshot) return;
    // The size after the command is known only now, so it cannot be filled in by CommandSnapshot.
    snapshot->RowsAfter = grid_.Rows();
    snapshot->ColsAfter = grid_.Cols();
    undo_.Push(std::move(*snapshot));
    // Moving from an optional leaves it engaged; the reset makes a second call with it do nothing.
    snapshot.reset();
}

}  // namespace opt::sheet
