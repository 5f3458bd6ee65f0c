/*
 * Turns a program and its computed geometry into a flat list of shapes in pixels. LayOutPlane
 * builds a Canvas from the visible box and the picture's size, and the drawing steps send their
 * points through it before appending to one shared item list. Later items cover earlier ones, so
 * the order of the steps is the stacking order, from the grid at the bottom to the legend and
 * title on top. The geometry must come from the same program, because constraints and lines are
 * matched by index.
 */
#include "graph/PlaneScene.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace opt {

namespace {

const char* const RegionFill = "#bcd8f5";
const char* const RegionEdge = "#6d9fd6";
const char* const GridColour = "#e4e4e4";
const char* const AxisColour = "#000000";
const char* const ObjectiveColour = "#b2182b";
const char* const ArrowColour = "#1b7837";
// Constraint lines take these colours in turn.
const char* const LineColours[] = {"#1f77b4", "#ff7f0e", "#2ca02c", "#9467bd", "#8c564b", "#e377c2", "#7f7f7f", "#17becf"};

// Pixels around the plotting area.
constexpr double LeftRoom = 70, RightRoom = 24, TopRoom = 34, BottomRoom = 52;

// The decimals a tick label needs for ticks `step` apart.
std::string TickText(double value, double step) {
    // Fixed notation would give very long labels for such values or steps, so these go to the
    // six-digit form instead.
    if (std::fabs(value) >= 1e7 || step < 1e-6) return PlaneNumber(value);
    // A step of 0.5 has logarithm -0.30, floor -1, hence one decimal; a step of 20 gives none. The
    // 1e-9 keeps a step such as 0.01 from needing an extra decimal when its logarithm comes out a
    // hair below -2.
    const int decimals = std::max(0, -static_cast<int>(std::floor(std::log10(step) + 1e-9)));
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals).ptr;
    std::string s(text, end);
    // A small negative value can round to "-0.0"; a text of nothing but zeros is rewritten without
    // the sign and with the same number of decimals.
    if (s.find_first_not_of("-0.") == std::string::npos) s = decimals > 0 ? "0." + std::string(static_cast<std::size_t>(decimals), '0') : "0";
    return s;
}

std::string Pair(const PlanePoint& p) { return "(" + PlaneNumber(p.X) + ", " + PlaneNumber(p.Y) + ")"; }

// Maps the box's units to pixels inside the margins. Right and bottom are kept at least one pixel
// beyond left and top, so a very small picture does not turn the plot inside out.
class Canvas {
public:
    Canvas(const PlaneBox& box, double width, double height)
        : box_(box), left_(LeftRoom), top_(TopRoom), right_(std::max(LeftRoom + 1, width - RightRoom)),
          bottom_(std::max(TopRoom + 1, height - BottomRoom)) {}

    // The y axis is flipped because pixels grow downwards. In a 720 by 540 picture the plot spans
    // 70 to 696 and 34 to 488, so the box's lower left corner lands on (70, 488) and its centre on
    // (383, 261). The box must have some width and height, since both are divisors; points outside
    // it are not clipped.
    ScenePoint operator()(const PlanePoint& p) const {
        return {left_ + (p.X - box_.XMin) / (box_.XMax - box_.XMin) * (right_ - left_),
                bottom_ - (p.Y - box_.YMin) / (box_.YMax - box_.YMin) * (bottom_ - top_)};
    }
    double Left() const { return left_; }
    double Right() const { return right_; }
    double Top() const { return top_; }
    double Bottom() const { return bottom_; }

private:
    PlaneBox box_;
    double left_, top_, right_, bottom_;
};

// Optimum must be set whenever the outcome is Optimal. A Sense of 1 stands for minimising and any
// other value for maximising.
std::string Title(const PlaneProgram& program, const PlaneGeometry& g) {
    switch (g.Outcome) {
    case PlaneOutcome::Optimal:
        return std::string(program.Sense == 1 ? "Minimum " : "Maximum ") + PlaneNumber(g.OptimalValue) + " at " +
               Pair(*g.Optimum);
    case PlaneOutcome::Unbounded:
        return std::string("Unbounded: the objective ") + (program.Sense == 1 ? "falls" : "rises") +
               " without end along the arrow";
    default: return "Infeasible: " + g.Reason;
    }
}

