#pragma once

// The designs the benchmarks time.

#include "core/lift/liftcalc.h"
#include "core/solver/solverstate.h"

// Lift conditions of hot air at sea level, air at 63 deg F with the envelope
// at 250 deg F, as the lift calculator leaves them.
inline LiftConditions benchLift() {
    LiftConditions lift;
    StoreLift(lift, CalcLift({"63", "250", "0", AirMolecularWeight}));
    lift.MolecularWeight = AirMolecularWeight;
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
    in.SpecificLift = 20.0 / LbPer1000Ft3PerLbPerIn3;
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
    in.MaterialWeight = 2.7 / OzPerYd2PerLbPerIn2;
    in.SpecificLift = 20.00 / LbPer1000Ft3PerLbPerIn3;
    in.StepLength = 0.25;
    in.VariableLift = true;
    in.Lift = benchLift();
    return in;
}
