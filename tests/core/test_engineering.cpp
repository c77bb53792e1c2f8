// The engineering figures of a solved envelope: the loads re-integrated from
// the converged attempt, the strength checks, the loading chart and its
// inverse, and the fuel estimate, on the shipped examples.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/base/numberformat.h"
#include "core/base/textnumber.h"
#include "core/engineering/engineering.h"
#include "core/files/designfile.h"
#include "core/lift/liftcalc.h"
#include "core/solver/solver.h"
#include "core/study/runrequest.h"

namespace {

// A shipped example, solved once without its files, with the conditions of
// its lift calculator.
struct Example {
    Calculation calc;
    EngineeringAir air;
};

const Example& example(const std::string& name) {
    static std::map<std::string, Example> solved;
    auto found = solved.find(name);
    if (found != solved.end())
        return found->second;
    const DesignReading reading = ReadDesignFile(std::string(GORECRAFT_EXAMPLES) + "/" + name + ".gorecraft");
    const DesignFile& design = std::get<DesignFile>(reading);
    PreparedRun run = std::get<PreparedRun>(PrepareRun(RequestFromDesign(design)));
    run.settings.WriteFiles = false;
    Example& e = solved[name];
    RunHooks hooks;
    std::atomic<bool> stop{false};
    hooks.solver.stopRequested = &stop;
    EXPECT_EQ(RunCalculation(e.calc, run.fields, run.settings, hooks).status, RunStatus::Completed) << name;
    e.air.ambientTemp = FieldValue(design.ambientTempText);
    e.air.altitude = FieldValue(design.altitudeText);
    e.air.gas = design.gas;
    e.air.molecularWeight = LiftGasRow(design.gas).molecularWeight;
    return e;
}

const char* const ConstantLiftExamples[] = {"reference-1800-lb", "helium-gas-balloon", "model-hot-air"};
const char* const AllExamples[] = {"reference-1800-lb", "helium-gas-balloon", "model-hot-air",
                                   "sport-two-person"};

// A variable-profile design whose last element crosses the axis (the sport
// example closes flat): 500 lb under a 15 ft mouth, 1.9 oz/yd2, 16 gores,
// air at 63 deg F and the envelope at 250 deg F at sea level.
const Calculation& variableCrossing() {
    static const Calculation calc = [] {
        LiftConditions lift;
        StoreLift(lift, CalcLift({"63", "250", "0", AirMolecularWeight}));
        lift.MolecularWeight = AirMolecularWeight;
        RunSettings settings{6, true, lift, "250", "63", std::nullopt};
        settings.WriteFiles = false;
        Calculation c;
        RunHooks hooks;
        std::atomic<bool> stop{false};
        hooks.solver.stopRequested = &stop;
        const FieldTexts fields = {"500", "15", "0", "1.9", "16", "12", "0.5", "20"};
        EXPECT_EQ(RunCalculation(c, fields, settings, hooks).status, RunStatus::Completed);
        return c;
    }();
    return calc;
}

// Every design the load tests walk: the examples, of both closures under
// constant lift, and both closures under the variable profile.
std::vector<std::pair<std::string, const Calculation*>> solvedDesigns() {
    std::vector<std::pair<std::string, const Calculation*>> designs;
    for (const char* name : AllExamples)
        designs.emplace_back(name, &example(name).calc);
    designs.emplace_back("variable-crossing", &variableCrossing());
    return designs;
}

int crownColumn(const Calculation& calc) { return static_cast<int>(calc.solver.ElementIndex); }

// The rows of the boundaries, the hole edge taken out.
std::vector<LoadRow> boundaryRows(const EngineeringLoads& loads) {
    std::vector<LoadRow> rows = loads.rows;
    if (loads.holeEdgeRow >= 0)
        rows.erase(rows.begin() + loads.holeEdgeRow);
    return rows;
}

double relative(double a, double b) { return std::fabs(a - b) / std::fabs(b); }

} // namespace

// Under a constant specific lift the solved envelope lifts the payload and
// its own fabric: the lift over the volume equals the two weights but for
// the discretisation (the crown closed within one element, the bands as
// frustums), which keeps it within 0.1 % at the examples' elements.
TEST(EngineeringLoads, LiftEqualsPayloadPlusEnvelopeWeightUnderConstantLift) {
    for (const char* name : ConstantLiftExamples) {
        const Calculation& calc = example(name).calc;
        const Engineering e = ComputeEngineering(calc, {}, example(name).air);
        const double weight = calc.inputs.PayloadWeight + calc.summary.EnvelopeWeight;
        EXPECT_LT(relative(e.grossLift, weight), 1e-3)
            << name << ": " << e.grossLift << " lb against " << weight;
    }
    // The reference envelope's 90,034 ft3 at 20 lb/1000 ft3 carry its 1800 lb
    // of payload in weightless fabric.
    const Engineering reference = ComputeEngineering(example("reference-1800-lb").calc, {}, {});
    EXPECT_EQ(numberformat::fixed2(reference.grossLift), "1800.68");
}

