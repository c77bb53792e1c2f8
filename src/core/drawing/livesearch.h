#pragma once

#include <vector>

#include "core/design/calculation.h"
#include "core/drawing/patternpieces.h"

// What the drawings show of a search in progress: the meridians of the
// attempts so far, the one in progress, and how the last one missed. It
// reads the solver's state as the search runs; the window calls it from the
// solver's attempt hook and from its refresh timer, tests from their own
// hooks. Traces are radius and height above their own attempt's mouth,
// inches.
class LiveSearch {
public:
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
    // Takes up the attempt in progress as far as its complete columns go and
    // fits the scale to what is drawn. False, with nothing done, before the
    // first attempt or while no run is followed.
    bool refresh();
    // The run is over; true when it was followed. A search that froze stays,
    // its last attempt whole, as the explanation of the "No Convergence"
    // box.
    bool end(const RunOutcome& outcome, const SolverState& state);
    // A design that closed takes the profile back from a frozen search.
    void dropKept() { kept_ = false; }

    bool active() const { return active_; }
    bool kept() const { return kept_; } // the search froze: its attempts stay, with why
    const std::vector<std::vector<Point2>>& earlier() const { return earlier_; } // ended, oldest first
    const std::vector<Point2>& current() const { return current_; }              // the attempt in progress
    int attempt() const { return attempt_; }
    double mouthAngleDegrees() const { return mouthAngleDegrees_; }
    bool hasMiss() const { return hasMiss_; }
    double missDegrees() const { return missDegrees_; } // end angle above (+) or below (-) the horizontal
    double missRadius() const { return missRadius_; }   // the end's distance from the axis, in
    bool reachedAxis() const { return reachedAxis_; }
    // Both halves of every trace drawn, and the unit square around the
    // load-line point.
    const Bounds& bounds() const { return bounds_; }
    int refreshes() const { return refreshes_; } // during the run

private:
    void captureAttempt();
    void keepFrozenSearch(const SolverState& state, const NoConvergence& frozen);
    void fitBounds();

    bool active_ = false;
    bool kept_ = false;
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
    Bounds bounds_;
    int refreshes_ = 0;
};
