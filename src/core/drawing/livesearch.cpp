#include "core/drawing/livesearch.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/base/numberformat.h"
#include "core/base/runerror.h"
#include "core/base/units.h"

namespace {

// Both halves of a meridian.
void grow(Bounds& b, const std::vector<Point2>& points) {
    for (const Point2& p : points) {
        b.add(p);
        b.add({-p.x, p.y});
    }
}

// Heights from the attempt's own mouth: every attempt starts on one line, so
// their shapes compare, however far the mouth angle moves the mouth (at a
// small angle it lies far above the load-line point).
void fromMouth(std::vector<Point2>& trace, double mouthHeight) {
    for (Point2& p : trace)
        p.y -= mouthHeight;
}

} // namespace

void LiveSearch::start(const SolverState& state) {
    *this = LiveSearch{};
    state_ = &state;
    active_ = true;
    bounds_ = {-1, 0, 1, 1};
}

// Followed or passed, an attempt ends its predecessor the same way.
bool LiveSearch::nextAttempt(const SolverState& state, bool following) {
    if (!active_)
        return false;
    if (attempt_ > 0) {
        if (following_)
            captureAttempt();
        noteMiss(state);
    }
    ++attempt_;
    following_ = following;
    mouthAngleDegrees_ = Degrees(state.MouthAngle);
    return true;
}

void LiveSearch::attemptStarted(const SolverState& state) {
    if (!nextAttempt(state, true))
        return;
    attemptStart_ = {state.Table.Get(StepRow::Radius, 0), state.Table.Get(StepRow::Height, 0)};
    // The last meridian drawn stays until the next refresh draws this one:
    // attempts often take less than a frame.
    if (current_.empty())
        current_ = {{attemptStart_.x, 0}};
    capturedUpTo_ = 0;
}

void LiveSearch::attemptPassed(const SolverState& state) { nextAttempt(state, false); }

// The solver still holds the end values of the attempt that has just ended.
void LiveSearch::noteMiss(const SolverState& s) {
    hasMiss_ = true;
    missDegrees_ = Degrees(s.EndAngle + Pi / 2);
    missRadius_ = s.EndRadius;
    reachedAxis_ = !(s.EndRadius > 0);
}

// The attempt that has just ended: its last column is the one holding the
// end values the solver still has; columns beyond it belong to older, longer
// attempts. Its column 0 is already the new attempt's, so its own mouth point
// is put back.
void LiveSearch::captureAttempt() {
    const SolverState& s = *state_;
    const StepTable& table = s.Table;
    int end = -1;
    for (int i = std::max(1, capturedUpTo_); i <= table.HighestColumn(); ++i)
        if (table.Get(StepRow::Radius, i) == s.EndRadius && table.Get(StepRow::Height, i) == s.EndHeight) {
            end = i;
            break;
        }
    std::vector<Point2> trace = current_;
    if (end > 0) {
        trace = MeridianTrace(table, end, PointsPerEarlierAttempt);
        trace.front() = attemptStart_;
        fromMouth(trace, attemptStart_.y);
    }
    earlier_.push_back(std::move(trace));
    if (earlier_.size() > EarlierAttemptsKept)
        earlier_.erase(earlier_.begin());
}

bool LiveSearch::refresh() {
    if (!active_ || !following_)
        return false;
    const SolverState& s = *state_;
    // Columns 0 to ElementIndex - 1 of the attempt in progress are complete.
    const int last = static_cast<int>(s.ElementIndex) - 1;
    if (last >= 1) {
        current_ = MeridianTrace(s.Table, last, PointsPerCurrentAttempt);
        current_.front() = attemptStart_;
        fromMouth(current_, attemptStart_.y);
        capturedUpTo_ = last;
    }
    fitBounds();
    ++refreshes_;
    return true;
}

// The scale follows what is drawn: the kept attempts and the current one.
void LiveSearch::fitBounds() {
    bounds_ = {-1, 0, 1, 1};
    for (const std::vector<Point2>& trace : earlier_)
        grow(bounds_, trace);
    grow(bounds_, current_);
}

