#include <gtest/gtest.h>

#include <cmath>

#include "core/base/numberformat.h"
#include "core/drawing/patternpieces.h"
#include "support/testsupport.h"

namespace {

// A completed run of the design with the pattern lines of its BALLOON.TXT.
struct Solved {
    Calculation calc;
    std::vector<std::string> patternLines; // "S,width" rows, up to the empty line
};

Solved solve(const FieldTexts& fields) {
    ScratchDirectory scratch;
    Solved out;
    EXPECT_EQ(runDesign(out.calc, fields), RunStatus::Completed);
    out.patternLines = balloonPatternRows();
    return out;
}

FieldTexts withParachute(const char* feet) {
    FieldTexts f = practicalFields();
    f[static_cast<std::size_t>(Field::ParachuteDiam)] = feet;
    return f;
}

struct EndCase {
    const char* name;
    const char* parachuteFeet;
    bool holeEdge;
};

// Test names show the row's name, not the bytes of the row.
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class PatternEnds : public ::testing::TestWithParam<EndCase> {};

} // namespace

// At every station the mark stands at the file's S and spans the file's cut
// width; the sewing edge passes through every station and ends at the
// pattern's last row; the ends carry no allowance.
TEST_P(PatternEnds, StationsMatchTheFile) {
    const Solved s = solve(withParachute(GetParam().parachuteFeet));
    const GoreGeometry& g = s.calc.geometry;
    const double seam = s.calc.inputs.SeamAllowance;
    ASSERT_EQ(g.HoleEdgeFound, GetParam().holeEdge);
    const GorePattern pattern = BuildGorePattern(s.calc, false);
    ASSERT_EQ(pattern.pieces.size(), 1u);
    const PatternPiece& piece = pattern.pieces[0];
    ASSERT_EQ(piece.stations.size(), s.patternLines.size());
    ASSERT_EQ(static_cast<int>(piece.stations.size()), g.LastPatternRow + 1);

    for (std::size_t k = 0; k < piece.stations.size(); ++k) {
        const StationMark& m = piece.stations[k];
        SCOPED_TRACE("station " + std::to_string(k));
        EXPECT_EQ(m.row, static_cast<int>(k));
        EXPECT_EQ(m.distance, g.GoreTable[k].S);
        EXPECT_EQ(m.end, k + 1 == piece.stations.size());
        EXPECT_EQ(m.from.x, m.to.x);
        EXPECT_EQ(numberformat::fixed2(m.from.x) + "," + numberformat::fixed2(m.to.y - m.from.y),
                  s.patternLines[k]);
        // Exact: the same sums as the file's figure.
        EXPECT_EQ(m.from.y, -seam);
        EXPECT_EQ(m.to.y, g.GoreTable[k].W + seam);
        const auto on = std::find_if(piece.sewingEdge.begin(), piece.sewingEdge.end(), [&](const Point2& p) {
            return p.x == g.GoreTable[k].S && p.y == g.GoreTable[k].W;
        });
        EXPECT_NE(on, piece.sewingEdge.end());
    }
    for (std::size_t i = 1; i < piece.sewingEdge.size(); ++i)
        EXPECT_LT(piece.sewingEdge[i - 1].x, piece.sewingEdge[i].x) << i;
    // Finer than the stations: every element boundary is on the edge.
    EXPECT_GT(piece.sewingEdge.size(), piece.stations.size());

    const GoreRow& last = g.GoreTable[static_cast<std::size_t>(g.LastPatternRow)];
    EXPECT_EQ(piece.sewingEdge.back().x, last.S);
    EXPECT_EQ(piece.sewingEdge.back().y, last.W);
    EXPECT_EQ(pattern.length, g.TotalGoreLength);
    if (GetParam().holeEdge)
        EXPECT_NEAR(last.W, 6 * s.calc.inputs.ParachuteDiameter * Pi / s.calc.inputs.GoreCount, 1e-9);
    else
        EXPECT_EQ(last.W, 0);

    // The cut line runs straight across both ends, from the allowance beyond
    // the centre line to the allowance beyond the edge.
    const std::vector<Point2>& cut = piece.cutLine;
    EXPECT_EQ(cut.front().x, 0);
    EXPECT_EQ(cut.front().y, -seam);
    EXPECT_EQ(cut[1].x, 0);
    EXPECT_EQ(cut[1].y, g.GoreTable[0].W + seam);
    EXPECT_EQ(cut[cut.size() - 2].x, last.S);
    EXPECT_EQ(cut[cut.size() - 2].y, last.W + seam);
    EXPECT_EQ(cut.back().x, last.S);
    EXPECT_EQ(cut.back().y, -seam);
    EXPECT_EQ(pattern.bounds.minX, 0);
    EXPECT_EQ(pattern.bounds.maxX, last.S);
    EXPECT_EQ(pattern.bounds.minY, -seam);
    // The widest element boundary may lie between two stations.
    double widest = 0;
    for (const Point2& p : piece.sewingEdge)
        widest = std::max(widest, p.y);
    EXPECT_EQ(pattern.bounds.maxY, widest + seam);
    EXPECT_GE(widest, g.MaxHalfGoreWidth);
}

