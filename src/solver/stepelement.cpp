#include <cmath>

#include "solver/elementpressure.h"
#include "solver/runerror.h"
#include "solver/solver.h"

namespace {

int sgn(double v) { return (v > 0) - (v < 0); }

} // namespace

// Every formula is written in its order of evaluation (C++ precedence and
// left-to-right association give exactly the written chain), and every
// division, square root and result is guarded: a fault ends the run with its
// number instead of letting an inf or NaN into the table.
void StepElement(SolverState& s) {
    using runerror::divisor;
    using runerror::finite;
    using runerror::sqrtArg;

    const double h = s.in.StepLength;
    const double w = s.in.MaterialWeight;
    const double r = s.StartRadius;
    const double theta = s.StartAngle;
    const double T = s.StartTension;
    const double sinTheta = std::sin(theta);
    const double cosTheta = std::cos(theta);

    double Wf = 0; // fabric weight, lb per radian of circumference
    double L = 0;  // pressure force, lb per radian

    // One pass for the chord angle g: the predictor assumes g = theta, the
    // corrector the predictor's chord angle. The tension acts along theta in
    // both.
    auto pass = [&](double g, bool corrector) {
        const double sinG = std::sin(g);
        s.CentroidFraction = finite((r / 2 / h + sinG / 6) / divisor(r / h + sinG / 2));
        const double k = s.CentroidFraction;
        Wf = finite(w * h * (r + h * sinG / 2));
        L = finite(h * (r + h * sinG / 2) * ElementPressure(s, g, corrector));

        // Moment balance about the upper end, divided by T x:
        // sin g' = a cos g' + b, solved for x = cos g'.
        double x = finite(cosTheta + k * Wf / divisor(T));
        if (x == 0) {
            s.ElementAngle = -Pi / 2;
            return;
        }
        const double a = finite(sinTheta / x);
        const double b = finite(-(k * L) / T / x);
        x = finite((-a * b + std::sqrt(sqrtArg(a * a - b * b + 1))) / (a * a + 1));
        if (x == 1) {
            s.ElementAngle = 0;
            return;
        }
        // pi/2 - sgn(a + b) arcsin x; the 1-radian test turns the inward branch
        // into -arccos x.
        double angle = sgn(a + b) * std::atan(-x / divisor(std::sqrt(sqrtArg(-x * x + 1)))) + Pi / 2;
        if (std::fabs(angle - theta) > 1)
            angle = angle - Pi;
        s.ElementAngle = angle;
    };
    pass(theta, false);
    pass(s.ElementAngle, true);

    // Force balance: horizontal T' sin phi, vertical T' cos phi = V.
    const double chord = s.ElementAngle;
    const double sinChord = std::sin(chord);
    const double cosChord = std::cos(chord);
    const double V = finite(T * cosTheta + L * sinChord + Wf);
    const double horizontal = finite(T * sinTheta - L * cosChord);
    double phi;
    if (V == 0) {
        phi = -Pi / 2;
    } else {
        phi = std::atan(finite(horizontal / V));
        // Past the horizontal at the crown: V turns negative while the chord is
        // near -pi/2; the test is one-sided.
        if (phi - chord > 3)
            phi = phi - Pi;
    }
    s.EndAngle = phi;
    s.EndTension = finite(horizontal / divisor(std::sin(phi)));
    s.EndRadius = finite(r + h * sinChord);
    s.EndHeight = finite(s.StartHeight + h * cosChord);
}
