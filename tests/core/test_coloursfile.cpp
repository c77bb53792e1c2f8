// The colour design in a design file: read, written only when it is not the
// one-fabric design, kept with keys of a newer version, and refused when a
// value has the wrong shape.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/files/designfile.h"
#include "support/testsupport.h"

namespace {

// Design text goes through ParseDesign, which returns either a design or a refusal, and designs go
// through DesignText, whose output is compared as text and parsed again. Tests that expect a
// design take it with std::get, which throws if the text was refused. Head leaves its JSON object
// open, so whatever uses it must add the closing brace. The tests share only constants and helpers
// that build fresh values, so they can run in any order.
const std::string Head = R"({"format": "gorecraft-design", "version": 1)";

// The argument is pasted in as it stands, so it must be one complete JSON value: "[]" gives an
// object ending in "colours": []}. The "d" is the name that refusal messages start with.
DesignReading read(const std::string& colours) {
    return ParseDesign(Head + ", \"colours\": " + colours + "}", "d");
}

// The palette already holds White, so these fabrics become its second and third entries. Red has
// no weight, which leaves the key out of the text. The first region sets every field; the second
// sets only its fabric and upper end, so the test also sees how untouched fields are written, such
// as a null last_gore.
ColourDesign designed() {
    ColourDesign c;
    c.palette.push_back({"Red", "#ff0000", std::nullopt});
    c.palette.push_back({"Nomex", "#c0c0c0", 0.0002});
    ColourRegion red = Everywhere("Red");
    red.firstGore = 2;
    red.lastGore = 5;
    red.from = 120.5;
    red.to = 240.0;
    red.half = GoreHalf::Left;
    ColourRegion skirt = Everywhere("Nomex");
    skirt.to = 36.0;
    c.regions = {red, skirt};
    return c;
}

} // namespace

TEST(DesignColours, WrittenOnlyWhenNotOneFabricAndReadBackExactly) {
    DesignFile design;
    EXPECT_EQ(DesignText(design).find("colours"), std::string::npos);
    EXPECT_TRUE(IsDefaultColours(std::get<DesignFile>(ParseDesign(Head + "}", "d")).colours));

    design.colours = designed();
    const std::string text = DesignText(design);
    // The match runs from the step length to the brace that closes the file, so it also fixes the
    // place of the colours: no key may come between or after.
    EXPECT_NE(text.find(R"(  "step_length": 6.0,
  "colours": {
    "palette": [
      {
        "name": "White",
        "rgb": "#ffffff"
      },
      {
        "name": "Red",
        "rgb": "#ff0000"
      },
      {
        "name": "Nomex",
        "rgb": "#c0c0c0",
        "weight": 0.0002
      }
    ],
    "regions": [
      {
        "fabric": "Red",
        "first_gore": 2,
        "last_gore": 5,
        "from": 120.5,
        "to": 240.0,
        "half": "left"
      },
      {
        "fabric": "Nomex",
        "first_gore": 1,
        "last_gore": null,
        "from": 0.0,
        "to": 36.0,
        "half": "both"
      }
    ]
  }
})"),
              std::string::npos)
        << text;
    EXPECT_EQ(std::get<DesignFile>(ParseDesign(text, "d")), design);

    // After the panels and the engineering settings.
    design.panels.rollWidth = 62;
    // Settings left at their defaults are not written, so both sections need a change before their
    // order can be compared.
    design.engineering.bulgeAngle = 35;
    const std::string all = DesignText(design);
    EXPECT_LT(all.find("\"panels\""), all.find("\"engineering\""));
    // A missing key gives npos, the largest value, so this line alone would pass without colours;
    // the comparison after it catches that.
    EXPECT_LT(all.find("\"engineering\""), all.find("\"colours\""));
    EXPECT_EQ(std::get<DesignFile>(ParseDesign(all, "d")), design);

    // Keys of a newer version stay, after the known ones; a missing palette
    // is the one fabric.
    const DesignFile kept = std::get<DesignFile>(read(R"({"chart": {"scale": 2}, "regions": []})"));
    EXPECT_TRUE(IsDefaultColours(kept.colours));
    // An unknown value is held as compact JSON, without the space that was read, and laid out
    // again with indents when written.
    EXPECT_EQ(kept.extraColours, (ExtraKeys{{"chart", R"({"scale":2})"}}));
    // The unknown key alone causes the section to be written, although the colours themselves are
    // the default.
    EXPECT_NE(DesignText(kept).find("\"regions\": [],\n    \"chart\": {\n      \"scale\": 2\n    }\n  }"),
              std::string::npos)
        << DesignText(kept);
}

TEST(DesignColours, ExamplesRewriteByteForByte) {
    for (const auto& entry : std::filesystem::directory_iterator(GORECRAFT_EXAMPLES)) {
        if (entry.path().extension() != ".gorecraft")
            continue;
        SCOPED_TRACE(entry.path().string());
        const std::string text = readFile(entry.path().c_str());
        const DesignFile design = std::get<DesignFile>(ParseDesign(text, "e"));
        EXPECT_TRUE(IsDefaultColours(design.colours));
        // Spacing, key order and number format all count, so a change to the layout DesignText
        // writes means rewriting the example files too.
        EXPECT_EQ(DesignText(design), text);
    }
}

TEST(DesignColours, RefusesValuesOfTheWrongShape) {
    // Paths in the messages count from zero, and missing keys are accepted: in [{}, {"fabric":
    // null}] the empty region passes and the refusal names regions[1]. A value of 1.5 is a number
    // but not a whole one, hence the wording of that message.
    const struct {
        const char* colours;
        const char* message;
    } cases[] = {
        {R"([])", R"(d: "colours" should be an object, not an array)"},
        {R"({"palette": {}})", R"(d: "colours.palette" should be an array of objects, not an object)"},
        {R"({"palette": ["Red"]})", R"(d: "colours.palette[0]" should be an object, not a string)"},
        {R"({"palette": [{"name": 3}]})", R"(d: "colours.palette[0].name" should be a string, not a number)"},
        {R"({"palette": [{"name": "Red", "rgb": 16711680}]})",
         R"(d: "colours.palette[0].rgb" should be a string, not a number)"},
        {R"({"palette": [{"name": "Red", "weight": "heavy"}]})",
         R"(d: "colours.palette[0].weight" should be a number, not a string)"},
        {R"({"regions": [{}, {"fabric": null}]})",
         R"(d: "colours.regions[1].fabric" should be a string, not null)"},
        {R"({"regions": [{"first_gore": 1.5}]})",
         R"(d: "colours.regions[0].first_gore" should be a whole number, not a number)"},
        {R"({"regions": [{"last_gore": "4"}]})",
         R"(d: "colours.regions[0].last_gore" should be a whole number, not a string)"},
        {R"({"regions": [{"to": true}]})", R"(d: "colours.regions[0].to" should be a number, not a boolean)"},
        {R"({"regions": [{"half": "top"}]})",
         R"(d: "colours.regions[0].half" is "top", not "both", "right" or "left")"},
        {R"({"regions": 3})", R"(d: "colours.regions" should be an array of objects, not a number)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.colours);
        const DesignReading r = read(c.colours);
        // This ends the whole test at the first text that is accepted, since the next line would
        // throw without a refusal to read.
        ASSERT_TRUE(std::holds_alternative<DesignRefusal>(r));
        EXPECT_EQ(std::get<DesignRefusal>(r).message, c.message);
    }
}