// The load table integrates the converged attempt again: its boundaries lie
// exactly where the solver put them, the crown is the table's, and the
// solver's table is what the run left.
TEST(EngineeringLoads, ReintegrationRepeatsTheSolvedMeridian) {
    for (const auto& [name, design] : solvedDesigns()) {
        const Calculation& calc = *design;
        const int n = crownColumn(calc);
        const double h = calc.solver.in.StepLength;
        const EngineeringLoads loads = ComputeLoads(calc, {});
        const std::vector<LoadRow> rows = boundaryRows(loads);
        ASSERT_EQ(rows.size(), static_cast<std::size_t>(n) + 1) << name;
        for (int i = 0; i < n; ++i) {
            const LoadRow& r = rows[static_cast<std::size_t>(i)];
            EXPECT_EQ(r.radius, calc.solver.Table.Get(StepRow::Radius, i)) << name << " boundary " << i;
            EXPECT_EQ(r.height, calc.solver.Table.Get(StepRow::Height, i)) << name << " boundary " << i;
            EXPECT_EQ(r.s, i * h) << name << " boundary " << i;
        }
        const LoadRow& crown = rows.back();
        EXPECT_EQ(crown.radius, 0) << name;
        EXPECT_EQ(crown.height, calc.solver.Table.Get(StepRow::Height, n)) << name;
        EXPECT_EQ(crown.s, (n - 1) * h + calc.solver.PartialLength) << name;
        EXPECT_FALSE(crown.meridionalTension) << name << ": T / r is unbounded on the axis";
        EXPECT_EQ(crown.lobeHoopTension, 0) << name;
    }
}

// Each boundary's tension is the solver's own end tension of the element
// below it, integrated here by hand from the same start; the tape carries
// 2 pi T over N; the crown repeats the last element's tension and angle.
TEST(EngineeringLoads, TapeTensionIsTheSolversTensionPerSeam) {
    for (const auto& [name, design] : solvedDesigns()) {
        const Calculation& calc = *design;
        const EngineeringLoads loads = ComputeLoads(calc, {});
        const std::vector<LoadRow> rows = boundaryRows(loads);
        const double N = calc.inputs.GoreCount;

        SolverState s;
        s.in = calc.solver.in;
        s.MouthAngle = calc.solver.MouthAngle;
        s.HeightEstimate = calc.solver.HeightEstimate;
        s.Table.Recreate(0);
        StartAttempt(s);
        EXPECT_EQ(rows[0].tension, s.StartTension) << name;
        bool ended = false; // the element just integrated closed the meridian
        for (std::size_t i = 1; i + 1 < rows.size(); ++i) {
            StepElement(s);
            EXPECT_EQ(rows[i].tension, s.EndTension) << name << " boundary " << i;
            EXPECT_EQ(rows[i].angle, s.EndAngle) << name << " boundary " << i;
            ended = s.EndAngle <= -Pi / 2 || s.EndRadius <= 0;
            s.StartRadius = s.EndRadius;
            s.StartHeight = s.EndHeight;
            s.StartTension = s.EndTension;
            s.StartAngle = s.EndAngle;
        }
        // The crown: closed flat at the end of the last element, or where
        // one more element crossed the axis.
        if (!ended)
            StepElement(s);
        EXPECT_EQ(rows.back().tension, s.EndTension) << name;
        EXPECT_EQ(rows.back().angle, s.EndAngle) << name;
        for (const LoadRow& r : rows)
            EXPECT_EQ(r.tapeTension, 2 * Pi * r.tension / N) << name;

        // The mouth carries the payload: every tape's vertical share, over
        // all N, is W.
        EXPECT_NEAR(N * loads.tapeTensionAtMouth * std::cos(calc.solver.MouthAngle),
                    calc.inputs.PayloadWeight, 1e-12 * calc.inputs.PayloadWeight)
            << name;
    }
    // Weightless fabric under pressure alone carries one tension from the
    // mouth to the crown; the element's chord steps move it by 1e-5 at most.
    const EngineeringLoads reference = ComputeLoads(example("reference-1800-lb").calc, {});
    for (const LoadRow& r : reference.rows)
        EXPECT_LT(relative(r.tapeTension, reference.tapeTensionAtMouth), 1e-4) << "at s = " << r.s;
}

