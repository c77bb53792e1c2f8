// The batch command's arguments in-process: what a command line asks for,
// which check refuses it and with what message, before any process, stream
// or signal. tests/batch runs the executable for those.

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/batch/batchargs.h"
#include "batchrequest.h"
#include "core/lift/liftcalc.h"
#include "support/batchdesign.h"
#include "support/testsupport.h"

namespace {

PreparedRun prepared(const Args& args) {
    const RunPreparation p = PrepareRun(request(args));
    if (const auto* refused = std::get_if<RunRejection>(&p))
        ADD_FAILURE() << "refused: " << refused->message;
    if (const auto* error = std::get_if<RunError>(&p))
        ADD_FAILURE() << "run error: " << error->description();
    return std::holds_alternative<PreparedRun>(p) ? std::get<PreparedRun>(p) : PreparedRun{};
}

// What the command makes of a command line, in the words it would print:
// "help", "usage: " and the problem, "Invalid Entry: " and the message,
// "error N: " and the description, or how the run ended. A run goes into a
// scratch directory, and a refusal must leave it empty.
std::string verdict(const Args& args) {
    const BatchArguments read = ReadBatchArguments(args);
    if (std::holds_alternative<BatchHelp>(read))
        return "help";
    if (const auto* usage = std::get_if<BatchUsageError>(&read))
        return "usage: " + usage->problem;
    const RunPreparation p = PrepareRun(std::get<BatchRequest>(read));
    if (const auto* usage = std::get_if<RunRequestError>(&p))
        return "usage: " + usage->problem;
    if (const auto* refused = std::get_if<RunRejection>(&p))
        return "Invalid Entry: " + refused->message;
    if (const auto* error = std::get_if<RunError>(&p))
        return "error " + std::to_string(error->number()) + ": " + error->description();

    const PreparedRun& batch = std::get<PreparedRun>(p);
    ScratchDirectory scratch;
    Calculation calc;
    RunHooks hooks;
    std::atomic<bool> stop{false};
    hooks.solver.stopRequested = &stop;
    const RunOutcome outcome = RunCalculation(calc, batch.fields, batch.settings, hooks);
    if (outcome.status != RunStatus::Completed) {
        EXPECT_EQ(readFile("BALLOON.TXT"), "<missing>");
        EXPECT_EQ(readFile("BALLSTEP.TXT"), "<missing>");
    }
    switch (outcome.status) {
    case RunStatus::Rejected: return "Invalid Entry: " + outcome.rejection->message;
    case RunStatus::Failed:
        return "error " + std::to_string(outcome.error->number()) + ": " + outcome.error->description();
    case RunStatus::NoConvergence: return "no convergence";
    case RunStatus::Completed: break;
    }
    return "completed";
}

const std::string Payload = "Invalid Entry: Payload Weight must be a positive number";
const std::string Mouth = "Invalid Entry: Mouth Diameter cannot be less than zero";
const std::string Parachute = "Invalid Entry: Parachute Diameter cannot be less than zero";
const std::string Material = "Invalid Entry: Material Weight cannot be less than zero";
const std::string Gores = "Invalid Entry: Number of Gores must be a positive number";
const std::string Station6 = "Invalid Entry: Station Length cannot be less than the step length (6 inches).";
const std::string Seam = "Invalid Entry: Seam Allowance cannot be less than zero";
const std::string Lift = "Invalid Entry: Specific Lift must be a positive number";
const std::string Step = "Invalid Entry: Step Size must be larger than zero.";
const std::string MolecularWeight = "Invalid Entry: Molecular Weight must be a positive number";
const std::string AmbientTemp = "Invalid Entry: Ambient Temperature must be above -459.7 deg F";
const std::string EnvelopeTemp = "Invalid Entry: Envelope Temperature must be above -459.7 deg F";
const std::string Overflow = "error 6: Overflow";
const std::string TimeLimit = "usage: --time-limit needs a positive number of seconds";

struct VerdictCase {
    const char* name;
    Args args;
    std::string verdict;
};

void PrintTo(const VerdictCase& c, std::ostream* os) { *os << c.name; }
std::string caseName(const testing::TestParamInfo<VerdictCase>& info) { return info.param.name; }

class BatchVerdict : public testing::TestWithParam<VerdictCase> {};

} // namespace

