#pragma once

// The engineering figures of a solved envelope: the loads along the
// meridian, the strength check of the fabric, the tapes and the suspension,
// the loading chart, the envelope temperature needed and an estimate of the
// fuel burnt in level flight. Everything is computed from the last
// successful run and the lift calculator's conditions, in the solver's
// units (inches, pounds, lb/in2, deg F); the windows and the batch command
// only convert and format.
//
// Every formula, default and source is given in the guide's engineering
// chapter. Nothing here refuses a run or rounds a figure: a failed check is
// information, and the shown figures are rounded only where they are
// formatted.

#include <optional>
#include <string>
#include <vector>

#include "core/design/calculation.h"
#include "core/lift/liftgas.h"

// The rule set whose factors apply where no custom factor is given.
enum class StrengthRules { Faa, Easa }; // "14 CFR Part 31", "EASA CS-31HB"
enum class SuspensionKind { Metallic, Fibrous };

// The settings, kept in inches, pounds and deg F as the design file stores
// them. A factor left empty takes the rule set's value; a strength left
// empty is not checked.
struct EngineeringSettings {
    double bulgeAngle = 30; // degrees, the lobe's bulge half-angle between two tapes
    StrengthRules rules = StrengthRules::Faa;
    std::optional<double> limitFactor;      // none: the rule's 1.4
    std::optional<double> envelopeFactor;   // none: the rule's 5 (fabric and tapes)
    std::optional<double> suspensionFactor; // none: the rule's, by the suspension's kind
    bool noTapes = false;                   // a tapeless or model envelope: the fabric carries T / r
    SuspensionKind suspension = SuspensionKind::Metallic;
    std::optional<double> tapeStrength;   // lbf, rated strength of one load tape
    std::optional<double> fabricStrength; // lb/in, rated strip strength of the fabric
    double hotStrengthShare = 1; // the share of it kept at the fabric's highest temperature (1 is 100 %)
    std::optional<int> cables;   // the number of suspension cables
    std::optional<double> cableStrength; // lbf, rated strength of one cable
    std::optional<double> cableAngle;    // degrees from the vertical; none: the mouth angle
    double crownCapRadius = 12;   // in, no load tapes and a closed crown: the cap left to a panel or ring
    double meanTemperature = 212; // deg F, the envelope's mean temperature (100 C)
    double maxTemperature = 248;  // deg F, the fabric's highest temperature (120 C)
    std::optional<double> grossWeight; // lb, a gross weight to find the envelope temperature for
    double heatTransfer = 4;           // W/m2K, the convection coefficient h
    double emissivity = 0.6;           // of the fabric
    std::optional<double> fuel;        // lb of propane on board

    bool operator==(const EngineeringSettings&) const = default;
};

// The rule sets' factors.
inline constexpr double RuleLimitFactor = 1.4;              // 14 CFR 31.23; CS 31HB.23
inline constexpr double RuleEnvelopeFactor = 5;             // 14 CFR 31.25(b); CS 31HB.25
inline constexpr double RuleMetallicSuspensionFactor = 1.5; // 14 CFR 31.25(c); CS 31HB.25
inline constexpr double FaaFibrousSuspensionFactor = 5;     // 14 CFR 31.25(c)
inline constexpr double EasaFibrousSuspensionFactor = 2.25; // CS 31HB.25

// Heat released by burning propane, MJ/kg: its lower heating value, the
// figure of the usual fuel tables (the water leaves as vapour). The fuel
// estimate divides the burner power by it, and its texts name it.
inline constexpr double PropaneHeatingValue = 46.35;

// The rule set's name as the windows and the batch show it.
const char* RulesName(StrengthRules rules);

// A factor as used, and what gave it: the rule set's name and its
// paragraph ("14 CFR 31.25(b)"), or "custom".
struct Factor {
    double value = 0;
    std::string source;
};
Factor LimitFactor(const EngineeringSettings& s);
Factor EnvelopeFactor(const EngineeringSettings& s);
Factor SuspensionFactor(const EngineeringSettings& s);

// The first setting that cannot be used, as a message naming it ("Bulge
// Angle must be more than 0 and less than 90 degrees"); none when all can.
std::optional<std::string> EngineeringSettingsProblem(const EngineeringSettings& s);

// Each setting a builder types, in the order of the window's fields and of
// the checks.
enum class EngineeringSetting {
    BulgeAngle,
    LimitFactor,
    EnvelopeFactor,
    SuspensionFactor,
    TapeStrength,
    FabricStrength,
    HotStrengthShare,
    Cables,
    CableStrength,
    CableAngle,
    CrownCapRadius,
    MeanTemperature,
    MaxTemperature,
    GrossWeight,
    HeatTransfer,
    Emissivity,
    Fuel,
};
// The setting's name in its messages: "Bulge Angle", "Limit Load Factor".
const char* EngineeringSettingName(EngineeringSetting setting);
// What the setting must be, as the message that refuses it: "Tape Strength
// must be a positive number". Temperatures are named in deg F, as stored.
std::string EngineeringRequirement(EngineeringSetting setting);
// The first setting that cannot be used, with its requirement; none when
// all can. A NaN or an infinity fails every test.
struct EngineeringProblem {
    EngineeringSetting setting;
    std::string message;
};
std::optional<EngineeringProblem> FindEngineeringProblem(const EngineeringSettings& s);

