/*
 * Tests the way from a colour preset to fabric on rolls. BuildPanels cuts a hand-made pattern into
 * a panel plan, ApplyPreset writes regions and any lacking fabrics into a ColourDesign,
 * AssignPieces reads the design back on a plan, and PlanFabricByColour lays each fabric's pieces
 * on rolls of its own. Regions are kept by gore and seam distance, not by panel number, so a
 * design made on one plan can be read on another, and several tests depend on that. The table of
 * hand-worked presets serves both the preset test and the roll sums. The last tests need no plan:
 * they cover the preset's text form and the colour tables.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/base/numberformat.h"
#include "core/colours/colourdesign.h"
#include "core/colours/colournames.h"
#include "core/colours/colourpresets.h"
#include "core/colours/fabricbycolour.h"
#include "core/fabric/panels.h"
#include "core/fabric/rollplan.h"
#include "support/handpattern.h"
#include "support/testsupport.h"

namespace {

// A kite of stations every 10 in, the crown point at 30 in, `gores` gores.
HandPattern kite(int gores = 4) { return handPattern({{0, 4}, {10, 10}, {20, 8}, {30, 0}}, 0.5, gores); }

// Settings for an exact number of panels per gore: in Count mode the kite's 30 in become three
// panels of 10 in with panels(3), or six of 5 in with panels(6). The distances in the tests below
// rest on this.
PanelSettings panels(int count, PanelSpan span = PanelSpan::Gore) {
    PanelSettings s;
    s.rollWidth = 12;
    s.rollLength = 100;
    s.mode = BoundaryMode::Count;
    s.count = count;
    s.span = span;
    return s;
}

// Leaves the other fields at their defaults, so a test that needs a repeat or bands by distance
// sets that field on the returned value.
ColourPreset preset(PresetKind kind, std::vector<std::string> fabrics, bool mirror = false) {
    ColourPreset p;
    p.kind = kind;
    p.fabrics = std::move(fabrics);
    p.mirror = mirror;
    return p;
}

// Each panel's pieces as the first letters of their fabrics, gores 1 to N
// left to right, panel 1 first; of half gores each gore's R then L.
std::vector<std::string> chart(const ColourDesign& design, const PanelPlan& plan) {
    // Indexed by panel, then by copy within the panel; the value is an index into design.palette,
    // not a name.
    const PieceFabrics pieces = AssignPieces(design, plan);
    std::vector<std::string> rows;
    for (std::size_t i = 0; i < plan.panels.size(); ++i) {
        std::string row;
        // With half gores a panel has two copies per gore: all the right halves first, then all
        // the left halves. On 4 gores the count is 8, so gore 2's right half is copy 1 and its
        // left half copy 1 + 4 = 5.
        const int rights = plan.span == PanelSpan::Half ? plan.panels[i].count / 2 : plan.panels[i].count;
        for (int g = 0; g < rights; ++g) {
            // Only the initial is kept, so fabrics in one chart need different first letters to be
            // told apart.
            row += design.palette[pieces[i][static_cast<std::size_t>(g)]].name[0];
            if (plan.span == PanelSpan::Half)
                row += design.palette[pieces[i][static_cast<std::size_t>(g + rights)]].name[0];
        }
        rows.push_back(row);
    }
    return rows;
}

// One row of the hand-worked table: the preset, whether its pieces are whole or half gores, and
// the chart expected. A row holds 4 letters for whole gores and 8 for halves.
struct WorkedPreset {
    const char* name;
    ColourPreset preset;
    PanelSpan span;
    std::vector<std::string> rows; // panel 1 (the mouth) first
};

// 4 gores x 3 panels worked by hand from the formulas (R red, W white,
// B blue, Y yellow).
const std::vector<WorkedPreset>& workedPresets() {
    // Built once, on the first call, and handed out by reference. In the formulas u counts gores
    // from 0, j counts panels from 0 at the mouth, and an index into f wraps round, also below
    // zero: the spiral's gore 2 in panel 1 is f[0 - 1] = f[2], Blue.
    static const std::vector<WorkedPreset> table = {
        {"solid", preset(PresetKind::Solid, {"Red"}), PanelSpan::Gore, {"RRRR", "RRRR", "RRRR"}},
        // f[u], u = i mod 2.
        {"stripes", preset(PresetKind::Stripes, {"Red", "White"}), PanelSpan::Gore, {"RWRW", "RWRW", "RWRW"}},
        // K = 4, u = min(u, 3 - u): 0 1 1 0.
        {"stripes mirrored",
         preset(PresetKind::Stripes, {"Red", "White"}, true),
         PanelSpan::Gore,
         {"RWWR", "RWWR", "RWWR"}},
        // f[floor(j * 3 / 3)].
        {"bands",
         preset(PresetKind::Bands, {"Red", "White", "Blue"}),
         PanelSpan::Gore,
         {"RRRR", "WWWW", "BBBB"}},
        // f[j - min(u, 4 - u)], u + 1 the gore: steps 0 1 2 1.
        {"chevrons",
         preset(PresetKind::Chevrons, {"Red", "White", "Blue"}),
         PanelSpan::Gore,
         {"RBWB", "WRBR", "BWRW"}},
        // f[j - u].
        {"spiral",
         preset(PresetKind::Spiral, {"Red", "Yellow", "Blue"}),
         PanelSpan::Gore,
         {"RBYR", "YRBY", "BYRB"}},
        // u = 0 1 1 0.
        {"spiral mirrored",
         preset(PresetKind::Spiral, {"Red", "Yellow", "Blue"}, true),
         PanelSpan::Gore,
         {"RBBR", "YRRY", "BYYB"}},
        {"checks", preset(PresetKind::Checks, {"Red", "White"}), PanelSpan::Gore, {"RWRW", "WRWR", "RWRW"}},
        // f[2u + j + (L ? 1 : 0)]: R and L of one gore differ.
        {"checks of halves",
         preset(PresetKind::Checks, {"Red", "White"}),
         PanelSpan::Half,
         {"RWRWRWRW", "WRWRWRWR", "RWRWRWRW"}},
        // Half gores take the gore's fabric on both halves.
        {"spiral of halves",
         preset(PresetKind::Spiral, {"Red", "Yellow", "Blue"}),
         PanelSpan::Half,
         {"RRBBYYRR", "YYRRBBYY", "BBYYRRBB"}},
    };
    return table;
}

// Every row starts from a fresh design, so nothing of the preset before it can show through. That
// ColoursProblem finds nothing also proves that ApplyPreset put the named fabrics into the
// palette, since a region naming an unknown fabric is a problem.
TEST(ColourPresets, WorkedByHandOnFourGoresOfThreePanels) {
    const HandPattern p = kite();
    for (const WorkedPreset& w : workedPresets()) {
        SCOPED_TRACE(w.name);
        const PanelPlan plan = BuildPanels(p.g, p.in, panels(3, w.span));
        ColourDesign design;
        ApplyPreset(design, w.preset, plan);
        EXPECT_EQ(chart(design, plan), w.rows);
        EXPECT_FALSE(ColoursProblem(design));
    }
}

TEST(ColourPresets, RepeatEveryKGores) {
    const HandPattern p = kite(6);
    // A single panel keeps j at 0, so the row shows the effect of the gore alone.
    const PanelPlan plan = BuildPanels(p.g, p.in, panels(1));
    ColourPreset spiral = preset(PresetKind::Spiral, {"Red", "Yellow", "Blue"});
    spiral.every = 2;
    ColourDesign design;
    ApplyPreset(design, spiral, plan);
    // u = i mod 2: f[0 - u] is R then B, twice over... three times.
    EXPECT_EQ(chart(design, plan), std::vector<std::string>{"RBRBRB"});
    ColourPreset stripes = preset(PresetKind::Stripes, {"Red", "White", "Blue"});
    // A repeat longer than the fabric list wraps inside itself and then starts afresh: u runs 0 1
    // 2 3 0 1, which gives R W B R and then R W, not a plain cycle of three.
    stripes.every = 4;
    // Goes onto the design that still holds the spiral; the chart must show the stripes alone.
    ApplyPreset(design, stripes, plan);
    EXPECT_EQ(chart(design, plan), std::vector<std::string>{"RWBRRW"});
}

// With no region at all, every piece falls back to the palette's first fabric, which in a fresh
// design is White, with no weight of its own.
TEST(ColourDesign, FreshDesignIsWhiteEverywhere) {
    const HandPattern p = kite();
    const ColourDesign design;
    EXPECT_TRUE(IsDefaultColours(design));
    ASSERT_EQ(design.palette.size(), 1u);
    EXPECT_EQ(design.palette[0], (Fabric{"White", "#ffffff", std::nullopt}));
    EXPECT_EQ(chart(design, BuildPanels(p.g, p.in, panels(3, PanelSpan::Half))),
              (std::vector<std::string>{"WWWWWWWW", "WWWWWWWW", "WWWWWWWW"}));
}

// Where regions overlap, the last one in the list wins. Gore 2's left half in the middle panel
// lies in both and comes out Blue, while its right half stays Red.
TEST(ColourDesign, LaterRegionsOverEarlierAndHalvesApart) {
    ColourDesign design;
    design.palette.push_back({"Red", "#ff0000", std::nullopt});
    design.palette.push_back({"Blue", "#0000ff", std::nullopt});
    ColourRegion red = Everywhere("Red");
    red.firstGore = 2;
    red.lastGore = 3;
    ColourRegion blue = Everywhere("Blue");
    // Of the three 10 in panels only the middle one, with its middle at 15 in, lies between these
    // distances; the others have theirs at 5 and 25 in.
    blue.from = 10;
    blue.to = 20;
    blue.half = GoreHalf::Left;
    design.regions = {red, blue};
    const HandPattern p = kite();
    // Whole gores are read on the right half: the left-half region misses them.
    EXPECT_EQ(chart(design, BuildPanels(p.g, p.in, panels(3))),
              (std::vector<std::string>{"WRRW", "WRRW", "WRRW"}));
    EXPECT_EQ(chart(design, BuildPanels(p.g, p.in, panels(3, PanelSpan::Half))),
              (std::vector<std::string>{"WWRRRRWW", "WBRBRBWB", "WWRRRRWW"}));
}

// The preset is applied once, on three panels, and the same regions are then read on six and on
// two. A piece takes the fabric found at the middle of its panel, so no region has to be rebuilt
// when the count changes.
TEST(ColourDesign, AssignmentFollowsThePanelCount) {
    const HandPattern p = kite();
    ColourDesign design;
    ApplyPreset(design, preset(PresetKind::Spiral, {"Red", "Yellow", "Blue"}),
                BuildPanels(p.g, p.in, panels(3)));
    // Six panels of 5 in: each pair's middles lie in one of the three old ones.
    EXPECT_EQ(chart(design, BuildPanels(p.g, p.in, panels(6))),
              (std::vector<std::string>{"RBYR", "RBYR", "YRBY", "YRBY", "BYRB", "BYRB"}));
    // Two panels of 15 in: middles at 7.5 and 22.5, in old panels 1 and 3.
    EXPECT_EQ(chart(design, BuildPanels(p.g, p.in, panels(2))), (std::vector<std::string>{"RBYR", "BYRB"}));
}

TEST(ColourDesign, AssignmentFollowsTheGoreCount) {
    ColourDesign design;
    // The two kite(4) temporaries hold equal patterns and live until the whole statement ends, so
    // BuildPanels may read from both.
    ApplyPreset(design, preset(PresetKind::Stripes, {"Red", "Blue"}),
                BuildPanels(kite(4).g, kite(4).in, panels(3)));
    const HandPattern fewer = kite(3);
    const PanelPlan three = BuildPanels(fewer.g, fewer.in, panels(3));
    EXPECT_EQ(chart(design, three), (std::vector<std::string>{"RBR", "RBR", "RBR"}));
    // Gore 4's one region (its panels of one fabric make one) is reached no more.
    const std::vector<std::size_t> gone = UnreachedRegions(design, three);
    // Stops the test here on a wrong size, because the next line reads gone[0]. The entries are
    // indices into design.regions, not gore numbers.
    ASSERT_EQ(gone.size(), 1u);
    EXPECT_EQ(design.regions[gone[0]].firstGore, 4);
    const HandPattern more = kite(6);
    const PanelPlan six = BuildPanels(more.g, more.in, panels(3));
    // A region counts as unreached only if it meets no piece. Gores 5 and 6 having no region of
    // their own is a different matter and is not reported.
    EXPECT_TRUE(UnreachedRegions(design, six).empty());
    // The new gores take the palette's first fabric.
    EXPECT_EQ(chart(design, six), (std::vector<std::string>{"RBRBWW", "RBRBWW", "RBRBWW"}));
}

// Regions refer to fabrics by name, so renaming or removing a palette entry has to rewrite the
// regions as well; otherwise ColoursProblem would report a name that the palette lacks.
TEST(ColourDesign, RenameAndRemoveKeepThePieces) {
    const HandPattern p = kite();
    const PanelPlan plan = BuildPanels(p.g, p.in, panels(3));
    ColourDesign design;
    ApplyPreset(design, preset(PresetKind::Checks, {"Red", "Blue"}), plan);
    // The palette is White, Red, Blue here, as the preset adds its fabrics after the White already
    // there. The new name keeps the initial R, so the chart should not change.
    RenameFabric(design, 1, "Ruby");
    EXPECT_EQ(chart(design, plan), (std::vector<std::string>{"RBRB", "BRBR", "RBRB"}));
    EXPECT_FALSE(ColoursProblem(design));
    // Both indices, the fabric to remove and the one that takes over its pieces, count in the
    // palette as it stands before the removal.
    RemoveFabric(design, 2, 1); // Blue's pieces to Ruby
    EXPECT_EQ(chart(design, plan), (std::vector<std::string>{"RRRR", "RRRR", "RRRR"}));
    RemoveFabric(design, 0, 1); // White, the first fabric, to Ruby: the rest of the envelope too
    // Ruby moves from index 1 to index 0 and so becomes the fabric of any piece that no region
    // covers.
    ASSERT_EQ(design.palette.size(), 1u);
    EXPECT_EQ(design.palette[0].name, "Ruby");
    EXPECT_FALSE(ColoursProblem(design));
}

// Each case spoils a fresh design, White alone and no regions, in one way and expects the exact
// message. Messages count fabrics and regions from 1, though the vectors count from 0.
TEST(ColourDesign, Problems) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; one with a
        // capture would not convert.
        void (*edit)(ColourDesign&);
        const char* message;
    };
    const Case cases[] = {
        {"no fabric", [](ColourDesign& d) { d.palette.clear(); }, "The colour design has no fabric."},
        {"no name", [](ColourDesign& d) { d.palette[0].name.clear(); }, "Fabric 1 has no name."},
        {"named twice", [](ColourDesign& d) { d.palette.push_back(d.palette[0]); },
         "The fabric \"White\" is named twice."},
        {"upper case", [](ColourDesign& d) { d.palette[0].rgb = "#FFFFFF"; },
         "The fabric \"White\" has the colour \"#FFFFFF\", not one written #rrggbb."},
        {"weight", [](ColourDesign& d) { d.palette[0].weight = 0.0; },
         "The fabric \"White\" has a weight that is not a positive number."},
        {"unknown fabric", [](ColourDesign& d) { d.regions.push_back(Everywhere("Red")); },
         "Colour region 1 names the fabric \"Red\", which the palette lacks."},
        {"gores reversed",
         [](ColourDesign& d) {
             // Names a fabric the palette has, so that the reversed gores are the only thing
             // wrong. The region must be added first, since a fresh design has no regions[0].
             d.regions.push_back(Everywhere("White"));
             d.regions[0].firstGore = 3;
             d.regions[0].lastGore = 2;
         },
         "Colour region 1 covers no gore: its gores run from 3 to 2."},
        {"distance reversed",
         [](ColourDesign& d) {
             d.regions.push_back(Everywhere("White"));
             d.regions[0].from = 5;
             d.regions[0].to = 4;
         },
         "Colour region 1 covers no distance along the seam."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ColourDesign d;
        c.edit(d);
        // A design without a problem yields an empty string here, so an undetected fault fails the
        // comparison instead of reading an empty optional.
        EXPECT_EQ(ColoursProblem(d).value_or(""), c.message);
    }
}

// Every preset on the kite and on a longer pattern of unequal stations,
// whole and half gores, with and without mirror.
TEST(FabricByColour, SumsToThePanelPlan) {
    // The second pattern has 7 gores, an odd number, so stripes and mirrored repeats do not come
    // out even round the envelope.
    const std::vector<HandPattern> patterns = {
        kite(4), handPattern({{0, 3}, {7, 9}, {15, 12}, {26, 11}, {38, 7}, {47, 0}}, 0.75, 7)};
    // Only the presets are taken from the table, not their spans, since the loop runs both. Ten
    // from the table and the one by distance, on two patterns and two spans, make 44 cases.
    std::vector<ColourPreset> presets;
    for (const WorkedPreset& w : workedPresets())
        presets.push_back(w.preset);
    ColourPreset distance = preset(PresetKind::Bands, {"Red", "White", "Blue"});
    distance.bandsByDistance = true;
    presets.push_back(distance);
    for (std::size_t k = 0; k < patterns.size(); ++k)
        for (PanelSpan span : {PanelSpan::Gore, PanelSpan::Half})
            for (const ColourPreset& pr : presets) {
                SCOPED_TRACE(std::string(PresetKindNames[static_cast<int>(pr.kind)]) + " pattern " +
                             std::to_string(k) + (span == PanelSpan::Half ? " halves" : " gores") +
                             (pr.mirror ? " mirrored" : ""));
                const PanelSettings s = panels(4, span);
                const PanelPlan plan = BuildPanels(patterns[k].g, patterns[k].in, s);
                // The same plan cut from one cloth is the yardstick. Splitting it by fabric may
                // change the roll length used, but not the cut area, the weight or the number of
                // pieces, so only those are compared.
                const RollPlan whole = PlanRolls(plan, s);
                ColourDesign design;
                ApplyPreset(design, pr, plan);
                const ColourOrder order = PlanFabricByColour(design, plan, s);
                // There is one order per palette entry, even for a fabric that no piece takes.
                ASSERT_EQ(order.fabrics.size(), design.palette.size());
                const double area = whole.totals.cutArea;
                // The tolerance is relative, because summing the same areas fabric by fabric can
                // round differently from summing them in one go.
                EXPECT_LE(std::abs(order.totals.cutArea - area), 1e-9 * area);
                EXPECT_LE(std::abs(order.totals.pieceWeight - whole.totals.pieceWeight),
                          1e-9 * whole.totals.pieceWeight);
                EXPECT_EQ(order.totals.pieces, whole.totals.pieces);
                // Each piece once, on the rolls of its own fabric.
                const PieceFabrics pieces = AssignPieces(design, plan);
                // Holds (panel, copy) pairs. A repeat makes insert return false, and the final
                // size check catches a lost piece, so together they show that each piece is placed
                // exactly once.
                std::set<std::pair<int, int>> seen;
                for (const FabricOrder& f : order.fabrics)
                    for (const Placement& pl : f.rolls.placements) {
                        EXPECT_TRUE(seen.insert({pl.panel, pl.copy}).second);
                        EXPECT_EQ(
                            pieces[static_cast<std::size_t>(pl.panel)][static_cast<std::size_t>(pl.copy)],
                            f.fabric);
                        // Left halves are laid mirrored, right halves and whole gores are not. The
                        // && also keeps PieceOfCopy from being asked about whole gores.
                        EXPECT_EQ(pl.mirrored,
                                  span == PanelSpan::Half &&
                                      PieceOfCopy(plan, static_cast<std::size_t>(pl.panel), pl.copy).half ==
                                          GoreHalf::Left);
                    }
                EXPECT_EQ(seen.size(), whole.placements.size());
            }
}

// One fabric everywhere is the whole plan itself, piece for piece.
TEST(FabricByColour, OneFabricIsTheWholePlan) {
    const HandPattern p = handPattern({{0, 3}, {7, 9}, {15, 12}, {26, 11}, {38, 7}, {47, 0}}, 0.75, 7);
    for (PanelSpan span : {PanelSpan::Gore, PanelSpan::Half}) {
        const PanelSettings s = panels(4, span);
        const PanelPlan plan = BuildPanels(p.g, p.in, s);
        const RollPlan whole = PlanRolls(plan, s);
        const ColourOrder order = PlanFabricByColour(ColourDesign{}, plan, s);
        // A default design has just White, so fabrics[0] below carries the whole plan.
        ASSERT_EQ(order.fabrics.size(), 1u);
        const RollPlan& own = order.fabrics[0].rolls;
        ASSERT_EQ(own.placements.size(), whole.placements.size());
        for (std::size_t i = 0; i < own.placements.size(); ++i) {
            const Placement& a = own.placements[i];
            const Placement& b = whole.placements[i];
            // The comparison is exact, also for the distances: with one fabric the split must lead
            // to the very same layout as PlanRolls, not merely a close one. std::tie compares the
            // members in place, without copies.
            EXPECT_EQ(
                std::tie(a.panel, a.copy, a.mirrored, a.turned, a.roll, a.along, a.across, a.start, a.end),
                std::tie(b.panel, b.copy, b.mirrored, b.turned, b.roll, b.along, b.across, b.start, b.end));
        }
        // Lengths and waste can be compared here, unlike in the test above, because nothing has
        // been split between rolls.
        EXPECT_EQ(own.rollUsed, whole.rollUsed);
        EXPECT_EQ(order.totals.lengthUsed, whole.totals.lengthUsed);
        EXPECT_EQ(order.totals.orderLength, whole.totals.orderLength);
        EXPECT_EQ(order.totals.boughtWaste, whole.totals.boughtWaste);
    }
}

TEST(FabricByColour, AFabricsOwnWeight) {
    const HandPattern p = kite();
    const PanelSettings s = panels(3);
    const PanelPlan plan = BuildPanels(p.g, p.in, s);
    ColourDesign design;
    ApplyPreset(design, preset(PresetKind::Bands, {"White", "Nomex"}), plan);
    // Set after ApplyPreset, which adds this entry behind White; before that there is no
    // palette[1].
    design.palette[1].weight = 3 * plan.fabricWeight;
    const ColourOrder order = PlanFabricByColour(design, plan, s);
    // A fabric without a weight of its own takes the plan's fabricWeight per unit of area.
    EXPECT_EQ(order.fabrics[0].rolls.totals.pieceWeight,
              order.fabrics[0].rolls.totals.cutArea * plan.fabricWeight);
    // The brackets repeat the product as it was stored in the palette. Without them the
    // multiplication could round differently and break the exact comparison.
    EXPECT_EQ(order.fabrics[1].rolls.totals.pieceWeight,
              order.fabrics[1].rolls.totals.cutArea * (3 * plan.fabricWeight));
}

// The kite in half gores, 4 gores of 3 panels, striped red and white, a
// fabric of its own weight that no piece takes, and a name to quote.
struct CsvDesign {
    PanelPlan plan;
    ColourDesign design;
    ColourOrder order;
};

// The order of steps matters: the fabrics go in before the preset so that it finds them by name
// with their own colours, and the extra region comes after it so as to lie over the stripes. The
// fabric order is planned last, from the finished design.
CsvDesign csvDesign() {
    const HandPattern p = kite();
    const PanelSettings s = panels(3, PanelSpan::Half);
    CsvDesign d;
    d.plan = BuildPanels(p.g, p.in, s);
    d.design.palette.push_back({"Red, dark", "#8b0000", std::nullopt});
    d.design.palette.push_back({"Nomex", "#c0c0c0", 0.0002});
    ApplyPreset(d.design, preset(PresetKind::Stripes, {"Red, dark", "White"}), d.plan);
    ColourRegion top = Everywhere("Red, dark");
    // Only panel 3, from 20 to 30 in, is reached. It turns the left halves of the white gores 2
    // and 4 red there, so of 24 pieces 12 + 2 = 14 are red and 10 white.
    top.from = 20;
    top.half = GoreHalf::Left;
    d.design.regions.push_back(top);
    d.order = PlanFabricByColour(d.design, d.plan, s);
    return d;
}

TEST(FabricByColour, CsvFilesAgainstGoldenText) {
    const CsvDesign d = csvDesign();
    // GORECRAFT_TEST_GOLDEN has to be a string literal, since it is joined to the file name by
    // placing the two side by side.
    EXPECT_EQ(FabricOrderCsv(d.design, d.order), readFile(GORECRAFT_TEST_GOLDEN "/kite-fabric-order.csv"));
    EXPECT_EQ(PieceColoursCsv(d.design, d.plan), readFile(GORECRAFT_TEST_GOLDEN "/kite-piece-colours.csv"));
    // With whole gores the half column stays empty. Rows run gore by gore, panels within each gore
    // from 1, and end in CR LF.
    const HandPattern p = kite();
    EXPECT_EQ(PieceColoursCsv(ColourDesign{}, BuildPanels(p.g, p.in, panels(2))),
              "gore,panel,half,fabric\r\n1,1,,White\r\n1,2,,White\r\n2,1,,White\r\n2,2,,White\r\n"
              "3,1,,White\r\n3,2,,White\r\n4,1,,White\r\n4,2,,White\r\n");
}

TEST(FabricByColour, BatchLines) {
    const CsvDesign d = csvDesign();
    const std::vector<std::string> lines = FabricOrderLines(d.design, d.order);
    // Two lines per fabric, yards then metres, in palette order: White at 0 and 1, the dark red at
    // 2 and 3, the unused fabric at 4 and 5.
    ASSERT_EQ(lines.size(), 6u);
    // The length is in inches, hence / 36 for yards and * 0.0254 for metres: 72 in would read 2.00
    // yd and 1.83 m.
    const double red = d.order.fabrics[1].rolls.totals.orderLength;
    EXPECT_EQ(lines[2], "Fabric To Order (Red, dark) = " + numberformat::fixed2(red / 36) + " yd");
    EXPECT_EQ(lines[3],
              "Fabric To Order (Red, dark) in Metres = " + numberformat::fixed2(red * 0.0254) + " m");
    // A fabric that no piece takes is still listed, with nothing to order.
    EXPECT_EQ(lines[4], "Fabric To Order (Nomex) = 0.00 yd");
}

// Options may stand anywhere among the fabrics and are taken out of the list, so the spiral case
// still gives Red, Yellow, Blue in that order. Spaces inside a name are kept.
TEST(ColourPresetText, Accepted) {
    struct Case {
        const char* text;
        ColourPreset preset;
    };
    ColourPreset every = preset(PresetKind::Spiral, {"Red", "Yellow", "Blue"}, true);
    every.every = 6;
    ColourPreset distance = preset(PresetKind::Bands, {"Red", "White", "Blue"});
    distance.bandsByDistance = true;
    const Case cases[] = {
        {"stripes:Red,White", preset(PresetKind::Stripes, {"Red", "White"})},
        {"bands:Red,White,Blue", preset(PresetKind::Bands, {"Red", "White", "Blue"})},
        {"bands:Red,White,Blue,by=distance", distance},
        {"chevrons:Red,White", preset(PresetKind::Chevrons, {"Red", "White"})},
        {"spiral:Red,mirror,Yellow,every=6,Blue", every},
        {"checks:Light Blue,Navy", preset(PresetKind::Checks, {"Light Blue", "Navy"})},
        {"solid:Red", preset(PresetKind::Solid, {"Red"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = ParseColourPreset(c.text);
        // Has to come before std::get, which throws if the variant holds the other type.
        ASSERT_TRUE(std::holds_alternative<ColourPreset>(parsed));
        EXPECT_EQ(std::get<ColourPreset>(parsed), c.preset);
    }
}

// Each pair is a refused text and the reason expected. Words such as mirror are read as options
// and not as fabrics, so "stripes:mirror" is left with no fabric at all.
TEST(ColourPresetText, Refused) {
    const std::pair<const char*, const char*> cases[] = {
        {"stripes", "no ':' after the kind"},
        {"zigzag:Red", "no kind 'zigzag'"},
        {"stripes:", "an empty fabric name"},
        {"stripes:Red,,White", "an empty fabric name"},
        {"stripes:mirror", "no fabric named"},
        {"stripes:Red,every=0", "every= takes a whole number of gores from 1"},
        {"stripes:Red,every=x", "every= takes a whole number of gores from 1"},
        {"stripes:Red,every=2,every=3", "every= twice"},
        {"spiral:Red,mirror,mirror", "mirror twice"},
        {"bands:Red,mirror", "mirror on bands"},
        {"solid:Red,every=2", "every= on solid"},
        {"solid:Red,White", "solid takes one fabric"},
        {"bands:Red,by=height", "by= takes panels or distance"},
        {"stripes:Red,by=panels", "by= on stripes"},
        {"stripes:Red,width=2", "no option 'width='"},
    };
    for (const auto& [text, why] : cases) {
        SCOPED_TRACE(text);
        const auto parsed = ParseColourPreset(text);
        ASSERT_TRUE(std::holds_alternative<PresetUsage>(parsed));
        const std::string& message = std::get<PresetUsage>(parsed).message;
        // rfind from position 0 can match only at the very start, so this asks whether the message
        // begins with the usage text.
        EXPECT_EQ(message.rfind("--colour-preset takes KIND:FABRIC,FABRIC,...", 0), 0u);
        // The reason follows a colon and the refused text is quoted back, as in ": every= twice,
        // not 'stripes:Red,every=2,every=3'".
        EXPECT_NE(message.find(std::string(": ") + why + ", not '" + text + "'"), std::string::npos)
            << message;
    }
}

TEST(ColourNames, FabricsNamedByAPresetAreAdded) {
    // The loop below demands strictly rising names, so the table is sorted and free of duplicates;
    // a new entry has to go in at its place.
    EXPECT_EQ(CssColours.size(), 148u);
    for (std::size_t i = 1; i < CssColours.size(); ++i)
        EXPECT_LT(std::string(CssColours[i - 1].name), std::string(CssColours[i].name));
    ColourDesign design;
    AddMissingFabrics(design, {"Red", "Light Blue", "White", "Sunrise", "Sunrise"});
    // White is there already and the second Sunrise is skipped, so 1 + 3 = 4. Light Blue gets the
    // colour of CSS lightblue, which means that space and capitals do not hinder the lookup.
    ASSERT_EQ(design.palette.size(), 4u);
    EXPECT_EQ(design.palette[1], (Fabric{"Red", "#ff0000", std::nullopt}));
    EXPECT_EQ(design.palette[2], (Fabric{"Light Blue", "#add8e6", std::nullopt}));
    EXPECT_EQ(design.palette[3].name, "Sunrise");
    EXPECT_TRUE(ParseRgb(design.palette[3].rgb));
    // Its own colour, the same each time, never one the palette has.
    const std::string own = design.palette[3].rgb;
    // The second argument lists the colours already taken. With none taken the name alone decides;
    // with its own colour taken, another must come back.
    EXPECT_EQ(ColourForName("Sunrise", {}), own);
    EXPECT_NE(ColourForName("Sunrise", {own}), own);
    EXPECT_FALSE(ColoursProblem(design));
}

TEST(ColourNames, NearestDrawingPaletteIndex) {
    // Nearness is the sum of the squared differences of red, green and blue, and a tie goes to the
    // lower index. Black gets 18 and not 250, as 38 * 38 = 1444 is less than the 3 * 51 * 51 =
    // 7803 from 0x333333.
    const std::pair<std::uint32_t, int> cases[] = {
        {0xff0000, 1},   // index 10 is red too: the lower index
        {0xfe0101, 1},   // 1 + 1 + 1 from red
        {0xffffff, 7},   // 255 is white too
        {0x7f7f7f, 8},   // 3 from 0x808080, 27 from 253's 0x828282
        {0xff7f80, 11},  // 1 from 11's 0xff7f7f
        {0x343434, 250}, // 3 from 0x333333
        {0x000000, 18},  // 38 squared from 0x260000, the first of the darkest hues
    };
    for (const auto& [rgb, aci] : cases) {
        SCOPED_TRACE(RgbText(rgb));
        EXPECT_EQ(NearestAci(rgb), aci);
    }
    // The table starts at colour index 1, so index n is found at n - 1 and the last, 255, at 254.
    EXPECT_EQ(AciColours[0], 0xff0000u);
    EXPECT_EQ(AciColours[254], 0xffffffu);
}

} // namespace
