/*
 * Works out the picture of a linear program in two non-negative variables: feasible region,
 * vertices, optimum or unbounded direction, and what is drawn of them. ComputePlaneGeometry builds
 * a Picture, which clips a huge square by one half-plane after another and remembers the line each
 * edge lies on. Vertices then recomputes the corners from those lines, and the outcome follows
 * from whether any are left and whether an improving ray exists. The drawing box is chosen from
 * the vertices and axis intercepts, and lines, shading, arrow and ticks are fitted to it, so the
 * box must be set before them.
 */
#include "graph/PlaneGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace opt {

namespace {

// A line A1 x + A2 y = B.
struct Line {
    double A1 = 0;
    double A2 = 0;
    double B = 0;
};

// Line ids: the axes, then the constraints in order; the far square's own
// edges lie on no line of the picture.
constexpr int AxisX0 = 0;  // x = 0
constexpr int AxisY0 = 1;  // y = 0
constexpr int FirstConstraint = 2;
constexpr int FarEdge = -1;

// A corner of a clipped polygon and the line of the edge that leaves it.
struct Corner {
    PlanePoint P;
    int Edge = FarEdge;
};

// Side x (A1 x + A2 y - B) <= 0.
struct HalfPlane {
    // Id doubles as the index into Picture's lines_; Side is 1 for a "not more than" row and -1
    // for a "not less than" row.
    int Id = 0;
    double Side = 1;
};

double Value(const Line& l, const PlanePoint& p) { return l.A1 * p.X + l.A2 * p.Y - l.B; }

// How far from 0 a value of a line at a point may be and still count as on it.
double Tolerance(const Line& l, const PlanePoint& p) {
    // Relative to the size of the terms, so multiplying a row by a constant does not change which
    // points lie on it. For x + y = 10 at (4, 6) it is 1e-9 * 20 = 2e-8. The added minimum keeps
    // it above 0 when all terms are 0.
    return 1e-9 * (std::fabs(l.A1 * p.X) + std::fabs(l.A2 * p.Y) + std::fabs(l.B)) +
           std::numeric_limits<double>::min();
}

bool HasVariable(const PlaneConstraint& c) { return c.A1 != 0 || c.A2 != 0; }

// Absolute near the origin and relative far out: at coordinates around 999 points up to about 1e-6
// apart count as one.
bool Near(const PlanePoint& a, const PlanePoint& b) {
    const double scale = 1 + std::max({std::fabs(a.X), std::fabs(a.Y), std::fabs(b.X), std::fabs(b.Y)});
    return std::fabs(a.X - b.X) <= 1e-9 * scale && std::fabs(a.Y - b.Y) <= 1e-9 * scale;
}

// Holds a reference to the program, which must outlive it. lines_ is filled in the order of the
// line ids, axes first and then one line per constraint, even for a row without a variable, so
// that constraint k is always line k + 2.
class Picture {
public:
    explicit Picture(const PlaneProgram& program) : program_(program) {
        lines_.push_back({1, 0, 0});
        lines_.push_back({0, 1, 0});
        double scale = 1;
        for (const PlaneConstraint& c : program.Constraints) {
            lines_.push_back({c.A1, c.A2, c.B});
            // |B| over the larger coefficient is the line's nearer axis intercept and no less than
            // its distance from the origin. For x + 2y = 100 it is 50, which puts the far edges at
            // 5e8, well beyond that line's own intercepts.
            const double a = std::max(std::fabs(c.A1), std::fabs(c.A2));
            if (a > 0) scale = std::max(scale, std::fabs(c.B) / a);
        }
        far_ = 1e7 * scale;
    }

    // The half-planes of constraint k (0-based): none for a row without a
    // variable, two for an equation.
    std::vector<HalfPlane> HalfPlanes(std::size_t k) const {
        const PlaneConstraint& c = program_.Constraints[k];
        if (!HasVariable(c)) return {};
        const int id = FirstConstraint + static_cast<int>(k);
        if (c.Relation < 0) return {{id, 1}};
        if (c.Relation > 0) return {{id, -1}};
        // Both sides of one line flatten the polygon to a segment, which survives because Clip
        // keeps corners within the tolerance.
        return {{id, 1}, {id, -1}};
    }