// The figures at one element boundary of the meridian (and the crown, and
// the hole edge where there is a hole).
struct LoadRow {
    double s = 0;                            // in, along the seam from the mouth
    double height = 0;                       // in, above the load-line point, as BALLSTEP.TXT
    double radius = 0;                       // in
    double angle = 0;                        // radians from the vertical, the meridian's
    double tension = 0;                      // lb per radian of circumference, the solver's T
    double tapeTension = 0;                  // lbf, 2 pi T / N
    std::optional<double> meridionalTension; // lb/in, T / r; none where r = 0
    double pressure = 0;                     // lb/in2 over the outside air
    double lobeHoopTension = 0;              // lb/in, pressure x r sin(pi/N) / sin(bulge)
    bool beyondHoleEdge = false;             // over the parachute: no tape, lobe or fabric figure counts
};

// A part's strength check.
struct StrengthCheck {
    double staticLoad = 0;        // the largest static load, in the part's unit
    double required = 0;          // limit factor x safety factor x staticLoad
    std::optional<double> rated;  // as typed (the fabric's times its hot share); none: not checked
    std::optional<double> margin; // rated / required
    bool pass = false;            // margin >= 1
    Factor safety;
};

struct EngineeringLoads {
    // Mouth to crown: columns 0 to n of the step table, then, where there is
    // a hole, the hole edge inserted in its place along the seam.
    std::vector<LoadRow> rows;
    int holeEdgeRow = -1;                           // index into rows, -1 without a hole
    double tapeTensionAtMouth = 0;                  // lbf
    double peakTapeTension = 0;                     // lbf, mouth to hole edge
    double peakTapeTensionHeight = 0;               // in
    double crownPressure = 0;                       // lb/in2
    double peakLobeHoopTension = 0;                 // lb/in
    std::optional<double> meridionalTensionAtMouth; // lb/in; none at a mouth of 0
    // No load tapes: the largest T / r from the mouth (if open) to the hole
    // edge, or to the crown cap's radius for a closed crown.
    std::optional<double> peakMeridionalTension;
    bool crownCapNeeded = false; // closed crown without tapes: the cap needs its own panel or a ring
    std::optional<double> parachuteUpLoad;  // lb, with a hole
    std::optional<double> crownRingTension; // lbf, with a hole
};

// The lift calculator's conditions the chart, the inverse and the fuel read.
struct EngineeringAir {
    double ambientTemp = 63; // deg F
    double altitude = 0;     // ft
    LiftGas gas = LiftGas::HotAir;
    double molecularWeight = AirMolecularWeight;
};

struct ChartCell {
    double ambientC = 0, altitudeM = 0;
    double ambientF = 0, altitudeFt = 0;
    double specificLift = 0; // lb/ft3
    double grossLift = 0;    // lb
    double payload = 0;      // lb, gross lift less the envelope weight
};

// Ambient -10 to 35 C by 5, altitude 0 to 3000 m by 500, ambient varying
// fastest.
inline constexpr int ChartTemperatures = 10;
inline constexpr int ChartAltitudes = 7;

struct LoadingChart {
    double envelopeTemp = 0; // deg F, the hot air's (the mean); another gas is at ambient
    std::vector<ChartCell> cells;
};

// An envelope temperature needed, or none when the weight is at or past
// what the air can lift.
struct TemperatureNeeded {
    std::optional<double> temperature; // deg F
    bool pastFabricMaximum = false;
};

struct FuelEstimate {
    double convection = 0;  // W
    double radiation = 0;   // W
    double burnerPower = 0; // W, the burner taken as 100 % efficient
    double propaneKgPerHour = 0;
    double propaneLbPerHour = 0;
    std::optional<double> flightTime; // h, with a fuel load
};

struct Engineering {
    EngineeringLoads loads;
    Factor limit;
    double designLoadFactor = 0; // limit x envelope safety
    // With no load tapes the tape's check has no rating (nothing to check)
    // and the fabric's static load is the peak T / r.
    StrengthCheck tape, fabric;
    std::optional<StrengthCheck> cable; // with a number of cables
    double grossLift = 0;               // lb, the design's specific lift x volume
    LoadingChart chart;                 // at the mean temperature
    LoadingChart maxChart;              // hot air at the fabric's highest temperature
    TemperatureNeeded needed;           // payload plus envelope weight
    std::optional<TemperatureNeeded> neededAtGrossWeight;
    std::optional<FuelEstimate> fuel; // hot air only
};

// Re-integrates the converged attempt of `calc` (its mouth angle and, under
// the variable profile, its height estimate) into the load table; the
// calculation's StepTable is not touched. `calc` must hold a completed run.
// An arithmetic fault raises its run error.
EngineeringLoads ComputeLoads(const Calculation& calc, const EngineeringSettings& s);

// Everything, from a completed run; the settings must be usable
// (EngineeringSettingsProblem). An arithmetic fault raises its run error.
Engineering ComputeEngineering(const Calculation& calc, const EngineeringSettings& s,
                               const EngineeringAir& air);

// The chart alone, for an envelope of `volume` ft3 weighing `envelopeWeight` lb.
LoadingChart ComputeLoadingChart(double volume, double envelopeWeight, double envelopeTemp,
                                 const EngineeringAir& air);

// T_e = T_a / (1 - W / (rho_a V)), Rankine, for hot air; for another gas
// the ratio of molecular weights beside it.
TemperatureNeeded EnvelopeTemperatureNeeded(double weight, double volume, const EngineeringAir& air,
                                            double maxTemperature);

FuelEstimate EstimateFuel(double surfaceAreaFt2, const EngineeringSettings& s, const EngineeringAir& air);
