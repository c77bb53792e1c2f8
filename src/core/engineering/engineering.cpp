#include "core/engineering/engineering.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "core/base/runerror.h"
#include "core/base/units.h"
#include "core/engineering/engineeringunits.h"
#include "core/lift/gaslaw.h"
#include "core/lift/liftcalc.h"
#include "core/solver/solver.h"

namespace {

// The fuel estimate's constants.
// Stefan-Boltzmann constant, W/m2K4 (CODATA 2018, exact since the SI of 2019).
constexpr double StefanBoltzmann = 5.670374419e-8;
// Joules in a megajoule.
constexpr double JoulesPerMegajoule = 1e6;
constexpr double SecondsPerHour = 3600;

// The loading chart's grid: ambient from -10 C by 5 C, altitude from 0 m
// by 500 m.
constexpr double ChartFirstAmbientC = -10;
constexpr double ChartAmbientStepC = 5;
constexpr double ChartAltitudeStepM = 500;

bool positive(double v) { return v > 0 && std::isfinite(v); }
bool notNegative(double v) { return v >= 0 && std::isfinite(v); }
bool optionalPositive(const std::optional<double>& v) { return !v || positive(*v); }

struct EngineeringRow {
    EngineeringSetting setting;
    const char* name;
    const char* requirement; // after the name
};
constexpr const char* PositiveNumber = "must be a positive number";
constexpr const char* AboveAbsoluteZeroF = "must be above -459.7 deg F";
constexpr EngineeringRow EngineeringRows[] = {
    {EngineeringSetting::BulgeAngle, "Bulge Angle", "must be more than 0 and less than 90 degrees"},
    {EngineeringSetting::LimitFactor, "Limit Load Factor", PositiveNumber},
    {EngineeringSetting::EnvelopeFactor, "Envelope Safety Factor", PositiveNumber},
    {EngineeringSetting::SuspensionFactor, "Suspension Safety Factor", PositiveNumber},
    {EngineeringSetting::TapeStrength, "Tape Strength", PositiveNumber},
    {EngineeringSetting::FabricStrength, "Fabric Strength", PositiveNumber},
    {EngineeringSetting::HotStrengthShare, "Hot Strength Share",
     "must be more than 0 and at most 100 per cent"},
    {EngineeringSetting::Cables, "Number of Cables", "must be a whole number of at least 1"},
    {EngineeringSetting::CableStrength, "Cable Strength", PositiveNumber},
    {EngineeringSetting::CableAngle, "Cable Angle", "must be from 0 to less than 90 degrees"},
    {EngineeringSetting::CrownCapRadius, "Crown Cap Radius", PositiveNumber},
    {EngineeringSetting::MeanTemperature, "Mean Temperature", AboveAbsoluteZeroF},
    {EngineeringSetting::MaxTemperature, "Maximum Temperature", AboveAbsoluteZeroF},
    {EngineeringSetting::GrossWeight, "Gross Weight", PositiveNumber},
    {EngineeringSetting::HeatTransfer, "Heat Transfer Coefficient", "must not be negative"},
    {EngineeringSetting::Emissivity, "Emissivity", "must be from 0 to 1"},
    {EngineeringSetting::Fuel, "Fuel", "must not be negative"},
};
static_assert(std::size(EngineeringRows) == static_cast<std::size_t>(EngineeringSetting::Fuel) + 1);

const EngineeringRow& engineeringRow(EngineeringSetting setting) {
    return EngineeringRows[static_cast<int>(setting)];
}

// Whether the setting can be used.
bool usable(EngineeringSetting setting, const EngineeringSettings& s) {
    const auto temperature = [](double f) { return std::isfinite(f) && AboveAbsoluteZero(f); };
    switch (setting) {
    case EngineeringSetting::BulgeAngle: return s.bulgeAngle > 0 && s.bulgeAngle < 90;
    case EngineeringSetting::LimitFactor: return optionalPositive(s.limitFactor);
    case EngineeringSetting::EnvelopeFactor: return optionalPositive(s.envelopeFactor);
    case EngineeringSetting::SuspensionFactor: return optionalPositive(s.suspensionFactor);
    case EngineeringSetting::TapeStrength: return optionalPositive(s.tapeStrength);
    case EngineeringSetting::FabricStrength: return optionalPositive(s.fabricStrength);
    case EngineeringSetting::HotStrengthShare: return s.hotStrengthShare > 0 && s.hotStrengthShare <= 1;
    case EngineeringSetting::Cables: return !s.cables || *s.cables >= 1;
    case EngineeringSetting::CableStrength: return optionalPositive(s.cableStrength);
    case EngineeringSetting::CableAngle: return !s.cableAngle || (*s.cableAngle >= 0 && *s.cableAngle < 90);
    case EngineeringSetting::CrownCapRadius: return positive(s.crownCapRadius);
    case EngineeringSetting::MeanTemperature: return temperature(s.meanTemperature);
    case EngineeringSetting::MaxTemperature: return temperature(s.maxTemperature);
    case EngineeringSetting::GrossWeight: return optionalPositive(s.grossWeight);
    case EngineeringSetting::HeatTransfer: return notNegative(s.heatTransfer);
    case EngineeringSetting::Emissivity: return s.emissivity >= 0 && s.emissivity <= 1;
    case EngineeringSetting::Fuel: return !s.fuel || notNegative(*s.fuel);
    }
    return false;
}

// The figures the re-integration records at one boundary.
struct Boundary {
    double s, radius, height, angle, tension, pressure;
};

Boundary between(const Boundary& a, const Boundary& b, double f) {
    using runerror::finite;
    const auto at = [f](double x, double y) { return finite(x + (y - x) * f); };
    return {at(a.s, b.s),         at(a.radius, b.radius),   at(a.height, b.height),
            at(a.angle, b.angle), at(a.tension, b.tension), at(a.pressure, b.pressure)};
}

// The meridian of the converged attempt, boundary by boundary from the mouth
// to the crown, integrated again element by element as the search did: the
// same inputs, mouth angle and (variable profile) height estimate give the
// same doubles.
std::vector<Boundary> reintegrate(const Calculation& calc) {
    using runerror::finite;
    const SolverState& solved = calc.solver;
    const int n = static_cast<int>(solved.ElementIndex);
    const double h = solved.in.StepLength;
    const bool variable = solved.in.VariableLift;
    const double SL = solved.in.SpecificLift;

    SolverState s;
    s.in = solved.in;
    s.MouthAngle = solved.MouthAngle;
    s.HeightEstimate = solved.HeightEstimate;
    s.Table.Recreate(0); // StartAttempt writes the mouth rim into column 0
    StartAttempt(s);
    const double zm = s.MouthHeight;
    // The gas pressure over the outside air at the upper end of the element
    // just integrated: constant lift grows linearly with the height over the
    // mouth; the variable profile sums it element by element.
    const auto endPressure = [&] {
        return variable ? s.PressureAccumulator : finite(SL * (s.EndHeight - zm));
    };

    std::vector<Boundary> b;
    b.reserve(static_cast<std::size_t>(n) + 1);
    b.push_back({0, s.StartRadius, s.StartHeight, s.StartAngle, s.StartTension, 0});
    for (int i = 1;; ++i) {
        if (i > n) // not the converged attempt of this calculation
            runerror::raise(runerror::InvalidCall);
        const double startPressure = b.back().pressure;
        StepElement(s);
        const double p = endPressure();
        const bool ended = s.EndAngle <= -Pi / 2 || s.EndRadius <= 0;
        if (!ended) {
            b.push_back({i * h, s.EndRadius, s.EndHeight, s.EndAngle, s.EndTension, p});
            s.StartRadius = s.EndRadius;
            s.StartHeight = s.EndHeight;
            s.StartTension = s.EndTension;
            s.StartAngle = s.EndAngle;
            continue;
        }
        // The crown repeats the last element's end tension and angle.
        const double crownS = finite((n - 1) * h + solved.PartialLength);
        double crownPressure = p;
        if (s.EndRadius <= 0) {
            // The last element crossed the axis: the crown lies on it, at
            // PartialLength / h of the element's rise, and so does its
            // pressure, linear in height within the element.
            crownPressure = variable ? finite((p - startPressure) * solved.PartialLength / h + startPressure)
                                     : finite(SL * (solved.CrownHeight - zm));
        } else {
            // Closed flat at the end height, the crown at the element's end.
            b.push_back({i * h, s.EndRadius, s.EndHeight, s.EndAngle, s.EndTension, p});
        }
        b.push_back({crownS, 0, solved.CrownHeight, s.EndAngle, s.EndTension, crownPressure});
        return b;
    }
}

StrengthCheck check(double staticLoad, double limit, const Factor& safety, std::optional<double> rated) {
    using runerror::divisor;
    using runerror::finite;
    StrengthCheck c;
    c.staticLoad = staticLoad;
    c.required = finite(limit * safety.value * staticLoad);
    c.safety = safety;
    c.rated = rated;
    if (rated) {
        c.margin = finite(*rated / divisor(c.required));
        c.pass = *c.margin >= 1;
    }
    return c;
}

} // namespace