TEST(BatchArguments, EachFlagFillsItsOwnField) {
    // A value of its own for every field and setting, half of them through
    // --flag=value, so that a flag wired to the wrong place shows.
    const BatchRequest r = request({"--payload=1", "--mouth",      "2",  "--parachute=3", "--material", "4",
                                    "--gores=5",   "--station",    "6",  "--seam=7",      "--lift",     "8",
                                    "--step=9",    "--ambient",    "10", "--envelope=11", "--altitude", "12",
                                    "--gas=13",    "--time-limit", "14", "--variable"});
    EXPECT_EQ(r.fields, (FieldTexts{"1", "2", "3", "4", "5", "6", "7", "8"}));
    EXPECT_EQ(r.step, "9");
    EXPECT_EQ(r.ambient, "10");
    EXPECT_EQ(r.envelope, "11");
    EXPECT_EQ(r.altitude, "12");
    EXPECT_EQ(r.gas, "13");
    EXPECT_EQ(r.timeLimit, "14");
    EXPECT_TRUE(r.variable);
    EXPECT_TRUE(r.liftGiven);

    // Left out: empty fields, as in a fresh window, and the settings'
    // defaults.
    const BatchRequest none = request({});
    EXPECT_EQ(none.fields, FieldTexts{});
    EXPECT_EQ(none.step, "6");
    EXPECT_EQ(none.ambient, "63");
    EXPECT_EQ(none.envelope, "250");
    EXPECT_EQ(none.altitude, "0");
    EXPECT_EQ(none.gas, "hot-air");
    EXPECT_FALSE(none.timeLimit);
    EXPECT_FALSE(none.variable);
    EXPECT_FALSE(none.liftGiven);

    // From main's argv, the program's name is not an argument.
    const char* argv[] = {"gorecraft-batch", "--payload", "1800"};
    const BatchArguments fromMain = ReadBatchArguments(3, argv);
    ASSERT_TRUE(std::holds_alternative<BatchRequest>(fromMain));
    EXPECT_EQ(std::get<BatchRequest>(fromMain).fields[0], "1800");
}

TEST(BatchArguments, ValuesAreTakenAsTheyStand) {
    // The next argument is the value even when it is empty or looks like a
    // flag; after "=" the rest is the value, blanks and all.
    const BatchRequest r =
        request({"--payload", "--gores", "--mouth", "", "--seam=", "--step=7 in", "--lift="});
    EXPECT_EQ(r.fields[0], "--gores");
    EXPECT_EQ(r.fields[1], "");
    EXPECT_EQ(r.fields[4], "");
    EXPECT_EQ(r.fields[6], "");
    EXPECT_EQ(r.step, "7 in");
    EXPECT_TRUE(r.liftGiven); // given, though empty: the calculator's figure does not replace it

    // A repeated flag's last value wins.
    EXPECT_EQ(request({"--payload", "0", "--payload=1800"}).fields[0], "1800");
    EXPECT_EQ(request({"--gas=helium", "--gas", "ammonia"}).gas, "ammonia");
}

