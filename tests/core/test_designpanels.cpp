// The panel settings in a design file: read, written, kept with keys of a
// newer version, and taken by the batch command's --design under its flags.

#include <gtest/gtest.h>

#include <string>

#include "core/files/designfile.h"
#include "core/study/runrequest.h"
#include "support/batchdesign.h"

namespace {

// Left without its closing brace so that each test can add members; used alone it needs a "}"
// after it.
const std::string Head = R"({"format": "gorecraft-design", "version": 1)";

// Places the given JSON as the value of the top-level "panels" key. The name "d" is what the
// refusal messages begin with.
DesignReading read(const std::string& panels) {
    return ParseDesign(Head + ", \"panels\": " + panels + "}", "d");
}

// For panels that should be accepted: a refusal is recorded as a failure and default settings are
// returned.
PanelSettings panelsOf(const std::string& panels) {
    const DesignReading r = read(panels);
    if (const auto* refused = std::get_if<DesignRefusal>(&r)) {
        ADD_FAILURE() << refused->message;
        return {};
    }
    return std::get<DesignFile>(r).panels;
}

PanelSettings changed() {
    PanelSettings s;
    s.rollWidth = 62.5;
    s.rollLength = 1800;
    s.panelSeam = 0.75;
    s.mode = BoundaryMode::At;
    // Unused by the "at" mode's own boundaries, yet set, so the tests show that both are written
    // and read whatever the mode.
    s.count = 4;
    s.boundaries = {120, 240.25};
    s.span = PanelSpan::Half;
    // Held in pounds per square inch: 1.9 ounces per square yard divided by 20736 (16 ounces times
    // 1296 square inches) gives the 9.1628e-05 seen in the written text.
    s.fabricWeight = 1.9 / OzPerYd2PerLbPerIn2;
    s.orderMargin = 0.1;
    return s;
}

} // namespace

TEST(DesignPanels, WrittenOnlyWhenChangedAndReadBackExactly) {
    DesignFile design;
    EXPECT_EQ(DesignText(design).find("panels"), std::string::npos);
    EXPECT_EQ(std::get<DesignFile>(ParseDesign(Head + "}", "d")).panels, PanelSettings{});

    design.panels = changed();
    const std::string text = DesignText(design);
    EXPECT_NE(text.find(R"(  "step_length": 6.0,
  "panels": {
    "roll_width": 62.5,
    "roll_length": 1800.0,
    "panel_seam": 0.75,
    "boundary_mode": "at",
    "panel_count": 4,
    "boundaries": [
      120.0,
      240.25
    ],
    "span": "half",
    "fabric_weight": 9.162808641975308e-05,
    "order_margin": 0.1
  }
})"),
              std::string::npos)
        << text;
    EXPECT_EQ(std::get<DesignFile>(ParseDesign(text, "d")), design);

    // Keys of a newer version stay, in their place after the known ones.
    const DesignFile kept = std::get<DesignFile>(read(R"({"nap": 0.5, "span": "half"})"));
    EXPECT_EQ(kept.panels.span, PanelSpan::Half);
    EXPECT_EQ(kept.extraPanels, (ExtraKeys{{"nap", "0.5"}}));
    EXPECT_NE(DesignText(kept).find("\"order_margin\": 0.15,\n    \"nap\": 0.5\n  }"), std::string::npos);
    EXPECT_FALSE(panelsOf(R"({"fabric_weight": null})").fabricWeight);
}

// Whole rolls are the default and left unsaid, so a design saved before
// fabric was ordered by the roll reads and writes as it did; by the yard is
// written after the margin and read back.
TEST(DesignPanels, OrderedByTheYardIsWrittenAndReadBack) {
    EXPECT_EQ(panelsOf(R"({"span": "half"})").orderBy, OrderBy::Rolls);
    EXPECT_EQ(panelsOf(R"({"order_by": "yards"})").orderBy, OrderBy::Yards);
    EXPECT_EQ(panelsOf(R"({"order_by": "rolls"})").orderBy, OrderBy::Rolls);
    DesignFile design;
    design.panels.orderBy = OrderBy::Yards;
    const std::string text = DesignText(design);
    EXPECT_NE(text.find("\"order_margin\": 0.15,\n    \"order_by\": \"yards\"\n  }"), std::string::npos)
        << text;
    EXPECT_EQ(std::get<DesignFile>(ParseDesign(text, "d")), design);
    const DesignReading wrong = read(R"({"order_by": "metres"})");
    ASSERT_TRUE(std::holds_alternative<DesignRefusal>(wrong));
    EXPECT_EQ(std::get<DesignRefusal>(wrong).message,
              R"(d: "panels.order_by" is "metres", not "rolls" or "yards")");
}

