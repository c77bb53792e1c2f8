#include "core/fabric/rollplan.h"

#include <algorithm>
#include <cmath>

#include "core/base/outline.h"
#include "core/base/runerror.h"

namespace {

// One side of an outline as a function of v: points (x = v, y = u), v never
// falling. Where a side runs straight across the roll (an end of the piece)
// it holds several points at one v; the side's u there is the farthest out.
using Side = std::vector<Point2>;

struct Sides {
    Side left, right;
};

// The two sides of an outline that every line across the roll meets in one
// stretch: from its lowest point to its highest, one way round is the right
// side (counter-clockwise, the way round that starts to the right) and the
// other the left.
Sides sidesOf(const std::vector<Point2>& outline) {
    const std::size_t n = outline.size();
    std::size_t low = 0, high = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (outline[i].y < outline[low].y)
            low = i;
        if (outline[i].y > outline[high].y)
            high = i;
    }
    Side forward, backward;
    for (std::size_t i = low;; i = (i + 1) % n) {
        forward.push_back({outline[i].y, outline[i].x});
        if (i == high)
            break;
    }
    for (std::size_t i = low;; i = (i + n - 1) % n) {
        backward.push_back({outline[i].y, outline[i].x});
        if (i == high)
            break;
    }
    if (TwiceSignedArea(outline) > 0)
        return {backward, forward};
    return {forward, backward};
}

// The side's u at v, the farthest out where the side runs across the roll
// at v. `i` walks forward over calls with rising v.
double sideAt(const Side& side, double v, bool right, std::size_t& i) {
    while (i < side.size() && side[i].x < v)
        ++i;
    if (i == side.size())
        return side.back().y;
    if (side[i].x == v) {
        double u = side[i].y;
        for (std::size_t j = i + 1; j < side.size() && side[j].x == v; ++j)
            u = right ? std::max(u, side[j].y) : std::min(u, side[j].y);
        return u;
    }
    if (i == 0)
        return side[0].y;
    const Point2& a = side[i - 1];
    const Point2& b = side[i];
    return a.y + (b.y - a.y) * (v - a.x) / (b.x - a.x);
}

// How far b must stand past a: the most, over the lines across the roll that
// meet both, by which a's right side reaches past b's left side. Both sides
// are straight between their points, so the most is found at a point of one
// of them or at an end of the stretch both share.
double advanceOf(const Side& aRight, const Side& bLeft) {
    const double low = std::max(aRight.front().x, bLeft.front().x);
    const double high = std::min(aRight.back().x, bLeft.back().x);
    if (!(low <= high))
        return -HUGE_VAL; // no line across the roll meets both
    std::size_t ia = 0, ib = 0, ja = 0, jb = 0;
    double most = -HUGE_VAL;
    auto at = [&](double v) {
        most = std::max(most, sideAt(aRight, v, true, ja) - sideAt(bLeft, v, false, jb));
    };
    at(low);
    while (ia < aRight.size() && aRight[ia].x <= low)
        ++ia;
    while (ib < bLeft.size() && bLeft[ib].x <= low)
        ++ib;
    for (;;) {
        const double va = ia < aRight.size() ? aRight[ia].x : HUGE_VAL;
        const double vb = ib < bLeft.size() ? bLeft[ib].x : HUGE_VAL;
        const double v = std::min(va, vb);
        if (!(v < high))
            break;
        at(v);
        while (ia < aRight.size() && aRight[ia].x <= v)
            ++ia;
        while (ib < bLeft.size() && bLeft[ib].x <= v)
            ++ib;
    }
    at(high);
    return most;
}

// A panel's piece one way up on the roll: its outline and sides at along 0.
struct Shape {
    std::vector<Point2> outline;
    Sides sides;
    double minU = 0, maxU = 0;
    double minV = 0, maxV = 0; // across the roll, at across 0
    // The right side's mean u over the piece's height: the edge the next
    // piece lies against, as far along as it reaches on the whole.
    double meanRight = 0;
};

std::vector<Point2> onRoll(const Panel& panel, bool mirrored, bool turned) {
    std::vector<Point2> out;
    out.reserve(panel.cutLine.size());
    for (const Point2& p : panel.cutLine) {
        // Turning end for end is a half turn: it reverses both directions.
        const double v = turned ? panel.cutTo - p.x : p.x - panel.cutFrom;
        const double u = mirrored != turned ? 0 - p.y : p.y;
        out.push_back({u, v});
    }
    return out;
}

Shape shapeOf(const Panel& panel, bool mirrored, bool turned) {
    Shape s;
    s.outline = onRoll(panel, mirrored, turned);
    s.sides = sidesOf(s.outline);
    s.minU = HUGE_VAL;
    s.maxU = -HUGE_VAL;
    s.minV = HUGE_VAL;
    s.maxV = -HUGE_VAL;
    for (const Point2& p : s.outline) {
        s.minU = std::min(s.minU, p.x);
        s.maxU = std::max(s.maxU, p.x);
        s.minV = std::min(s.minV, p.y);
        s.maxV = std::max(s.maxV, p.y);
    }
    const Side& right = s.sides.right;
    const double height = right.back().x - right.front().x;
    double area = 0;
    for (std::size_t i = 0; i + 1 < right.size(); ++i)
        area += (right[i + 1].x - right[i].x) * (right[i].y + right[i + 1].y) / 2;
    s.meanRight = height > 0 ? area / height : s.maxU;
    return s;
}

} // namespace

