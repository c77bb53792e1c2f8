/*
 * Turns a panel plan and its rolls into what the roll-plan drawings and the single-panel patterns
 * need. Each placement on a roll becomes a piece in roll coordinates, through the same mapping for
 * its sewing line, station marks and notches; the pieces are then stacked roll above roll into one
 * DXF drawing, for a single fabric or for several fabrics in turn. Apart from the rolls, one panel
 * can be made into a pattern in its own seam coordinates, with the texts that name it. Nothing is
 * kept between calls, and panel indices are used unchecked, so plan and placements must belong
 * together.
 */
#include "core/drawing/rollplandrawing.h"

#include <algorithm>
#include <cmath>

#include "core/base/lengthunit.h"
#include "core/base/numberformat.h"
#include "core/colours/colournames.h"
#include "core/drawing/drawingfigures.h"
#include "core/fabric/fabricunits.h"

namespace {

// A point of the piece (x = S, y across the gore) where the placement puts
// it on its roll, as PlacedOutline places the cut line: turning end for end
// reverses both directions, mirroring the one across the gore.
Point2 onRoll(const PanelPlan& panels, const Placement& placement, Point2 p) {
    // The placement's index must lie inside panels.panels; it is not checked here.
    const Panel& panel = panels.panels[static_cast<std::size_t>(placement.panel)];
    // The seam direction becomes the position across the roll, counted from whichever cut end lies
    // nearest the selvedge. With cutFrom 10 and cutTo 60, a point at 15 comes out at 5, or at 45
    // when the piece is turned.
    const double v = placement.turned ? panel.cutTo - p.x : p.x - panel.cutFrom;
    // Turning and mirroring each flip the sign of y, so a piece with both keeps it. Writing 0 -
    // p.y instead of -p.y gives plain zero, not negative zero, for points on the centre line.
    const double u = placement.mirrored != placement.turned ? 0 - p.y : p.y;
    return {u + placement.along, v + panels.selvedge + placement.across};
}

// The cut line's right-hand side (y > 0) at S = s, straight between its
// points.
double rightCutAt(const std::vector<Point2>& cut, double s) {
    // The first edge that rises in S with both ends at y > 0 decides. Edges square to the seam
    // fail a.x < b.x, which also keeps the division from being by zero. Between (10, 4) and (20,
    // 6), s = 15 gives 4 + 2 * 5 / 10 = 5.
    for (std::size_t i = 0; i + 1 < cut.size(); ++i) {
        const Point2& a = cut[i];
        const Point2& b = cut[i + 1];
        if (a.y > 0 && b.y > 0 && a.x < b.x && a.x <= s && s <= b.x)
            return a.y + (b.y - a.y) * (s - a.x) / (b.x - a.x);
    }
    // No edge on the right-hand side spans s.
    return 0;
}

} // namespace

// One piece comes out for each placement, in the placements' order. piece.roll counts within this
// RollPlan alone, so a caller that draws several plans has to add its own offset.
std::vector<PlacedPiece> PlacedPieces(const PanelPlan& panels, const RollPlan& rolls) {
    std::vector<PlacedPiece> out;
    out.reserve(rolls.placements.size());
    for (const Placement& placement : rolls.placements) {
        const Panel& panel = panels.panels[static_cast<std::size_t>(placement.panel)];
        PlacedPiece piece;
        piece.label = PieceLabel(panels, placement);
        piece.roll = placement.roll;
        piece.cutLine = PlacedOutline(panels, placement);
        piece.sewLine.reserve(panel.sewLine.size());
        for (const Point2& p : panel.sewLine)
            piece.sewLine.push_back(onRoll(panels, placement, p));
        // The sewing line's right-hand side passes through every station
        // between the piece's ends; the mark runs across to the left-hand
        // side (the mirror image, or the centre line of a half gore).
        for (const Point2& p : panel.sewLine) {
            // Drops the left-hand side, the centre line and the corners at the piece's two ends,
            // where a mark would lie on the end edge itself. The negated tests also drop a
            // coordinate that is not a number.
            if (!(p.y > 0) || !(p.x > panel.from) || !(p.x < panel.to))
                continue;
            const double left = panels.span == PanelSpan::Gore ? 0 - p.y : 0;
            piece.stations.emplace_back(onRoll(panels, placement, {p.x, left}), onRoll(panels, placement, p));
        }
        for (const Notch& n : panel.notches)
            piece.marks.emplace_back(onRoll(panels, placement, n.from), onRoll(panels, placement, n.to));
        // The middle of the bounding box, not the mean of the points, so a side with many closely
        // spaced points does not pull the label towards it.
        Bounds b = Bounds::empty();
        for (const Point2& p : piece.cutLine)
            b.add(p);
        piece.middle = {(b.minX + b.maxX) / 2, (b.minY + b.maxY) / 2};
        out.push_back(std::move(piece));
    }
    return out;
}

