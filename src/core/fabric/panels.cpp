#include "core/fabric/panels.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/base/numberformat.h"
#include "core/base/outline.h"
#include "core/base/runerror.h"

namespace {

using runerror::divisor;

// The pattern rows 0 to LastPatternRow, S ascending.
struct PatternEdge {
    const std::vector<GoreRow>& rows;
    std::size_t last;

    explicit PatternEdge(const GoreGeometry& g)
        : rows(g.GoreTable), last(static_cast<std::size_t>(g.LastPatternRow)) {}

    double end() const { return rows[last].S; }

    // The half gore width at S, on the straight line between the rows on
    // either side; a row at S itself gives its own width (the first of rows
    // at one S: where the crown point stands at the last station's S, the
    // long side ends at the station).
    double widthAt(double s) const {
        const auto first = rows.begin();
        const auto found = std::lower_bound(first, first + static_cast<std::ptrdiff_t>(last) + 1, s,
                                            [](const GoreRow& row, double value) { return row.S < value; });
        const auto k = static_cast<std::size_t>(found - first);
        if (k > last)
            return rows[last].W;
        if (rows[k].S == s || k == 0)
            return rows[k].W;
        const GoreRow& a = rows[k - 1];
        const GoreRow& b = rows[k];
        return runerror::finite(a.W + (b.W - a.W) * (s - a.S) / divisor(b.S - a.S));
    }

    // The edge at the half gore width from S = lo to S = hi: the two ends
    // and every row between. The crown point may stand at the last
    // station's S, so every row at hi itself is kept, in order.
    void chain(double lo, double hi, std::vector<Point2>& out) const {
        out.push_back({lo, widthAt(lo)});
        std::size_t k = 0;
        while (k <= last && rows[k].S <= lo)
            ++k;
        for (; k <= last && rows[k].S < hi; ++k)
            out.push_back({rows[k].S, rows[k].W});
        bool atHi = false;
        for (; k <= last && rows[k].S == hi; ++k) {
            out.push_back({rows[k].S, rows[k].W});
            atHi = true;
        }
        if (!atHi)
            out.push_back({hi, widthAt(hi)});
    }
};

// S of the boundaries between panels for the mode; fills `out` and returns
// false when the roll would make more than MaxPanels panels. In the Fill mode
// `merged` is the sewn height of a top panel merged with the one below.
bool boundariesFor(const PanelSettings& s, double end, std::vector<double>& out,
                   std::optional<double>* merged = nullptr) {
    out.clear();
    switch (s.mode) {
    case BoundaryMode::At: out = s.boundaries; return true;
    case BoundaryMode::Count:
        for (int k = 1; k < s.count; ++k)
            out.push_back(end * k / s.count);
        return true;
    case BoundaryMode::Fill: break;
    }
    // Each panel's cut, an allowance below its lower end (the mouth hem or a
    // panel seam) and one above its upper end, takes the usable width
    // exactly; the last takes what is left.
    const double p = s.panelSeam;
    const double usable = s.usableWidth();
    const double top = s.crownHemOrSeam();
    double below = s.mouthHemOrSeam();
    double from = 0;
    for (;;) {
        if (end - from <= usable - (below + top))
            break;
        if (static_cast<int>(out.size()) + 1 >= MaxPanels)
            return false;
        double to = from + (usable - (below + p));
        // Rounding must not leave the cut a hair wider than the roll.
        while ((to + p) - (from - below) > usable)
            to = std::nextafter(to, 0.0);
        out.push_back(to);
        from = to;
        below = p;
    }
    // A sliver at the top is shared with the panel below: the two sewn
    // equally tall, each shorter than the one below was.
    if (!out.empty() && s.minTopPanel > 0) {
        const double lower = out.size() >= 2 ? out[out.size() - 2] : 0.0;
        const double sliver = end - out.back();
        if (sliver < s.minTopPanel * (out.back() - lower)) {
            out.back() = lower + (end - lower) / 2;
            if (merged)
                *merged = sliver;
        }
    }
    return true;
}

std::string ordinal(std::size_t i) { return std::to_string(i + 1); }

// Consecutive equal points, and a last point equal to the first, left out:
// where a side runs to nothing (the crown point, a mouth of no width) the
// two sides meet in one corner.
void closeOutline(std::vector<Point2>& outline) {
    std::vector<Point2> kept;
    kept.reserve(outline.size());
    for (const Point2& p : outline)
        if (kept.empty() || p.x != kept.back().x || p.y != kept.back().y)
            kept.push_back(p);
    while (kept.size() > 1 && kept.back().x == kept.front().x && kept.back().y == kept.front().y)
        kept.pop_back();
    outline = std::move(kept);
}

// The point of the line through a and b at S = x.
Point2 runOn(const Point2& a, const Point2& b, double x) {
    return {x, runerror::finite(a.y + (b.y - a.y) * (x - a.x) / divisor(b.x - a.x))};
}

// The right-hand side of the cut from the sewing edge's right-hand side
// (S ascending, a flat top's rows at the end left out): each point `offset`
// further out across the seam axis, and the first and the last stretch run
// on straight to the panel seams' lines at lo and hi, where those offset
// lines meet. Where the side would cross the left-hand side first (the
// mirror image for a whole gore, the line `offset` outside the centre line
// for a half), the two sides meet in a point and the cut ends there.
std::vector<Point2> cutSide(const std::vector<Point2>& sew, PanelSpan span, double lo, double hi,
                            double offset) {
    std::vector<Point2> side;
    side.reserve(sew.size() + 2);
    for (const Point2& q : sew)
        side.push_back({q.x, runerror::finite(q.y + offset)});
    const std::size_t n = side.size();
    side.insert(side.begin(), runOn(side[0], side[1], lo));
    side.push_back(runOn(side[n - 1], side[n], hi));
    const double floor = span == PanelSpan::Gore ? 0.0 : 0 - offset;
    auto meet = [floor](Point2& out, const Point2& in) {
        const double t = (floor - in.y) / divisor(out.y - in.y);
        out = {runerror::finite(in.x + (out.x - in.x) * t), floor};
    };
    if (side.back().y < floor && side[side.size() - 2].y >= floor)
        meet(side.back(), side[side.size() - 2]);
    if (side.front().y < floor && side[1].y >= floor)
        meet(side.front(), side[1]);
    return side;
}

// A closed outline from its right-hand side: the left-hand side the mirror
// image for a whole gore, a straight line `offset` outside the centre line
// for a half.
std::vector<Point2> outlineOf(std::vector<Point2> out, PanelSpan span, double offset) {
    const std::size_t right = out.size();
    const double lo = out.front().x, hi = out.back().x;
    if (span == PanelSpan::Gore) {
        for (std::size_t i = right; i-- > 0;)
            out.push_back({out[i].x, 0 - out[i].y});
    } else {
        out.push_back({hi, 0 - offset});
        out.push_back({lo, 0 - offset});
    }
    closeOutline(out);
    return out;
}

// The left-hand side's point across from a point of the right-hand side.
Point2 leftOf(Point2 right, PanelSpan span, double offset) {
    return {right.x, span == PanelSpan::Gore ? 0 - right.y : 0 - offset};
}

} // namespace