// The pressure is the solver's own model. Under constant lift it is SL times
// the height over the mouth at every boundary and at the crown.
TEST(EngineeringLoads, PressureFollowsConstantLift) {
    for (const char* name : ConstantLiftExamples) {
        const Calculation& calc = example(name).calc;
        const EngineeringLoads loads = ComputeLoads(calc, {});
        const double SL = calc.solver.in.SpecificLift;
        const double zm = calc.solver.MouthHeight;
        EXPECT_EQ(loads.rows[0].pressure, 0) << name;
        for (const LoadRow& r : loads.rows)
            EXPECT_NEAR(r.pressure, SL * (r.height - zm), 1e-15) << name << " at s = " << r.s;
        EXPECT_EQ(loads.crownPressure, SL * (calc.solver.CrownHeight - zm)) << name;
        EXPECT_EQ(loads.crownPressure, loads.rows.back().pressure) << name;
    }
}

// Under the variable profile the pressure is what the solver accumulates
// element by element, and at the crown its share of the last element: the
// accumulation is repeated here from the same start, for a flat closure and
// for a last element that crosses the axis.
TEST(EngineeringLoads, PressureFollowsTheVariableProfile) {
    int crossings = 0;
    for (const Calculation* calc : {&example("sport-two-person").calc, &variableCrossing()}) {
        ASSERT_TRUE(calc->solver.in.VariableLift);
        const EngineeringLoads loads = ComputeLoads(*calc, {});
        const std::vector<LoadRow> rows = boundaryRows(loads);
        SolverState s;
        s.in = calc->solver.in;
        s.MouthAngle = calc->solver.MouthAngle;
        s.HeightEstimate = calc->solver.HeightEstimate;
        s.Table.Recreate(0);
        StartAttempt(s);
        EXPECT_EQ(rows[0].pressure, 0);
        bool ended = false;
        for (std::size_t i = 1; i + 1 < rows.size(); ++i) {
            StepElement(s);
            EXPECT_EQ(rows[i].pressure, s.PressureAccumulator) << "boundary " << i;
            EXPECT_GT(rows[i].pressure, rows[i - 1].pressure) << "boundary " << i;
            ended = s.EndAngle <= -Pi / 2 || s.EndRadius <= 0;
            s.StartRadius = s.EndRadius;
            s.StartHeight = s.EndHeight;
            s.StartTension = s.EndTension;
            s.StartAngle = s.EndAngle;
        }
        double crown = s.PressureAccumulator;
        if (!ended) {
            ++crossings;
            const double below = s.PressureAccumulator;
            StepElement(s);
            crown = (s.PressureAccumulator - below) * calc->solver.PartialLength / s.in.StepLength + below;
            EXPECT_LT(crown, s.PressureAccumulator);
        }
        EXPECT_EQ(loads.crownPressure, crown);
        EXPECT_EQ(rows.back().pressure, crown);
    }
    EXPECT_EQ(crossings, 1);
}

// The lobe between two tapes, worked by hand: 12 gores and a bulge of 45
// degrees give R = r sin 15 / sin 45 = r (sqrt 3 - 1) / 2; 16 gores and the
// default 30 degrees R = 2 r sin(pi/16).
TEST(EngineeringLoads, LobeHoopTensionWorkedByHand) {
    const struct {
        const char* example;
        double bulge;
        double share; // R / r
    } cases[] = {
        {"reference-1800-lb", 45, 0.36602540378443865},
        {"sport-two-person", 30, 0.39018064403225655},
    };
    for (const auto& c : cases) {
        EngineeringSettings s;
        s.bulgeAngle = c.bulge;
        const EngineeringLoads loads = ComputeLoads(example(c.example).calc, s);
        double peak = 0;
        for (const LoadRow& r : loads.rows) {
            EXPECT_NEAR(r.lobeHoopTension, r.pressure * r.radius * c.share, 1e-14 * r.pressure * r.radius)
                << c.example << " at s = " << r.s;
            if (!r.beyondHoleEdge)
                peak = std::max(peak, r.lobeHoopTension);
        }
        EXPECT_EQ(loads.peakLobeHoopTension, peak) << c.example;
    }
}

