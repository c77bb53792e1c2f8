// The batch command's engineering flags in-process: what they set, in which
// units, over a design file's settings, what --save-design keeps, and the
// calculator's conditions they read with or without the variable profile.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/batch/batchargs.h"
#include "batchrequest.h"
#include "core/engineering/engineeringunits.h"
#include "support/batchdesign.h"

namespace {

// The function returns a value, so gtest's ASSERT macros cannot be used in it. A refusal is
// recorded as a failure and default settings are returned, which lets the caller finish its
// comparison.
EngineeringSettings accepted(const RunRequest& r) {
    const auto s = RequestEngineeringSettings(r);
    if (const auto* refused = std::get_if<RunRejection>(&s))
        ADD_FAILURE() << "refused: " << refused->message;
    return std::holds_alternative<EngineeringSettings>(s) ? std::get<EngineeringSettings>(s)
                                                          : EngineeringSettings{};
}

// Starts from the defaults and applies one change, so each case states just what differs from
// them. The parameter is a plain function pointer, so the lambdas passed in cannot capture.
EngineeringSettings with(void (*change)(EngineeringSettings&)) {
    EngineeringSettings s;
    change(s);
    return s;
}

// These flags are judged in two stages. The command line must be readable for request() to return
// it, and the settings are then refused here, with a message and no usage error.
std::string refusal(const Args& args) {
    const auto s = RequestEngineeringSettings(request(design() + args));
    const auto* refused = std::get_if<RunRejection>(&s);
    return refused ? refused->message : "<accepted>";
}

} // namespace

TEST(BatchEngineeringFlags, SetTheirSettingInTheirUnits) {
    // Each case compares the whole settings object, so a flag that also disturbed a setting it
    // does not own would fail.
    const struct {
        const char* name;
        Args args;
        EngineeringSettings expected;
    } cases[] = {
        {"defaults", {}, EngineeringSettings{}},
        {"defaults in centimetres", {"--units", "cm"}, EngineeringSettings{}},
        {"every figure",
         {"--bulge-angle",
          "25",
          "--limit-factor",
          "1.5",
          "--envelope-factor",
          "6",
          "--suspension-factor",
          "2",
          "--tape-strength",
          "1500",
          "--fabric-strength",
          "45",
          "--hot-strength-share",
          "80",
          "--cables",
          "8",
          "--cable-strength",
          "4000",
          "--cable-angle",
          "12",
          "--crown-cap-radius",
          "10",
          "--mean-temperature",
          "200",
          "--max-temperature",
          "250",
          "--gross-weight",
          "1200",
          "--h",
          "5",
          "--emissivity",
          "0.7",
          "--fuel",
          "80"},
         with([](EngineeringSettings& s) {
             s.bulgeAngle = 25;
             s.limitFactor = 1.5;
             s.envelopeFactor = 6;
             s.suspensionFactor = 2;
             s.tapeStrength = 1500;
             s.fabricStrength = 45;
             // The flag takes a percentage and the setting holds a fraction: 80 becomes 0.8.
             s.hotStrengthShare = 0.8;
             s.cables = 8;
             s.cableStrength = 4000;
             s.cableAngle = 12;
             s.crownCapRadius = 10;
             s.meanTemperature = 200;
             s.maxTemperature = 250;
             s.grossWeight = 1200;
             s.heatTransfer = 5;
             s.emissivity = 0.7;
             s.fuel = 80;
         })},
        // Forces, tensions, lengths and weights in the metric units; the
        // temperatures stay in deg F, as --ambient's, and h in W/m2K.
        {"centimetres",
         {"--units", "cm", "--tape-strength", "6000", "--fabric-strength", "7000", "--cable-strength",
          "15000", "--crown-cap-radius", "30", "--gross-weight", "500", "--fuel", "40", "--mean-temperature",
          "210", "--h", "5"},
         with([](EngineeringSettings& s) {
             const DrawingUnit cm = DrawingUnit::Centimetres;
             // The expected figures go through FromShown, which turns a figure shown in the chosen
             // unit into the one the settings store. The quantity named decides the factor, so a
             // tape's force and a fabric's line tension convert differently.
             s.tapeStrength = FromShown(Quantity::Force, 6000, cm);
             s.fabricStrength = FromShown(Quantity::LineTension, 7000, cm);
             s.cableStrength = FromShown(Quantity::Force, 15000, cm);
             s.crownCapRadius = FromShown(Quantity::Length, 30, cm);
             s.grossWeight = FromShown(Quantity::Weight, 500, cm);
             s.fuel = FromShown(Quantity::Weight, 40, cm);
             // Left at 210 under --units cm; converting it would change the temperature the user
             // typed.
             s.meanTemperature = 210;
             s.heatTransfer = 5;
         })},
        {"words", {"--rules", "easa", "--suspension=fibrous", "--no-tapes"}, with([](EngineeringSettings& s) {
             s.rules = StrengthRules::Easa;
             s.suspension = SuspensionKind::Fibrous;
             // The flag is phrased as a negative and sets its member true.
             s.noTapes = true;
         })},
        {"the last of each",
         {"--rules", "easa", "--rules=faa", "--fuel", "10", "--fuel=20"},
         with([](EngineeringSettings& s) { s.fuel = 20; })},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(accepted(request(design() + c.args)), c.expected);
    }
    // A fixed point for the conversion that does not use FromShown: 4448.2216152605 newtons is
    // 1000 pounds-force. The comparison allows a few units in the last place, since the division
    // need not be exact.
    EXPECT_DOUBLE_EQ(
        *accepted(request(design() + Args{"--units", "cm", "--tape-strength", "4448.2216152605"}))
             .tapeStrength,
        1000);
}

