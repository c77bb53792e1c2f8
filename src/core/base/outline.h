#pragma once

#include <cstddef>
#include <vector>

#include "core/base/point2.h"

// Twice the signed area of a closed outline, the first point not repeated:
// the shoelace sum, positive when the outline runs counter-clockwise. Summed
// in the outline's order, so a panel's area and its way round come from the
// same operations.
inline double TwiceSignedArea(const std::vector<Point2>& outline) {
    double twice = 0;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const Point2& a = outline[i];
        const Point2& b = outline[(i + 1) % outline.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return twice;
}