// The title within the picture's width. Its width is estimated from its
// characters (a bold character is about 0.62 of the size wide). A title too
// long for its place above the plot (an infeasible program's reason) starts
// at the picture's left edge instead, set smaller as far as 11 pixels; when
// even that is too long it takes two lines, broken at a blank near the
// middle, in the room above the plot.
void TitleLines(const std::string& text, const std::string& colour, const Canvas& c, double width,
                std::vector<SceneItem>& items) {
    constexpr double Size = 14, OneLineLeast = 11, TwoLinesMost = 12, Least = 8, Em = 0.62, Edge = 8;
    const auto characters = [](const std::string& line) {
        double count = 0;
        // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted, so an
        // accented letter of two bytes counts once.
        for (const char byte : line) count += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
        return count;
    };
    const auto line = [&](const std::string& t, double x, double y, double size) {
        items.push_back(SceneText{{x, y}, t, SceneText::Anchor::Start, size, colour, true});
    };
    const double room = width - 2 * Edge;
    // At size 14 a character is taken as 8.68 pixels, so in a picture 720 wide up to 72 characters
    // fit between 70 and 696.
    if (c.Left() + Em * Size * characters(text) <= width - RightRoom) return line(text, c.Left(), 22, Size);
    const double oneLine = room / (Em * characters(text));
    const std::size_t middle = text.size() / 2;
    const std::size_t before = text.rfind(' ', middle), after = text.find(' ', middle);
    // With 704 pixels of room, 100 characters allow size 11.35 and stay on one line, while 110
    // allow only 10.3 and are split. A text without a blank cannot be split and shrinks instead,
    // down to size 8.
    if (oneLine >= OneLineLeast || (before == std::string::npos && after == std::string::npos))
        return line(text, Edge, 22, std::max(Least, std::min(Size, oneLine)));
    // Takes the blank nearer the middle, the earlier one on a tie. The middle is counted in bytes,
    // but a blank is a single byte in UTF-8, so the cut never falls inside a character.
    const std::size_t cut = before == std::string::npos                               ? after
                            : after == std::string::npos || middle - before <= after - middle ? before
                                                                                               : after;
    const std::string first = text.substr(0, cut), second = text.substr(cut + 1);
    // The longer part decides the size of both lines.
    const double size =
        std::max(Least, std::min(TwoLinesMost, room / (Em * std::max(characters(first), characters(second)))));
    line(first, Edge, 14, size);
    line(second, Edge, 14 + 1.2 * size, size);
}

void Axes(const PlaneProgram& program, const PlaneGeometry& g, const Canvas& c, std::vector<SceneItem>& items) {
    // The distance between the first two ticks sets the decimals of all labels on the axis; with
    // fewer than two ticks a step of 1 is assumed, which gives whole numbers.
    const double xStep = g.XTicks.size() > 1 ? g.XTicks[1] - g.XTicks[0] : 1;
    const double yStep = g.YTicks.size() > 1 ? g.YTicks[1] - g.YTicks[0] : 1;
    for (const double x : g.XTicks) {
        const ScenePoint p = c({x, g.Box.YMin});
        items.push_back(SceneLine{{p.X, c.Top()}, {p.X, c.Bottom()}, GridColour, 1, false});
        items.push_back(SceneLine{{p.X, c.Bottom()}, {p.X, c.Bottom() + 5}, AxisColour, 1, false});
        items.push_back(SceneText{{p.X, c.Bottom() + 18}, TickText(x, xStep), SceneText::Anchor::Middle, 11});
    }
    for (const double y : g.YTicks) {
        const ScenePoint p = c({g.Box.XMin, y});
        items.push_back(SceneLine{{c.Left(), p.Y}, {c.Right(), p.Y}, GridColour, 1, false});
        items.push_back(SceneLine{{c.Left() - 5, p.Y}, {c.Left(), p.Y}, AxisColour, 1, false});
        items.push_back(SceneText{{c.Left() - 8, p.Y + 4}, TickText(y, yStep), SceneText::Anchor::End, 11});
    }
    // The frame, and the axes where the variables are 0.
    items.push_back(SceneLine{{c.Left(), c.Bottom()}, {c.Right(), c.Bottom()}, AxisColour, 1, false});
    items.push_back(SceneLine{{c.Left(), c.Top()}, {c.Left(), c.Bottom()}, AxisColour, 1, false});
    // Placed through the canvas rather than on the frame, because the box need not start at 0.
    const ScenePoint origin = c({0, 0});
    items.push_back(SceneLine{{c.Left(), origin.Y}, {c.Right(), origin.Y}, AxisColour, 1.5, false});
    items.push_back(SceneLine{{origin.X, c.Top()}, {origin.X, c.Bottom()}, AxisColour, 1.5, false});

    const std::string x = program.XLabel.empty() ? "x1" : program.XLabel;
    const std::string y = program.YLabel.empty() ? "x2" : program.YLabel;
    items.push_back(SceneText{{(c.Left() + c.Right()) / 2, c.Bottom() + 40}, x, SceneText::Anchor::Middle, 13,
                              "#000000", true});
    SceneText upright{{18, (c.Top() + c.Bottom()) / 2}, y, SceneText::Anchor::Middle, 13, "#000000", true};
    upright.Upright = true;
    items.push_back(upright);
}

