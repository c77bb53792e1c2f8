#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <optional>
#include <vector>

#include "core/lift/gaslaw.h"
#include "core/solver/elementpressure.h"
#include "core/solver/solver.h"

namespace {

constexpr double Deg = Pi / 180;

// Air at 63 deg F at sea level, as the lift calculator leaves it.
LiftConditions seaLevelAir() {
    LiftConditions lift;
    lift.AtmosPressure = 14.695833;
    lift.MolecularWeight = AirMolecularWeight;
    lift.AtmosDensity = GasDensity(14.695833, AirMolecularWeight, 63);
    lift.AmbientTemp = 63;
    lift.EnvelopeTemp = 250;
    return lift;
}

SolverState design(double payload, double mouth, double material, double liftPer1000, double step) {
    SolverState s;
    s.in.PayloadWeight = payload;
    s.in.MouthDiameter = mouth;
    s.in.MaterialWeight = material / OzPerYd2PerLbPerIn2;
    s.in.SpecificLift = liftPer1000 / LbPer1000Ft3PerLbPerIn3;
    s.in.StepLength = step;
    s.Table.Recreate(1000);
    return s;
}

// Records what a solve does through its hooks.
struct Recorder {
    SolverState* s = nullptr;
    std::vector<double> attemptAngles; // degrees
    std::vector<double> heightEstimates;
    std::vector<long> pausesBefore; // pauses (stop checks) before each attempt started
    long pauses = 0;
    long stopAfter = -1;           // pauses
    std::size_t stopAtAttempt = 0; // asks for the stop as that attempt starts, from 1
    std::atomic<bool> stop{false};