// The parachute of the sport envelope, worked by hand: its 12 ft hole is
// 144 in across, so the crown pressure acts on 5184 pi in2; the ring takes
// the tapes' horizontal pull, N x 2 pi T / N x |sin angle| / 2 pi = T |sin|.
TEST(EngineeringLoads, ParachuteAndHoleEdgeWorkedByHand) {
    const Calculation& calc = example("sport-two-person").calc;
    const EngineeringLoads loads = ComputeLoads(calc, {});
    ASSERT_TRUE(calc.geometry.HoleEdgeFound);
    ASSERT_GT(loads.holeEdgeRow, 0);
    const auto k = static_cast<std::size_t>(loads.holeEdgeRow);
    const LoadRow& edge = loads.rows[k];
    const LoadRow& below = loads.rows[k - 1];
    const LoadRow& above = loads.rows[k + 1];
    EXPECT_EQ(edge.s, calc.geometry.GoreTable[static_cast<std::size_t>(calc.geometry.LastPatternRow)].S);
    EXPECT_EQ(edge.radius, 72);
    EXPECT_LE(below.s, edge.s);
    EXPECT_LT(edge.s, above.s);
    const double f = (edge.s - below.s) / (above.s - below.s);
    EXPECT_NEAR(edge.height, below.height + (above.height - below.height) * f, 1e-9);
    EXPECT_NEAR(edge.tension, below.tension + (above.tension - below.tension) * f, 1e-9);
    EXPECT_NEAR(edge.pressure, below.pressure + (above.pressure - below.pressure) * f, 1e-15);
    for (std::size_t i = 0; i < loads.rows.size(); ++i)
        EXPECT_EQ(loads.rows[i].beyondHoleEdge, i > k) << "row " << i;

    ASSERT_TRUE(loads.parachuteUpLoad && loads.crownRingTension);
    EXPECT_NEAR(*loads.parachuteUpLoad, loads.crownPressure * 16286.016316209487, 1e-9);
    EXPECT_NEAR(*loads.crownRingTension, edge.tension * std::fabs(std::sin(edge.angle)), 1e-9);
    EXPECT_GT(*loads.crownRingTension, 0);

    // The tapes end at the hole edge: their peak is the edge's side of the
    // seam, though the fabric over the parachute carries more.
    double peak = 0, overAll = 0;
    for (std::size_t i = 0; i < loads.rows.size(); ++i) {
        overAll = std::max(overAll, loads.rows[i].tapeTension);
        if (i <= k)
            peak = std::max(peak, loads.rows[i].tapeTension);
    }
    EXPECT_EQ(loads.peakTapeTension, peak);
    EXPECT_LT(loads.peakTapeTension, overAll);
    EXPECT_EQ(ComputeLoads(example("reference-1800-lb").calc, {}).holeEdgeRow, -1);
}

// Without load tapes the fabric carries T / r: from an open mouth to the
// hole edge, or for a closed crown down to the cap's radius past the widest
// point, where the cap is left to a panel or ring of its own.
TEST(EngineeringLoads, FabricWithoutTapesEndsAtTheCrownCap) {
    const Calculation& model = example("model-hot-air").calc;
    EXPECT_FALSE(ComputeLoads(model, {}).peakMeridionalTension);
    for (const double cap : {2.0, 6.0, 12.0}) {
        EngineeringSettings s;
        s.noTapes = true;
        s.crownCapRadius = cap;
        const EngineeringLoads loads = ComputeLoads(model, s);
        EXPECT_TRUE(loads.crownCapNeeded);
        ASSERT_TRUE(loads.peakMeridionalTension);
        // By hand: the largest T / r of every boundary up to the cap, and
        // T at the cap over the cap's radius, T linear in r in between.
        std::size_t widest = 0;
        for (std::size_t i = 0; i < loads.rows.size(); ++i)
            if (loads.rows[i].radius > loads.rows[widest].radius)
                widest = i;
        std::size_t k = widest;
        while (loads.rows[k].radius > cap)
            ++k;
        const LoadRow& a = loads.rows[k - 1];
        const LoadRow& b = loads.rows[k];
        double peak = (a.tension + (b.tension - a.tension) * (a.radius - cap) / (a.radius - b.radius)) / cap;
        for (std::size_t i = 0; i < k; ++i)
            peak = std::max(peak, loads.rows[i].tension / loads.rows[i].radius);
        EXPECT_NEAR(*loads.peakMeridionalTension, peak, 1e-12 * peak) << "cap " << cap;
        // The model's tension rises towards the crown, so the peak is at the cap.
        EXPECT_GT(*loads.peakMeridionalTension, loads.rows[k - 1].tension / loads.rows[k - 1].radius);
    }
    // An open crown: to the hole edge, no cap.
    EngineeringSettings s;
    s.noTapes = true;
    const EngineeringLoads sport = ComputeLoads(example("sport-two-person").calc, s);
    EXPECT_FALSE(sport.crownCapNeeded);
    double peak = 0;
    for (int i = 0; i <= sport.holeEdgeRow; ++i)
        peak = std::max(peak, *sport.rows[static_cast<std::size_t>(i)].meridionalTension);
    EXPECT_EQ(*sport.peakMeridionalTension, peak);
    // A mouth of 0: T / r is unbounded there and counts nowhere.
    const EngineeringLoads reference = ComputeLoads(example("reference-1800-lb").calc, s);
    EXPECT_FALSE(reference.meridionalTensionAtMouth);
    EXPECT_TRUE(reference.peakMeridionalTension);
}

