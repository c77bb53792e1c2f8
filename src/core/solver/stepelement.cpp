#include <cmath>

#include "core/base/runerror.h"
#include "core/solver/elementpressure.h"
#include "core/solver/solver.h"

namespace {

int sgn(double v) { return (v > 0) - (v < 0); }

} // namespace

// Every formula is written in its order of evaluation (C++ precedence and
// left-to-right association give exactly the written chain). Every division
// by zero and every square root of a negative number is caught where it
// happens; an overflow is caught once per pass and once for the end values,
// on the sum of the values computed there (an inf or NaN among them makes the
// sum non-finite), so no inf or NaN ever leaves the step.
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
    // Inlined into both calls, as the compiler does not do by itself here.
    auto pass = [&](double g, bool corrector) __attribute__((always_inline)) {
        const double sinG = std::sin(g);
        s.CentroidFraction = (r / 2 / h + sinG / 6) / divisor(r / h + sinG / 2);
        const double k = s.CentroidFraction;
        Wf = w * h * (r + h * sinG / 2);
        L = h * (r + h * sinG / 2) * ElementPressure(s, g, corrector);

        // Moment balance about the upper end, divided by T x:
        // sin g' = a cos g' + b, solved for x = cos g'.
        double x = cosTheta + k * Wf / divisor(T);
        if (x == 0) {
            finite(k + Wf + L);
            s.ElementAngle = -Pi / 2;
            return;
        }
        const double a = sinTheta / x;
        const double b = -(k * L) / T / x;
        x = (-a * b + std::sqrt(sqrtArg(a * a - b * b + 1))) / (a * a + 1);
        finite(k + Wf + L + a + b + x);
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
    const double V = T * cosTheta + L * sinChord + Wf;
    const double horizontal = T * sinTheta - L * cosChord;
    double phi;
    double slope = 0;
    if (V == 0) {
        phi = -Pi / 2;
    } else {
        slope = horizontal / V;
        phi = std::atan(slope);
        // Past the horizontal at the crown: V turns negative while the chord is
        // near -pi/2; the test is one-sided.
        if (phi - chord > 3)
            phi = phi - Pi;
    }
    const double endTension = horizontal / divisor(std::sin(phi));
    const double endRadius = r + h * sinChord;
    const double endHeight = s.StartHeight + h * cosChord;
    finite(V + slope + endTension + endRadius + endHeight);
    s.EndAngle = phi;
    s.EndTension = endTension;
    s.EndRadius = endRadius;
    s.EndHeight = endHeight;
}
