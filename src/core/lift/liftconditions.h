#pragma once

// The conditions the variable temperature profile reads, one record for the
// whole program run. The lift calculator writes the first three, a
// variable-lift run the two temperatures (deg F).
// Degrees Fahrenheit to degrees Rankine, as every density of the program
// converts them (459.7, not 459.67). A temperature at or below -459.7 F
// describes no gas.
inline constexpr double RankineOffset = 459.7;

inline bool AboveAbsoluteZero(double degreesF) { return degreesF > -RankineOffset; }

struct LiftConditions {
    double AtmosPressure = 0;   // psia
    double MolecularWeight = 0; // of the lifting gas
    double AtmosDensity = 0;    // lb/ft3, outside air
    double AmbientTemp = 0;     // deg F
    double EnvelopeTemp = 0;    // deg F
};
