/*
 * Checks the text outputs and the drawings' summary rows against literal strings, all derived from
 * one small balloon worked by hand. Example fills the inputs, computes the geometry and then the
 * summary; the tests pass these results to the two text writers and to SummaryRows. Only the
 * parachute diameter varies between tests, so a changed figure can be traced back to the hole or
 * to the formatting.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/design/outputfiles.h"
#include "core/design/summaryrow.h"
#include "support/testsupport.h"

namespace {

// The worked example of the geometry tests with a real summary: 800 lb,
// 14 ft mouth, 1.9 oz/yd2, 4 gores, 0.5 in seam, 20 lb/1000 ft3.
struct Example {
    StepTable table = handWorkedTable();
    DesignInputs in;
    GoreGeometry g;
    Summary summary;
    // The parachute diameter is in feet, and 0 leaves the pattern uncut. The order matters: the
    // geometry reads the filled inputs, and the summary reads both.
    Example(double parachute) {
        in.PayloadWeight = 800;
        in.MouthDiameter = 14;
        in.ParachuteDiameter = parachute;
        // Ounces per square yard become pounds per square inch: 16 oz times 1296 in2 is 20736.
        in.MaterialWeight = 1.9 / 20736;
        in.GoreCount = 4;
        in.StationLength = 6;
        in.SeamAllowance = 0.5;
        // Pounds per 1000 ft3 become pounds per cubic inch: 1000 times 1728 is 1728000.
        in.SpecificLift = 20.0 / 1728000;
        // Three steps of 6, 6 and a final 5 inches put the boundaries at 0, 6, 12 and 17.
        g = ComputeGeometry(table, 3, 5, 6, in);
        summary = SummaryFigures(in, 50.15625 / 180 * Pi, g);
    }
};

const char* const Summary1_5 = "\r\n"
                               "Balloon Volume = 3. cubic feet\r\n"
                               "Balloon Surface Area = 8. square feet\r\n"
                               "Mouth Angle = 50.16 degrees\r\n"
                               "Envelope Weight = 0.1 pounds\r\n"
                               "Maximum 1/2 Gore Width = 15.14 inches\r\n"
                               "Total Gore Length = 10.5 inches\r\n"
                               "Payload Weight = 800. pounds\r\n"
                               "Mouth Diameter = 14. feet\r\n"
                               "Parachute Hole Diameter = 1.5 feet\r\n"
                               "Material Weight = 1.9 oz/yd2\r\n"
                               "Number of Gores = 4.\r\n"
                               "Seam Allowance = 0.5 inches\r\n";

} // namespace

TEST(BalloonText, CutAtTheParachuteHole) {
    Example ex(1.5);
    // The 1.5 ft hole has a 9 in radius. Between S = 6 (R = 18) and S = 12 (R = 6) that radius
    // falls at S = 10.5, where the pattern ends. Half widths are pi * R / 4 plus twice the 0.5 in
    // seam: 7.07 + 1.00 = 8.07.
    EXPECT_EQ(BalloonText(ex.in, ex.summary, ex.g, false), std::string("S (in),1/2 Gore Width (in)\r\n"
                                                                       "0.00,10.42\r\n"
                                                                       "6.00,15.14\r\n"
                                                                       "10.50,8.07\r\n") +
                                                               Summary1_5 +
                                                               "Specific Lift = 20. lb/1000 ft3\r\n");
}

TEST(BalloonText, FullPatternToTheCrownPointUnderTheVariableProfile) {
    Example ex(0);
    const std::string text = BalloonText(ex.in, ex.summary, ex.g, true);
    // The blank line ends the table, and adding 4 keeps both line breaks in the comparison. At the
    // crown R is 0, so only the 1.00 in of seam remains.
    EXPECT_EQ(text.substr(0, text.find("\r\n\r\n") + 4), "S (in),1/2 Gore Width (in)\r\n"
                                                         "0.00,10.42\r\n"
                                                         "6.00,15.14\r\n"
                                                         "12.00,5.71\r\n"
                                                         "17.00,1.00\r\n"
                                                         "\r\n");
    EXPECT_NE(text.find("Total Gore Length = 17. inches\r\n"), std::string::npos);
    EXPECT_NE(text.find("Parachute Hole Diameter = 0. feet\r\n"), std::string::npos);
    const std::string last = "Specific Lift = 20. lb/1000 ft3 maximum (variable temperature)\r\n";
    // Comparing the tail also proves that nothing follows the lift line.
    EXPECT_EQ(text.substr(text.size() - last.size()), last);
}

TEST(BallstepText, OneLinePerBoundaryToTheFullSeamLength) {
    Example ex(1.5);
    // These widths carry no seam allowance, hence 9.42 here against 10.42 in the pattern, and the
    // rows run past the cut at 10.5 to 17.
    EXPECT_EQ(BallstepText(ex.table, 3, 6, ex.g),
              "S (in),R (in),Z (in),1/2 Gore Width (in),Area (in2),Volume (in3)\r\n"
              "0.00,12.00,0.00,9.42,0.00,0.00\r\n"
              "6.00,18.00,4.00,14.14,565.49,2865.13\r\n"
              "12.00,6.00,9.00,4.71,452.39,2450.44\r\n"
              "17.00,0.00,10.00,0.00,78.54,26.18\r\n");
}

// BALLOON.TXT and the Results message are pinned by their own texts; the
// drawings' two summaries are not, so their rows are pinned here: short
// label, figure as shown, and which lengths the drawings convert to their
// unit (from inches or from feet).
TEST(SummaryRows, DrawingsTakeTheirRowsInOrder) {
    Example ex(1.5);
    auto rowsIn = [&](SummaryPlace place) {
        std::vector<std::string> out;
        for (const SummaryRow& row : SummaryRows(ex.in, ex.summary)) {
            if (!row.StandsIn(place))
                continue;
            // The tag makes the row's length kind visible in the compared string; rows with
            // neither kind get none.
            const char* length = row.length == SummaryLength::Inches ? " [in]"
                                 : row.length == SummaryLength::Feet ? " [ft]"
                                                                     : "";
            out.push_back(row.shortLabel + (": " + row.ShownText()) + length);
        }
        return out;
    };
    const std::vector<std::string> computed = {"Volume: 3. cubic feet", "Surface area: 8. square feet",
                                               "Mouth angle: 50.16 degrees", "Envelope weight: 0.1 pounds"};
    EXPECT_EQ(rowsIn(InProfile), computed);
    std::vector<std::string> titleBlock = computed;
    // The title block repeats the profile's four rows first, then adds its own. Here the gore
    // count has no trailing point, unlike in the balloon text.
    titleBlock.insert(titleBlock.end(), {
                                            "Max 1/2 gore width: 15.14 inches [in]",
                                            "Total gore length: 10.5 inches [in]",
                                            "Payload: 800. pounds",
                                            "Mouth diameter: 14. feet [ft]",
                                            "Parachute diameter: 1.5 feet [ft]",
                                            "Material weight: 1.9 oz/yd2",
                                            "Gores: 4",
                                            "Seam allowance: 0.5 inches [in]",
                                            "Station length: 6. inches [in]",
                                            "Specific lift: 20. lb/1000 ft3",
                                        });
    EXPECT_EQ(rowsIn(InTitleBlock), titleBlock);
}
