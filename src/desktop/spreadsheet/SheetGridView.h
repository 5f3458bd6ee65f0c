// Grid1: the table view of a spreadsheet window. It shows the core grid
// through SheetTableModel, draws the fixed cells in its headers and corner,
// and keeps the grid's current cell, selection and scroll position and its
// own in step: what the user does goes into the grid at once, and
// SyncFromSheet shows what a command did to the grid.
//
// The grid's current cell is where a selection started; the view's current
// index is the corner the user moved to, as a table view keeps it.
#pragma once

#include <QTableView>

#include "spreadsheet/Grid.h"

namespace opt::sheet {
class Sheet;
}

namespace opt::desktop {

class SheetTableModel;
class SheetHeaderView;
class SheetCorner;

class SheetGridView : public QTableView {
    Q_OBJECT
public:
    SheetGridView(sheet::Sheet& sheet, QWidget* parent);

    SheetTableModel& Model() { return *model_; }
    // Row height in pixels, from the window's font.
    int RowHeight() const { return rowHeight_; }

    // Shows the grid as the sheet's commands left it.
    void SyncFromSheet();

signals:
    // A mouse press put the current cell on a cell.
    void cellPressed();
    // Typing or a navigation key changed the sheet.
    void sheetEdited();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;

private:
    struct Placement {
        int row = -1;
        int col = -1;
        sheet::CellBlock selection;
        bool operator==(const Placement& other) const {
            return row == other.row && col == other.col && selection == other.selection;
        }
    };

    // Page Up, Page Down, End, Home and the arrows, with the move each makes.
    static bool NavigationAction(int key, CursorAction& action);
    void SelectionMovedByUser();
    void ScrolledByUser();
    void ApplyWidths();
    void ApplyPlacement();
    void ApplyScroll();
    void ReportViewport();
    void KeepWholeSections();
    Placement GridPlacement() const;

    sheet::Sheet& sheet_;
    SheetTableModel* model_ = nullptr;
    SheetHeaderView* columnHeader_ = nullptr;
    SheetHeaderView* rowHeader_ = nullptr;
    SheetCorner* corner_ = nullptr;
    int rowHeight_ = 20;
    bool syncing_ = false;
    Placement shown_;
    int shownTop_ = -1;
    int shownLeft_ = -1;
};

}  // namespace opt::desktop
