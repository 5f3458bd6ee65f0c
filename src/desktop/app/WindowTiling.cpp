#include "app/WindowTiling.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <algorithm>
#include <limits>

namespace opt::desktop {

namespace {

bool HasFixedSize(const QMdiSubWindow* window) { return window->minimumSize() == window->maximumSize(); }

// Resizes `window` and lets it settle: some windows hold themselves at a
// least size of their own once a resize is over (a spreadsheet window does,
// by a call queued for its contents).
void Resize(QMdiSubWindow* window, const QSize& size) {
    window->resize(size);
    QCoreApplication::sendPostedEvents(window, QEvent::MetaCall);
    if (window->widget()) QCoreApplication::sendPostedEvents(window->widget(), QEvent::MetaCall);
}

// The least size a window keeps: the window is asked by making it as small
// as its layout allows.
QSize LeastSize(QMdiSubWindow* window) {
    const QSize size = window->size();
    Resize(window, window->minimumSizeHint().expandedTo(window->minimumSize()));
    const QSize least = window->size();
    Resize(window, size);
    return least;
}

// How well `count` tiles of a grid in `room` suit windows that need `least`:
// how many tiles are too small for them, how much the windows grown to
// their least size then cover of their neighbours (roughly: the missing
// width or height times the other side), and the smallest tile's area.
struct GridChoice {
    int columns = 1;
    int tooSmall = 0;
    long long overlap = 0;
    long long smallestArea = std::numeric_limits<long long>::max();

