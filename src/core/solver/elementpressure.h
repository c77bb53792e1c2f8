#pragma once

// Inline so that the element step, its only caller in a solve, gets it
// without a call: it runs twice per element.

#include <cmath>

#include "core/base/runerror.h"
#include "core/base/units.h"
#include "core/lift/gaslaw.h"
#include "core/solver/solverstate.h"

// The variable temperature profile: at the height fraction f of the way from
// the mouth to the assumed crown, the gas is q(f) of the way from ambient to
// envelope temperature. A fixed curve, summed from left to right: 0.43 at
// the mouth, 1.0005 at the crown, rising steadily in between.
inline double ProfileFraction(double f) {
    return 12.453 * std::pow(f, 5.0) - 33.458 * std::pow(f, 4.0) + 33.893 * std::pow(f, 3.0) -
           15.977 * (f * f) + 3.6595 * f + 0.43;
}

inline double ElementPressure(SolverState& s, double angle, bool corrector) {
    using runerror::divisor;
    using runerror::finite;
    const double h = s.in.StepLength;
    const double k = s.CentroidFraction;
    const double cosAngle = std::cos(angle);
    // Height of the element's load centroid above the mouth.
    const double c = (s.StartHeight - s.MouthHeight) + ((1 - k) * h) * cosAngle;
    // The caller checks the pressure it gets for overflow.
    if (!s.in.VariableLift)
        return s.in.SpecificLift * c;

    // Gas temperature along the profile; above the assumed crown it stays at
    // the crown's.
    double f = c / divisor(s.HeightEstimate - s.MouthHeight);
    if (f > 1)
        f = 1;
    const double q = ProfileFraction(f);
    const LiftConditions& lift = s.in.Lift;
    const double t = q * (lift.EnvelopeTemp - lift.AmbientTemp) + lift.AmbientTemp;
    // The gas density as the calculator computes it, lb/ft3.
    const double rho = GasDensity(lift.AtmosPressure, lift.MolecularWeight, t);
    const double localLift = (lift.AtmosDensity - rho) / CubicInchesPerCubicFoot; // lb/in3
    const double p = s.PressureAccumulator + localLift * (1 - k) * h * cosAngle;
    if (corrector)
        s.PressureAccumulator = finite(s.PressureAccumulator + localLift * h * cosAngle);
    return p;
}
