#include <gtest/gtest.h>

#include "core/base/numberformat.h"
#include "core/base/units.h"
#include "core/drawing/stationtable.h"
#include "support/testsupport.h"

namespace {

struct EndCase {
    const char* name;
    const char* parachuteFeet;
    const char* lastName;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of EndCase;
// without it a failure would dump the struct's raw bytes.
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class StationTableRows : public ::testing::TestWithParam<EndCase> {};

} // namespace

// Every row of the table is a row of BALLOON.TXT to the hundredth, in the
// file's order, ending where the file ends; the half width is the cut width
// less both allowances.
TEST_P(StationTableRows, MatchBalloonFile) {
    FieldTexts fields = practicalFields();
    // The parachute diameter is the one field that differs between the cases, and it decides how
    // the table ends: 10 feet leaves a hole edge, 0 runs on to the crown point.
    fields[static_cast<std::size_t>(Field::ParachuteDiam)] = GetParam().parachuteFeet;
    ScratchDirectory scratch;
    Calculation calc;
    ASSERT_EQ(runDesign(calc, fields), RunStatus::Completed);
    const std::vector<std::string> fileRows = balloonPatternRows();

    const std::vector<StationRow> rows = StationRows(calc);
    // This has to stop the test on a mismatch, since the loop below indexes fileRows by the
    // table's row number.
    ASSERT_EQ(rows.size(), fileRows.size());
    ASSERT_GT(rows.size(), 3u);
    const double seam = calc.inputs.SeamAllowance;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        SCOPED_TRACE("row " + std::to_string(k));
        EXPECT_EQ(numberformat::fixed2(rows[k].distance) + "," + numberformat::fixed2(rows[k].cutWidth),
                  fileRows[k]);
        // The half width must be the gore table's own double, hence the exact comparison; the
        // difference below involves arithmetic and gets a tolerance.
        EXPECT_EQ(rows[k].halfWidth, calc.geometry.GoreTable[k].W);
        EXPECT_NEAR(rows[k].cutWidth - rows[k].halfWidth, 2 * seam, 1e-9);
        if (k + 1 < rows.size()) {
            EXPECT_EQ(rows[k].name, std::to_string(k));
        }
    }
    EXPECT_EQ(rows.back().name, GetParam().lastName);
}

INSTANTIATE_TEST_SUITE_P(Drawing, StationTableRows,
                         ::testing::Values(EndCase{"HoleEdge", "10", "Hole edge"},
                                           EndCase{"Crown", "0", "Crown point"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The tape-measure forms round to the nearest sixteenth or millimetre, carry
// into the inches, feet and metres, and reduce the fraction.
TEST(Drawing, TapeMeasure) {
    struct Case {
        const char* name;
        double inches;
        DrawingUnit unit;
        const char* text;
    };
    const DrawingUnit in = DrawingUnit::Inches, cm = DrawingUnit::Centimetres;
    const Case cases[] = {
        {"zero", 0, in, "0' 0\""},
        {"eighths reduced", 12 * 12 + 3.625, in, "12' 3 5/8\""},
        {"half", 59.5, in, "4' 11 1/2\""},
        {"sixteenth alone", 1.0 / 16, in, "0' 0 1/16\""},
        {"fifteen sixteenths", 15.0 / 16, in, "0' 0 15/16\""},
        {"just below a half-way sixteenth", 15.49 / 16, in, "0' 0 15/16\""},
        {"half-way up to the inch", 15.5 / 16, in, "0' 1\""},
        // Up, as every figure rounds, not to the even 7/8.
        {"half-way between two sixteenths", 14.5 / 16, in, "0' 0 15/16\""},
        {"just below a foot", 11.97, in, "1' 0\""},
        {"just below half-way to a foot", 12 - 1.01 / 32, in, "0' 11 15/16\""},
        {"a quarter, nearest", 30.27, in, "2' 6 1/4\""},
        {"metre, centimetres, millimetres", 1234 / MillimetresPerInch, cm, "1 m 23 cm 4 mm"},
        {"no millimetres", 600 / MillimetresPerInch, cm, "0 m 60 cm"},
        {"just below a metre", 999.6 / MillimetresPerInch, cm, "1 m 0 cm"},
        {"millimetres alone", 7.2 / MillimetresPerInch, cm, "0 m 0 cm 7 mm"},
        {"zero metric", 0, cm, "0 m 0 cm"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TapeMeasure(c.inches, c.unit), c.text) << c.name;
}

// The clipboard's text: the titles with their units, then one tab-separated
// line a row; the figures in the unit with two decimals.
TEST(Drawing, StationTableText) {
    // In centimetres 147.625 inches is 374.9675, printed as 374.97, while the tape form rounds
    // 3749.675 mm to 3750 and so shows no millimetres.
    const std::vector<StationRow> rows = {{"0", 0, 30.27, 31.27}, {"Crown point", 147.625, 0, 1}};
    EXPECT_EQ(StationTableText(rows, DrawingUnit::Inches),
              "Station\tAlong seam (in)\tAlong seam (ft-in)\tHalf width (in)\tHalf width (ft-in)"
              "\tCut width (in)\tCut width (ft-in)\n"
              "0\t0.00\t0' 0\"\t30.27\t2' 6 1/4\"\t31.27\t2' 7 1/4\"\n"
              "Crown point\t147.63\t12' 3 5/8\"\t0.00\t0' 0\"\t1.00\t0' 1\"\n");
    EXPECT_EQ(StationTableText(rows, DrawingUnit::Centimetres),
              "Station\tAlong seam (cm)\tAlong seam (m cm mm)\tHalf width (cm)\tHalf width (m cm mm)"
              "\tCut width (cm)\tCut width (m cm mm)\n"
              "0\t0.00\t0 m 0 cm\t76.89\t0 m 76 cm 9 mm\t79.43\t0 m 79 cm 4 mm\n"
              "Crown point\t374.97\t3 m 75 cm\t0.00\t0 m 0 cm\t2.54\t0 m 2 cm 5 mm\n");
}
