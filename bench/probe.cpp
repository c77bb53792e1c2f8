/*
 * Advances the meridian by one element in two passes: a predictor taking pressure at the start
 * angle, then a corrector at the angle the first pass found. Each pass stores the centroid
 * fraction in the state before it asks for the pressure, which reads it there. WalkWithProbe
 * compares the results bit for bit, so regrouping even an algebraically equal expression can break
 * that check.
 */
#include "probe.h"

#include <cmath>

#include "core/lift/gaslaw.h"
#include "core/solver/elementpressure.h"

namespace {

int sgn(double v) { return (v > 0) - (v < 0); }

// ElementPressure without its checks; inline like the original, so the probe
// pays no call for it either.
inline double probePressure(SolverState& s, double angle, bool corrector) {
    const double h = s.in.StepLength;
    const double k = s.CentroidFraction;
    const double cosAngle = std::cos(angle);
    const double c = (s.StartHeight - s.MouthHeight) + ((1 - k) * h) * cosAngle;
    if (!s.in.VariableLift)
        return s.in.SpecificLift * c;

    double f = c / (s.HeightEstimate - s.MouthHeight);
    if (f > 1)
        f = 1;
    const double q = ProfileFraction(f);
    const LiftConditions& lift = s.in.Lift;
    const double t = q * (lift.EnvelopeTemp - lift.AmbientTemp) + lift.AmbientTemp;
    // GasDensity without its divisor check.
    const double rho = lift.AtmosPressure * lift.MolecularWeight / GasConstant / (t + RankineOffset);
    const double localLift = (lift.AtmosDensity - rho) / CubicInchesPerCubicFoot;
    // The pressure counts lift up to the centroid, while the accumulator moves by the whole
    // element, and only in the corrector, so once per element: with h 10, k 0.4 and cosine 1, p
    // adds 6 * localLift, the accumulator 10.
    const double p = s.PressureAccumulator + localLift * (1 - k) * h * cosAngle;
    if (corrector)
        s.PressureAccumulator = s.PressureAccumulator + localLift * h * cosAngle;
    return p;
}

} // namespace

// The exact cases x = 0, x = 1 and V = 0 belong to the formulas and stay; only
// the fault checks are gone.
void ProbeStep(SolverState& s) {
    const double h = s.in.StepLength;
    const double w = s.in.MaterialWeight;
    const double r = s.StartRadius;
    const double theta = s.StartAngle;
    const double T = s.StartTension;
    const double sinTheta = std::sin(theta);
    const double cosTheta = std::cos(theta);

    double Wf = 0;
    double L = 0;

    auto pass = [&](double g, bool corrector) {
        const double sinG = std::sin(g);
        s.CentroidFraction = (r / 2 / h + sinG / 6) / (r / h + sinG / 2);
        const double k = s.CentroidFraction;
        Wf = w * h * (r + h * sinG / 2);
        L = h * (r + h * sinG / 2) * probePressure(s, g, corrector);

        double x = cosTheta + k * Wf / T;
        if (x == 0) {
            s.ElementAngle = -Pi / 2;
            return;
        }
        const double a = sinTheta / x;
        const double b = -(k * L) / T / x;
        // Here x becomes the cosine of the new angle and a * x + b its sine; this is the larger
        // root of their squares summing to 1.
        x = (-a * b + std::sqrt(a * a - b * b + 1)) / (a * a + 1);
        if (x == 1) {
            s.ElementAngle = 0;
            return;
        }
        double angle = sgn(a + b) * std::atan(-x / std::sqrt(-x * x + 1)) + Pi / 2;
        // A negative a + b gives Pi - acos(x), half a turn off: x = 0.8 yields 2.498, which
        // becomes -0.644 when theta is -0.6.
        if (std::fabs(angle - theta) > 1)
            angle = angle - Pi;
        s.ElementAngle = angle;
    };
    pass(theta, false);
    pass(s.ElementAngle, true);

    const double chord = s.ElementAngle;
    const double sinChord = std::sin(chord);
    const double cosChord = std::cos(chord);
    const double V = T * cosTheta + L * sinChord + Wf;
    const double horizontal = T * sinTheta - L * cosChord;
    double phi;
    if (V == 0) {
        phi = -Pi / 2;
    } else {
        phi = std::atan(horizontal / V);
        // atan stays within Pi / 2 of zero, so an angle just past -Pi / 2 comes out positive: 1.56
        // against a chord of -1.55 becomes -1.58.
        if (phi - chord > 3)
            phi = phi - Pi;
    }
    s.EndAngle = phi;
    s.EndTension = horizontal / std::sin(phi);
    s.EndRadius = r + h * sinChord;
    s.EndHeight = s.StartHeight + h * cosChord;
}
