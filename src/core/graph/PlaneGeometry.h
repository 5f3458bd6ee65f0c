// The picture of a linear program in two variables, in the variables' own
// units: each constraint's line within a visible box, the feasible region
// (both variables non-negative) with its vertices, the optimum and the
// objective line through it; for an unbounded program the direction in which
// the objective improves without end, for an infeasible one the reason.
//
// The region is found by clipping a square far larger than the data with one
// half-plane after another, each edge remembering the line it lies on; a
// vertex is then recomputed as the crossing of its two edges' lines, so the
// far square leaves no rounding in it. Vertices of the far square's own edges
// are not vertices of the region: they show that it is unbounded. Clipping
// costs O(m * k) for m constraints and k vertices, O(m^2) at most.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "store/PlaneProgram.h"

namespace opt {

struct PlanePoint {
    double X = 0;
    double Y = 0;
};

struct PlaneSegment {
    PlanePoint From;
    PlanePoint To;
};

struct PlaneBox {
    double XMin = 0;
    double XMax = 1;
    double YMin = 0;
    double YMax = 1;
};

enum class PlaneOutcome { Optimal, Unbounded, Infeasible };

struct PlaneLine {
    int Number = 0;  // the constraint's number
    // The part of the line inside the box; none when the line misses the box
    // or has no variable in it.
    std::optional<PlaneSegment> Visible;
};

struct PlaneGeometry {
    PlaneOutcome Outcome = PlaneOutcome::Infeasible;
    PlaneBox Box;
    std::vector<PlaneLine> Lines;  // one per constraint, in order
    // The region's vertices, counterclockwise from the one with the least x
    // (of equal x the least y). One point or two when the region is a point
    // or a segment.
    std::vector<PlanePoint> Vertices;
    // The region within the box, counterclockwise: what is shaded.
    std::vector<PlanePoint> Shaded;
    // The optimum: a vertex of best objective value (the first in the order
    // of Vertices); when unbounded, the vertex the arrow starts from.
    std::optional<PlanePoint> Optimum;
    double OptimalValue = 0;
    // The objective line through the optimum, within the box; none when the
    // objective has no variable in it or there is no optimum.
    std::optional<PlaneSegment> ObjectiveLine;
    // Unbounded: from the starting vertex along an improving direction of
    // the region to the edge of the box.
    std::optional<PlaneSegment> Arrow;
    // Infeasible: why, in a sentence.
    std::string Reason;
    std::vector<double> XTicks;
    std::vector<double> YTicks;
};

PlaneGeometry ComputePlaneGeometry(const PlaneProgram& program);

// Tick values for an axis from `low` to `high`: multiples of a step of 1, 2
// or 5 times a power of ten, chosen so that about `target` of them fall in
// the range; values within rounding of 0 are exactly 0.
std::vector<double> NiceTicks(double low, double high, int target);

}  // namespace opt
