#include <cmath>

#include "core/base/runerror.h"
#include "core/solver/solver.h"

namespace {

int sgn(double v) { return (v > 0) - (v < 0); }

// The column index is 16 bits wide.
constexpr double HighestColumnIndex = 32767;

// The search's first mouth angle and its first step, degrees.
constexpr double FirstMouthAngleDegrees = 50.0;
constexpr double FirstAngleIncrementDegrees = 2.0;

// The first crown height the variable profile assumes: 690.59 in, the crown
// of the reference envelope, 1800 lb at 20 lb/1000 ft3.
constexpr double ReferenceCrownHeight = 690.59; // in
constexpr double ReferencePayloadWeight = 1800; // lb
constexpr double ReferenceSpecificLift = 20.0;  // lb/1000 ft3
// The variable profile's searches stop once the assumed and the computed
// crown height agree this closely; a crown height this close to the one two
// searches back, with the swing between them no smaller, is a cycle.
constexpr double CrownHeightAgreement = 1; // in
// The variable profile gives up after this many searches: a cycle of three
// or four heights, or a swing that shrinks by fractions of an inch towards a
// cycle, never meets the two-back test. Of 1,163 converging hot-air designs
// measured (payload, mouth, material, temperatures, altitude and element
// length varied), none needed more than 10 searches, most 3; of the 48 that
// cycled among them, 42 met the two-back test by the 8th search.
constexpr int MostCrownHeightSearches = 50;

// How the search pauses, at the start of every attempt and between elements:
// pending events run (repaints, Stop, the batch's clock), then a stop request
// ends the run.
inline void letEventsRunAndTestStop(const SolverHooks& hooks) {
    if (hooks.letEventsRun)
        hooks.letEventsRun(hooks.context);
    if (hooks.stopRequested && hooks.stopRequested->load(std::memory_order_relaxed))
        runerror::raise(runerror::Stop);
}

} // namespace

bool Closes(double endRadius, double endAngle, double stepLength) {
    return endRadius < stepLength && std::fabs(endAngle + Pi / 2) < ClosingAngleTolerance;
}

void StartAttempt(SolverState& s) {
    using runerror::divisor;
    using runerror::finite;
    const double D = s.in.MouthDiameter; // ft
    const double W = s.in.PayloadWeight;
    s.MouthHeight = finite(D * InchesPerFoot / divisor(2 * std::tan(s.MouthAngle)));
    s.StartTension = finite(W / divisor(2 * Pi * std::cos(s.MouthAngle)));
    s.PressureAccumulator = 0;
    s.StartRadius = D * (InchesPerFoot / 2);
    s.StartHeight = s.MouthHeight;
    s.Table.Set(StepRow::Radius, 0, s.StartRadius);
    s.Table.Set(StepRow::Height, 0, s.StartHeight);
    s.StartAngle = s.MouthAngle;
    s.ElementIndex = 1;
}

