#include "core/drawing/patternpieces.h"

#include <algorithm>
#include <cmath>

#include "core/base/numberformat.h"
#include "core/base/runerror.h"
#include "core/base/units.h"

namespace {

// The right-hand piece: the centre line on y = 0, the sewing edge above it.
PatternPiece rightPiece(const std::vector<Point2>& edge, const GoreGeometry& g, double seam) {
    // The edge must hold at least one point and run from mouth to end, since its last point sets
    // the piece's length.
    PatternPiece piece;
    const double end = edge.back().x;
    piece.centreLine = {{0, 0}, {end, 0}};
    piece.sewingEdge = edge;
    piece.cutLine.reserve(edge.size() + 2);
    piece.cutLine.push_back({0, -seam});
    // The allowance is added straight across the piece, not at right angles to the curve. A half
    // width of 30 with an allowance of 0.75 therefore spans -0.75 to 30.75, exactly 31.5 between
    // the cut lines.
    for (const Point2& p : edge)
        piece.cutLine.push_back({p.x, p.y + seam});
    piece.cutLine.push_back({end, -seam});
    for (int k = 0; k <= g.LastPatternRow; ++k) {
        const GoreRow& row = g.GoreTable[static_cast<std::size_t>(k)];
        piece.stations.push_back({k, row.S, k == g.LastPatternRow, {row.S, -seam}, {row.S, row.W + seam}});
    }
    return piece;
}

// The mirror image across the centre-side cut line y = -seam.
PatternPiece mirroredPiece(const PatternPiece& right, double seam) {
    // Reflection about y = -seam leaves the shared cut line where it is. With an allowance of
    // 0.75, -0.75 stays, the centre line moves from 0 to -1.5, and 30.75 goes to -32.25.
    auto flip = [seam](Point2 p) { return Point2{p.x, -2 * seam - p.y}; };
    PatternPiece left;
    left.mirrored = true;
    for (const Point2& p : right.centreLine)
        left.centreLine.push_back(flip(p));
    for (const Point2& p : right.sewingEdge)
        left.sewingEdge.push_back(flip(p));
    for (const Point2& p : right.cutLine)
        left.cutLine.push_back(flip(p));
    for (const StationMark& m : right.stations)
        left.stations.push_back({m.row, m.distance, m.end, flip(m.from), flip(m.to)});
    return left;
}

} // namespace

std::string PatternName(const GorePattern& pattern) {
    // The name rests on the piece count alone, so the pieces must be in place before it is asked
    // for.
    return pattern.pieces.size() > 1 ? "Right and left panels" : "Half-gore pattern";
}

std::optional<std::string> PatternSizeProblem(const GorePattern& pattern) {
    const double length = pattern.bounds.width(), width = pattern.bounds.height();
    const char* way = !(length <= MaxPatternExtent)  ? "long"
                      : !(width <= MaxPatternExtent) ? "wide"
                                                     : nullptr;
    if (!way)
        return std::nullopt;
    return "The pattern is " + numberformat::fixed2(way[0] == 'l' ? length : width) + " in " + way +
           "; a drawing can be at most " + numberformat::integer(static_cast<long long>(MaxPatternExtent)) +
           " in long and wide.";
}

GorePattern BuildGorePattern(const Calculation& calc, bool rightsAndLefts) {
    const GoreGeometry& g = calc.geometry;
    const StepTable& table = calc.solver.Table;
    const int n = static_cast<int>(calc.solver.ElementIndex);
    const double h = calc.solver.in.StepLength;
    const double seam = calc.inputs.SeamAllowance;
    const GoreRow& last = g.GoreTable[static_cast<std::size_t>(g.LastPatternRow)];

    // The stations are interpolated linearly between element boundaries, so
    // they lie on the polyline through the boundaries; merged in order of S,
    // with a station taking the place of a boundary at the same S. The
    // pattern's last row (crown point or hole edge) ends the edge.
    std::vector<Point2> edge;
    edge.reserve(static_cast<std::size_t>(n + g.LastPatternRow) + 2);
    int i = 0;
    for (int k = 0; k <= g.LastPatternRow; ++k) {
        const GoreRow& row = g.GoreTable[static_cast<std::size_t>(k)];
        // The index i carries over from row to row, so no boundary is visited twice. With elements
        // of 5 and stations at 0, 12 and 20, the edge gets 0, 5, 10, 12, 15, 20: the boundaries at
        // 0 and 20 are stepped over because the stations supply those points.
        for (; i < n && i * h <= row.S; ++i)
            if (i * h < row.S)
                edge.push_back({i * h, table.Get(StepRow::HalfGoreWidth, i)});
        edge.push_back({row.S, row.W});
    }

    GorePattern pattern;
    pattern.seamAllowance = seam;
    pattern.length = last.S;
    pattern.stationLength = calc.inputs.StationLength;
    pattern.holeEdge = g.HoleEdgeFound;
    pattern.pieces.push_back(rightPiece(edge, g, seam));
    // The right piece must already be first in the list, as the left is computed from it.
    if (rightsAndLefts)
        pattern.pieces.push_back(mirroredPiece(pattern.pieces.front(), seam));
    pattern.bounds = Bounds::empty();
    for (const PatternPiece& piece : pattern.pieces)
        for (const Point2& p : piece.cutLine)
            pattern.bounds.add(p);
    return pattern;
}

bool MarksPattern(const PanelMarking& marking) {
    return marking.panelsInUse || !(marking.settings == PanelSettings{});
}

