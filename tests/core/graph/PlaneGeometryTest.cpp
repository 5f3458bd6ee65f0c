// The picture of a two-variable linear program: exact vertex tables, the
// optimum, unbounded and infeasible programs, the box and its ticks, the
// scene's line numbers clear of the vertices, and the
// SVG document read back by an SVG renderer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "TempDir.h"
#include "graph/PlaneGeometry.h"
#include "graph/PlaneScene.h"
#include "graph/PlaneSvg.h"

namespace opt::test {
namespace {

// Relation carries the direction as a sign: -1 for at most, 0 for equal, 1 for at least. Row(1,
// "Capacity", 1, 1, -1, 4) is x + y <= 4, and the check on the arrow multiplies by this sign.
PlaneConstraint Row(int number, const std::string& label, double a1, double a2, int relation, double b) {
    return {number, label, a1, a2, relation, b};
}

// Sense is -1 to maximise and 1 to minimise, so -Sense times the objective is larger for a better
// point in both directions.
PlaneProgram Program(double c1, double c2, int sense, std::vector<PlaneConstraint> rows) {
    PlaneProgram p;
    p.XLabel = "Chairs";
    p.YLabel = "Tables";
    p.C1 = c1;
    p.C2 = c2;
    p.Sense = sense;
    p.Constraints = std::move(rows);
    return p;
}

// One program with the picture expected of it. The vertices are compared index by index, so their
// order counts: the tables run counter-clockwise from the leftmost vertex, the lower one where two
// are equally far left.
struct Case {
    const char* name;
    PlaneProgram program;
    PlaneOutcome outcome;
    std::vector<PlanePoint> vertices;
    PlanePoint optimum;  // the optimum, or the arrow's start when unbounded
    // The objective at the point above, also when the program is unbounded: x + 2y at the arrow's
    // start (0, 2) is 4.
    double value;
};

// The numbers can be checked by hand. In the four-sided case x + 2y = 4 and 3x + y = 6 cross at
// (1.6, 1.2), where x + y is 2.8 against 2 at the corners on the axes. In the last case (1, 0) and
// (0, 1) both reach 1, and the vertex earlier in the list is expected.
const Case Cases[] = {
    {"triangle, maximised",
     Program(2, 1, -1, {Row(1, "Capacity", 1, 1, -1, 4), Row(2, "Balance", -1, 1, -1, 0)}),
     PlaneOutcome::Optimal, {{0, 0}, {4, 0}, {2, 2}}, {4, 0}, 8},
    {"four sides, maximised at a crossing",
     Program(1, 1, -1, {Row(1, "Labour", 1, 2, -1, 4), Row(2, "Wood", 3, 1, -1, 6)}),
     PlaneOutcome::Optimal, {{0, 0}, {2, 0}, {1.6, 1.2}, {0, 2}}, {1.6, 1.2}, 2.8},
    {"unbounded region, bounded minimum",
     Program(1, 2, 1, {Row(1, "Demand", 1, 1, 1, 2), Row(2, "Mix", 1, -1, -1, 1)}),
     PlaneOutcome::Optimal, {{0, 2}, {1.5, 0.5}}, {1.5, 0.5}, 2.5},
    {"unbounded maximum",
     Program(1, 2, -1, {Row(1, "Demand", 1, 1, 1, 2), Row(2, "Mix", 1, -1, -1, 1)}),
     PlaneOutcome::Unbounded, {{0, 2}, {1.5, 0.5}}, {0, 2}, 4},
    {"an equation: the region is a segment",
     Program(1, 0, -1, {Row(1, "Total", 1, 1, 0, 4), Row(2, "Cap", 1, 0, -1, 3)}),
     PlaneOutcome::Optimal, {{0, 4}, {3, 1}}, {3, 1}, 3},
    {"negative right-hand side",
     Program(3, 1, 1, {Row(1, "Least", -1, -1, -1, -2), Row(2, "Most x", 1, 0, -1, 3), Row(3, "Most y", 0, 1, -1, 3)}),
     PlaneOutcome::Optimal, {{0, 2}, {2, 0}, {3, 0}, {3, 3}, {0, 3}}, {0, 2}, 2},
    {"a row without variables that holds",
     Program(1, 1, -1, {Row(1, "Empty", 0, 0, -1, 5), Row(2, "Cap", 1, 1, -1, 1)}),
     PlaneOutcome::Optimal, {{0, 0}, {1, 0}, {0, 1}}, {1, 0}, 1},
};

class Geometry : public ::testing::TestWithParam<Case> {};

// Runs once for each entry of Cases. The sizes and the optional values are asserted before they
// are used, so a wrong count ends the test instead of reading past a list.
TEST_P(Geometry, VerticesOptimumAndBox) {
    const Case& c = GetParam();
    const PlaneGeometry g = ComputePlaneGeometry(c.program);
    EXPECT_EQ(g.Outcome, c.outcome);
    ASSERT_EQ(g.Vertices.size(), c.vertices.size());
    for (std::size_t k = 0; k < c.vertices.size(); ++k) {
        EXPECT_NEAR(g.Vertices[k].X, c.vertices[k].X, 1e-12) << "vertex " << k;
        EXPECT_NEAR(g.Vertices[k].Y, c.vertices[k].Y, 1e-12) << "vertex " << k;
    }
    // An unbounded program has this point too: it holds the vertex the arrow starts from.
    ASSERT_TRUE(g.Optimum);
    EXPECT_NEAR(g.Optimum->X, c.optimum.X, 1e-12);
    EXPECT_NEAR(g.Optimum->Y, c.optimum.Y, 1e-12);
    EXPECT_NEAR(g.OptimalValue, c.value, 1e-12);
    // The objective line belongs to a program with an optimum and the arrow to an unbounded one,
    // so each case has exactly one of the two.
    EXPECT_EQ(g.ObjectiveLine.has_value(), c.outcome == PlaneOutcome::Optimal);
    EXPECT_EQ(g.Arrow.has_value(), c.outcome == PlaneOutcome::Unbounded);

    // The box holds every vertex, the axes and every intercept on them,
    // with room to spare, and the ticks lie inside it.
    const auto inside = [&](const PlanePoint& p) {
        // The comparisons are strict, so a point on the very edge of the box fails.
        return p.X > g.Box.XMin && p.X < g.Box.XMax && p.Y > g.Box.YMin && p.Y < g.Box.YMax;
    };
    for (const PlanePoint& v : g.Vertices) EXPECT_TRUE(inside(v)) << v.X << ", " << v.Y;
    EXPECT_TRUE(inside({0, 0}));
    for (const PlaneConstraint& r : c.program.Constraints) {
        // The zero test comes first because it guards the division. Negative intercepts lie
        // outside the quadrant of the program and are passed over: for x - y <= 1 the box must
        // hold (1, 0), but not (0, -1).
        if (r.A1 != 0 && r.B / r.A1 >= 0) {
            EXPECT_TRUE(inside({r.B / r.A1, 0}));
        }
        if (r.A2 != 0 && r.B / r.A2 >= 0) {
            EXPECT_TRUE(inside({0, r.B / r.A2}));
        }
    }
    // Three ticks at least also make front() and back() valid. Comparing these two covers the
    // ticks between them as long as the ticks ascend.
    ASSERT_GE(g.XTicks.size(), 3u);
    EXPECT_GE(g.XTicks.front(), g.Box.XMin);
    EXPECT_LE(g.XTicks.back(), g.Box.XMax);

    // Every visible line ends on the box's edge and lies on its constraint.
    ASSERT_EQ(g.Lines.size(), c.program.Constraints.size());
    // Lines and constraints share their index, so a constraint needs an entry here even when
    // nothing of it can be drawn.
    for (std::size_t k = 0; k < g.Lines.size(); ++k) {
        const PlaneConstraint& r = c.program.Constraints[k];
        // The row 0x + 0y <= 5 can pass only by having no visible line, since no point brings its
        // left side near 5.
        if (!g.Lines[k].Visible) continue;
        for (const PlanePoint& p : {g.Lines[k].Visible->From, g.Lines[k].Visible->To})
            EXPECT_NEAR(r.A1 * p.X + r.A2 * p.Y, r.B, 1e-9) << "line " << k + 1;
    }
    if (g.Arrow) {
        // The arrow improves the objective and stays in the region.
        const PlanePoint& end = g.Arrow->To;
        // The factor -Sense lets one comparison serve both directions. For the unbounded maximum
        // it is 1, so x + 2y at the arrow's tip must exceed 4.
        EXPECT_GT(-c.program.Sense * (c.program.C1 * end.X + c.program.C2 * end.Y), -c.program.Sense * c.value);
        // The sign of the relation turns both inequalities into "at most zero": x + y >= 2 gives 2
        // - (x + y), and x - y <= 1 gives (x - y) - 1. The tolerance admits a tip that lies on a
        // constraint's line.
        for (const PlaneConstraint& r : c.program.Constraints)
            EXPECT_LE(r.Relation * (r.B - (r.A1 * end.X + r.A2 * end.Y)), 1e-9);
    }
}

// GoogleTest takes only letters, digits and underscores in these names, so "triangle, maximised"
// becomes "triangle__maximised". Two cases must still differ after this replacement. The cast is
// needed because std::isalnum is undefined for negative characters.
INSTANTIATE_TEST_SUITE_P(Programs, Geometry, ::testing::ValuesIn(Cases), [](const auto& info) {
    std::string name;
    for (const char ch : std::string(info.param.name)) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return name;
});

// The four programs lead to four kinds of reason: two rows at odds, one row impossible by itself,
// a row without variables, and rows that fail only together. In the last, any two of x >= 2, y >=
// 2 and x + y <= 3 can hold, but all three would need 4 <= 3. A row with an empty label is named
// by its number alone, without parentheses.
TEST(PlaneGeometry, InfeasibleProgramsSayWhy) {
    const struct {
        PlaneProgram program;
        std::string reason;
    } cases[] = {
        {Program(1, 1, 1, {Row(1, "Low", 1, 1, -1, 1), Row(2, "", 1, 0, -1, 9), Row(3, "High", 1, 1, 1, 3)}),
         "Constraints 1 (Low) and 3 (High) cannot both hold with both variables non-negative."},
        {Program(1, 1, 1, {Row(1, "Cap", 1, 1, -1, 5), Row(2, "", 2, 1, -1, -1)}),
         "Constraint 2 cannot hold with both variables non-negative."},
        {Program(1, 1, 1, {Row(1, "Nothing", 0, 0, 1, 2)}),
         "Constraint 1 (Nothing) has no variable in it and cannot hold."},
        {Program(1, 1, 1, {Row(1, "A", 1, 0, 1, 2), Row(2, "B", 0, 1, 1, 2), Row(3, "C", 1, 1, -1, 3)}),
         "No point with both variables non-negative satisfies all the constraints."},
    };
    for (const auto& c : cases) {
        const PlaneGeometry g = ComputePlaneGeometry(c.program);
        EXPECT_EQ(g.Outcome, PlaneOutcome::Infeasible);
        EXPECT_TRUE(g.Vertices.empty());
        EXPECT_TRUE(g.Shaded.empty());
        EXPECT_FALSE(g.Optimum);
        EXPECT_EQ(g.Reason, c.reason);
    }
}

// The region x + y >= 2, x - y <= 1 has no end, so its shading has to be cut off at the box.
TEST(PlaneGeometry, UnboundedRegionIsShadedToTheEdgeOfTheBox) {
    const PlaneGeometry g = ComputePlaneGeometry(Program(1, 2, -1, {Row(1, "", 1, 1, 1, 2), Row(2, "", 1, -1, -1, 1)}));
    ASSERT_FALSE(g.Shaded.empty());
    bool reachesTop = false;
    // The comparison is exact: a corner of the shading must carry the box's own coordinate, not
    // one computed close to it.
    for (const PlanePoint& p : g.Shaded) reachesTop = reachesTop || p.Y == g.Box.YMax;
    EXPECT_TRUE(reachesTop);
    // Along x - y = 1 the region also runs off to the right.
    bool reachesRight = false;
    for (const PlanePoint& p : g.Shaded) reachesRight = reachesRight || p.X == g.Box.XMax;
    EXPECT_TRUE(reachesRight);
}

// The target is an aim, not a count. From -0.05 to 0.7 a sixth of the range is 0.125, the step is
// 0.1 and eight ticks result; from -40 to 460 a sixth is about 83, the step is 100 and five
// result. A range without width has no ticks.
TEST(PlaneGeometry, NiceTicks) {
    const struct {
        double low, high;
        int target;
        std::vector<double> ticks;
    } cases[] = {
        {0, 10, 5, {0, 2, 4, 6, 8, 10}},
        {-0.8, 11.5, 6, {0, 2, 4, 6, 8, 10}},
        {-0.05, 0.7, 6, {0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7}},
        {-40, 460, 6, {0, 100, 200, 300, 400}},
        {-3, 3, 6, {-3, -2, -1, 0, 1, 2, 3}},
        {5, 5, 6, {}},
    };
    for (const auto& c : cases) {
        const std::vector<double> ticks = NiceTicks(c.low, c.high, c.target);
        ASSERT_EQ(ticks.size(), c.ticks.size()) << c.low << " to " << c.high;
        // Multiples of a step such as 0.1 are not exact in binary, hence the tolerance.
        for (std::size_t k = 0; k < ticks.size(); ++k) EXPECT_NEAR(ticks[k], c.ticks[k], 1e-12);
    }
}

// The lines' numbers keep clear of the vertices' dots and coordinates,
// where lines crowd: the workshop's four lines all pass near its optimum.
TEST(PlaneScene, LineNumbersKeepClearOfTheVertices) {
    // The equation x + y = 15 narrows the region to the segment from (0, 15) to (12, 3), which is
    // why two coordinate pairs are expected below. The objective is 435 at (12, 3) against 375 at
    // the other end.
    const PlaneProgram p = Program(30, 25, -1, {Row(1, "Labour", 3, 1, -1, 39), Row(2, "Wood", 2, 2, -1, 32),
                                               Row(3, "Items", 1, 1, 0, 15), Row(4, "Desks", 0, 1, 1, 2)});
    // The smaller picture brings the same lines closer together in pixels, while the assumed size
    // of the glyphs stays the same.
    for (const auto& [width, height] : {std::pair{720.0, 540.0}, std::pair{560.0, 400.0}}) {
        const PlaneScene scene = LayOutPlane(p, ComputePlaneGeometry(p), width, height);
        std::vector<SceneText> numbers, coordinates;
        std::vector<ScenePoint> dots;
        for (const SceneItem& item : scene.Items) {
            if (const auto* text = std::get_if<SceneText>(&item)) {
                // The scene's texts are told apart by their looks: a line's number is bold at size
                // 12, a coordinate pair opens with a parenthesis. A change of style in the layout
                // has to be followed here. Calling front() requires that no text is empty.
                if (text->Bold && text->Size == 12) numbers.push_back(*text);
                if (text->Text.front() == '(') coordinates.push_back(*text);
            }
            if (const auto* dot = std::get_if<SceneCircle>(&item)) dots.push_back(dot->Centre);
        }
        // Without these counts the loops below would pass on empty lists.
        ASSERT_EQ(numbers.size(), 4u);
        ASSERT_EQ(coordinates.size(), 2u);
        for (const SceneText& number : numbers) {
            // The number's glyph: about 7 pixels wide, 9 high above its baseline.
            const double left = number.At.X - 4, right = number.At.X + 4, top = number.At.Y - 10, bottom = number.At.Y;
            // Clamping the dot's centre to the glyph's rectangle gives the nearest point of the
            // rectangle, so the distance is 0 for a dot inside it. A number at (100, 50) covers 96
            // to 104 across and 40 to 50 down; a dot at (110, 45) is 6 away and fails.
            for (const ScenePoint& dot : dots)
                EXPECT_GT(std::hypot(std::clamp(dot.X, left, right) - dot.X, std::clamp(dot.Y, top, bottom) - dot.Y), 6.5)
                    << "line " << number.Text << " at " << width;
            for (const SceneText& pair : coordinates) {
                // The width is estimated at 6.6 pixels a character, so a pair of seven characters
                // reaches 46.2 pixels to the right of its start.
                const double pairRight = pair.At.X + 6.6 * static_cast<double>(pair.Text.size());
                // Two rectangles are apart as soon as one side clears the other. Y grows
                // downwards, so the top of a text is the smaller value.
                EXPECT_TRUE(right < pair.At.X || left > pairRight || bottom < pair.At.Y - 9 || top > pair.At.Y)
                    << "line " << number.Text << " over " << pair.Text << " at " << width;
            }
        }
    }
}

TEST(PlaneSvg, LabelsAreEscapedAndTheDocumentIsWellFormed) {
    // The labels hold markup characters, a lone Latin-1 byte, a tab and an encoded surrogate. The
    // objective runs parallel to 2x + 3y = 39, so that whole edge reaches 390, and the caption is
    // expected to name its end (19.5, 0).
    PlaneProgram p = Program(20, 30, -1, {Row(1, "Labour <h> & \"wood\"", 2, 3, -1, 39), Row(2, "Caf\xe9 'B'", 1, 2, -1, 32),
                                         Row(3, "Order\t\xed\xa0\x80", 1, 0, 1, 2)});
    p.XLabel = "Chairs & co";
    p.YLabel = "<Tables>";
    const std::string svg = PlaneSvg(LayOutPlane(p, ComputePlaneGeometry(p), 720, 540));
    EXPECT_NE(svg.find("1 Labour &lt;h&gt; &amp; &quot;wood&quot;"), std::string::npos);
    EXPECT_NE(svg.find("2 Caf\xc3\xa9 &apos;B&apos;"), std::string::npos);
    EXPECT_NE(svg.find("Chairs &amp; co"), std::string::npos);
    EXPECT_NE(svg.find("&lt;Tables&gt;"), std::string::npos);
    EXPECT_NE(svg.find("Maximum 390 at (19.5, 0)"), std::string::npos);
    EXPECT_EQ(svg.find("<h>"), std::string::npos);
    // A tab shows as a blank; an encoded surrogate is no UTF-8, so its bytes read as Latin-1.
    EXPECT_NE(svg.find("3 Order \xc3\xad\xc2\xa0\xc2\x80"), std::string::npos);

    // An SVG renderer reads the written file back, when one is installed.
    TempDir dir;
    const std::string file = dir.File("picture.svg");
    // This call gets the program without a size, so the comparison with svg also holds its layout
    // to 720 by 540.
    WritePlaneSvg(file, p);
    EXPECT_EQ(TempDir::Read(file), svg);
    // The skip leaves the test here, after the checks on the text have run, so a machine without
    // the renderer still covers those.
    if (std::system("command -v rsvg-convert >/dev/null 2>&1") != 0) GTEST_SKIP() << "rsvg-convert is not installed";
    const std::string png = dir.File("picture.png");
    // The renderer's error output goes to a file so that a failure can show it.
    const std::string command = "rsvg-convert -o '" + png + "' '" + file + "' 2>'" + dir.File("errors") + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << TempDir::Read(dir.File("errors"));
    EXPECT_GT(TempDir::Read(png).size(), 1000u);
}

}  // namespace
}  // namespace opt::test