    // Walks the edges p to q, keeps the corners inside and adds a point where an edge crosses the
    // line. The result stays in counterclockwise order. An empty polygon stays empty, and one
    // wholly outside becomes empty.
    std::vector<Corner> Clip(const std::vector<Corner>& polygon, const HalfPlane& h) const {
        const Line& l = lines_[static_cast<std::size_t>(h.Id)];
        std::vector<Corner> out;
        const std::size_t n = polygon.size();
        for (std::size_t k = 0; k < n; ++k) {
            const Corner& p = polygon[k];
            const Corner& q = polygon[(k + 1) % n];
            const double sp = h.Side * Value(l, p.P);
            const double sq = h.Side * Value(l, q.P);
            const bool inP = sp <= Tolerance(l, p.P);
            const bool inQ = sq <= Tolerance(l, q.P);
            if (inP) out.push_back(p);
            if (inP == inQ) continue;
            // A corner kept by the tolerance may lie slightly outside, so that both values have
            // the same sign: 1e-9 and 3 give a small negative t. Clamping keeps the crossing on
            // the edge.
            const double t = std::clamp(sp / (sp - sq), 0.0, 1.0);
            const PlanePoint crossing{p.P.X + t * (q.P.X - p.P.X), p.P.Y + t * (q.P.Y - p.P.Y)};
            // Going out, the new edge runs along the clipping line. Coming in, the rest of the old
            // edge follows, so it keeps its own line.
            out.push_back({crossing, inP ? h.Id : p.Edge});
        }
        return out;
    }

    // The quadrant within the far square, clipped by the given constraints.
    std::vector<Corner> Region(const std::vector<std::size_t>& constraints) const {
        std::vector<Corner> polygon{{{0, 0}, AxisY0}, {{far_, 0}, FarEdge}, {{far_, far_}, FarEdge}, {{0, far_}, AxisX0}};
        for (const std::size_t k : constraints)
            for (const HalfPlane& h : HalfPlanes(k)) polygon = Clip(polygon, h);
        return polygon;
    }

    std::vector<std::size_t> All() const {
        std::vector<std::size_t> all(program_.Constraints.size());
        for (std::size_t k = 0; k < all.size(); ++k) all[k] = k;
        return all;
    }

    // Whether a row without a variable holds (0 relation B).
    bool Holds(const PlaneConstraint& c) const {
        return c.Relation < 0 ? 0 <= c.B : c.Relation > 0 ? 0 >= c.B : c.B == 0;
    }

    // The crossing of two lines; none when they are parallel.
    std::optional<PlanePoint> Crossing(int a, int b) const {
        // Cramer's rule. For x + y = 4 and x - y = 0 the determinant is -2 and the point (-4 / -2,
        // -4 / -2) = (2, 2).
        const Line& p = lines_[static_cast<std::size_t>(a)];
        const Line& q = lines_[static_cast<std::size_t>(b)];
        const double det = p.A1 * q.A2 - p.A2 * q.A1;
        const double size = std::fabs(p.A1 * q.A2) + std::fabs(p.A2 * q.A1);
        // Measured against the size of its own products, so nearly parallel lines are recognised
        // whatever the scale of their coefficients.
        if (det == 0 || std::fabs(det) <= 1e-12 * size) return std::nullopt;
        return PlanePoint{(p.B * q.A2 - p.A2 * q.B) / det, (p.A1 * q.B - p.B * q.A1) / det};
    }

    // The true vertices of a clipped region, in its (counterclockwise) order.
    std::vector<PlanePoint> Vertices(const std::vector<Corner>& polygon, bool& touchesFar) const {
        std::vector<PlanePoint> vertices;
        touchesFar = false;
        const std::size_t n = polygon.size();
        for (std::size_t k = 0; k < n; ++k) {
            // A corner lies between the edge that leaves the corner before it and the edge that
            // leaves it; the index wraps for the first corner.
            const int before = polygon[(k + n - 1) % n].Edge;
            const int after = polygon[k].Edge;
            // Such a corner comes from the artificial square, not from the program. It is dropped,
            // but it shows that the region reaches the far edge.
            if (before == FarEdge || after == FarEdge) {
                touchesFar = true;
                continue;
            }
            // The clipped point carries rounding from the huge square, so the crossing of the two
            // lines replaces it. It stays only where both edges lie on one line or the lines are
            // parallel.
            PlanePoint p = polygon[k].P;
            if (before != after)
                if (const auto crossing = Crossing(before, after)) p = *crossing;
            // On an axis a coordinate is exactly 0.
            if (before == AxisX0 || after == AxisX0) p.X = 0;
            if (before == AxisY0 || after == AxisY0) p.Y = 0;
            // Several lines through one point leave several corners there; they are merged into
            // one vertex.
            if (vertices.empty() || !Near(vertices.back(), p)) vertices.push_back(p);
        }
        while (vertices.size() > 1 && Near(vertices.back(), vertices.front())) vertices.pop_back();
        // Start from the least x, of equal x the least y.
        const auto first = std::min_element(vertices.begin(), vertices.end(), [](const PlanePoint& a, const PlanePoint& b) {
            return a.X < b.X || (a.X == b.X && a.Y < b.Y);
        });
        // The fixed start also settles ties, since the search for the optimum keeps the earlier of
        // equal vertices. With no vertices nothing is moved.
        std::rotate(vertices.begin(), first, vertices.end());
        return vertices;
    }

