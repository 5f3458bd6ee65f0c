// Paints a laid-out picture of a two-variable linear program with QPainter,
// shape by shape in the scene's order, so that the graph window, the
// printed page and the copied image show what the SVG file shows.
#pragma once

#include <QPainter>

#include "graph/PlaneScene.h"

namespace opt::desktop {

// Draws `scene` with its origin at the painter's origin, one scene unit to
// one unit of the painter's coordinates.
void PaintScene(QPainter& painter, const PlaneScene& scene);

}  // namespace opt::desktop
