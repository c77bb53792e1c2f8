#pragma once

// The conditions the variable temperature profile reads, one record for the
// whole program run. The lift calculator writes the first three, a
// variable-lift run the two temperatures (deg F).
struct LiftConditions {
    double AtmosPressure = 0;   // psia
    double MolecularWeight = 0; // of the lifting gas
    double AtmosDensity = 0;    // lb/ft3, outside air
    double AmbientTemp = 0;     // deg F
    double EnvelopeTemp = 0;    // deg F
};
