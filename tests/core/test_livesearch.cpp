#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <vector>

#include "core/drawing/livesearch.h"
#include "support/testsupport.h"

// Real runs followed the way the drawings window follows them: started as the
// solve begins, told of every attempt, refreshed from the solver's pauses in
// place of the window's timer.

namespace {

// Runs a design with a LiveSearch on its hooks and records, for every
// attempt that ended, what the solver held when the next one started.
struct Follower {
    struct Ended {
        Point2 mouth; // the attempt's column 0
        Point2 end;   // where its last element ended
        double endAngle;
    };

    LiveSearch live;
    Calculation calc;
    long refreshEvery = 1; // pauses between refreshes; 0 for none
    int stopAtAttempt = 0; // asks for the stop as that attempt starts
    long pauses = 0;
    int refreshed = 0; // refreshes that took up the attempt in progress
    int attempts = 0;
    Point2 mouth;
    std::vector<Ended> ended;
    std::atomic<bool> stop{false};

    RunOutcome run(const FieldTexts& fields, bool variableLift = false) {
        ScratchDirectory scratch;
        RunSettings settings;
        settings.VariableLift = variableLift;
        if (variableLift) {
            settings.Lift.AtmosPressure = 14.695833;
            settings.Lift.MolecularWeight = 28.966;
            settings.Lift.AtmosDensity = 14.695833 * 28.966 / 10.73 / (63 + 459.7);
            settings.EnvelopeTempText = "250";
            settings.AmbientTempText = "63";
        }
        RunHooks hooks;
        hooks.context = this;
        hooks.enterBusy = [](void* p) {
            auto* f = static_cast<Follower*>(p);
            f->live.start(f->calc.solver);
        };
        hooks.solver.context = this;
        hooks.solver.stopRequested = &stop;
        hooks.solver.attemptStarted = [](void* p) {
            auto* f = static_cast<Follower*>(p);
            const SolverState& s = f->calc.solver;
            if (f->attempts > 0)
                f->ended.push_back({f->mouth, {s.EndRadius, s.EndHeight}, s.EndAngle});
            f->mouth = {s.Table.Get(StepRow::Radius, 0), s.Table.Get(StepRow::Height, 0)};
            if (++f->attempts == f->stopAtAttempt)
                f->stop = true;
            f->live.attemptStarted(s);
        };
        hooks.solver.letEventsRun = [](void* p) {
            auto* f = static_cast<Follower*>(p);
            if (f->refreshEvery > 0 && ++f->pauses % f->refreshEvery == 0 && f->live.refresh())
                ++f->refreshed;
        };
        const RunOutcome outcome = RunCalculation(calc, fields, settings, hooks);
        live.end(outcome, calc.solver);
        return outcome;
    }
};

bool within(const Bounds& b, Point2 p) {
    return p.x >= b.minX && p.x <= b.maxX && p.y >= b.minY && p.y <= b.maxY;
}

void expectDrawnWithinBounds(const LiveSearch& live) {
    std::vector<const std::vector<Point2>*> traces{&live.current()};
    for (const auto& t : live.earlier())
        traces.push_back(&t);
    for (const auto* t : traces)
        for (const Point2& p : *t) {
            EXPECT_TRUE(within(live.bounds(), p)) << p.x << ", " << p.y;
            EXPECT_TRUE(within(live.bounds(), {-p.x, p.y})) << -p.x << ", " << p.y;
        }
}

double degrees(double radians) { return radians / Pi * 180; }

struct FollowCase {
    const char* name;
    long refreshEvery;
};

void PrintTo(const FollowCase& c, std::ostream* os) { *os << c.name; }

class FollowedSearch : public ::testing::TestWithParam<FollowCase> {};

} // namespace

