// The temperature profile inside the curve. Its two ends alone (0.43 at the
// mouth, 1.0005 at the crown) let two coefficients change together unseen;
// any change of two coefficients that keeps both ends moves every interior
// point, so the points here pin all five.

#include <gtest/gtest.h>

#include "core/solver/elementpressure.h"

namespace {

// A state in which the pressure shows the profile's temperature directly:
// k = 1 puts the centroid at the element's upper end, so with the mouth at 0
// and the assumed crown at 1 in the height fraction is the start height; a
// unit step straight up makes the corrector's rise the local specific lift.
// A gas term P * M / 10.73 of 1 and an outside air of no weight leave
// s = -1 / (1728 (t + 459.7)); ambient 0 and envelope 100 deg F make t = 100 q.
SolverState profileProbe(double fraction) {
    SolverState s;
    s.in.StepLength = 1;
    s.in.VariableLift = true;
    s.in.Lift.AtmosPressure = 10.73;
    s.in.Lift.MolecularWeight = 1;
    s.in.Lift.AtmosDensity = 0;
    s.in.Lift.AmbientTemp = 0;
    s.in.Lift.EnvelopeTemp = 100;
    s.MouthHeight = 0;
    s.HeightEstimate = 1;
    s.StartHeight = fraction;
    s.CentroidFraction = 1;
    return s;
}

} // namespace

TEST(TemperatureProfile, InteriorPointsFollowTheFifthDegreeCurve) {
    // q(f) = 12.453 f^5 - 33.458 f^4 + 33.893 f^3 - 15.977 f^2 + 3.6595 f
    // + 0.43, worked in exact decimals; at f = 0.5 the terms are 0.38915625,
    // -2.091125, 4.236625, -3.99425, 1.82975 and 0.43, which sum to
    // 0.80015625. The fractions are powers of two apart so that every q ends.
    // A negative fraction (a centroid below the mouth) has no lower bound.
    const struct {
        const char* name;
        double fraction;
        double temperature; // t = 100 q, deg F
    } points[] = {
        {"quarter", 0.25, 75.73564453125},
        {"half", 0.5, 80.015625},
        {"three_quarters", 0.75, 85.50068359375},
        {"below_the_mouth", -0.25, -215.58720703125},
    };
    for (const auto& p : points) {
        SCOPED_TRACE(p.name);
        SolverState s = profileProbe(p.fraction);
        ElementPressure(s, 0, true);
        // 1e-12 of the figure allows a few roundings of the double
        // arithmetic; a change of 0.001 in any one coefficient moves it by
        // more than 1e-7 of itself.
        const double expected = -1.0 / (1728 * (p.temperature + 459.7));
        EXPECT_NEAR(s.PressureAccumulator, expected, 1e-12 * -expected);
    }
}