const char* RulesName(StrengthRules rules) {
    return rules == StrengthRules::Faa ? "14 CFR Part 31" : "EASA CS-31HB";
}

Factor LimitFactor(const EngineeringSettings& s) {
    if (s.limitFactor)
        return {*s.limitFactor, "custom"};
    return {RuleLimitFactor, s.rules == StrengthRules::Faa ? "14 CFR 31.23" : "CS 31HB.23"};
}

Factor EnvelopeFactor(const EngineeringSettings& s) {
    if (s.envelopeFactor)
        return {*s.envelopeFactor, "custom"};
    return {RuleEnvelopeFactor, s.rules == StrengthRules::Faa ? "14 CFR 31.25(b)" : "CS 31HB.25"};
}

Factor SuspensionFactor(const EngineeringSettings& s) {
    if (s.suspensionFactor)
        return {*s.suspensionFactor, "custom"};
    const bool faa = s.rules == StrengthRules::Faa;
    const double fibrous = faa ? FaaFibrousSuspensionFactor : EasaFibrousSuspensionFactor;
    return {s.suspension == SuspensionKind::Metallic ? RuleMetallicSuspensionFactor : fibrous,
            faa ? "14 CFR 31.25(c)" : "CS 31HB.25"};
}

const char* EngineeringSettingName(EngineeringSetting setting) { return engineeringRow(setting).name; }