void Region(const PlaneGeometry& g, const Canvas& c, std::vector<SceneItem>& items) {
    std::vector<ScenePoint> points;
    for (const PlanePoint& p : g.Shaded) points.push_back(c(p));
    // The shoelace sum, twice the signed area in square pixels. Its sign depends on the direction
    // of travel, which the flipped y axis reverses, so only the size is tested. With fewer than
    // three points it is 0.
    double area = 0;
    for (std::size_t k = 0; k < points.size(); ++k) {
        const ScenePoint& a = points[k];
        const ScenePoint& b = points[(k + 1) % points.size()];
        area += a.X * b.Y - b.X * a.Y;
    }
    if (std::fabs(area) > 1) {
        items.push_back(ScenePolygon{points, RegionFill, 0.8});
        return;
    }
    // A segment or a point: drawn thick between its farthest vertices.
    if (g.Vertices.empty()) return;
    // Two vertices are the segment's ends; for a single vertex, front and back are the same point.
    const ScenePoint a = c(g.Vertices.front()), b = c(g.Vertices.back());
    items.push_back(SceneLine{a, b, RegionEdge, 7, false});
}

// A line's name in the legend: its number and label.
std::string LineName(const PlaneConstraint& c) {
    return std::to_string(c.Number) + (c.Label.empty() ? "" : " " + c.Label);
}

// The rectangle a shape or a text covers, roughly (text is measured as the
// legend measures it: an average character is 0.6 of the size).
struct Cover {
    double Left, Top, Right, Bottom;
    // The comparisons are strict, so rectangles that merely touch do not meet.
    bool Meets(const Cover& o) const { return Left < o.Right && o.Left < Right && Top < o.Bottom && o.Top < Bottom; }
};

// The point lies on the baseline, so the rectangle reaches a full text size above it and 3 pixels
// below. The number "3" at size 12, centred on (100, 200), covers 94.4 to 105.6 across and 188 to
// 203 down.
Cover TextCover(const ScenePoint& at, const std::string& text, double size, SceneText::Anchor align) {
    const double width = 0.6 * size * static_cast<double>(text.size());
    const double left = align == SceneText::Anchor::Start ? at.X : align == SceneText::Anchor::Middle ? at.X - width / 2 : at.X - width;
    return {left - 2, at.Y - size, left + width + 2, at.Y + 3};
}

// The vertices' dots and coordinates, which the lines' numbers keep clear of.
std::vector<Cover> VertexCovers(const PlaneGeometry& g, const Canvas& c) {
    std::vector<Cover> covers;
    for (const PlanePoint& v : g.Vertices) {
        const ScenePoint p = c(v);
        // Eight pixels each way also clear the optimum's larger dot of radius 6.5.
        covers.push_back({p.X - 8, p.Y - 8, p.X + 8, p.Y + 8});
        // The offset and size must match those LayOutPlane uses for the coordinates, or the
        // numbers would avoid the wrong place.
        covers.push_back(TextCover({p.X + 6, p.Y - 6}, Pair(v), 11, SceneText::Anchor::Start));
    }
    return covers;
}

