#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "core/base/numberformat.h"
#include "core/base/units.h"
#include "core/drawing/rollplandrawing.h"
#include "core/fabric/panelreport.h"
#include "core/fabric/panels.h"
#include "core/fabric/rollplan.h"
#include "support/dxfread.h"
#include "support/testsupport.h"

namespace {

using namespace dxfread;

constexpr double Tolerance = 1e-6;

// Short rolls, so the plan runs to several and the rolls' offsets show.
PanelSettings shortRolls(PanelSpan span) {
    PanelSettings s;
    s.rollLength = 20 * InchesPerYard;
    s.span = span;
    return s;
}

struct RollDxfCase {
    const char* name;
    PanelSpan span;
    DxfUnit unit;
    DxfVersion version;
    double scale; // file units an inch
};

class RollPlanDxf : public ::testing::TestWithParam<RollDxfCase> {};

// Every piece where the plan puts it: a closed cut line on CUT, a closed
// sewing line on SEW and its label on STATIONS, in plan order, a roll's
// pieces shifted across by the rolls before it; ezdxf finds nothing to fix.
TEST_P(RollPlanDxf, PiecesWhereThePlanPutsThem) {
    const RollDxfCase& c = GetParam();
    ScratchDirectory scratch;
    const PanelSettings settings = shortRolls(c.span);
    const PanelPlan panels = BuildPanels(practical(), settings);
    const RollPlan rolls = PlanRolls(panels, settings);
    ASSERT_GT(rolls.rollUsed.size(), 1u) << "the case needs pieces on a later roll";

    const Readback r = readBack(RollPlanDxfText(panels, rolls, settings, c.unit, "Roll plan", c.version));
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.auditErrors, 0) << r.output;
    EXPECT_EQ(r.acadver, c.version == DxfVersion::R12 ? "AC1009" : "AC1015");
    EXPECT_EQ(r.insunits, c.version == DxfVersion::R12 ? -1 : c.unit == DxfUnit::Inches ? 1 : 4);
    ASSERT_FALSE(r.comments.empty());
    EXPECT_EQ(r.comments[0], c.unit == DxfUnit::Inches ? "Gorecraft roll plan, units: inches"
                                                       : "Gorecraft roll plan, units: millimetres");
    EXPECT_TRUE(r.otherEntities.empty());

