#include <gtest/gtest.h>

#include <cmath>

#include "core/design/goregeometry.h"
#include "support/testsupport.h"

namespace {

// Step 6, station 6, 4 gores; three elements, the last a partial one of 5 in.
struct WorkedExample {
    StepTable table = handWorkedTable();
    DesignInputs in;
    WorkedExample(double parachute) {
        in.GoreCount = 4;
        in.StationLength = 6;
        in.ParachuteDiameter = parachute;
    }
    GoreGeometry compute() { return ComputeGeometry(table, 3, 5, 6, in); }
};

// Sums of a few products of pi: a few units in the last place.
constexpr double Tol = 1e-12;

} // namespace

TEST(GoreGeometry, BandsAndTotals) {
    WorkedExample ex(0);
    const GoreGeometry g = ex.compute();
    const double W[] = {3 * Pi, 4.5 * Pi, 1.5 * Pi, 0};
    const double A[] = {0, 180 * Pi, 144 * Pi, 25 * Pi};
    const double V[] = {0, 912 * Pi, 780 * Pi, 25 * Pi / 3};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(ex.table.Get(StepRow::HalfGoreWidth, i), W[i], Tol * 100);
        EXPECT_NEAR(ex.table.Get(StepRow::BandArea, i), A[i], Tol * 1000);
        EXPECT_NEAR(ex.table.Get(StepRow::BandVolume, i), V[i], Tol * 10000);
    }
    EXPECT_NEAR(g.SurfaceArea, 349 * Pi / 144, Tol);
    EXPECT_NEAR(g.EnvelopeVolume, (912 + 780 + 25.0 / 3) * Pi / 1728, Tol);
}

TEST(GoreGeometry, StationsWithoutCut) {
    WorkedExample ex(0);
    const GoreGeometry g = ex.compute();
    EXPECT_DOUBLE_EQ(g.SeamLengthInSteps, 2 + 5.0 / 6);
    EXPECT_DOUBLE_EQ(g.SeamLengthInStations, 2 + 5.0 / 6);
    EXPECT_EQ(g.LastFullStation, 2);
    EXPECT_EQ(g.CrownPointRow, 3);
    ASSERT_EQ(g.GoreTable.size(), 4u);
    const double S[] = {0, 6, 12, 17};
    const double W[] = {3 * Pi, 4.5 * Pi, 1.5 * Pi, 0};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(g.GoreTable[k].S, S[k], Tol * 100);
        EXPECT_NEAR(g.GoreTable[k].W, W[k], Tol * 100);
    }
    EXPECT_NEAR(g.MaxHalfGoreWidth, 4.5 * Pi, Tol * 100);
    EXPECT_FALSE(g.HoleEdgeFound);
    EXPECT_EQ(g.LastPatternRow, 3);
    EXPECT_NEAR(g.TotalGoreLength, 17, Tol * 100);
}