std::string EngineeringRequirement(EngineeringSetting setting) {
    const EngineeringRow& row = engineeringRow(setting);
    return std::string(row.name) + " " + row.requirement;
}

std::optional<EngineeringProblem> FindEngineeringProblem(const EngineeringSettings& s) {
    for (const EngineeringRow& row : EngineeringRows)
        if (!usable(row.setting, s))
            return EngineeringProblem{row.setting, EngineeringRequirement(row.setting)};
    return std::nullopt;
}

std::optional<std::string> EngineeringSettingsProblem(const EngineeringSettings& s) {
    if (auto problem = FindEngineeringProblem(s))
        return std::move(problem->message);
    return std::nullopt;
}

EngineeringLoads ComputeLoads(const Calculation& calc, const EngineeringSettings& set) {
    using runerror::divisor;
    using runerror::finite;
    const std::vector<Boundary> boundaries = reintegrate(calc);
    const double N = calc.inputs.GoreCount;
    // The lobe's radius of curvature over the radius: half the gore's angle
    // at the axis, seen at the bulge half-angle.
    const double lobeShare = finite(std::sin(Pi / divisor(N)) / divisor(std::sin(Radians(set.bulgeAngle))));

    EngineeringLoads loads;
    auto row = [&](const Boundary& b) {
        LoadRow r;
        r.s = b.s;
        r.height = b.height;
        r.radius = b.radius;
        r.angle = b.angle;
        r.tension = b.tension;
        // One load tape on every seam carries its gore's share of the whole
        // meridian's 2 pi T.
        r.tapeTension = finite(2 * Pi * b.tension / N);
        if (b.radius != 0)
            r.meridionalTension = finite(b.tension / b.radius);
        r.pressure = b.pressure;
        r.lobeHoopTension = finite(b.pressure * (b.radius * lobeShare));
        return r;
    };
    loads.rows.reserve(boundaries.size() + 1);
    for (const Boundary& b : boundaries)
        loads.rows.push_back(row(b));
    loads.crownPressure = boundaries.back().pressure;

    // The hole edge where the gore pattern ends, on the hole's circle; the
    // other figures linear in s between its two boundaries.
    const DesignInputs& in = calc.inputs;
    const GoreGeometry& g = calc.geometry;
    const bool hole = in.ParachuteDiameter > 0 && g.HoleEdgeFound;
    if (hole) {
        const double edgeS = g.GoreTable[static_cast<std::size_t>(g.LastPatternRow)].S;
        std::size_t k = 1;
        while (k + 1 < boundaries.size() && !(boundaries[k].s > edgeS))
            ++k;
        const Boundary& below = boundaries[k - 1];
        const Boundary& above = boundaries[k];
        Boundary edge = between(below, above, (edgeS - below.s) / divisor(above.s - below.s));
        edge.s = edgeS;
        edge.radius = (InchesPerFoot / 2) * in.ParachuteDiameter;
        loads.rows.insert(loads.rows.begin() + static_cast<std::ptrdiff_t>(k), row(edge));
        loads.holeEdgeRow = static_cast<int>(k);
        for (std::size_t i = k + 1; i < loads.rows.size(); ++i)
            loads.rows[i].beyondHoleEdge = true;
        // The parachute carries the crown's pressure over the hole; the ring
        // round the hole takes the tapes' pull towards the axis, N tapes on a
        // circle of 2 pi.
        const double d = InchesPerFoot * in.ParachuteDiameter;
        loads.parachuteUpLoad = finite(loads.crownPressure * Pi * d * d / 4);
        const LoadRow& e = loads.rows[k];
        loads.crownRingTension = finite(N * (e.tapeTension * std::fabs(std::sin(e.angle))) / (2 * Pi));
    }

    // Peaks from the mouth to the hole edge, or to the crown.
    const std::size_t last = hole ? static_cast<std::size_t>(loads.holeEdgeRow) : loads.rows.size() - 1;
    loads.tapeTensionAtMouth = loads.rows[0].tapeTension;
    loads.meridionalTensionAtMouth = loads.rows[0].meridionalTension;
    for (std::size_t i = 0; i <= last; ++i) {
        const LoadRow& r = loads.rows[i];
        if (i == 0 || r.tapeTension > loads.peakTapeTension) {
            loads.peakTapeTension = r.tapeTension;
            loads.peakTapeTensionHeight = r.height;
        }
        loads.peakLobeHoopTension = std::max(loads.peakLobeHoopTension, r.lobeHoopTension);
    }

    if (set.noTapes) {
        // Without tapes the fabric carries T / r across its width. A closed
        // crown takes it only down to the cap's radius, past the widest
        // point: the cap itself is a panel or a ring of its own.
        std::size_t end = last;
        std::optional<double> capTension;
        if (!hole) {
            loads.crownCapNeeded = true;
            const double cap = set.crownCapRadius;
            std::size_t widest = 0;
            for (std::size_t i = 0; i < boundaries.size(); ++i)
                if (boundaries[i].radius > boundaries[widest].radius)
                    widest = i;
            end = widest;
            if (boundaries[widest].radius > cap) {
                std::size_t k = widest + 1;
                while (boundaries[k].radius > cap) // the crown's radius is 0
                    ++k;
                end = k - 1;
                const Boundary& a = boundaries[k - 1];
                const Boundary& b = boundaries[k];
                const Boundary at = between(a, b, (a.radius - cap) / divisor(a.radius - b.radius));
                capTension = finite(at.tension / cap);
            }
        }
        std::optional<double> peak = capTension;
        for (std::size_t i = 0; i <= end; ++i) {
            const std::optional<double>& t = loads.rows[i].meridionalTension;
            if (t && (!peak || *t > *peak))
                peak = t;
        }
        loads.peakMeridionalTension = peak;
    }
    return loads;
}

