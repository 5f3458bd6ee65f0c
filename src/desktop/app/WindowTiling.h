// Window > Tile: the frame's child windows side by side, every one wholly
// inside the workspace, so that the workspace needs no scroll bars.
#pragma once

class QMdiArea;

namespace opt::desktop {

// Windows of fixed size (the setup window) come first, in rows from the top
// left corner; the others share what is left (the room beside them and the
// room below them) in grids, each window at least its least size. Where
// the workspace is too small for that, windows overlap rather than reach
// past its edges, each below the title bars of those placed before it as
// far as there is room. Minimised windows stay where they are. Quadratic in
// the number of windows (times the workspace's height in title bars).
void TileSubWindows(QMdiArea* area);

}  // namespace opt::desktop