void ConstraintLines(const PlaneProgram& program, const PlaneGeometry& g, const Canvas& c,
                     std::vector<SceneItem>& items) {
    const std::size_t colours = sizeof LineColours / sizeof LineColours[0];
    std::vector<Cover> taken = VertexCovers(g, c);
    for (std::size_t k = 0; k < g.Lines.size(); ++k) {
        if (!g.Lines[k].Visible) continue;
        // The colour goes by the constraint's index, with skipped lines counted too, so that it
        // agrees with the legend. After eight constraints the colours repeat.
        const std::string colour = LineColours[k % colours];
        const ScenePoint a = c(g.Lines[k].Visible->From), b = c(g.Lines[k].Visible->To);
        items.push_back(SceneLine{a, b, colour, 2, program.Constraints[k].Relation == 0});
        // The number towards the line's right (or upper) end, inside the
        // frame; lines that end close together get theirs at different
        // places. A number that would cover a vertex, its coordinates or
        // another number moves on along its line while there is room.
        const ScenePoint end = (b.X > a.X + 0.5 || (std::fabs(b.X - a.X) <= 0.5 && b.Y < a.Y)) ? b : a;
        // The starting end was copied from one of the two points, so comparing coordinates exactly
        // tells which one is left over.
        const ScenePoint other = end.X == b.X && end.Y == b.Y ? a : b;
        const std::string number = std::to_string(program.Constraints[k].Number);
        const auto place = [&](double along) {
            return ScenePoint{end.X + along * (other.X - end.X), end.Y + along * (other.Y - end.Y) - 5};
        };
        // Starting places run from 0.05 to 0.40 of the way along the line for six constraints in a
        // row, then begin again.
        const double first = 0.05 + 0.07 * static_cast<double>(k % 6);
        // This first place stands if the search below finds no free one, so a number may then
        // overlap something but is never left out.
        ScenePoint at = place(first);
        for (double along = first; along < 0.95; along += 0.05) {
            const Cover cover = TextCover(place(along), number, 12, SceneText::Anchor::Middle);
            if (std::none_of(taken.begin(), taken.end(), [&](const Cover& t) { return t.Meets(cover); })) {
                at = place(along);
                break;
            }
        }
        // Recorded so that the numbers of later lines avoid this one; earlier constraints
        // therefore get first choice.
        taken.push_back(TextCover(at, number, 12, SceneText::Anchor::Middle));
        items.push_back(SceneText{at, number, SceneText::Anchor::Middle, 12, colour, true});
    }
}

// The legend in the frame's upper right corner: each constraint's colour with
// its number and label, the objective line and the region.
void Legend(const PlaneProgram& program, const PlaneGeometry& g, const Canvas& c, std::vector<SceneItem>& items) {
    constexpr double Row = 16, Swatch = 22, Size = 11;
    const std::size_t colours = sizeof LineColours / sizeof LineColours[0];
    struct Entry {
        std::string text, colour;
        bool dashed, thick;
    };
    std::vector<Entry> entries;
    // Constraints whose line misses the box are listed as well. The dashes follow the same test on
    // Relation as in ConstraintLines.
    for (std::size_t k = 0; k < program.Constraints.size(); ++k)
        entries.push_back({LineName(program.Constraints[k]), LineColours[k % colours], program.Constraints[k].Relation == 0, false});
    if (g.ObjectiveLine) entries.push_back({"Objective", ObjectiveColour, true, false});
    if (!g.Vertices.empty()) entries.push_back({"Feasible region", RegionEdge, false, true});
    // Text is measured roughly: an average character is 0.6 of the size.
    std::size_t longest = 0;
    for (const Entry& e : entries) longest = std::max(longest, e.text.size());
    // The swatch, 14 pixels of gaps and the longest text: "Feasible region" as the longest, at 15
    // characters, gives 22 + 14 + 99 = 135 pixels.
    const double width = Swatch + 14 + 0.6 * Size * static_cast<double>(longest);
    const double height = Row * static_cast<double>(entries.size()) + 8;
    const double left = c.Right() - width - 8, top = c.Top() + 8;
    items.push_back(ScenePolygon{{{left, top}, {left + width, top}, {left + width, top + height}, {left, top + height}},
                                 "#ffffff", 0.85});
    for (std::size_t k = 0; k < entries.size(); ++k) {
        const Entry& e = entries[k];
        // The middle of the entry's row; the text's baseline is set 4 pixels lower so that the
        // letters look centred on the swatch.
        const double y = top + 4 + Row * (static_cast<double>(k) + 0.5);
        items.push_back(SceneLine{{left + 6, y}, {left + 6 + Swatch, y}, e.colour, e.thick ? 7.0 : 2.0, e.dashed});
        items.push_back(SceneText{{left + 12 + Swatch, y + 4}, e.text, SceneText::Anchor::Start, Size});
    }
}

