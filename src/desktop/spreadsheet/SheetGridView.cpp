/*
 * Shows a sheet's grid in a QTableView and keeps the two in step both ways. What the user selects
 * or scrolls is written to the grid by SelectionMovedByUser and ScrolledByUser; what the sheet
 * changes is brought into the view by SyncFromSheet. The syncing_ flag stops the view's own
 * signals from being taken for user actions meanwhile. The shown_ members remember what the view
 * last displayed, so that only differences are applied. Keys either move the cursor or go to the
 * sheet as character codes.
 */
#include "spreadsheet/SheetGridView.h"

#include <QKeyEvent>
#include <QScrollBar>

#include "spreadsheet/Sheet.h"
#include "spreadsheet/SheetHeaders.h"
#include "spreadsheet/SheetTableModel.h"

namespace opt::desktop {

namespace {
constexpr int TwipsPerPixel = 15;

}  // namespace

// Writes action only when it returns true; after false the caller must not read it.
bool SheetGridView::NavigationAction(int key, CursorAction& action) {
    switch (key) {
    case Qt::Key_PageUp: action = MovePageUp; return true;
    case Qt::Key_PageDown: action = MovePageDown; return true;
    case Qt::Key_End: action = MoveEnd; return true;
    case Qt::Key_Home: action = MoveHome; return true;
    case Qt::Key_Left: action = MoveLeft; return true;
    case Qt::Key_Up: action = MoveUp; return true;
    case Qt::Key_Right: action = MoveRight; return true;
    case Qt::Key_Down: action = MoveDown; return true;
    default: return false;
    }
}

SheetGridView::SheetGridView(sheet::Sheet& sheet, QWidget* parent) : QTableView(parent), sheet_(sheet) {
    setObjectName("Grid1");
    model_ = new SheetTableModel(sheet.Grid1(), this);
    columnHeader_ = new SheetHeaderView(Qt::Horizontal, *model_, this);
    rowHeader_ = new SheetHeaderView(Qt::Vertical, *model_, this);
    setHorizontalHeader(columnHeader_);
    setVerticalHeader(rowHeader_);
    // The selection model exists only from here on, so the connections to it have to follow.
    setModel(model_);
    corner_ = new SheetCorner(*model_, this);
    setCornerButtonEnabled(false);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { SelectionMovedByUser(); });
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { SelectionMovedByUser(); });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { ScrolledByUser(); });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { ScrolledByUser(); });
    connect(this, &QAbstractItemView::pressed, this, [this] { emit cellPressed(); });

    // The null event skips the base class and the type test, so the first row height is measured
    // here.
    changeEvent(nullptr);
}

void SheetGridView::changeEvent(QEvent* event) {
    if (event) QTableView::changeEvent(event);
    if (event && event->type() != QEvent::FontChange) return;
    // A font 14 pixels high gives rows of 20. The headers and the corner are told the same height
    // so that they stay aligned.
    rowHeight_ = fontMetrics().height() + 6;
    columnHeader_->SetRowHeight(rowHeight_);
    rowHeader_->SetRowHeight(rowHeight_);
    corner_->SetRowHeight(rowHeight_);
    updateGeometries();
}

SheetGridView::Placement SheetGridView::GridPlacement() const {
    const sheet::Grid& grid = sheet_.Grid1();
    return Placement{grid.Row(), grid.Col(), grid.Selection()};
}

// Reduces the selection to one enclosing block and makes the corner opposite the view's current
// index the grid's current cell. With rows 2 to 5 and columns 1 to 3 selected and the index at row
// 2, column 1, the anchor is row 5, column 3. These are view positions, converted by GridRow and
// GridCol.
void SheetGridView::SelectionMovedByUser() {
    if (syncing_) return;
    const QModelIndex current = currentIndex();
    if (!current.isValid()) return;
    int top = current.row();
    int bottom = top;
    int left = current.column();
    int right = left;
    for (const QItemSelectionRange& range : selectionModel()->selection()) {
        top = std::min(top, range.top());
        bottom = std::max(bottom, range.bottom());
        left = std::min(left, range.left());
        right = std::max(right, range.right());
    }
    // The selection started at the corner opposite the view's current index.
    const int anchorRow = current.row() == top ? bottom : top;
    const int anchorCol = current.column() == left ? right : left;
    sheet_.SetCurrentAndSelection(model_->GridRow(anchorRow), model_->GridCol(anchorCol),
                                  sheet::CellBlock{model_->GridRow(top), model_->GridRow(bottom),
                                                   model_->GridCol(left), model_->GridCol(right)});
    // Noted as already shown, so the next sync does not select it again.
    shown_ = GridPlacement();
}

