// The batch command's panel flags in-process: what they set, in which
// units, and what they refuse before the pattern is known.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/batch/batchargs.h"
#include "support/batchdesign.h"

namespace {

// Reads the command line and then asks for the panel settings, returning either the settings or
// the refusal. The design() arguments come first, so each test names just the flags it is about.
std::variant<PanelSettings, RunRejection> settingsOf(const Args& args) {
    const BatchArguments read = ReadBatchArguments(design() + args);
    if (const auto* usage = std::get_if<BatchUsageError>(&read)) {
        ADD_FAILURE() << "usage error: " << usage->problem;
        // A usage error is already recorded as a failure. The refusal returned has no message set,
        // so a test that compares messages does not pass by accident.
        return RunRejection{};
    }
    return RequestPanelSettings(std::get<BatchRequest>(read));
}

// Never throws on a refusal: the failure is recorded and default settings stand in, so the
// remaining cases of a loop still run.
PanelSettings accepted(const Args& args) {
    const auto s = settingsOf(args);
    if (const auto* refused = std::get_if<RunRejection>(&s))
        ADD_FAILURE() << "refused: " << refused->message;
    return std::holds_alternative<PanelSettings>(s) ? std::get<PanelSettings>(s) : PanelSettings{};
}

PanelSettings with(void (*change)(PanelSettings&)) {
    PanelSettings s;
    change(s);
    return s;
}

} // namespace

TEST(BatchPanelFlags, SetTheirSettingInTheirUnits) {
    const struct {
        const char* name;
        Args args;
        PanelSettings expected;
    } cases[] = {
        {"defaults", {}, PanelSettings{}},
        // The defaults are the settings' own, whatever the units.
        {"defaults in centimetres", {"--units", "cm"}, PanelSettings{}},
        {"inches",
         {"--roll-width", "62", "--roll-length", "50", "--panel-seam", "0.75", "--order-margin", "10",
          "--fabric-weight", "1.9"},
         with([](PanelSettings& s) {
             s.rollWidth = 62;
             // The length is typed in yards and stored in inches, so 50 becomes 1800.
             s.rollLength = 50 * InchesPerYard;
             s.panelSeam = 0.75;
             // A percentage stored as a fraction: 10 becomes 0.1.
             s.orderMargin = 10.0 / 100;
             // Typed in ounces per square yard and stored in pounds per square inch, hence the
             // division by the combined factor.
             s.fabricWeight = 1.9 / OzPerYd2PerLbPerIn2;
         })},
        {"centimetres",
         {"--units", "cm", "--roll-width", "150", "--roll-length", "91.44", "--panel-seam", "2",
          "--fabric-weight", "64", "--panel-mode", "at:100,250.5"},
         with([](PanelSettings& s) {
             s.rollWidth = 150 / CentimetresPerInch;
             // In centimetres the length of a roll is typed in metres. 91.44 m is 100 yards, which
             // is stored as 3600 inches.
             s.rollLength = 91.44 / MetresPerYard * InchesPerYard;
             s.panelSeam = 2 / CentimetresPerInch;
             // Grams per square metre become ounces per square metre, then ounces per square yard,
             // then pounds per square inch. 64 comes to about 1.89 ounces per square yard.
             s.fabricWeight = 64 / GramsPerOunce * SquareMetresPerSquareYard / OzPerYd2PerLbPerIn2;
             s.mode = BoundaryMode::At;
             // Each boundary in the list is converted by itself: 100 cm becomes about 39.37
             // inches.
             s.boundaries = {100 / CentimetresPerInch, 250.5 / CentimetresPerInch};
         })},
        {"hems, selvedge and top panel",
         {"--min-top-panel", "10", "--mouth-hem", "2", "--crown-hem", "0.5", "--selvedge=0.25"},
         with([](PanelSettings& s) {
             // A fraction like the order margin. The hems and the selvedge are lengths and stay in
             // inches here.
             s.minTopPanel = 10.0 / 100;
             s.mouthHem = 2;
             s.crownHem = 0.5;
             s.selvedge = 0.25;
         })},
        {"hems in centimetres",
         {"--units", "cm", "--mouth-hem", "5", "--selvedge", "1"},
         with([](PanelSettings& s) {
             s.mouthHem = 5 / CentimetresPerInch;
             s.selvedge = 1 / CentimetresPerInch;
         })},
        {"count", {"--panel-mode", "count:7", "--span", "half"}, with([](PanelSettings& s) {
             s.mode = BoundaryMode::Count;
             s.count = 7;
             s.span = PanelSpan::Half;
         })},
        {"the last mode", {"--panel-mode", "count:7", "--panel-mode=at:120,240"}, with([](PanelSettings& s) {
             // The count is not set here, so the expected settings hold its default. A later at:
             // must therefore also drop the 7 left by count:7.
             s.mode = BoundaryMode::At;
             s.boundaries = {120, 240};
         })},
        {"fill after count", {"--panel-mode", "count:3", "--panel-mode", "fill"}, PanelSettings{}},
        {"whole gores after half", {"--span", "half", "--span=gore"}, PanelSettings{}},
        {"ordered by the yard", {"--order-by", "yards"}, with([](PanelSettings& s) {
             s.orderBy = OrderBy::Yards;
         })},
        {"whole rolls after yards", {"--order-by", "yards", "--order-by=rolls"}, PanelSettings{}},
        // An empty item reads as 0, which the pattern check refuses as below
        // the mouth; an empty list is one panel.
        {"empty item", {"--panel-mode", "at:120,,240"}, with([](PanelSettings& s) {
             s.mode = BoundaryMode::At;
             s.boundaries = {120, 0, 240};
         })},
        {"empty list", {"--panel-mode", "at:"}, with([](PanelSettings& s) { s.mode = BoundaryMode::At; })},
    };
    for (const auto& c : cases)
        EXPECT_EQ(accepted(c.args), c.expected) << c.name;
    // A round figure to check by hand: 152.4 cm is 60 inches.
    EXPECT_EQ(accepted({"--units", "cm", "--roll-width", "152.4"}).rollWidth, 152.4 / CentimetresPerInch);
}