LoadingChart ComputeLoadingChart(double volume, double envelopeWeight, double envelopeTemp,
                                 const EngineeringAir& air) {
    using runerror::finite;
    LoadingChart chart;
    chart.envelopeTemp = envelopeTemp;
    chart.cells.reserve(static_cast<std::size_t>(ChartTemperatures) * ChartAltitudes);
    for (int a = 0; a < ChartAltitudes; ++a) {
        for (int t = 0; t < ChartTemperatures; ++t) {
            ChartCell c;
            c.ambientC = ChartFirstAmbientC + t * ChartAmbientStepC;
            c.altitudeM = a * ChartAltitudeStepM;
            c.ambientF = FahrenheitFromCelsius(c.ambientC);
            c.altitudeFt = c.altitudeM / MetresPerFoot;
            // The calculator's own atmosphere and gas law: hot air at the
            // envelope's temperature, another gas at the ambient one.
            const double pressure = finite(AtmosphericPressure(c.altitudeFt));
            const double airDensity = GasDensity(pressure, AirMolecularWeight, c.ambientF);
            const double gasTemp = air.gas == LiftGas::HotAir ? envelopeTemp : c.ambientF;
            const double gasDensity = GasDensity(pressure, air.molecularWeight, gasTemp);
            c.specificLift = finite(airDensity - gasDensity);
            c.grossLift = finite(c.specificLift * volume);
            c.payload = finite(c.grossLift - envelopeWeight);
            chart.cells.push_back(c);
        }
    }
    return chart;
}