    const std::size_t n = rolls.placements.size();
    ASSERT_EQ(r.polylines.size(), 2 * n);
    // The pieces' labels, and each roll named at its start beyond its far
    // edge: "Roll 2, 20 yd".
    std::vector<std::string> labels, rollNames;
    const double pitch = settings.rollWidth + RollGapInches;
    for (const Text& t : r.texts) {
        if (t.layer != "STATIONS")
            continue;
        if (t.text.rfind("Roll ", 0) != 0) {
            labels.push_back(t.text);
            continue;
        }
        const auto roll = static_cast<double>(rollNames.size());
        EXPECT_NEAR(t.at.x, 0, Tolerance) << t.text;
        EXPECT_GT(t.at.y / c.scale, pitch * roll + settings.rollWidth) << t.text;
        EXPECT_LT(t.at.y / c.scale, pitch * (roll + 1)) << t.text;
        rollNames.push_back(t.text);
    }
    ASSERT_EQ(labels.size(), n);
    ASSERT_EQ(rollNames.size(), rolls.rollUsed.size());
    for (std::size_t k = 0; k < rollNames.size(); ++k)
        EXPECT_EQ(rollNames[k],
                  "Roll " + std::to_string(k + 1) + (c.unit == DxfUnit::Inches ? ", 20 yd" : ", 18.288 m"));
    for (std::size_t i = 0; i < n; ++i) {
        SCOPED_TRACE("piece " + std::to_string(i));
        const Placement& p = rolls.placements[i];
        const Polyline& cut = r.polylines[2 * i];
        const Polyline& sew = r.polylines[2 * i + 1];
        EXPECT_EQ(cut.layer, "CUT");
        EXPECT_TRUE(cut.closed);
        EXPECT_EQ(sew.layer, "SEW");
        EXPECT_TRUE(sew.closed);
        EXPECT_EQ(labels[i], PieceLabel(panels, p));
        const std::vector<Point2> placed = PlacedOutline(panels, p);
        ASSERT_EQ(cut.vertices.size(), placed.size());
        for (std::size_t k = 0; k < placed.size(); ++k) {
            EXPECT_NEAR(cut.vertices[k].x, placed[k].x * c.scale, Tolerance);
            EXPECT_NEAR(cut.vertices[k].y, (placed[k].y + pitch * p.roll) * c.scale, Tolerance);
        }
        // Inside the roll's edges, and short of its end.
        for (const Point2& v : cut.vertices) {
            EXPECT_GE(v.y / c.scale - pitch * p.roll, -Tolerance);
            EXPECT_LE(v.y / c.scale - pitch * p.roll, settings.rollWidth + Tolerance);
            EXPECT_LE(v.x / c.scale, settings.rollLength + Tolerance);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Dxf, RollPlanDxf,
                         ::testing::Values(RollDxfCase{"WholeGoresR12Inches", PanelSpan::Gore,
                                                       DxfUnit::Inches, DxfVersion::R12, 1},
                                           RollDxfCase{"HalfGoresR2000Millimetres", PanelSpan::Half,
                                                       DxfUnit::Millimetres, DxfVersion::R2000, 25.4}),
                         [](const auto& info) { return std::string(info.param.name); });

// The names marked on the pieces and the station marks across them: whole
// gores "P7", half gores as many rights "P7R" as lefts "P7L"; a mark at each
// station strictly between a piece's sewn ends (stations every station
// length along the seam), its ends on the sewing line.
TEST(RollPlanDrawing, LabelsAndStationMarks) {
    const Calculation& calc = practical();
    const double station = calc.inputs.StationLength;
    for (PanelSpan span : {PanelSpan::Gore, PanelSpan::Half}) {
        SCOPED_TRACE(span == PanelSpan::Gore ? "whole gores" : "half gores");
        const PanelSettings settings = shortRolls(span);
        const PanelPlan panels = BuildPanels(calc, settings);
        const RollPlan rolls = PlanRolls(panels, settings);
        const std::vector<PlacedPiece> pieces = PlacedPieces(panels, rolls);
        ASSERT_EQ(pieces.size(), rolls.placements.size());
        std::multiset<std::string> names;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const Placement& p = rolls.placements[i];
            const Panel& panel = panels.panels[static_cast<std::size_t>(p.panel)];
            const std::string number = 'P' + std::to_string(panel.number);
            EXPECT_EQ(pieces[i].label, span == PanelSpan::Gore ? number : number + (p.mirrored ? "L" : "R"));
            names.insert(pieces[i].label);
            int inside = 0;
            for (int k = 1; k * station < panels.patternEnd; ++k)
                inside += k * station > panel.from && k * station < panel.to ? 1 : 0;
            EXPECT_EQ(static_cast<int>(pieces[i].stations.size()), inside) << pieces[i].label;
            // A mark runs across the roll's length at one v: the S of its station.
            for (const auto& [a, b] : pieces[i].stations) {
                EXPECT_DOUBLE_EQ(a.y, b.y);
                const double v = a.y - p.across;
                const double s = p.turned ? panel.cutTo - v : v + panel.cutFrom;
                EXPECT_NEAR(std::remainder(s, station), 0, 1e-9) << pieces[i].label;
            }
        }
        const int gores = static_cast<int>(calc.inputs.GoreCount);
        for (const Panel& panel : panels.panels) {
            const std::string number = 'P' + std::to_string(panel.number);
            if (span == PanelSpan::Gore) {
                EXPECT_EQ(static_cast<int>(names.count(number)), gores);
            } else {
                EXPECT_EQ(static_cast<int>(names.count(number + "R")), gores);
                EXPECT_EQ(static_cast<int>(names.count(number + "L")), gores);
            }
        }
    }
}

// A panel printed at full size on its own: its cut line as planned, and a
// mark at each station between its sewn ends, numbered as the station rows
// of BALLOON.TXT, from cut line to cut line, which stand the seam allowance
// outside the sewing line there.
TEST(RollPlanDrawing, PanelPatternForTheFullSizePrint) {
    const Calculation& calc = practical();
    const double station = calc.inputs.StationLength;
    const double seam = calc.inputs.SeamAllowance;
    for (PanelSpan span : {PanelSpan::Gore, PanelSpan::Half}) {
        SCOPED_TRACE(span == PanelSpan::Gore ? "whole gores" : "half gores");
        PanelSettings settings;
        settings.span = span;
        const PanelPlan panels = BuildPanels(calc, settings);
        for (std::size_t i = 0; i < panels.panels.size(); ++i) {
            const Panel& panel = panels.panels[i];
            const GorePattern pattern = PanelPattern(panels, i, station);
            ASSERT_EQ(pattern.pieces.size(), 1u);
            const PatternPiece& piece = pattern.pieces.front();
            EXPECT_EQ(piece.cutLine.size(), panel.cutLine.size());
            std::vector<int> expected;
            for (int k = 1; k * station < panels.patternEnd; ++k)
                if (k * station > panel.from && k * station < panel.to)
                    expected.push_back(k);
            ASSERT_EQ(piece.stations.size(), expected.size()) << "panel " << panel.number;
            for (std::size_t m = 0; m < expected.size(); ++m) {
                const StationMark& mark = piece.stations[m];
                EXPECT_EQ(mark.row, expected[m]);
                EXPECT_DOUBLE_EQ(mark.from.x, expected[m] * station);
                // The sewing line's point at the station, and the cut line
                // the allowance beyond it on both sides.
                double sew = 0;
                for (const Point2& p : panel.sewLine)
                    if (p.x == mark.from.x && p.y > 0)
                        sew = p.y;
                EXPECT_NEAR(mark.to.y, sew + seam, 1e-9);
                EXPECT_NEAR(mark.from.y, span == PanelSpan::Gore ? -(sew + seam) : -seam, 1e-9);
            }
        }
    }
}

// The match marks of the roll plan's DXF, read back with ezdxf: on a MARKS
// layer of their own, declared, each a line NotchLength long from its
// piece's cut line inward, where the piece's notches stand once placed, at
// the distances the corner table gives (a seam mark at each panel seam, a
// middle mark at the middle). A selvedge moves them inside the roll's edge
// with the pieces.
TEST(RollPlanDrawing, MatchMarksOnTheirLayer) {
    ScratchDirectory scratch;
    for (PanelSpan span : {PanelSpan::Gore, PanelSpan::Half}) {
        SCOPED_TRACE(span == PanelSpan::Gore ? "whole gores" : "half gores");
        PanelSettings settings = shortRolls(span);
        settings.rollWidth = 62;
        settings.selvedge = 1;
        const PanelPlan panels = BuildPanels(practical(), settings);
        const RollPlan rolls = PlanRolls(panels, settings);
        const std::vector<PlacedPiece> pieces = PlacedPieces(panels, rolls);
        const Readback r = readBack(RollPlanDxfText(panels, rolls, settings, DxfUnit::Inches, "Roll plan"));
        ASSERT_EQ(r.status, 0) << r.output;
        EXPECT_EQ(r.auditErrors, 0) << r.output;
        EXPECT_NE(std::find(r.layers.begin(), r.layers.end(), "MARKS"), r.layers.end());
        std::vector<Line> marks;
        for (const Line& l : r.lines)
            if (l.layer == "MARKS")
                marks.push_back(l);
        std::vector<std::pair<Point2, Point2>> expected;
        const double pitch = settings.rollWidth + RollGapInches;
        for (const PlacedPiece& piece : pieces)
            for (const auto& [from, to] : piece.marks)
                expected.emplace_back(Point2{from.x, from.y + pitch * piece.roll},
                                      Point2{to.x, to.y + pitch * piece.roll});
        ASSERT_EQ(marks.size(), expected.size());
        ASSERT_FALSE(marks.empty());
        for (std::size_t i = 0; i < marks.size(); ++i) {
            SCOPED_TRACE("mark " + std::to_string(i));
            EXPECT_NEAR(marks[i].from.x, expected[i].first.x, Tolerance);
            EXPECT_NEAR(marks[i].from.y, expected[i].first.y, Tolerance);
            EXPECT_NEAR(std::hypot(marks[i].to.x - marks[i].from.x, marks[i].to.y - marks[i].from.y),
                        NotchLength, Tolerance);
        }
        // Every piece's marks: per long side one a panel seam and one in the
        // middle, at the S the corner table names.
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const Placement& p = rolls.placements[i];
            const Panel& panel = panels.panels[static_cast<std::size_t>(p.panel)];
            const std::size_t seams =
                (panel.number > 1 ? 1 : 0) + (panel.number < static_cast<int>(panels.panels.size()) ? 1 : 0);
            ASSERT_EQ(pieces[i].marks.size(), 2 * (seams + 1)) << pieces[i].label;
            for (const auto& [from, to] : pieces[i].marks) {
                // Across the roll: the selvedge, then the piece's own place.
                const double v = from.y - settings.selvedge - p.across;
                const double s = p.turned ? panel.cutTo - v : v + panel.cutFrom;
                const bool seam = std::fabs(s - panel.from) < 1e-9 || std::fabs(s - panel.to) < 1e-9;
                const bool middle = std::fabs(s - (panel.from + panel.to) / 2) < 1e-9;
                EXPECT_TRUE(seam || middle) << pieces[i].label << " at " << s;
                EXPECT_GE(from.y, settings.selvedge);
            }
        }
        std::multiset<std::string> rows;
        for (const std::vector<std::string>& row : CornerTable(panels, DrawingUnit::Inches))
            if (row[1] == "seam mark" || row[1] == "middle mark")
                rows.insert(row[0] + " " + row[2]);
        for (const Panel& panel : panels.panels) {
            const std::vector<Notch>& notches =
                PanelNotches(panels, static_cast<std::size_t>(panel.number - 1));
            for (std::size_t k = 0; k < notches.size() / 2; ++k)
                EXPECT_EQ(rows.count(std::to_string(panel.number) + " " + numberformat::fixed2(notches[k].s)),
                          1u);
        }
    }
    // A drawing without marks declares no MARKS layer.
    const Readback plain =
        readBack(DxfText(BuildGorePattern(practical(), false), DxfUnit::Inches, "Pattern"));
    EXPECT_EQ(std::find(plain.layers.begin(), plain.layers.end(), "MARKS"), plain.layers.end());
}

} // namespace

