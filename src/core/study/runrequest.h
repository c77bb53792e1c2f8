#pragma once

// A run request: a design as typed, with the settings of its run, made ready
// for RunCalculation. The command line, a design study's rows and the
// comparison all build one and prepare it here, so that a setting means the
// same wherever it is given.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/base/lengthunit.h"
#include "core/base/runerror.h"
#include "core/design/calculation.h"
#include "core/engineering/engineering.h"
#include "core/engineering/engineeringunits.h"
#include "core/fabric/fabricunits.h"
#include "core/fabric/panels.h"
#include "core/files/designfile.h"

// The shortest text that reads back as exactly this step length: the text
// of a design's step, and "6" for the start value.
std::string StepLengthText(double inches);

// What a run is asked for, each text as it was given. A design field left
// out is empty, as in a fresh window; a setting left out holds its default.
struct RunRequest {
    FieldTexts fields;
    bool liftGiven = false; // the specific lift was given, even as an empty text
    bool variable = false;
    std::string step = StepLengthText(StartStepLength);
    std::string ambient = StartAmbientTempText;
    std::string envelope = StartEnvelopeTempText;
    std::string altitude = StartAltitudeText;
    std::string gas = LiftGasName(StartGas);
    std::optional<std::string> timeLimit;

    // The design file the request starts from, unknown keys and all, under
    // the settings given beside it.
    std::optional<DesignFile> design;
    // A design's "other" gas: the gas text is a molecular weight even when
    // it spells a listed gas's name, as the calculator's own field would be.
    bool gasIsMolecularWeight = false;
    // The panel settings' lengths and weight are in centimetres, metres and
    // grams per square metre.
    bool centimetres = false;

    // Panel settings, each as given in the units above; read by
    // RequestPanelSettings. Left out: the design file's settings, or else
    // the settings' defaults, 60 in, 100 yd and 1 in whatever the units.
    std::optional<std::string> rollWidth;     // in (cm)
    std::optional<std::string> rollLength;    // yd (m)
    std::optional<std::string> panelSeam;     // in (cm)
    std::optional<BoundaryMode> boundaryMode; // fill, count or at
    std::string panelCount;                   // count: the N as given
    std::string panelAt;                      // at: S values, comma-separated
    std::optional<PanelSpan> span;            // gore or half
    std::optional<std::string> fabricWeight;  // oz/yd2 (g/m2); none: the Material Weight
    std::optional<std::string> orderMargin;   // percent, default 15
    std::optional<OrderBy> orderBy;           // rolls or yards
    std::optional<std::string> minTopPanel;   // percent of the panel below, default 25
    std::optional<std::string> mouthHem;      // in (cm); none: the panel seam
    std::optional<std::string> crownHem;      // in (cm); none: the panel seam
    std::optional<std::string> selvedge;      // in (cm), default 0

    // Engineering settings, each as given, read by
    // RequestEngineeringSettings: the figures in the units above, the share
    // in per cent, temperatures in deg F, h in W/m2K. Left out: the design
    // file's settings, or else the settings' defaults.
    EngineeringEntries engineeringEntries;
    std::optional<std::string> rules;      // faa or easa
    std::optional<std::string> suspension; // metallic or fibrous
    bool noTapes = false;                  // no load tapes, whatever the design file says
};

// The settings a request takes by name: gorecraft-batch's flags without
// their dashes, which are also the columns of a design study, in this order.
// The names are those of the field and setting tables (FieldRows,
// SettingRows).
enum class SettingKind {
    DesignField, // one of the eight fields
    Text,        // a run setting's text
    Switch       // variable lift: --variable/--no-variable, a study's 1 or 0
};
struct NamedSetting {
    const char* name;
    SettingKind kind;
    Field field;                   // DesignField: the field it fills; Text: the calculator's, if any
    std::string RunRequest::*text; // Text: the request's text it sets
};
inline constexpr std::size_t NamedSettingCount = 14;
extern const std::array<NamedSetting, NamedSettingCount> NamedSettings;

// The setting of this name; nullptr for any other name.
const NamedSetting* FindNamedSetting(std::string_view name);

// One setting that takes a value (a design field or a setting's text)
// applied to a request, exactly as the command line applies its flag. False
// for the switch and for a name that is no setting.
bool ApplyRunSetting(RunRequest& request, std::string_view name, const std::string& value);

// A fault in what was asked, before anything runs: the command line ends
// with status 64 on it; the problem is a phrase such as "--time-limit needs a
// positive number of seconds".
struct RunRequestError {
    std::string problem;
};

// A refused setting: the text of its "Invalid Entry" message. The design
// fields are refused by RunCalculation itself.
struct RunRejection {
    std::string message;
};

// A request made ready for RunCalculation.
struct PreparedRun {
    FieldTexts fields;
    RunSettings settings;
    double timeLimitSeconds = 0; // 0: no limit
};

using RunPreparation = std::variant<PreparedRun, RunRequestError, RunRejection, RunError>;

// Checks in the command's order, each ending the preparation: the time limit
// (a request error), the step length, then under variable lift the
// temperatures, the gas and the calculator's figures. Without a given lift a
// variable-lift run takes the calculator's caption as its specific lift, as
// ticking the box puts it into the field. A number beyond a double is a run
// error.
RunPreparation PrepareRun(const RunRequest& request);