TEST(BatchArguments, UsageErrorsNameTheProblem) {
    const struct {
        const char* name;
        Args args;
        const char* problem;
    } cases[] = {
        {"unknown_flag", design() + Args{"--weight", "1800"}, "unknown option '--weight'"},
        {"unknown_flag_with_value", {"--colour=red"}, "unknown option '--colour'"},
        {"single_dash", {"-h"}, "unexpected argument '-h'"},
        {"bare_argument", {"1800"}, "unexpected argument '1800'"},
        {"missing_value_at_the_end", design() + Args{"--lift"}, "--lift needs a value"},
        {"missing_step_value", {"--step"}, "--step needs a value"},
        {"missing_time_limit_value", {"--time-limit"}, "--time-limit needs a value"},
        {"variable_with_value", design() + Args{"--variable=1"}, "--variable takes no value"},
        {"help_with_value", {"--help=yes"}, "--help takes no value"},
        // The reading stops at the first fault: a later --help is not reached.
        {"fault_before_help", {"--bogus", "--help"}, "unknown option '--bogus'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const BatchArguments read = ReadBatchArguments(c.args);
        ASSERT_TRUE(std::holds_alternative<BatchUsageError>(read));
        EXPECT_EQ(std::get<BatchUsageError>(read).problem, c.problem);
    }
    EXPECT_EQ(BatchUsageErrorText({"unknown option '--weight'"}),
              std::string("gorecraft-batch: unknown option '--weight'\n\n") + BatchUsage);
}

TEST(BatchArguments, HelpEndsTheReadingAndDocumentsEveryOption) {
    EXPECT_TRUE(std::holds_alternative<BatchHelp>(ReadBatchArguments(design() + Args{"--help"})));
    EXPECT_TRUE(std::holds_alternative<BatchHelp>(ReadBatchArguments({"--help", "--bogus", "1800"})));

    const std::string usage = BatchUsage;
    EXPECT_EQ(usage.rfind("Usage: gorecraft-batch [options]\n", 0), 0u);
    EXPECT_EQ(usage.back(), '\n');
    for (const char* option : {"--payload",       "--mouth",
                               "--parachute",     "--material",
                               "--gores",         "--station",
                               "--seam",          "--lift",
                               "--step",          "--variable",
                               "--ambient",       "--envelope",
                               "--altitude",      "--gas",
                               "--time-limit",    "--version",
                               "--help",          "--design",
                               "--no-variable",   "--save-design",
                               "--svg",           "--dxf",
                               "--pdf",           "--paper",
                               "--units",         "--rights-and-lefts",
                               "--dxf-version",   "--outline-only",
                               "--panels",        "--panels-csv",
                               "--corners-csv",   "--roll-width",
                               "--roll-length",   "--panel-seam",
                               "--panel-mode",    "--span",
                               "--fabric-weight", "--order-margin",
                               "--order-by",      "--cut-list-csv"})
        EXPECT_NE(usage.find("  " + std::string(option) + " "), std::string::npos) << option;
    // The engineering flags that take no figure; those that do are the table's.
    for (const char* option :
         {"--engineering", "--loads-csv", "--loading-chart-csv", "--rules", "--suspension", "--no-tapes"})
        EXPECT_NE(usage.find("  " + std::string(option) + " "), std::string::npos) << option;
    for (const EngineeringFlag& flag : EngineeringFlags)
        EXPECT_NE(usage.find("  --" + std::string(flag.name) + " "), std::string::npos) << flag.name;
    for (const char* status : {"0 success", "1 run error", "2 invalid entry", "3 stopped", "4 no convergence",
                               "64 usage error", "70 internal error"})
        EXPECT_NE(usage.find(status), std::string::npos) << status;
}

// The help text is written out by hand; every flag, column, gas and start
// value it names must be the tables' own.
TEST(BatchArguments, HelpNamesWhatTheTablesHold) {
    // One blank between words, wherever the text breaks its lines.
    std::string usage;
    for (const char c : std::string(BatchUsage))
        if (!((c == ' ' || c == '\n') && !usage.empty() && usage.back() == ' '))
            usage += c == '\n' ? ' ' : c;

    std::string columns;
    for (const NamedSetting& setting : NamedSettings) {
        SCOPED_TRACE(setting.name);
        EXPECT_NE(usage.find(" --" + std::string(setting.name) + " "), std::string::npos);
        columns += (columns.empty() ? "" : ", ") + std::string(setting.name);
    }
    EXPECT_NE(usage.find("without their dashes (" + columns + "; any subset)"), std::string::npos) << columns;

    std::string gases = LiftGasName(StartGas) + std::string(" (default)");
    for (const LiftGasInfo& gas : LiftGases)
        if (gas.gas != StartGas && gas.gas != LiftGas::Other)
            gases += ", " + std::string(gas.name);
    EXPECT_NE(usage.find("--gas GAS calculator: " + gases + ", or any other text"), std::string::npos)
        << gases;

    for (const std::string& start :
         {"(default " + StepLengthText(StartStepLength) + ")",
          "Ambient Temperature (deg F, default " + std::string(StartAmbientTempText) + ")",
          "Envelope Temperature (deg F, default " + std::string(StartEnvelopeTempText) + ")",
          "Altitude (ft, default " + std::string(StartAltitudeText) + ")"})
        EXPECT_NE(usage.find(start), std::string::npos) << start;
}

// The tests that run the command type the fields' flags from their own list.
TEST(BatchArguments, TheTestsFieldFlagsAreTheTables) {
    for (int i = 0; i < FieldCount; ++i)
        EXPECT_EQ(FieldFlags[static_cast<std::size_t>(i)], "--" + std::string(FieldRow(Field(i)).flag));
}

TEST(BatchArguments, VersionEndsTheReading) {
    EXPECT_TRUE(std::holds_alternative<BatchVersion>(ReadBatchArguments({"--version", "--bogus"})));
    EXPECT_EQ(std::get<BatchUsageError>(ReadBatchArguments({"--version=1"})).problem,
              "--version takes no value");
    EXPECT_EQ(BatchVersionText(), "gorecraft-batch 0.3\n");
}

TEST(RunPreparation, TimeLimitAndStepLength) {
    EXPECT_EQ(prepared(design()).timeLimitSeconds, 0);
    EXPECT_EQ(prepared(design() + Args{"--time-limit", "0.5"}).timeLimitSeconds, 0.5);
    // A text that starts with a positive number stores that number.
    EXPECT_EQ(prepared(design() + Args{"--step=3 in"}).settings.StepLength, 3);
    EXPECT_EQ(prepared(design()).settings.StepLength, 6);
    EXPECT_EQ(prepared(design() + Args{"--step", "0.05"}).settings.StepLength, 0.05);
}

TEST(RunPreparation, ConstantLiftLeavesTheCalculatorUnread) {
    // Without --variable the calculator's fields are not checked, however bad.
    const PreparedRun run =
        prepared(design() + Args{"--gas", "0", "--ambient", "-500", "--altitude", "-1e300"});
    EXPECT_FALSE(run.settings.VariableLift);
    EXPECT_EQ(run.fields, request(design()).fields);
    EXPECT_EQ(run.settings.Lift.AtmosPressure, 0);
    EXPECT_EQ(run.settings.AmbientTempText, "");
}

TEST(RunPreparation, VariableLiftTakesTheCalculatorsFigures) {
    // Without --lift the field holds the calculator's caption, as ticking the
    // box puts it there: "20.00" for hot air at 63 and 250 deg F at sea level.
    const PreparedRun run = prepared(design({{"lift", std::nullopt}}) + Args{"--variable"});
    EXPECT_TRUE(run.settings.VariableLift);
    EXPECT_EQ(run.fields[7], "20.00");
    EXPECT_EQ(run.settings.AmbientTempText, "63");
    EXPECT_EQ(run.settings.EnvelopeTempText, "250");
    const LiftResult calculator = CalcLift({"63", "250", "0", 28.966});
    EXPECT_EQ(run.settings.Lift.MolecularWeight, 28.966);
    EXPECT_EQ(run.settings.Lift.AtmosPressure, calculator.AtmosPressure);
    EXPECT_EQ(run.settings.Lift.AtmosDensity, calculator.AtmosDensity);

    // A given lift stands, before or after --variable.
    EXPECT_EQ(prepared(design({{"lift", "15"}}) + Args{"--variable"}).fields[7], "15");
    EXPECT_EQ(prepared(Args{"--variable"} + design({{"lift", "15"}})).fields[7], "15");

    // The calculator's fields reach its figures; a named gas is its
    // molecular weight, any other text a molecular weight of its own.
    const PreparedRun other =
        prepared(design() + Args{"--variable", "--ambient", "40", "--envelope=200", "--altitude", "5000"});
    const LiftResult otherCalculator = CalcLift({"40", "200", "5000", 28.966});
    EXPECT_EQ(other.settings.AmbientTempText, "40");
    EXPECT_EQ(other.settings.EnvelopeTempText, "200");
    EXPECT_EQ(other.settings.Lift.AtmosPressure, otherCalculator.AtmosPressure);
    EXPECT_EQ(other.settings.Lift.AtmosDensity, otherCalculator.AtmosDensity);
    EXPECT_EQ(prepared(design({{"lift", std::nullopt}}) + Args{"--variable", "--altitude", "5000"}).fields[7],
              CalcLift({"63", "250", "5000", 28.966}).specificLiftText);
    const struct {
        const char* gas;
        double molecularWeight;
    } gases[] = {{"hot-air", 28.966}, {"helium", 4.003}, {"hydrogen", 2.016},
                 {"ammonia", 17.031}, {"4.5", 4.5},      {"44 CO2", 44}};
    for (const auto& g : gases)
        EXPECT_EQ(prepared(design() + Args{"--variable", "--gas", g.gas}).settings.Lift.MolecularWeight,
                  g.molecularWeight)
            << g.gas;
}

// Every field bad, then mended one at a time in the check order: each run
// names the next field.
TEST(BatchChecks, FieldsAreCheckedInOrder) {
    const std::array<std::string, 8> messages = {Payload, Mouth,    Parachute, Material,
                                                 Gores,   Station6, Seam,      Lift};
    std::map<std::string, std::optional<std::string>> bad = {
        {"payload", "-1"}, {"mouth", "-1"},  {"parachute", "-1"}, {"material", "-1"},
        {"gores", "0"},    {"station", "5"}, {"seam", "-1"},      {"lift", "-1"}};
    for (std::size_t i = 0; i < FieldFlags.size(); ++i) {
        EXPECT_EQ(verdict(design(bad)), messages[i]) << FieldFlags[i];
        bad.erase(FieldFlags[i] + 2);
    }
    EXPECT_EQ(verdict(design(bad)), "completed");
}

TEST_P(BatchVerdict, FirstCheckThatFailsGivesItsMessage) {
    EXPECT_EQ(verdict(GetParam().args), GetParam().verdict);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, BatchVerdict,
    testing::Values(
        VerdictCase{"Reference", design(), "completed"},
        VerdictCase{"PayloadLeftOut", design({{"payload", std::nullopt}}), Payload},
        VerdictCase{"PayloadEmptyArgument", design({{"payload", ""}}), Payload},
        VerdictCase{"PayloadEmptyAfterEquals", Args{"--payload="} + design({{"payload", std::nullopt}}),
                    Payload},
        VerdictCase{"PayloadZero", design({{"payload", "0"}}), Payload},
        VerdictCase{"PayloadLetters", design({{"payload", "abc"}}), Payload},
        // A value that looks like a flag is still the value: "--gores" reads as 0.
        VerdictCase{"PayloadLooksLikeAFlag", Args{"--payload", "--gores"}, Payload},
        VerdictCase{"RepeatedPayloadLastWins", design() + Args{"--payload=0"}, Payload},
        VerdictCase{"RepeatedPayloadLastMends", design({{"payload", "0"}}) + Args{"--payload", "1800"},
                    "completed"},
        VerdictCase{"MouthNegative", design({{"mouth", "-1"}}), Mouth},
        VerdictCase{"ParachuteNegative", design({{"parachute", "-0.5"}}), Parachute},
        VerdictCase{"MaterialNegative", design({{"material", "-1.9"}}), Material},
        VerdictCase{"GoresLeftOut", design({{"gores", std::nullopt}}), Gores},
        VerdictCase{"GoresBelowOne", design({{"gores", "0.9"}}), Gores},
        VerdictCase{"GoresMinusHalf", design({{"gores", "-0.5"}}), Gores},
        VerdictCase{"GoresLowest16Bit", design({{"gores", "-32768"}}), Gores},
        VerdictCase{"StationBelowStep", design({{"station", "5.99"}}), Station6},
        VerdictCase{"StationBelowOtherStep", design({{"station", "1.4"}}) + Args{"--step", "1.5"},
                    "Invalid Entry: Station Length cannot be less than the step length (1.5 inches)."},
        // "7 in" stores 7: the station of 6 is now too short.
        VerdictCase{"StationBelowStepWithUnit", design() + Args{"--step=7 in"},
                    "Invalid Entry: Station Length cannot be less than the step length (7 inches)."},
        VerdictCase{"SeamNegative", design({{"seam", "-0.01"}}), Seam},
        VerdictCase{"LiftLeftOut", design({{"lift", std::nullopt}}), Lift},
        VerdictCase{"LiftNegative", design({{"lift", "-20"}}), Lift},
        VerdictCase{"LiftEmptyUnderVariable", design({{"lift", ""}}) + Args{"--variable"}, Lift},
        VerdictCase{"LiftZeroUnderVariable", design({{"lift", "0"}}) + Args{"--variable"}, Lift},
        VerdictCase{"AllFieldsBad", AllFieldsBad, Payload},
        // Known only after the solve, refused before any file is written.
        VerdictCase{"ParachuteAsWideAsTheEnvelope", design({{"parachute", "60"}}),
                    "Invalid Entry: Parachute Diameter must be less than the envelope's largest diameter "
                    "(58.47 feet)"},
        // A number of gores whose whole part does not fit 16 bits is an
        // overflow, not an invalid entry.
        VerdictCase{"GoresAbove16Bit", design({{"gores", "32768"}}), Overflow},
        VerdictCase{"GoresBelow16Bit", design({{"gores", "-32769"}}), Overflow},
        VerdictCase{"PayloadTooLargeForADouble", design({{"payload", "1e999"}}), Overflow}),
    caseName);

INSTANTIATE_TEST_SUITE_P(
    Settings, BatchVerdict,
    testing::Values(
        VerdictCase{"StepZero", design() + Args{"--step", "0"}, Step},
        VerdictCase{"StepNegative", design() + Args{"--step", "-1"}, Step},
        VerdictCase{"StepLetters", design() + Args{"--step", "abc"}, Step},
        VerdictCase{"StepEmpty", design() + Args{"--step="}, Step},
        VerdictCase{"StepTooLargeForADouble", design() + Args{"--step", "1e999"}, Overflow},
        VerdictCase{"TimeLimitZero", design() + Args{"--time-limit", "0"}, TimeLimit},
        VerdictCase{"TimeLimitNegative", design() + Args{"--time-limit=-1"}, TimeLimit},
        VerdictCase{"TimeLimitLetters", design() + Args{"--time-limit", "soon"}, TimeLimit},
        VerdictCase{"TimeLimitTooLargeForADouble", design() + Args{"--time-limit", "1e999"}, TimeLimit},
        // The time limit is a usage error, found before the step is read.
        VerdictCase{"TimeLimitBeforeStep", AllFieldsBad + Args{"--step", "0", "--time-limit", "0"},
                    TimeLimit},
        VerdictCase{"GasZero", design() + Args{"--variable", "--gas", "0"}, MolecularWeight},
        VerdictCase{"GasNegative", design() + Args{"--variable", "--gas=-4"}, MolecularWeight},
        VerdictCase{"GasUnknownName", design() + Args{"--variable", "--gas", "argon"}, MolecularWeight},
        VerdictCase{"GasTooLargeForADouble", design() + Args{"--variable", "--gas", "1e999"}, Overflow},
        // The step comes first, then the calculator, then the fields.
        VerdictCase{"StepBeforeCalculator", AllFieldsBad + Args{"--variable", "--gas", "0", "--step", "0"},
                    Step},
        VerdictCase{"StepBeforeTemperature",
                    AllFieldsBad + Args{"--variable", "--ambient", "-459.7", "--step", "-1"}, Step},
        VerdictCase{"CalculatorBeforeFields", AllFieldsBad + Args{"--variable", "--gas", "0"},
                    MolecularWeight},
        // Exactly -459.7 would divide by zero; below it the lift would
        // exceed a vacuum's.
        VerdictCase{"AmbientAtAbsoluteZero", design() + Args{"--variable", "--ambient", "-459.7"},
                    AmbientTemp},
        VerdictCase{"EnvelopeAtAbsoluteZero", design() + Args{"--variable", "--envelope=-459.7"},
                    EnvelopeTemp},
        VerdictCase{"EnvelopeFarBelow",
                    design({{"lift", std::nullopt}}) +
                        Args{"--variable", "--ambient", "63", "--envelope", "-10000"},
                    EnvelopeTemp},
        // The temperatures, ambient first, come before the molecular weight,
        // the calculator's fault and the fields.
        VerdictCase{"AmbientBeforeEnvelope",
                    design() + Args{"--variable", "--ambient=-500", "--envelope=-500"}, AmbientTemp},
        VerdictCase{"TemperatureBeforeEverythingElse",
                    AllFieldsBad +
                        Args{"--variable", "--envelope", "-500", "--gas", "0", "--altitude", "-1e300"},
                    EnvelopeTemp},
        // The calculator's fault, a pressure beyond a double, comes before
        // the fields.
        VerdictCase{"CalculatorFaultBeforeFields", AllFieldsBad + Args{"--variable", "--altitude", "-1e300"},
                    Overflow},
        VerdictCase{"TemperatureTooLargeForADouble", design() + Args{"--variable", "--ambient", "-1e400"},
                    Overflow}),
    caseName);