double OutlineArea(const std::vector<Point2>& outline) {
    // A sum that went infinite or NaN on the way stays so to the end, so
    // the one check of the total is the check of every partial sum.
    return std::fabs(runerror::finite(TwiceSignedArea(outline))) / 2;
}

std::optional<std::string> PanelSettingsProblem(const PanelSettings& s, const GoreGeometry& g) {
    if (!(s.panelSeam >= 0) || !std::isfinite(s.panelSeam))
        return "Panel Seam Allowance must be zero or a positive number.";
    if (!(s.rollWidth > 2 * s.panelSeam) || !std::isfinite(s.rollWidth))
        return "Roll Width must be more than twice the Panel Seam Allowance: each panel is sewn to "
               "the next with one at either end.";
    if (!(s.selvedge >= 0) || !std::isfinite(s.selvedge))
        return "Selvedge must be zero or a positive number.";
    if (!(s.usableWidth() > 2 * s.panelSeam))
        return "The usable width (the Roll Width less a Selvedge at each edge) must be more than twice the "
               "Panel Seam Allowance.";
    if (!(s.rollLength > 0) || !std::isfinite(s.rollLength))
        return "Roll Length must be larger than zero.";
    for (const auto& [hem, name] : {std::pair{s.mouthHem, "Mouth Hem"}, std::pair{s.crownHem, "Crown Hem"}})
        if (hem && (!(*hem >= 0) || !std::isfinite(*hem)))
            return std::string(name) + " must be zero or a positive number.";
    if (s.mode == BoundaryMode::Fill &&
        !(s.usableWidth() > s.mouthHemOrSeam() + s.panelSeam && s.usableWidth() > s.crownHemOrSeam()))
        return "The usable width must be more than the Mouth Hem and a Panel Seam Allowance together, and "
               "more than the Crown Hem: each end's piece is cut that much taller than it is sewn.";
    if (!(s.minTopPanel >= 0 && s.minTopPanel <= 1))
        return "Least Top Panel must be a number from 0 to 100.";
    if (s.mode == BoundaryMode::Count && (s.count < 1 || s.count > MaxPanels))
        return "Number of Panels must be a whole number from 1 to " + std::to_string(MaxPanels) + ".";
    if (s.mode == BoundaryMode::At && s.boundaries.size() >= static_cast<std::size_t>(MaxPanels))
        return "At most " + std::to_string(MaxPanels - 1) + " panel boundaries can be given.";
    if (s.fabricWeight && (!(*s.fabricWeight >= 0) || !std::isfinite(*s.fabricWeight)))
        return "Fabric Weight must be zero or a positive number.";
    if (!(s.orderMargin >= 0) || !std::isfinite(s.orderMargin))
        return "Order Margin must be zero or a positive number.";

    const PatternEdge edge(g);
    const double end = edge.end();
    if (s.mode == BoundaryMode::At) {
        for (std::size_t i = 0; i < s.boundaries.size(); ++i) {
            const double b = s.boundaries[i];
            if (!(b > 0))
                return "Panel boundary " + ordinal(i) + " must lie above the mouth (S larger than zero).";
            if (!(b < end))
                return "Panel boundary " + ordinal(i) + " lies at or beyond the end of the pattern.";
            if (i > 0 && !(b > s.boundaries[i - 1]))
                return "Panel boundary " + ordinal(i) + " must lie above boundary " + ordinal(i - 1) +
                       ": the boundaries go from the mouth up.";
        }
    }
    std::vector<double> boundaries;
    if (!boundariesFor(s, end, boundaries))
        return "The roll is too narrow for this gore: it would be cut into more than " +
               std::to_string(MaxPanels) + " panels.";
    return std::nullopt;
}

