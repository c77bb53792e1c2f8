#include "core/drawing/livesearch.h"

#include <algorithm>
#include <utility>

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

void LiveSearch::attemptStarted(const SolverState& state) {
    if (!active_)
        return;
    if (attempt_ > 0)
        captureAttempt();
    ++attempt_;
    mouthAngleDegrees_ = Degrees(state.MouthAngle);
    attemptStart_ = {state.Table.Get(StepRow::Radius, 0), state.Table.Get(StepRow::Height, 0)};
    // The last meridian drawn stays until the next refresh draws this one:
    // attempts often take less than a frame.
    if (current_.empty())
        current_ = {{attemptStart_.x, 0}};
    capturedUpTo_ = 0;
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
    hasMiss_ = true;
    missDegrees_ = Degrees(s.EndAngle + Pi / 2);
    missRadius_ = s.EndRadius;
    reachedAxis_ = !(s.EndRadius > 0);
}

bool LiveSearch::refresh() {
    if (!active_ || attempt_ == 0)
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
    hasMiss_ = true;
    missDegrees_ = Degrees(frozen.EndAngle + Pi / 2);
    missRadius_ = frozen.EndRadius;
    reachedAxis_ = !(frozen.EndRadius > 0);
    fitBounds();
}

bool LiveSearch::end(const RunOutcome& outcome, const SolverState& state) {
    const bool wasActive = active_;
    active_ = false;
    if (outcome.status == RunStatus::Completed)
        kept_ = false;
    else if (outcome.status == RunStatus::NoConvergence)
        keepFrozenSearch(state, *outcome.noConvergence);
    return wasActive;
}