// Draws a shaft and a triangular head, 14 pixels long and 12 wide, with its tip on the segment's
// end.
void Arrow(const PlaneSegment& arrow, const Canvas& c, std::vector<SceneItem>& items) {
    const ScenePoint a = c(arrow.From), b = c(arrow.To);
    const double length = std::hypot(b.X - a.X, b.Y - a.Y);
    // Below one pixel there is no usable direction, and a length of 0 would be divided by next.
    if (length < 1) return;
    const double ux = (b.X - a.X) / length, uy = (b.Y - a.Y) / length;
    const ScenePoint base{b.X - 14 * ux, b.Y - 14 * uy};
    items.push_back(SceneLine{a, base, ArrowColour, 3, false});
    // (-uy, ux) is the direction turned by a right angle; 6 pixels along it to either side give
    // the corners of the base.
    items.push_back(ScenePolygon{{b, {base.X - 6 * uy, base.Y + 6 * ux}, {base.X + 6 * uy, base.Y - 6 * ux}}, ArrowColour, 1});
}

}  // namespace

std::string PlaneNumber(double value) {
    // Only sizes below 1e-12 become 0, since above 1 the scaled limit stays far smaller than the
    // value itself. Negative zero is replaced here too.
    if (std::fabs(value) < 1e-12 * std::max(1.0, std::fabs(value)) || value == 0) value = 0;
    char text[64];
    // The general format switches to an exponent for large values: 1234567 becomes "1.23457e+06",
    // and a third becomes "0.333333".
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6).ptr;
    std::string s(text, end);
    if (s == "-0") s = "0";
    return s;
}

PlaneScene LayOutPlane(const PlaneProgram& program, const PlaneGeometry& g, double width, double height) {
    PlaneScene scene;
    scene.Width = width;
    scene.Height = height;
    const Canvas c(g.Box, width, height);
    auto& items = scene.Items;
    // A white sheet over the whole picture, which must come first because it would hide whatever
    // was drawn before it.
    items.push_back(ScenePolygon{{{0, 0}, {width, 0}, {width, height}, {0, height}}, "#ffffff", 1});
    Axes(program, g, c, items);
    Region(g, c, items);
    ConstraintLines(program, g, c, items);
    if (g.ObjectiveLine)
        items.push_back(SceneLine{c(g.ObjectiveLine->From), c(g.ObjectiveLine->To), ObjectiveColour, 2, true});
    if (g.Arrow) Arrow(*g.Arrow, c, items);
    // Dots and coordinates follow the lines so that no line runs across them.
    for (const PlanePoint& v : g.Vertices) {
        const ScenePoint p = c(v);
        items.push_back(SceneCircle{p, 3.5, "#000000", "#000000"});
        items.push_back(SceneText{{p.X + 6, p.Y - 6}, Pair(v), SceneText::Anchor::Start, 11});
    }
    if (g.Optimum && g.Outcome == PlaneOutcome::Optimal)
        items.push_back(SceneCircle{c(*g.Optimum), 6.5, ObjectiveColour, "#000000"});
    // The legend's nearly opaque background covers whatever lies in that corner, so it has to
    // follow the plot's contents.
    Legend(program, g, c, items);
    const std::string titleColour = g.Outcome == PlaneOutcome::Infeasible ? "#b2182b" : "#000000";
    TitleLines(Title(program, g), titleColour, c, width, items);
    return scene;
}

}  // namespace opt