// A design file's settings are the start values; each flag replaces its one
// value, an empty text clears an optional one, and --save-design keeps the
// settings as given.
TEST(BatchEngineeringFlags, TakeTheDesignsSettingsUnderTheirOwn) {
    DesignFile design;
    // The engineering settings are changed next, each away from its default, so that a value lost
    // on the way cannot pass unnoticed.
    design.fields = {"900", "15", "12", "1.9", "16", "12", "0.5", "16.8"};
    design.engineering.rules = StrengthRules::Easa;
    design.engineering.tapeStrength = 1500;
    design.engineering.limitFactor = 1.6;
    design.engineering.cables = 6;
    design.engineering.noTapes = true;
    // An engineering key this version does not know. It has no member in the settings and has to
    // be carried separately.
    design.extraEngineering = {{"wind_limit", "5"}};

    // Built from the design with no command line, so no entry is given yet and the settings must
    // come through unchanged.
    RunRequest r = RequestFromDesign(design);
    EXPECT_EQ(accepted(r), design.engineering);

    // An empty entry differs from one not given: not given keeps the design's 1500, while empty
    // clears it to no value. The limit factor of 1.6 is cleared in the same way.
    r.engineeringEntries.tapeStrength = "";
    r.engineeringEntries.limitFactor = "";
    r.engineeringEntries.cables = "8";
    // The suspension and the rules are words kept on the request itself, apart from the numeric
    // entries.
    r.suspension = "fibrous";
    EngineeringSettings expected = design.engineering;
    // Cleared settings are expected to hold no value, not zero. Rules and noTapes have no flag
    // here and stay as the design set them.
    expected.tapeStrength.reset();
    expected.limitFactor.reset();
    expected.cables = 8;
    expected.suspension = SuspensionKind::Fibrous;
    EXPECT_EQ(accepted(r), expected);
    const DesignFile saved = RequestDesign(r);
    EXPECT_EQ(saved.engineering, expected);
    EXPECT_EQ(saved.extraEngineering, design.extraEngineering);

    // A word no rule set has leaves the design's own in what is saved, and
    // the figures given beside it are still taken.
    r.rules = "icao";
    r.engineeringEntries.fuel = "50";
    // The expected settings carry on from the earlier ones, so the cleared and changed values are
    // checked again beside the new fuel weight.
    expected.fuel = 50;
    EXPECT_EQ(RequestDesign(r).engineering, expected);
}

