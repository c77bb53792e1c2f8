/*
 * Converts engineering figures between the solver's units and the shown system, names and formats
 * them, and turns the settings into texts and back. Two tables carry the fixed facts, unit names
 * with decimals by quantity and the text field by setting, and both are indexed by enum value. On
 * the way out a figure passes through ToShown and is then formatted. On the way in
 * ReadEngineeringEntries parses each given text, converts it with FromShown, stores it in the
 * caller's settings and finally checks the settings as a whole.
 */
#include "core/engineering/engineeringunits.h"

#include <climits>
#include <cmath>
#include <cstddef>

#include "core/base/numberformat.h"
#include "core/base/textnumber.h"
#include "core/base/units.h"

namespace {

constexpr double WattsPerKilowatt = 1000;

// The one test for the metric system: any unit other than Centimetres takes the imperial names,
// decimals and factors.
bool metric(DrawingUnit unit) { return unit == DrawingUnit::Centimetres; }

// One unit per system for each quantity, with its decimals.
struct QuantityUnits {
    const char* imperial;
    const char* metric;
    int imperialDecimals;
    int metricDecimals;
};
// Rows are found by the enum's numeric value, so they must stay in the order of Quantity.
constexpr QuantityUnits UnitRows[] = {
    {"lbf", "N", 2, 2},       // Force
    {"lb/in", "N/m", 3, 1},   // LineTension
    {"lbf/ft2", "Pa", 4, 2},  // Pressure
    {"lb", "kg", 1, 1},       // Weight
    {"deg F", "deg C", 1, 1}, // Temperature
    {"in", "cm", 2, 2},       // Length
    {"ft", "m", 2, 2},        // Height
    {"kW", "kW", 1, 1},       // Power
    {"lb/h", "kg/h", 2, 2},   // FuelRate
    {"", "", 2, 2},           // Factor
};
// Catches a missing or extra row as long as Factor remains the last enumerator. Two swapped rows
// would still compile.
static_assert(std::size(UnitRows) == static_cast<std::size_t>(Quantity::Factor) + 1);

const QuantityUnits& units(Quantity q) { return UnitRows[static_cast<int>(q)]; }

// The pascal over the pound-force per square inch.
double pascals(double lbPerIn2) { return lbPerIn2 * NewtonsPerPoundForce / MetresPerInch / MetresPerInch; }

using Entry = std::optional<std::string> EngineeringEntries::*;

// The entry each setting is read from, by EngineeringSetting.
constexpr Entry SettingEntries[] = {
    &EngineeringEntries::bulgeAngle,
    &EngineeringEntries::limitFactor,
    &EngineeringEntries::envelopeFactor,
    &EngineeringEntries::suspensionFactor,
    &EngineeringEntries::tapeStrength,
    &EngineeringEntries::fabricStrength,
    &EngineeringEntries::hotStrengthShare,
    &EngineeringEntries::cables,
    &EngineeringEntries::cableStrength,
    &EngineeringEntries::cableAngle,
    &EngineeringEntries::crownCapRadius,
    &EngineeringEntries::meanTemperature,
    &EngineeringEntries::maxTemperature,
    &EngineeringEntries::grossWeight,
    &EngineeringEntries::heatTransfer,
    &EngineeringEntries::emissivity,
    &EngineeringEntries::fuel,
};
// Holds the table to one entry per setting while Fuel is the last enumerator; the order has to be
// kept by hand.
static_assert(std::size(SettingEntries) == static_cast<std::size_t>(EngineeringSetting::Fuel) + 1);

// The member pointer serves twice: it reads the text out of the entries and tells the caller which
// field a fault belongs to.
Entry entryOf(EngineeringSetting setting) { return SettingEntries[static_cast<int>(setting)]; }

} // namespace

// Multiplying before dividing keeps the arithmetic in double; a bracketed 5 / 9 would be integer
// division and give 0. Example: 212 gives 180 x 5 / 9 = 100.
double CelsiusFromFahrenheit(double f) { return (f - 32) * 5 / 9; }
double FahrenheitFromCelsius(double c) { return c * 9 / 5 + 32; }

double InchesOfWater(double lbPerIn2) { return pascals(lbPerIn2) / PascalsPerInchOfWater; }

