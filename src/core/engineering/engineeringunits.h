#pragma once

// The engineering figures as a builder types and reads them: in pounds,
// inches and degrees Fahrenheit, or in newtons, metres, pascals, kilograms
// and degrees Celsius. The engineering window, its print page and the batch
// command convert and name their figures here, and read their settings by
// the same conversions and the same refusals.

#include <optional>
#include <string>

#include "core/base/lengthunit.h"
#include "core/engineering/engineering.h"

// What a figure measures; each has one unit per system.
enum class Quantity {
    Force,       // lbf | N            (tape tension, cable and tape strength, crown ring)
    LineTension, // lb/in | N/m        (fabric tensions and strength)
    Pressure,    // lbf/ft2 | Pa       (from the solver's lb/in2)
    Weight,      // lb | kg            (lift, payload, up-load, fuel)
    Temperature, // deg F | deg C
    Length,      // in | cm            (the crown cap's radius)
    Height,      // ft | m             (the load plot's axis, the chart's altitudes)
    Power,       // kW | kW            (from W)
    FuelRate,    // lb/h | kg/h        (propane burnt)
    Factor,      // no unit            (factors and margins)
};

// Newtons per pound-force: the pound 0.45359237 kg times standard gravity
// 9.80665 m/s2, both by definition.
inline constexpr double NewtonsPerPoundForce = 4.4482216152605;
// Pascals per inch of water (conventional, at 4 C: 249.08891 Pa).
inline constexpr double PascalsPerInchOfWater = 249.08891;
// The fabric's temperatures in Celsius: (F - 32) x 5 / 9.
double CelsiusFromFahrenheit(double f);
double FahrenheitFromCelsius(double c);

// A pressure over the outside air in lb/in2 as inches of water, as the
// window's plot shows it beside lbf/ft2.
double InchesOfWater(double lbPerIn2);

// A figure kept in the solver's unit (lbf, lb/in, lb/in2, lb, deg F, in, ft,
// W, lb/h) as a figure in the shown system: Centimetres is the metric one.
double ToShown(Quantity q, double value, DrawingUnit unit);
double FromShown(Quantity q, double value, DrawingUnit unit);
// The unit's name in ASCII, as the batch writes it: "lbf", "lb/in",
// "lbf/ft2", "lb", "deg F", "in", "ft", "kW", "lb/h"; "N", "N/m", "Pa",
// "kg", "deg C", "cm", "m", "kW", "kg/h"; "" for a factor.
const char* UnitName(Quantity q, DrawingUnit unit);
// Fixed decimals: lbf and N 2, lb/in 3, N/m 1, lbf/ft2 4, Pa 2, lb and kg 1,
// temperatures 1, kW 1, lb/h and kg/h 2, in and cm 2, ft and m 2, factors 2.
int Decimals(Quantity q, DrawingUnit unit);
// The figure with its decimals, without digit grouping, a point whatever
// the locale, and its unit after a blank where it has one: "1234.57 lbf".
std::string ShownFigure(Quantity q, double value, DrawingUnit unit);
// A margin as shown: two decimals rounded down, so that a margin below 1
// never reads 1.00.
std::string MarginFigure(double margin);

// The settings' texts, one per field of the engineering window, in the
// shown unit; temperatures in deg F or, with `celsius`, deg C. Empty for a
// setting left to its rule or not given. Figures to at most four decimals
// without trailing zeros.
struct EngineeringTexts {
    std::string bulgeAngle, limitFactor, envelopeFactor, suspensionFactor;
    std::string tapeStrength, fabricStrength, hotStrengthShare; // share in per cent
    std::string cables, cableStrength, cableAngle, crownCapRadius;
    std::string meanTemperature, maxTemperature, grossWeight;
    std::string heatTransfer, emissivity, fuel;
};
EngineeringTexts EngineeringSettingsTexts(const EngineeringSettings& s, DrawingUnit unit, bool celsius);

// The texts to read: each given one replaces its setting; an empty text
// clears an optional setting (a factor back to its rule) and is a fault for
// the others.
struct EngineeringEntries {
    std::optional<std::string> bulgeAngle, limitFactor, envelopeFactor, suspensionFactor;
    std::optional<std::string> tapeStrength, fabricStrength, hotStrengthShare;
    std::optional<std::string> cables, cableStrength, cableAngle, crownCapRadius;
    std::optional<std::string> meanTemperature, maxTemperature, grossWeight;
    std::optional<std::string> heatTransfer, emissivity, fuel;
};

struct EngineeringFault {
    std::string message; // "Tape Strength must be a positive number"
    std::optional<std::string> EngineeringEntries::*entry = nullptr;
};

// Reads the entries into `s` in the window's order of its fields, then
// checks the whole (EngineeringSettingsProblem); the first fault is
// returned and every entry is read whatever came before.
std::optional<EngineeringFault> ReadEngineeringEntries(const EngineeringEntries& entries, DrawingUnit unit,
                                                       bool celsius, EngineeringSettings& s);