// Every ended attempt is kept, the last 16 of them, as the meridian the
// solver integrated: from its own mouth rim to its own end, heights above
// its mouth. The search in progress overwrites the table's front columns,
// and a refresh between pauses may or may not have seen the attempt; the
// traces come out the same however often the window refreshes.
TEST_P(FollowedSearch, KeepsEveryEndedAttemptAsTheSolverLeftIt) {
    Follower f;
    f.refreshEvery = GetParam().refreshEvery;
    // The run that ends only when stopped: under the variable profile its
    // searches swap between two crown heights for ever.
    f.stopAtAttempt = 40;
    const RunOutcome outcome = f.run({"50", "20", "0", "2", "4", "6", "0", "20"}, true);
    ASSERT_EQ(outcome.status, RunStatus::Failed);
    ASSERT_EQ(outcome.error->number(), runerror::Stop);
    const LiveSearch& live = f.live;
    EXPECT_FALSE(live.active());
    EXPECT_FALSE(live.kept()); // a stopped search explains nothing
    EXPECT_EQ(live.attempt(), 40);
    EXPECT_EQ(live.refreshes(), f.refreshed);

    ASSERT_EQ(f.ended.size(), 39u);
    ASSERT_EQ(live.earlier().size(), static_cast<std::size_t>(LiveSearch::EarlierAttemptsKept));
    const std::size_t first = f.ended.size() - live.earlier().size();
    for (std::size_t k = 0; k < live.earlier().size(); ++k) {
        SCOPED_TRACE(k);
        const std::vector<Point2>& trace = live.earlier()[k];
        const Follower::Ended& e = f.ended[first + k];
        ASSERT_GE(trace.size(), 2u);
        EXPECT_LE(trace.size(), static_cast<std::size_t>(LiveSearch::PointsPerEarlierAttempt));
        EXPECT_EQ(trace.front().x, 20 * 6);
        EXPECT_EQ(trace.front().y, 0);
        EXPECT_EQ(trace.back().x, e.end.x);
        EXPECT_EQ(trace.back().y, e.end.y - e.mouth.y);
    }
    const Follower::Ended& last = f.ended.back();
    EXPECT_TRUE(live.hasMiss());
    EXPECT_EQ(live.missRadius(), last.end.x);
    EXPECT_EQ(live.missDegrees(), degrees(last.endAngle + Pi / 2));
    EXPECT_EQ(live.reachedAxis(), !(last.end.x > 0));
    EXPECT_EQ(live.mouthAngleDegrees(), degrees(f.calc.solver.MouthAngle));

    EXPECT_LE(live.current().size(), static_cast<std::size_t>(LiveSearch::PointsPerCurrentAttempt));
    ASSERT_FALSE(live.current().empty());
    EXPECT_EQ(live.current().front().x, 20 * 6);
    if (f.refreshed > 0)
        expectDrawnWithinBounds(live);
}

INSTANTIATE_TEST_SUITE_P(Refresh, FollowedSearch,
                         ::testing::Values(FollowCase{"every_pause", 1}, FollowCase{"now_and_then", 97},
                                           FollowCase{"never", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A frozen search stays after its run: its last attempt whole, from the
// mouth rim to where it missed, with the angle it settled at. The next run
// starts afresh, and a design that closes takes the profile back.
TEST(LiveSearch, FrozenSearchStaysUntilTheNextRun) {
    struct Case {
        const char* name;
        FieldTexts fields;
        double mouthRadius; // in
        double endRadius;   // in, within 0.005
        std::size_t points; // every column of the last attempt
    };
    const Case cases[] = {
        {"wide_mouth_light_payload", {"100", "40", "0", "0", "4", "6", "0", "20"}, 40 * 6, 41.41, 49},
        {"heavy_fabric_first_element", {"1", "14", "0", "300", "12", "6", "0", "20"}, 14 * 6, 83.52, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Follower f;
        const RunOutcome outcome = f.run(c.fields);
        ASSERT_EQ(outcome.status, RunStatus::NoConvergence);
        const NoConvergence& frozen = *outcome.noConvergence;
        const LiveSearch& live = f.live;
        EXPECT_FALSE(live.active());
        EXPECT_TRUE(live.kept());
        EXPECT_FALSE(live.earlier().empty());
        ASSERT_EQ(live.current().size(), c.points);
        EXPECT_EQ(live.current().front().x, c.mouthRadius);
        EXPECT_EQ(live.current().front().y, 0);
        EXPECT_EQ(live.current().back().x, frozen.EndRadius);
        EXPECT_NEAR(live.current().back().x, c.endRadius, 0.005);
        EXPECT_EQ(live.mouthAngleDegrees(), degrees(frozen.MouthAngle));
        EXPECT_TRUE(live.hasMiss());
        EXPECT_EQ(live.missRadius(), frozen.EndRadius);
        EXPECT_EQ(live.missDegrees(), degrees(frozen.EndAngle + Pi / 2));
        EXPECT_FALSE(live.reachedAxis());
        expectDrawnWithinBounds(live);

        // The next run: nothing of the frozen search until its own attempts.
        f.live.start(f.calc.solver);
        EXPECT_FALSE(live.kept());
        EXPECT_TRUE(live.earlier().empty());
        EXPECT_EQ(live.attempt(), 0);
        EXPECT_FALSE(f.live.refresh());

        f.attempts = 0;
        f.ended.clear();
        EXPECT_EQ(f.run(practicalFields()).status, RunStatus::Completed);
        EXPECT_FALSE(live.kept());
        EXPECT_FALSE(live.active());
        EXPECT_EQ(live.attempt(), f.attempts);
    }
}

// Before a run starts, or after it ends, the solver's hooks leave it as it is.
TEST(LiveSearch, FollowsOnlyBetweenStartAndEnd) {
    Follower f;
    ASSERT_EQ(f.run({"100", "40", "0", "0", "4", "6", "0", "20"}).status, RunStatus::NoConvergence);
    const LiveSearch kept = f.live;
    f.live.attemptStarted(f.calc.solver);
    EXPECT_FALSE(f.live.refresh());
    EXPECT_EQ(f.live.attempt(), kept.attempt());
    EXPECT_EQ(f.live.earlier().size(), kept.earlier().size());
    EXPECT_TRUE(f.live.kept());

    LiveSearch never;
    never.attemptStarted(f.calc.solver);
    EXPECT_FALSE(never.refresh());
    EXPECT_EQ(never.attempt(), 0);
    EXPECT_FALSE(never.end(RunOutcome{}, f.calc.solver));
}