TEST(BatchEngineeringFlags, RefusalsAndUsageErrors) {
    // Invalid entries: read once the two files are written.
    EXPECT_EQ(refusal({"--rules", "icao"}), "--rules takes faa or easa, not 'icao'");
    EXPECT_EQ(refusal({"--rules", "FAA"}), "--rules takes faa or easa, not 'FAA'");
    EXPECT_EQ(refusal({"--suspension", "steel"}), "--suspension takes metallic or fibrous, not 'steel'");
    // The words first, then the figures.
    EXPECT_EQ(refusal({"--bulge-angle", "0", "--suspension", ""}),
              "--suspension takes metallic or fibrous, not ''");
    // Only the fact of a refusal is checked here, not its wording. The last case shows that an
    // empty text is not accepted for the bulge angle, although it clears the tape strength and the
    // limit factor.
    for (const Args& args : {Args{"--bulge-angle", "0"}, Args{"--emissivity", "2"}, Args{"--fuel", "-1"},
                             Args{"--tape-strength", "-5"}, Args{"--bulge-angle", ""}})
        EXPECT_NE(refusal(args), "<accepted>") << args[0] << " " << args[1];

    const struct {
        Args args;
        const char* problem;
    } usage[] = {
        {{"--engineering=yes"}, "--engineering takes no value"},
        {{"--no-tapes=1"}, "--no-tapes takes no value"},
        {{"--tape-strength"}, "--tape-strength needs a value"},
        {{"--rules"}, "--rules needs a value"},
        {{"--loads-csv"}, "--loads-csv needs a value"},
        {{"--tapes"}, "unknown option '--tapes'"},
        {{"--loads-csv", "-", "--loading-chart-csv", "/dev/stdout"},
         "--loads-csv and --loading-chart-csv both name standard output; it can take one of them"},
    };
    // These fail while the command line is read, before there is a request. In the last row "-"
    // and "/dev/stdout" count as the same output, so the two reports would mix.
    for (const auto& u : usage) {
        const BatchArguments read = ReadBatchArguments(design() + u.args);
        ASSERT_TRUE(std::holds_alternative<BatchUsageError>(read)) << u.problem;
        EXPECT_EQ(std::get<BatchUsageError>(read).problem, u.problem);
    }
    // The design() arguments are left out, so the clash with --sweep is the one fault on the line.
    const BatchArguments sweep = ReadBatchArguments({"--sweep", "rows.csv", "--engineering"});
    ASSERT_TRUE(std::holds_alternative<BatchUsageError>(sweep));
    EXPECT_EQ(std::get<BatchUsageError>(sweep).problem,
              "--engineering cannot be used with --sweep: a sweep takes each design from its row");
}

// The calculator's ambient temperature, altitude and gas, read and checked
// as under the variable profile whether or not the run is one; the envelope
// temperature is the profile's and is not read.
TEST(BatchEngineeringAir, IsTheCalculatorsWithOrWithoutTheVariableProfile) {
    // An envelope of -1000 lies below absolute zero and would be refused if it were read, so the
    // case that carries it proves that it is ignored.
    const struct {
        const char* name;
        Args args;
        double ambient, altitude;
        LiftGas gas;
        double molecularWeight;
    } cases[] = {
        {"start values", {}, 63, 0, LiftGas::HotAir, AirMolecularWeight},
        {"listed gas",
         {"--ambient", "50", "--altitude", "5000", "--gas", "helium"},
         50,
         5000,
         LiftGas::Helium,
         4.003},
        {"another gas", {"--gas", "17.5", "--envelope", "-1000"}, 63, 0, LiftGas::Other, 17.5},
        {"variable",
         {"--variable", "--ambient", "40", "--envelope", "230"},
         40,
         0,
         LiftGas::HotAir,
         AirMolecularWeight},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto air = RequestEngineeringAir(request(design() + c.args));
        ASSERT_TRUE(std::holds_alternative<EngineeringAir>(air));
        const EngineeringAir& a = std::get<EngineeringAir>(air);
        // Exact comparison is right here, since the texts and the literals are the same decimals
        // and no conversion lies between them.
        EXPECT_EQ(a.ambientTemp, c.ambient);
        EXPECT_EQ(a.altitude, c.altitude);
        EXPECT_EQ(a.gas, c.gas);
        EXPECT_EQ(a.molecularWeight, c.molecularWeight);
    }

    // The temperature limit itself is refused: -459.7 is not above -459.7. A --gas text that
    // matches no listed name is read as a weight, so "hot air" gets the message about the number.
    const struct {
        Args args;
        const char* message;
    } refused[] = {
        {{"--ambient", "-459.7"}, "Ambient Temperature must be above -459.7 deg F"},
        {{"--gas", "0"}, "Molecular Weight must be a positive number"},
        {{"--gas", "hot air"}, "Molecular Weight must be a positive number"},
    };
    for (const auto& r : refused) {
        const auto air = RequestEngineeringAir(request(design() + r.args));
        ASSERT_TRUE(std::holds_alternative<RunRejection>(air)) << r.message;
        EXPECT_EQ(std::get<RunRejection>(air).message, r.message);
    }
    // 1e400 is past the largest double, about 1.8e308. It comes back as a RunError with the
    // overflow number, a different alternative from the RunRejection above.
    for (const Args& args : {Args{"--altitude", "1e400"}, Args{"--ambient", "1e400"}}) {
        const auto air = RequestEngineeringAir(request(design() + args));
        ASSERT_TRUE(std::holds_alternative<RunError>(air)) << args[1];
        EXPECT_EQ(std::get<RunError>(air).number(), runerror::Overflow);
    }
}
