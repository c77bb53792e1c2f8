#pragma once

#include <vector>

#include "core/drawing/patternpieces.h"

// What of a line a page needs to draw: a page of the full-size print shows a
// few inches of a pattern hundreds of inches long, and every point drawn
// outside it still goes into the file.

// Does the segment a-b meet the closed rectangle?
bool SegmentMeets(Point2 a, Point2 b, const Bounds& r);

// A stretch of a line whose every segment meets the rectangle, whole
// segments from point to point: drawn alone it puts the same marks inside
// the rectangle as the whole line does.
struct LineRun {
    std::vector<Point2> points;
    // Along the line from its first point to the run's first point, in the
    // line's units: where a dashed line's pattern stands at the run's start.
    double lengthBefore = 0;
};

struct ClippedLine {
    // A closed line every segment of which meets the rectangle: draw it
    // whole, as a polygon, and runs is empty.
    bool whole = false;
    std::vector<LineRun> runs; // in the line's order
};

// The runs of the line that meet r. A closed line's last point joins its
// first; a run of a closed line may go on past the last point into the
// first ones, and its lengthBefore then counts from the first point.
ClippedLine ClipLine(const std::vector<Point2>& line, const Bounds& r, bool closed);
