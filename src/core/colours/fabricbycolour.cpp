/*
 * Splits a panel plan into one smaller plan for each palette fabric, has PlanRolls lay each one
 * out, and writes the results as CSV rows and text lines. AssignPieces says which fabric a copy of
 * a panel takes; planFabric gathers one fabric's copies, plans them and turns the numbering back
 * into the whole plan's, and sumTotals adds the fabrics up. Nothing is kept between calls, so the
 * writers need the same design the order was made from: they look names up by palette index.
 * Copies of a split gore count rights first, then lefts, and both the planning and the piece CSV
 * rely on that.
 */
#include "core/colours/fabricbycolour.h"

#include <algorithm>
#include <cmath>

#include "core/base/csv.h"
#include "core/base/numberformat.h"
#include "core/base/runerror.h"
#include "core/base/units.h"

namespace {

// One panel of a fabric's own plan: the whole plan's panel `panel`, its
// lefts when `mirrored`, cut for the whole plan's copies `copies`.
struct Entry {
    std::size_t panel = 0;
    bool mirrored = false;
    // Ascending. Position k belongs to copy k of this entry in the fabric's own plan, which is how
    // a placement finds its way back to the whole plan.
    std::vector<int> copies;
};

// The panel as its own plan lays it: what the roll plan reads of it, and
// of a left its cut line mirrored, so that an unmirrored piece of it lies
// on the roll as the whole plan's mirrored one does.
Panel pieceOf(const Panel& whole, bool mirrored, int count) {
    Panel p;
    p.number = whole.number;
    p.from = whole.from;
    p.to = whole.to;
    p.cutFrom = whole.cutFrom;
    p.cutTo = whole.cutTo;
    p.cutLine = whole.cutLine;
    // The points keep their order, so a mirrored outline runs the other way round. Subtracting
    // from 0 leaves a point on the axis at +0, where a plain negation would give -0.
    if (mirrored)
        for (Point2& q : p.cutLine)
            q.y = 0 - q.y;
    p.count = count;
    p.sewArea = whole.sewArea;
    p.cutArea = whole.cutArea;
    p.cutHeight = whole.cutHeight;
    p.cutWidth = whole.cutWidth;
    return p;
}

// Turns indices into the fabric's own plan into whole-plan panel indices. The rights and lefts of
// one panel are separate entries, so both can name it: with entries 0 and 1 both from panel 3, {0,
// 1} becomes {3, 3} and then {3}. The sort must come first, since unique drops only neighbouring
// duplicates.
void addIndices(std::vector<int>& into, const std::vector<int>& own, const std::vector<Entry>& entries) {
    for (int i : own)
        into.push_back(static_cast<int>(entries[static_cast<std::size_t>(i)].panel));
    std::sort(into.begin(), into.end());
    into.erase(std::unique(into.begin(), into.end()), into.end());
}

// Each panel gives up to two entries, one of rights and one of lefts, and own.panels and entries
// grow in step so that one index serves both. With 8 half pieces, copies 0 to 3 are rights and 4
// to 7 lefts; a fabric on copies 1, 5 and 6 gets an entry {1} and a mirrored entry {5, 6}, with
// counts 1 and 2.
FabricOrder planFabric(std::size_t fabric, double weight, const PieceFabrics& pieces, const PanelPlan& plan,
                       const PanelSettings& settings) {
    std::vector<Entry> entries;
    PanelPlan own;
    // Whole gores even when the plan is split: rights and lefts are already separate panels here,
    // and pieceOf has flipped the lefts.
    own.span = PanelSpan::Gore;
    own.patternEnd = plan.patternEnd;
    own.seamAllowance = plan.seamAllowance;
    own.panelSeam = plan.panelSeam;
    own.mouthHem = plan.mouthHem;
    own.crownHem = plan.crownHem;
    own.selvedge = plan.selvedge;
    own.fabricWeight = weight;
    own.gores = plan.gores;
    for (std::size_t i = 0; i < plan.panels.size(); ++i) {
        const Panel& panel = plan.panels[i];
        // With whole gores rights equals the count, so the mirrored pass below finds no copies and
        // adds no entry.
        const int rights = plan.span == PanelSpan::Half ? panel.count / 2 : panel.count;
        for (bool mirrored : {false, true}) {
            Entry e{i, mirrored, {}};
            const int first = mirrored ? rights : 0;
            const int last = mirrored ? panel.count : rights;
            for (int copy = first; copy < last; ++copy)
                if (pieces[i][static_cast<std::size_t>(copy)] == fabric)
                    e.copies.push_back(copy);
            if (e.copies.empty())
                continue;
            own.panels.push_back(pieceOf(panel, mirrored, static_cast<int>(e.copies.size())));
            entries.push_back(std::move(e));
        }
    }
    FabricOrder out;
    out.fabric = fabric;
    out.weight = weight;
    out.rolls = PlanRolls(own, settings);
    // The entry has to be looked up before p.panel is overwritten, as the old value is the index
    // into entries. In the example above, own panel 1 with copy 1 becomes whole-plan copy 6,
    // mirrored.
    for (Placement& p : out.rolls.placements) {
        const Entry& e = entries[static_cast<std::size_t>(p.panel)];
        p.panel = static_cast<int>(e.panel);
        p.copy = e.copies[static_cast<std::size_t>(p.copy)];
        p.mirrored = e.mirrored;
    }
    std::vector<int> tooTall, tooLong;
    addIndices(tooTall, out.rolls.tooTall, entries);
    addIndices(tooLong, out.rolls.tooLong, entries);
    out.rolls.tooTall = std::move(tooTall);
    out.rolls.tooLong = std::move(tooLong);
    return out;
}

// An empty whole gives 0 instead of a division by zero, as for a fabric without pieces.
double share(double part, double whole) { return whole > 0 ? runerror::finite(part / whole) : 0; }

RollTotals sumTotals(const std::vector<FabricOrder>& fabrics, const PanelSettings& settings) {
    RollTotals t;
    for (const FabricOrder& f : fabrics) {
        const RollTotals& o = f.rolls.totals;
        t.pieces += o.pieces;
        t.rolls += o.rolls;
        t.rollsToOrder += o.rollsToOrder;
        t.lengthUsed = runerror::finite(t.lengthUsed + o.lengthUsed);
        t.sewArea = runerror::finite(t.sewArea + o.sewArea);
        t.cutArea = runerror::finite(t.cutArea + o.cutArea);
        t.fabricArea = runerror::finite(t.fabricArea + o.fabricArea);
        t.orderLength = runerror::finite(t.orderLength + o.orderLength);
        t.orderRolls = runerror::finite(t.orderRolls + o.orderRolls);
        t.pieceWeight = runerror::finite(t.pieceWeight + o.pieceWeight);
        t.orderWeight = runerror::finite(t.orderWeight + o.orderWeight);
        t.areaBound = runerror::finite(t.areaBound + o.areaBound);
        t.boughtLength = runerror::finite(t.boughtLength + o.boughtLength);
        t.boughtArea = runerror::finite(t.boughtArea + o.boughtArea);
    }
    // The shares are worked out again from the sums, because averaging the fabrics' own would
    // weigh small and large orders alike: 90 of 100 and 30 of 300 make 120 of 400, a share of 0.3,
    // not 0.5.
    t.usedShare = share(t.cutArea, t.fabricArea);
    // Cut area over roll width is the length the pieces would fill with no gaps. A cut area of
    // 6000 on a 60 inch roll fills 100 inches, so 125 inches used is a waste of 0.2.
    t.waste = t.lengthUsed > 0 ? share(t.lengthUsed - t.cutArea / settings.rollWidth, t.lengthUsed) : 0;
    t.boughtWaste =
        t.boughtLength > 0 ? share(t.boughtLength - t.cutArea / settings.rollWidth, t.boughtLength) : 0;
    return t;
}

const char* halfText(GoreHalf half) {
    return half == GoreHalf::Right ? "R" : half == GoreHalf::Left ? "L" : "";
}

} // namespace

