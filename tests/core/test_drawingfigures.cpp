#include <gtest/gtest.h>

#include <string>

#include "core/base/units.h"
#include "core/drawing/drawingfigures.h"
#include "core/drawing/dxf.h"
#include "support/testsupport.h"

// Every figure of the overview page in both units. The metric column was
// worked by hand from the customary one (1 ft3 = 0.0283168 m3, 1 ft2 =
// 0.0929030 m2, 1 lb = 0.453592 kg, 1 oz/yd2 = 33.9057 g/m2, 1 lb/1000 ft3 =
// 16.0185 g/m3), so a wrong factor or a factor applied twice shows; the
// inch column is the Results message's figures without their trailing
// point, with the units' powers raised.
TEST(DrawingFigures, EveryRowInBothUnits) {
    struct Row {
        const char* shortLabel;
        const char* inches;
        const char* centimetres;
    };
    const Row expected[] = {
        {"Volume", "56,622 cubic feet", "1,603 m\u00b3"},
        {"Surface area", "7,059 square feet", "656 m\u00b2"},
        {"Mouth angle", "45.66 degrees", "45.66 degrees"},
        {"Envelope weight", "132.35 pounds", "60.03 kg"},
        {"Max 1/2 gore width", "79.39 in", "201.66 cm"},
        {"Total gore length", "749.78 in", "1904.44 cm"},
        {"Payload", "1000 pounds", "453.59 kg"},
        {"Mouth diameter", "180.00 in", "457.20 cm"},
        {"Parachute diameter", "120.00 in", "304.80 cm"},
        {"Material weight", "2.7 oz/yd\u00b2", "91.55 g/m\u00b2"},
        {"Gores", "12", "12"},
        {"Seam allowance", "0.50 in", "1.27 cm"},
        {"Station length", "12.00 in", "30.48 cm"},
        {"Specific lift", "20 lb/1000 ft\u00b3", "320.37 g/m\u00b3"},
    };
    const std::vector<SummaryRow> rows = SummaryRows(practical().inputs, practical().summary);
    std::size_t n = 0;
    for (const SummaryRow& row : rows) {
        if (!row.StandsIn(InTitleBlock))
            continue;
        ASSERT_LT(n, std::size(expected));
        const Row& e = expected[n++];
        SCOPED_TRACE(e.shortLabel);
        EXPECT_STREQ(row.shortLabel, e.shortLabel);
        EXPECT_EQ(DrawingFigure(row, DrawingUnit::Inches), e.inches);
        EXPECT_EQ(DrawingFigure(row, DrawingUnit::Centimetres), e.centimetres);
    }
    EXPECT_EQ(n, std::size(expected));
}

// The sentences that name the design: in inches as typed, in centimetres with
// two decimals and the mouth in metres, so a payload that converts to whole kilograms does not end in
// the "0.##" pattern's bare point.
TEST(DrawingFigures, DesignLineAndDxfTitle) {
    const Calculation& calc = practical();
    const GorePattern pattern = BuildGorePattern(calc, false);
    EXPECT_EQ(DesignLine(calc.inputs, DrawingUnit::Inches),
              "Design of 1000 lb under a 15 ft mouth, 12 gores.");
    EXPECT_EQ(DesignLine(calc.inputs, DrawingUnit::Centimetres),
              "Design of 453.59 kg under a 4.57 m mouth, 12 gores.");
    EXPECT_EQ(DxfTitle(calc, pattern), "Half-gore pattern: 1000 lb payload, 12 gores");
    EXPECT_EQ(DxfTitle(calc, pattern, DrawingUnit::Centimetres),
              "Half-gore pattern: 453.59 kg payload, 12 gores");

    DesignInputs whole = calc.inputs;
    whole.PayloadWeight = 500 / KilogramsPerPound;
    EXPECT_EQ(PayloadFigure(whole, DrawingUnit::Centimetres), "500.00 kg");
}

// The units' names as the windows and the PDFs set them: a 2 or a 3 that ends
// a word after a letter is a power; labels and figures keep their digits.
TEST(DrawingFigures, UnitNamesWithTheirPowersRaised) {
    const struct {
        const char* name;
        const char* ascii;
        const char* raised;
    } cases[] = {
        {"square_yards", "12.50 yd2", "12.50 yd\u00b2"},
        {"weight_per_area", "oz/yd2 g/m2", "oz/yd\u00b2 g/m\u00b2"},
        {"lift", "lb/1000 ft3", "lb/1000 ft\u00b3"},
        {"in_parentheses", "(in2)", "(in\u00b2)"},
        {"figures_stay", "32 gores, R2000, m2K, 2.3", "32 gores, R2000, m2K, 2.3"},
        {"nothing", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Superscripted(c.ascii), c.raised);
    }
}

// A mouth or a hole across: metres to the hundredth in centimetres, inches
// as every other length.
TEST(DrawingFigures, LongLengthsInMetres) {
    EXPECT_EQ(LongLengthFigure(180, DrawingUnit::Centimetres), "4.57 m");
    EXPECT_EQ(LongLengthFigure(180, DrawingUnit::Inches), "180.00 in");
    EXPECT_EQ(LongLengthFigure(0, DrawingUnit::Centimetres), "0.00 m");
}