// Takes a value in the solver's unit, so a pressure comes in as lb/in2 even though neither system
// shows that unit: 0.01 lb/in2 becomes 1.44 lbf/ft2 or about 68.95 Pa.
double ToShown(Quantity q, double value, DrawingUnit unit) {
    const bool m = metric(unit);
    switch (q) {
    case Quantity::Force: return m ? value * NewtonsPerPoundForce : value;
    case Quantity::LineTension: return m ? value * NewtonsPerPoundForce / MetresPerInch : value;
    case Quantity::Pressure: return m ? pascals(value) : value * SquareInchesPerSquareFoot;
    case Quantity::Weight:
    case Quantity::FuelRate: return m ? value * KilogramsPerPound : value;
    case Quantity::Temperature: return m ? CelsiusFromFahrenheit(value) : value;
    case Quantity::Length: return ToUnit(value, unit);
    case Quantity::Height: return m ? value * MetresPerFoot : value;
    // Kept in watts and shown in kilowatts in both systems, so the unit plays no part.
    case Quantity::Power: return value / WattsPerKilowatt;
    case Quantity::Factor: return value;
    }
    // Reached only by a value that is no enumerator. With no default label, a compiler can warn
    // when a new quantity lacks its case.
    return value;
}

// The inverse of ToShown case by case, so a factor changed in one must be changed in the other.
// Example: 1000 N/m x 0.0254 / 4.44822 is about 5.71 lb/in.
double FromShown(Quantity q, double value, DrawingUnit unit) {
    const bool m = metric(unit);
    switch (q) {
    case Quantity::Force: return m ? value / NewtonsPerPoundForce : value;
    case Quantity::LineTension: return m ? value * MetresPerInch / NewtonsPerPoundForce : value;
    case Quantity::Pressure:
        return m ? value * MetresPerInch * MetresPerInch / NewtonsPerPoundForce
                 : value / SquareInchesPerSquareFoot;
    case Quantity::Weight:
    case Quantity::FuelRate: return m ? value / KilogramsPerPound : value;
    case Quantity::Temperature: return m ? FahrenheitFromCelsius(value) : value;
    case Quantity::Length: return FromUnit(value, unit);
    case Quantity::Height: return m ? value / MetresPerFoot : value;
    case Quantity::Power: return value * WattsPerKilowatt;
    case Quantity::Factor: return value;
    }
    return value;
}

const char* UnitName(Quantity q, DrawingUnit unit) {
    return metric(unit) ? units(q).metric : units(q).imperial;
}

int Decimals(Quantity q, DrawingUnit unit) {
    return metric(unit) ? units(q).metricDecimals : units(q).imperialDecimals;
}

std::string ShownFigure(Quantity q, double value, DrawingUnit unit) {
    std::string s = numberformat::fixed(ToShown(q, value, unit), Decimals(q, unit));
    const char* name = UnitName(q, unit);
    // A factor has an empty unit name; the test keeps a trailing blank off its figure.
    if (*name != '\0') {
        s += ' ';
        s += name;
    }
    return s;
}

// A margin of 0.996 reads 0.99, where ordinary rounding would show a failed check as 1.00.
std::string MarginFigure(double margin) { return numberformat::truncated(margin, 2); }

// The texts are rounded, so reading them back can shift a converted setting slightly: 100 deg F is
// written as 37.7778 deg C, which returns as 100.00004 deg F.
EngineeringTexts EngineeringSettingsTexts(const EngineeringSettings& s, DrawingUnit unit, bool celsius) {
    using numberformat::setting4;
    // An empty optional becomes an empty text, which ReadEngineeringEntries takes as clearing the
    // setting, so "not given" survives the round trip.
    const auto shown = [unit](Quantity q, const std::optional<double>& v) {
        return v ? setting4(ToShown(q, *v, unit)) : std::string();
    };
    const auto plain = [](const std::optional<double>& v) { return v ? setting4(*v) : std::string(); };
    // Follows the celsius flag and not the drawing unit, so ToShown, which ties temperature to the
    // unit, cannot be used here.
    const auto temperature = [celsius](double f) { return setting4(celsius ? CelsiusFromFahrenheit(f) : f); };
    EngineeringTexts t;
    t.bulgeAngle = setting4(s.bulgeAngle);
    t.limitFactor = plain(s.limitFactor);
    t.envelopeFactor = plain(s.envelopeFactor);
    t.suspensionFactor = plain(s.suspensionFactor);
    t.tapeStrength = shown(Quantity::Force, s.tapeStrength);
    t.fabricStrength = shown(Quantity::LineTension, s.fabricStrength);
    t.hotStrengthShare = setting4(s.hotStrengthShare * 100);
    if (s.cables)
        t.cables = numberformat::integer(*s.cables);
    t.cableStrength = shown(Quantity::Force, s.cableStrength);
    t.cableAngle = plain(s.cableAngle);
    t.crownCapRadius = setting4(ToShown(Quantity::Length, s.crownCapRadius, unit));
    t.meanTemperature = temperature(s.meanTemperature);
    t.maxTemperature = temperature(s.maxTemperature);
    t.grossWeight = shown(Quantity::Weight, s.grossWeight);
    t.heatTransfer = setting4(s.heatTransfer); // W/m2K in either system
    t.emissivity = setting4(s.emissivity);
    t.fuel = shown(Quantity::Weight, s.fuel);
    return t;
}