namespace {

// The specific lift of a chart cell as the lift calculator's own atmosphere
// and gas law give it, lb/ft3.
double calculatorLift(double ambientF, double altitudeFt, double gasTemp, double molecularWeight) {
    const double p = AtmosphericPressure(altitudeFt);
    return GasDensity(p, AirMolecularWeight, ambientF) - GasDensity(p, molecularWeight, gasTemp);
}

} // namespace

// The chart's grid: -10 to 35 C by 5 and 0 to 3000 m by 500, converted
// exactly, ambient varying fastest; each cell the calculator's specific lift
// times the volume, the payload that less the envelope's weight.
TEST(EngineeringChart, CellsAreTheCalculatorsLiftTimesVolume) {
    const struct {
        const char* name;
        LiftGas gas;
        double molecularWeight;
        bool hotAir;
    } gases[] = {
        {"HotAir", LiftGas::HotAir, AirMolecularWeight, true},
        {"Helium", LiftGas::Helium, 4.003, false},
    };
    const double V = 77000, envelope = 180;
    for (const auto& g : gases) {
        EngineeringAir air;
        air.gas = g.gas;
        air.molecularWeight = g.molecularWeight;
        const LoadingChart chart = ComputeLoadingChart(V, envelope, 212, air);
        ASSERT_EQ(chart.cells.size(), static_cast<std::size_t>(ChartTemperatures * ChartAltitudes));
        EXPECT_EQ(chart.envelopeTemp, 212);
        for (int a = 0; a < ChartAltitudes; ++a) {
            for (int t = 0; t < ChartTemperatures; ++t) {
                const ChartCell& c = chart.cells[static_cast<std::size_t>(a * ChartTemperatures + t)];
                EXPECT_EQ(c.ambientC, -10 + 5 * t);
                EXPECT_EQ(c.altitudeM, 500 * a);
                EXPECT_EQ(c.ambientF, c.ambientC * 9 / 5 + 32);
                EXPECT_EQ(c.altitudeFt, c.altitudeM / 0.3048);
                const double gasTemp = g.hotAir ? 212 : c.ambientF;
                const double lift = calculatorLift(c.ambientF, c.altitudeFt, gasTemp, g.molecularWeight);
                EXPECT_LT(relative(c.specificLift, lift), 1e-9) << g.name << " cell " << t << "," << a;
                EXPECT_LT(relative(c.grossLift, lift * V), 1e-9) << g.name << " cell " << t << "," << a;
                EXPECT_LT(relative(c.payload, lift * V - envelope), 1e-9)
                    << g.name << " cell " << t << "," << a;
            }
        }
    }
    // Two of the converted figures as the chart shows them.
    const LoadingChart chart = ComputeLoadingChart(V, envelope, 212, {});
    EXPECT_EQ(numberformat::fixed2(chart.cells[0].ambientF), "14.00");
    EXPECT_EQ(numberformat::fixed2(chart.cells[ChartTemperatures].altitudeFt), "1640.42");
    EXPECT_EQ(numberformat::fixed2(chart.cells[ChartTemperatures - 1].ambientF), "95.00");
}

// A run's charts: hot air at the mean and at the fabric's highest
// temperature; another gas at ambient in both.
TEST(EngineeringChart, RunChartsAtTheMeanAndMaximum) {
    EngineeringSettings s;
    s.meanTemperature = 200;
    s.maxTemperature = 240;
    const Example& sport = example("sport-two-person");
    const Engineering hot = ComputeEngineering(sport.calc, s, sport.air);
    EXPECT_EQ(hot.chart.envelopeTemp, 200);
    EXPECT_EQ(hot.maxChart.envelopeTemp, 240);
    EXPECT_GT(hot.maxChart.cells[0].grossLift, hot.chart.cells[0].grossLift);
    EXPECT_EQ(hot.chart.cells[0].grossLift - hot.chart.cells[0].payload, sport.calc.summary.EnvelopeWeight);
    const Example& helium = example("helium-gas-balloon");
    const Engineering gas = ComputeEngineering(helium.calc, s, helium.air);
    for (std::size_t i = 0; i < gas.chart.cells.size(); ++i)
        EXPECT_EQ(gas.chart.cells[i].grossLift, gas.maxChart.cells[i].grossLift);
    EXPECT_FALSE(gas.fuel);
    // The design's own lift: SL x volume.
    EXPECT_NEAR(hot.grossLift, 16.80 / 1000 * sport.calc.summary.EnvelopeVolume, 1e-9);
}