std::optional<std::string> PanelPiecesProblem(const PanelSettings& s, const GoreGeometry& g, int gores) {
    std::vector<double> boundaries;
    boundariesFor(s, PatternEdge(g).end(), boundaries);
    const long long panels = static_cast<long long>(boundaries.size()) + 1;
    const long long halves = s.span == PanelSpan::Half ? 2 : 1;
    const long long pieces = gores * panels * halves;
    if (pieces <= MaxPieces)
        return std::nullopt;
    return "The plan would cut " + numberformat::integer(pieces) + " pieces (" +
           numberformat::integer(gores) + " gores of " + numberformat::integer(panels) +
           (panels == 1 ? " panel" : " panels") + (halves == 2 ? ", in rights and lefts" : "") +
           "); at most " + numberformat::integer(MaxPieces) + " can be planned.";
}

PanelPlan BuildPanels(const GoreGeometry& g, const DesignInputs& in, const PanelSettings& s) {
    const PatternEdge edge(g);
    PanelPlan plan;
    plan.span = s.span;
    plan.patternEnd = edge.end();
    plan.seamAllowance = in.SeamAllowance;
    plan.panelSeam = s.panelSeam;
    plan.fabricWeight = s.fabricWeight.value_or(in.MaterialWeight);

    plan.gores = in.GoreCount;

    plan.mouthHem = s.mouthHemOrSeam();
    plan.crownHem = s.crownHemOrSeam();
    plan.selvedge = s.selvedge;

    std::vector<double> cuts;
    boundariesFor(s, plan.patternEnd, cuts, &plan.mergedTop);
    for (double b : cuts)
        plan.horizontalTape =
            runerror::finite(plan.horizontalTape + plan.gores * runerror::finite(2 * edge.widthAt(b)));
    plan.verticalTape = runerror::finite(plan.gores * plan.patternEnd);
    plan.ringTape = runerror::finite(plan.gores * runerror::finite(2 * edge.widthAt(0)) +
                                     plan.gores * runerror::finite(2 * edge.widthAt(plan.patternEnd)));
    cuts.insert(cuts.begin(), 0.0);
    cuts.push_back(plan.patternEnd);
    const double seam = in.SeamAllowance;
    const double p = s.panelSeam;
    const int count = s.span == PanelSpan::Gore ? in.GoreCount : 2 * in.GoreCount;
    plan.panels.reserve(cuts.size() - 1);
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
        Panel panel;
        panel.number = static_cast<int>(i) + 1;
        panel.from = cuts[i];
        panel.to = cuts[i + 1];
        std::vector<Point2> sew;
        edge.chain(panel.from, panel.to, sew);
        // At a flat top the long side ends at the first row of the end's S.
        std::vector<Point2> longSide = sew;
        while (longSide.size() > 2 && longSide[longSide.size() - 2].x == panel.to)
            longSide.pop_back();
        const Point2 sewLow = longSide.front(), sewHighSide = longSide.back();
        const bool first = i == 0, top = i + 2 == cuts.size();
        const double below = first ? plan.mouthHem : p, above = top ? plan.crownHem : p;
        std::vector<Point2> cut = cutSide(longSide, s.span, runerror::finite(panel.from - below),
                                          runerror::finite(panel.to + above), seam);
        // Each panel seam and the middle of the long sides, on the sides as
        // cut before they are closed.
        std::vector<Notch> right;
        if (!first)
            right.push_back(NotchOn(cut, panel.from, true));
        right.push_back(NotchOn(cut, panel.from + (panel.to - panel.from) / 2, true));
        if (!top)
            right.push_back(NotchOn(cut, panel.to, false));
        panel.notches = right;
        for (const Notch& n : right) {
            if (s.span == PanelSpan::Gore)
                panel.notches.push_back({n.s, {n.from.x, 0 - n.from.y}, {n.to.x, 0 - n.to.y}});
            else
                panel.notches.push_back({n.s, {n.s, 0 - seam}, {n.s, NotchLength - seam}});
        }
        const Point2 cutLow = cut.front(), cutHigh = cut.back();
        panel.cutFrom = cutLow.x;
        panel.cutTo = cutHigh.x;
        panel.sewLine = outlineOf(std::move(sew), s.span, 0);
        panel.cutLine = outlineOf(std::move(cut), s.span, seam);
        panel.corners = {
            {"lower left", leftOf(sewLow, s.span, 0), leftOf(cutLow, s.span, seam)},
            {"lower right", sewLow, cutLow},
            {"upper left", leftOf(sewHighSide, s.span, 0), leftOf(cutHigh, s.span, seam)},
            {"upper right", sewHighSide, cutHigh},
        };
        for (const GoreRow& row : g.GoreTable) {
            if (&row - g.GoreTable.data() > g.LastPatternRow)
                break;
            if (row.S > panel.from && row.S < panel.to)
                panel.stations.push_back({row.S, row.W, runerror::finite(row.W + seam)});
        }
        panel.count = count;
        panel.sewArea = OutlineArea(panel.sewLine);
        panel.cutArea = OutlineArea(panel.cutLine);
        panel.cutHeight = panel.cutTo - panel.cutFrom;
        double low = 0, high = 0;
        for (const Point2& q : panel.cutLine) {
            low = std::min(low, q.y);
            high = std::max(high, q.y);
        }
        panel.cutWidth = runerror::finite(high - low);
        plan.panels.push_back(std::move(panel));
    }
    return plan;
}

