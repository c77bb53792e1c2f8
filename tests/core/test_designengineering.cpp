// The engineering settings in a design file: written only when changed, read
// back exactly, kept with keys of a newer version, refused when a value is
// of the wrong kind and left unchecked otherwise.

#include <gtest/gtest.h>

#include <string>

#include "core/files/designfile.h"

namespace {

const std::string Head = R"({"format": "gorecraft-design", "version": 1)";

DesignReading read(const std::string& engineering) {
    return ParseDesign(Head + ", \"engineering\": " + engineering + "}", "d");
}

DesignFile accepted(const std::string& engineering) {
    const DesignReading r = read(engineering);
    if (const auto* refused = std::get_if<DesignRefusal>(&r)) {
        ADD_FAILURE() << refused->message;
        return {};
    }
    return std::get<DesignFile>(r);
}

// Every setting away from its default, the optional ones given.
EngineeringSettings changed() {
    EngineeringSettings s;
    s.bulgeAngle = 25.5;
    s.rules = StrengthRules::Easa;
    s.limitFactor = 1.5;
    s.envelopeFactor = 6;
    s.suspensionFactor = 2.5;
    s.noTapes = true;
    s.suspension = SuspensionKind::Fibrous;
    s.tapeStrength = 1500;
    s.fabricStrength = 45.5;
    s.hotStrengthShare = 0.8;
    s.cables = 8;
    s.cableStrength = 4000;
    s.cableAngle = 12.5;
    s.crownCapRadius = 10;
    s.meanTemperature = 200;
    s.maxTemperature = 250;
    s.grossWeight = 1200;
    s.heatTransfer = 5;
    s.emissivity = 0.7;
    s.fuel = 80;
    return s;
}

} // namespace

TEST(DesignEngineering, WrittenOnlyWhenChangedAndReadBackExactly) {
    DesignFile design;
    EXPECT_EQ(DesignText(design).find("engineering"), std::string::npos);
    EXPECT_EQ(accepted("{}").engineering, EngineeringSettings{});

    // After the panels, every key in its place, in inches, pounds, deg F
    // and the share as a fraction.
    design.panels.orderMargin = 0.1;
    design.engineering = changed();
    const std::string text = DesignText(design);
    EXPECT_NE(text.find(R"(    "order_margin": 0.1
  },
  "engineering": {
    "bulge_angle": 25.5,
    "rules": "easa",
    "limit_factor": 1.5,
    "envelope_factor": 6.0,
    "suspension_factor": 2.5,
    "no_tapes": true,
    "suspension": "fibrous",
    "tape_strength": 1500.0,
    "fabric_strength": 45.5,
    "hot_strength_share": 0.8,
    "cables": 8,
    "cable_strength": 4000.0,
    "cable_angle": 12.5,
    "crown_cap_radius": 10.0,
    "mean_temperature": 200.0,
    "max_temperature": 250.0,
    "gross_weight": 1200.0,
    "heat_transfer": 5.0,
    "emissivity": 0.7,
    "fuel": 80.0
  }
})"),
              std::string::npos)
        << text;
    EXPECT_EQ(std::get<DesignFile>(ParseDesign(text, "d")), design);

    // One setting changed writes them all, the empty ones as null, which
    // reads back as empty.
    design = DesignFile{};
    design.engineering.rules = StrengthRules::Easa;
    const std::string one = DesignText(design);
    EXPECT_NE(one.find(R"(  "step_length": 6.0,
  "engineering": {
    "bulge_angle": 30.0,
    "rules": "easa",
    "limit_factor": null,
    "envelope_factor": null,
    "suspension_factor": null,
    "no_tapes": false,
    "suspension": "metallic",
    "tape_strength": null,
    "fabric_strength": null,
    "hot_strength_share": 1.0,
    "cables": null,
    "cable_strength": null,
    "cable_angle": null,
    "crown_cap_radius": 12.0,
    "mean_temperature": 212.0,
    "max_temperature": 248.0,
    "gross_weight": null,
    "heat_transfer": 4.0,
    "emissivity": 0.6,
    "fuel": null
  }
})"),
              std::string::npos)
        << one;
    EXPECT_EQ(std::get<DesignFile>(ParseDesign(one, "d")), design);
}

