// BALLOON.TXT of one small design under the variable temperature profile, to
// the byte. The profile reaches every figure of the file through the shape,
// so a change anywhere in the pressure model shows here.

#include <gtest/gtest.h>

#include <atomic>
#include <sstream>
#include <string>
#include <vector>

#include "core/design/calculation.h"
#include "core/lift/liftcalc.h"
#include "support/testsupport.h"

namespace {

// 200 lb under a 5 ft mouth, a 4 ft parachute hole, 1.2 oz/yd2, 6 gores,
// stations every 36 in, a half-inch seam allowance, hot air at 63 and
// 250 deg F at sea level (the calculator's 20.00), elements of 12 in.
//
// Checked apart from the program, from the BALLSTEP.TXT of the same run
// (44 elements, mouth at z = 28.16 in, crown at z = 374.61 in):
// - the gas carries the load: the local specific lift of the profile at each
//   band's mid height times the band's volume sums to 222.43 lb, against the
//   payload and the envelope's 22.40 lb, 222.40 lb; the test below repeats
//   this sum;
// - the volume and the area, summed as frustums of the rounded radii and
//   heights, are 12,930.7 ft3 and 2,688.5 ft2; 2,688.5 ft2 of 1.2 oz/yd2 is
//   22.40 lb;
// - every row is pi R / 6 + 1 at its S, R read linearly between the step
//   rows (to the 0.01 of their rounding); the first is the 30 in mouth
//   radius, 16.71, the last the 24 in hole radius, 13.57 at S = 503.88,
//   which is therefore the gore length; the widest row is the largest width.
const char* const GoldenBalloon = "S (in),1/2 Gore Width (in)\r\n"
                                  "0.00,16.71\r\n"
                                  "36.00,30.43\r\n"
                                  "72.00,44.02\r\n"
                                  "108.00,57.24\r\n"
                                  "144.00,69.69\r\n"
                                  "180.00,80.77\r\n"
                                  "216.00,89.66\r\n"
                                  "252.00,95.24\r\n"
                                  "288.00,96.33\r\n"
                                  "324.00,92.00\r\n"
                                  "360.00,82.19\r\n"
                                  "396.00,67.88\r\n"
                                  "432.00,50.74\r\n"
                                  "468.00,32.31\r\n"
                                  "503.88,13.57\r\n"
                                  "\r\n"
                                  "Balloon Volume = 12931. cubic feet\r\n"
                                  "Balloon Surface Area = 2689. square feet\r\n"
                                  "Mouth Angle = 46.81 degrees\r\n"
                                  "Envelope Weight = 22.4 pounds\r\n"
                                  "Maximum 1/2 Gore Width = 96.33 inches\r\n"
                                  "Total Gore Length = 503.88 inches\r\n"
                                  "Payload Weight = 200. pounds\r\n"
                                  "Mouth Diameter = 5. feet\r\n"
                                  "Parachute Hole Diameter = 4. feet\r\n"
                                  "Material Weight = 1.2 oz/yd2\r\n"
                                  "Number of Gores = 6.\r\n"
                                  "Seam Allowance = 0.5 inches\r\n"
                                  "Specific Lift = 20. lb/1000 ft3 maximum (variable temperature)\r\n";

struct StepLine {
    double s, r, z, halfWidth, area, volume;
};

// BALLSTEP.TXT's rows after its header.
std::vector<StepLine> stepLines(const std::string& text) {
    std::vector<StepLine> rows;
    std::istringstream lines(text);
    std::string line;
    std::getline(lines, line);
    while (std::getline(lines, line)) {
        StepLine row;
        char comma;
        std::istringstream(line) >> row.s >> comma >> row.r >> comma >> row.z >> comma >> row.halfWidth >>
            comma >> row.area >> comma >> row.volume;
        rows.push_back(row);
    }
    return rows;
}

} // namespace