// The bars count from the first row and column that scroll: with one fixed row, bar value 4 asks
// for top row 5. The positions are read back from the grid, not assumed.
void SheetGridView::ScrolledByUser() {
    if (syncing_) return;
    sheet::Grid& grid = sheet_.Grid1();
    grid.SetTopRow(grid.FixedRows() + verticalScrollBar()->value());
    grid.SetLeftCol(grid.FixedCols() + horizontalScrollBar()->value());
    shownTop_ = grid.TopRow();
    shownLeft_ = grid.LeftCol();
}

// The grid measures in twips: a viewport 640 pixels wide is reported as 9600.
void SheetGridView::ReportViewport() {
    sheet_.Grid1().SetViewport(viewport()->width() * TwipsPerPixel, viewport()->height() * TwipsPerPixel,
                               rowHeight_ * TwipsPerPixel);
}

void SheetGridView::ApplyWidths() {
    const sheet::Grid& grid = sheet_.Grid1();
    for (int section = 0; section < model_->columnCount(); ++section)
        columnHeader_->resizeSection(section, ColumnPixels(grid, model_->GridCol(section)));
    columnHeader_->updateGeometry();
    rowHeader_->updateGeometry();
    updateGeometries();
}

void SheetGridView::ApplyPlacement() {
    const Placement placement = GridPlacement();
    if (placement == shown_) return;
    const sheet::CellBlock& s = placement.selection;
    // NoUpdate moves the current index without touching the selection, which the next call then
    // replaces as a whole.
    selectionModel()->setCurrentIndex(model_->IndexOf(placement.row, placement.col), QItemSelectionModel::NoUpdate);
    selectionModel()->select(QItemSelection(model_->IndexOf(s.FirstRow, s.FirstCol), model_->IndexOf(s.LastRow, s.LastCol)),
                             QItemSelectionModel::ClearAndSelect);
    shown_ = placement;
}

// Moves a bar only if the grid's position differs from the one last shown. The bar limits the
// value to its range: with one fixed row, top row 40 asks for 39, and if the bar ends at 30 the
// grid is set back to row 31.
void SheetGridView::ApplyScroll() {
    sheet::Grid& grid = sheet_.Grid1();
    if (grid.TopRow() != shownTop_) verticalScrollBar()->setValue(grid.TopRow() - grid.FixedRows());
    if (grid.LeftCol() != shownLeft_) horizontalScrollBar()->setValue(grid.LeftCol() - grid.FixedCols());
    // Where the view could go is where the grid is now.
    grid.SetTopRow(grid.FixedRows() + verticalScrollBar()->value());
    grid.SetLeftCol(grid.FixedCols() + horizontalScrollBar()->value());
    shownTop_ = grid.TopRow();
    shownLeft_ = grid.LeftCol();
}

void SheetGridView::SyncFromSheet() {
    syncing_ = true;
    const sheet::GridChanges changes = model_->Sync();
    if (changes.Shape) {
        // A new shape makes the remembered placement and scroll position worthless; resetting them
        // lets both be applied again below.
        shown_ = Placement();
        shownTop_ = -1;
        shownLeft_ = -1;
        // Runs the pending layout now, so the view has the new rows and columns before widths,
        // selection and scroll position are applied.
        executeDelayedItemsLayout();
    }
    if (changes.Shape || changes.Widths) ApplyWidths();
    if (changes.Cells || changes.Shape) {
        columnHeader_->viewport()->update();
        rowHeader_->viewport()->update();
        corner_->update();
    }
    ReportViewport();
    ApplyPlacement();
    ApplyScroll();
    syncing_ = false;
}