// The envelope temperature needed is the chart read backwards: the gross
// lift of any cell at 212 deg F needs 212 deg F there. Another gas lifts its
// chart's gross weight at the ambient temperature.
TEST(EngineeringChart, TemperatureNeededRoundTripsThroughTheChart) {
    const double V = 77000;
    for (const LiftGas gas : {LiftGas::HotAir, LiftGas::Helium}) {
        EngineeringAir air;
        air.gas = gas;
        air.molecularWeight = LiftGasRow(gas).molecularWeight;
        const LoadingChart chart = ComputeLoadingChart(V, 0, 212, air);
        for (const ChartCell& c : chart.cells) {
            EngineeringAir at = air;
            at.ambientTemp = c.ambientF;
            at.altitude = c.altitudeFt;
            const TemperatureNeeded needed = EnvelopeTemperatureNeeded(c.grossLift, V, at, 248);
            ASSERT_TRUE(needed.temperature);
            const double expected = gas == LiftGas::HotAir ? 212 : c.ambientF;
            EXPECT_LT(std::fabs(*needed.temperature - expected) / (expected + RankineOffset), 1e-9)
                << LiftGasName(gas) << " at " << c.ambientC << " C, " << c.altitudeM << " m";
            EXPECT_FALSE(needed.pastFabricMaximum);
        }
    }
    // Past the fabric's maximum, and past what the air can lift at all.
    EngineeringAir air;
    const double airWeight = GasDensity(AtmosphericPressure(0), AirMolecularWeight, 63) * V;
    const TemperatureNeeded hot = EnvelopeTemperatureNeeded(0.5 * airWeight, V, air, 248);
    ASSERT_TRUE(hot.temperature);
    EXPECT_NEAR(*hot.temperature, 2 * (63 + RankineOffset) - RankineOffset, 1e-9);
    EXPECT_TRUE(hot.pastFabricMaximum);
    EXPECT_FALSE(EnvelopeTemperatureNeeded(airWeight, V, air, 248).temperature);
    EXPECT_FALSE(EnvelopeTemperatureNeeded(2 * airWeight, V, air, 248).temperature);
}

// The run's own weights: payload and envelope, or the gross weight typed.
TEST(EngineeringChart, TemperatureNeededForTheRunsWeights) {
    const Example& sport = example("sport-two-person");
    EngineeringSettings s;
    EXPECT_FALSE(ComputeEngineering(sport.calc, s, sport.air).neededAtGrossWeight);
    s.grossWeight = 1400;
    const Engineering e = ComputeEngineering(sport.calc, s, sport.air);
    const double V = sport.calc.summary.EnvelopeVolume;
    const double W = sport.calc.inputs.PayloadWeight + sport.calc.summary.EnvelopeWeight;
    EXPECT_EQ(e.needed.temperature, EnvelopeTemperatureNeeded(W, V, sport.air, 248).temperature);
    ASSERT_TRUE(e.neededAtGrossWeight);
    EXPECT_EQ(e.neededAtGrossWeight->temperature,
              EnvelopeTemperatureNeeded(1400, V, sport.air, 248).temperature);
    EXPECT_GT(*e.neededAtGrossWeight->temperature, *e.needed.temperature);
}

// The factors each rule set gives, and what a custom factor replaces.
TEST(EngineeringStrength, FactorsOfEachRuleSet) {
    const struct {
        const char* name;
        StrengthRules rules;
        SuspensionKind suspension;
        double suspensionFactor;
        const char *limitSource, *envelopeSource, *suspensionSource;
    } cases[] = {
        {"FaaMetallic", StrengthRules::Faa, SuspensionKind::Metallic, 1.5, "14 CFR 31.23", "14 CFR 31.25(b)",
         "14 CFR 31.25(c)"},
        {"FaaFibrous", StrengthRules::Faa, SuspensionKind::Fibrous, 5, "14 CFR 31.23", "14 CFR 31.25(b)",
         "14 CFR 31.25(c)"},
        {"EasaMetallic", StrengthRules::Easa, SuspensionKind::Metallic, 1.5, "CS 31HB.23", "CS 31HB.25",
         "CS 31HB.25"},
        {"EasaFibrous", StrengthRules::Easa, SuspensionKind::Fibrous, 2.25, "CS 31HB.23", "CS 31HB.25",
         "CS 31HB.25"},
    };
    for (const auto& c : cases) {
        EngineeringSettings s;
        s.rules = c.rules;
        s.suspension = c.suspension;
        EXPECT_EQ(LimitFactor(s).value, 1.4) << c.name;
        EXPECT_EQ(LimitFactor(s).source, c.limitSource) << c.name;
        EXPECT_EQ(EnvelopeFactor(s).value, 5) << c.name;
        EXPECT_EQ(EnvelopeFactor(s).source, c.envelopeSource) << c.name;
        EXPECT_EQ(SuspensionFactor(s).value, c.suspensionFactor) << c.name;
        EXPECT_EQ(SuspensionFactor(s).source, c.suspensionSource) << c.name;
        s.limitFactor = 1.5;
        s.envelopeFactor = 6;
        s.suspensionFactor = 3;
        EXPECT_EQ(LimitFactor(s).value, 1.5) << c.name;
        EXPECT_EQ(EnvelopeFactor(s).value, 6) << c.name;
        EXPECT_EQ(SuspensionFactor(s).value, 3) << c.name;
        for (const Factor& f : {LimitFactor(s), EnvelopeFactor(s), SuspensionFactor(s)})
            EXPECT_EQ(f.source, "custom") << c.name;
    }
    EXPECT_STREQ(RulesName(StrengthRules::Faa), "14 CFR Part 31");
    EXPECT_STREQ(RulesName(StrengthRules::Easa), "EASA CS-31HB");
}