TEST(VariableProfileFile, SmallDesignToTheByte) {
    ScratchDirectory scratch;
    const LiftResult lift = CalcLift({"63", "250", "0", 28.966});
    ASSERT_EQ(lift.specificLiftText, "20.00");
    RunSettings settings;
    settings.StepLength = 12;
    settings.VariableLift = true;
    settings.Lift.MolecularWeight = 28.966;
    StoreLift(settings.Lift, lift);
    settings.AmbientTempText = "63";
    settings.EnvelopeTempText = "250";
    RunHooks hooks;
    std::atomic<bool> stop{false};
    hooks.solver.stopRequested = &stop;
    Calculation calc;
    const RunOutcome out = RunCalculation(
        calc, {"200", "5", "4", "1.2", "6", "36", "0.5", lift.specificLiftText}, settings, hooks);
    ASSERT_EQ(out.status, RunStatus::Completed) << (out.error ? out.error->description() : "");
    EXPECT_EQ(readFile("BALLOON.TXT"), GoldenBalloon);

    // The gas carries the payload and the fabric: the profile's local lift
    // at each band's mid height, summed over the band volumes of the step
    // file, written independently of the program's pressure model. 0.1 %
    // leaves room for the 12 in elements and the rounded file.
    const std::vector<StepLine> rows = stepLines(readFile("BALLSTEP.TXT"));
    ASSERT_EQ(rows.size(), 45u);
    const double gasTerm = settings.Lift.AtmosPressure * 28.966 / 10.73;
    const double mouth = rows.front().z, crown = rows.back().z;
    double carried = 0;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        double f = ((rows[i - 1].z + rows[i].z) / 2 - mouth) / (crown - mouth);
        f = f > 1 ? 1 : f;
        const double q = 12.453 * f * f * f * f * f - 33.458 * f * f * f * f + 33.893 * f * f * f -
                         15.977 * f * f + 3.6595 * f + 0.43;
        const double gasDensity = gasTerm / (q * (250 - 63) + 63 + 459.7); // lb/ft3
        carried += (settings.Lift.AtmosDensity - gasDensity) / 1728 * rows[i].volume;
    }
    const double envelopeWeight = 2688.5 * 1.2 / 144; // ft2 of oz/yd2, lb
    EXPECT_NEAR(carried, 200 + envelopeWeight, 0.001 * (200 + envelopeWeight));
}

// The variable profile's slowest settlers among 1,163 converging hot-air
// designs: the crown height swings from one side to the other, by about half
// as much each search, and agrees only at the 10th and the 8th search. A
// cycle test that ended searches too early would end these. Both files to the
// byte, as the build before the cycle test wrote them: 100 lb under a 20 ft
// mouth, 12 gores, stations every 12 in, a half-inch seam, hot air at 63 and
// 300 deg F at sea level, elements of 6 in.
TEST(VariableProfileFile, SlowSettlersKeepTheirFiles) {
    struct Case {
        const char* material; // oz/yd2
        int searches;
        const char* balloon;
        const char* ballstep;
    };
    const Case cases[] = {
        {"0.5", 10, "variable-half-oz-balloon.txt", "variable-half-oz-ballstep.txt"},
        {"1.2", 8, "variable-1.2-oz-balloon.txt", "variable-1.2-oz-ballstep.txt"},
    };
    const std::string golden = GORECRAFT_TEST_GOLDEN "/";
    const VariableRun hotAir = variableRun("63", "300");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.material);
        ScratchDirectory scratch;
        Calculation calc;
        RunHooks hooks;
        std::atomic<bool> stop{false};
        hooks.solver.stopRequested = &stop;
        SearchCount count;
        count.install(hooks.solver, calc.solver);
        const RunOutcome out = RunCalculation(
            calc, {"100", "20", "0", c.material, "12", "12", "0.5", hotAir.liftText}, hotAir.settings, hooks);
        ASSERT_EQ(out.status, RunStatus::Completed) << (out.error ? out.error->description() : "");
        EXPECT_EQ(count.searches, c.searches);
        EXPECT_EQ(readFile("BALLOON.TXT"), readFile((golden + c.balloon).c_str()));
        EXPECT_EQ(readFile("BALLSTEP.TXT"), readFile((golden + c.ballstep).c_str()));
    }
}