double Advance(const std::vector<Point2>& a, const std::vector<Point2>& b) {
    return advanceOf(sidesOf(a).right, sidesOf(b).left);
}

std::string PieceLabel(const PanelPlan& panels, const Placement& placement) {
    // Appended piece by piece: "P" + to_string() trips a false overlap
    // warning in GCC 12's string code.
    std::string label("P");
    label.append(std::to_string(panels.panels[static_cast<std::size_t>(placement.panel)].number));
    if (panels.span == PanelSpan::Half)
        label.push_back(placement.mirrored ? 'L' : 'R');
    return label;
}

std::vector<Point2> PlacedOutline(const PanelPlan& panels, const Placement& placement) {
    std::vector<Point2> out = onRoll(panels.panels[static_cast<std::size_t>(placement.panel)],
                                     placement.mirrored, placement.turned);
    for (Point2& p : out) {
        p.x = p.x + placement.along;
        p.y = p.y + panels.selvedge + placement.across;
    }
    return out;
}

namespace {

// A side moved across the roll by dv, into `out`.
const Side& shiftedSide(const Side& side, double dv, Side& out) {
    if (dv == 0)
        return side;
    out.assign(side.begin(), side.end());
    for (Point2& p : out)
        p.x = p.x + dv;
    return out;
}

// At most this many of the pieces laid last on a roll offer their edges as
// places across the roll for the next.
constexpr std::size_t AcrossCandidates = 16;

RollPlan planRolls(const PanelPlan& panels, const PanelSettings& settings, bool sideBySide) {
    RollPlan plan;
    const double width = settings.usableWidth();
    // Each panel's four ways up: [mirrored][turned].
    std::vector<Shape> shapes;
    shapes.reserve(panels.panels.size() * 4);
    for (const Panel& panel : panels.panels)
        for (bool mirrored : {false, true})
            for (bool turned : {false, true})
                shapes.push_back(shapeOf(panel, mirrored, turned));
    auto shape = [&](const Placement& p) -> const Shape& {
        return shapes[static_cast<std::size_t>(p.panel) * 4 + (p.mirrored ? 2 : 0) + (p.turned ? 1 : 0)];
    };

    // The pieces on the roll in hand, and over them the farthest end so far:
    // a piece that starts past reach[j] cannot touch pieces 0 to j.
    std::size_t rollFirst = 0;
    std::vector<double> reach;
    int roll = 0;
    Side shifted;
    auto fit = [&](Placement& p) {
        const Shape& s = shape(p);
        p.along = 0 - s.minU;
        for (std::size_t j = plan.placements.size(); j-- > rollFirst;) {
            if (reach[j - rollFirst] <= p.along + s.minU)
                break;
            const Placement& before = plan.placements[j];
            const Shape& b = shape(before);
            if (sideBySide) {
                // Pieces whose stretches across the roll do not overlap lie
                // side by side whatever their places along it.
                const double low = std::max(b.minV + before.across, s.minV + p.across);
                const double high = std::min(b.maxV + before.across, s.maxV + p.across);
                if (!(low < high))
                    continue;
            }
            const Side& left = shiftedSide(s.sides.left, p.across - before.across, shifted);
            p.along = std::max(p.along, before.along + advanceOf(b.sides.right, left));
        }
        p.along = runerror::finite(p.along);
        p.start = p.along + s.minU;
        p.end = p.along + s.maxU;
    };

    std::vector<double> places;
    for (std::size_t i = 0; i < panels.panels.size(); ++i) {
        const Panel& panel = panels.panels[i];
        if (panel.cutHeight > width) {
            plan.tooTall.push_back(static_cast<int>(i));
            continue;
        }
        if (panel.cutWidth > settings.rollLength) {
            plan.tooLong.push_back(static_cast<int>(i));
            continue;
        }
        for (int copy = 0; copy < panel.count; ++copy) {
            // Of the ways up and the places across, the one that leaves the
            // nearer edge for the next piece: a piece cut square on one side
            // abuts that side to the last piece's square side and leaves its
            // slanted side free. Then the nearer end; then upright, and
            // nearer the roll's near edge.
            Placement best;
            double bestEdge = 0;
            bool have = false;
            for (bool turned : {false, true}) {
                Placement p;
                p.panel = static_cast<int>(i);
                p.copy = copy;
                p.mirrored = panels.span == PanelSpan::Half && copy >= panel.count / 2;
                p.turned = turned;
                p.roll = roll;
                const Shape& s = shape(p);
                // At the near edge, at the far edge, and against the edges
                // of the pieces laid last on the roll.
                places.assign(1, 0.0);
                if (sideBySide) {
                    places.push_back(width - s.maxV);
                    const std::size_t first = plan.placements.size() -
                                              std::min(plan.placements.size() - rollFirst, AcrossCandidates);
                    for (std::size_t j = first; j < plan.placements.size(); ++j) {
                        const Placement& before = plan.placements[j];
                        const Shape& b = shape(before);
                        places.push_back(before.across + b.maxV - s.minV);
                        places.push_back(before.across + b.minV - s.maxV);
                    }
                    std::sort(places.begin(), places.end());
                    places.erase(std::unique(places.begin(), places.end()), places.end());
                }
                for (double across : places) {
                    if (across != 0 && (!(across + s.minV >= 0) || !(across + s.maxV <= width)))
                        continue;
                    p.across = across;
                    fit(p);
                    const double edge = p.along + s.meanRight;
                    if (!have || edge < bestEdge || (edge == bestEdge && p.end < best.end)) {
                        best = p;
                        bestEdge = edge;
                        have = true;
                    }
                }
            }
            if (best.end > settings.rollLength) {
                // The next roll, the piece at its start.
                plan.rollUsed.push_back(reach.back());
                rollFirst = plan.placements.size();
                reach.clear();
                ++roll;
                best.turned = false;
                best.across = 0;
                best.roll = roll;
                fit(best);
            }
            reach.push_back(reach.empty() ? best.end : std::max(reach.back(), best.end));
            plan.placements.push_back(best);
        }
    }
    if (!reach.empty())
        plan.rollUsed.push_back(reach.back());

    RollTotals& t = plan.totals;
    t.pieces = static_cast<int>(plan.placements.size());
    t.rolls = static_cast<int>(plan.rollUsed.size());
    for (double used : plan.rollUsed)
        t.lengthUsed = runerror::finite(t.lengthUsed + used);
    for (const Placement& p : plan.placements) {
        const Panel& panel = panels.panels[static_cast<std::size_t>(p.panel)];
        t.sewArea = runerror::finite(t.sewArea + panel.sewArea);
        t.cutArea = runerror::finite(t.cutArea + panel.cutArea);
    }
    t.fabricArea = runerror::finite(t.lengthUsed * settings.rollWidth);
    t.usedShare = t.fabricArea > 0 ? t.cutArea / t.fabricArea : 0;
    t.waste = t.lengthUsed > 0
                  ? runerror::finite((t.lengthUsed - t.cutArea / settings.rollWidth) / t.lengthUsed)
                  : 0;
    t.orderLength = runerror::finite(t.lengthUsed * (1 + settings.orderMargin));
    t.orderRolls = runerror::finite(std::ceil(t.orderLength / settings.rollLength));
    t.pieceWeight = runerror::finite(t.cutArea * panels.fabricWeight);
    t.orderWeight = runerror::finite(t.orderLength * settings.rollWidth * panels.fabricWeight);
    t.areaBound = runerror::finite(t.cutArea / settings.usableWidth());
    if (settings.orderBy == OrderBy::Rolls) {
        // orderRolls is a whole number no larger than the order length in
        // inches, which is finite: it fits an int while the rolls begun do.
        t.rollsToOrder = std::max(t.rolls, static_cast<int>(std::min(t.orderRolls, 2147483647.0)));
        t.boughtLength = runerror::finite(t.rolls * settings.rollLength);
        t.boughtArea = runerror::finite(t.boughtLength * settings.rollWidth);
        t.boughtWaste =
            t.boughtLength > 0
                ? runerror::finite((t.boughtLength - t.cutArea / settings.rollWidth) / t.boughtLength)
                : 0;
    } else {
        t.rollsToOrder = static_cast<int>(std::min(t.orderRolls, 2147483647.0));
        t.boughtLength = t.lengthUsed;
        t.boughtArea = t.fabricArea;
        t.boughtWaste = t.waste;
    }
    return plan;
}

} // namespace