// Cursor keys are tested first, so they navigate even with Ctrl held. Of the rest, those with a
// character code go to the sheet, and Tab and keys without text go to the base class.
void SheetGridView::keyPressEvent(QKeyEvent* event) {
    CursorAction action;
    if (NavigationAction(event->key(), action)) {
        sheet_.NavigationKey();
        if (event->modifiers() & Qt::ShiftModifier) {
            // The block stretches from the grid's current cell to where the key leads.
            const QModelIndex next = moveCursor(action, event->modifiers());
            const sheet::Grid& grid = sheet_.Grid1();
            const QModelIndex anchor = model_->IndexOf(grid.Row(), grid.Col());
            if (next.isValid() && anchor.isValid()) {
                // Setting the index and the selection would each send a signal; the flag holds
                // them back so that the finished block is reported once. From row 3 to row 6, the
                // index is at the bottom, so the anchor stays at row 3.
                syncing_ = true;
                selectionModel()->setCurrentIndex(next, QItemSelectionModel::NoUpdate);
                selectionModel()->select(QItemSelection(anchor, next), QItemSelectionModel::ClearAndSelect);
                syncing_ = false;
                SelectionMovedByUser();
                scrollTo(next);
            }
        } else {
            QTableView::keyPressEvent(event);
        }
        emit sheetEdited();
        return;
    }
    // Menu and access keys never type into a cell.
    if (event->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier)) {
        // An ignored key event travels on to the parent widget.
        event->ignore();
        return;
    }
    int code = -1;
    switch (event->key()) {
    case Qt::Key_Delete:
        // Edit > Delete ran when the window saw the key; the grid has no more to do.
        event->accept();
        return;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: QTableView::keyPressEvent(event); return;
    case Qt::Key_Return:
    case Qt::Key_Enter: code = 13; break;
    case Qt::Key_Backspace: code = 8; break;
    default:
        // Only the first UTF-16 unit counts: "a" gives 97. Enter and Backspace have fixed codes
        // above and do not depend on the text.
        if (!event->text().isEmpty()) code = event->text().at(0).unicode();
        break;
    }
    if (code < 0) {
        QTableView::keyPressEvent(event);
        return;
    }
    sheet_.KeyPress(code);
    emit sheetEdited();
}

void SheetGridView::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    // A new size changes how much of the grid fits, so it is reported at once and not left to the
    // next sync.
    ReportViewport();
}

void SheetGridView::scrollContentsBy(int dx, int dy) {
    QTableView::scrollContentsBy(dx, dy);
    KeepWholeSections();
}

void SheetGridView::KeepWholeSections() {
    // At the end of its scroll bar a table view lines its last section up
    // with the far edge, which cuts the first one shown; the grid always
    // starts at the whole row and column its scroll bars name.
    bool moved = false;
    for (auto [header, bar] : {std::pair{horizontalHeader(), horizontalScrollBar()},
                               std::pair{verticalHeader(), verticalScrollBar()}}) {
        if (header->count() == 0) continue;
        // Bar values are section numbers here: with columns 64 pixels wide, value 3 gives offset
        // 192. The value is capped at the last section in case the bar is ahead of the header.
        const int offset = header->sectionPosition(std::min(bar->value(), header->count() - 1));
        if (header->offset() == offset) continue;
        header->setOffset(offset);
        moved = true;
    }
    if (moved) viewport()->update();
}

void SheetGridView::updateGeometries() {
    QTableView::updateGeometries();
    KeepWholeSections();
    // The view can lay itself out while the constructor is still running, before the corner
    // exists.
    if (!corner_) return;
    corner_->setGeometry(frameWidth(), frameWidth(), rowHeader_->width(), columnHeader_->height());
    // Keeps the corner above the headers and the viewport, which are its siblings.
    corner_->raise();
    corner_->update();
}

}  // namespace opt::desktop
