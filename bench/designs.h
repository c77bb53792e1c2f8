#pragma once

// The designs the benchmarks time.

#include "core/solver/solverstate.h"

// Lift conditions of air at 63 deg F with the envelope at 250 deg F.
inline LiftConditions benchLift() {
    LiftConditions lift;
    lift.AtmosPressure = 14.695833;
    lift.MolecularWeight = 28.966;
    lift.AtmosDensity = 14.695833 * 28.966 / 10.73 / (63 + 459.7);
    lift.AmbientTemp = 63;
    lift.EnvelopeTemp = 250;
    return lift;
}

// The reference design: 1800 lb, no mouth, weightless fabric, 20 lb/1000 ft3.
inline SolverInputs referenceInputs(bool variableLift) {
    SolverInputs in;
    in.PayloadWeight = 1800;
    in.MouthDiameter = 0;
    in.MaterialWeight = 0;
    in.SpecificLift = 20.0 / 1728000;
    in.StepLength = 6;
    in.VariableLift = variableLift;
    if (variableLift)
        in.Lift = benchLift();
    return in;
}

// The heavy design: a quarter-inch element makes about 132,000 elements over
// all attempts of all searches.
inline SolverInputs heavyInputs() {
    SolverInputs in;
    in.PayloadWeight = 1000;
    in.MouthDiameter = 15;
    in.MaterialWeight = 2.7 / 20736;
    in.SpecificLift = 20.00 / 1728000;
    in.StepLength = 0.25;
    in.VariableLift = true;
    in.Lift = benchLift();
    return in;
}