RollPlan PlanRollsEndToEnd(const PanelPlan& panels, const PanelSettings& settings) {
    return planRolls(panels, settings, false);
}

RollPlan PlanRolls(const PanelPlan& panels, const PanelSettings& settings) {
    RollPlan endToEnd = planRolls(panels, settings, false);
    RollPlan packed = planRolls(panels, settings, true);
    // Side by side only where that saves roll: a greedy packing can lose on
    // an odd set of pieces, and then the pieces stay end to end.
    if (packed.totals.rolls <= endToEnd.totals.rolls &&
        packed.totals.lengthUsed <= endToEnd.totals.lengthUsed)
        return packed;
    return endToEnd;
}

std::vector<CutPiece> CutList(const PanelPlan& panels, const RollPlan& rolls) {
    std::vector<CutPiece> out;
    out.reserve(rolls.placements.size());
    for (const Placement& p : rolls.placements) {
        CutPiece piece;
        piece.label = PieceLabel(panels, p);
        piece.roll = p.roll + 1;
        piece.start = p.start;
        piece.end = p.end;
        piece.across = HUGE_VAL;
        for (const Point2& q : PlacedOutline(panels, p))
            piece.across = std::min(piece.across, q.y);
        piece.turned = p.turned;
        out.push_back(std::move(piece));
    }
    return out;
}
