#pragma once

#include "core/base/runerror.h"

// The ideal gas as every density of the program computes it: the lift
// calculator's air and gas, and the variable temperature profile of the
// solver, element by element.

// Gas constant, psia times ft3 per lb-mol and degree Rankine.
inline constexpr double GasConstant = 10.73;
// Degrees Fahrenheit to degrees Rankine (459.7, not 459.67). A temperature at
// or below -459.7 F describes no gas.
inline constexpr double RankineOffset = 459.7;
// Molecular weight of air, the hot-air gas of the calculator.
inline constexpr double AirMolecularWeight = 28.966;

inline bool AboveAbsoluteZero(double degreesF) { return degreesF > -RankineOffset; }

// Density in lb/ft3 of a gas of the given molecular weight at a pressure in
// psia and a temperature in deg F: pressure times molecular weight, over the
// gas constant, over the absolute temperature, in that order. A temperature
// of exactly -459.7 F is a division by zero.
inline double GasDensity(double pressure, double molecularWeight, double temperatureF) {
    return pressure * molecularWeight / GasConstant / runerror::divisor(temperatureF + RankineOffset);
}