// Works directly on the caller's settings: entries that were read stay stored even when a fault is
// returned, and a setting whose entry is absent keeps its value.
std::optional<EngineeringFault> ReadEngineeringEntries(const EngineeringEntries& entries, DrawingUnit unit,
                                                       bool celsius, EngineeringSettings& s) {
    std::optional<EngineeringFault> fault;
    // Only the first fault is kept, which lets the reading go on through the remaining entries.
    const auto note = [&fault](std::string message, Entry entry) {
        if (!fault)
            fault = EngineeringFault{std::move(message), entry};
    };
    // The number of a given text; false for one too large, which leaves its
    // setting. A blank text is `blank`'s to handle.
    const auto number = [&](EngineeringSetting setting, double& into) {
        // Dereferences the entry, so callers must have tested given first; the same holds for
        // blank.
        const TextNumber n = NumericValue(*(entries.*entryOf(setting)));
        if (n.tooLarge) {
            note(std::string(EngineeringSettingName(setting)) + " is too large", entryOf(setting));
            return false;
        }
        into = n.value;
        return true;
    };
    // An absent entry differs from an empty text: the first leaves the setting alone, the second
    // clears it or is refused.
    const auto given = [&entries](EngineeringSetting setting) {
        return (entries.*entryOf(setting)).has_value();
    };
    const auto blank = [&entries](EngineeringSetting setting) {
        return BlankText(*(entries.*entryOf(setting)));
    };
    // A setting that always has a value: a blank text is refused.
    const auto required = [&](EngineeringSetting setting, double& into, auto convert) {
        if (!given(setting))
            return;
        double v = 0;
        if (blank(setting))
            note(EngineeringRequirement(setting), entryOf(setting));
        else if (number(setting, v))
            into = convert(v);
    };
    // A setting that may be left out: a blank text clears it.
    const auto optional = [&](EngineeringSetting setting, std::optional<double>& into, auto convert) {
        if (!given(setting))
            return;
        double v = 0;
        if (blank(setting))
            into.reset();
        else if (number(setting, v))
            into = convert(v);
    };
    // The inner lambda outlives this call, so it holds q and unit by value; a reference to q would
    // dangle.
    const auto as = [unit](Quantity q) { return [q, unit](double v) { return FromShown(q, v, unit); }; };
    const auto same = [](double v) { return v; };
    const auto temperature = [celsius](double v) { return celsius ? FahrenheitFromCelsius(v) : v; };

    using S = EngineeringSetting;
    // The order of these calls decides which fault is reported when several texts are bad.
    required(S::BulgeAngle, s.bulgeAngle, same);
    optional(S::LimitFactor, s.limitFactor, same);
    optional(S::EnvelopeFactor, s.envelopeFactor, same);
    optional(S::SuspensionFactor, s.suspensionFactor, same);
    optional(S::TapeStrength, s.tapeStrength, as(Quantity::Force));
    optional(S::FabricStrength, s.fabricStrength, as(Quantity::LineTension));
    // Typed in per cent and stored as a share: 85 becomes 0.85.
    required(S::HotStrengthShare, s.hotStrengthShare, [](double percent) { return percent / 100; });
    if (given(S::Cables)) {
        double v = 0;
        if (blank(S::Cables)) {
            s.cables.reset();
        } else if (number(S::Cables, v)) {
            // The range is tested before the cast, since converting a double outside int's range
            // is undefined. A count of 3.5 fails the floor test, and a refused count leaves the
            // old one in place.
            if (v >= 1 && v <= INT_MAX && v == std::floor(v))
                s.cables = static_cast<int>(v);
            else
                note(EngineeringRequirement(S::Cables), entryOf(S::Cables));
        }
    }
    optional(S::CableStrength, s.cableStrength, as(Quantity::Force));
    optional(S::CableAngle, s.cableAngle, same);
    required(S::CrownCapRadius, s.crownCapRadius, as(Quantity::Length));
    required(S::MeanTemperature, s.meanTemperature, temperature);
    required(S::MaxTemperature, s.maxTemperature, temperature);
    optional(S::GrossWeight, s.grossWeight, as(Quantity::Weight));
    required(S::HeatTransfer, s.heatTransfer, same);
    required(S::Emissivity, s.emissivity, same);
    optional(S::Fuel, s.fuel, as(Quantity::Weight));
    // A refused text left its old value in the settings, so the check of the whole would judge
    // something the builder did not type; the text's fault is returned first.
    if (fault)
        return fault;
    // Covers every setting, not only those just read, so the fault may point to a field that had
    // no entry.
    if (auto problem = FindEngineeringProblem(s))
        return EngineeringFault{std::move(problem->message), entryOf(problem->setting)};
    return std::nullopt;
}
