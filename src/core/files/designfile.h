#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "core/base/filepair.h"
#include "core/colours/colourdesign.h"
#include "core/design/calculation.h"
#include "core/design/inputs.h"
#include "core/engineering/engineering.h"
#include "core/fabric/panels.h"
#include "core/lift/liftcalc.h"
#include "core/lift/liftgas.h"

// A design kept in a file: exactly what a user types and ticks, so that
// reopening it reproduces every run byte for byte. The file is UTF-8 JSON
// (extension .gorecraft); the desktop program and the batch command read and
// write it through this unit only.

// The schema's major version this program reads and writes. A file of a
// higher version is refused; a lower one opens, its missing keys taking the
// values of a fresh window.
inline constexpr int DesignFormatVersion = 1;
// Larger files are refused unread: a design is a few hundred bytes.
inline constexpr std::size_t DesignFileLimit = std::size_t{1024} * 1024;
// Objects and arrays inside one another, the top object level 1: a design
// uses 3. Checked while parsing, before anything is built past it: writing
// an unknown key back recurses once a level, and a file nested tens of
// thousands deep would run the stack out.
inline constexpr int DesignNestingLimit = 64;

// The names of the engineering settings' choices in the file, by the
// enums' order; gorecraft-batch's --rules and --suspension take them too.
inline constexpr const char* StrengthRulesNames[] = {"faa", "easa"};
inline constexpr const char* SuspensionKindNames[] = {"metallic", "fibrous"};

// Keys this version does not know, in the order the file had them, each with
// its value as compact JSON text; written back after the known keys.
using ExtraKeys = std::vector<std::pair<std::string, std::string>>;

// The members start as a fresh window starts: empty fields, the switch off,
// the calculator's start values and the start element length.
struct DesignFile {
    FieldTexts fields{}; // the eight design fields as typed, Weight to SpecificLift
    bool variableLift = false;
    LiftGas gas = StartGas;
    std::string molecularWeightText = StartMolecularWeightText;
    std::string altitudeText = StartAltitudeText;
    std::string ambientTempText = StartAmbientTempText;
    std::string envelopeTempText = StartEnvelopeTempText;
    double stepLength = StartStepLength; // in
    // How the gore is cut into panels from rolls, under "panels": roll_width,
    // roll_length and panel_seam in inches, boundary_mode ("fill", "count",
    // "at") with panel_count and boundaries (S in inches), span ("gore",
    // "half"), fabric_weight in lb/in2 (null: the material weight),
    // order_margin as a fraction, and, each only when it differs from its
    // default, min_top_panel as a fraction, mouth_hem and crown_hem in
    // inches (missing: the panel seam) and selvedge in inches. Written only
    // when it differs from the settings' defaults or holds keys of a newer
    // version.
    PanelSettings panels;
    // The engineering settings, under "engineering" after "panels", in
    // inches, pounds and deg F as EngineeringSettings keeps them. Written
    // only when they differ from the settings' defaults or hold keys of a
    // newer version.
    EngineeringSettings engineering;
    // The colour design, under "colours" after "engineering": "palette", an
    // array of fabrics ({"name", "rgb" as "#rrggbb", and "weight" in lb/in2
    // when the fabric has its own}), and "regions", an array of
    // {"fabric", "first_gore", "last_gore" (null: to the last gore),
    // "from" and "to" in inches along the seam (to null: to the crown),
    // "half" ("both", "right", "left")}. Written only when it is not the
    // one-fabric design or holds keys of a newer version. Its values are
    // checked where they are used (ColoursProblem).
    ColourDesign colours;
    // Unknown keys at the top level, in "fields", in "lift_calculator", in
    // "panels", in "engineering" and in "colours".
    ExtraKeys extra;
    ExtraKeys extraFields;
    ExtraKeys extraCalculator;
    ExtraKeys extraPanels;
    ExtraKeys extraEngineering;
    ExtraKeys extraColours;

    bool operator==(const DesignFile&) const = default;
};

// Why a file was not taken, naming it: "wind.gorecraft: ...".
struct DesignRefusal {
    std::string message;
};

using DesignReading = std::variant<DesignFile, DesignRefusal>;

// Reads a design from its text; `name` is what the refusal calls the file.
// Refused: more than DesignFileLimit bytes, text that is not JSON (or not
// UTF-8), nesting deeper than DesignNestingLimit, a top level that is not an object, a missing or other
// "format", a missing "version" or one above DesignFormatVersion, any known key holding a value of the wrong
// type, an unknown gas name, a step length that is not a positive number, an unknown panel boundary mode or
// span, a panel count that is not a whole number, an unknown strength rule set or suspension kind, a number
// of cables that is not a whole number, a colour design whose palette or regions are not arrays of objects
// with their keys of the right type, a gore of a region that is not a whole number, an unknown half. The
// panel and engineering settings' values are checked where they are used (PanelSettingsProblem,
// EngineeringSettingsProblem). A message quotes at most 40 characters of the file's text.
DesignReading ParseDesign(std::string_view text, std::string_view name);

// Reads at most DesignFileLimit + 1 bytes of a regular file, then parses it;
// a file that cannot be read is refused with the system's reason.
DesignReading ReadDesignFile(const std::string& path);

// A text of the design that is not valid UTF-8, by its key in the file
// ("fields.payload_weight") and the name of the widget that holds it
// ("TxtWeight").
struct InvalidText {
    const char* key;
    const char* widget;
};

// Whether the text is valid UTF-8, as every text of a design file must be.
bool ValidUtf8(std::string_view text);

// The first text, in the order of the file, that is not valid UTF-8.
std::optional<InvalidText> FindInvalidText(const DesignFile& design);

// The file's text in its one layout: keys in a fixed order, two-space indent,
// LF line ends and a final newline. Every text must be valid UTF-8 (see
// FindInvalidText); otherwise throws std::invalid_argument.
std::string DesignText(const DesignFile& design);

// Writes the design through a temporary file renamed over `path`. Returns
// why it was refused (a text that is not UTF-8, named by its key, or the
// file's own failure), and then whatever stood at `path` is unchanged.
std::optional<std::string> WriteDesignFile(const std::string& path, const DesignFile& design,
                                           const FileLayer& files = SystemFiles());
