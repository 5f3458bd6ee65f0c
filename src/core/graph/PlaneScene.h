// The picture of a two-variable linear program laid out on a canvas of a
// given size in pixels, as a list of simple shapes in drawing order: the
// SVG file and the desktop's graph window draw the same list, so both show
// the same picture. Colours are "#rrggbb"; y grows downwards.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "graph/PlaneGeometry.h"

namespace opt {

struct ScenePoint {
    double X = 0;
    double Y = 0;
};

struct ScenePolygon {
    std::vector<ScenePoint> Points;
    std::string Fill;
    double Opacity = 1;
};

struct SceneLine {
    ScenePoint From;
    ScenePoint To;
    std::string Color;
    double Width = 1;
    bool Dashed = false;
};

struct SceneCircle {
    ScenePoint Centre;
    double Radius = 3;
    std::string Fill;
    std::string Stroke;
};

struct SceneText {
    enum class Anchor { Start, Middle, End };
    ScenePoint At;  // the baseline's anchor point
    std::string Text;
    Anchor Align = Anchor::Start;
    double Size = 12;  // pixels
    std::string Color = "#000000";
    bool Bold = false;
    bool Upright = false;  // turned a quarter left, reading upwards
};

using SceneItem = std::variant<ScenePolygon, SceneLine, SceneCircle, SceneText>;

struct PlaneScene {
    double Width = 0;
    double Height = 0;
    std::vector<SceneItem> Items;
};

// Lays out the picture: the title line (the optimum, or why there is none),
// the grid and axes with their ticks and the variables' labels, the shaded
// region, each constraint's line with its number and label, the objective
// line, the vertices with their coordinates, the optimum, and the arrow of an
// unbounded program.
PlaneScene LayOutPlane(const PlaneProgram& program, const PlaneGeometry& geometry, double width, double height);

// A coordinate or value as the picture writes it: up to 6 significant
// digits, a period for the decimal point whatever the locale, no "-0".
std::string PlaneNumber(double value);

}  // namespace opt