    // A direction in which the region goes on without end and the objective
    // improves, the most improving per unit of length; none when there is no
    // such direction.
    std::optional<PlanePoint> ImprovingRay() const {
        // Within the quadrant the endless directions form a cone whose sides run along an axis or
        // a constraint line. If any direction improves, one of its sides does, so the axes and
        // both directions of each line are enough to test.
        std::vector<PlanePoint> candidates{{1, 0}, {0, 1}};
        for (const PlaneConstraint& c : program_.Constraints) {
            const double norm = std::hypot(c.A1, c.A2);
            if (norm == 0) continue;
            candidates.push_back({c.A2 / norm, -c.A1 / norm});
            candidates.push_back({-c.A2 / norm, c.A1 / norm});
        }
        const double objectiveNorm = std::hypot(program_.C1, program_.C2);
        std::optional<PlanePoint> best;
        // Relative to the objective's length. An objective of all zeros has gain 0 everywhere, so
        // it yields no ray.
        double bestGain = 1e-12 * objectiveNorm;
        for (const PlanePoint& d : candidates) {
            if (d.X < -1e-12 || d.Y < -1e-12 || !Recedes(d)) continue;
            // Sense is positive for minimising and negative for maximising, so the gain is
            // positive when the objective improves. Of equal gains the first candidate stays:
            // maximising x + y without constraints gives (1, 0).
            const double gain = -program_.Sense * (program_.C1 * d.X + program_.C2 * d.Y);
            if (gain > bestGain) {
                bestGain = gain;
                best = d;
            }
        }
        return best;
    }

    // The reason no point satisfies the constraints: the first row without
    // a variable that fails, else the first constraint that fails alone, else
    // the first pair (for up to MaxPairSearch constraints).
    std::string InfeasibleReason() const {
        // The pairs grow with the square of the rows: 200 constraints already make 19900 regions
        // to clip.
        constexpr std::size_t MaxPairSearch = 200;
        const auto name = [&](std::size_t k) {
            const PlaneConstraint& c = program_.Constraints[k];
            // Uses the constraint's own number, not its index: "3 (Steel)", or just "3" without a
            // label.
            return std::to_string(c.Number) + (c.Label.empty() ? "" : " (" + c.Label + ")");
        };
        const std::size_t m = program_.Constraints.size();
        for (std::size_t k = 0; k < m; ++k)
            if (!HasVariable(program_.Constraints[k]) && !Holds(program_.Constraints[k]))
                return "Constraint " + name(k) + " has no variable in it and cannot hold.";
        for (std::size_t k = 0; k < m; ++k)
            if (Region({k}).empty())
                return "Constraint " + name(k) + " cannot hold with both variables non-negative.";
        if (m <= MaxPairSearch)
            for (std::size_t j = 0; j < m; ++j)
                for (std::size_t k = j + 1; k < m; ++k)
                    if (Region({j, k}).empty())
                        return "Constraints " + name(j) + " and " + name(k) +
                               " cannot both hold with both variables non-negative.";
        // Reached when the conflict takes three or more constraints, or when there were too many
        // to try pairs.
        return "No point with both variables non-negative satisfies all the constraints.";
    }

private:
    // Whether moving along d from a point of the region stays in it.
    bool Recedes(const PlanePoint& d) const {
        // A "not more than" row must not grow along d, a "not less than" row must not shrink, and
        // an equation must do neither. A row without a variable gives 0 and passes.
        for (const PlaneConstraint& c : program_.Constraints) {
            const double along = c.A1 * d.X + c.A2 * d.Y;
            const double tolerance = 1e-12 * (std::fabs(c.A1) + std::fabs(c.A2));
            if (c.Relation <= 0 && along > tolerance) return false;
            if (c.Relation >= 0 && along < -tolerance) return false;
        }
        return true;
    }

