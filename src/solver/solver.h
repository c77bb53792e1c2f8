#pragma once

#include "solver/solverstate.h"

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
// horizontally on the axis. Returns only after convergence; raises the stop
// error or an arithmetic error otherwise.
void SolveShape(SolverState& s, const SolverHooks& hooks);

// The solve stage of a run: one search under the constant specific lift;
// under the variable profile, searches repeated until the assumed crown
// height agrees with the computed one within 1 inch.
void SolveEnvelope(SolverState& s, const SolverHooks& hooks);
