#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "core/base/units.h"
#include "core/fabric/fabricunits.h"

namespace {

// The settings every reading case starts from: a boundary and a fabric
// weight of their own, so that a list left alone and a weight reset show.
PanelSettings start() {
    PanelSettings s;
    s.boundaries = {100};
    s.fabricWeight = 2.0 / OzPerYd2PerLbPerIn2;
    return s;
}

} // namespace

// The window's fields as a unit shows the settings: four decimals at most,
// no trailing zeros, the boundaries joined by ", " and no text for no weight.
TEST(FabricUnits, SettingsAsTheFieldsShowThem) {
    PanelSettings custom;
    custom.rollWidth = 59.0625;
    custom.rollLength = 250 * InchesPerYard;
    custom.panelSeam = 1.0 / 3;
    custom.count = 12;
    custom.boundaries = {120, 240.5};
    custom.fabricWeight = 1.9 / OzPerYd2PerLbPerIn2;
    custom.orderMargin = 0.125;
    custom.minTopPanel = 0.3;
    custom.mouthHem = 2;
    custom.crownHem = 0.5;
    custom.selvedge = 0.75;
    const struct {
        const char* name;
        PanelSettings settings;
        DrawingUnit unit;
        PanelTexts texts;
    } cases[] = {
        {"DefaultsInInches",
         PanelSettings{},
         DrawingUnit::Inches,
         {"60", "100", "1", "1", "", "", "15", "25", "", "", "0"}},
        {"DefaultsInCentimetres",
         PanelSettings{},
         DrawingUnit::Centimetres,
         {"152.4", "91.44", "2.54", "1", "", "", "15", "25", "", "", "0"}},
        {"CustomInInches",
         custom,
         DrawingUnit::Inches,
         {"59.0625", "250", "0.3333", "12", "120, 240.5", "1.9", "12.5", "30", "2", "0.5", "0.75"}},
        // 1.9 oz/yd2 is 64.4209 g/m2 to four decimals (28.3495 g over 0.8361 m2).
        {"CustomInCentimetres",
         custom,
         DrawingUnit::Centimetres,
         {"150.0188", "228.6", "0.8467", "12", "304.8, 610.87", "64.4209", "12.5", "30", "5.08", "1.27",
          "1.905"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PanelTexts t = PanelSettingsTexts(c.settings, c.unit);
        EXPECT_EQ(t.rollWidth, c.texts.rollWidth);
        EXPECT_EQ(t.rollLength, c.texts.rollLength);
        EXPECT_EQ(t.panelSeam, c.texts.panelSeam);
        EXPECT_EQ(t.count, c.texts.count);
        EXPECT_EQ(t.boundaries, c.texts.boundaries);
        EXPECT_EQ(t.fabricWeight, c.texts.fabricWeight);
        EXPECT_EQ(t.orderMargin, c.texts.orderMargin);
        EXPECT_EQ(t.minTopPanel, c.texts.minTopPanel);
        EXPECT_EQ(t.mouthHem, c.texts.mouthHem);
        EXPECT_EQ(t.crownHem, c.texts.crownHem);
        EXPECT_EQ(t.selvedge, c.texts.selvedge);
    }
}

// Each entry given replaces its setting, each left out keeps it; where the
// window and the command line have always read a text differently (the
// blank parts of a list, an empty weight) each keeps its rule. The first
// fault in the fields' order is named, and the entries after it still read.
TEST(FabricUnits, EntriesReadBackIntoTheSettings) {
    using R = PanelTextRules;
    const struct {
        const char* name;
        R rules;
        BoundaryMode mode;
        PanelEntries entries;
        std::function<void(PanelSettings&)> change; // from start()
        std::optional<PanelFault> fault;
    } cases[] = {
        {"NothingGivenKeepsAll", R::Window, BoundaryMode::Fill, {}, [](PanelSettings&) {}, std::nullopt},
        {"EveryField",
         R::Window,
         BoundaryMode::Fill,
         {"54", "50", "0.5", "3", "120, 240.5", "1.5", "20"},
         [](PanelSettings& s) {
             s.rollWidth = 54;
             s.rollLength = 50 * InchesPerYard;
             s.panelSeam = 0.5;
             s.count = 3;
             s.boundaries = {120, 240.5};
             s.fabricWeight = 1.5 / OzPerYd2PerLbPerIn2;
             s.orderMargin = 0.2;
         },
         std::nullopt},
        {"WindowSkipsEmptyAndBlankParts",
         R::Window,
         BoundaryMode::At,
         {.boundaries = ",120,, 240,\u00a0\u3000, \t,"},
         [](PanelSettings& s) {
             s.boundaries = {120, 240};
         },
         std::nullopt},
        {"CommandLineReadsAnEmptyPartAsZero",
         R::CommandLine,
         BoundaryMode::At,
         {.boundaries = ",120,,240,"},
         [](PanelSettings& s) {
             s.boundaries = {0, 120, 0, 240};
         },
         std::nullopt},
        {"EmptyListClears",
         R::CommandLine,
         BoundaryMode::At,
         {.boundaries = ""},
         [](PanelSettings& s) { s.boundaries.clear(); },
         std::nullopt},
        {"WindowBlankWeightIsNone",
         R::Window,
         BoundaryMode::Fill,
         {.fabricWeight = " \u2007"},
         [](PanelSettings& s) { s.fabricWeight.reset(); },
         std::nullopt},
        {"CommandLineEmptyWeightIsZero",
         R::CommandLine,
         BoundaryMode::Fill,
         {.fabricWeight = ""},
         [](PanelSettings& s) { s.fabricWeight = 0.0; },
         std::nullopt},
        {"WindowHemsBlankForThePanelSeam",
         R::Window,
         BoundaryMode::Fill,
         {.minTopPanel = "10", .mouthHem = "2", .crownHem = " ", .selvedge = "0.5"},
         [](PanelSettings& s) {
             s.minTopPanel = 0.1;
             s.mouthHem = 2;
             s.crownHem.reset();
             s.selvedge = 0.5;
         },
         std::nullopt},
        {"CommandLineEmptyHemIsZero",
         R::CommandLine,
         BoundaryMode::Fill,
         {.crownHem = ""},
         [](PanelSettings& s) { s.crownHem = 0.0; },
         std::nullopt},
        {"TooLargeHemNamedInTheFieldsOrder",
         R::Window,
         BoundaryMode::Fill,
         {.orderMargin = "1e999", .mouthHem = "1e400", .selvedge = "1e400"},
         [](PanelSettings&) {},
         PanelFault{true, "Selvedge is too large."}},
        {"CountOutOfRangeRefusedInCountMode",
         R::Window,
         BoundaryMode::Count,
         {.count = "2.5", .orderMargin = "10"},
         [](PanelSettings& s) { s.orderMargin = 0.1; },
         PanelFault{false, "Number of Panels must be a whole number from 1 to 1000."}},
        {"CountOutOfRangeLeftInOtherModes",
         R::Window,
         BoundaryMode::Fill,
         {.count = "1001"},
         [](PanelSettings&) {},
         std::nullopt},
        {"TooLargeNamedFirstTheRestRead",
         R::Window,
         BoundaryMode::Count,
         {.rollWidth = "1e400", .rollLength = "80", .count = "0", .orderMargin = "1e999"},
         [](PanelSettings& s) { s.rollLength = 80 * InchesPerYard; },
         PanelFault{true, "Roll Width is too large."}},
        {"TooLargeBoundaryKeepsTheList",
         R::CommandLine,
         BoundaryMode::At,
         {.boundaries = "50, 1e400"},
         [](PanelSettings&) {},
         PanelFault{true, "A panel boundary is too large."}},
        {"TooLargeCount",
         R::CommandLine,
         BoundaryMode::Count,
         {.count = "9e999"},
         [](PanelSettings&) {},
         PanelFault{true, "Number of Panels is too large."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PanelSettings s = start();
        s.mode = c.mode;
        PanelSettings expected = s;
        c.change(expected);
        const std::optional<PanelFault> fault = ReadPanelEntries(c.entries, DrawingUnit::Inches, c.rules, s);
        EXPECT_TRUE(s == expected);
        ASSERT_EQ(fault.has_value(), c.fault.has_value());
        if (fault) {
            EXPECT_EQ(fault->tooLarge, c.fault->tooLarge);
            EXPECT_EQ(fault->message, c.fault->message);
        }
    }
}

// Centimetres read centimetres, metres and grams per square metre; the
// factors are not exact in binary, so the inches come within a few units in
// the last place of the round figures.
TEST(FabricUnits, CentimetresReadBackToInches) {
    PanelSettings s = start();
    const PanelEntries entries{"152.4", "91.44", "2.54", std::nullopt, "254, 508", "64.4209", "15"};
    EXPECT_FALSE(ReadPanelEntries(entries, DrawingUnit::Centimetres, PanelTextRules::Window, s));
    EXPECT_DOUBLE_EQ(s.rollWidth, 60);
    EXPECT_DOUBLE_EQ(s.rollLength, 100 * InchesPerYard);
    EXPECT_DOUBLE_EQ(s.panelSeam, 1);
    ASSERT_EQ(s.boundaries.size(), 2u);
    EXPECT_DOUBLE_EQ(s.boundaries[0], 100);
    EXPECT_DOUBLE_EQ(s.boundaries[1], 200);
    ASSERT_TRUE(s.fabricWeight);
    // 64.4209 g/m2 is the shown 1.9 oz/yd2 to four decimals: 1e-5 oz/yd2.
    EXPECT_NEAR(*s.fabricWeight * OzPerYd2PerLbPerIn2, 1.9, 1e-5);
    EXPECT_DOUBLE_EQ(s.orderMargin, 0.15);
}