TEST(BatchPanelFlags, RefusalsAndUsageErrors) {
    // A fraction, zero, an empty text and the first number past the limit. The command line
    // accepts each one as count:N, and the refusal comes when the settings are asked for.
    for (const char* count : {"2.5", "0", "", "1001"}) {
        const auto s = settingsOf({"--panel-mode", std::string("count:") + count});
        ASSERT_TRUE(std::holds_alternative<RunRejection>(s)) << count;
        EXPECT_EQ(std::get<RunRejection>(s).message,
                  "Number of Panels must be a whole number from 1 to 1000.");
    }
    // A number beyond a double is refused naming its flag, as the window
    // names its field.
    const struct {
        Args args;
        const char* message;
    } tooLarge[] = {
        {{"--roll-width", "1e400"}, "--roll-width: Roll Width is too large."},
        {{"--roll-length", "1e999"}, "--roll-length: Roll Length is too large."},
        {{"--panel-seam", "-1e400"}, "--panel-seam: Panel Seam Allowance is too large."},
        {{"--fabric-weight", "1e400"}, "--fabric-weight: Fabric Weight is too large."},
        {{"--order-margin", "1e400"}, "--order-margin: Order Margin is too large."},
        {{"--panel-mode", "count:9e999"}, "--panel-mode: Number of Panels is too large."},
        {{"--panel-mode", "at:100,1e400"}, "--panel-mode: A panel boundary is too large."},
        // The first in the window's order of the fields.
        {{"--order-margin", "1e400", "--roll-length", "1e400"}, "--roll-length: Roll Length is too large."},
    };
    for (const auto& c : tooLarge) {
        const auto s = settingsOf(c.args);
        ASSERT_TRUE(std::holds_alternative<RunRejection>(s)) << c.message;
        EXPECT_EQ(std::get<RunRejection>(s).message, c.message);
    }

    // These are refused by the reader itself, before any settings exist. A mode word must match
    // exactly, so "count" without its colon and "Fill" with a capital both fail.
    const struct {
        Args args;
        const char* problem;
    } usage[] = {
        {{"--panels=yes"}, "--panels takes no value"},
        {{"--roll-width"}, "--roll-width needs a value"},
        {{"--panel-mode"}, "--panel-mode needs a value"},
        {{"--span"}, "--span needs a value"},
        {{"--panel-mode", "count"}, "--panel-mode takes fill, count:N or at:S1,S2,..., not 'count'"},
        {{"--panel-mode", "Fill"}, "--panel-mode takes fill, count:N or at:S1,S2,..., not 'Fill'"},
        {{"--span=halves"}, "--span takes gore or half, not 'halves'"},
        {{"--order-by"}, "--order-by needs a value"},
        {{"--order-by", "metres"}, "--order-by takes rolls or yards, not 'metres'"},
        {{"--cut-list-csv"}, "--cut-list-csv needs a value"},
        {{"--half-gores"}, "unknown option '--half-gores'"},
        {{"--panel-count", "3"}, "unknown option '--panel-count'"},
        {{"--corners-csv"}, "--corners-csv needs a value"},
    };
    for (const auto& u : usage) {
        const BatchArguments read = ReadBatchArguments(design() + u.args);
        // The assertion must come before std::get, which throws when the variant holds the other
        // alternative.
        ASSERT_TRUE(std::holds_alternative<BatchUsageError>(read)) << u.problem;
        EXPECT_EQ(std::get<BatchUsageError>(read).problem, u.problem);
    }
    // A sweep takes each design from its row and plans no panels.
    const BatchArguments sweep = ReadBatchArguments({"--sweep", "rows.csv", "--panels"});
    ASSERT_TRUE(std::holds_alternative<BatchUsageError>(sweep));
    EXPECT_EQ(std::get<BatchUsageError>(sweep).problem,
              "--panels cannot be used with --sweep: a sweep takes each design from its row");
}
