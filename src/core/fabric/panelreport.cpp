/*
 * Formats a finished panel plan and roll plan as CSV text, tables of strings, lines of totals and
 * short messages. The corner CSV and the corner table take their rows from one walker, and both
 * cut lists loop over CutList, so each pair has the same rows in the same order and differs in
 * units and wording. The CSV texts keep to inches and yards, while the tables and messages convert
 * to the unit given. The totals start as one full list for the batch reader, which is then cut
 * down for a window.
 */
#include "core/fabric/panelreport.h"

#include <optional>

#include "core/base/lengthunit.h"
#include "core/base/numberformat.h"
#include "core/base/units.h"
#include "core/fabric/fabricunits.h"

namespace {

using numberformat::fixed2;

constexpr const char* Eol = "\r\n";

// The comma goes before the text, so a row's first column is appended directly and no comma trails
// at the end. Nothing is quoted: a text with a comma in it would shift the columns after it.
void field(std::string& row, const std::string& text) {
    row += ',';
    row += text;
}

bool metric(DrawingUnit unit) { return unit == DrawingUnit::Centimetres; }

std::string yards(double inches) { return fixed2(inches / InchesPerYard) + " yd"; }
std::string metres(double inches) { return fixed2(inches * MetresPerInch) + " m"; }

std::string weight(double pounds, DrawingUnit unit) {
    return metric(unit) ? fixed2(pounds * KilogramsPerPound) + " kg" : fixed2(pounds) + " lb";
}

std::string bigArea(double squareInches, DrawingUnit unit) {
    // The length factor is applied twice because this is an area: 1296 in2 is 1.00 yd2 or 0.84 m2.
    if (metric(unit))
        return fixed2(squareInches * MetresPerInch * MetresPerInch) + " m2";
    return fixed2(squareInches / (InchesPerYard * InchesPerYard)) + " yd2";
}

// A length of the totals as a window shows it: yards, or metres with
// centimetres below what reads as 1.00 m.
std::string shownLength(double inches, DrawingUnit unit) {
    if (!metric(unit))
        return yards(inches);
    // The choice is made on the rounded text, not on the number: 39.2 in is 0.9957 m, reads "1.00"
    // and stays in metres, while 39 in reads "0.99" and becomes "99.06 cm".
    const std::string m = fixed2(inches * MetresPerInch);
    if (m.rfind("0.", 0) == 0 || m.rfind("-0.", 0) == 0)
        return fixed2(inches * CentimetresPerInch) + " cm";
    return m + " m";
}

// The batch's metric twin of a length line, which a window leaves out.
constexpr const char* MetresSuffix = " in Metres = ";

// Areas to the unit, without the trailing point of the results' pattern.
std::string wholeNumber(double v) {
    // Relies on numberformat::whole ending its text in a point; without one, pop_back would take
    // off the last digit.
    std::string s = numberformat::whole(v);
    s.pop_back();
    return s;
}

// The panels' numbers, a run of three or more as its ends: "1, 2", "2 to 18, 20".
std::string panelList(const std::vector<int>& indices, const PanelPlan& plan) {
    // The list holds positions in plan.panels, not panel numbers, so both the printing and the
    // test for a run look the number up.
    auto number = [&](std::size_t k) { return plan.panels[static_cast<std::size_t>(indices[k])].number; };
    std::string out;
    for (std::size_t k = 0; k < indices.size();) {
        std::size_t last = k;
        // Extends the run only while each number is one more than the last, so the list must be
        // ascending for runs to be found.
        while (last + 1 < indices.size() && number(last + 1) == number(last) + 1)
            ++last;
        out += (out.empty() ? "" : ", ") + std::to_string(number(k));
        // A run of two is not joined: only its first number is written here, and the next pass
        // writes the second. Panels 1, 2, 4, 5, 6 thus give "1, 2, 4 to 6".
        if (last >= k + 2) {
            out += " to " + std::to_string(number(last));
            k = last + 1;
        } else {
            ++k;
        }
    }
    return out;
}

} // namespace

