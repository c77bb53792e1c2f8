#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/fabric/panelreport.h"
#include "core/fabric/panels.h"
#include "core/fabric/rollplan.h"
#include "support/handpattern.h"
#include "support/testsupport.h"

namespace {

// A small pattern worked by hand: stations every 10 in with half widths 4,
// 10 and 8, the crown point at 30 in.
HandPattern kite() { return handPattern({{0, 4}, {10, 10}, {20, 8}, {30, 0}}); }

// The gore's area inside its sewing lines by trapezoids over the pattern
// rows: the half gore, twice that for the whole.
double patternArea(const GoreGeometry& g, PanelSpan span) {
    double a = 0;
    for (int k = 0; k < g.LastPatternRow; ++k) {
        const GoreRow& r0 = g.GoreTable[static_cast<std::size_t>(k)];
        const GoreRow& r1 = g.GoreTable[static_cast<std::size_t>(k) + 1];
        a += (r1.S - r0.S) * (r0.W + r1.W) / 2;
    }
    return span == PanelSpan::Gore ? 2 * a : a;
}

PanelSettings fill(double rollWidth, double panelSeam) {
    PanelSettings s;
    s.rollWidth = rollWidth;
    s.panelSeam = panelSeam;
    return s;
}

PanelSettings counted(int n) {
    PanelSettings s;
    s.mode = BoundaryMode::Count;
    s.count = n;
    return s;
}

PanelSettings at(std::vector<double> boundaries) {
    PanelSettings s;
    s.mode = BoundaryMode::At;
    s.boundaries = std::move(boundaries);
    return s;
}

PanelSettings spanning(PanelSettings s, PanelSpan span) {
    s.span = span;
    return s;
}

// The stretch a closed outline covers on the line y = v, worked out edge by
// edge, independently of the planner's sides.
struct Stretch {
    bool meets = false;
    double from = HUGE_VAL, to = -HUGE_VAL;
};

Stretch stretchAt(const std::vector<Point2>& outline, double v) {
    Stretch s;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const Point2& a = outline[i];
        const Point2& b = outline[(i + 1) % outline.size()];
        if (v < std::min(a.y, b.y) || v > std::max(a.y, b.y))
            continue;
        s.meets = true;
        for (double x : a.y == b.y ? std::vector<double>{a.x, b.x}
                                   : std::vector<double>{a.x + (b.x - a.x) * (v - a.y) / (b.y - a.y)}) {
            s.from = std::min(s.from, x);
            s.to = std::max(s.to, x);
        }
    }
    return s;
}

} // namespace

// Fill on the hand pattern, a 12 in roll and 1 in panel seams: every panel
// sewn 10 in tall, its cut a panel seam beyond both ends, the mouth's and
// the crown's included: 0 to 10 cut from -1 to 11, 10 to 20 cut from 9 to
// 21, 20 to the crown cut from 19 to where the cut's two sides meet.
TEST(Panels, FillWorkedByHand) {
    const HandPattern p = kite();
    const PanelSettings s = fill(12, 1);
    ASSERT_FALSE(PanelSettingsProblem(s, p.g));
    const PanelPlan plan = BuildPanels(p.g, p.in, s);
    ASSERT_EQ(plan.panels.size(), 3u);
    // The sides run on straight past the crown point, 0.8 in narrower an
    // inch: the 0.5 in seam allowance meets the centre line 0.625 in past it.
    const double from[] = {0, 10, 20}, to[] = {10, 20, 30};
    const double cutFrom[] = {-1, 9, 19}, cutTo[] = {11, 21, 30.625};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE("panel " + std::to_string(i + 1));
        const Panel& panel = plan.panels[i];
        EXPECT_EQ(panel.number, static_cast<int>(i) + 1);
        EXPECT_EQ(panel.from, from[i]);
        EXPECT_EQ(panel.to, to[i]);
        EXPECT_EQ(panel.cutFrom, cutFrom[i]);
        EXPECT_DOUBLE_EQ(panel.cutTo, cutTo[i]);
        EXPECT_EQ(panel.count, 3);
    }
    // Panel 2: sewn from 10 (half width 10) to 20 (8); its long sides 0.5
    // outside, run on straight to the panel seams: cut from 9 (10.2 + 0.5)
    // to 21 (7.8 + 0.5). The whole gore is the mirror image across the
    // centre line.
    const Panel& second = plan.panels[1];
    const std::vector<Point2> sew = {{10, 10}, {20, 8}, {20, -8}, {10, -10}};
    ASSERT_EQ(second.sewLine.size(), sew.size());
    for (std::size_t i = 0; i < sew.size(); ++i) {
        EXPECT_DOUBLE_EQ(second.sewLine[i].x, sew[i].x) << i;
        EXPECT_DOUBLE_EQ(second.sewLine[i].y, sew[i].y) << i;
    }
    const std::vector<Point2> cut = {{9, 10.7},  {10, 10.5}, {20, 8.5},   {21, 8.3},
                                     {21, -8.3}, {20, -8.5}, {10, -10.5}, {9, -10.7}};
    ASSERT_EQ(second.cutLine.size(), cut.size());
    for (std::size_t i = 0; i < cut.size(); ++i) {
        EXPECT_DOUBLE_EQ(second.cutLine[i].x, cut[i].x) << i;
        EXPECT_DOUBLE_EQ(second.cutLine[i].y, cut[i].y) << i;
    }
    EXPECT_DOUBLE_EQ(second.cutWidth, 21.4);
    EXPECT_DOUBLE_EQ(second.cutHeight, 12);
    EXPECT_DOUBLE_EQ(second.sewArea, 180);
    // Trapezoids 9..10, 10..20 and 20..21, twice: 2 * (10.6 + 95 + 8.4).
    EXPECT_DOUBLE_EQ(second.cutArea, 228);
    // The mouth piece's cut runs on below the mouth along its first stretch.
    EXPECT_DOUBLE_EQ(plan.panels[0].corners[1].cut.y, 3.9);
    // The last panel ends at the crown point in one corner, its cut too.
    const Panel& last = plan.panels[2];
    EXPECT_EQ(std::count_if(last.sewLine.begin(), last.sewLine.end(), [](Point2 q) { return q.x == 30; }), 1);
    EXPECT_EQ(
        std::count_if(last.cutLine.begin(), last.cutLine.end(), [&](Point2 q) { return q.x == last.cutTo; }),
        1);
    EXPECT_DOUBLE_EQ(last.cutHeight, 11.625);
}

