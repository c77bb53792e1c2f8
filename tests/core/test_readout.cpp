#include <gtest/gtest.h>

#include <cmath>

#include "core/drawing/readout.h"
#include "support/testsupport.h"

// At every row the reading is the table's own width; halfway between two rows
// it is their mean, as a builder joins the marks with a straightedge; the
// pattern cut at the parachute hole reads nothing beyond the hole edge.
TEST(ReadSeam, FollowsTheGoreTableStraightBetweenRows) {
    const GoreGeometry& g = practical().geometry;
    ASSERT_TRUE(g.HoleEdgeFound);
    ASSERT_GT(g.LastPatternRow, 2);
    const auto& rows = g.GoreTable;
    for (int k = 0; k <= g.LastPatternRow; ++k) {
        const auto at = ReadSeam(g, rows[k].S);
        ASSERT_TRUE(at) << "row " << k;
        EXPECT_EQ(at->halfWidth, rows[k].W) << "row " << k;
    }
    for (int k = 0; k < g.LastPatternRow; ++k) {
        const auto mid = ReadSeam(g, (rows[k].S + rows[k + 1].S) / 2);
        ASSERT_TRUE(mid) << "after row " << k;
        // A few units in the last place: the mean is formed two ways.
        EXPECT_NEAR(mid->halfWidth, (rows[k].W + rows[k + 1].W) / 2, 1e-12 * rows[k].W) << "after row " << k;
        EXPECT_EQ(mid->fromRow, k);
        EXPECT_EQ(mid->toRow, k + 1);
    }
    const double end = rows[g.LastPatternRow].S;
    EXPECT_FALSE(ReadSeam(g, std::nextafter(end, HUGE_VAL)));
    EXPECT_FALSE(ReadSeam(g, -0.001));
    EXPECT_FALSE(ReadSeam(g, std::nan("")));
}

// A seam that ends on a whole station: the last station and the crown point
// share their distance, and the reading there is the station's width, not 0.
TEST(ReadSeam, TwoRowsAtOneDistanceReadTheFirst) {
    GoreGeometry g;
    g.GoreTable = {{0, 10}, {6, 14}, {12, 8}, {12, 0}};
    g.LastPatternRow = 3;
    EXPECT_EQ(ReadSeam(g, 12)->halfWidth, 8);
    EXPECT_EQ(ReadSeam(g, 9)->halfWidth, 11);
    EXPECT_EQ(ReadSeam(g, 3)->halfWidth, 12);
}

// The outline's own points read their radius; between them the radius is
// straight; above the crown and below the mouth there is none.
TEST(EnvelopeRadiusAt, FollowsTheMeridian) {
    const EnvelopeOutline o = BuildEnvelopeOutline(practical());
    for (std::size_t i = 0; i < o.meridian.size(); i += 7) {
        const auto r = EnvelopeRadiusAt(o, o.meridian[i].y);
        ASSERT_TRUE(r) << "point " << i;
        EXPECT_NEAR(*r, o.meridian[i].x, 1e-9) << "point " << i;
    }
    EXPECT_NEAR(*EnvelopeRadiusAt(o, o.widestHeight), o.widestRadius, 1e-9);
    EXPECT_FALSE(EnvelopeRadiusAt(o, o.crownHeight + 0.01));
    EXPECT_FALSE(EnvelopeRadiusAt(o, o.mouthHeight - 0.01));

    // A meridian that bulges below its mouth crosses one height twice: the
    // silhouette is the outer crossing.
    EnvelopeOutline bulge;
    bulge.meridian = {{10, 5}, {20, 0}, {30, 10}, {0, 20}};
    EXPECT_EQ(*EnvelopeRadiusAt(bulge, 2.5), 22.5); // not 15
    EXPECT_EQ(*EnvelopeRadiusAt(bulge, 15), 15);
}

struct BarCase {
    const char* name;
    double pixelsPerInch;
    double maxPixels;
    DrawingUnit unit;
    const char* label;
    double inches;
};

void PrintTo(const BarCase& c, std::ostream* os) { *os << c.name; }

class ScaleBars : public ::testing::TestWithParam<BarCase> {};

// The longest 1-2-5 length that fits, its pixels at the scale, its label.
TEST_P(ScaleBars, RoundLengthThatFits) {
    const BarCase& c = GetParam();
    const auto bar = ChooseScaleBar(c.pixelsPerInch, c.maxPixels, c.unit);
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->label, c.label);
    EXPECT_NEAR(bar->inches, c.inches, 1e-12 * c.inches);
    EXPECT_NEAR(bar->pixels, bar->inches * c.pixelsPerInch, 1e-9);
    EXPECT_LE(bar->pixels, c.maxPixels);
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, ScaleBars,
    ::testing::Values(BarCase{"FitPatternInches", 1.5, 120, DrawingUnit::Inches, "50 in", 50},
                      BarCase{"JustFitsFive", 1, 50, DrawingUnit::Inches, "50 in", 50},
                      BarCase{"JustShortOfFive", 1, 49.99, DrawingUnit::Inches, "20 in", 20},
                      BarCase{"OneOfADecade", 1, 199, DrawingUnit::Inches, "100 in", 100},
                      BarCase{"SeamAllowanceZoom", 100, 120, DrawingUnit::Inches, "1 in", 1},
                      BarCase{"BelowAnInch", 300, 120, DrawingUnit::Inches, "0.2 in", 0.2},
                      BarCase{"Centimetres", 10, 120, DrawingUnit::Centimetres, "20 cm", 20 / 2.54},
                      BarCase{"Metres", 1.5, 120, DrawingUnit::Centimetres, "2 m", 200 / 2.54},
                      BarCase{"OneMetre", 0.5, 20, DrawingUnit::Centimetres, "1 m", 100 / 2.54},
                      BarCase{"FiveMillimetres", 150, 50, DrawingUnit::Centimetres, "0.5 cm", 0.5 / 2.54}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScaleBars, NoneWithoutAScale) {
    for (double scale : {0.0, -1.0, std::nan(""), HUGE_VAL})
        EXPECT_FALSE(ChooseScaleBar(scale, 120, DrawingUnit::Inches)) << scale;
    EXPECT_FALSE(ChooseScaleBar(1, 0, DrawingUnit::Inches));
}
