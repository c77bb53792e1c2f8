/*
 * Places the sewing outlines of a plan's pieces side by side in inches, finds the piece under a
 * point, and composes a printable page from them. LayOutGoreChart supplies the geometry;
 * LayOutDesignSheet scales it to points, adds the palette and the table from FabricOrderTable, and
 * DesignSheetSvg only turns the finished sheet into text. Chart y runs up from the mouth while
 * page y runs down, and the flip happens in LayOutDesignSheet. The design, plan and order passed
 * together must belong together, since pieces and rows index the palette directly.
 */
#include "core/colours/gorechart.h"

#include <algorithm>
#include <cmath>

#include "core/base/numberformat.h"
#include "core/base/units.h"

namespace {

using numberformat::fixed;
using numberformat::fixed2;

// The drawing unit only picks the system here: centimetres stand for metres, square metres and
// kilograms in the table, and any other unit for yards and pounds.
bool metric(DrawingUnit unit) { return unit == DrawingUnit::Centimetres; }

std::string lengthOf(double inches, DrawingUnit unit) {
    return fixed2(metric(unit) ? inches * MetresPerInch : inches / InchesPerYard);
}

// The length factor applies twice to an area, so 1296 square inches give 1.00 square yard.
std::string areaOf(double squareInches, DrawingUnit unit) {
    if (metric(unit))
        return fixed2(squareInches * MetresPerInch * MetresPerInch);
    return fixed2(squareInches / (InchesPerYard * InchesPerYard));
}

std::string weightOf(double pounds, DrawingUnit unit) {
    return fixed2(metric(unit) ? pounds * KilogramsPerPound : pounds);
}

// The cells must stay in the order of the headings in FabricOrderTable, because nothing but
// position ties the two together.
std::vector<std::string> tableRow(const std::string& name, const RollTotals& t, DrawingUnit unit) {
    return {name,
            std::to_string(t.pieces),
            areaOf(t.cutArea, unit),
            std::to_string(t.rolls),
            lengthOf(t.lengthUsed, unit),
            lengthOf(t.orderLength, unit),
            weightOf(t.pieceWeight, unit)};
}

// Works through the text once, character by character, so the ampersand of an entity it has just
// written is not escaped again. The bytes of multi-byte UTF-8 characters match no case and pass
// through unchanged.
std::string escaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string num(double v) { return fixed(v, 2); }

// Only the words are escaped; the anchor goes in as it stands and has to be a valid SVG
// text-anchor value.
std::string text(double x, double y, double size, const std::string& anchor, const std::string& words) {
    return "<text x=\"" + num(x) + "\" y=\"" + num(y) + "\" font-size=\"" + num(size) + "\" text-anchor=\"" +
           anchor + "\">" + escaped(words) + "</text>\n";
}

} // namespace

// A sewing line has x along the gore and y across it, so the two swap places on the chart. With a
// half width of 30 the pitch is 60 and the centre of gore 3 is at 150; the point (100, 20) lands
// at (170, 100), or at (130, 100) on a left half.
GoreChart LayOutGoreChart(const PanelPlan& plan) {
    GoreChart chart;
    chart.gores = plan.gores;
    chart.height = plan.patternEnd;
    // The largest distance from the centre line over all panels. It stays 0 without panels, which
    // gives a chart of zero width.
    double half = 0;
    for (const Panel& panel : plan.panels)
        for (const Point2& p : panel.sewLine)
            half = std::max(half, std::fabs(p.y));
    chart.pitch = 2 * half;
    chart.width = chart.pitch * plan.gores;
    for (std::size_t i = 0; i < plan.panels.size(); ++i) {
        const Panel& panel = plan.panels[i];
        for (int copy = 0; copy < panel.count; ++copy) {
            ChartPiece piece;
            piece.panel = i;
            piece.copy = copy;
            piece.ref = PieceOfCopy(plan, i, copy);
            const double centre = (piece.ref.gore - 1) * chart.pitch + half;
            const double side = piece.ref.half == GoreHalf::Left ? -1.0 : 1.0;
            for (const Point2& p : panel.sewLine)
                piece.outline.push_back({centre + side * p.y, p.x});
            chart.pieces.push_back(std::move(piece));
        }
    }
    return chart;
}

// Counts the outline's edges that lie to the right of the point at its height; an odd number means
// inside. In a square from 0 to 10, the point (4, 5) has only the edge at x = 10 on its right, so
// it is inside. The first matching piece in chart order wins.
std::optional<std::size_t> ChartPieceAt(const GoreChart& chart, Point2 point) {
    for (std::size_t i = 0; i < chart.pieces.size(); ++i) {
        const std::vector<Point2>& o = chart.pieces[i].outline;
        bool inside = false;
        // b trails a and starts at the last point, which brings in the closing edge. For an empty
        // outline the start value wraps round, but the loop never runs and it is not used.
        for (std::size_t a = 0, b = o.size() - 1; a < o.size(); b = a++) {
            // An edge counts only when its ends fall on different sides of the point's height,
            // which also keeps the divisor below from being zero on a level edge.
            if ((o[a].y > point.y) != (o[b].y > point.y) &&
                point.x < (o[b].x - o[a].x) * (point.y - o[a].y) / (o[b].y - o[a].y) + o[a].x)
                inside = !inside;
        }
        if (inside)
            return i;
    }
    return std::nullopt;
}