// The panels tile the gore: their sewn areas add up to the pattern's, and
// each panel's upper sewing corners are the next one's lower corners.
TEST(Panels, TileTheGore) {
    const Calculation& design = practical();
    // The crown point may stand at the last station's S: the pattern then
    // ends straight across.
    const HandPattern flatTop = handPattern({{0, 4}, {10, 10}, {20, 8}, {20, 0}});
    const HandPattern k = kite();
    struct Case {
        const char* name;
        const GoreGeometry& g;
        const DesignInputs& in;
        PanelSettings settings;
        // The horizontal load tape, a circumference at every boundary,
        // worked by hand where given.
        std::optional<double> horizontalTape = std::nullopt;
    };
    const Case cases[] = {
        {"practical, fill", design.geometry, design.inputs, PanelSettings{}},
        {"practical, fill, half", design.geometry, design.inputs, spanning({}, PanelSpan::Half)},
        {"practical, 7 panels", design.geometry, design.inputs, counted(7)},
        {"practical, at", design.geometry, design.inputs, at({0.5, 100, 333.3, 700})},
        {"kite, fill", k.g, k.in, fill(12, 1)},
        {"kite, at a station", k.g, k.in, at({10, 20})},
        // Half widths 7 at 5 and 9 at 15, by the straight edge between the
        // stations: 3 gores * 2 * (7 + 9).
        {"kite, load tape between stations", k.g, k.in, at({5, 15}), 96},
        {"flat top, fill, half", flatTop.g, flatTop.in, spanning(fill(7, 0.5), PanelSpan::Half)},
        {"flat top, one panel", flatTop.g, flatTop.in, counted(1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(PanelSettingsProblem(c.settings, c.g));
        const PanelPlan plan = BuildPanels(c.g, c.in, c.settings);
        if (c.horizontalTape) {
            EXPECT_DOUBLE_EQ(plan.horizontalTape, *c.horizontalTape);
        }
        double sewn = 0;
        for (const Panel& panel : plan.panels)
            sewn += panel.sewArea;
        const double whole = patternArea(c.g, c.settings.span);
        // Summed in another order than the reference: a few rounding steps.
        EXPECT_NEAR(sewn, whole, whole * 1e-12);
        EXPECT_EQ(plan.panels.front().from, 0);
        EXPECT_EQ(plan.panels.back().to, c.g.GoreTable[static_cast<std::size_t>(c.g.LastPatternRow)].S);
        for (std::size_t i = 0; i + 1 < plan.panels.size(); ++i) {
            const Panel& below = plan.panels[i];
            const Panel& above = plan.panels[i + 1];
            EXPECT_EQ(below.to, above.from);
            for (int side : {0, 1}) {
                const Point2 upper = below.corners[static_cast<std::size_t>(2 + side)].sew;
                const Point2 lower = above.corners[static_cast<std::size_t>(side)].sew;
                EXPECT_EQ(upper.x, lower.x) << "boundary " << i + 1;
                EXPECT_EQ(upper.y, lower.y) << "boundary " << i + 1;
            }
            // The panel seams overlap across the boundary.
            EXPECT_EQ(below.cutTo, below.to + c.settings.panelSeam);
            EXPECT_EQ(above.cutFrom, above.from - c.settings.panelSeam);
        }
        // Every piece has its panel seam at the bottom, the mouth's included,
        // and at the top, up to where its sides meet past a crown point.
        EXPECT_EQ(plan.panels.front().cutFrom, 0 - c.settings.panelSeam);
        EXPECT_LE(plan.panels.back().cutTo, plan.patternEnd + c.settings.panelSeam);
        EXPECT_GT(plan.panels.back().cutTo, plan.patternEnd);
        // Count: panels of equal sewn height.
        if (c.settings.mode == BoundaryMode::Count) {
            EXPECT_EQ(plan.panels.size(), static_cast<std::size_t>(c.settings.count));
            for (const Panel& panel : plan.panels)
                EXPECT_NEAR(panel.to - panel.from, plan.patternEnd / c.settings.count, 1e-9);
        }
        // Fill: every piece but the top one cut exactly as tall as the roll.
        if (c.settings.mode == BoundaryMode::Fill) {
            for (const Panel& panel : plan.panels) {
                EXPECT_LE(panel.cutHeight, c.settings.rollWidth) << "panel " << panel.number;
                if (&panel != &plan.panels.back()) {
                    EXPECT_NEAR(panel.cutHeight, c.settings.rollWidth, 1e-9) << "panel " << panel.number;
                }
            }
        }
        // The long sides at the seam allowance across the seam axis: at
        // every point of the sewing edge the cut reaches the allowance
        // further out on either side (the centre line's for half gores).
        for (const Panel& panel : plan.panels) {
            std::vector<Point2> across;
            for (const Point2& q : panel.cutLine)
                across.push_back({q.y, q.x});
            for (const Point2& q : panel.sewLine) {
                if (q.y <= 0)
                    continue;
                const Stretch st = stretchAt(across, q.x);
                EXPECT_NEAR(st.to, q.y + c.in.SeamAllowance, 1e-9)
                    << "panel " << panel.number << " at " << q.x;
                const double left = c.settings.span == PanelSpan::Gore ? q.y : 0;
                EXPECT_NEAR(st.from, 0 - left - c.in.SeamAllowance, 1e-9)
                    << "panel " << panel.number << " at " << q.x;
            }
        }
    }
}

// Half gores: the centre line straight, the seam allowance outside it, twice
// the pieces of whole gores.
TEST(Panels, HalfGoresCutFromTheCentreLine) {
    const HandPattern p = kite();
    const PanelPlan plan = BuildPanels(p.g, p.in, spanning(fill(12, 1), PanelSpan::Half));
    for (const Panel& panel : plan.panels) {
        EXPECT_EQ(panel.count, 6);
        EXPECT_EQ(panel.corners[0].sew.y, 0);
        EXPECT_EQ(panel.corners[0].cut.y, -0.5);
        EXPECT_EQ(panel.cutLine.back().y, -0.5);
        EXPECT_EQ(panel.cutLine.back().x, panel.cutFrom);
    }
    EXPECT_DOUBLE_EQ(plan.panels[1].cutWidth, 10.7 + 0.5);
    // Past the crown point the side, 0.3 in outside the centre line at 31,
    // has not yet met the centre line's allowance: the cut runs to the
    // panel seam's line, where a whole gore's sides met at 30.625.
    EXPECT_DOUBLE_EQ(plan.panels.back().cutTo, 31);
    EXPECT_NEAR(plan.panels.back().cutLine[plan.panels.back().cutLine.size() - 3].y, -0.3, 1e-12);
}

TEST(Panels, SettingsThatCannotBeUsed) {
    const HandPattern p = kite();
    struct Case {
        const char* name;
        PanelSettings settings;
        const char* message;
    };
    PanelSettings narrow = fill(2, 1);
    PanelSettings seam = fill(60, -0.1);
    PanelSettings noRoll;
    noRoll.rollLength = 0;
    PanelSettings margin;
    margin.orderMargin = NAN;
    PanelSettings heavy;
    heavy.fabricWeight = -1;
    const Case cases[] = {
        {"roll of two seams", narrow,
         "Roll Width must be more than twice the Panel Seam Allowance: each panel is sewn to the next with "
         "one at either end."},
        {"negative seam", seam, "Panel Seam Allowance must be zero or a positive number."},
        {"no roll length", noRoll, "Roll Length must be larger than zero."},
        {"margin not a number", margin, "Order Margin must be zero or a positive number."},
        {"negative weight", heavy, "Fabric Weight must be zero or a positive number."},
        {"no panels", counted(0), "Number of Panels must be a whole number from 1 to 1000."},
        {"too many panels", counted(1001), "Number of Panels must be a whole number from 1 to 1000."},
        {"boundary at the mouth", at({0, 10}),
         "Panel boundary 1 must lie above the mouth (S larger than zero)."},
        {"boundary at the end", at({10, 30}), "Panel boundary 2 lies at or beyond the end of the pattern."},
        {"boundary beyond the end", at({10, 31}),
         "Panel boundary 2 lies at or beyond the end of the pattern."},
        {"boundaries out of order", at({10, 20, 15}),
         "Panel boundary 3 must lie above boundary 2: the boundaries go from the mouth up."},
        {"repeated boundary", at({10, 10}),
         "Panel boundary 2 must lie above boundary 1: the boundaries go from the mouth up."},
        {"roll too narrow for the gore", fill(2.02, 1),
         "The roll is too narrow for this gore: it would be cut into more than 1000 panels."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<std::string> problem = PanelSettingsProblem(c.settings, p.g);
        ASSERT_TRUE(problem);
        EXPECT_EQ(*problem, c.message);
    }
    // Just usable: a roll a hair wider than two seams on a short pattern.
    EXPECT_FALSE(PanelSettingsProblem(fill(2.1, 1), p.g));
    EXPECT_FALSE(PanelSettingsProblem(counted(1000), p.g));
    EXPECT_FALSE(PanelSettingsProblem(at({}), p.g));
}

// Pieces are the gores times the panels of a gore, twice that for half
// gores: at most 200000 are planned, the figure and the limit named.
TEST(Panels, PiecesAreCappedAtTheirLimit) {
    const HandPattern p = kite();
    const struct {
        int gores;
        PanelSettings settings;
        const char* message; // none: planned
    } cases[] = {
        {200, counted(1000), nullptr},
        {201, counted(1000),
         "The plan would cut 201000 pieces (201 gores of 1000 panels); at most 200000 can be "
         "planned."},
        {100, spanning(counted(1000), PanelSpan::Half), nullptr},
        {101, spanning(counted(1000), PanelSpan::Half),
         "The plan would cut 202000 pieces (101 gores of 1000 panels, in rights and lefts); at most 200000 can "
         "be planned."},
        {32767, spanning(counted(1000), PanelSpan::Half),
         "The plan would cut 65534000 pieces (32767 gores of 1000 panels, in rights and lefts); at most 200000 "
         "can be planned."},
        {200000, counted(1), nullptr},
        {200001, counted(1),
         "The plan would cut 200001 pieces (200001 gores of 1 panel); at most 200000 can be "
         "planned."},
        // Filled from a roll: 30 in of pattern in panels of 4 in sewn.
        {25000, fill(6, 1), nullptr},
        {25001, fill(6, 1),
         "The plan would cut 200008 pieces (25001 gores of 8 panels); at most 200000 can be "
         "planned."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gores);
        ASSERT_FALSE(PanelSettingsProblem(c.settings, p.g));
        const std::optional<std::string> problem = PanelPiecesProblem(c.settings, p.g, c.gores);
        if (c.message) {
            EXPECT_EQ(problem, std::optional<std::string>(c.message));
        } else {
            EXPECT_EQ(problem, std::nullopt);
        }
    }
}

// The advance of one outline past another, against values worked by hand.
TEST(RollPlan, AdvanceOfRectanglesAndTrapezoids) {
    const std::vector<Point2> rectangle = {{0, 0}, {5, 0}, {5, 3}, {0, 3}};
    // 4 wide along the roll at v = 0, 12 wide at v = 10, centred on u = 0,
    // listed clockwise; and the same turned end for end.
    const std::vector<Point2> upright = {{-2, 0}, {-6, 10}, {6, 10}, {2, 0}};
    const std::vector<Point2> turned = {{-6, 0}, {6, 0}, {2, 10}, {-2, 10}};
    // A short piece meets only the lower stretch of a tall one.
    const std::vector<Point2> low = {{0, 0}, {1, 0}, {1, 5}, {0, 5}};
    struct Case {
        const char* name;
        const std::vector<Point2>& a;
        const std::vector<Point2>& b;
        double advance;
    };
    const Case cases[] = {
        {"rectangles", rectangle, rectangle, 5},       {"trapezoids the same way up", upright, upright, 12},
        {"trapezoid then turned", upright, turned, 8}, {"turned then trapezoid", turned, upright, 8},
        {"short after tall", upright, low, 4},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(Advance(c.a, c.b), c.advance) << c.name;
}

// Whole gores of constant width are rectangles: they lie side by side, and a
// roll holds as many as fit its length, the last one ending at the roll's
// very end included.
TEST(RollPlan, RectanglesFillRollsEndToEnd) {
    const HandPattern p = handPattern({{0, 5}, {10, 5}}, 0, 7);
    const struct {
        const char* name;
        double rollLength;
    } cases[] = {
        {"three pieces of 10 and a bit", 35},
        {"three pieces of 10 exactly", 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PanelSettings s = fill(12, 1);
        s.rollLength = c.rollLength;
        const PanelPlan panels = BuildPanels(p.g, p.in, s);
        const RollPlan plan = PlanRolls(panels, s);
        ASSERT_EQ(plan.placements.size(), 7u);
        EXPECT_EQ(plan.rollUsed, (std::vector<double>{30, 30, 10}));
        for (std::size_t i = 0; i < 7; ++i) {
            EXPECT_EQ(plan.placements[i].roll, static_cast<int>(i / 3));
            EXPECT_EQ(plan.placements[i].start, 10.0 * static_cast<double>(i % 3));
        }
        EXPECT_EQ(plan.totals.rolls, 3);
        EXPECT_EQ(plan.totals.lengthUsed, 70);
        // Rectangles the roll's width tall waste nothing.
        EXPECT_EQ(plan.totals.areaBound, 70);
        EXPECT_EQ(plan.totals.waste, 0);
        // 70 in and 15 % are 80.5 in: three rolls of 35, or of 30.
        EXPECT_DOUBLE_EQ(plan.totals.orderLength, 80.5);
        EXPECT_EQ(plan.totals.orderRolls, 3);
    }
}

// Trapezoids cut 3.2 wide a panel seam below the mouth and 12.8 a panel seam
// above the top nest turned end for end: after the first, each adds the mean
// width, 8.
TEST(RollPlan, TrapezoidsTurnEndForEnd) {
    const HandPattern p = handPattern({{0, 2}, {10, 6}}, 0, 5);
    const PanelSettings s = fill(12, 1);
    const PanelPlan panels = BuildPanels(p.g, p.in, s);
    const RollPlan plan = PlanRolls(panels, s);
    ASSERT_EQ(plan.placements.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(plan.placements[i].turned, i % 2 == 1) << i;
    EXPECT_DOUBLE_EQ(plan.totals.lengthUsed, 12.8 + 4 * 8);
    EXPECT_GE(plan.totals.lengthUsed, plan.totals.areaBound);
    EXPECT_DOUBLE_EQ(plan.totals.areaBound, 5 * 96 / 12.0);
    // The wedge left at either end of the roll: (44.8 - 40) / 44.8.
    EXPECT_NEAR(plan.totals.waste, 4.8 / 44.8, 1e-12);
}

// Half gores of one square side and one slanted: a right nests slanted side
// to slanted side with a turned right, the turned right's square side takes
// a turned left's square side, and so on; four pieces of 40 in2, each 10 in
// high, fill 16 in of the roll without a gap.
TEST(RollPlan, HalfGoresNestSquareSideToSquareSide) {
    const HandPattern p = handPattern({{0, 2}, {10, 6}}, 0, 2);
    const PanelSettings s = spanning(fill(12, 1), PanelSpan::Half);
    const PanelPlan panels = BuildPanels(p.g, p.in, s);
    const RollPlan plan = PlanRolls(panels, s);
    ASSERT_EQ(plan.placements.size(), 4u);
    const bool mirrored[] = {false, false, true, true}, turned[] = {false, true, true, false};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(plan.placements[i].mirrored, mirrored[i]) << i;
        EXPECT_EQ(plan.placements[i].turned, turned[i]) << i;
    }
    EXPECT_DOUBLE_EQ(plan.totals.cutArea, 192);
    EXPECT_DOUBLE_EQ(plan.totals.lengthUsed, 16);
    const char* labels[] = {"P1R", "P1R", "P1L", "P1L"};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(PieceLabel(panels, plan.placements[i]), labels[i]) << i;
}

// On real gores in every mode: every piece within the roll's width and its
// length, no two pieces on a roll overlapping, never shorter than the area
// allows.
TEST(RollPlan, PiecesStayOnTheirRollsApart) {
    const Calculation& calc = practical();
    PanelSettings shortRolls;
    shortRolls.rollLength = 20 * InchesPerYard;
    const struct {
        const char* name;
        PanelSettings settings;
    } cases[] = {
        {"fill", PanelSettings{}},
        {"fill, half gores", spanning({}, PanelSpan::Half)},
        {"13 panels", counted(13)},
        {"at, half gores", spanning(at({50, 100, 157, 210, 260, 300, 350, 400, 450, 500, 550, 600, 650, 700}),
                                    PanelSpan::Half)},
        {"20 yd rolls", shortRolls},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PanelSettings& s = c.settings;
        ASSERT_FALSE(PanelSettingsProblem(s, calc.geometry));
        const PanelPlan panels = BuildPanels(calc, s);
        const RollPlan plan = PlanRolls(panels, s);
        EXPECT_TRUE(plan.tooTall.empty());
        int expected = 0;
        for (const Panel& panel : panels.panels)
            expected += panel.count;
        ASSERT_EQ(plan.totals.pieces, expected);
        std::vector<std::vector<Point2>> outlines;
        for (const Placement& placed : plan.placements) {
            outlines.push_back(PlacedOutline(panels, placed));
            for (const Point2& q : outlines.back()) {
                ASSERT_GE(q.y, 0);
                ASSERT_LE(q.y, s.rollWidth);
                ASSERT_GE(q.x, -1e-9);
                ASSERT_LE(q.x, s.rollLength + 1e-9);
            }
        }
        // Pieces may touch along a shared cut but not cross it: at any line
        // across the roll two stretches overlap by no more than rounding.
        for (std::size_t i = 0; i < outlines.size(); ++i)
            for (std::size_t j = i + 1; j < outlines.size(); ++j) {
                const Placement& a = plan.placements[i];
                const Placement& b = plan.placements[j];
                if (a.roll != b.roll || a.end <= b.start || b.end <= a.start)
                    continue;
                for (int step = 0; step <= 120; ++step) {
                    const double v = s.rollWidth * step / 120;
                    const Stretch sa = stretchAt(outlines[i], v), sb = stretchAt(outlines[j], v);
                    if (sa.meets && sb.meets) {
                        ASSERT_LE(std::min(sa.to, sb.to) - std::max(sa.from, sb.from), 1e-9)
                            << "pieces " << i << " and " << j << " at v " << v;
                    }
                }
            }
        double used = 0;
        for (double length : plan.rollUsed) {
            EXPECT_LE(length, s.rollLength);
            used += length;
        }
        EXPECT_EQ(plan.totals.lengthUsed, used);
        EXPECT_GE(plan.totals.lengthUsed, plan.totals.areaBound);
        EXPECT_GT(plan.totals.usedShare, 0.5);
    }
}

// A panel no roll can hold is left out of the plan, the rest planned, and
// named with why and what would let it fit; the totals count only what is
// placed and never name the rest (the plan is refused before they are shown).
TEST(RollPlan, UnplacedPanelsAreNamedWithWhy) {
    const HandPattern p = kite();
    auto with = [](PanelSettings s, double width, double length, PanelSpan span = PanelSpan::Gore) {
        s.rollWidth = width;
        s.rollLength = length;
        s.span = span;
        return s;
    };
    PanelSettings one;
    one.mode = BoundaryMode::Count;
    one.count = 1;
    const struct {
        const char* name;
        PanelSettings settings;
        DrawingUnit unit;
        std::vector<int> tooTall, tooLong;
        int pieces;
        std::optional<std::string> problem;
    } cases[] = {
        {"every_piece_placed", with(at({5, 25}), 40, 3600), DrawingUnit::Inches, {}, {}, 9, std::nullopt},
        {"too_tall_between_boundaries",
         with(at({5, 25}), 12, 3600),
         DrawingUnit::Inches,
         {1},
         {},
         6,
         "Panel 2 is not placed: it is cut taller than the roll is wide (12 in). Closer boundaries or a wider "
         "roll would let it fit."},
        {"too_tall_one_panel",
         with(one, 12, 3600),
         DrawingUnit::Centimetres,
         {0},
         {},
         0,
         "Panel 1 is not placed: it is cut taller than the roll is wide (30.48 cm). More panels or a wider roll "
         "would let it fit."},
        {"too_long_whole_gores",
         with(at({5, 25}), 40, 9),
         DrawingUnit::Inches,
         {},
         {0, 1, 2},
         0,
         "Panels 1 to 3 are not placed: they are cut wider than a roll is long (0.25 yd). A longer roll or "
         "half-gore pieces would let them fit."},
        {"too_long_half_gores",
         with(at({5, 25}), 40, 9, PanelSpan::Half),
         DrawingUnit::Centimetres,
         {},
         {1},
         12,
         "Panel 2 is not placed: it is cut wider than a roll is long (0.2286 m). A longer roll would let it "
         "fit."},
        {"both",
         with(at({5, 25}), 12, 9, PanelSpan::Half),
         DrawingUnit::Inches,
         {1},
         {},
         12,
         "Panel 2 is not placed: it is cut taller than the roll is wide (12 in). Closer boundaries or a wider "
         "roll would let it fit."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PanelPlan panels = BuildPanels(p.g, p.in, c.settings);
        const RollPlan plan = PlanRolls(panels, c.settings);
        EXPECT_EQ(plan.tooTall, c.tooTall);
        EXPECT_EQ(plan.tooLong, c.tooLong);
        EXPECT_EQ(plan.totals.pieces, c.pieces);
        EXPECT_EQ(UnplacedPiecesProblem(panels, plan, c.settings, c.unit), c.problem);
        const std::vector<std::string> lines = PanelTotalsLines(panels, plan, c.settings, c.unit);
        EXPECT_EQ(lines.size(), 20u);
        EXPECT_EQ(lines[16].rfind("Horizontal Load Tape = ", 0), 0u) << lines[16];
        EXPECT_EQ(lines[18].rfind("Ring Load Tape = ", 0), 0u) << lines[18];
        EXPECT_EQ(lines.back().rfind("Ring Load Tape in Metres = ", 0), 0u) << lines.back();
    }
}

// The two tables of the hand pattern to the byte, every figure worked by
// hand: a 16 in roll and 1 in panel seams sew panels 14 in tall, 0 to 14, 14
// to 28 and 28 to the crown; the 2 in at the top is under a quarter of 14,
// so 14 to the crown is shared, 14 to 22 and 22 to 30. The long sides 0.4 in
// outside, run on straight to the panel seams (panel 1: 3.4 + 0.4 at -1,
// 9 + 0.4 at 15); the top piece's sides, 0.8 in narrower an inch, meet 0.5 in
// past the crown point. Areas are trapezoids over the points, twice for the
// whole gore (panel 1: 2 * (4.1 + 74 + 40 + 9.5) = 255.2 cut, 2 * (70 + 38.4)
// = 216.8 sewn). The marks stand on the cut line: panel 2's middle one at 18,
// 8.4 + 0.4 (the sewing line 0.2 in narrower an inch), its seam marks at 14
// (9.2 + 0.4) and 22 (6.4 + 0.4).
TEST(PanelCsv, HandPatternToTheByte) {
    const HandPattern p = handPattern({{0, 4}, {10, 10}, {20, 8}, {30, 0}}, 0.4);
    const PanelPlan plan = BuildPanels(p.g, p.in, fill(16, 1));
    EXPECT_EQ(PanelsCsv(plan), readFile(GORECRAFT_TEST_GOLDEN "/kite-panels.csv"));
    EXPECT_EQ(CornersCsv(plan), readFile(GORECRAFT_TEST_GOLDEN "/kite-corners.csv"));
    // Inches whatever the drawings' unit.
    EXPECT_EQ(PanelsCsv(plan, DrawingUnit::Centimetres), PanelsCsv(plan));
    EXPECT_EQ(CornersCsv(plan, DrawingUnit::Centimetres), CornersCsv(plan));
}

// The window's and the report's corner table: the CSV's rows, in the unit.
TEST(PanelCsv, CornerTableInTheDrawingsUnit) {
    const HandPattern p = handPattern({{0, 4}, {10, 10}, {20, 8}, {30, 0}}, 0.4);
    const PanelPlan plan = BuildPanels(p.g, p.in, fill(16, 1));
    const std::vector<std::vector<std::string>> inches = CornerTable(plan, DrawingUnit::Inches);
    const std::vector<std::vector<std::string>> cm = CornerTable(plan, DrawingUnit::Centimetres);
    EXPECT_EQ(inches.front()[2], "Along seam (in)");
    EXPECT_EQ(cm.front()[4], "Cut half width (cm)");
    // Row for row the CSV's figures; in centimetres the same inches times 2.54.
    std::string csv;
    for (std::size_t r = 1; r < inches.size(); ++r) {
        const std::vector<std::string>& row = inches[r];
        csv += row[0] + "," + row[1] + "," + row[2] + "," + row[3] + "," + row[4] + "\r\n";
    }
    const std::string file = CornersCsv(plan);
    EXPECT_EQ(file.substr(file.find("\r\n") + 2), csv);
    // The hand pattern's second row: the sewn bottom at S 0, half width 4 in.
    ASSERT_GT(cm.size(), 2u);
    EXPECT_EQ(inches[2][1], "bottom");
    EXPECT_EQ(inches[2][3], "4.00");
    EXPECT_EQ(cm[2][3], "10.16");
    EXPECT_EQ(cm[1][3], ""); // a cut end has no sewing figure
}

namespace {

// A straight-sided gore 10 in in half width, `length` long, ending straight
// across at a hole edge: every sewn height worked by hand.
HandPattern strip(double length) { return handPattern({{0, 10}, {length, 10}}, 0.5, 3); }

} // namespace

// The top panel on a 12 in roll with 1 in panel seams: full panels are sewn
// 10 in tall, so a gore of 20 in plus a share of 10 leaves that share at the
// top. Under a quarter it is merged with the panel below and the two sewn
// equally tall; at a quarter or more it is kept.
TEST(Panels, SliverAtTheTopIsShared) {
    const struct {
        const char* name;
        double share;
        double lastBoundary;
        std::optional<double> merged;
    } cases[] = {
        {"one_per_cent", 0.01, 10 + 10.1 / 2, 0.1},
        {"twenty_four_per_cent", 0.24, 10 + 12.4 / 2, 2.4},
        {"twenty_six_per_cent", 0.26, 20, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const HandPattern p = strip(20 + c.share * 10);
        const PanelSettings s = fill(12, 1);
        ASSERT_FALSE(PanelSettingsProblem(s, p.g));
        const PanelPlan plan = BuildPanels(p.g, p.in, s);
        ASSERT_EQ(plan.panels.size(), 3u);
        EXPECT_EQ(FillPanelCount(s, p.g), 3);
        EXPECT_EQ(plan.panels[0].to, 10);
        // Tolerance: the share is no exact binary fraction.
        EXPECT_NEAR(plan.panels[1].to, c.lastBoundary, 1e-9);
        EXPECT_EQ(plan.mergedTop.has_value(), c.merged.has_value());
        if (c.merged && plan.mergedTop) {
            EXPECT_NEAR(*plan.mergedTop, *c.merged, 1e-9);
            EXPECT_NEAR(plan.panels[1].to - plan.panels[1].from, plan.panels[2].to - plan.panels[2].from,
                        1e-9);
        }
        for (const Panel& panel : plan.panels)
            EXPECT_LE(panel.cutHeight, s.usableWidth()) << panel.number;
    }
    // A least share of 0 keeps any top panel; Equal panels start from Fill's count.
    PanelSettings keep = fill(12, 1);
    keep.minTopPanel = 0;
    EXPECT_EQ(BuildPanels(strip(20.1).g, strip(20.1).in, keep).panels.back().from, 20);
    PanelSettings equal = fill(12, 1);
    equal.mode = BoundaryMode::Count;
    equal.count = 7;
    EXPECT_EQ(FillPanelCount(equal, strip(20.1).g), 3);
}

// Hems of their own: the mouth panel cut its mouth hem below the mouth, the
// top one its crown hem above the hole edge, and Fill keeps every cut as
// tall as the usable width (the roll less a selvedge at each edge): a 14 in
// roll with 1 in selvedges, 1 in panel seams, a 2 in mouth hem and a 0.5 in
// crown hem sew 9 in at the mouth, then 10 in; 28 in of gore leaves 9 at the
// top, cut 10.5 in tall. The corner table names the cut ends at their
// distances, and the match marks on the cut line (10.5 in out) at each panel
// seam and at the middle of each panel.
TEST(Panels, HemsAtTheEndsAndMarksAtTheirDistances) {
    const HandPattern p = strip(28);
    PanelSettings s = fill(14, 1);
    s.selvedge = 1;
    s.mouthHem = 2;
    s.crownHem = 0.5;
    ASSERT_FALSE(PanelSettingsProblem(s, p.g));
    const PanelPlan plan = BuildPanels(p.g, p.in, s);
    ASSERT_EQ(plan.panels.size(), 3u);
    const double from[] = {0, 9, 19}, to[] = {9, 19, 28};
    const double cutFrom[] = {-2, 8, 18}, cutTo[] = {10, 20, 28.5};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE("panel " + std::to_string(i + 1));
        EXPECT_EQ(plan.panels[i].from, from[i]);
        EXPECT_EQ(plan.panels[i].to, to[i]);
        EXPECT_EQ(plan.panels[i].cutFrom, cutFrom[i]);
        EXPECT_EQ(plan.panels[i].cutTo, cutTo[i]);
    }
    std::string panel1, panel3;
    for (const std::vector<std::string>& row : CornerTable(plan, DrawingUnit::Inches)) {
        if (row[0] == "1")
            panel1 += row[1] + " " + row[2] + " " + row[4] + "\n";
        if (row[0] == "3")
            panel3 += row[1] + " " + row[2] + " " + row[4] + "\n";
    }
    EXPECT_EQ(panel1, "cut bottom -2.00 10.50\nbottom 0.00 10.50\nmiddle mark 4.50 10.50\nseam mark 9.00 "
                      "10.50\ntop 9.00 10.50\ncut top 10.00 10.50\n");
    EXPECT_EQ(panel3, "cut bottom 18.00 10.50\nbottom 19.00 10.50\nseam mark 19.00 10.50\nmiddle mark 23.50 "
                      "10.50\ntop 28.00 10.50\ncut top 28.50 10.50\n");

    // Each notch a quarter inch from the cut line straight inward, on both
    // long sides; of half gores the second side is the centre line's cut.
    for (PanelSpan span : {PanelSpan::Gore, PanelSpan::Half}) {
        SCOPED_TRACE(span == PanelSpan::Gore ? "whole gore" : "half gore");
        const PanelPlan spanned = BuildPanels(p.g, p.in, spanning(s, span));
        const std::vector<Notch>& notches = PanelNotches(spanned, 1);
        ASSERT_EQ(notches.size(), 6u);
        const double at[] = {9, 14, 19};
        for (std::size_t k = 0; k < 6; ++k) {
            const Notch& n = notches[k];
            const bool right = k < 3;
            const double edge = right ? 10.5 : span == PanelSpan::Gore ? -10.5 : -0.5;
            EXPECT_EQ(n.s, at[k % 3]) << k;
            EXPECT_EQ(n.from.x, n.s) << k;
            EXPECT_EQ(n.to.x, n.s) << k;
            EXPECT_EQ(n.from.y, edge) << k;
            EXPECT_EQ(n.to.y, right ? edge - NotchLength : edge + NotchLength) << k;
        }
    }
    // On a slanted side the notch stands normal to it: the hand pattern's
    // second panel from 10 to 20 slants 0.2 in an inch.
    const HandPattern k = kite();
    const PanelPlan slanted = BuildPanels(k.g, k.in, fill(12, 1));
    const Notch& middle = PanelNotches(slanted, 1)[1];
    EXPECT_EQ(middle.s, 15);
    EXPECT_DOUBLE_EQ(middle.from.y, 9.5);
    // Tolerance: the normal is worked through a square root.
    EXPECT_NEAR(std::hypot(middle.to.x - middle.from.x, middle.to.y - middle.from.y), NotchLength, 1e-12);
    EXPECT_NEAR((middle.to.x - middle.from.x) * 1 + (middle.to.y - middle.from.y) * -0.2, 0, 1e-12);
    EXPECT_LT(middle.to.y, middle.from.y);
}

// The selvedge narrows the width a cut must fit and moves the pieces inside
// the roll's edge; settings that leave no room are named.
TEST(Panels, SelvedgeNarrowsTheUsableWidth) {
    const HandPattern p = strip(28);
    PanelSettings s = fill(14, 1);
    s.selvedge = 1;
    const PanelPlan plan = BuildPanels(p.g, p.in, s);
    const PanelPlan narrow = BuildPanels(p.g, p.in, fill(12, 1));
    ASSERT_EQ(plan.panels.size(), narrow.panels.size());
    for (std::size_t i = 0; i < plan.panels.size(); ++i)
        EXPECT_EQ(plan.panels[i].to, narrow.panels[i].to);
    const RollPlan rolls = PlanRolls(plan, s);
    for (const Placement& placement : rolls.placements)
        for (const Point2& q : PlacedOutline(plan, placement)) {
            EXPECT_GE(q.y, 1);
            EXPECT_LE(q.y, 13);
        }
    const struct {
        const char* name;
        double selvedge, mouthHem, crownHem, minTopPanel;
        const char* problem;
    } cases[] = {
        {"negative_selvedge", -1, 1, 1, 0.25, "Selvedge must be zero or a positive number."},
        {"no_usable_width", 6, 1, 1, 0.25,
         "The usable width (the Roll Width less a Selvedge at each edge) must be more than twice the Panel Seam "
         "Allowance."},
        {"negative_hem", 0, -1, 1, 0.25, "Mouth Hem must be zero or a positive number."},
        {"hem_too_deep", 0, 13, 1, 0.25,
         "The usable width must be more than the Mouth Hem and a Panel Seam Allowance together, and more than the "
         "Crown Hem: each end's piece is cut that much taller than it is sewn."},
        {"share_over_all", 0, 1, 1, 1.5, "Least Top Panel must be a number from 0 to 100."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PanelSettings bad = fill(14, 1);
        bad.selvedge = c.selvedge;
        bad.mouthHem = c.mouthHem;
        bad.crownHem = c.crownHem;
        bad.minTopPanel = c.minTopPanel;
        EXPECT_EQ(PanelSettingsProblem(bad, p.g), std::optional<std::string>(c.problem));
    }
}

// The batch's lines keep yards with a metres line for each length; a window
// gives each length once in its unit, centimetres below 1 m, and raises the
// powers. One gore of the hand pattern: the vertical tape is the gore's
// 30 in (76.20 cm), the horizontal tape at the boundaries 14 and 28 is
// 2 * 9.2 + 2 * 1.6 = 21.6 in (54.86 cm, 0.60 yd).
TEST(PanelTotals, EachReaderInOneSetOfUnits) {
    const HandPattern p = handPattern({{0, 4}, {10, 10}, {20, 8}, {30, 0}}, 0.4, 1);
    PanelSettings s = fill(16, 1);
    s.minTopPanel = 0; // the 2 in top panel kept, so the boundaries stay at 14 and 28
    const PanelPlan panels = BuildPanels(p.g, p.in, s);
    const RollPlan rolls = PlanRolls(panels, s);
    auto value = [](const std::vector<std::string>& lines, const std::string& name) {
        for (const std::string& line : lines)
            if (line.rfind(name + " = ", 0) == 0)
                return line.substr(name.size() + 3);
        return std::string("(none)");
    };
    const std::vector<std::string> batch = PanelTotalsLines(panels, rolls, s, DrawingUnit::Centimetres);
    EXPECT_EQ(value(batch, "Vertical Load Tape"), "0.83 yd");
    EXPECT_EQ(value(batch, "Vertical Load Tape in Metres"), "0.76 m");
    EXPECT_EQ(value(batch, "Horizontal Load Tape"), "0.60 yd");
    EXPECT_EQ(value(batch, "Horizontal Load Tape in Metres"), "0.55 m");
    EXPECT_EQ(batch.back().rfind("Ring Load Tape in Metres = ", 0), 0u);
    EXPECT_NE(value(batch, "Fabric Area Used").find(" m2"), std::string::npos);

    const std::vector<std::string> cm =
        PanelTotalsLines(panels, rolls, s, DrawingUnit::Centimetres, TotalsReader::Window);
    const std::vector<std::string> in =
        PanelTotalsLines(panels, rolls, s, DrawingUnit::Inches, TotalsReader::Window);
    EXPECT_EQ(value(cm, "Vertical Load Tape"), "76.20 cm");
    EXPECT_EQ(value(cm, "Horizontal Load Tape"), "54.86 cm");
    EXPECT_EQ(value(in, "Horizontal Load Tape"), "0.60 yd");
    std::string area = value(batch, "Fabric Area Used"); // "... m2"
    area.replace(area.size() - 1, 1, "\u00b2");
    EXPECT_EQ(value(cm, "Fabric Area Used"), area);
    // The window's lines are the batch's less the metres lines, in order.
    std::vector<std::string> names;
    for (const std::string& line : batch)
        if (line.find(" in Metres = ") == std::string::npos)
            names.push_back(line.substr(0, line.find(" = ")));
    for (const std::vector<std::string>* lines : {&cm, &in}) {
        ASSERT_EQ(lines->size(), names.size());
        for (std::size_t i = 0; i < names.size(); ++i) {
            SCOPED_TRACE((*lines)[i]);
            EXPECT_EQ((*lines)[i].rfind(names[i] + " = ", 0), 0u);
            EXPECT_EQ((*lines)[i].find(" yd2"), std::string::npos);
            EXPECT_EQ((*lines)[i].find(" m2"), std::string::npos);
            if (lines == &cm) {
                EXPECT_EQ((*lines)[i].find(" yd"), std::string::npos);
                EXPECT_EQ((*lines)[i].find(" lb"), std::string::npos);
            } else {
                EXPECT_EQ((*lines)[i].find(" kg"), std::string::npos);
            }
        }
    }
}

// A length that reads as 1.00 m is given in metres, one just below in
// centimetres.
TEST(PanelTotals, MetresFromWhatReadsAsOneMetre) {
    const struct {
        const char* name;
        double inches;
        const char* shown;
    } cases[] = {
        {"one_metre", 1 / MetresPerInch, "1.00 m"},
        {"rounds_up_to_one_metre", 0.996 / MetresPerInch, "1.00 m"},
        {"just_below", 0.994 / MetresPerInch, "99.40 cm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const HandPattern p = handPattern({{0, 4}, {c.inches, 0}}, 0.4, 1);
        const PanelSettings s = fill(60, 1);
        const PanelPlan panels = BuildPanels(p.g, p.in, s);
        const RollPlan rolls = PlanRolls(panels, s);
        const std::vector<std::string> lines =
            PanelTotalsLines(panels, rolls, s, DrawingUnit::Centimetres, TotalsReader::Window);
        EXPECT_NE(std::find(lines.begin(), lines.end(), std::string("Vertical Load Tape = ") + c.shown),
                  lines.end());
    }
}
