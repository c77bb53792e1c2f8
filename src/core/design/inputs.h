#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "core/base/runerror.h"

// The eight design fields of the main window, in the order they are checked,
// then the lift calculator's two temperature fields, which a variable-lift
// run refuses before it reads the design fields.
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
    EnvelopeTemp
};
inline constexpr int FieldCount = 8; // the design fields, Weight to SpecificLift
using FieldTexts = std::array<std::string, FieldCount>;

inline bool IsDesignField(Field field) { return static_cast<int>(field) < FieldCount; }

// The widget name of a field ("TxtWeight", "TxtAmbientTemp").
const char* FieldName(Field field);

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
