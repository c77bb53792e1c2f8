#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <vector>

#include "core/design/calculation.h"
#include "core/engineering/engineering.h"
#include "core/engineering/engineeringunits.h"
#include "core/lift/liftgas.h"

// What the engineering window and the report's engineering page show, from
// the last completed run, the engineering settings and the lift
// calculator's conditions. A setting that cannot be used is named and takes
// its default for the arithmetic; the figures it feeds are left out, and the
// rest are shown.

// The figures a setting or the calculator's conditions feed, as bits.
enum EngineeringPart : unsigned {
    LobePart = 1U << 0,         // the lobe hoop tension, per row and its peak
    TapeCheckPart = 1U << 1,    // the load tape's strength check
    FabricCheckPart = 1U << 2,  // the fabric's strength check
    CableCheckPart = 1U << 3,   // the suspension's strength check
    DesignFactorPart = 1U << 4, // limit x envelope safety
    ChartPart = 1U << 5,        // the loading chart at the mean temperature
    MaxChartPart = 1U << 6,     // the loading chart at the fabric's maximum
    NeededPart = 1U << 7,       // the envelope temperature needed
    NeededAtGrossPart = 1U << 8,
    FuelPart = 1U << 9,
    FlightTimePart = 1U << 10,
};
inline constexpr unsigned SettingParts = (1U << 11) - 1;
// What the calculator's ambient temperature, altitude and gas feed.
inline constexpr unsigned AirParts =
    ChartPart | MaxChartPart | NeededPart | NeededAtGrossPart | FuelPart | FlightTimePart;

// One text field of the settings, in the order the window shows them and
// ReadEngineeringEntries reads them, which is EngineeringSetting's.
struct EngineeringField {
    const char* widget; // "TxtBulgeAngle"
    EngineeringSetting setting;
    char accessKey; // the letter of its name underlined in the label
    std::optional<std::string> EngineeringEntries::*entry;
    std::string EngineeringTexts::*text;
    std::optional<Quantity> quantity; // none: the unit below
    const char* fixedUnit;            // "deg", "%", "W/m2K", "" (a count, a factor)
    unsigned parts;                   // the figures it feeds
    const char* placeholder;          // what an empty field stands for; factors show their rule's
};
extern const EngineeringField EngineeringFields[17];
// The field's label: the setting's name as its messages give it, with its
// access key ("&Bulge Angle").
QString EngineeringFieldLabel(const EngineeringField& field);

// The lift calculator's conditions as its fields hold them (or its start
// values before it is first opened).
struct CalculatorConditions {
    LiftGas gas = StartGas;
    double molecularWeight = AirMolecularWeight; // the gas's, or the Other field's
    std::string ambientText;                     // deg F
    std::string altitudeText;                    // ft
};

// The calculator's conditions as the loading chart, the inverse and the
// fuel read them, or why they cannot be used.
std::optional<std::string> ReadCalculatorAir(const CalculatorConditions& calculator, EngineeringAir& air);

struct EngineeringFigures {
    std::optional<Engineering> figures; // none before a run or after an arithmetic fault
    std::vector<std::string> problems;  // each named on a line of its own
    unsigned blanked = 0;               // the parts left out (EngineeringPart bits)
    EngineeringSettings usable;         // what the figures were computed with
    EngineeringAir air;
    bool shows(unsigned parts) const { return figures && (blanked & parts) == 0; }
};

// From the settings as kept and the window's texts: each text is read on
// its own, as ReadEngineeringEntries reads it (in `unit`, temperatures in
// deg C with `celsius`), over the defaults and the rules, suspension and
// no-tapes switch of `settings`; one that cannot be used is named and its
// setting taken at its default. `calc` is the last completed run, or null.
EngineeringFigures EvaluateEngineering(const Calculation* calc, const EngineeringSettings& settings,
                                       const EngineeringEntries& entries, DrawingUnit unit, bool celsius,
                                       const CalculatorConditions& calculator);

// From settings as a design keeps them, without the window's texts.
EngineeringFigures EvaluateEngineering(const Calculation& calc, const EngineeringSettings& settings,
                                       const CalculatorConditions& calculator);

// The unit's name as the window and the print page show it: "lbf/ft²",
// "°F", "°C" from the ASCII names.
QString ShownUnit(Quantity q, DrawingUnit unit);
// A figure with its unit as ShownFigure gives it, in that form.
QString ShownValue(Quantity q, double value, DrawingUnit unit);
// The figure alone, without its unit.
QString ShownNumber(Quantity q, double value, DrawingUnit unit);
// A pressure from the solver's lb/in2: in inches "0.1234 lbf/ft² (0.024 in
// H₂O)", in centimetres "5.91 Pa".
QString ShownPressure(double psi, DrawingUnit unit);
// A fabric tension T / r that may be unbounded (r = 0).
QString ShownLineTension(const std::optional<double>& value, DrawingUnit unit);

// The texts the window and the print page share, in the shown unit; a
// figure left out is an empty text.

// The loads' summary: a caption and its figure, in the order shown.
struct SummaryFigure {
    const char* widget; // "LblTapeAtMouth"
    const char* caption;
    QString value;
};
std::vector<SummaryFigure> LoadSummary(const EngineeringFigures& f, DrawingUnit unit);

// A row of the strength table; `pass` only where the part was checked.
struct StrengthRow {
    QString part, staticLoad, factors, rules, required, rated, margin, check;
    std::optional<bool> pass;
};
std::vector<StrengthRow> StrengthRows(const EngineeringFigures& f, DrawingUnit unit);
QStringList StrengthNotes(const EngineeringFigures& f, DrawingUnit unit);

// The design's weight, payload plus envelope (lb), and the envelope
// temperatures it and the gross weight typed need.
double DesignWeight(const Calculation& calc);
QStringList NeededLines(const EngineeringFigures& f, const Calculation& calc, DrawingUnit unit);

// The chart's caption, its column and row titles and a cell: the gross
// weight over the payload, on two lines.
// What the chart's gas is taken at: "the envelope at 212.0 °F" for hot
// air, the ambient temperature for another gas.
QString ChartGasText(const LoadingChart& chart, LiftGas gas, DrawingUnit unit);
QString ChartCaption(const LoadingChart& chart, LiftGas gas, DrawingUnit unit);
QString ChartAmbientTitle(const ChartCell& cell, DrawingUnit unit);
QString ChartAltitudeTitle(const ChartCell& cell, DrawingUnit unit);
QString ChartCellText(const ChartCell& cell, DrawingUnit unit);

// The fuel estimate's lines, or why there is none; empty before a run.
QStringList FuelLines(const EngineeringFigures& f, const Calculation& calc, DrawingUnit unit);
