#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <vector>

#include "core/base/numberformat.h"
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
        bool followed; // not passed, as a hidden window passes it
    };

    LiveSearch live;
    Calculation calc;
    long refreshEvery = 1; // pauses between refreshes; 0 for none
    int stopAtAttempt = 0; // asks for the stop as that attempt starts
    // Attempts passed, not followed, as while the window is hidden.
    int passFrom = 0, passTo = 0;
    // A run error struck in the middle of that attempt.
    int failAtAttempt = 0;
    FileLayer files = SystemFiles();
    long pauses = 0;
    int refreshed = 0; // refreshes that took up the attempt in progress
    int attempts = 0;
    bool followed = false; // the attempt in progress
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
        hooks.files = files;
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
                f->ended.push_back({f->mouth, {s.EndRadius, s.EndHeight}, s.EndAngle, f->followed});
            f->mouth = {s.Table.Get(StepRow::Radius, 0), s.Table.Get(StepRow::Height, 0)};
            if (++f->attempts == f->stopAtAttempt)
                f->stop = true;
            f->followed = f->attempts < f->passFrom || f->attempts > f->passTo;
            if (f->followed)
                f->live.attemptStarted(s);
            else
                f->live.attemptPassed(s);
        };
        hooks.solver.letEventsRun = [](void* p) {
            auto* f = static_cast<Follower*>(p);
            if (f->attempts == f->failAtAttempt && f->calc.solver.ElementIndex >= 20)
                runerror::raise(runerror::Overflow);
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

// The attempt the solver was on, as far as its complete columns go, heights
// above its own mouth.
void expectLastAttemptAsTheSolverLeftIt(const LiveSearch& live, const SolverState& s) {
    const int last = static_cast<int>(s.ElementIndex) - 1;
    ASSERT_FALSE(live.current().empty());
    EXPECT_EQ(live.current().front().x, s.Table.Get(StepRow::Radius, 0));
    EXPECT_EQ(live.current().front().y, 0);
    EXPECT_EQ(live.current().back().x, s.Table.Get(StepRow::Radius, last));
    EXPECT_EQ(live.current().back().y, s.Table.Get(StepRow::Height, last) - s.Table.Get(StepRow::Height, 0));
}

struct FollowCase {
    const char* name;
    long refreshEvery;
    int passFrom = 0, passTo = 0;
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
    f.passFrom = GetParam().passFrom;
    f.passTo = GetParam().passTo;
    // Under the variable profile the searches of this design swap between two
    // crown heights, which ends the run only after the 40th attempt, where
    // the stop comes.
    f.stopAtAttempt = 40;
    const RunOutcome outcome = f.run({"50", "20", "0", "2", "4", "6", "0", "20"}, true);
    ASSERT_EQ(outcome.status, RunStatus::Failed);
    ASSERT_EQ(outcome.error->number(), runerror::Stop);
    const LiveSearch& live = f.live;
    EXPECT_FALSE(live.active());
    // The stop leaves the attempts, the one stopped as far as it got.
    EXPECT_TRUE(live.kept());
    EXPECT_EQ(live.ending(), LiveSearch::Ending::Stopped);
    expectLastAttemptAsTheSolverLeftIt(live, f.calc.solver);
    EXPECT_EQ(live.attempt(), 40); // passed ones counted too
    EXPECT_EQ(live.refreshes(), f.refreshed);

    // Only attempts followed from their start are traced.
    ASSERT_EQ(f.ended.size(), 39u);
    std::vector<Follower::Ended> traced;
    for (const Follower::Ended& e : f.ended)
        if (e.followed)
            traced.push_back(e);
    ASSERT_EQ(live.earlier().size(), std::min<std::size_t>(LiveSearch::EarlierAttemptsKept, traced.size()));
    const std::size_t first = traced.size() - live.earlier().size();
    for (std::size_t k = 0; k < live.earlier().size(); ++k) {
        SCOPED_TRACE(k);
        const std::vector<Point2>& trace = live.earlier()[k];
        const Follower::Ended& e = traced[first + k];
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
    EXPECT_EQ(live.current().front().x, 20 * 6);
    expectDrawnWithinBounds(live);
}

// Hidden for attempts 30 to 33: the last attempt followed before them is
// traced whole when the first one passes; 33 ends unseen, 34 is taken up
// afresh.
INSTANTIATE_TEST_SUITE_P(Refresh, FollowedSearch,
                         ::testing::Values(FollowCase{"every_pause", 1}, FollowCase{"now_and_then", 97},
                                           FollowCase{"never", 0}, FollowCase{"hidden_awhile", 1, 30, 33}),
                         [](const auto& info) { return std::string(info.param.name); });

// A run that does not complete leaves its attempts with how it ended: the
// attempt it was on as far as the solver got, and the lines over the profile
// that say where and why. A design that closes afterwards, or the user, takes
// the profile back.
TEST(LiveSearch, RunThatDoesNotCompleteLeavesItsAttemptsWithWhy) {
    struct Case {
        const char* name;
        FieldTexts fields;
        bool variableLift;
        int stopAtAttempt, failAtAttempt;
        bool refuseFiles;
        LiveSearch::Ending ending;
        int errorNumber;
        const char* head; // {where}: "at attempt N, mouth angle A degrees"
    };
    FieldTexts hole = {"1800", "0", "60", "0", "12", "6", "0", "20"};
    const Case cases[] = {
        {"stopped",
         {"50", "20", "0", "2", "4", "6", "0", "20"},
         true,
         5,
         0,
         false,
         LiveSearch::Ending::Stopped,
         0,
         "Stopped by you {where}"},
        {"run_error_in_the_search", practicalFields(), false, 0, 3, false, LiveSearch::Ending::Failed, 6,
         "Run error 6 (Overflow) {where}"},
        {"files_refused_after_the_search_closed", practicalFields(), false, 0, 0, true,
         LiveSearch::Ending::Failed, 70, "Run error 70 (BALLOON.TXT: Permission denied) {where}"},
        {"hole_refused_after_the_search_closed", hole, false, 0, 0, false, LiveSearch::Ending::Refused, 0,
         "Refused {where}: Parachute Diameter must be less than the envelope's largest diameter (58.47 feet)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Follower f;
        f.stopAtAttempt = c.stopAtAttempt;
        f.failAtAttempt = c.failAtAttempt;
        if (c.refuseFiles)
            f.files.create = [](const char*) {
                errno = EACCES;
                return -1;
            };
        const RunOutcome outcome = f.run(c.fields, c.variableLift);
        ASSERT_NE(outcome.status, RunStatus::Completed);
        const LiveSearch& live = f.live;
        EXPECT_FALSE(live.active());
        EXPECT_TRUE(live.kept());
        EXPECT_EQ(live.ending(), c.ending);
        EXPECT_EQ(live.errorNumber(), c.errorNumber);
        EXPECT_EQ(live.attempt(), f.attempts);
        expectLastAttemptAsTheSolverLeftIt(live, f.calc.solver);
        expectDrawnWithinBounds(live);

        std::string head = c.head;
        head.replace(head.find("{where}"), 7,
                     "at attempt " + std::to_string(f.attempts) + ", mouth angle " +
                         numberformat::fixed2(degrees(f.calc.solver.MouthAngle)) + " degrees");
        const std::vector<std::string> lines = LiveSearchHeadlines(live, DrawingUnit::Inches);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0], head);
        const Follower::Ended& missed = f.ended.back();
        EXPECT_EQ(lines[1], missed.end.x > 0
                                ? "Last miss: turned horizontal " +
                                      LengthFigure(missed.end.x, DrawingUnit::Inches) + " from the axis"
                                : "Last miss: reached the axis " +
                                      numberformat::fixed2(std::fabs(degrees(missed.endAngle + Pi / 2))) +
                                      " degrees short of horizontal");

        LiveSearch dropped = live;
        dropped.dropKept();
        EXPECT_FALSE(dropped.kept());
        EXPECT_EQ(dropped.ending(), LiveSearch::Ending::None);
        f.attempts = 0;
        f.ended.clear();
        f.stop = false;
        f.stopAtAttempt = f.failAtAttempt = 0;
        f.files = SystemFiles();
        ASSERT_EQ(f.run(practicalFields()).status, RunStatus::Completed);
        EXPECT_FALSE(live.kept());
        EXPECT_EQ(live.ending(), LiveSearch::Ending::None);
        EXPECT_EQ(LiveSearchHeadlines(live, DrawingUnit::Inches)[0].substr(0, 8), "Solving:");
    }
}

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
        EXPECT_EQ(live.ending(), LiveSearch::Ending::NoConvergence);
        EXPECT_EQ(LiveSearchHeadlines(live, DrawingUnit::Centimetres),
                  (std::vector<std::string>{"No convergence: the search settled at mouth angle " +
                                                numberformat::fixed2(degrees(frozen.MouthAngle)) + " degrees",
                                            "Last miss: turned horizontal " +
                                                numberformat::fixed2(frozen.EndRadius * 2.54) +
                                                " cm from the axis"}));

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

// Crown heights that cycle under the variable profile stay as a frozen search
// does: the last search's attempt, which closed, whole from the mouth rim to
// the crown on the axis, and the two heights in place of a miss.
TEST(LiveSearch, CrownHeightCycleStaysWithBothHeights) {
    Follower f;
    const RunOutcome outcome = f.run({"50", "20", "0", "2", "4", "6", "0", "20"}, true);
    ASSERT_EQ(outcome.status, RunStatus::NoConvergence);
    const NoConvergence& cycle = *outcome.noConvergence;
    ASSERT_TRUE(cycle.CrownHeightCycle);
    const LiveSearch& live = f.live;
    EXPECT_TRUE(live.kept());
    EXPECT_EQ(live.ending(), LiveSearch::Ending::NoConvergence);
    ASSERT_EQ(live.current().size(), static_cast<std::size_t>(f.calc.solver.ElementIndex) + 1);
    EXPECT_EQ(live.current().front().y, 0);
    EXPECT_EQ(live.current().back().x, 0);
    EXPECT_FALSE(live.hasMiss());
    expectDrawnWithinBounds(live);
    EXPECT_EQ(LiveSearchHeadlines(live, DrawingUnit::Centimetres),
              (std::vector<std::string>{"No convergence: the crown height alternates between " +
                                        numberformat::fixed2(cycle.LowerCrownHeight * 2.54) + " cm and " +
                                        numberformat::fixed2(cycle.HigherCrownHeight * 2.54) + " cm"}));

    // The next run starts without them.
    f.live.start(f.calc.solver);
    EXPECT_FALSE(live.heightCycle());
    EXPECT_FALSE(live.kept());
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
