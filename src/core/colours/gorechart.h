#pragma once

// The builder's gore chart: every gore side by side, gore 1 on the left,
// each piece in its own shape to scale on its sewing line, the mouth at
// the bottom; and the design sheet a customer or a sewing room is given,
// the chart coloured with the palette, the palette's names and codes, the
// per-fabric totals and the design's caption, as SVG text.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/base/lengthunit.h"
#include "core/base/point2.h"
#include "core/colours/colourdesign.h"
#include "core/colours/fabricbycolour.h"
#include "core/fabric/panels.h"

// One piece on the chart, in inches: x across the chart from gore 1's left
// edge, y up from the mouth.
struct ChartPiece {
    std::size_t panel = 0; // the plan's panel index
    int copy = 0;          // as PieceOfCopy numbers it
    PieceRef ref;
    std::vector<Point2> outline; // the sewing line, closed, first point not repeated
};

struct GoreChart {
    // By panel index, then copy: in the order of AssignPieces.
    std::vector<ChartPiece> pieces;
    int gores = 0;
    double pitch = 0;  // in, from one gore's centre to the next: the widest gore
    double width = 0;  // in, gores times the pitch
    double height = 0; // in, the pattern's length
};

// The chart of the plan. A whole gore stands on its centre line; of a
// split gore the right half (R) right of it, the left half (L) mirrored.
GoreChart LayOutGoreChart(const PanelPlan& plan);

// The index of the piece whose outline holds the point, or none.
std::optional<std::size_t> ChartPieceAt(const GoreChart& chart, Point2 point);

// The per-fabric table as a window shows it, the headings first, one row a
// fabric in the palette's order and a last row of all fabrics together:
// fabric, pieces, cut area (yd2 or m2), rolls, roll length used and fabric
// to order with the margin (yd or m), weight of the pieces (lb or kg).
std::vector<std::vector<std::string>> FabricOrderTable(const ColourDesign& design, const ColourOrder& order,
                                                       DrawingUnit unit);

// The design sheet laid out on a landscape page in points, y down: the
// filled shapes (the pieces, then the palette's swatches) and the texts.
struct SheetShape {
    std::vector<Point2> points; // closed
    std::string fill;           // "#rrggbb"
    bool piece = false;         // a piece of the chart, else a swatch
};
struct SheetText {
    Point2 at; // the baseline's start, middle or end as `anchor` says
    double size = 0;
    int anchor = 0; // -1 start, 0 middle, 1 end
    std::string text;
};
struct DesignSheet {
    double width = 0, height = 0;
    std::vector<SheetShape> shapes;
    std::vector<SheetText> texts;
};
DesignSheet LayOutDesignSheet(const ColourDesign& design, const PanelPlan& plan, const ColourOrder& order,
                              DrawingUnit unit, const std::string& caption);

// The design sheet as an SVG document: the caption over the chart, each
// piece filled with its fabric's colour and its seams drawn, gore numbers
// along the foot and panel numbers up the side; beside it the palette,
// under it the per-fabric table in the unit.
std::string DesignSheetSvg(const ColourDesign& design, const PanelPlan& plan, const ColourOrder& order,
                           DrawingUnit unit, const std::string& caption);
