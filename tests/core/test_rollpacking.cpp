// The roll plan as a builder orders and cuts by it: short pieces side by
// side across the roll, whole rolls to order with their tails counted, and
// the cut list.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/base/units.h"
#include "core/fabric/panelreport.h"
#include "core/fabric/panels.h"
#include "core/fabric/rollplan.h"
#include "support/handpattern.h"
#include "support/testsupport.h"

namespace {

PanelSettings roll(double width, double length, double panelSeam = 1) {
    PanelSettings s;
    s.rollWidth = width;
    s.rollLength = length;
    s.panelSeam = panelSeam;
    return s;
}

PanelSettings counted(PanelSettings s, int n, PanelSpan span = PanelSpan::Gore) {
    s.mode = BoundaryMode::Count;
    s.count = n;
    s.span = span;
    return s;
}

PanelSettings at(PanelSettings s, std::vector<double> boundaries, PanelSpan span = PanelSpan::Gore) {
    s.mode = BoundaryMode::At;
    s.boundaries = std::move(boundaries);
    s.span = span;
    return s;
}

// Edge by edge, apart from the planner's sides and advances: two closed
// outlines overlap where an edge of one crosses an edge of the other at a
// point inside both edges, or a point of one lies inside the other. Edges
// that touch or run along each other, as pieces abutting on a shared cut
// do, are not crossings; `slack` takes up rounding.
double cross(Point2 o, Point2 a, Point2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

bool edgesCross(Point2 a, Point2 b, Point2 c, Point2 d, double slack) {
    const double d1 = cross(c, d, a), d2 = cross(c, d, b), d3 = cross(a, b, c), d4 = cross(a, b, d);
    return ((d1 > slack && d2 < -slack) || (d1 < -slack && d2 > slack)) &&
           ((d3 > slack && d4 < -slack) || (d3 < -slack && d4 > slack));
}

double distanceToEdge(Point2 p, Point2 a, Point2 b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    const double t = length2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0) : 0;
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Strictly inside: by crossings of a ray, and farther than slack from every edge.
bool strictlyInside(Point2 p, const std::vector<Point2>& outline, double slack) {
    bool inside = false;
    for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
        const Point2& a = outline[i];
        const Point2& b = outline[j];
        if (distanceToEdge(p, a, b) <= slack)
            return false;
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

bool overlap(const std::vector<Point2>& a, const std::vector<Point2>& b) {
    constexpr double Slack = 1e-7;
    for (std::size_t i = 0; i < a.size(); ++i)
        for (std::size_t j = 0; j < b.size(); ++j)
            if (edgesCross(a[i], a[(i + 1) % a.size()], b[j], b[(j + 1) % b.size()], Slack))
                return true;
    for (const Point2& p : a)
        if (strictlyInside(p, b, Slack))
            return true;
    for (const Point2& p : b)
        if (strictlyInside(p, a, Slack))
            return true;
    // Two pieces cut alike at one place: no edge crosses, no corner is inside.
    Point2 ma{0, 0}, mb{0, 0};
    for (const Point2& p : a)
        ma = {ma.x + p.x / static_cast<double>(a.size()), ma.y + p.y / static_cast<double>(a.size())};
    for (const Point2& p : b)
        mb = {mb.x + p.x / static_cast<double>(b.size()), mb.y + p.y / static_cast<double>(b.size())};
    return strictlyInside(ma, b, Slack) || strictlyInside(mb, a, Slack);
}

struct PackingCase {
    const char* name;
    HandPattern pattern;
    PanelSettings settings;
    bool saves; // short pieces enough that side by side must take less roll
};

const HandPattern& kite() {
    static const HandPattern p = handPattern({{0, 4}, {10, 10}, {20, 8}, {30, 0}}, 0.5, 5);
    return p;
}

// Rectangles 10 along the roll and 12 across: three lie side by side in a
// 40 in roll.
const HandPattern& rectangles() {
    static const HandPattern p = handPattern({{0, 5}, {10, 5}}, 0, 9);
    return p;
}

HandPattern practicalPattern() { return {practical().geometry, practical().inputs}; }

// Panels sewn 58 in tall down from 6 in below the top, the mouth panel what
// is left: the top one is 6 in, and its pieces lie
// side by side.
std::vector<double> shortTopPanel() {
    const HandPattern p = practicalPattern();
    const double end = p.g.GoreTable[static_cast<std::size_t>(p.g.LastPatternRow)].S;
    std::vector<double> boundaries;
    for (double b = end - 6; b > 1; b -= 58)
        boundaries.insert(boundaries.begin(), b);
    return boundaries;
}

std::vector<PackingCase> packingCases() {
    return {
        {"rectangles three across", rectangles(), roll(40, 3600), true},
        {"rectangles on short rolls", rectangles(), roll(40, 25), true},
        {"rectangles one across", rectangles(), roll(12, 3600), false},
        {"kite in short panels", kite(), at(roll(40, 3600), {5, 25}), true},
        {"kite half gores in thin panels", kite(),
         at(roll(30, 3600), {3, 6, 9, 12, 15, 18, 21, 24, 27}, PanelSpan::Half), true},
        {"kite cut once", kite(), counted(roll(40, 3600), 1), false},
        {"practical, defaults", practicalPattern(), PanelSettings{}, false},
        {"practical, half gores", practicalPattern(), counted(PanelSettings{}, 14, PanelSpan::Half), false},
        {"practical, 30 panels", practicalPattern(), counted(PanelSettings{}, 30), true},
        {"practical, 40 panels on 20 yd rolls", practicalPattern(), counted(roll(60, 20 * InchesPerYard), 40),
         true},
        {"practical, a short top panel", practicalPattern(), at(PanelSettings{}, shortTopPanel()), true},
    };
}

} // namespace

// On every set of pieces: every piece placed, within the usable width and
// its roll's length, no two pieces on a roll overlapping, and never more roll
// than the same pieces laid end to end; where the pieces are short, less.
TEST(RollPacking, NeverLongerThanEndToEndAndNeverOverlapping) {
    for (const PackingCase& c : packingCases()) {
        SCOPED_TRACE(c.name);
        const PanelSettings& s = c.settings;
        ASSERT_FALSE(PanelSettingsProblem(s, c.pattern.g));
        const PanelPlan panels = BuildPanels(c.pattern.g, c.pattern.in, s);
        const RollPlan plan = PlanRolls(panels, s);
        const RollPlan endToEnd = PlanRollsEndToEnd(panels, s);
        ASSERT_TRUE(plan.tooTall.empty() && plan.tooLong.empty());
        int pieces = 0;
        for (const Panel& panel : panels.panels)
            pieces += panel.count;
        ASSERT_EQ(plan.totals.pieces, pieces);
        EXPECT_LE(plan.totals.lengthUsed, endToEnd.totals.lengthUsed);
        EXPECT_LE(plan.totals.rolls, endToEnd.totals.rolls);
        if (c.saves) {
            EXPECT_LT(plan.totals.lengthUsed, endToEnd.totals.lengthUsed);
        }
        EXPECT_GE(plan.totals.lengthUsed, plan.totals.areaBound - 1e-9);

        std::vector<std::vector<Point2>> outlines;
        for (const Placement& p : plan.placements) {
            outlines.push_back(PlacedOutline(panels, p));
            for (const Point2& q : outlines.back()) {
                ASSERT_GE(q.y, s.selvedge - 1e-9) << PieceLabel(panels, p);
                ASSERT_LE(q.y, s.selvedge + s.usableWidth() + 1e-9) << PieceLabel(panels, p);
                ASSERT_GE(q.x, -1e-9) << PieceLabel(panels, p);
                ASSERT_LE(q.x, s.rollLength + 1e-9) << PieceLabel(panels, p);
            }
        }
        for (std::size_t i = 0; i < outlines.size(); ++i)
            for (std::size_t j = i + 1; j < outlines.size(); ++j)
                if (plan.placements[i].roll == plan.placements[j].roll) {
                    ASSERT_FALSE(overlap(outlines[i], outlines[j])) << "pieces " << i << " and " << j;
                }
    }
}

// The independent test finds what it must: a piece moved onto its
// neighbour, or inside it, overlaps; pieces abutting along a cut do not.
TEST(RollPacking, TheOverlapTestSeesOverlaps) {
    const std::vector<Point2> square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    auto moved = [&](double dx, double dy) {
        std::vector<Point2> out = square;
        for (Point2& p : out)
            p = {p.x + dx, p.y + dy};
        return out;
    };
    const std::vector<Point2> small = {{4, 4}, {6, 4}, {6, 6}, {4, 6}};
    EXPECT_TRUE(overlap(square, moved(5, 5)));
    EXPECT_TRUE(overlap(square, small));
    EXPECT_TRUE(overlap(square, square));
    EXPECT_FALSE(overlap(square, moved(10, 0)));
    EXPECT_FALSE(overlap(square, moved(0, 10)));
    EXPECT_FALSE(overlap(square, moved(10, 10)));
}

// Rectangles three across a 40 in roll worked by hand: nine pieces of 10 in
// in three columns, 30 in of roll against 90 end to end; the cut list gives
// each piece's place to the hundredth.
TEST(RollPacking, RectanglesThreeAcrossInTheCutList) {
    const PanelSettings s = roll(40, 3600);
    const PanelPlan panels = BuildPanels(rectangles().g, rectangles().in, s);
    const RollPlan plan = PlanRolls(panels, s);
    EXPECT_EQ(plan.totals.lengthUsed, 30);
    EXPECT_EQ(PlanRollsEndToEnd(panels, s).totals.lengthUsed, 90);
    EXPECT_EQ(CutListCsv(panels, plan), "piece,roll,start_yd,end_yd,across_in,turned\r\n"
                                        "P1,1,0.00,0.28,0.00,0\r\n"
                                        "P1,1,0.00,0.28,12.00,0\r\n"
                                        "P1,1,0.00,0.28,24.00,0\r\n"
                                        "P1,1,0.28,0.56,0.00,0\r\n"
                                        "P1,1,0.28,0.56,12.00,0\r\n"
                                        "P1,1,0.28,0.56,24.00,0\r\n"
                                        "P1,1,0.56,0.83,0.00,0\r\n"
                                        "P1,1,0.56,0.83,12.00,0\r\n"
                                        "P1,1,0.56,0.83,24.00,0\r\n");
    const std::vector<std::vector<std::string>> table = CutListTable(panels, plan, DrawingUnit::Centimetres);
    ASSERT_EQ(table.size(), 10u);
    EXPECT_EQ(table[0],
              (std::vector<std::string>{"Piece", "Roll", "Start (m)", "End (m)", "Across (cm)", "Turned"}));
    // 20 in and 30 in are 0.508 m and 0.762 m; 24 in is 60.96 cm.
    EXPECT_EQ(table[9], (std::vector<std::string>{"P1", "1", "0.51", "0.76", "60.96", "no"}));
}

// Whole rolls worked by hand: rectangles a yard along the roll and the
// roll's 12 in across, one a gore, five to a 5 yd roll. Every roll begun is
// bought to its end, and the rolls to order are the more of those and the
// fabric to order (the length used and 15 %) in whole rolls; by the yard the
// length used is bought, as before.
TEST(RollsToOrder, WorkedByHandWith100And5YardRolls) {
    struct Case {
        const char* name;
        int gores;
        double rollYards;
        OrderBy orderBy;
        DrawingUnit unit;
        std::vector<std::string> lines; // Rolls, Fabric Area Bought, Waste, Fabric To Order, Rolls To Order
    };
    const Case cases[] = {
        // 12 yd used, 13.80 to order: one roll, 100 yd of 12 in bought,
        // 33.33 yd2; 88 of the 100 yd unused.
        {"one 100 yd roll",
         12,
         100,
         OrderBy::Rolls,
         DrawingUnit::Inches,
         {"Rolls = 1", "Fabric Area Bought = 33.33 yd2", "Waste = 88.0 %", "Fabric To Order = 13.80 yd",
          "Rolls To Order = 1 x 100 yd"}},
        // 100 yd are 91.44 m; 43200 in2 are 27.87 m2.
        {"one 100 yd roll in centimetres",
         12,
         100,
         OrderBy::Rolls,
         DrawingUnit::Centimetres,
         {"Rolls = 1", "Fabric Area Bought = 27.87 m2", "Waste = 88.0 %", "Fabric To Order = 13.80 yd",
          "Rolls To Order = 1 x 91.44 m"}},
        // 5, 5 and 2 yd: three rolls begun, 15 yd bought, 3 yd of tail;
        // 13.80 yd to order are three rolls too.
        {"three 5 yd rolls begun",
         12,
         5,
         OrderBy::Rolls,
         DrawingUnit::Inches,
         {"Rolls = 3", "Fabric Area Bought = 5.00 yd2", "Waste = 20.0 %", "Fabric To Order = 13.80 yd",
          "Rolls To Order = 3 x 5 yd"}},
        // Two full rolls, no tail; the 11.50 yd to order need a third.
        {"two full 5 yd rolls and a third to order",
         10,
         5,
         OrderBy::Rolls,
         DrawingUnit::Inches,
         {"Rolls = 2", "Fabric Area Bought = 3.33 yd2", "Waste = 0.0 %", "Fabric To Order = 11.50 yd",
          "Rolls To Order = 3 x 5 yd"}},
        {"by the yard",
         12,
         5,
         OrderBy::Yards,
         DrawingUnit::Inches,
         {"Rolls = 3", "Fabric Area Bought = 4.00 yd2", "Waste = 0.0 %", "Fabric To Order = 13.80 yd", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HandPattern p = handPattern({{0, 18}, {10, 18}}, 0, c.gores);
        PanelSettings s = roll(12, c.rollYards * InchesPerYard);
        s.orderBy = c.orderBy;
        const PanelPlan panels = BuildPanels(p.g, p.in, s);
        ASSERT_EQ(panels.panels.size(), 1u);
        const RollPlan plan = PlanRolls(panels, s);
        const std::vector<std::string> lines = PanelTotalsLines(panels, plan, s, c.unit);
        auto line = [&](const char* name) {
            for (const std::string& l : lines)
                if (l.rfind(std::string(name) + " = ", 0) == 0)
                    return l;
            return std::string();
        };
        EXPECT_EQ(line("Rolls"), c.lines[0]);
        EXPECT_EQ(line("Fabric Area Bought"), c.lines[1]);
        EXPECT_EQ(line("Waste"), c.lines[2]);
        EXPECT_EQ(line("Fabric To Order"), c.lines[3]);
        EXPECT_EQ(line("Rolls To Order"), c.lines[4]);
        // The rings: 12 gores round the mouth and the hole, each 36 in.
        EXPECT_EQ(line("Ring Load Tape"),
                  "Ring Load Tape = " + std::string(c.gores == 12 ? "24.00" : "20.00") + " yd");
        // The rolls line after the fabric to order, the ring after the
        // horizontal tape, each with its metres; by the yard the lines stay as they were.
        const std::size_t count = c.orderBy == OrderBy::Rolls ? 20 : 19;
        ASSERT_EQ(lines.size(), count);
        EXPECT_EQ(lines[12].rfind("Fabric To Order in Metres = ", 0), 0u);
        EXPECT_EQ(lines[count - 4].rfind("Horizontal Load Tape = ", 0), 0u);
        EXPECT_EQ(lines[count - 2].rfind("Ring Load Tape = ", 0), 0u);
    }
}

// The crown point takes no ring: the mouth's alone, 5 gores of 8 in.
TEST(RollsToOrder, RingTapeAtAMouthAndACrownPoint) {
    const PanelPlan panels = BuildPanels(kite().g, kite().in, roll(40, 3600));
    EXPECT_DOUBLE_EQ(panels.ringTape, 5 * 8);
}