TEST(DesignEngineering, KeysOfANewerVersionAndMissingKeys) {
    // Kept in their place after the known ones, and enough to write the
    // settings, defaults and all.
    const DesignFile kept = accepted(R"({"wind_limit": [5, "kt"], "fuel": 60})");
    EXPECT_EQ(kept.engineering.fuel, 60);
    EXPECT_EQ(kept.extraEngineering, (ExtraKeys{{"wind_limit", R"([5,"kt"])"}}));
    const std::string text = DesignText(kept);
    EXPECT_NE(text.find("    \"fuel\": 60.0,\n    \"wind_limit\": [\n      5,\n      \"kt\"\n    ]\n  }\n}"),
              std::string::npos)
        << text;
    EXPECT_EQ(std::get<DesignFile>(ParseDesign(text, "d")), kept);

    // A missing key takes its default; null empties an optional setting.
    const EngineeringSettings s =
        accepted(R"({"cables": 6, "cable_angle": null, "limit_factor": null, "no_tapes": true})").engineering;
    EngineeringSettings expected;
    expected.cables = 6;
    expected.noTapes = true;
    EXPECT_EQ(s, expected);
}

// The values are checked where they are used: a file may hold a setting the
// window would refuse, and it opens as written.
TEST(DesignEngineering, ValuesAreTakenUnchecked) {
    const EngineeringSettings s =
        accepted(R"({"bulge_angle": 0, "tape_strength": -5, "emissivity": 2, "cables": 0, "fuel": -1})")
            .engineering;
    EXPECT_EQ(s.bulgeAngle, 0);
    EXPECT_EQ(s.tapeStrength, -5);
    EXPECT_EQ(s.emissivity, 2);
    EXPECT_EQ(s.cables, 0);
    EXPECT_EQ(s.fuel, -1);
}

TEST(DesignEngineering, RefusesValuesOfTheWrongKind) {
    const struct {
        const char* engineering;
        const char* message;
    } cases[] = {
        {R"("faa")", R"(d: "engineering" should be an object, not a string)"},
        {R"({"bulge_angle": "30"})", R"(d: "engineering.bulge_angle" should be a number, not a string)"},
        {R"({"bulge_angle": null})", R"(d: "engineering.bulge_angle" should be a number, not null)"},
        {R"({"rules": "icao"})", R"(d: "engineering.rules" is "icao", not "faa" or "easa")"},
        {R"({"rules": "FAA"})", R"(d: "engineering.rules" is "FAA", not "faa" or "easa")"},
        {R"({"rules": null})", R"(d: "engineering.rules" should be a string, not null)"},
        {R"({"suspension": "steel"})",
         R"(d: "engineering.suspension" is "steel", not "metallic" or "fibrous")"},
        {R"({"no_tapes": 1})", R"(d: "engineering.no_tapes" should be true or false, not a number)"},
        {R"({"limit_factor": "1.4"})", R"(d: "engineering.limit_factor" should be a number, not a string)"},
        {R"({"cables": 2.5})", R"(d: "engineering.cables" should be a whole number, not a number)"},
        {R"({"cables": 4294967296})", R"(d: "engineering.cables" should be a whole number, not a number)"},
        {R"({"fuel": [80]})", R"(d: "engineering.fuel" should be a number, not an array)"},
        {R"({"hot_strength_share": true})",
         R"(d: "engineering.hot_strength_share" should be a number, not a boolean)"},
    };
    for (const auto& c : cases) {
        const DesignReading r = read(c.engineering);
        ASSERT_TRUE(std::holds_alternative<DesignRefusal>(r)) << c.engineering;
        EXPECT_EQ(std::get<DesignRefusal>(r).message, c.message);
    }
}
