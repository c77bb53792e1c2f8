/*
 * Turns a finished panel plan and its roll plan into text, two CSV tables and a list of totals,
 * without altering either plan. Figures come in as inches, square inches and pounds. The small
 * helpers convert them to the unit asked for and round them only as they become text, so no
 * rounded figure feeds a later one. The same unit must reach the headings and the figures, which
 * is why each public function takes it once and passes it down.
 */
#include "core/drawing/panelreport.h"

#include "core/base/numberformat.h"
#include "core/base/units.h"

namespace {

using numberformat::fixed2;

constexpr const char* Eol = "\r\n";

// Puts the comma before the text, so a row's first column is appended directly and no comma trails
// at the end. The text goes in unquoted and must hold no comma or line break of its own.
void field(std::string& row, const std::string& text) {
    row += ',';
    row += text;
}

bool metric(DrawingUnit unit) { return unit == DrawingUnit::Centimetres; }

// A length or an area in the unit of the files: inches or centimetres.
double length(double inches, DrawingUnit unit) { return metric(unit) ? inches * CentimetresPerInch : inches; }
// The factor applies twice because an area scales with the square of the length: 10 square inches
// become 64.52 cm2.
double area(double squareInches, DrawingUnit unit) {
    return metric(unit) ? squareInches * CentimetresPerInch * CentimetresPerInch : squareInches;
}

// Fabric lengths as sold: yards, or metres.
std::string fabricLength(double inches, DrawingUnit unit) {
    // Yards are the common step to both units: 90 in is 2.5 yards, given as "2.50 yd" or "2.29 m".
    const double yards = inches / InchesPerYard;
    return metric(unit) ? fixed2(yards * MetresPerYard) + " m" : fixed2(yards) + " yd";
}

std::string weight(double pounds, DrawingUnit unit) {
    return metric(unit) ? fixed2(pounds * KilogramsPerPound) + " kg" : fixed2(pounds) + " lb";
}

std::string bigArea(double squareInches, DrawingUnit unit) {
    if (metric(unit))
        return fixed2(squareInches * CentimetresPerInch * CentimetresPerInch / 10000) + " m2";
    return fixed2(squareInches / SquareInchesPerSquareFoot) + " ft2";
}

// The indices are positions in plan.panels, unchecked, so they must come from a roll plan made for
// this same plan. What is printed is the panel's own number.
std::string panelList(const std::vector<int>& indices, const PanelPlan& plan) {
    std::string out;
    for (int i : indices)
        out += (out.empty() ? "" : ", ") + std::to_string(plan.panels[static_cast<std::size_t>(i)].number);
    return out;
}

} // namespace

std::string PanelsCsv(const PanelPlan& plan, DrawingUnit unit) {
    const std::string u = metric(unit) ? "cm" : "in";
    std::string out = "Panel,From S (" + u + "),To S (" + u + "),Cut From S (" + u + "),Cut To S (" + u +
                      "),Cut Height (" + u + "),Cut Width (" + u + "),Pieces,Sew Area (" + u +
                      "2),Cut Area (" + u + "2)" + Eol;
    // The fields follow the order of the headings above; a column added or moved must change in
    // both places. An empty plan gives the heading row alone.
    for (const Panel& p : plan.panels) {
        out += std::to_string(p.number);
        for (double v : {p.from, p.to, p.cutFrom, p.cutTo, p.cutHeight, p.cutWidth})
            field(out, fixed2(length(v, unit)));
        field(out, std::to_string(p.count));
        field(out, fixed2(area(p.sewArea, unit)));
        field(out, fixed2(area(p.cutArea, unit)));
        out += Eol;
    }
    return out;
}

std::string CornersCsv(const PanelPlan& plan, DrawingUnit unit) {
    const std::string u = metric(unit) ? "cm" : "in";
    std::string out = "Panel,Corner,Sew S (" + u + "),Sew Across (" + u + "),Cut S (" + u + "),Cut Across (" +
                      u + ")" + Eol;
    for (const Panel& p : plan.panels)
        for (const PanelCorner& c : p.corners) {
            out += std::to_string(p.number);
            field(out, c.name);
            for (double v : {c.sew.x, c.sew.y, c.cut.x, c.cut.y})
                field(out, fixed2(length(v, unit)));
            out += Eol;
        }
    return out;
}

std::vector<std::string> PanelTotalsLines(const PanelPlan& plan, const RollPlan& rolls,
                                          const PanelSettings& settings, DrawingUnit unit) {
    const RollTotals& t = rolls.totals;
    const std::string u = metric(unit) ? " cm" : " in";
    // The first panel's count stands for all of them in the "of each panel" figure. The test for
    // an empty plan comes first because front() needs an element.
    const int count = plan.panels.empty() ? 0 : plan.panels.front().count;
    std::vector<std::string> lines = {
        "Panels per Gore = " + std::to_string(plan.panels.size()),
        "Pieces = " + std::to_string(t.pieces) + ", " + std::to_string(count) + " of each panel" +
            (plan.span == PanelSpan::Half ? " (half gores, rights and lefts)" : " (whole gores)"),
        "Roll = " + fixed2(length(settings.rollWidth, unit)) + u + " wide, " +
            fabricLength(settings.rollLength, unit) + " long",
        "Fabric Used = " + fabricLength(t.lengthUsed, unit) + " on " + std::to_string(t.rolls) +
            (t.rolls == 1 ? " roll" : " rolls"),
        "Fabric to Order = " + fabricLength(t.orderLength, unit) + " with a " +
            fixed2(settings.orderMargin * 100) + " % margin, " + numberformat::plain(t.orderRolls) +
            (t.orderRolls == 1 ? " roll" : " rolls"),
        "Cut Area = " + bigArea(t.cutArea, unit) + ", " + fixed2(t.usedShare * 100) + " % of the fabric used",
        "Weight of the Pieces = " + weight(t.pieceWeight, unit),
        "Weight of the Order = " + weight(t.orderWeight, unit),
    };
    // These lines appear only when a panel was left out, so the list has eight lines, or up to
    // ten.
    if (!rolls.tooTall.empty())
        lines.push_back("Not Placed, Taller than the Roll Is Wide = panel " + panelList(rolls.tooTall, plan));
    if (!rolls.tooLong.empty())
        lines.push_back("Not Placed, Wider than a Roll Is Long = panel " + panelList(rolls.tooLong, plan));
    return lines;
}