std::optional<NoConvergence> SolveShape(SolverState& s, const SolverHooks& hooks) {
    using runerror::finite;

    const double h = s.in.StepLength;

    s.MouthAngle = Radians(FirstMouthAngleDegrees);
    s.AngleIncrement = Radians(FirstAngleIncrementDegrees);
    s.PreviousSign = 999; // the first miss can never count as a reversal
    s.HalvingStarted = false;
    s.TableCapacity = s.Table.HighestColumn();

    for (;;) {
        StartAttempt(s);
        int i = 1;
        if (hooks.attemptStarted)
            hooks.attemptStarted(hooks.context);
        // An attempt may end at its first element, before the element loop
        // pauses at all: a run of such attempts would never let Stop in.
        letEventsRunAndTestStop(hooks);

        for (;;) {
            StepElement(s);
            s.Table.Set(StepRow::Radius, i, s.EndRadius);
            s.Table.Set(StepRow::Height, i, s.EndHeight);
            if (s.EndAngle <= -Pi / 2 || s.EndRadius <= 0)
                break;
            ++i;
            s.ElementIndex = i;
            if (i >= s.TableCapacity) {
                // Doubling keeps the cost of storing an element constant; past
                // 32000 columns the index would leave its 16 bits.
                s.TableCapacity = s.TableCapacity * 2;
                if (s.TableCapacity > HighestColumnIndex)
                    runerror::raise(runerror::Overflow);
                s.Table.Resize(static_cast<int>(s.TableCapacity));
            }
            s.StartRadius = s.EndRadius;
            s.StartHeight = s.EndHeight;
            s.StartTension = s.EndTension;
            s.StartAngle = s.EndAngle;
            letEventsRunAndTestStop(hooks);
        }

        const double phi = s.EndAngle;
        if (Closes(s.EndRadius, phi, h)) {
            if (s.EndRadius <= 0) {
                // The last element crossed the axis: its own column is the
                // crown, at the height where it meets the axis.
                s.PartialLength = h + s.EndRadius;
                s.Table.Set(StepRow::Height, i,
                            finite((s.EndHeight - s.StartHeight) * s.PartialLength / h + s.StartHeight));
            } else {
                // Short of the axis: the top is closed flat at the last end
                // height, in a new column (it always exists, see the doubling).
                ++i;
                s.PartialLength = s.EndRadius;
                s.Table.Set(StepRow::Height, i, s.EndHeight);
            }
            s.CrownHeight = s.Table.Get(StepRow::Height, i);
            s.Table.Set(StepRow::Radius, i, 0);
            s.ElementIndex = i;
            return std::nullopt;
        }

        // A miss: +1 reached the axis before turning horizontal, -1 turned past
        // the horizontal. 2 degrees a step until the sign first reverses, then a
        // step that halves on every miss.
        const double attemptAngle = s.MouthAngle;
        s.ClosureSign = static_cast<std::int16_t>(sgn(phi + Pi / 2));
        if (s.ClosureSign == -s.PreviousSign)
            s.HalvingStarted = true;
        if (s.HalvingStarted)
            s.AngleIncrement = s.AngleIncrement / 2;
        s.PreviousSign = s.ClosureSign;
        s.MouthAngle = s.MouthAngle + s.PreviousSign * s.AngleIncrement;
        // Once the step is too small to move the angle as a double (or the
        // miss had sign 0), every further attempt would repeat this one.
        if (s.MouthAngle == attemptAngle)
            return NoConvergence{attemptAngle, s.ClosureSign, s.EndRadius, s.EndAngle};
    }
}

double FirstHeightEstimate(const SolverInputs& in) {
    using runerror::divisor;
    using runerror::finite;
    // The reference crown scaled by the cube root of payload over specific
    // lift.
    const double W = in.PayloadWeight;
    const double SL = in.SpecificLift;
    return finite(
        ReferenceCrownHeight *
        std::pow(W / ReferencePayloadWeight * (ReferenceSpecificLift / LbPer1000Ft3PerLbPerIn3 / divisor(SL)),
                 1.0 / 3));
}

std::optional<NoConvergence> SolveEnvelope(SolverState& s, const SolverHooks& hooks) {
    if (!s.in.VariableLift)
        return SolveShape(s, hooks);
    s.HeightEstimate = FirstHeightEstimate(s.in);
    // The crown heights of the last two searches; from the second search on,
    // the estimate is the first of them.
    double previous = 0, beforePrevious = 0;
    for (int search = 1;; ++search) {
        if (auto frozen = SolveShape(s, hooks))
            return frozen;
        const double crown = s.CrownHeight;
        if (std::fabs(s.HeightEstimate - crown) < CrownHeightAgreement)
            return std::nullopt;
        // A swing no smaller than the last one, back to within 1 in of where
        // the search before the last ended, would repeat for ever. A NaN
        // never counts as a cycle.
        const bool cycles = search >= 3 && std::fabs(crown - beforePrevious) < CrownHeightAgreement &&
                            std::fabs(crown - previous) >= std::fabs(previous - beforePrevious);
        if (cycles || search >= MostCrownHeightSearches) {
            NoConvergence cycle{s.MouthAngle, 0, s.EndRadius, s.EndAngle};
            cycle.CrownHeightCycle = true;
            cycle.LowerCrownHeight = std::fmin(previous, crown);
            cycle.HigherCrownHeight = std::fmax(previous, crown);
            return cycle;
        }
        beforePrevious = previous;
        previous = crown;
        s.HeightEstimate = crown;
    }
}
