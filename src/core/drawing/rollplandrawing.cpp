#include "core/drawing/rollplandrawing.h"

#include <algorithm>
#include <cmath>

#include "core/base/lengthunit.h"
#include "core/base/numberformat.h"
#include "core/drawing/drawingfigures.h"
#include "core/fabric/fabricunits.h"

namespace {

// A point of the piece (x = S, y across the gore) where the placement puts
// it on its roll, as PlacedOutline places the cut line: turning end for end
// reverses both directions, mirroring the one across the gore.
Point2 onRoll(const PanelPlan& panels, const Placement& placement, Point2 p) {
    const Panel& panel = panels.panels[static_cast<std::size_t>(placement.panel)];
    const double v = placement.turned ? panel.cutTo - p.x : p.x - panel.cutFrom;
    const double u = placement.mirrored != placement.turned ? 0 - p.y : p.y;
    return {u + placement.along, v + panels.selvedge + placement.across};
}

// The cut line's right-hand side (y > 0) at S = s, straight between its
// points.
double rightCutAt(const std::vector<Point2>& cut, double s) {
    for (std::size_t i = 0; i + 1 < cut.size(); ++i) {
        const Point2& a = cut[i];
        const Point2& b = cut[i + 1];
        if (a.y > 0 && b.y > 0 && a.x < b.x && a.x <= s && s <= b.x)
            return a.y + (b.y - a.y) * (s - a.x) / (b.x - a.x);
    }
    return 0;
}

} // namespace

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
            if (!(p.y > 0) || !(p.x > panel.from) || !(p.x < panel.to))
                continue;
            const double left = panels.span == PanelSpan::Gore ? 0 - p.y : 0;
            piece.stations.emplace_back(onRoll(panels, placement, {p.x, left}), onRoll(panels, placement, p));
        }
        for (const Notch& n : panel.notches)
            piece.marks.emplace_back(onRoll(panels, placement, n.from), onRoll(panels, placement, n.to));
        Bounds b = Bounds::empty();
        for (const Point2& p : piece.cutLine)
            b.add(p);
        piece.middle = {(b.minX + b.maxX) / 2, (b.minY + b.maxY) / 2};
        out.push_back(std::move(piece));
    }
    return out;
}

std::string RollPlanDxfText(const PanelPlan& panels, const RollPlan& rolls, const PanelSettings& settings,
                            DxfUnit unit, const std::string& title, DxfVersion version) {
    DxfDrawing drawing;
    drawing.kind = "roll plan";
    const double pitch = settings.rollWidth + RollGapInches;
    auto up = [pitch](Point2 p, int roll) { return Point2{p.x, p.y + pitch * roll}; };
    for (std::size_t r = 0; r < rolls.rollUsed.size(); ++r) {
        // Each roll's edges, and its start and the end of its last piece.
        const int roll = static_cast<int>(r);
        const double end = rolls.rollUsed[r];
        const Point2 corners[] = {up({0, 0}, roll), up({end, 0}, roll), up({end, settings.rollWidth}, roll),
                                  up({0, settings.rollWidth}, roll)};
        for (int k = 0; k < 4; ++k)
            drawing.lines.push_back({"0", corners[k], corners[(k + 1) % 4]});
        // Named at its start, in the gap beyond its far edge.
        drawing.notes.push_back({DxfStationsLayer, RollName(roll, settings, unit),
                                 up({0, settings.rollWidth + DxfTextHeightInches / 2}, roll)});
    }
    for (const PlacedPiece& piece : PlacedPieces(panels, rolls)) {
        DxfPath cut{DxfCutLayer, {}, true};
        for (const Point2& p : piece.cutLine)
            cut.points.push_back(up(p, piece.roll));
        drawing.paths.push_back(std::move(cut));
        DxfPath sew{DxfSewLayer, {}, true};
        for (const Point2& p : piece.sewLine)
            sew.points.push_back(up(p, piece.roll));
        drawing.paths.push_back(std::move(sew));
        for (const auto& [from, to] : piece.stations)
            drawing.lines.push_back({DxfStationsLayer, up(from, piece.roll), up(to, piece.roll)});
        for (const auto& [from, to] : piece.marks)
            drawing.lines.push_back({DxfMarksLayer, up(from, piece.roll), up(to, piece.roll)});
        // Centred on the piece, the width reckoned as the station numbers'.
        const double width = DxfTextHeightInches * static_cast<double>(piece.label.size());
        drawing.notes.push_back(
            {DxfStationsLayer, piece.label,
             up({piece.middle.x - width / 2, piece.middle.y - DxfTextHeightInches / 2}, piece.roll)});
    }
    return DxfDrawingText(drawing, unit, title, version);
}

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

GorePattern PanelPattern(const PanelPlan& panels, std::size_t index, double stationLength) {
    const Panel& panel = panels.panels[index];
    GorePattern pattern;
    pattern.seamAllowance = panels.seamAllowance;
    pattern.stationLength = stationLength;
    pattern.length = panel.cutTo - panel.cutFrom;
    PatternPiece piece;
    piece.cutLine = panel.cutLine;
    piece.sewingEdge = panel.sewLine;
    if (!piece.sewingEdge.empty())
        piece.sewingEdge.push_back(piece.sewingEdge.front());
    piece.centreLine = {{panel.from, 0}, {panel.to, 0}};
    for (const Point2& p : panel.sewLine) {
        if (!(p.y > 0) || !(p.x > panel.from) || !(p.x < panel.to))
            continue;
        const double right = rightCutAt(panel.cutLine, p.x);
        const double left = panels.span == PanelSpan::Gore ? 0 - right : 0 - panels.seamAllowance;
        StationMark mark;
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