namespace {

// One fabric's rolls as the roll-plan DXF draws them: its name and colour
// index, none and 0 for the plan of one fabric.
struct RollGroup {
    // Borrowed, not owned: the plan has to outlive the group, and rollPlanDxf dereferences it
    // without a null check.
    const RollPlan* rolls = nullptr;
    std::string fabric;
    int colour = 0;
};

// Works in two passes: the first draws the roll outlines and notes where each group starts in the
// stack, the second draws the pieces at those offsets. Groups are stacked in the order given, and
// each fabric's roll names start again from 1.
std::string rollPlanDxf(const PanelPlan& panels, const std::vector<RollGroup>& groups,
                        const PanelSettings& settings, DxfUnit unit, const std::string& title,
                        DxfVersion version) {
    DxfDrawing drawing;
    drawing.kind = "roll plan";
    const double pitch = settings.rollWidth + RollGapInches;
    // Moves a point from its own roll into the stack: roll 0 stays in place and each later one
    // lies a roll width plus the gap higher. Every point drawn has to pass through it exactly
    // once.
    auto up = [pitch](Point2 p, int roll) { return Point2{p.x, p.y + pitch * roll}; };
    // Each group's first roll in the drawing.
    std::vector<int> firstRoll;
    int rollsDrawn = 0;
    for (const RollGroup& group : groups) {
        firstRoll.push_back(rollsDrawn);
        for (std::size_t r = 0; r < group.rolls->rollUsed.size(); ++r) {
            // Each roll's edges, and its start and the end of its last piece.
            const int roll = rollsDrawn + static_cast<int>(r);
            const double end = group.rolls->rollUsed[r];
            const Point2 corners[] = {up({0, 0}, roll), up({end, 0}, roll),
                                      up({end, settings.rollWidth}, roll), up({0, settings.rollWidth}, roll)};
            for (int k = 0; k < 4; ++k)
                drawing.lines.push_back({"0", corners[k], corners[(k + 1) % 4]});
            // Named at its start, in the gap beyond its far edge; a fabric's
            // name follows its first roll's.
            const std::string name = RollName(static_cast<int>(r), settings, unit);
            const Point2 at = up({0, settings.rollWidth + DxfTextHeightInches / 2}, roll);
            drawing.notes.push_back({DxfStationsLayer, name, at});
            if (r == 0 && !group.fabric.empty()) {
                // The fabric's name starts after the roll's, each character reckoned as wide as
                // the text is high; the extra one leaves a space between them.
                const double width = DxfTextHeightInches * static_cast<double>(name.size() + 1);
                drawing.notes.push_back({DxfStationsLayer, group.fabric, {at.x + width, at.y}, group.colour});
            }
        }
        // Added only after the group's rolls are drawn, since firstRoll and the loop above both
        // need the count as it stood before this group.
        rollsDrawn += static_cast<int>(group.rolls->rollUsed.size());
    }
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const RollGroup& group = groups[g];
        for (const PlacedPiece& piece : PlacedPieces(panels, *group.rolls)) {
            // If the first fabric takes 3 rolls, roll 0 of the second is drawn as roll 3.
            const int roll = firstRoll[g] + piece.roll;
            DxfPath cut{DxfCutLayer, {}, true};
            for (const Point2& p : piece.cutLine)
                cut.points.push_back(up(p, roll));
            drawing.paths.push_back(std::move(cut));
            DxfPath sew{DxfSewLayer, {}, true};
            for (const Point2& p : piece.sewLine)
                sew.points.push_back(up(p, roll));
            drawing.paths.push_back(std::move(sew));
            for (const auto& [from, to] : piece.stations)
                drawing.lines.push_back({DxfStationsLayer, up(from, roll), up(to, roll)});
            for (const auto& [from, to] : piece.marks)
                drawing.lines.push_back({DxfMarksLayer, up(from, roll), up(to, roll)});
            // Centred on the piece, the width reckoned as the station numbers'.
            const std::string label = group.fabric.empty() ? piece.label : piece.label + " " + group.fabric;
            const double width = DxfTextHeightInches * static_cast<double>(label.size());
            drawing.notes.push_back(
                {DxfStationsLayer, label,
                 up({piece.middle.x - width / 2, piece.middle.y - DxfTextHeightInches / 2}, roll),
                 group.colour});
        }
    }
    return DxfDrawingText(drawing, unit, title, version);
}

} // namespace

std::string RollPlanDxfText(const PanelPlan& panels, const RollPlan& rolls, const PanelSettings& settings,
                            DxfUnit unit, const std::string& title, DxfVersion version) {
    // The empty fabric name keeps the fabric notes out and leaves the piece labels as they are.
    return rollPlanDxf(panels, {RollGroup{&rolls, {}, 0}}, settings, unit, title, version);
}