std::vector<std::vector<std::string>> FabricOrderTable(const ColourDesign& design, const ColourOrder& order,
                                                       DrawingUnit unit) {
    const bool cm = metric(unit);
    const std::string along = cm ? " (m)" : " (yd)";
    std::vector<std::vector<std::string>> table{{"Fabric", "Pieces", cm ? "Cut Area (m2)" : "Cut Area (yd2)",
                                                 "Rolls", "Roll Length Used" + along, "To Order" + along,
                                                 cm ? "Weight (kg)" : "Weight (lb)"}};
    for (const FabricOrder& f : order.fabrics)
        table.push_back(tableRow(design.palette[f.fabric].name, f.rolls.totals, unit));
    table.push_back(tableRow("All fabrics", order.totals, unit));
    return table;
}

DesignSheet LayOutDesignSheet(const ColourDesign& design, const PanelPlan& plan, const ColourOrder& order,
                              DrawingUnit unit, const std::string& caption) {
    // A landscape letter page: the chart on the left, the palette on the
    // right, the table along the foot.
    constexpr double Margin = 36;
    // The chart's box is 500 points wide and 376 high.
    constexpr double ChartLeft = Margin + 24, ChartTop = 64, ChartRight = 560, ChartBottom = 440;
    DesignSheet sheet;
    sheet.width = 792;
    sheet.height = 612;
    auto write = [&sheet](double x, double y, double size, int anchor, const std::string& words) {
        sheet.texts.push_back({{x, y}, size, anchor, words});
    };
    write(Margin, 40, 14, -1, caption);

    const GoreChart chart = LayOutGoreChart(plan);
    const PieceFabrics fabrics = AssignPieces(design, plan);
    // A chart without extent would make the scale divide by zero; the page then carries only the
    // caption, the palette and the table.
    if (chart.width > 0 && chart.height > 0) {
        // The smaller ratio keeps the shape true and fits both ways: 1000 by 500 inches gives
        // min(0.5, 0.752) = 0.5.
        const double scale =
            std::min((ChartRight - ChartLeft) / chart.width, (ChartBottom - ChartTop) / chart.height);
        for (const ChartPiece& piece : chart.pieces) {
            SheetShape shape;
            shape.piece = true;
            shape.fill = design.palette[fabrics[piece.panel][static_cast<std::size_t>(piece.copy)]].rgb;
            for (const Point2& p : piece.outline)
                shape.points.push_back({ChartLeft + p.x * scale, ChartBottom - p.y * scale});
            sheet.shapes.push_back(std::move(shape));
        }
        // Gore numbers shrink with the pitch but stay between 4 and 9 points: a pitch of 8 points
        // gives 6.4.
        const double size = std::clamp(chart.pitch * scale * 0.8, 4.0, 9.0);
        for (int g = 1; g <= chart.gores; ++g)
            write(ChartLeft + ((g - 1) + 0.5) * chart.pitch * scale, ChartBottom + 12, size, 0,
                  std::to_string(g));
        for (const Panel& panel : plan.panels)
            if ((panel.to - panel.from) * scale >= 8)
                write(ChartLeft - 6, ChartBottom - (panel.from + panel.to) / 2 * scale + 3, 8, 1,
                      std::to_string(panel.number));
    }

    double y = ChartTop;
    write(ChartRight + 24, y, 10, -1, "Fabrics");
    for (const Fabric& fabric : design.palette) {
        y += 18;
        const double x = ChartRight + 24;
        sheet.shapes.push_back(
            {{{x, y - 10}, {x + 12, y - 10}, {x + 12, y + 2}, {x, y + 2}}, fabric.rgb, false});
        write(ChartRight + 42, y, 9, -1, fabric.name + "  " + fabric.rgb);
    }

    const std::vector<std::vector<std::string>> table = FabricOrderTable(design, order, unit);
    // The left edge of each table column; a column added to FabricOrderTable is not drawn until it
    // has an edge here.
    constexpr double Columns[] = {Margin, 200, 260, 340, 390, 510, 620};
    double row = ChartBottom + 40;
    for (std::size_t r = 0; r < table.size(); ++r, row += 12)
        for (std::size_t c = 0; c < table[r].size() && c < std::size(Columns); ++c)
            write(Columns[c], row, 8, -1, table[r][c]);
    return sheet;
}

std::string DesignSheetSvg(const ColourDesign& design, const PanelPlan& plan, const ColourOrder& order,
                           DrawingUnit unit, const std::string& caption) {
    const DesignSheet sheet = LayOutDesignSheet(design, plan, order, unit, caption);
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
                      num(sheet.width) + "pt\" height=\"" + num(sheet.height) + "pt\" viewBox=\"0 0 " +
                      num(sheet.width) + " " + num(sheet.height) +
                      "\" font-family=\"Helvetica, Arial, sans-serif\">\n";
    out += "<title>" + escaped("Gorecraft gore chart: " + caption) + "</title>\n";
    out += "<rect x=\"0\" y=\"0\" width=\"" + num(sheet.width) + "\" height=\"" + num(sheet.height) +
           "\" fill=\"#ffffff\" stroke=\"none\"/>\n";
    out += "<g stroke=\"#000000\" stroke-width=\"0.5\">\n";
    // SVG paints in document order, so the shapes come after the white background and before the
    // texts. The texts also stay outside this group, or their letters would inherit its black
    // stroke.
    for (const SheetShape& shape : sheet.shapes) {
        out += shape.piece ? "<polygon fill=\"" : "<polygon class=\"swatch\" fill=\"";
        out += shape.fill + "\" points=\"";
        for (std::size_t i = 0; i < shape.points.size(); ++i) {
            if (i > 0)
                out += ' ';
            out += num(shape.points[i].x);
            out += ',';
            out += num(shape.points[i].y);
        }
        out += "\"/>\n";
    }
    out += "</g>\n";
    for (const SheetText& t : sheet.texts)
        out += text(t.at.x, t.at.y, t.size, t.anchor < 0 ? "start" : t.anchor > 0 ? "end" : "middle", t.text);
    out += "</svg>\n";
    return out;
}