// The unit the request's panel settings, drawings and totals are in.
inline DrawingUnit RequestUnit(const RunRequest& request) {
    return request.centimetres ? DrawingUnit::Centimetres : DrawingUnit::Inches;
}

// The panel flags that take a value of their own, by name without the
// dashes, with the request's text each fills and the entry it is read as.
// The count and the boundaries come from --panel-mode.
struct PanelFlag {
    const char* name;
    std::optional<std::string> RunRequest::*text;
    std::optional<std::string> PanelEntries::*entry;
};
inline constexpr PanelFlag PanelFlags[] = {
    {"roll-width", &RunRequest::rollWidth, &PanelEntries::rollWidth},
    {"roll-length", &RunRequest::rollLength, &PanelEntries::rollLength},
    {"panel-seam", &RunRequest::panelSeam, &PanelEntries::panelSeam},
    {"fabric-weight", &RunRequest::fabricWeight, &PanelEntries::fabricWeight},
    {"order-margin", &RunRequest::orderMargin, &PanelEntries::orderMargin},
    {"min-top-panel", &RunRequest::minTopPanel, &PanelEntries::minTopPanel},
    {"mouth-hem", &RunRequest::mouthHem, &PanelEntries::mouthHem},
    {"crown-hem", &RunRequest::crownHem, &PanelEntries::crownHem},
    {"selvedge", &RunRequest::selvedge, &PanelEntries::selvedge},
};

// The panel settings of the request in inches, pounds per square inch and
// fractions: centimetres read centimetres, metres and grams per square metre.
// Each setting given replaces its value in the design file's settings, or in
// the defaults without a design. A count that is not a whole number is
// refused here; the rest by PanelSettingsProblem once the pattern is known. A
// number beyond a double is refused naming its flag: "--roll-width: Roll
// Width is too large."
std::variant<PanelSettings, RunRejection> RequestPanelSettings(const RunRequest& request);

// Whether the request gives any panel setting by its flag: one of
// PanelFlags, --panel-mode, --span or --order-by.
bool GivesPanelSettings(const RunRequest& request);

// The engineering flags that take a figure, by name without the dashes,
// with the entry each fills, in the order of the window's fields.
struct EngineeringFlag {
    const char* name;
    std::optional<std::string> EngineeringEntries::*entry;
};
inline constexpr EngineeringFlag EngineeringFlags[] = {
    {"bulge-angle", &EngineeringEntries::bulgeAngle},
    {"limit-factor", &EngineeringEntries::limitFactor},
    {"envelope-factor", &EngineeringEntries::envelopeFactor},
    {"suspension-factor", &EngineeringEntries::suspensionFactor},
    {"tape-strength", &EngineeringEntries::tapeStrength},
    {"fabric-strength", &EngineeringEntries::fabricStrength},
    {"hot-strength-share", &EngineeringEntries::hotStrengthShare},
    {"cables", &EngineeringEntries::cables},
    {"cable-strength", &EngineeringEntries::cableStrength},
    {"cable-angle", &EngineeringEntries::cableAngle},
    {"crown-cap-radius", &EngineeringEntries::crownCapRadius},
    {"mean-temperature", &EngineeringEntries::meanTemperature},
    {"max-temperature", &EngineeringEntries::maxTemperature},
    {"gross-weight", &EngineeringEntries::grossWeight},
    {"h", &EngineeringEntries::heatTransfer},
    {"emissivity", &EngineeringEntries::emissivity},
    {"fuel", &EngineeringEntries::fuel},
};

// The engineering settings of the request: the design file's settings, or
// the defaults without a design, with each setting given over its value. A
// rule set or suspension kind of another name is refused ("--rules takes
// faa or easa, not 'icao'"), then the figures as the window refuses them,
// the first fault in the order of its fields.
std::variant<EngineeringSettings, RunRejection> RequestEngineeringSettings(const RunRequest& request);

// The calculator's conditions the engineering figures read: the ambient
// temperature, the altitude and the gas, read and checked as a
// variable-lift run checks them whether or not the run is one (the ambient
// temperature above absolute zero, another gas's molecular weight positive,
// the calculator's figures within a double). The envelope temperature stays
// the profile's and is not read.
std::variant<EngineeringAir, RunRejection, RunError> RequestEngineeringAir(const RunRequest& request);

// The request under the settings given: the design's values wherever none
// was given. `given` names the settings given (the switch as "variable").
void TakeDesign(RunRequest& request, const DesignFile& design, const std::vector<std::string>& given);

// A design file as the base of a request, with no other setting: the texts
// as the window holds them. A ticked design's lift field counts as typed;
// ticking an unticked one afterwards takes the calculator's figure, as
// ticking the box would.
RunRequest RequestFromDesign(const DesignFile& design);

// The design the request gives: the design file read (its unknown keys kept)
// with every setting over it. The texts stand as given, checked or not; a
// step length the options dialog would refuse keeps the design's own (or the
// start value), since a file holds only a step the dialog took. Under
// variable lift without a given lift the field holds the calculator's
// figure, as ticking the box puts it there, when the calculator takes its
// fields. Panel and engineering settings the flags cannot give (a text that
// is no number, a number beyond a double, an unknown rule set) leave the
// design's own; a figure the run would refuse is kept as given.
DesignFile RequestDesign(const RunRequest& request);
