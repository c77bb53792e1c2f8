// The panels' match marks on the gore pattern: when the pattern carries
// them, and where, read back from its DXF as a cutter would.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "core/base/numberformat.h"
#include "core/drawing/dxf.h"
#include "core/drawing/patternpieces.h"
#include "core/fabric/panelreport.h"
#include "core/fabric/panels.h"
#include "support/dxfread.h"
#include "support/testsupport.h"

namespace {

using namespace dxfread;

PanelSettings narrowRoll() {
    PanelSettings s;
    s.rollWidth = 50;
    return s;
}

struct MarkingCase {
    const char* name;
    PanelMarking marking;
    bool marked;
};

void PrintTo(const MarkingCase& c, std::ostream* os) { *os << c.name; }

class PatternMarking : public ::testing::TestWithParam<MarkingCase> {};

// A design whose panels were never touched keeps its pattern as it was, to
// the byte; panels in use or settings of its own mark it; settings that
// cannot cut this pattern mark nothing.
TEST_P(PatternMarking, OnlyWherePanelSettingsAreGiven) {
    const MarkingCase& c = GetParam();
    for (bool rightsAndLefts : {false, true}) {
        SCOPED_TRACE(rightsAndLefts ? "rights and lefts" : "half gore");
        const GorePattern plain = BuildGorePattern(practical(), rightsAndLefts);
        const GorePattern pattern = BuildGorePattern(practical(), rightsAndLefts, c.marking);
        ASSERT_EQ(pattern.pieces.size(), plain.pieces.size());
        for (const PatternPiece& piece : pattern.pieces)
            EXPECT_EQ(piece.marks.empty(), !c.marked);
        if (!c.marked) {
            EXPECT_EQ(DxfText(pattern, DxfUnit::Inches, "Pattern"),
                      DxfText(plain, DxfUnit::Inches, "Pattern"));
        }
    }
}

PanelSettings unusable() {
    PanelSettings s;
    s.mode = BoundaryMode::At;
    s.boundaries = {1e5}; // beyond the crown
    return s;
}

INSTANTIATE_TEST_SUITE_P(Rule, PatternMarking,
                         ::testing::Values(MarkingCase{"DefaultsUnused", {PanelSettings{}, false}, false},
                                           MarkingCase{"DefaultsInUse", {PanelSettings{}, true}, true},
                                           MarkingCase{"ASettingChanged", {narrowRoll(), false}, true},
                                           MarkingCase{
                                               "SettingsThisPatternCannotUse", {unusable(), true}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The cut line's seam side (the right-hand piece's y > 0) at S, straight
// between its points, and the direction of the stretch there.
struct SidePoint {
    double y = 0;
    Point2 along;
};
SidePoint seamSideAt(const std::vector<Point2>& cut, double s) {
    for (std::size_t i = 1; i + 2 < cut.size(); ++i)
        if (cut[i].x <= s && s < cut[i + 1].x) {
            const Point2 a = cut[i], b = cut[i + 1];
            return {a.y + (b.y - a.y) * (s - a.x) / (b.x - a.x), {b.x - a.x, b.y - a.y}};
        }
    ADD_FAILURE() << "no stretch at " << s;
    return {};
}

struct MarksCase {
    const char* name;
    bool rightsAndLefts;
    PanelSpan span;
};

void PrintTo(const MarksCase& c, std::ostream* os) { *os << c.name; }

class PatternMarksInTheDxf : public ::testing::TestWithParam<MarksCase> {};

// Read back with ezdxf: on the MARKS layer, one notch at each panel seam
// and at the middle of each panel, at the S and the cut half width the
// corner table gives them; each NotchLength long, from the cut line inward
// and normal to it; a left piece carries the mirror images of the right's.
TEST_P(PatternMarksInTheDxf, AtTheCornerTablesDistances) {
    const MarksCase& c = GetParam();
    ScratchDirectory scratch;
    PanelSettings settings = narrowRoll();
    settings.span = c.span;
    const Calculation& calc = practical();
    const double seam = calc.inputs.SeamAllowance;
    const GorePattern pattern = BuildGorePattern(calc, c.rightsAndLefts, {settings, false});
    const Readback r = readBack(DxfText(pattern, DxfUnit::Inches, "Pattern"));
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.auditErrors, 0) << r.output;
    EXPECT_NE(std::find(r.layers.begin(), r.layers.end(), "MARKS"), r.layers.end());

    // The corner table's marks, each S once (a seam mark stands in both
    // panels' tables): S to the cut half width, both as printed.
    std::map<std::string, std::string> table;
    for (const std::vector<std::string>& row : CornerTable(BuildPanels(calc, settings), DrawingUnit::Inches))
        if (row[1] == "seam mark" || row[1] == "middle mark")
            table[row[2]] = row[4];
    ASSERT_GT(table.size(), 3u) << "the case needs several panels";

    std::vector<Line> right, left;
    for (const Line& l : r.lines)
        if (l.layer == "MARKS")
            (l.from.y > 0 ? right : left).push_back(l);
    ASSERT_EQ(right.size(), table.size());
    ASSERT_EQ(left.size(), c.rightsAndLefts ? table.size() : 0u);
    const std::vector<Point2>& cut = pattern.pieces.front().cutLine;
    for (std::size_t i = 0; i < right.size(); ++i) {
        const Line& m = right[i];
        const std::string s = numberformat::fixed2(m.from.x);
        SCOPED_TRACE("mark at " + s);
        ASSERT_EQ(table.count(s), 1u);
        // To the table's hundredth: the table reads the panel's own cut
        // line, straight between the stations, the pattern's runs through
        // every element between them too, closer than that.
        EXPECT_NEAR(m.from.y, dxfread::number(table[s]), 0.005 + 1e-9);
        const SidePoint side = seamSideAt(cut, m.from.x);
        EXPECT_NEAR(m.from.y, side.y, 1e-6);
        const Point2 d{m.to.x - m.from.x, m.to.y - m.from.y};
        EXPECT_NEAR(std::hypot(d.x, d.y), NotchLength, 1e-6);
        EXPECT_LT(d.y, 0) << "inward, towards the centre line";
        EXPECT_NEAR((d.x * side.along.x + d.y * side.along.y) / std::hypot(side.along.x, side.along.y), 0,
                    1e-6)
            << "normal to the cut line";
        if (c.rightsAndLefts) {
            EXPECT_NEAR(left[i].from.x, m.from.x, 1e-6);
            EXPECT_NEAR(left[i].from.y, -2 * seam - m.from.y, 1e-6);
            EXPECT_NEAR(left[i].to.y, -2 * seam - m.to.y, 1e-6);
        }
    }

    // Without panel settings: no layer, no marks.
    const Readback plain =
        readBack(DxfText(BuildGorePattern(calc, c.rightsAndLefts, {}), DxfUnit::Inches, "Pattern"));
    EXPECT_EQ(std::find(plain.layers.begin(), plain.layers.end(), "MARKS"), plain.layers.end());
    EXPECT_TRUE(std::none_of(plain.lines.begin(), plain.lines.end(),
                             [](const Line& l) { return l.layer == "MARKS"; }));
}

INSTANTIATE_TEST_SUITE_P(Pieces, PatternMarksInTheDxf,
                         ::testing::Values(MarksCase{"HalfGore", false, PanelSpan::Gore},
                                           MarksCase{"RightsAndLefts", true, PanelSpan::Gore},
                                           MarksCase{"HalfGorePanels", true, PanelSpan::Half}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
