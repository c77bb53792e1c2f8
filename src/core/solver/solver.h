#pragma once

#include <cstdint>
#include <optional>

#include "core/solver/solverstate.h"

// A search that can only repeat itself: a miss left the mouth angle where the
// attempt started it, so every further attempt would be the same attempt.
// What its last attempt did, to tell the user why. Under the variable
// profile also searches that each close but never agree on the crown height
// (CrownHeightCycle): the angle and the end are then those of the last
// search, which closed, and the sign is 0.
struct NoConvergence {
    double MouthAngle = 0;        // radians, the angle it settled at
    std::int16_t ClosureSign = 0; // of the last miss: +1 reached the axis, -1 turned past horizontal
    double EndRadius = 0;         // in, where the last element ended
    double EndAngle = 0;          // radians from the vertical, the last element's end angle
    bool CrownHeightCycle = false;
    // CrownHeightCycle: the crown heights of the last two searches, in, the
    // lower first.
    double LowerCrownHeight = 0;
    double HigherCrownHeight = 0;
};

// How close to horizontal, in radians, the meridian must end to close.
inline constexpr double ClosingAngleTolerance = 0.0001;

// The closure test of an attempt: the last element ended within
// ClosingAngleTolerance of horizontal and less than one element length from
// the axis, both strictly. A NaN in either figure never closes.
bool Closes(double endRadius, double endAngle, double stepLength);

// The start values of an attempt at the current MouthAngle: the mouth rim
// (column 0 of the table, which must exist), the tension carrying the
// payload, no pressure yet, the first element to integrate.
void StartAttempt(SolverState& s);

// Advances the meridian by one element of length StepLength: moment balance
// for the chord angle (predictor and corrector pass), then the force balance
// for the end angle and tension, then the end point. Works on the element
// state; does not touch the start values or the table.
void StepElement(SolverState& s);

// Pressure of the gas over the outside air (lb/in2) on the element whose
// chord leans at `angle`, at its load centroid. Under the variable profile the
// corrector call advances PressureAccumulator by the element's rise.
double ElementPressure(SolverState& s, double angle, bool corrector);

// One mouth-angle search: shoots from the mouth until the meridian closes
// horizontally on the axis. Returns nothing after convergence, or how it froze
// when a miss no longer moves the mouth angle; raises the stop error or an
// arithmetic error otherwise. Pending events run and the stop flag is tested
// at the start of every attempt and after every element but its last.
[[nodiscard]] std::optional<NoConvergence> SolveShape(SolverState& s, const SolverHooks& hooks);

// The crown height the variable profile assumes for its first search: that
// of the reference envelope, 690.59 in for 1800 lb at 20 lb/1000 ft3, scaled
// by the cube root of payload over specific lift.
double FirstHeightEstimate(const SolverInputs& in);

// The solve stage of a run: one search under the constant specific lift;
// under the variable profile, searches repeated until the assumed crown
// height agrees with the computed one within 1 inch. A frozen search ends it,
// and so, under the variable profile, does a crown height that cycles: after
// that test fails, the new crown height lies within 1 inch of the one two
// searches back and differs from the previous one by no less than the
// previous one did from its own predecessor, or a 50th search has not agreed.
[[nodiscard]] std::optional<NoConvergence> SolveEnvelope(SolverState& s, const SolverHooks& hooks);