std::string PanelsCsv(const PanelPlan& plan) {
    std::string out = "panel,count,s_bottom_in,s_top_in,sew_half_width_bottom_in,sew_half_width_top_in,"
                      "cut_height_in,cut_width_max_in,sew_area_in2,cut_area_in2";
    out += Eol;
    for (const Panel& p : plan.panels) {
        out += std::to_string(p.number);
        field(out, std::to_string(p.count));
        // The order must match the title row above. A corner's y is its distance from the centre
        // line, which is the half width.
        for (double v : {p.from, p.to, p.corners[1].sew.y, p.corners[3].sew.y, p.cutHeight, p.cutWidth})
            field(out, fixed2(v));
        field(out, wholeNumber(p.sewArea));
        field(out, wholeNumber(p.cutArea));
        out += Eol;
    }
    return out;
}

namespace {

// Each panel's corner rows in order: the point's name, its S, the half width
// on the sewing line (none at the cut ends) and on the cut line, inches.
template <class Row> void forEachCornerRow(const PanelPlan& plan, Row row) {
    for (const Panel& p : plan.panels) {
        // Relies on the order in which BuildPanels lists the corners: 1 is the lower right and 3
        // the upper right. The left-hand ones would give mirrored or constant widths.
        const PanelCorner& low = p.corners[1];
        const PanelCorner& high = p.corners[3];
        // This S lies below the panel's sewn end by the mouth hem or panel seam, unless the cut's
        // sides met in a point sooner. The cut corner's y already includes the seam allowance.
        row(p.number, "cut bottom", low.cut.x, std::optional<double>(), low.cut.y);
        // The cut width at a sewn end is the sewn one plus the allowance, the same offset that
        // cutSide gives the points of the sewing edge.
        row(p.number, "bottom", p.from, std::optional<double>(low.sew.y), low.sew.y + plan.seamAllowance);
        // The match marks of the right-hand side among the stations, S
        // ascending: the left-hand side's stand at the same S.
        const std::size_t marks = p.notches.size() / 2;
        // Carried on from one station to the next, so that each mark is written once.
        std::size_t m = 0;
        auto marksTo = [&](double s, bool through) {
            // Normally stops short of a mark at `s` itself, so a mark level with a station follows
            // that station's row. With `through` set, marks at `s` are written too.
            for (; m < marks && (p.notches[m].s < s || (through && p.notches[m].s == s)); ++m) {
                const Notch& n = p.notches[m];
                // Exact comparison works because BuildPanels hands the panel's own ends to
                // NotchOn, which stores S unchanged.
                const bool seam = n.s == p.from || n.s == p.to;
                row(p.number, seam ? "seam mark" : "middle mark", n.s, std::optional<double>(), n.from.y);
            }
        };
        for (const PanelStation& st : p.stations) {
            marksTo(st.s, false);
            row(p.number, "station", st.s, std::optional<double>(st.sew), st.cut);
        }
        // Writes the marks left after the last station, or all of them in a panel without
        // stations, including the one at the upper seam, before the "top" row.
        marksTo(p.to, true);
        row(p.number, "top", p.to, std::optional<double>(high.sew.y), high.sew.y + plan.seamAllowance);
        row(p.number, "cut top", high.cut.x, std::optional<double>(), high.cut.y);
    }
}

} // namespace

std::string CornersCsv(const PanelPlan& plan) {
    std::string out = "panel,point,s_in,sew_half_width_in,cut_half_width_in";
    out += Eol;
    forEachCornerRow(plan,
                     [&out](int panel, const char* point, double s, std::optional<double> sew, double cut) {
                         out += std::to_string(panel);
                         field(out, point);
                         field(out, fixed2(s));
                         // A missing sewn width still gets its comma, which keeps the cut width in
                         // the last column.
                         field(out, sew ? fixed2(*sew) : std::string());
                         field(out, fixed2(cut));
                         out += Eol;
                     });
    return out;
}

std::vector<std::vector<std::string>> CornerTable(const PanelPlan& plan, DrawingUnit unit) {
    const std::string u = unit == DrawingUnit::Centimetres ? " (cm)" : " (in)";
    auto length = [unit](double inches) { return fixed2(ToUnit(inches, unit)); };
    std::vector<std::vector<std::string>> table{
        {"Panel", "Point", "Along seam" + u, "Sew half width" + u, "Cut half width" + u}};
    // Takes the rows from the same walker as CornersCsv, so a new kind of row added there shows up
    // in both.
    forEachCornerRow(plan,
                     [&](int panel, const char* point, double s, std::optional<double> sew, double cut) {
                         table.push_back({std::to_string(panel), point, length(s),
                                          sew ? length(*sew) : std::string(), length(cut)});
                     });
    return table;
}