TemperatureNeeded EnvelopeTemperatureNeeded(double weight, double volume, const EngineeringAir& air,
                                            double maxTemperature) {
    using runerror::divisor;
    using runerror::finite;
    const double ambient = air.ambientTemp + RankineOffset; // deg R
    const double airDensity =
        finite(GasDensity(finite(AtmosphericPressure(air.altitude)), AirMolecularWeight, air.ambientTemp));
    // The share of the displaced air's weight the gas must leave: the gas
    // density is the air's times (1 - share).
    const double share = finite(weight / divisor(airDensity * volume));
    TemperatureNeeded needed;
    if (!(share < 1))
        return needed;
    double rankine = ambient / (1 - share);
    if (air.gas != LiftGas::HotAir)
        rankine = ambient * (air.molecularWeight / AirMolecularWeight) / (1 - share);
    needed.temperature = finite(rankine - RankineOffset);
    needed.pastFabricMaximum = *needed.temperature > maxTemperature;
    return needed;
}

FuelEstimate EstimateFuel(double surfaceAreaFt2, const EngineeringSettings& s, const EngineeringAir& air) {
    using runerror::divisor;
    using runerror::finite;
    const auto kelvin = [](double f) { return (f + RankineOffset) * 5 / 9; };
    const double S = surfaceAreaFt2 * SquareMetresPerSquareFoot; // m2
    const double Te = kelvin(s.meanTemperature);
    const double Ta = kelvin(air.ambientTemp);
    FuelEstimate f;
    f.convection = finite(s.heatTransfer * S * (Te - Ta));
    f.radiation = finite(s.emissivity * StefanBoltzmann * S * (std::pow(Te, 4.0) - std::pow(Ta, 4.0)));
    f.burnerPower = finite(f.convection + f.radiation);
    f.propaneKgPerHour = finite(f.burnerPower * SecondsPerHour / (PropaneHeatingValue * JoulesPerMegajoule));
    f.propaneLbPerHour = finite(f.propaneKgPerHour / KilogramsPerPound);
    if (s.fuel)
        f.flightTime = finite(*s.fuel / divisor(f.propaneLbPerHour));
    return f;
}

Engineering ComputeEngineering(const Calculation& calc, const EngineeringSettings& s,
                               const EngineeringAir& air) {
    using runerror::divisor;
    using runerror::finite;
    Engineering e;
    e.loads = ComputeLoads(calc, s);
    e.limit = LimitFactor(s);
    const Factor envelope = EnvelopeFactor(s);
    e.designLoadFactor = finite(e.limit.value * envelope.value);

    const EngineeringLoads& loads = e.loads;
    // Without tapes there is no tape to check.
    e.tape = check(loads.peakTapeTension, e.limit.value, envelope, s.noTapes ? std::nullopt : s.tapeStrength);
    std::optional<double> ratedFabric;
    if (s.fabricStrength)
        ratedFabric = finite(*s.fabricStrength * s.hotStrengthShare);
    const double fabricLoad = s.noTapes ? loads.peakMeridionalTension.value_or(0) : loads.peakLobeHoopTension;
    e.fabric = check(fabricLoad, e.limit.value, envelope, ratedFabric);
    if (s.cables) {
        // The payload hangs from the cables, each leaning at beta from the
        // vertical: by default along the mouth's angle to the load-line point.
        const double beta = s.cableAngle ? Radians(*s.cableAngle) : calc.solver.MouthAngle;
        const double perCable = finite(calc.inputs.PayloadWeight / divisor(*s.cables * std::cos(beta)));
        e.cable = check(perCable, e.limit.value, SuspensionFactor(s), s.cableStrength);
    }

    const double volume = calc.summary.EnvelopeVolume;
    const double envelopeWeight = calc.summary.EnvelopeWeight;
    e.grossLift = finite(calc.inputs.SpecificLift * LbPer1000Ft3PerLbPerIn3 * volume / 1000);
    e.chart = ComputeLoadingChart(volume, envelopeWeight, s.meanTemperature, air);
    e.maxChart = air.gas == LiftGas::HotAir
                     ? ComputeLoadingChart(volume, envelopeWeight, s.maxTemperature, air)
                     : e.chart;
    e.needed = EnvelopeTemperatureNeeded(finite(calc.inputs.PayloadWeight + envelopeWeight), volume, air,
                                         s.maxTemperature);
    if (s.grossWeight)
        e.neededAtGrossWeight = EnvelopeTemperatureNeeded(*s.grossWeight, volume, air, s.maxTemperature);
    if (air.gas == LiftGas::HotAir)
        e.fuel = EstimateFuel(calc.geometry.SurfaceArea, s, air);
    return e;
}
