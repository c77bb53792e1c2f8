#pragma once

// A gore pattern worked by hand for the panel tests: its rows (S, half
// width) as given, no solve behind them.

#include <cstdint>
#include <utility>
#include <vector>

#include "core/base/units.h"
#include "core/design/goregeometry.h"

struct HandPattern {
    GoreGeometry g;
    DesignInputs in;
};

// The rows as the pattern, its last the end; the seam allowance, the gore
// count and a fabric of 2.7 oz/yd2.
inline HandPattern handPattern(std::vector<GoreRow> rows, double seam = 0.5, int gores = 3) {
    HandPattern p;
    p.g.GoreTable = std::move(rows);
    p.g.LastPatternRow = static_cast<int>(p.g.GoreTable.size()) - 1;
    p.in.SeamAllowance = seam;
    p.in.GoreCount = static_cast<std::int16_t>(gores);
    p.in.MaterialWeight = 2.7 / OzPerYd2PerLbPerIn2;
    return p;
}
