// The fixed cells of a spreadsheet grid, drawn around the scrollable cells:
// the column header shows row 0 (the numbering) and, while the headings are
// frozen, row 1 under it; the row header shows column 0 and, while the stubs
// are frozen, column 1 beside it; the corner shows the fixed cells where the
// two meet. Each fixed cell is drawn as a header section with its column's
// fixed alignment.
#pragma once

#include <QHeaderView>
#include <QWidget>

namespace opt::sheet {
class Grid;
}

namespace opt::desktop {

class SheetTableModel;

class SheetHeaderView : public QHeaderView {
    Q_OBJECT
public:
    SheetHeaderView(Qt::Orientation orientation, SheetTableModel& model, QWidget* parent);

    // Height of every row in pixels.
    void SetRowHeight(int pixels);
    QSize sizeHint() const override;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    SheetTableModel& model_;
    int rowHeight_ = 20;
};

// The fixed cells in the corner between the two headers.
class SheetCorner : public QWidget {
    Q_OBJECT
public:
    SheetCorner(SheetTableModel& model, QWidget* parent);
    void SetRowHeight(int pixels) { rowHeight_ = pixels; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SheetTableModel& model_;
    int rowHeight_ = 20;
};

// Draws the text of grid cell (row, col) as a header section into `rect`.
void PaintFixedCell(QPainter* painter, QWidget* widget, const sheet::Grid& grid, int row, int col, const QRect& rect);

// A grid column's width in pixels (15 twips to the pixel).
int ColumnPixels(const sheet::Grid& grid, int col);

}  // namespace opt::desktop