// A frozen search repeats its last attempt for ever, so that attempt, whole,
// and the ones before it are the explanation; the previous design would hide
// it.
void LiveSearch::keepFrozenSearch(const SolverState& s, const NoConvergence& frozen) {
    const Point2 mouth = {s.Table.Get(StepRow::Radius, 0), s.Table.Get(StepRow::Height, 0)};
    current_ = MeridianTrace(s.Table, static_cast<int>(s.ElementIndex), PointsPerCurrentAttempt);
    fromMouth(current_, mouth.y);
    kept_ = true;
    mouthAngleDegrees_ = Degrees(frozen.MouthAngle);
    // Crown heights that cycle: the last search closed, so nothing missed.
    heightCycle_ = frozen.CrownHeightCycle;
    cycleHeights_[0] = frozen.LowerCrownHeight;
    cycleHeights_[1] = frozen.HigherCrownHeight;
    hasMiss_ = !heightCycle_;
    missDegrees_ = Degrees(frozen.EndAngle + Pi / 2);
    missRadius_ = frozen.EndRadius;
    reachedAxis_ = !(frozen.EndRadius > 0);
    fitBounds();
}

// A stopped or failed run: the attempt it was on, as far as its complete
// columns go (whole when the search had closed before the failure), from the
// table, which holds it whether or not the window was drawing.
void LiveSearch::keepLastAttempt(const SolverState& s, int lastColumn) {
    if (attempt_ > 0 && lastColumn >= 0 && lastColumn <= s.Table.HighestColumn()) {
        current_ = MeridianTrace(s.Table, lastColumn, PointsPerCurrentAttempt);
        fromMouth(current_, s.Table.Get(StepRow::Height, 0));
    }
    kept_ = true;
    fitBounds();
}

bool LiveSearch::end(const RunOutcome& outcome, const SolverState& state) {
    const bool wasActive = active_;
    active_ = false;
    following_ = false;
    if (!wasActive)
        return false;
    const int lastComplete = static_cast<int>(state.ElementIndex) - 1;
    switch (outcome.status) {
    case RunStatus::Completed: dropKept(); break;
    case RunStatus::NoConvergence:
        keepFrozenSearch(state, *outcome.noConvergence);
        ending_ = Ending::NoConvergence;
        break;
    case RunStatus::Failed:
        if (outcome.error && outcome.error->number() == runerror::Stop) {
            ending_ = Ending::Stopped;
        } else {
            ending_ = Ending::Failed;
            errorNumber_ = outcome.error ? outcome.error->number() : 0;
            reason_ = outcome.error ? outcome.error->description() : "";
        }
        keepLastAttempt(state, lastComplete);
        break;
    case RunStatus::Rejected:
        // Only a parachute hole as wide as the solved envelope is refused
        // after the search.
        ending_ = Ending::Refused;
        reason_ = outcome.rejection ? outcome.rejection->message : "";
        keepLastAttempt(state, lastComplete);
        break;
    }
    return true;
}

std::vector<std::string> LiveSearchHeadlines(const LiveSearch& live, DrawingUnit unit) {
    using numberformat::fixed2;
    const std::string angle = fixed2(live.mouthAngleDegrees());
    const std::string where = live.attempt() > 0 ? "at attempt " + std::to_string(live.attempt()) +
                                                       ", mouth angle " + angle + " degrees"
                                                 : "before the first attempt";
    std::vector<std::string> lines;
    switch (live.ending()) {
    case LiveSearch::Ending::None:
        lines.push_back("Solving: attempt " + std::to_string(live.attempt()) + ", mouth angle " + angle +
                        " degrees");
        break;
    case LiveSearch::Ending::Stopped: lines.push_back("Stopped by you " + where); break;
    case LiveSearch::Ending::Failed:
        lines.push_back("Run " + runerror::phrase(live.errorNumber(), live.reason()) + " " + where);
        break;
    case LiveSearch::Ending::Refused: lines.push_back("Refused " + where + ": " + live.reason()); break;
    case LiveSearch::Ending::NoConvergence:
        if (live.heightCycle())
            lines.push_back("No convergence: the crown height alternates between " +
                            LengthFigure(ShownCrownHeight(live.cycleHeights()[0]), unit) + " and " +
                            LengthFigure(ShownCrownHeight(live.cycleHeights()[1]), unit));
        else
            lines.push_back("No convergence: the search settled at mouth angle " + angle + " degrees");
        break;
    }
    // A miss that turned past the horizontal did so within one element of
    // it, so only its distance from the axis tells; one that reached the axis
    // tells by how far it was from turning horizontal.
    if (live.hasMiss())
        lines.push_back(live.reachedAxis()
                            ? "Last miss: reached the axis " + fixed2(std::fabs(live.missDegrees())) +
                                  " degrees short of horizontal"
                            : "Last miss: turned horizontal " + LengthFigure(live.missRadius(), unit) +
                                  " from the axis");
    return lines;
}
