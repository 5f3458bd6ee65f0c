// The item model a spreadsheet window's table view shows: the scrollable part
// of the core grid, from the first row and column after the fixed ones. The
// fixed rows and columns (numbering and frozen titles) are drawn by the
// view's headers. The model holds no texts of its own; Sync turns the grid's
// recorded changes into one reset or one ranged dataChanged.
#pragma once

#include <QAbstractTableModel>

#include "spreadsheet/Grid.h"

namespace opt::desktop {

class SheetTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit SheetTableModel(sheet::Grid& grid, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Grid row and column of a model index, and back.
    int GridRow(int modelRow) const { return modelRow + fixedRows_; }
    int GridCol(int modelCol) const { return modelCol + fixedCols_; }
    QModelIndex IndexOf(int gridRow, int gridCol) const;

    // Tells the views what changed in the grid since the last call. Returns
    // what it found, so that the view can also refresh widths and headers.
    sheet::GridChanges Sync();

    sheet::Grid& Grid() { return grid_; }

private:
    sheet::Grid& grid_;
    int rows_;
    int cols_;
    int fixedRows_;
    int fixedCols_;
};

// The Qt alignment of a grid alignment, vertically centred.
Qt::Alignment ToQtAlignment(sheet::Align align);

}  // namespace opt::desktop
