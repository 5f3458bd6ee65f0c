/*
 * Draws the grid's fixed cells as Qt header sections, in a header view for either orientation and
 * in a plain widget for the corner. Text, alignment and widths are read from the grid at each
 * paint, so nothing here needs updating when a cell changes, only repainting. The headers and the
 * corner each hold their own row height, and their rows line up only while SetRowHeight gives them
 * the same value.
 */
#include "spreadsheet/SheetHeaders.h"

#include <QPainter>
#include <QStyleOptionHeader>

#include "app/QtUserInterface.h"
#include "spreadsheet/Grid.h"
#include "spreadsheet/SheetTableModel.h"

namespace opt::desktop {

// The floor of one pixel keeps a very narrow column from vanishing: 960 twips give 64 pixels,
// while 10 give 0 and are raised to 1.
int ColumnPixels(const sheet::Grid& grid, int col) { return std::max(1, grid.ColWidth(col) / 15); }

void PaintFixedCell(QPainter* painter, QWidget* widget, const sheet::Grid& grid, int row, int col, const QRect& rect) {
    QStyleOptionHeader option;
    option.initFrom(widget);
    option.rect = rect;
    option.state |= QStyle::State_Raised;
    // initFrom copies the widget's focus state, which would otherwise show on every fixed cell it
    // draws.
    option.state &= ~QStyle::State_HasFocus;
    option.position = QStyleOptionHeader::Middle;
    option.orientation = Qt::Horizontal;
    option.text = ToQt(grid.Cell(row, col));
    option.textAlignment = ToQtAlignment(grid.FixedAlignment(col));
    painter->save();
    widget->style()->drawControl(QStyle::CE_Header, &option, painter, widget);
    painter->restore();
}

SheetHeaderView::SheetHeaderView(Qt::Orientation orientation, SheetTableModel& model, QWidget* parent)
    : QHeaderView(orientation, parent), model_(model) {
    setSectionsClickable(false);
    setHighlightSections(false);
    setSectionResizeMode(QHeaderView::Fixed);
    // Beyond the last row or column the header shows the table's background.
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::Base));
    setPalette(colours);
}

void SheetHeaderView::SetRowHeight(int pixels) {
    rowHeight_ = pixels;
    // Sections are rows only in the vertical header; in the horizontal one their size is a column
    // width, and the row height counts through sizeHint alone.
    if (orientation() == Qt::Vertical) setDefaultSectionSize(pixels);
    updateGeometry();
}

QSize SheetHeaderView::sizeHint() const {
    const sheet::Grid& grid = model_.Grid();
    if (orientation() == Qt::Horizontal) return QSize(QHeaderView::sizeHint().width(), rowHeight_ * grid.FixedRows());
    int width = 0;
    for (int c = 0; c < grid.FixedCols(); ++c) width += ColumnPixels(grid, c);
    return QSize(width, QHeaderView::sizeHint().height());
}

void SheetHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    const sheet::Grid& grid = model_.Grid();
    auto* self = const_cast<SheetHeaderView*>(this);
    if (orientation() == Qt::Horizontal) {
        const int col = model_.GridCol(logicalIndex);
        const int fixed = grid.FixedRows();
        // With no fixed rows the body never runs, so the division by fixed is never by zero.
        for (int row = 0; row < fixed; ++row) {
            const QRect part(rect.left(), rect.top() + row * rect.height() / fixed, rect.width(), rect.height() / fixed);
            PaintFixedCell(painter, self, grid, row, col, part);
        }
    } else {
        const int row = model_.GridRow(logicalIndex);
        int left = rect.left();
        for (int col = 0; col < grid.FixedCols(); ++col) {
            // The last fixed column takes what is left of the section. QRect::right() is left +
            // width - 1, hence the + 1: in a section 100 wide from 0, a first column of 40 leaves
            // 60.
            const int width = col == grid.FixedCols() - 1 ? rect.right() + 1 - left : ColumnPixels(grid, col);
            PaintFixedCell(painter, self, grid, row, col, QRect(left, rect.top(), width, rect.height()));
            left += width;
        }
    }
}

SheetCorner::SheetCorner(SheetTableModel& model, QWidget* parent) : QWidget(parent), model_(model) {
    // Mouse events pass through to the widget underneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void SheetCorner::paintEvent(QPaintEvent*) {
    const sheet::Grid& grid = model_.Grid();
    QPainter painter(this);
    int top = 0;
    for (int row = 0; row < grid.FixedRows(); ++row) {
        int left = 0;
        for (int col = 0; col < grid.FixedCols(); ++col) {
            const int width = col == grid.FixedCols() - 1 ? this->width() - left : ColumnPixels(grid, col);
            PaintFixedCell(&painter, this, grid, row, col, QRect(left, top, width, rowHeight_));
            left += width;
        }
        top += rowHeight_;
    }
}

}  // namespace opt::desktop