// The top panel's least share, the hems and the selvedge: written only when
// they differ from their defaults, after the settings that always are, and
// read back exactly; a file written before them takes their defaults.
TEST(DesignPanels, HemsSelvedgeAndTopPanelOnlyWhenSet) {
    const PanelSettings older = panelsOf(R"({"roll_width": 62.5, "panel_seam": 0.75})");
    EXPECT_EQ(older.minTopPanel, 0.25);
    EXPECT_FALSE(older.mouthHem);
    EXPECT_FALSE(older.crownHem);
    EXPECT_EQ(older.selvedge, 0);
    EXPECT_EQ(older.mouthHemOrSeam(), 0.75);

    DesignFile design;
    design.panels = changed();
    const std::string plain = DesignText(design);
    for (const char* key : {"min_top_panel", "mouth_hem", "crown_hem", "selvedge"})
        EXPECT_EQ(plain.find(key), std::string::npos) << key;
    design.panels.minTopPanel = 0.1;
    design.panels.mouthHem = 2;
    design.panels.crownHem = 0.5;
    design.panels.selvedge = 0.25;
    const std::string text = DesignText(design);
    EXPECT_NE(text.find(R"(    "order_margin": 0.1,
    "min_top_panel": 0.1,
    "mouth_hem": 2.0,
    "crown_hem": 0.5,
    "selvedge": 0.25
  })"),
              std::string::npos)
        << text;
    EXPECT_EQ(std::get<DesignFile>(ParseDesign(text, "d")), design);
}

TEST(DesignPanels, RefusesValuesOfTheWrongKind) {
    const struct {
        const char* panels;
        const char* message;
    } cases[] = {
        {R"([])", R"(d: "panels" should be an object, not an array)"},
        {R"({"roll_width": "60"})", R"(d: "panels.roll_width" should be a number, not a string)"},
        {R"({"boundary_mode": "even"})",
         R"(d: "panels.boundary_mode" is "even", not "fill", "count" or "at")"},
        {R"({"span": 2})", R"(d: "panels.span" should be a string, not a number)"},
        {R"({"panel_count": 2.5})", R"(d: "panels.panel_count" should be a whole number, not a number)"},
        {R"({"boundaries": [120, "240"]})",
         R"(d: "panels.boundaries" should be an array of numbers, not an array)"},
        {R"({"fabric_weight": true})", R"(d: "panels.fabric_weight" should be a number, not a boolean)"},
        {R"({"mouth_hem": "1"})", R"(d: "panels.mouth_hem" should be a number, not a string)"},
        {R"({"selvedge": [0]})", R"(d: "panels.selvedge" should be a number, not an array)"},
    };
    for (const auto& c : cases) {
        const DesignReading r = read(c.panels);
        ASSERT_TRUE(std::holds_alternative<DesignRefusal>(r)) << c.panels;
        EXPECT_EQ(std::get<DesignRefusal>(r).message, c.message);
    }
}

// A run request takes the design file's panel settings; each setting given
// replaces its one value; the request's design holds them as given.
TEST(DesignPanels, RequestTakesTheDesignsSettingsUnderItsOwn) {
    DesignFile design;
    design.panels = changed();
    RunRequest request = RequestFromDesign(design);
    EXPECT_EQ(std::get<PanelSettings>(RequestPanelSettings(request)), changed());

    request = RunRequest{};
    request.rollWidth = "60";
    request.boundaryMode = BoundaryMode::Count;
    request.panelCount = "3";
    request.design = design;
    PanelSettings expected = changed();
    expected.rollWidth = 60;
    expected.mode = BoundaryMode::Count;
    expected.count = 3;
    EXPECT_EQ(std::get<PanelSettings>(RequestPanelSettings(request)), expected);
    EXPECT_EQ(RequestDesign(request).panels, expected);
}