    const PlaneProgram& program_;
    std::vector<Line> lines_;
    double far_ = 1;
};

// The part of the line A1 x + A2 y = B inside the box.
std::optional<PlaneSegment> WithinBox(double a1, double a2, double b, const PlaneBox& box) {
    const double norm2 = a1 * a1 + a2 * a2;
    if (norm2 == 0) return std::nullopt;
    // The line is walked as p + t d, where p is its point nearest the origin. For x + y = 4 in a
    // box from -1 to 5 both ways, p is (2, 2), d is (-1, 1) and t runs from -3 to 3, giving the
    // ends (5, -1) and (-1, 5).
    const PlanePoint p{b * a1 / norm2, b * a2 / norm2};
    const PlanePoint d{-a2, a1};
    double low = -std::numeric_limits<double>::infinity();
    double high = std::numeric_limits<double>::infinity();
    const auto limit = [&](double start, double step, double min, double max) {
        if (step == 0) {
            // A line parallel to this pair of sides and outside them has no part in the box. The
            // range is made empty, and since low only rises and high only falls, it stays empty.
            if (start < min || start > max) low = high + 1;
            return;
        }
        const double t1 = (min - start) / step, t2 = (max - start) / step;
        low = std::max(low, std::min(t1, t2));
        high = std::min(high, std::max(t1, t2));
    };
    limit(p.X, d.X, box.XMin, box.XMax);
    limit(p.Y, d.Y, box.YMin, box.YMax);
    // A line that merely touches a corner gives no segment; the negated form also turns away NaN.
    if (!(low < high)) return std::nullopt;
    return PlaneSegment{{p.X + low * d.X, p.Y + low * d.Y}, {p.X + high * d.X, p.Y + high * d.Y}};
}

// The box around the points that matter, with room beside them.
PlaneBox BoxAround(const std::vector<PlanePoint>& points, double room) {
    double x = 0, y = 0;
    for (const PlanePoint& p : points) {
        x = std::max(x, p.X);
        y = std::max(y, p.Y);
    }
    // Keeps both sides above zero: a flat extent takes the other's length, and with nothing but
    // the origin both become 1. For a largest x of 4 and a room of 1.15 the box runs from -0.32 to
    // 4.6.
    if (x == 0) x = y > 0 ? y : 1;
    if (y == 0) y = x;
    return {-0.08 * x, room * x, -0.08 * y, room * y};
}

std::vector<Corner> BoxCorners(const PlaneBox& box) {
    return {{{box.XMin, box.YMin}, FarEdge},
            {{box.XMax, box.YMin}, FarEdge},
            {{box.XMax, box.YMax}, FarEdge},
            {{box.XMin, box.YMax}, FarEdge}};
}

}  // namespace

std::vector<double> NiceTicks(double low, double high, int target) {
    std::vector<double> ticks;
    if (!(high > low) || target < 1) return ticks;
    const double raw = (high - low) / target;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    const double f = raw / magnitude;
    const double step = (f < 1.5 ? 1 : f < 3.5 ? 2 : f < 7.5 ? 5 : 10) * magnitude;
    // The slack keeps a tick that falls on an end of the range but is pushed just past it by
    // rounding.
    const double first = std::ceil(low / step - 1e-9), last = std::floor(high / step + 1e-9);
    // Multiplying instead of adding up steps keeps errors from piling up, and the test for 0 turns
    // a negative zero from ceil into a plain one.
    for (double k = first; k <= last; ++k) ticks.push_back(k == 0 ? 0.0 : k * step);
    return ticks;
}