    // Fewer tiles too small, then less overlap, then larger tiles.
    bool BetterThan(const GridChoice& other) const {
        if (tooSmall != other.tooSmall) return tooSmall < other.tooSmall;
        if (overlap != other.overlap) return overlap < other.overlap;
        return smallestArea > other.smallestArea;
    }
    // Two grids side by side, judged as one.
    GridChoice With(const GridChoice& other) const {
        return {columns, tooSmall + other.tooSmall, overlap + other.overlap, std::min(smallestArea, other.smallestArea)};
    }
};

GridChoice ChooseGrid(const QRect& room, int count, const QSize& least) {
    if (count <= 0) return {};
    GridChoice best;
    for (int columns = 1; columns <= count; ++columns) {
        const int rows = (count + columns - 1) / columns;
        const int lastRow = count - (rows - 1) * columns;
        GridChoice choice{columns};
        for (int row = 0; row < rows; ++row) {
            const int inRow = row == rows - 1 ? lastRow : columns;
            const QSize tile(room.width() / inRow, room.height() / rows);
            if (tile.width() < least.width() || tile.height() < least.height()) choice.tooSmall += inRow;
            const long long width = std::max(tile.width(), least.width());
            const long long height = std::max(tile.height(), least.height());
            choice.overlap += inRow * (std::max(0, least.width() - tile.width()) * height +
                                       std::max(0, least.height() - tile.height()) * width);
            choice.smallestArea = std::min(choice.smallestArea, static_cast<long long>(tile.width()) * tile.height());
        }
        if (columns == 1 || choice.BetterThan(best)) best = choice;
    }
    return best;
}

// The tiles of `count` windows in `room`: rows of `columns` tiles, the last
// row's tiles sharing the whole width.
QList<QRect> GridTiles(const QRect& room, int count, int columns) {
    QList<QRect> tiles;
    if (count <= 0) return tiles;
    const int rows = (count + columns - 1) / columns;
    for (int row = 0; row < rows; ++row) {
        const int inRow = row == rows - 1 ? count - (rows - 1) * columns : columns;
        const int top = room.top() + room.height() * row / rows;
        const int bottom = room.top() + room.height() * (row + 1) / rows;
        for (int k = 0; k < inRow; ++k) {
            const int left = room.left() + room.width() * k / inRow;
            const int right = room.left() + room.width() * (k + 1) / inRow;
            tiles << QRect(left, top, right - left, bottom - top);
        }
    }
    return tiles;
}

// Places `window` at `tile`, at least as large as it can be made, and moved
// back inside `space` as far as it fits.
void PlaceInTile(QMdiSubWindow* window, const QRect& tile, const QSize& space) {
    Resize(window, tile.size().boundedTo(window->maximumSize()));
    const int left = std::max(0, std::min(tile.left(), space.width() - window->width()));
    const int top = std::max(0, std::min(tile.top(), space.height() - window->height()));
    window->move(left, top);
}

}  // namespace

void TileSubWindows(QMdiArea* area) {
    if (!area) return;
    // The whole workspace: once every window lies inside it, it needs no
    // scroll bars, so the room they take now is room for the windows.
    const QSize space = area->contentsRect().size();
    QList<QMdiSubWindow*> fixed;
    QList<QMdiSubWindow*> resizable;
    for (QMdiSubWindow* window : area->subWindowList(QMdiArea::CreationOrder)) {
        if (window->isHidden() || window->isMinimized()) continue;
        if (window->isMaximized()) window->showNormal();
        (HasFixedSize(window) ? fixed : resizable) << window;
    }

    // Windows of fixed size in rows from the top left corner.
    int x = 0;
    int rowTop = 0;
    int rowBottom = 0;
    QSize block(0, 0);
    for (QMdiSubWindow* window : fixed) {
        if (x > 0 && x + window->width() > space.width()) {
            x = 0;
            rowTop = rowBottom;
        }
        PlaceInTile(window, QRect(QPoint(x, rowTop), window->size()), space);
        x = window->geometry().right() + 1;
        rowBottom = std::max(rowBottom, window->geometry().bottom() + 1);
        block = block.expandedTo(QSize(x, rowBottom));
    }

    // The others share what is left: the room beside the fixed windows and
    // the room below them, in the proportion that gives them the best tiles.
    const QRect beside(block.width(), 0, std::max(0, space.width() - block.width()), block.height());
    const QRect below(0, block.height(), space.width(), std::max(0, space.height() - block.height()));
    // The narrowest windows are the ones that may go beside the fixed ones.
    QList<std::pair<QMdiSubWindow*, QSize>> others;
    for (QMdiSubWindow* window : resizable) others.append({window, LeastSize(window)});
    std::stable_sort(others.begin(), others.end(),
                     [](const auto& a, const auto& b) { return a.second.width() < b.second.width(); });
    const auto leastOf = [&others](int from, int to) {
        QSize least(0, 0);
        for (int k = from; k < to; ++k) least = least.expandedTo(others[k].second);
        return least;
    };
    const int count = static_cast<int>(others.size());
    // When the fixed windows leave no room at all, the others share the whole workspace.
    const bool noRoom = beside.isEmpty() && below.isEmpty();
    const QRect first = noRoom ? QRect(QPoint(0, 0), space) : beside;
    const QRect second = noRoom ? QRect() : below;
    int besideCount = -1;
    GridChoice besideGrid, belowGrid;
    for (int k = 0; k <= count; ++k) {
        if ((k > 0 && first.isEmpty()) || (k < count && second.isEmpty())) continue;
        const GridChoice a = ChooseGrid(first, k, leastOf(0, k));
        const GridChoice b = ChooseGrid(second, count - k, leastOf(k, count));
        if (besideCount < 0 || a.With(b).BetterThan(besideGrid.With(belowGrid))) {
            besideCount = k;
            besideGrid = a;
            belowGrid = b;
        }
    }
    if (besideCount < 0) return;
    const QList<QRect> tiles =
        GridTiles(first, besideCount, besideGrid.columns) + GridTiles(second, count - besideCount, belowGrid.columns);
    for (int k = 0; k < count && k < tiles.size(); ++k) PlaceInTile(others[k].first, tiles[k], space);

    // Where the workspace is too small for the windows' least sizes they
    // overlap: each moves down, while there is room, until the title bars of
    // the windows placed before it show.
    QList<QMdiSubWindow*> placed = fixed;
    for (const auto& [window, least] : others) {
        const int step = std::max(1, window->widget() ? window->widget()->y() : 0);
        const auto coversATitleBar = [&placed, window] {
            return std::any_of(placed.begin(), placed.end(), [window](const QMdiSubWindow* before) {
                const int titleBar = before->widget() ? before->widget()->y() : 0;
                return window->geometry().intersects(QRect(before->pos(), QSize(before->width(), titleBar)));
            });
        };
        while (coversATitleBar() && window->geometry().bottom() + step < space.height())
            window->move(window->x(), window->y() + step);
        placed << window;
    }
    // Lower windows in front of higher ones, and of two at one height the
    // left one in front: a title bar that stays covered is covered from
    // the left, and its buttons at the right end show.
    std::stable_sort(placed.begin(), placed.end(), [](const QMdiSubWindow* a, const QMdiSubWindow* b) {
        return a->y() != b->y() ? a->y() < b->y() : a->x() > b->x();
    });
    for (QMdiSubWindow* window : placed) window->raise();
}

}  // namespace opt::desktop
