#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/design/calculation.h"
#include "core/drawing/patternpieces.h"

// What the drawings show of a search in progress: the meridians of the
// attempts so far, the one in progress, and how the last one missed. It
// reads the solver's state as the search runs; the window calls it from the
// solver's attempt hook and from its refresh timer, tests from their own
// hooks. Traces are radius and height above their own attempt's mouth,
// inches. A run that does not complete leaves its attempts, with how it
// ended, until they are dropped or the next run starts.
class LiveSearch {
public:
    // How the run that left its attempts ended; None while a run goes, after
    // one that completed, and once the attempts are dropped.
    enum class Ending { None, Stopped, Failed, Refused, NoConvergence };

    static constexpr int EarlierAttemptsKept = 16;
    // The earlier attempts are faint context; drawing them costs by the pixel
    // and by the point, and every live frame draws them all.
    static constexpr int PointsPerEarlierAttempt = 48;
    static constexpr int PointsPerCurrentAttempt = 400;

    // A run's solve begins on this state, which outlives the run.
    void start(const SolverState& state);
    // The solver's attempt hook: the attempt that has just ended is kept.
    // Nothing while no run is followed.
    void attemptStarted(const SolverState& state);
    // The attempt hook of a window that is not drawing: the attempt is
    // counted and its predecessor's miss noted, no trace taken (that costs
    // by the column). The next attemptStarted takes up the search afresh.
    void attemptPassed(const SolverState& state);
    // Takes up the attempt in progress as far as its complete columns go and
    // fits the scale to what is drawn. False, with nothing done, before the
    // first attempt followed or while no run is followed.
    bool refresh();
    // The run is over; true when it was followed. A followed run that did
    // not complete leaves its attempts, the last one as far as the solver
    // got (whole for a search that froze), with how it ended.
    bool end(const RunOutcome& outcome, const SolverState& state);
    // A design that closed, or the user, takes the profile back.
    void dropKept() {
        kept_ = false;
        ending_ = Ending::None;
    }

    bool active() const { return active_; }
    bool kept() const { return kept_; } // the run did not complete: its attempts stay, with why
    Ending ending() const { return ending_; }
    int errorNumber() const { return errorNumber_; }      // Failed: the run error's number
    const std::string& reason() const { return reason_; } // Failed: its description; Refused: the message
    const std::vector<std::vector<Point2>>& earlier() const { return earlier_; } // ended, oldest first
    const std::vector<Point2>& current() const { return current_; }              // the attempt in progress
    int attempt() const { return attempt_; } // attempts of this run so far, followed or passed
    double mouthAngleDegrees() const { return mouthAngleDegrees_; }
    bool hasMiss() const { return hasMiss_; }
    double missDegrees() const { return missDegrees_; } // end angle above (+) or below (-) the horizontal
    double missRadius() const { return missRadius_; }   // the end's distance from the axis, in
    bool reachedAxis() const { return reachedAxis_; }
    // NoConvergence under the variable profile: the crown height cycled
    // between these two, in, the lower first; the last search closed.
    bool heightCycle() const { return heightCycle_; }
    const std::array<double, 2>& cycleHeights() const { return cycleHeights_; }
    // Both halves of every trace drawn, and the unit square around the
    // load-line point.
    const Bounds& bounds() const { return bounds_; }
    int refreshes() const { return refreshes_; } // during the run

private:
    // Ends the attempt in progress, if any, and counts the one starting;
    // false while no run is followed.
    bool nextAttempt(const SolverState& state, bool following);
    void captureAttempt();
    void noteMiss(const SolverState& state);
    void keepLastAttempt(const SolverState& state, int lastColumn);
    void keepFrozenSearch(const SolverState& state, const NoConvergence& frozen);
    void fitBounds();

    bool active_ = false;
    bool kept_ = false;
    bool following_ = false; // the attempt in progress was started followed
    Ending ending_ = Ending::None;
    int errorNumber_ = 0;
    std::string reason_;
    const SolverState* state_ = nullptr;
    std::vector<std::vector<Point2>> earlier_;
    std::vector<Point2> current_;
    Point2 attemptStart_;  // its column 0, which the next attempt overwrites
    int capturedUpTo_ = 0; // last column of current_
    int attempt_ = 0;
    double mouthAngleDegrees_ = 0;
    bool hasMiss_ = false;
    double missDegrees_ = 0;
    double missRadius_ = 0;
    bool reachedAxis_ = false;
    bool heightCycle_ = false;
    std::array<double, 2> cycleHeights_ = {0, 0};
    Bounds bounds_;
    int refreshes_ = 0;
};

// The lines above the profile while it shows a search: where the run stands
// or how it ended (attempt, mouth angle), then how the last attempt missed.
std::vector<std::string> LiveSearchHeadlines(const LiveSearch& live, DrawingUnit unit);
