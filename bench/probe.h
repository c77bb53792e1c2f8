#pragma once

#include "core/solver/solverstate.h"

// The element step and the pressure model with the same formulas in the same
// order as StepElement and ElementPressure, but with no divisor, square-root
// or finite checks: the floor the guarded step is measured against. Reads and
// writes the same fields of the state as StepElement.
void ProbeStep(SolverState& s);