int FillPanelCount(const PanelSettings& settings, const GoreGeometry& g) {
    PanelSettings fill = settings;
    fill.mode = BoundaryMode::Fill;
    std::vector<double> boundaries;
    boundariesFor(fill, PatternEdge(g).end(), boundaries);
    return static_cast<int>(boundaries.size()) + 1;
}

const std::vector<Notch>& PanelNotches(const PanelPlan& plan, std::size_t panel) {
    return plan.panels[panel].notches;
}

Notch NotchOn(const std::vector<Point2>& side, double s, bool above) {
    std::size_t i = 0;
    while (i + 2 < side.size() && (above ? side[i + 1].x <= s : side[i + 1].x < s))
        ++i;
    const Point2& a = side[i];
    const Point2& b = side[i + 1];
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length = divisor(std::hypot(dx, dy));
    const double y = runerror::finite(a.y + dy * (s - a.x) / divisor(dx));
    // The right-hand side runs with S: inward is its normal towards y = 0.
    const Point2 from{s, y};
    return {
        s,
        from,
        {runerror::finite(s + NotchLength * dy / length), runerror::finite(y - NotchLength * dx / length)}};
}

PanelPlan BuildPanels(const Calculation& calc, const PanelSettings& settings) {
    return BuildPanels(calc.geometry, calc.inputs, settings);
}