std::string CutListCsv(const PanelPlan& panels, const RollPlan& rolls) {
    std::string out = "piece,roll,start_yd,end_yd,across_in,turned";
    out += Eol;
    for (const CutPiece& piece : CutList(panels, rolls)) {
        out += piece.label;
        field(out, std::to_string(piece.roll));
        // Places along the roll are in yards but those across it in inches, as the column names
        // say.
        field(out, fixed2(piece.start / InchesPerYard));
        field(out, fixed2(piece.end / InchesPerYard));
        field(out, fixed2(piece.across));
        field(out, piece.turned ? "1" : "0");
        out += Eol;
    }
    return out;
}

std::vector<std::vector<std::string>> CutListTable(const PanelPlan& panels, const RollPlan& rolls,
                                                   DrawingUnit unit) {
    const bool cm = metric(unit);
    const std::string along = cm ? " (m)" : " (yd)";
    // Marks along the roll use metres, not the centimetres ToUnit gives, so they have their own
    // conversion; the place across does go through ToUnit.
    auto mark = [cm](double inches) { return fixed2(cm ? inches * MetresPerInch : inches / InchesPerYard); };
    std::vector<std::vector<std::string>> table{{"Piece", "Roll", "Start" + along, "End" + along,
                                                 std::string("Across") + (cm ? " (cm)" : " (in)"), "Turned"}};
    for (const CutPiece& piece : CutList(panels, rolls))
        table.push_back({piece.label, std::to_string(piece.roll), mark(piece.start), mark(piece.end),
                         fixed2(ToUnit(piece.across, unit)), piece.turned ? "yes" : "no"});
    return table;
}

std::string PanelsCsv(const PanelPlan& plan, DrawingUnit) { return PanelsCsv(plan); }
std::string CornersCsv(const PanelPlan& plan, DrawingUnit) { return CornersCsv(plan); }

std::vector<std::string> PanelTotalsLines(const PanelPlan& plan, const RollPlan& rolls,
                                          const PanelSettings& settings, DrawingUnit unit,
                                          TotalsReader reader) {
    const RollTotals& t = rolls.totals;
    const bool window = reader == TotalsReader::Window;
    // The batch reader gets yards whatever the unit, whereas the areas and weights below follow
    // the unit for both readers.
    auto length = [&](double inches) { return window ? shownLength(inches, unit) : yards(inches); };
    // Every line is built for both readers, metre twins included; the steps below depend on this
    // order and on the twins' wording. The waste and the margin are fractions, so 0.125 reads
    // "12.5 %".
    std::vector<std::string> lines = {
        "Panels Per Gore = " + std::to_string(plan.panels.size()),
        "Pieces = " + std::to_string(t.pieces),
        "Rolls = " + std::to_string(t.rolls),
        "Roll Length Used = " + length(t.lengthUsed),
        "Roll Length Used in Metres = " + metres(t.lengthUsed),
        "Fabric Area Bought = " + bigArea(t.boughtArea, unit),
        "Fabric Area Used = " + bigArea(t.cutArea, unit),
        "Waste = " + numberformat::fixed1(t.boughtWaste * 100) + " %",
        "Fabric Weight = " + weight(t.pieceWeight, unit),
        "Fabric Weight To Order = " + weight(t.orderWeight, unit),
        "Order Margin = " + numberformat::fixed1(settings.orderMargin * 100) + " %",
        "Fabric To Order = " + length(t.orderLength),
        "Fabric To Order in Metres = " + metres(t.orderLength),
        "Vertical Load Tape = " + length(plan.verticalTape),
        "Vertical Load Tape in Metres = " + metres(plan.verticalTape),
        "Horizontal Load Tape = " + length(plan.horizontalTape),
        "Horizontal Load Tape in Metres = " + metres(plan.horizontalTape),
        "Ring Load Tape = " + length(plan.ringTape),
        "Ring Load Tape in Metres = " + metres(plan.ringTape),
    };
    // Must run before the window drops the metre lines: position 13 is Vertical Load Tape only in
    // the full list, which puts the new line just after "Fabric To Order in Metres". Adding or
    // removing a line above that point means changing the 13.
    if (settings.orderBy == OrderBy::Rolls) {
        // After the fabric to order, in the roll length's own field unit.
        const auto at = lines.begin() + 13;
        // The roll length is the field's own text, so a 3600 in roll reads "100 yd" rather than
        // "100.00 yd".
        lines.insert(at, "Rolls To Order = " + std::to_string(t.rollsToOrder) + " x " +
                             PanelSettingsTexts(settings, unit).rollLength + (metric(unit) ? " m" : " yd"));
    }
    // The twins are found by their shared suffix, so a metre line worded otherwise would stay and
    // show its length twice.
    if (window) {
        // Each length once, in the window's unit, and the powers raised.
        std::erase_if(lines,
                      [](const std::string& line) { return line.find(MetresSuffix) != std::string::npos; });
        for (std::string& line : lines)
            line = Superscripted(line);
    }
    return lines;
}