ColourOrder PlanFabricByColour(const ColourDesign& design, const PanelPlan& plan,
                               const PanelSettings& settings) {
    const PieceFabrics pieces = AssignPieces(design, plan);
    ColourOrder out;
    out.fabrics.reserve(design.palette.size());
    // No fabric is skipped, so an entry's position in out.fabrics equals its palette index.
    for (std::size_t f = 0; f < design.palette.size(); ++f)
        out.fabrics.push_back(
            planFabric(f, design.palette[f].weight.value_or(plan.fabricWeight), pieces, plan, settings));
    out.totals = sumTotals(out.fabrics, settings);
    return out;
}

std::string FabricOrderCsv(const ColourDesign& design, const ColourOrder& order) {
    using numberformat::fixed2;
    std::string out = "fabric,rgb,pieces,cut_area_in2,rolls,roll_length_used_yd,to_order_yd,weight_lb\r\n";
    for (const FabricOrder& f : order.fabrics) {
        const Fabric& fabric = design.palette[f.fabric];
        const RollTotals& t = f.rolls.totals;
        out += CsvLine({fabric.name, fabric.rgb, std::to_string(t.pieces), numberformat::fixed(t.cutArea, 0),
                        std::to_string(t.rolls), fixed2(t.lengthUsed / InchesPerYard),
                        fixed2(t.orderLength / InchesPerYard), fixed2(t.pieceWeight)});
    }
    return out;
}

std::string PieceColoursCsv(const ColourDesign& design, const PanelPlan& plan) {
    const PieceFabrics pieces = AssignPieces(design, plan);
    std::string out = "gore,panel,half,fabric\r\n";
    const bool halves = plan.span == PanelSpan::Half;
    for (int gore = 1; gore <= plan.gores; ++gore)
        for (std::size_t i = 0; i < plan.panels.size(); ++i) {
            const Panel& panel = plan.panels[i];
            const int rights = halves ? panel.count / 2 : panel.count;
            // A panel with fewer pieces to a side than there are gores has no row for the later
            // gores.
            if (gore > rights)
                continue;
            for (int side = 0; side < (halves ? 2 : 1); ++side) {
                // The left of a gore lies a full set of rights further on: with 24 rights, gore 3
                // has copies 2 and 26.
                const int copy = gore - 1 + side * rights;
                const PieceRef piece = PieceOfCopy(plan, i, copy);
                const Fabric& fabric = design.palette[pieces[i][static_cast<std::size_t>(copy)]];
                out += CsvLine({std::to_string(piece.gore), std::to_string(piece.panel), halfText(piece.half),
                                fabric.name});
            }
        }
    return out;
}

std::vector<std::string> FabricOrderLines(const ColourDesign& design, const ColourOrder& order) {
    std::vector<std::string> lines;
    for (const FabricOrder& f : order.fabrics) {
        const std::string name = design.palette[f.fabric].name;
        const double length = f.rolls.totals.orderLength;
        // Both lines convert the same unrounded inches, so the metres carry no rounding from the
        // yards: 3600 inches give 100.00 yd and 91.44 m.
        lines.push_back("Fabric To Order (" + name + ") = " + numberformat::fixed2(length / InchesPerYard) +
                        " yd");
        lines.push_back("Fabric To Order (" + name +
                        ") in Metres = " + numberformat::fixed2(length * MetresPerInch) + " m");
    }
    return lines;
}