GorePattern BuildGorePattern(const Calculation& calc, bool rightsAndLefts, const PanelMarking& marking) {
    GorePattern pattern = BuildGorePattern(calc, rightsAndLefts);
    if (!MarksPattern(marking) || PanelSettingsProblem(marking.settings, calc.geometry))
        return pattern;
    try {
        AddPanelMarks(pattern, BuildPanels(calc, marking.settings));
    } catch (const RunError&) {
        // Panels beyond a double have no marks to give; the pattern is
        // drawn without them, as the panels window names the fault.
    }
    return pattern;
}

void AddPanelMarks(GorePattern& pattern, const PanelPlan& panels) {
    // Each S once: a panel's top notch and the next one's bottom notch share
    // their panel seam.
    std::vector<double> at;
    for (std::size_t i = 0; i < panels.panels.size(); ++i) {
        const std::vector<Notch>& notches = PanelNotches(panels, i);
        for (std::size_t k = 0; k < notches.size() / 2; ++k)
            if (at.empty() || notches[k].s > at.back())
                at.push_back(notches[k].s);
    }
    const double seam = pattern.seamAllowance;
    std::vector<std::pair<Point2, Point2>> marks;
    for (PatternPiece& piece : pattern.pieces) {
        if (!piece.mirrored) {
            // The seam side: the cut line between its two centre-side corners.
            const std::vector<Point2> side(piece.cutLine.begin() + 1, piece.cutLine.end() - 1);
            marks.clear();
            for (double s : at) {
                const Notch n = NotchOn(side, s, true);
                marks.emplace_back(n.from, n.to);
            }
            piece.marks = marks;
        } else {
            // Across the centre-side cut line y = -seam, as the piece itself.
            auto flip = [seam](Point2 p) { return Point2{p.x, -2 * seam - p.y}; };
            for (const auto& [from, to] : marks)
                piece.marks.emplace_back(flip(from), flip(to));
        }
    }
}

EnvelopeOutline BuildEnvelopeOutline(const Calculation& calc) {
    const StepTable& table = calc.solver.Table;
    const int n = static_cast<int>(calc.solver.ElementIndex);
    EnvelopeOutline out;
    out.meridian.reserve(static_cast<std::size_t>(n) + 1);
    // The comparison below is strict, so among equal radii the one nearest the mouth is kept as
    // the widest.
    int widest = 0;
    for (int i = 0; i <= n; ++i) {
        out.meridian.push_back({table.Get(StepRow::Radius, i), table.Get(StepRow::Height, i)});
        if (table.Get(StepRow::Radius, i) > table.Get(StepRow::Radius, widest))
            widest = i;
    }
    out.mouthRadius = out.meridian.front().x;
    out.mouthHeight = out.meridian.front().y;
    out.crownHeight = out.meridian.back().y;
    out.widestRadius = out.meridian[static_cast<std::size_t>(widest)].x;
    out.widestHeight = out.meridian[static_cast<std::size_t>(widest)].y;

    // The hole's rim: where the radius, falling past the widest point, first
    // reaches the hole's radius.
    const double holeRadius = calc.inputs.ParachuteDiameter * (InchesPerFoot / 2); // in
    // Half the diameter in feet times 12 gives the radius in inches: 10 ft becomes 60. A diameter
    // of zero leaves hasHole false.
    if (holeRadius > 0) {
        // Starting past the widest point skips the place on the lower side where the radius passes
        // the same value while still growing.
        for (int i = widest + 1; i <= n; ++i) {
            const Point2 a = out.meridian[static_cast<std::size_t>(i) - 1];
            const Point2 b = out.meridian[static_cast<std::size_t>(i)];
            // The pair of tests makes a.x strictly greater than b.x, so the division below cannot
            // be by zero. For a hole radius of 60 between (70, 500) and (50, 504), the rim lies
            // halfway, at height 502.
            if (b.x <= holeRadius && a.x > holeRadius) {
                out.hasHole = true;
                out.holeRadius = holeRadius;
                out.holeHeight = a.y + (b.y - a.y) * (a.x - holeRadius) / (a.x - b.x);
                break;
            }
        }
    }

    out.bounds = Bounds::empty();
    out.bounds.add({0, 0}); // the load-line point
    for (const Point2& p : out.meridian) {
        out.bounds.add(p);
        out.bounds.add({-p.x, p.y});
    }
    return out;
}

std::vector<Point2> MeridianTrace(const StepTable& table, int lastColumn, int maxPoints) {
    std::vector<Point2> trace;
    if (lastColumn < 0)
        return trace;
    // At least one gap is assumed, which keeps the next division from dividing by zero.
    const int gaps = std::max(1, maxPoints - 1);
    // The division rounds up, since rounding down could give too many points. For column 100 and
    // 41 points there are 40 gaps and the stride is 3, giving 34 points plus the last; a stride of
    // 2 would give 51.
    const int stride = std::max(1, (lastColumn + gaps - 1) / gaps);
    trace.reserve(static_cast<std::size_t>(lastColumn / stride) + 2);
    // The loop stops short of the last column, which is added once afterwards even when the stride
    // does not land on it.
    for (int i = 0; i < lastColumn; i += stride)
        trace.push_back({table.Get(StepRow::Radius, i), table.Get(StepRow::Height, i)});
    trace.push_back({table.Get(StepRow::Radius, lastColumn), table.Get(StepRow::Height, lastColumn)});
    return trace;
}