namespace {

// The fields of a CSV line.
std::vector<std::string> csvFields(const std::string& line) { return split(line, ','); }

} // namespace

// The cut list marks each piece where the DXF draws it: its roll, its start
// and end along the roll the cut line's extent from the roll's start, its
// place across the roll the cut line's lowest point above the roll's near
// edge, each to the hundredth; short pieces lie side by side, so some stand
// off the near edge.
TEST(RollPlanCutList, PositionsAreTheDxfs) {
    PanelSettings settings = shortRolls(PanelSpan::Half);
    settings.mode = BoundaryMode::Count;
    settings.count = 40;
    const PanelPlan panels = BuildPanels(practical(), settings);
    const RollPlan rolls = PlanRolls(panels, settings);
    const Readback r = readBack(RollPlanDxfText(panels, rolls, settings, DxfUnit::Inches, "Roll plan"));
    ASSERT_EQ(r.status, 0) << r.output;
    const std::vector<std::string> lines = split(CutListCsv(panels, rolls), '\n');
    ASSERT_EQ(lines.front(), "piece,roll,start_yd,end_yd,across_in,turned\r");
    ASSERT_EQ(lines.size(), rolls.placements.size() + 2); // the heading, and nothing after the last CRLF
    ASSERT_EQ(r.polylines.size(), 2 * rolls.placements.size());
    const double pitch = settings.rollWidth + RollGapInches;
    int offEdge = 0;
    for (std::size_t i = 0; i < rolls.placements.size(); ++i) {
        SCOPED_TRACE(lines[i + 1]);
        const std::vector<std::string> f = csvFields(lines[i + 1].substr(0, lines[i + 1].size() - 1));
        ASSERT_EQ(f.size(), 6u);
        const Polyline& cut = r.polylines[2 * i];
        double minX = HUGE_VAL, maxX = -HUGE_VAL, minY = HUGE_VAL;
        for (const Point2& v : cut.vertices) {
            minX = std::min(minX, v.x);
            maxX = std::max(maxX, v.x);
            minY = std::min(minY, v.y);
        }
        // The roll is the one whose strip holds the piece.
        const int roll = std::stoi(f[1]);
        const double across = minY - pitch * (roll - 1);
        EXPECT_GE(across, -Tolerance);
        EXPECT_LE(across, settings.rollWidth);
        EXPECT_EQ(f[0], PieceLabel(panels, rolls.placements[i]));
        EXPECT_NEAR(std::stod(f[2]), minX / InchesPerYard, 0.005 + Tolerance);
        EXPECT_NEAR(std::stod(f[3]), maxX / InchesPerYard, 0.005 + Tolerance);
        EXPECT_NEAR(std::stod(f[4]), across, 0.005 + Tolerance);
        EXPECT_EQ(f[5], rolls.placements[i].turned ? "1" : "0");
        offEdge += across > 1 ? 1 : 0;
    }
    EXPECT_GT(offEdge, 0) << "the case needs pieces side by side";
}