    SolverHooks hooks() {
        SolverHooks h;
        h.context = this;
        h.stopRequested = &stop;
        h.attemptStarted = [](void* p) {
            auto* r = static_cast<Recorder*>(p);
            r->attemptAngles.push_back(r->s->MouthAngle / Pi * 180);
            r->heightEstimates.push_back(r->s->HeightEstimate);
            r->pausesBefore.push_back(r->pauses);
            if (r->attemptAngles.size() == r->stopAtAttempt)
                r->stop = true;
        };
        h.letEventsRun = [](void* p) {
            auto* r = static_cast<Recorder*>(p);
            if (++r->pauses == r->stopAfter)
                r->stop = true;
        };
        return h;
    }
    // Pauses made during each attempt.
    std::vector<long> pausesPerAttempt() const {
        std::vector<long> out;
        for (std::size_t i = 0; i < pausesBefore.size(); ++i)
            out.push_back((i + 1 < pausesBefore.size() ? pausesBefore[i + 1] : pauses) - pausesBefore[i]);
        return out;
    }
};

// The mouth angles of the first attempts, in degrees. They go to radians and
// back, so allow a few units in the last place.
void expectFirstAttempts(const Recorder& rec, const std::vector<double>& expected) {
    ASSERT_GE(rec.attemptAngles.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(rec.attemptAngles[i], expected[i], 1e-12) << "attempt " << i + 1;
}

int errorOf(auto&& f) {
    try {
        f();
    } catch (const RunError& e) {
        return e.number();
    }
    return 0;
}

} // namespace

TEST(StepElement, WorkedExampleConstantLift) {
    SolverState s = design(1800, 10, 2.5, 20, 6);
    const double theta = 50.0 / 180 * Pi;
    s.MouthAngle = theta;
    StartAttempt(s);
    EXPECT_EQ(s.StartRadius, 60);
    EXPECT_EQ(s.StartHeight, s.MouthHeight);
    EXPECT_EQ(s.StartAngle, theta);
    EXPECT_NEAR(s.MouthHeight, 50.34598, 5e-6);
    EXPECT_NEAR(s.StartTension, 445.6820, 5e-5);

    StepElement(s);
    // The figures are given to five significant decimals.
    EXPECT_NEAR(s.CentroidFraction, 0.49385, 5e-6);
    EXPECT_NEAR(s.ElementAngle / Deg, 49.99727, 5e-6);
    EXPECT_NEAR(s.EndAngle / Deg, 49.99448, 5e-6);
    EXPECT_NEAR(s.EndTension, 445.7110, 5e-5);
    EXPECT_NEAR(s.EndRadius, 64.59608, 5e-6);
    EXPECT_NEAR(s.EndHeight, 54.20292, 5e-6);
    // The step leaves the start values alone.
    EXPECT_EQ(s.StartRadius, 60);
    EXPECT_EQ(s.StartAngle, theta);
}

TEST(StepElement, WithoutMaterialAndAtTheAxis) {
    // Mouth diameter 0: the first element starts on the axis, k = 1/3.
    SolverState s = design(1800, 0, 0, 20, 6);
    s.MouthAngle = 50 * Deg;
    StartAttempt(s);
    StepElement(s);
    EXPECT_DOUBLE_EQ(s.CentroidFraction, 1.0 / 3);
    EXPECT_GT(s.ElementAngle, 0);
}

TEST(StepElement, ArithmeticFaultsEndTheStepWithTheirNumber) {
    struct Case {
        const char* name;
        double r, theta, T;
        int error;
    };
    const Case cases[] = {
        // r / h + sin g / 2 = 0 in the centroid fraction.
        {"centroid_divisor_zero", 0, 0, 100, 11},
        // No tension: the chord's moment balance divides by it.
        {"zero_tension", 60, 0.5, 0, 11},
        // A pressure far beyond what the tension can hold: b*b > a*a + 1.
        {"no_balancing_chord", 600, 0.2, 1e-6, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SolverState s = design(1800, 100, 0, 20000, 6);
        s.StartRadius = c.r;
        s.StartHeight = 500;
        s.StartAngle = c.theta;
        s.StartTension = c.T;
        EXPECT_EQ(errorOf([&] { StepElement(s); }), c.error);
    }
}

TEST(ElementPressure, ConstantLiftMeasuresFromTheMouth) {
    SolverState s = design(1800, 10, 0, 20, 6);
    s.MouthHeight = 50;
    s.StartHeight = 50;
    s.CentroidFraction = 0.4;
    const double p = ElementPressure(s, 0.3, true);
    EXPECT_DOUBLE_EQ(p, s.in.SpecificLift * ((1 - 0.4) * 6 * std::cos(0.3)));
    EXPECT_EQ(s.PressureAccumulator, 0); // the constant model keeps no sum
}

TEST(ElementPressure, VariableProfileAtMouthAndCrown) {
    // With k = 1 the centroid sits at the element's upper end, so the height
    // fraction is (z - zm) / (estimate - zm), and a unit step straight up
    // advances the accumulator by exactly the local specific lift.
    struct Case {
        const char* name;
        double height;      // z - zm
        double liftPer1000; // local specific lift, lb/1000 ft3
    };
    // 143.41 deg F at the mouth (f = 0), 250.0935 deg F at and above the crown.
    const Case cases[] = {{"mouth", 0, 10.119}, {"crown", 5, 20.006}, {"above_crown", 50, 20.006}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SolverState s = design(1800, 0, 0, 20, 1);
        s.in.VariableLift = true;
        s.in.Lift = seaLevelAir();
        s.MouthHeight = 0;
        s.HeightEstimate = 5;
        s.StartHeight = c.height;
        s.CentroidFraction = 1;

        const double predictor = ElementPressure(s, 0, false);
        EXPECT_EQ(predictor, 0);
        EXPECT_EQ(s.PressureAccumulator, 0); // the predictor never advances the sum
        ElementPressure(s, 0, true);
        // Figures given to three decimals.
        EXPECT_NEAR(s.PressureAccumulator * 1728000, c.liftPer1000, 5e-4);
    }
}

TEST(ElementPressure, AssumedCrownAtTheMouthIsADivisionByZero) {
    SolverState s = design(1800, 0, 0, 20, 1);
    s.in.VariableLift = true;
    s.in.Lift = seaLevelAir();
    s.HeightEstimate = s.MouthHeight = 30;
    EXPECT_EQ(errorOf([&] { ElementPressure(s, 0, false); }), 11);
}

// The two strict edges of the closure test. The tolerance is written out
// here rather than read from the solver, so that moving it fails the test.
TEST(Closes, StrictEdgesOfTheAngleAndTheRadius) {
    constexpr double Tolerance = 0.0001;
    const double h = 6;
    const double horizontal = -Pi / 2;
    auto within = [&](double angle) { return std::fabs(angle + Pi / 2) < Tolerance; };
    // The two neighbouring doubles on one side of horizontal where the
    // distance to it reaches the tolerance.
    struct Edge {
        double inside, outside;
    };
    auto edgeToward = [&](double side) {
        double inside = horizontal + side * Tolerance;
        while (!within(inside))
            inside = std::nextafter(inside, horizontal);
        double outside = std::nextafter(inside, side * 4);
        while (within(outside)) {
            inside = outside;
            outside = std::nextafter(outside, side * 4);
        }
        return Edge{inside, outside};
    };
    const Edge shortOf = edgeToward(+1); // still turning toward horizontal
    const Edge past = edgeToward(-1);    // turned past it
    const double nan = std::nan("");
    struct Case {
        const char* name;
        double radius, angle;
        bool closes;
    };
    const Case cases[] = {
        {"angle_just_inside_short_of_horizontal", 1, shortOf.inside, true},
        {"angle_just_outside_short_of_horizontal", 1, shortOf.outside, false},
        {"angle_just_inside_past_horizontal", 1, past.inside, true},
        {"angle_just_outside_past_horizontal", 1, past.outside, false},
        {"radius_just_under_one_element", std::nextafter(h, 0.0), horizontal, true},
        {"radius_exactly_one_element", h, horizontal, false},
        {"radius_across_the_axis", -1, horizontal, true},
        {"radius_nan", nan, horizontal, false},
        {"angle_nan", 1, nan, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Closes(c.radius, c.angle, h), c.closes);
    }
}

TEST(SolveShape, ReferenceDesignAttemptsAndClosure) {
    SolverState s = design(1800, 0, 0, 20, 6);
    Recorder rec;
    rec.s = &s;
    ASSERT_FALSE(SolveEnvelope(s, rec.hooks()));

    ASSERT_EQ(rec.attemptAngles.size(), 8u);
    expectFirstAttempts(rec, {50, 52, 51, 50.5, 50.25, 50.125, 50.1875, 50.15625});
    EXPECT_EQ(s.ElementIndex, 179);
    // Closed flat: the last element ended 4.644 in from the axis.
    EXPECT_NEAR(s.PartialLength, 4.644, 5e-4);
    EXPECT_NEAR(s.CrownHeight, 690.585, 5e-4);
    EXPECT_EQ(s.Table.Get(StepRow::Radius, 179), 0);
    EXPECT_EQ(s.Table.Get(StepRow::Height, 179), s.Table.Get(StepRow::Height, 178));
    EXPECT_NEAR(s.Table.Get(StepRow::Radius, 178), s.PartialLength, 1e-12);
    // Mouth diameter 0: the mouth and the load-line point coincide.
    EXPECT_EQ(s.Table.Get(StepRow::Radius, 0), 0);
    EXPECT_EQ(s.Table.Get(StepRow::Height, 0), 0);
    EXPECT_EQ(s.Table.HighestColumn(), 1000);
}

TEST(SolveShape, FirstReversalStartsTheHalving) {
    // 1800 lb under a 10 ft mouth misses -1, -1, +1: 2 degrees a step until
    // the sign reverses, and that attempt already halves the step.
    SolverState s = design(1800, 10, 0, 20, 6);
    Recorder rec;
    rec.s = &s;
    ASSERT_FALSE(SolveEnvelope(s, rec.hooks()));
    expectFirstAttempts(rec, {50, 48, 46, 47, 46.5, 46.75, 46.875, 46.8125});
    // Everything after the first reversal moves the angle by less than 2 degrees.
    for (std::size_t i = 3; i < rec.attemptAngles.size(); ++i)
        EXPECT_LT(std::fabs(rec.attemptAngles[i] - 46), 2);
}

TEST(SolveShape, LastElementCrossingTheAxisIsTheCrown) {
    SolverState s = design(500, 0, 0, 20, 6);
    ASSERT_FALSE(SolveEnvelope(s, {}));
    const int n = static_cast<int>(s.ElementIndex);
    // r' <= 0: the crown is the last element's own column, at the height where
    // it meets the axis.
    EXPECT_LE(s.EndRadius, 0);
    EXPECT_DOUBLE_EQ(s.PartialLength, 6 + s.EndRadius);
    EXPECT_EQ(s.Table.Get(StepRow::Radius, n), 0);
    EXPECT_DOUBLE_EQ(s.Table.Get(StepRow::Height, n),
                     (s.EndHeight - s.StartHeight) * s.PartialLength / 6 + s.StartHeight);
    EXPECT_EQ(s.Table.Get(StepRow::Height, n - 1), s.StartHeight);
    EXPECT_NE(s.Table.Get(StepRow::Height, n), s.EndHeight);
}

TEST(SolveShape, TableDoublesAndKeepsItsColumns) {
    // About 1074 elements at 1 in: the table grows once, to 2000 columns.
    SolverState s = design(1800, 0, 0, 20, 1);
    ASSERT_FALSE(SolveEnvelope(s, {}));
    EXPECT_GT(s.ElementIndex, 1000);
    EXPECT_EQ(s.Table.HighestColumn(), 2000);
    for (int i = 1; i < s.ElementIndex; ++i)
        ASSERT_GT(s.Table.Get(StepRow::Height, i), s.Table.Get(StepRow::Height, i - 1)) << "column " << i;
    EXPECT_NEAR(s.CrownHeight, 690.6, 1.0); // the same envelope, finer elements
}

TEST(SolveShape, ColumnIndexPast32000IsAnOverflow) {
    // About 35,800 elements an attempt at 0.03 in.
    SolverState s = design(1800, 0, 0, 20, 0.03);
    EXPECT_EQ(errorOf([&] { static_cast<void>(SolveEnvelope(s, {})); }), 6);
    EXPECT_EQ(s.ElementIndex, 32000);
    EXPECT_EQ(s.Table.HighestColumn(), 32000);
}

// The two designs whose search freezes: a miss stops moving the mouth angle.
struct FrozenCase {
    const char* name;
    double payload, mouth, material;
    std::size_t attempts;
    double settledDegrees; // within 0.005, as the message shows it
    int sign;
    double endRadius; // in, within 0.005
    long lastAttemptElements;
};

const FrozenCase FrozenDesigns[] = {
    // The mouth angle is driven towards 0 until the halved step no longer
    // moves it.
    {"wide_mouth_light_payload", 100, 40, 0, 123, 0, -1, 41.41, 48},
    // Fabric far heavier than the payload: attempts that reach the axis take
    // turns with attempts that turn past the horizontal at their first
    // element, at the mouth rim; the search settles on one of the latter.
    {"heavy_fabric_first_element", 1, 14, 300, 55, 61.92, -1, 83.52, 1},
};

TEST(SolveShape, FrozenSearchEndsWithoutConvergence) {
    for (const FrozenCase& c : FrozenDesigns) {
        SCOPED_TRACE(c.name);
        SolverState s = design(c.payload, c.mouth, c.material, 20, 6);
        Recorder rec;
        rec.s = &s;
        const std::optional<NoConvergence> frozen = SolveEnvelope(s, rec.hooks());
        ASSERT_TRUE(frozen.has_value());
        EXPECT_EQ(rec.attemptAngles.size(), c.attempts);
        // Settled: the last attempt's angle, unchanged by its miss.
        EXPECT_EQ(frozen->MouthAngle, s.MouthAngle);
        EXPECT_EQ(frozen->MouthAngle / Pi * 180, rec.attemptAngles.back());
        EXPECT_NEAR(frozen->MouthAngle / Pi * 180, c.settledDegrees, 0.005);
        EXPECT_EQ(frozen->ClosureSign, c.sign);
        EXPECT_EQ(frozen->EndRadius, s.EndRadius);
        EXPECT_EQ(frozen->EndAngle, s.EndAngle);
        EXPECT_NEAR(frozen->EndRadius, c.endRadius, 0.005);
        EXPECT_EQ(s.ElementIndex, c.lastAttemptElements);
    }
}

TEST(SolveShape, StopIsCheckedAtTheStartOfEveryAttempt) {
    struct Case {
        const char* name;
        double payload, mouth, material;
    };
    // About one attempt in three of the heavy-fabric design, its last one
    // included, ends at its first element: no pause falls between elements.
    const Case cases[] = {{"reference", 1800, 0, 0}, {"heavy_fabric_first_element", 1, 14, 300}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SolverState s = design(c.payload, c.mouth, c.material, 20, 6);
        Recorder rec;
        rec.s = &s;
        static_cast<void>(SolveEnvelope(s, rec.hooks()));
        const std::vector<long> pauses = rec.pausesPerAttempt();
        ASSERT_FALSE(pauses.empty());
        for (std::size_t i = 0; i < pauses.size(); ++i)
            EXPECT_GE(pauses[i], 1) << "attempt " << i + 1;

        // A stop asked for as an attempt starts ends the run before its first
        // element.
        const std::size_t last = pauses.size();
        SolverState stopped = design(c.payload, c.mouth, c.material, 20, 6);
        Recorder stopping;
        stopping.s = &stopped;
        stopping.stopAtAttempt = last;
        EXPECT_EQ(errorOf([&] { static_cast<void>(SolveEnvelope(stopped, stopping.hooks())); }), 32767);
        EXPECT_EQ(stopping.attemptAngles.size(), last);
        EXPECT_EQ(stopping.pauses, rec.pausesBefore.back() + 1);
    }
}

TEST(SolveShape, StopDuringASearchEndsItAfterThatElement) {
    // 100 lb under a 40 ft mouth takes about 7,200 pauses to freeze.
    SolverState s = design(100, 40, 0, 20, 6);
    Recorder rec;
    rec.s = &s;
    rec.stopAfter = 1000;
    EXPECT_EQ(errorOf([&] { static_cast<void>(SolveEnvelope(s, rec.hooks())); }), 32767);
    // Honoured right after the element during which it was asked for.
    EXPECT_EQ(rec.pauses, 1000);
    EXPECT_GT(rec.attemptAngles.size(), 10u);
}

TEST(SolveEnvelope, VariableProfileIteratesOnCrownHeight) {
    SolverState s = design(1800, 0, 0, 20, 6);
    s.in.VariableLift = true;
    s.in.Lift = seaLevelAir();
    Recorder rec;
    rec.s = &s;
    ASSERT_FALSE(SolveEnvelope(s, rec.hooks()));

    ASSERT_FALSE(rec.heightEstimates.empty());
    EXPECT_EQ(rec.heightEstimates.front(), 690.59);
    // Every repetition starts again at 50 degrees and assumes the previous
    // search's crown; the last one agrees within 1 in.
    std::vector<double> searchEstimates;
    for (std::size_t i = 0; i < rec.attemptAngles.size(); ++i)
        if (rec.attemptAngles[i] == 50)
            searchEstimates.push_back(rec.heightEstimates[i]);
    EXPECT_GE(searchEstimates.size(), 2u);
    EXPECT_LT(std::fabs(s.HeightEstimate - s.CrownHeight), 1);
    EXPECT_EQ(s.HeightEstimate, searchEstimates.back());
}