INSTANTIATE_TEST_SUITE_P(Drawing, PatternEnds,
                         ::testing::Values(EndCase{"HoleEdge", "10", true}, EndCase{"Crown", "0", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A right and a left share the straight cut beside the centre line; the left
// is the right's mirror image and keeps the file's widths.
TEST(Drawing, RightsAndLefts) {
    const Calculation& calc = practical();
    const double seam = calc.inputs.SeamAllowance;
    const GorePattern one = BuildGorePattern(calc, false);
    const GorePattern pair = BuildGorePattern(calc, true);
    ASSERT_EQ(pair.pieces.size(), 2u);
    const PatternPiece& right = pair.pieces[0];
    const PatternPiece& left = pair.pieces[1];
    EXPECT_FALSE(right.mirrored);
    EXPECT_TRUE(left.mirrored);
    ASSERT_EQ(left.cutLine.size(), right.cutLine.size());
    for (std::size_t i = 0; i < right.cutLine.size(); ++i) {
        EXPECT_EQ(left.cutLine[i].x, right.cutLine[i].x);
        EXPECT_NEAR(left.cutLine[i].y + right.cutLine[i].y, -2 * seam, 1e-12);
    }
    EXPECT_EQ(left.cutLine.front().y, -seam); // the shared cut
    EXPECT_EQ(left.centreLine.front().y, -2 * seam);
    for (std::size_t k = 0; k < left.stations.size(); ++k)
        EXPECT_NEAR(left.stations[k].from.y - left.stations[k].to.y,
                    right.stations[k].to.y - right.stations[k].from.y, 1e-12);
    EXPECT_EQ(pair.bounds.maxY, one.bounds.maxY);
    EXPECT_NEAR(pair.bounds.minY, -2 * seam - one.bounds.maxY, 1e-12);
}

// What the captions, titles and descriptions call the pattern.
TEST(Drawing, PatternNameFollowsThePieces) {
    const Calculation& calc = practical();
    EXPECT_EQ(PatternName(BuildGorePattern(calc, false)), "Half-gore pattern");
    EXPECT_EQ(PatternName(BuildGorePattern(calc, true)), "Right and left panels");
}

TEST(Drawing, EnvelopeOutline) {
    const Calculation& calc = practical();
    const EnvelopeOutline o = BuildEnvelopeOutline(calc);
    const int n = static_cast<int>(calc.solver.ElementIndex);
    ASSERT_EQ(static_cast<int>(o.meridian.size()), n + 1);
    EXPECT_EQ(o.mouthRadius, 15 * 6);
    EXPECT_EQ(o.mouthHeight, calc.solver.MouthHeight);
    EXPECT_EQ(o.meridian.back().x, 0);
    EXPECT_EQ(o.crownHeight, calc.solver.CrownHeight);
    // The widest radius gives the file's largest half gore width.
    EXPECT_NEAR(Pi * o.widestRadius / calc.inputs.GoreCount, calc.geometry.MaxHalfGoreWidth,
                Pi * o.widestRadius / calc.inputs.GoreCount * 0.01);
    ASSERT_TRUE(o.hasHole);
    EXPECT_EQ(o.holeRadius, 60);
    EXPECT_GT(o.holeHeight, o.widestHeight);
    EXPECT_LT(o.holeHeight, o.crownHeight);
    EXPECT_EQ(o.bounds.minX, -o.widestRadius);
    EXPECT_EQ(o.bounds.maxX, o.widestRadius);
    EXPECT_EQ(o.bounds.minY, 0); // the load-line point
    EXPECT_EQ(o.bounds.maxY, o.crownHeight);

    // A hole wider than the envelope never cuts it. A run refuses such a
    // hole, so the outline's own guard is tried on the solved shape.
    Calculation wide = calc;
    wide.inputs.ParachuteDiameter = 200;
    EXPECT_FALSE(BuildEnvelopeOutline(wide).hasHole);
}

TEST(Drawing, MeridianTraceThinsOutKeepingBothEnds) {
    StepTable table(1000);
    for (int i = 0; i <= 1000; ++i) {
        table.Set(StepRow::Radius, i, i);
        table.Set(StepRow::Height, i, 2 * i);
    }
    for (int points : {2, 3, 100, 400, 2000}) {
        const std::vector<Point2> trace = MeridianTrace(table, 999, points);
        SCOPED_TRACE(points);
        EXPECT_LE(static_cast<int>(trace.size()), points);
        EXPECT_EQ(trace.front().x, 0);
        EXPECT_EQ(trace.back().x, 999);
        EXPECT_EQ(trace.back().y, 1998);
    }
    EXPECT_EQ(MeridianTrace(table, 999, 2000).size(), 1000u);
    EXPECT_EQ(MeridianTrace(table, 0, 10).size(), 1u);
}

TEST(Drawing, LengthFigures) {
    EXPECT_EQ(LengthFigure(662.4, DrawingUnit::Inches), "662.40 in");
    EXPECT_EQ(LengthFigure(662.4, DrawingUnit::Centimetres), "1682.50 cm");
    EXPECT_EQ(LengthFigure(0.5, DrawingUnit::Centimetres), "1.27 cm");
}