// Required strength is limit x safety x the largest static load; the part
// passes at a margin of 1 or more, by the raw figure.
TEST(EngineeringStrength, PassAndFailAroundAMarginOfOne) {
    const Example& sport = example("sport-two-person");
    EngineeringSettings s;
    s.cables = 4;
    s.cableAngle = 10;
    s.hotStrengthShare = 0.8;
    const Engineering base = ComputeEngineering(sport.calc, s, sport.air);
    EXPECT_EQ(base.designLoadFactor, 1.4 * 5);
    EXPECT_EQ(base.tape.required, 1.4 * 5 * base.loads.peakTapeTension);
    EXPECT_EQ(base.fabric.required, 1.4 * 5 * base.loads.peakLobeHoopTension);
    ASSERT_TRUE(base.cable);
    EXPECT_NEAR(base.cable->staticLoad, 900 / (4 * std::cos(10 * Pi / 180)), 1e-9);
    EXPECT_EQ(base.cable->required, 1.4 * 1.5 * base.cable->staticLoad);
    EXPECT_EQ(base.cable->safety.source, "14 CFR 31.25(c)");
    for (const StrengthCheck& c : {base.tape, base.fabric, *base.cable}) {
        EXPECT_FALSE(c.rated);
        EXPECT_FALSE(c.margin);
        EXPECT_FALSE(c.pass);
    }

    const struct {
        const char* name;
        double scale; // rated over required
        bool pass;
    } rows[] = {
        {"JustAbove", 1 + 1e-9, true},
        {"Exactly", 1, true},
        {"JustBelow", 1 - 1e-9, false},
        {"Half", 0.5, false},
    };
    for (const auto& row : rows) {
        EngineeringSettings rated = s;
        rated.tapeStrength = base.tape.required * row.scale;
        rated.fabricStrength = base.fabric.required * row.scale / rated.hotStrengthShare;
        rated.cableStrength = base.cable->required * row.scale;
        const Engineering e = ComputeEngineering(sport.calc, rated, sport.air);
        for (const StrengthCheck& c : {e.tape, e.fabric, *e.cable}) {
            ASSERT_TRUE(c.margin) << row.name;
            EXPECT_NEAR(*c.margin, row.scale, 1e-12) << row.name;
            EXPECT_EQ(c.pass, *c.margin >= 1) << row.name;
        }
        EXPECT_EQ(e.tape.pass, row.pass) << row.name;
        EXPECT_EQ(e.cable->pass, row.pass) << row.name;
        EXPECT_EQ(*e.fabric.rated, *rated.fabricStrength * 0.8) << row.name;
    }

    // Without tapes the fabric carries T / r and no tape is checked; the
    // cables lean along the mouth's angle unless told otherwise.
    EngineeringSettings tapeless = s;
    tapeless.noTapes = true;
    tapeless.tapeStrength = 1000;
    tapeless.cableAngle.reset();
    const Engineering e = ComputeEngineering(sport.calc, tapeless, sport.air);
    EXPECT_FALSE(e.tape.rated);
    EXPECT_EQ(e.fabric.staticLoad, *e.loads.peakMeridionalTension);
    EXPECT_NEAR(e.cable->staticLoad, 900 / (4 * std::cos(sport.calc.solver.MouthAngle)), 1e-9);
}

// The fuel estimate worked by hand for 1000 ft2 (92.90304 m2) at 212 deg F
// inside 63 deg F air, h = 4 W/m2K, emissivity 0.6: 373.1667 K against
// 290.3889 K.
TEST(EngineeringFuel, EstimateWorkedByHand) {
    EngineeringSettings s;
    s.fuel = 100;
    const FuelEstimate f = EstimateFuel(1000, s, {});
    const struct {
        const char* name;
        double value, expected;
    } figures[] = {
        {"Convection", f.convection, 30761.2288},
        {"Radiation", f.radiation, 38816.38676637356},
        {"BurnerPower", f.burnerPower, 69577.61556637356},
        {"KgPerHour", f.propaneKgPerHour, 5.404086645931927},
        {"LbPerHour", f.propaneLbPerHour, 11.913971670052401},
        {"FlightTime", *f.flightTime, 8.393506613026902},
    };
    for (const auto& c : figures)
        EXPECT_LT(relative(c.value, c.expected), 1e-12) << c.name << ": " << c.value;
    EXPECT_FALSE(EstimateFuel(1000, {}, {}).flightTime);
    s.emissivity = 0;
    EXPECT_EQ(EstimateFuel(1000, s, {}).radiation, 0);
}

