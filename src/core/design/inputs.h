#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "core/base/runerror.h"

// The eight design fields of the main window, in the order they are checked,
// then the lift calculator's two temperature fields, which a variable-lift
// run refuses before it reads the design fields, then its altitude and
// molecular weight.
enum class Field {
    Weight,
    MouthDiam,
    ParachuteDiam,
    MatWeight,
    NumGores,
    StationLength,
    SeamAllow,
    SpecificLift,
    AmbientTemp,
    EnvelopeTemp,
    Altitude,
    MolecularWeight
};
inline constexpr int FieldCount = 8; // the design fields, Weight to SpecificLift
using FieldTexts = std::array<std::string, FieldCount>;

inline bool IsDesignField(Field field) { return static_cast<int>(field) < FieldCount; }

// Each field named once: the widget that holds it, its key in a design file
// (under "fields", the calculator's under "lift_calculator"), and
// gorecraft-batch's flag without its dashes, which is also a design study's
// column. The molecular weight has no flag of its own: --gas gives it, or
// names a listed gas instead.
struct FieldInfo {
    Field field;
    const char* widget;
    const char* fileKey;
    const char* flag;
};
inline constexpr FieldInfo FieldRows[] = {
    {Field::Weight, "TxtWeight", "payload_weight", "payload"},
    {Field::MouthDiam, "TxtMouthDiam", "mouth_diameter", "mouth"},
    {Field::ParachuteDiam, "TxtParachuteDiam", "parachute_diameter", "parachute"},
    {Field::MatWeight, "TxtMatWeight", "material_weight", "material"},
    {Field::NumGores, "TxtNumGores", "number_of_gores", "gores"},
    {Field::StationLength, "TxtStationLength", "station_length", "station"},
    {Field::SeamAllow, "TxtSeamAllow", "seam_allowance", "seam"},
    {Field::SpecificLift, "TxtSpecificLift", "specific_lift", "lift"},
    {Field::AmbientTemp, "TxtAmbientTemp", "ambient_temperature", "ambient"},
    {Field::EnvelopeTemp, "TxtEnvelopeTemp", "envelope_temperature", "envelope"},
    {Field::Altitude, "TxtAltitude", "altitude", "altitude"},
    {Field::MolecularWeight, "TxtMW", "molecular_weight", nullptr},
};

constexpr const FieldInfo& FieldRow(Field field) { return FieldRows[static_cast<int>(field)]; }

// The widget name of a field ("TxtWeight", "TxtAmbientTemp").
constexpr const char* FieldName(Field field) { return FieldRow(field).widget; }

// The run settings a design keeps beside its fields, named as the fields
// are: the widget, the key in a design file and the flag, which is also a
// study's column.
enum class Setting { StepLength, VariableLift, Gas };
struct SettingInfo {
    Setting setting;
    const char* widget;
    const char* fileKey;
    const char* flag;
};
inline constexpr SettingInfo SettingRows[] = {
    {Setting::StepLength, "TxtStepSize", "step_length", "step"}, // in the options dialog
    {Setting::VariableLift, "Check1", "variable_lift", "variable"},
    // The options OptGas0 to OptGas4, by LiftGas; under "lift_calculator".
    {Setting::Gas, "OptGas", "gas", "gas"},
};

constexpr const SettingInfo& SettingRow(Setting setting) { return SettingRows[static_cast<int>(setting)]; }

// The rows are indexed by their enums.
static_assert(FieldRow(Field::SpecificLift).field == Field::SpecificLift &&
              FieldRow(Field::MolecularWeight).field == Field::MolecularWeight &&
              std::size(FieldRows) == static_cast<std::size_t>(Field::MolecularWeight) + 1);
static_assert(SettingRow(Setting::Gas).setting == Setting::Gas && std::size(SettingRows) == 3);

// The accepted design in the units of the solver and the geometry.
struct DesignInputs {
    double PayloadWeight = 0;     // lb
    double MouthDiameter = 0;     // ft
    double ParachuteDiameter = 0; // ft; 0 means no parachute hole
    double MaterialWeight = 0;    // lb/in2 (entered in oz/yd2)
    std::int16_t GoreCount = 0;
    double StationLength = 0; // in
    double SeamAllowance = 0; // in
    double SpecificLift = 0;  // lb/in3 (entered in lb/1000 ft3)
    // Under the variable profile, the calculator's temperatures (deg F).
    double EnvelopeTemp = 0;
    double AmbientTemp = 0;
};

// The first field refused, with the text of its "Invalid Entry" message.
struct InputRejection {
    Field field;
    std::string message;
};

// A refusal on one line, as the batch command's standard error and a
// comparison's outcome write it: "Invalid Entry: " and the message.
std::string InvalidEntryLine(const std::string& message);

using InputReading = std::variant<DesignInputs, InputRejection, RunError>;

// The lift calculator's temperatures under the variable profile, ambient
// first: one at or below absolute zero describes no gas and is refused before
// any arithmetic is made with it. A number too large for a double raises the
// overflow run error.
std::optional<InputRejection> CheckTemperatures(std::string_view ambientTempText,
                                                std::string_view envelopeTempText);

// Reads and checks the fields strictly in order; the first bad value ends the
// reading. A field whose number does not fit a double, or a gore count whose
// whole part does not fit 16 bits, is a run error (overflow), not an input
// error. The temperatures are read here only under the variable profile, once
// CheckTemperatures has accepted them.
InputReading ReadInputs(const FieldTexts& texts, double stepLength, bool variableLift,
                        std::string_view envelopeTempText, std::string_view ambientTempText);
