#pragma once

// Inline so that the element step, its only caller in a solve, gets it
// without a call: it runs twice per element.

#include <cmath>

#include "core/base/runerror.h"
#include "core/solver/solverstate.h"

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

    // Gas temperature along a fixed curve of the height fraction: 43 % of the
    // way from ambient to envelope temperature at the mouth, the envelope
    // temperature at the crown.
    double f = c / divisor(s.HeightEstimate - s.MouthHeight);
    if (f > 1)
        f = 1;
    const double q = 12.453 * std::pow(f, 5.0) - 33.458 * std::pow(f, 4.0) + 33.893 * std::pow(f, 3.0) -
                     15.977 * (f * f) + 3.6595 * f + 0.43;
    const LiftConditions& lift = s.in.Lift;
    const double t = q * (lift.EnvelopeTemp - lift.AmbientTemp) + lift.AmbientTemp;
    // Gas density (lb/ft3): gas constant 10.73, the calculator's Rankine offset.
    const double rho = (lift.AtmosPressure * lift.MolecularWeight / 10.73) / divisor(t + RankineOffset);
    const double localLift = (lift.AtmosDensity - rho) / 1728; // lb/in3
    const double p = s.PressureAccumulator + localLift * (1 - k) * h * cosAngle;
    if (corrector)
        s.PressureAccumulator = finite(s.PressureAccumulator + localLift * h * cosAngle);
    return p;
}