// Every setting that cannot be used is named; a NaN fails every test.
TEST(EngineeringSettingsCheck, UnusableSettingsAreNamed) {
    using S = EngineeringSettings;
    const struct {
        const char* name;
        void (*change)(S&);
        const char* message;
    } cases[] = {
        {"BulgeZero", [](S& s) { s.bulgeAngle = 0; },
         "Bulge Angle must be more than 0 and less than 90 degrees"},
        {"BulgeNinety", [](S& s) { s.bulgeAngle = 90; },
         "Bulge Angle must be more than 0 and less than 90 degrees"},
        {"BulgeNaN", [](S& s) { s.bulgeAngle = std::numeric_limits<double>::quiet_NaN(); },
         "Bulge Angle must be more than 0 and less than 90 degrees"},
        {"LimitNegative", [](S& s) { s.limitFactor = -1.4; }, "Limit Load Factor must be a positive number"},
        {"EnvelopeZero", [](S& s) { s.envelopeFactor = 0; },
         "Envelope Safety Factor must be a positive number"},
        {"SuspensionNaN", [](S& s) { s.suspensionFactor = std::numeric_limits<double>::quiet_NaN(); },
         "Suspension Safety Factor must be a positive number"},
        {"TapeNegative", [](S& s) { s.tapeStrength = -100; }, "Tape Strength must be a positive number"},
        {"TapeInfinite", [](S& s) { s.tapeStrength = std::numeric_limits<double>::infinity(); },
         "Tape Strength must be a positive number"},
        {"FabricZero", [](S& s) { s.fabricStrength = 0; }, "Fabric Strength must be a positive number"},
        {"ShareZero", [](S& s) { s.hotStrengthShare = 0; },
         "Hot Strength Share must be more than 0 and at most 100 per cent"},
        {"ShareAboveAll", [](S& s) { s.hotStrengthShare = 1.01; },
         "Hot Strength Share must be more than 0 and at most 100 per cent"},
        {"CablesZero", [](S& s) { s.cables = 0; }, "Number of Cables must be a whole number of at least 1"},
        {"CableNegative", [](S& s) { s.cableStrength = -1; }, "Cable Strength must be a positive number"},
        {"CableAngleNinety", [](S& s) { s.cableAngle = 90; },
         "Cable Angle must be from 0 to less than 90 degrees"},
        {"CableAngleNegative", [](S& s) { s.cableAngle = -1; },
         "Cable Angle must be from 0 to less than 90 degrees"},
        {"CapZero", [](S& s) { s.crownCapRadius = 0; }, "Crown Cap Radius must be a positive number"},
        {"MeanAtAbsoluteZero", [](S& s) { s.meanTemperature = -459.7; },
         "Mean Temperature must be above -459.7 deg F"},
        {"MaxNaN", [](S& s) { s.maxTemperature = std::numeric_limits<double>::quiet_NaN(); },
         "Maximum Temperature must be above -459.7 deg F"},
        {"GrossZero", [](S& s) { s.grossWeight = 0; }, "Gross Weight must be a positive number"},
        {"HeatNegative", [](S& s) { s.heatTransfer = -1; }, "Heat Transfer Coefficient must not be negative"},
        {"EmissivityAboveOne", [](S& s) { s.emissivity = 1.1; }, "Emissivity must be from 0 to 1"},
        {"EmissivityNegative", [](S& s) { s.emissivity = -0.1; }, "Emissivity must be from 0 to 1"},
        {"FuelNegative", [](S& s) { s.fuel = -1; }, "Fuel must not be negative"},
    };
    for (const auto& c : cases) {
        S s;
        c.change(s);
        EXPECT_EQ(EngineeringSettingsProblem(s), c.message) << c.name;
    }
    // The defaults, and the edges that are allowed.
    EXPECT_FALSE(EngineeringSettingsProblem({}));
    S edges;
    edges.hotStrengthShare = 1;
    edges.cableAngle = 0;
    edges.emissivity = 1;
    edges.fuel = 0;
    edges.heatTransfer = 0;
    edges.cables = 1;
    EXPECT_FALSE(EngineeringSettingsProblem(edges));
    // The first setting in the window's order is named.
    S two;
    two.fuel = -1;
    two.limitFactor = 0;
    const auto problem = FindEngineeringProblem(two);
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->setting, EngineeringSetting::LimitFactor);
}