std::string RollPlanDxfText(const PanelPlan& panels, const ColourDesign& design, const ColourOrder& order,
                            const PanelSettings& settings, DxfUnit unit, const std::string& title,
                            DxfVersion version) {
    std::vector<RollGroup> groups;
    for (const FabricOrder& fabric : order.fabrics) {
        // A fabric with nothing placed gets no group, so it takes up no room in the stack.
        if (fabric.rolls.placements.empty())
            continue;
        const Fabric& f = design.palette[fabric.fabric];
        // The group points into order, which is why the loop variable must stay a reference: a
        // copy would be gone before the drawing is made. A colour that cannot be parsed falls back
        // to 0xffffff.
        groups.push_back({&fabric.rolls, f.name, NearestAci(ParseRgb(f.rgb).value_or(0xffffff))});
    }
    return rollPlanDxf(panels, groups, settings, unit, title, version);
}

// Takes the roll counted from 0 and names it from 1. Millimetre drawings take the length text from
// the centimetre settings and label it in metres, the others in yards.
std::string RollName(int roll, const PanelSettings& settings, DxfUnit unit) {
    const bool cm = unit == DxfUnit::Millimetres;
    return "Roll " + std::to_string(roll + 1) + ", " +
           PanelSettingsTexts(settings, cm ? DrawingUnit::Centimetres : DrawingUnit::Inches).rollLength +
           (cm ? " m" : " yd");
}

std::string RollPlanDxfTitle(const Calculation& calc, const PanelSettings& settings, DrawingUnit unit) {
    const bool cm = unit == DrawingUnit::Centimetres;
    // The width in inches as it was set, a whole 60 as "60 in".
    const std::string roll =
        cm ? LengthFigure(settings.rollWidth, unit) : numberformat::plain(settings.rollWidth) + " in";
    return "Roll plan: " + PayloadFigure(calc.inputs, unit) + " payload, " +
           numberformat::plain(calc.inputs.GoreCount) + " gores, " + roll + " roll";
}

// Keeps the panel in seam coordinates, x along the seam and y across the gore, with no placement
// applied.
GorePattern PanelPattern(const PanelPlan& panels, std::size_t index, double stationLength) {
    const Panel& panel = panels.panels[index];
    GorePattern pattern;
    pattern.seamAllowance = panels.seamAllowance;
    pattern.stationLength = stationLength;
    pattern.length = panel.cutTo - panel.cutFrom;
    PatternPiece piece;
    piece.cutLine = panel.cutLine;
    piece.sewingEdge = panel.sewLine;
    // Repeats the first point so that the sewing edge closes when drawn as an open line; an empty
    // one has no first point to repeat.
    if (!piece.sewingEdge.empty())
        piece.sewingEdge.push_back(piece.sewingEdge.front());
    piece.centreLine = {{panel.from, 0}, {panel.to, 0}};
    for (const Point2& p : panel.sewLine) {
        if (!(p.y > 0) || !(p.x > panel.from) || !(p.x < panel.to))
            continue;
        // Here the station marks run out to the cut line, while those of PlacedPieces stop at the
        // sewing line. On a half gore the left end lies one seam allowance beyond the centre line.
        const double right = rightCutAt(panel.cutLine, p.x);
        const double left = panels.span == PanelSpan::Gore ? 0 - right : 0 - panels.seamAllowance;
        StationMark mark;
        // Rounded to the nearest row, so a small error in the division cannot drop a station to
        // the row before: 35.9999 at a station length of 12 still gives 3. A length of zero or
        // less gives row 0 instead of a division by zero.
        mark.row = stationLength > 0 ? static_cast<int>(std::lround(p.x / stationLength)) : 0;
        mark.distance = p.x; // the full-size print numbers stations by it
        mark.from = {p.x, left};
        mark.to = {p.x, right};
        piece.stations.push_back(mark);
    }
    for (const Notch& n : panel.notches)
        piece.marks.emplace_back(n.from, n.to);
    pattern.bounds = Bounds::empty();
    for (const Point2& p : piece.cutLine)
        pattern.bounds.add(p);
    pattern.pieces.push_back(std::move(piece));
    return pattern;
}

// For half gores the label names the right-hand piece alone, while piece and line cover both
// hands.
PanelPieceName NameOfPanelPiece(const PanelPlan& panels, std::size_t index, DrawingUnit unit) {
    const Panel& panel = panels.panels[index];
    const std::string number = numberformat::integer(panel.number);
    PanelPieceName name;
    if (panels.span == PanelSpan::Half) {
        // count holds the rights and the lefts alike.
        const std::string each = numberformat::integer(panel.count / 2);
        name.label = "P" + number + "R";
        name.piece = name.label + ", cut " + each + ", and P" + number + "L, cut " + each + " turned over";
    } else {
        name.label = "P" + number;
        name.piece = name.label + ", cut " + numberformat::integer(panel.count);
    }
    const std::string unitName = unit == DrawingUnit::Centimetres ? " cm" : " in";
    auto figure = [unit](double inches) { return numberformat::fixed2(ToUnit(inches, unit)); };
    name.line = name.piece + ", " + figure(panel.cutHeight) + " \u00d7 " + figure(panel.cutWidth) + unitName +
                ", " + figure(panel.from) + " to " + figure(panel.to) + unitName + " along the seam";
    return name;
}
