#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "lift/liftconditions.h"
#include "solver/runerror.h"

// The lifting gases of the calculator, by the index of their option.
inline constexpr double GasMolecularWeight[4] = {28.966, 4.003, 2.016, 17.031};

struct LiftInputs {
    std::string_view ambientText;  // TxtAmbientTemp, deg F
    std::string_view envelopeText; // TxtEnvelopeTemp, deg F
    std::string_view altitudeText; // TxtAltitude, ft
    double molecularWeight = 28.966;
};

// What one CalcLift gives. The figures are computed in order, pressure, air
// density, gas density, specific lift, and each label text is set as soon as
// its value is known: after a fault (a temperature of exactly -459.7, a field
// or result too large for a double) the texts of the figures not reached are
// empty and `fault` holds the run error.
struct LiftResult {
    double AtmosPressure = 0;     // psia
    double AtmosDensity = 0;      // lb/ft3
    double GasDensity = 0;        // lb/ft3
    double SpecificLift = 0;      // lb/ft3
    std::string pressureText;     // LblPressure, "#.00"
    std::string atmosDensityText; // LblAtmosDensity, "0.00" of lb/1000 ft3
    std::string gasDensityText;   // LblGasDensity
    std::string specificLiftText; // LblSpecificLift
    std::optional<RunError> fault;
};

LiftResult CalcLift(const LiftInputs& in);

// Stores what a CalcLift computed into the shared record: pressure and air
// density, as the calculator does after every recalculation.
void StoreLift(LiftConditions& conditions, const LiftResult& result);