// A panel's piece names its label, the pieces to cut, its cut height by its
// widest cut width and its sewn ends: with the roll filled, 60 in less two
// 1 in seams, panel 8 is sewn from 7 x 58 to 8 x 58 in along the seam.
TEST(PanelPieceNames, LabelCountSizeAndEnds) {
    for (PanelSpan span : {PanelSpan::Gore, PanelSpan::Half}) {
        PanelSettings settings;
        settings.span = span;
        const PanelPlan plan = BuildPanels(practical(), settings);
        ASSERT_GT(plan.panels.size(), 8u);
        const std::string width = numberformat::fixed2(plan.panels[7].cutWidth);
        const std::string widthCm = numberformat::fixed2(plan.panels[7].cutWidth * 2.54);
        const PanelPieceName in = NameOfPanelPiece(plan, 7, DrawingUnit::Inches);
        const PanelPieceName cm = NameOfPanelPiece(plan, 7, DrawingUnit::Centimetres);
        if (span == PanelSpan::Gore) {
            EXPECT_EQ(in.label, "P8");
            EXPECT_EQ(in.piece, "P8, cut 12");
        } else {
            EXPECT_EQ(in.label, "P8R");
            EXPECT_EQ(in.piece, "P8R, cut 12, and P8L, cut 12 turned over");
        }
        EXPECT_EQ(in.line, in.piece + ", 60.00 \u00d7 " + width + " in, 406.00 to 464.00 in along the seam");
        EXPECT_EQ(cm.line,
                  in.piece + ", 152.40 \u00d7 " + widthCm + " cm, 1031.24 to 1178.56 cm along the seam");
    }
}
