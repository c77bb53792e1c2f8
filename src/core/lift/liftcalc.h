#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/base/runerror.h"
#include "core/lift/gaslaw.h"
#include "core/lift/liftconditions.h"
#include "core/lift/liftgas.h"

// The texts of the calculator's fields when it is created, which a fresh
// window shows, a design file without them stands for and gorecraft-batch
// takes when they are not given. The start gas is StartGas.
inline constexpr const char* StartAltitudeText = "0";
inline constexpr const char* StartAmbientTempText = "63";
inline constexpr const char* StartEnvelopeTempText = "250";
inline constexpr const char* StartMolecularWeightText = "16";

struct LiftInputs {
    std::string_view ambientText;  // TxtAmbientTemp, deg F
    std::string_view envelopeText; // TxtEnvelopeTemp, deg F
    std::string_view altitudeText; // TxtAltitude, ft
    double molecularWeight = AirMolecularWeight;
};

// What one CalcLift gives. The figures are computed in order, pressure, air
// density, gas density, specific lift, and each label text is set as soon as
// its value is known: after a fault (a field or result too large for a
// double) the texts of the figures not reached are empty and `fault` holds
// the run error. A temperature at or below absolute zero is no fault: the
// figures that depend on it (the air density for the ambient temperature, the
// gas density for the envelope temperature, the specific lift for either)
// stay empty and the others are shown.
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
    bool belowAbsoluteZero = false; // a temperature at or below -459.7 F
};

// The pressure of the standard atmosphere at an altitude, psia, as the
// calculator computes it: one power law below the layer boundary at
// 36089.24 ft, an exponential decay above it. A result outside a double is
// the caller's to check.
double AtmosphericPressure(double altitudeFt);

LiftResult CalcLift(const LiftInputs& in);

// Stores what a CalcLift computed into the shared record: pressure and air
// density, as the calculator does after every recalculation that computed
// all four figures.
void StoreLift(LiftConditions& conditions, const LiftResult& result);