std::optional<std::string> UnplacedPiecesProblem(const PanelPlan& plan, const RollPlan& rolls,
                                                 const PanelSettings& settings, DrawingUnit unit) {
    std::string out;
    // Adds one sentence for a list of panels and nothing for an empty one, so `out` stays empty
    // when every panel fits. The singular or plural wording follows the length of the list.
    auto name = [&](const std::vector<int>& panels, const std::string& why, const char* remedy) {
        if (panels.empty())
            return;
        const bool one = panels.size() == 1;
        out += out.empty() ? "" : " ";
        out += (one ? "Panel " : "Panels ") + panelList(panels, plan) + (one ? " is" : " are") +
               " not placed: " + (one ? "it is" : "they are") + " cut " + why + ". " + remedy +
               " would let " + (one ? "it" : "them") + " fit.";
    };
    // What shortens a panel depends on how its ends are set.
    const char* shorter = settings.mode == BoundaryMode::Count ? "More panels or a wider roll"
                          : settings.mode == BoundaryMode::At  ? "Closer boundaries or a wider roll"
                                                               : "A wider roll";
    // The roll's figures as its fields show them: a roll of 0.0001 yd is
    // not "0.00 yd".
    const bool cm = unit == DrawingUnit::Centimetres;
    const PanelTexts roll = PanelSettingsTexts(settings, unit);
    // A panel's height lies across the roll and its width along it, so a tall panel is measured
    // against the roll's width and a wide one against its length.
    name(rolls.tooTall, "taller than the roll is wide (" + roll.rollWidth + (cm ? " cm)" : " in)"), shorter);
    // Half-gore pieces are suggested only for whole gores, since with halves that remedy is
    // already in use.
    name(rolls.tooLong, "wider than a roll is long (" + roll.rollLength + (cm ? " m)" : " yd)"),
         settings.span == PanelSpan::Gore ? "A longer roll or half-gore pieces" : "A longer roll");
    if (out.empty())
        return std::nullopt;
    return out;
}

std::optional<std::string> MergedTopNote(const PanelPlan& plan, const PanelSettings& settings,
                                         DrawingUnit unit) {
    // The text names the panel below the top one, so it needs at least two panels as well as a
    // merge.
    if (!plan.mergedTop || plan.panels.size() < 2)
        return std::nullopt;
    const std::string u = metric(unit) ? " cm" : " in";
    // The merge put the last boundary halfway between its neighbours, so the top panel's height
    // stands for both. With boundaries at 100 and 160 in, the end at 170 and a least top of 25 %,
    // the sliver of 10 is under 15; the boundary moves to 135, and the note says 10.00 in tall,
    // merged with panel 2, and 35.00 in tall each.
    const Panel& top = plan.panels.back();
    return "The top panel would be sewn " + fixed2(ToUnit(*plan.mergedTop, unit)) + u + " tall, under " +
           numberformat::setting4(settings.minTopPanel * 100) +
           " % of the panel below: it is merged with panel " + std::to_string(top.number - 1) +
           " and the two are sewn " + fixed2(ToUnit(top.to - top.from, unit)) + u + " tall each.";
}