TEST(GoreGeometry, ParachuteHoleCut) {
    struct Case {
        const char* name;
        double parachute; // ft
        bool cut;
        double edgeS, edgeW, total;
    };
    const Case cases[] = {
        // Station 2 has a 12 in diameter, under 18 in: the edge lies 4.5 in past
        // station 1.
        {"hole_1.5ft", 1.5, true, 10.5, 2.25 * Pi, 10.5},
        // 12 in is not less than 12 in.
        {"hole_1ft_equal_diameter", 1, false, 0, 0, 17},
        // Wider than the envelope: the first falling station already passes,
        // and the edge lands before the station it follows.
        {"hole_wider_than_envelope", 4, true, 6 + (18 - 24.0) / (18 - 6) * 6, 6 * 4 * Pi / 4, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorkedExample ex(c.parachute);
        const GoreGeometry g = ex.compute();
        EXPECT_EQ(g.HoleEdgeFound, c.cut);
        EXPECT_NEAR(g.TotalGoreLength, c.total, Tol * 100);
        EXPECT_NEAR(g.MaxHalfGoreWidth, 4.5 * Pi, Tol * 100); // taken before the cut
        if (c.cut) {
            EXPECT_EQ(g.LastPatternRow, 2);
            EXPECT_NEAR(g.GoreTable[2].S, c.edgeS, Tol * 100);
            EXPECT_NEAR(g.GoreTable[2].W, c.edgeW, Tol * 100);
        }
    }
}

TEST(GoreGeometry, StationLengthEqualToStepFallsOnColumns) {
    WorkedExample ex(0);
    ex.in.StationLength = 6;
    const GoreGeometry g = ex.compute();
    for (int k = 0; k <= g.LastFullStation; ++k)
        EXPECT_EQ(g.GoreTable[k].W, ex.table.Get(StepRow::HalfGoreWidth, k)) << k;
}

TEST(GoreGeometry, SeamAnExactMultipleOfTheStation) {
    // A whole closing element: the seam is 18 in, three stations of 6; the
    // crown point shares the last station's distance.
    WorkedExample ex(0);
    const GoreGeometry g = ComputeGeometry(ex.table, 3, 6, 6, ex.in);
    EXPECT_EQ(g.LastFullStation, 3);
    EXPECT_EQ(g.CrownPointRow, 4);
    EXPECT_EQ(g.GoreTable[3].S, 18);
    EXPECT_EQ(g.GoreTable[4].S, 18);
    EXPECT_EQ(g.GoreTable[3].W, 0); // the crown column itself, radius 0
    EXPECT_EQ(g.GoreTable[4].W, 0);
}

TEST(GoreGeometry, StationsBetweenColumnsInterpolate) {
    // Station 9 in on a 6 in step: stations at 0, 1.5 and 3 columns.
    WorkedExample ex(0);
    ex.in.StationLength = 9;
    const GoreGeometry g = ex.compute();
    EXPECT_EQ(g.LastFullStation, 1);
    EXPECT_NEAR(g.GoreTable[1].W, Pi * (18 + (6 - 18) * 0.5) / 4, Tol * 100);
    EXPECT_NEAR(g.GoreTable[2].S, 17, Tol * 100);
}

// The largest station radius is 18 in (station 1), so a hole of 3 ft, 18 in
// in radius, is the first that is refused; a hole just under it is still cut,
// its edge a hair past station 1.
TEST(GoreGeometry, HoleAsWideAsTheEnvelopeIsRefused) {
    struct Case {
        const char* name;
        double parachute; // ft
        bool refused;
    };
    const Case cases[] = {
        {"no_hole", 0, false},
        {"just_under_the_largest_radius", std::nextafter(3.0, 0.0), false},
        {"exactly_the_largest_radius", 3, true},
        {"wider_than_envelope", 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorkedExample ex(c.parachute);
        const GoreGeometry g = ex.compute();
        EXPECT_EQ(g.MaxStationRadius, 18);
        const std::optional<InputRejection> r = HoleRefusal(ex.in, g);
        ASSERT_EQ(r.has_value(), c.refused);
        if (r) {
            EXPECT_EQ(r->field, Field::ParachuteDiam);
            EXPECT_EQ(r->message, "Parachute Diameter must be less than the envelope's largest diameter "
                                  "(3.00 feet)");
        } else if (g.HoleEdgeFound) {
            // A pattern that can be cut: the edge does not fall behind the row before it.
            EXPECT_GE(g.GoreTable[g.LastPatternRow].S, g.GoreTable[g.LastPatternRow - 1].S);
            EXPECT_LT(g.GoreTable[g.LastPatternRow].S, 6 + 1e-9);
        }
    }
}

TEST(GoreGeometry, NoHoleIsNeverRefusedEvenOnAPointMouth) {
    // A seam shorter than one station: station 0 alone, on the axis (radius
    // 0). A hole of any size is then refused, none is not.
    StepTable table(1000);
    table.Set(StepRow::Radius, 1, 10);
    table.Set(StepRow::Height, 1, 5);
    table.Set(StepRow::Height, 2, 7);
    DesignInputs in;
    in.GoreCount = 4;
    in.StationLength = 12;
    const GoreGeometry g = ComputeGeometry(table, 2, 3, 6, in);
    ASSERT_EQ(g.LastFullStation, 0);
    EXPECT_EQ(g.MaxStationRadius, 0);
    EXPECT_FALSE(HoleRefusal(in, g).has_value());
    in.ParachuteDiameter = 0.01;
    const std::optional<InputRejection> r = HoleRefusal(in, g);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->message, "Parachute Diameter must be less than the envelope's largest diameter (0.00 feet)");
}