PlaneGeometry ComputePlaneGeometry(const PlaneProgram& program) {
    const Picture picture(program);
    PlaneGeometry g;

    // Rows without a variable yield no half-plane, so clipping would pass over one that fails;
    // they are tested apart.
    bool rowsHold = true;
    for (const PlaneConstraint& c : program.Constraints)
        if (!HasVariable(c) && !picture.Holds(c)) rowsHold = false;
    const std::vector<Corner> region = rowsHold ? picture.Region(picture.All()) : std::vector<Corner>();
    bool unboundedRegion = false;
    if (!region.empty()) g.Vertices = picture.Vertices(region, unboundedRegion);

    std::optional<PlanePoint> ray;
    if (g.Vertices.empty()) {
        g.Outcome = PlaneOutcome::Infeasible;
        g.Reason = picture.InfeasibleReason();
    } else {
        // A region that goes on without end may still have an optimum, so only an improving ray
        // makes the program unbounded.
        if (unboundedRegion) ray = picture.ImprovingRay();
        g.Outcome = ray ? PlaneOutcome::Unbounded : PlaneOutcome::Optimal;
        const auto value = [&](const PlanePoint& p) { return program.C1 * p.X + program.C2 * p.Y; };
        std::size_t best = 0;
        for (std::size_t k = 1; k < g.Vertices.size(); ++k) {
            const double v = value(g.Vertices[k]), b = value(g.Vertices[best]);
            // Only a clear improvement replaces the best, so of equal vertices the first in order
            // stays.
            if (program.Sense * (v - b) < -1e-12 * (std::fabs(v) + std::fabs(b))) best = k;
        }
        // Set for an unbounded program too, where it is the best vertex and the arrow starts from
        // it.
        g.Optimum = g.Vertices[best];
        g.OptimalValue = value(*g.Optimum);
    }

    // The axis intercepts of the constraints are added so that lines away from the region come
    // into view as well; those on the negative side are left out.
    std::vector<PlanePoint> shown = g.Vertices;
    for (const PlaneConstraint& c : program.Constraints) {
        if (c.A1 != 0 && c.B / c.A1 >= 0) shown.push_back({c.B / c.A1, 0});
        if (c.A2 != 0 && c.B / c.A2 >= 0) shown.push_back({0, c.B / c.A2});
    }
    // A tiny coefficient can make an intercept overflow to infinity, which would make the box
    // infinite.
    shown.erase(std::remove_if(shown.begin(), shown.end(),
                               [](const PlanePoint& p) { return !std::isfinite(p.X) || !std::isfinite(p.Y); }),
                shown.end());
    g.Box = BoxAround(shown, ray || unboundedRegion ? 1.35 : 1.15);

    // Every constraint gets an entry; its segment is empty when the line misses the box or the row
    // has no variable.
    for (const PlaneConstraint& c : program.Constraints) g.Lines.push_back({c.Number, WithinBox(c.A1, c.A2, c.B, g.Box)});
    if (!g.Vertices.empty()) {
        // Clips the box instead of the far square, so a region without end is shaded up to the
        // edge of the picture. The box begins below 0, hence the two axes as half-planes with side
        // -1, that is x >= 0 and y >= 0.
        std::vector<Corner> shaded = BoxCorners(g.Box);
        for (HalfPlane h : {HalfPlane{AxisX0, -1}, HalfPlane{AxisY0, -1}}) shaded = picture.Clip(shaded, h);
        for (std::size_t k = 0; k < program.Constraints.size(); ++k)
            for (const HalfPlane& h : picture.HalfPlanes(k)) shaded = picture.Clip(shaded, h);
        for (const Corner& c : shaded) g.Shaded.push_back(c.P);
    }
    if (g.Optimum && g.Outcome == PlaneOutcome::Optimal)
        g.ObjectiveLine = WithinBox(program.C1, program.C2, g.OptimalValue, g.Box);
    if (ray) {
        const PlanePoint& s = *g.Optimum;
        // The ray has unit length and no clearly negative part, so at least one bound applies and
        // t becomes finite. The arrow stops at 97 percent of the way: from (0, 0) along (1, 0) in
        // a box up to 10 it ends at 9.7.
        double t = std::numeric_limits<double>::infinity();
        if (ray->X > 0) t = std::min(t, (g.Box.XMax - s.X) / ray->X);
        if (ray->Y > 0) t = std::min(t, (g.Box.YMax - s.Y) / ray->Y);
        t *= 0.97;
        g.Arrow = PlaneSegment{s, {s.X + t * ray->X, s.Y + t * ray->Y}};
    }
    g.XTicks = NiceTicks(g.Box.XMin, g.Box.XMax, 6);
    g.YTicks = NiceTicks(g.Box.YMin, g.Box.YMax, 6);
    return g;
}

}  // namespace opt
