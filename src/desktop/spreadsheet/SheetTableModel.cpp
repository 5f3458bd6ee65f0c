/*
 * Presents the scrollable part of the grid to Qt's views. Texts and alignments are read from the
 * grid on demand, but the row, column and fixed counts are copies that change only in Sync. After
 * a command alters the grid's shape, Sync has to run before the views' indexes match the grid
 * again.
 */
#include "spreadsheet/SheetTableModel.h"

#include "app/QtUserInterface.h"

namespace opt::desktop {

Qt::Alignment ToQtAlignment(sheet::Align align) {
    switch (align) {
    case sheet::Align::Right: return Qt::AlignRight | Qt::AlignVCenter;
    case sheet::Align::Center: return Qt::AlignHCenter | Qt::AlignVCenter;
    case sheet::Align::Left: break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

SheetTableModel::SheetTableModel(sheet::Grid& grid, QObject* parent)
    : QAbstractTableModel(parent),
      grid_(grid),
      rows_(grid.Rows()),
      cols_(grid.Cols()),
      fixedRows_(grid.FixedRows()),
      fixedCols_(grid.FixedCols()) {}

int SheetTableModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and cells of a table have no children.
    return parent.isValid() ? 0 : rows_ - fixedRows_;
}

int SheetTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : cols_ - fixedCols_;
}

QVariant SheetTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return QVariant();
    const int row = GridRow(index.row());
    const int col = GridCol(index.column());
    switch (role) {
    case Qt::DisplayRole: return ToQt(grid_.Cell(row, col));
    case Qt::TextAlignmentRole: return QVariant::fromValue(ToQtAlignment(grid_.ColAlignment(col)));
    default: return QVariant();
    }
}

QVariant SheetTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return QVariant();
    // The numbering: row 0 above the columns, column 0 beside the rows.
    return orientation == Qt::Horizontal ? ToQt(grid_.Cell(0, GridCol(section)))
                                         : ToQt(grid_.Cell(GridRow(section), 0));
}

Qt::ItemFlags SheetTableModel::flags(const QModelIndex& index) const {
    // Without ItemIsEditable the view opens no editor of its own on a cell.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

QModelIndex SheetTableModel::IndexOf(int gridRow, int gridCol) const {
    // A fixed cell gives a negative row or column here, for which index() returns an invalid
    // index.
    return index(gridRow - fixedRows_, gridCol - fixedCols_);
}

sheet::GridChanges SheetTableModel::Sync() {
    const sheet::GridChanges changes = grid_.TakeChanges();
    // The counts are compared as well as the flag, so a difference in shape leads to a reset even
    // when Shape is not set.
    const bool shapeMoved = rows_ != grid_.Rows() || cols_ != grid_.Cols() || fixedRows_ != grid_.FixedRows() ||
                            fixedCols_ != grid_.FixedCols();
    if (changes.Shape || shapeMoved) {
        // The counts may change only between the begin and end calls, so that views drop their old
        // indexes first. A reset makes them read everything again, so no dataChanged follows.
        beginResetModel();
        rows_ = grid_.Rows();
        cols_ = grid_.Cols();
        fixedRows_ = grid_.FixedRows();
        fixedCols_ = grid_.FixedCols();
        endResetModel();
        return changes;
    }
    if (changes.Cells || changes.Widths) {
        // One signal for the whole changed block, clipped to the scrollable part.
        const sheet::CellBlock d = changes.Widths ? sheet::CellBlock{fixedRows_, rows_ - 1, fixedCols_, cols_ - 1}
                                                  : changes.Dirty;
        // Grid rows become model rows: with one fixed row, dirty rows 0 to 3 become model rows 0
        // to 2.
        const int firstRow = std::max(d.FirstRow, fixedRows_) - fixedRows_;
        const int lastRow = std::min(d.LastRow, rows_ - 1) - fixedRows_;
        const int firstCol = std::max(d.FirstCol, fixedCols_) - fixedCols_;
        const int lastCol = std::min(d.LastCol, cols_ - 1) - fixedCols_;
        // A block wholly inside the fixed part comes out empty and sends no dataChanged: with one
        // fixed row, dirty row 0 alone gives first 0 and last -1.
        if (firstRow <= lastRow && firstCol <= lastCol)
            emit dataChanged(index(firstRow, firstCol), index(lastRow, lastCol));
        // Changes inside the fixed rows and columns show in the headers.
        if (d.FirstRow < fixedRows_) emit headerDataChanged(Qt::Horizontal, 0, std::max(0, cols_ - fixedCols_ - 1));
        // max keeps the last section from becoming -1 when all rows are fixed.
        if (d.FirstCol < fixedCols_) emit headerDataChanged(Qt::Vertical, 0, std::max(0, rows_ - fixedRows_ - 1));
    }
    return changes;
}

}  // namespace opt::desktop
