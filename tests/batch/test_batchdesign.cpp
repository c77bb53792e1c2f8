// The batch command's design files and drawing flags, in-process: --design
// under the other flags, --save-design's design as given, the refusals, and
// the flags that choose the drawings.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/batch/batchargs.h"
#include "batchrequest.h"
#include "core/drawing/fullsizelayout.h"
#include "core/files/designfile.h"
#include "core/lift/liftcalc.h"
#include "support/batchdesign.h"
#include "support/testsupport.h"

namespace {

namespace fs = std::filesystem;

// Reads the arguments without support's request() helper, so a command line expected to fail can
// be examined. One that is accepted yields the placeholder text, which matches no expected problem
// and so shows in the failure message.
std::string usageProblem(const Args& args) {
    const BatchArguments read = ReadBatchArguments(args);
    const auto* usage = std::get_if<BatchUsageError>(&read);
    return usage ? usage->problem : "<no usage error>";
}

// Binary mode keeps the bytes as given, with no newline translation, which matters to the
// byte-for-byte comparisons. The stream is a temporary, so the file is flushed and closed at the
// end of the statement and can be read on the next line.
void writeText(const std::string& name, const std::string& text) {
    std::ofstream(name, std::ios::binary) << text;
}

// A design with every member its own, away from the start values, and a key
// of a later version at each level.
DesignFile distinctDesign() {
    DesignFile d;
    // The texts stand in the order of FieldFlags, which typedFlags relies on too. Index 0 is the
    // payload, 6 the seam and 7 the lift, and the tests below use those positions.
    d.fields = {"901", "15.5", "12", "1.9", "16", "11", "0.5", "16.80"};
    d.variableLift = true;
    d.gas = LiftGas::Hydrogen;
    // Deliberately not the weight of the gas chosen above, so a test can tell the kept text from a
    // weight looked up for hydrogen.
    d.molecularWeightText = "17";
    d.altitudeText = "1000";
    d.ambientTempText = "59";
    d.envelopeTempText = "212";
    d.stepLength = 0.75;
    // The extra keys hold their values as raw JSON text, so an object, a quoted string and a bare
    // number each have to survive a write and a read unchanged.
    d.extra = {{"sweep", R"({"rows":3})"}};
    d.extraFields = {{"colour", R"("red")"}};
    d.extraCalculator = {{"humidity", "40"}};
    return d;
}

// Lists the shipped designs that the example tests loop over. The directory iterator throws when
// the folder cannot be opened, so a wrong path fails the test that called this.
std::vector<fs::path> examples() {
    std::vector<fs::path> out;
    for (const auto& entry : fs::directory_iterator(GORECRAFT_EXAMPLES))
        if (entry.path().extension() == ".gorecraft")
            out.push_back(entry.path());
    // Directory iteration has no specified order; sorting makes the failures come in the same
    // order on each machine.
    std::sort(out.begin(), out.end());
    return out;
}

// The command line a user would type for the design, flag by flag.
Args typedFlags(const DesignFile& d) {
    // Builds a command line that names no design file, so its run can be compared with one that
    // reads the file. A setting left out here would fall back to the batch default and make the
    // two runs differ.
    Args args;
    for (int i = 0; i < FieldCount; ++i)
        args.push_back(std::string(FieldFlags[static_cast<std::size_t>(i)]) + "=" +
                       d.fields[static_cast<std::size_t>(i)]);
    // An unticked design adds nothing, which relies on variable lift being off when no flag asks
    // for it.
    if (d.variableLift)
        args.push_back("--variable");
    // --gas takes a listed name or a molecular weight. A design's other gas has no name to pass,
    // so its weight text is passed: "17.5" gives --gas=17.5, while helium gives its listed name.
    args.push_back("--gas=" +
                   (d.gas == LiftGas::Other ? d.molecularWeightText : std::string(LiftGasName(d.gas))));
    args.push_back("--altitude=" + d.altitudeText);
    args.push_back("--ambient=" + d.ambientTempText);
    args.push_back("--envelope=" + d.envelopeTempText);
    // Seventeen significant digits bring a double back exactly, so the typed step equals the
    // file's to the last bit. The longest such text is 24 characters, which leaves room in the
    // buffer.
    char step[32];
    std::snprintf(step, sizeof step, "%.17g", d.stepLength);
    args.push_back(std::string("--step=") + step);
    return args;
}

// The two files of a run of the request in a scratch directory, or how it
// ended when it wrote none.
std::string runFiles(const BatchRequest& r) {
    // Preparation comes first and its refusals return before any directory is made. The failure
    // texts returned here are compared like file contents, so callers that expect a run must also
    // look for "Invalid Entry".
    const RunPreparation p = PrepareRun(r);
    if (const auto* refused = std::get_if<RunRejection>(&p))
        return "Invalid Entry: " + refused->message;
    if (!std::holds_alternative<PreparedRun>(p))
        return "<not prepared>";
    const PreparedRun& run = std::get<PreparedRun>(p);
    // The request has already read its design file by now, so a relative name such as v.gorecraft
    // does not need to be found from this directory.
    ScratchDirectory scratch;
    Calculation calc;
    RunHooks hooks;
    // The solver is handed the address of this flag, so it must outlive RunCalculation. It stays
    // false, so the run is never asked to stop.
    std::atomic<bool> stop{false};
    hooks.solver.stopRequested = &stop;
    const RunOutcome outcome = RunCalculation(calc, run.fields, run.settings, hooks);
    // The rejection is optional and is read only under this status.
    if (outcome.status == RunStatus::Rejected)
        return "Invalid Entry: " + outcome.rejection->message;
    // Both files are joined so that one comparison covers them. The text is built before the
    // scratch directory is destroyed at the end of the scope.
    return readFile("BALLOON.TXT") + readFile("BALLSTEP.TXT");
}

} // namespace

// Checks three layers in turn: a design alone, flags over a design on either side of --design, and
// the lift and gas cases where a flag changes how a kept text is read.
TEST(BatchDesignFile, FlagsOverrideTheDesignWhereverTheyStand) {
    ScratchDirectory scratch;
    writeText("d.gorecraft", DesignText(distinctDesign()));

    // Left to the design, every value is the file's.
    const BatchRequest fromFile = request({"--design", "d.gorecraft"});
    EXPECT_EQ(fromFile.fields, distinctDesign().fields);
    EXPECT_TRUE(fromFile.variable);
    EXPECT_TRUE(fromFile.liftGiven); // a ticked design's field stands as typed
    EXPECT_EQ(fromFile.gas, "hydrogen");
    EXPECT_EQ(fromFile.altitude, "1000");
    EXPECT_EQ(fromFile.ambient, "59");
    EXPECT_EQ(fromFile.envelope, "212");
    // The request carries the step as text, so the design's number has to be written back in its
    // short form, 0.75.
    EXPECT_EQ(fromFile.step, "0.75");
    ASSERT_TRUE(fromFile.design);
    // The request keeps the whole design beside the values taken from it. The unknown keys have no
    // flag of their own and reach --save-design this way.
    EXPECT_EQ(*fromFile.design, distinctDesign());

    // A flag before --design and one after it both win over the file.
    for (const Args& args : {Args{"--payload=5", "--ambient", "40", "--no-variable", "--design",
                                  "d.gorecraft", "--step", "2", "--gas", "helium", "--seam="},
                             Args{"--design=d.gorecraft", "--payload=5", "--ambient", "40", "--no-variable",
                                  "--step", "2", "--gas", "helium", "--seam="}}) {
        const BatchRequest r = request(args);
        // The payload 15.5 stays at index 1 while index 0 turns from 901 to 5. An empty --seam=
        // counts as given: it replaces 0.5 with an empty text instead of leaving the file's value.
        EXPECT_EQ(r.fields, (FieldTexts{"5", "15.5", "12", "1.9", "16", "11", "", "16.80"}));
        EXPECT_FALSE(r.variable);
        EXPECT_EQ(r.ambient, "40");
        // No flag names the envelope temperature, so the file's figure must remain beside the
        // overridden ambient one.
        EXPECT_EQ(r.envelope, "212");
        EXPECT_EQ(r.step, "2");
        EXPECT_EQ(r.gas, "helium");
    }

    // An unticked design ticked by --variable takes the calculator's figure
    // into the lift field, as ticking the box does; --lift keeps its own.
    DesignFile unticked = distinctDesign();
    unticked.variableLift = false;
    writeText("u.gorecraft", DesignText(unticked));
    EXPECT_FALSE(request({"--design", "u.gorecraft"}).variable);
    // The lift is replaced in PrepareRun, so the test has to look at the prepared fields and not
    // at the request.
    const PreparedRun ticked =
        std::get<PreparedRun>(PrepareRun(request({"--design", "u.gorecraft", "--variable"})));
    // The figure expected comes from the design's own 59, 212 and 1000 with hydrogen's listed
    // weight. Neither the file's lift of 16.80 nor its weight text of 17 may be used.
    EXPECT_EQ(
        ticked.fields[7],
        CalcLift({"59", "212", "1000", LiftGasRow(LiftGas::Hydrogen).molecularWeight}).specificLiftText);
    // Here --lift stands before --design, so its 30 must hold against both the file's 16.80 and
    // the calculator's figure.
    EXPECT_EQ(
        std::get<PreparedRun>(PrepareRun(request({"--variable", "--lift=30", "--design", "u.gorecraft"})))
            .fields[7],
        "30");

    // A design's other gas is its molecular-weight text, even one that
    // spells a listed gas's name; --gas reads names again.
    DesignFile other = distinctDesign();
    other.gas = LiftGas::Other;
    other.molecularWeightText = "helium";
    writeText("o.gorecraft", DesignText(other));
    // Were the text looked up as a name, this design would run with helium. Being refused as a
    // number shows that it was not.
    EXPECT_EQ(std::get<RunRejection>(PrepareRun(request({"--design", "o.gorecraft"}))).message,
              "Molecular Weight must be a positive number");
    EXPECT_EQ(std::get<PreparedRun>(PrepareRun(request({"--design", "o.gorecraft", "--gas", "helium"})))
                  .settings.Lift.MolecularWeight,
              LiftGasRow(LiftGas::Helium).molecularWeight);
}

// Runs each example twice, from its file and from flags, and compares the output files. A design
// value that is dropped or rounded on the way in shows as a difference when it affects the output.
TEST(BatchDesignFile, EveryExampleRunsAsItsTypedFlags) {
    for (const fs::path& path : examples()) {
        SCOPED_TRACE(path.filename().string());
        // The design is read directly here, not through the batch reader, so the typed flags do
        // not depend on the path under test.
        const DesignReading reading = ReadDesignFile(path.string());
        ASSERT_TRUE(std::holds_alternative<DesignFile>(reading));
        const DesignFile& design = std::get<DesignFile>(reading);
        const std::string fromFile = runFiles(request({"--design", path.string()}));
        // Two runs refused with the same message would compare equal below, so a refusal has to be
        // ruled out first.
        EXPECT_EQ(fromFile.find("Invalid Entry"), std::string::npos) << fromFile;
        EXPECT_EQ(fromFile, runFiles(request(typedFlags(design))));
    }
}

TEST(BatchDesignFile, RefusedFileIsAUsageErrorNamingItWithoutTheUsage) {
    ScratchDirectory scratch;
    // The text is a std::string because the last case is built at run time: spaces one byte past
    // DesignFileLimit, which must be reported as too large and not as bad JSON.
    const struct {
        const char* name;
        std::string text;
        const char* problem; // after "bad.gorecraft: "
    } cases[] = {
        {"not_json", "{\"format\": ", "it is not a JSON file"},
        {"other_format", R"({"format": "other", "version": 1})", "it is not a Gorecraft design"},
        {"newer_version", R"({"format": "gorecraft-design", "version": 2})", "it is a design of version 2"},
        {"wrong_type", R"({"format": "gorecraft-design", "version": 1, "variable_lift": "yes"})",
         "\"variable_lift\" should be true or false"},
        {"too_large", std::string(DesignFileLimit + 1, ' '), "it is larger than 1 MiB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeText("bad.gorecraft", c.text);
        const BatchArguments read = ReadBatchArguments({"--payload", "1800", "--design", "bad.gorecraft"});
        ASSERT_TRUE(std::holds_alternative<BatchUsageError>(read));
        const BatchUsageError& error = std::get<BatchUsageError>(read);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. Detail after the stated problem, such as a parser's position, is allowed.
        EXPECT_EQ(error.problem.rfind(std::string("bad.gorecraft: ") + c.problem, 0), 0u) << error.problem;
        EXPECT_FALSE(error.showUsage);
        // With showUsage false the printed text is the program's name, the problem and a newline,
        // and nothing more.
        EXPECT_EQ(BatchUsageErrorText(error), "gorecraft-batch: " + error.problem + "\n");
    }
    EXPECT_EQ(usageProblem({"--design", "missing.gorecraft"}),
              "missing.gorecraft: No such file or directory");
    EXPECT_EQ(usageProblem({"--design"}), "--design needs a value");
    // A fault in the flags ends the reading before the file is read.
    EXPECT_EQ(usageProblem({"--design", "missing.gorecraft", "--bogus"}), "unknown option '--bogus'");
}

TEST(BatchSaveDesign, TheDesignAsGivenWithTheFilesUnknownKeys) {
    ScratchDirectory scratch;
    // Every example comes back byte for byte.
    for (const fs::path& path : examples()) {
        SCOPED_TRACE(path.filename().string());
        // The request passes through three steps: reading the file, rebuilding the design from the
        // request and formatting it. Key order and number format must all hold for the bytes to
        // match.
        const std::string saved = DesignText(RequestDesign(request({"--design", path.string()})));
        EXPECT_EQ(saved, readFile(path.c_str()));
    }
    // So do the unknown keys of a later version, under the flags' changes.
    writeText("d.gorecraft", DesignText(distinctDesign()));
    DesignFile expected = distinctDesign();
    expected.fields[0] = "5";
    expected.variableLift = false;
    // 4.5 is no listed gas's name, so the choice becomes Other and the text moves into the weight
    // field in place of 17.
    expected.gas = LiftGas::Other;
    expected.molecularWeightText = "4.5";
    // The flag is given as "2 in", so the unit after the number must be accepted and the stored
    // step be plain 2.
    expected.stepLength = 2;
    EXPECT_EQ(RequestDesign(request({"--design", "d.gorecraft", "--payload=5", "--no-variable", "--gas",
                                     "4.5", "--step", "2 in"})),
              expected);

    // Refused texts are saved as they stand; a step the options dialog would
    // refuse keeps the design's.
    const DesignFile refused = RequestDesign(
        request({"--design", "d.gorecraft", "--payload=-1", "--ambient", "-500", "--step", "0"}));
    EXPECT_EQ(refused.fields[0], "-1");
    EXPECT_EQ(refused.ambientTempText, "-500");
    // A design stores the step as a number, so a refused text has nowhere to stand, unlike the
    // payload and ambient texts above.
    EXPECT_EQ(refused.stepLength, 0.75);
    // With no design file to fall back on, the step kept is that of a newly made DesignFile.
    EXPECT_EQ(RequestDesign(request({"--step", "abc"})).stepLength, DesignFile{}.stepLength);
    // A listed gas leaves the calculator's molecular-weight text alone.
    EXPECT_EQ(RequestDesign(request({"--design", "d.gorecraft", "--gas", "helium"})).molecularWeightText,
              "17");

    // Under variable lift without --lift the field holds the calculator's
    // figure, so the saved design runs as the command line did.
    const Args typed = {"--payload=900", "--mouth=15",     "--parachute=12", "--material=1.9",
                        "--gores=16",    "--station=12",   "--seam=0.5",     "--variable",
                        "--ambient=59",  "--envelope=212", "--altitude=1000"};
    const DesignFile variable = RequestDesign(request(typed));
    // No --gas is given, so the expected figure uses hot air's weight with the typed temperatures
    // and altitude.
    EXPECT_EQ(variable.fields[7],
              CalcLift({"59", "212", "1000", LiftGasRow(LiftGas::HotAir).molecularWeight}).specificLiftText);
    // WriteDesignFile returns an empty optional on success and an error otherwise. The assertion
    // stops the test here, since the next line reads this file.
    ASSERT_EQ(WriteDesignFile("v.gorecraft", variable), std::nullopt);
    EXPECT_EQ(runFiles(request({"--design", "v.gorecraft"})), runFiles(request(typed)));
}

TEST(BatchDrawingFlags, PaperUnitsAndFiles) {
    const BatchRequest none = request({});
    EXPECT_FALSE(none.svg || none.dxf || none.pdf || none.saveDesign);
    // The request holds the paper as an index into AllPapers, not as a Paper, so each check goes
    // through the table.
    EXPECT_EQ(AllPapers[none.paper], Paper::Letter);
    EXPECT_FALSE(none.centimetres);
    EXPECT_FALSE(none.rightsAndLefts);
    EXPECT_FALSE(none.outlineOnly);
    EXPECT_TRUE(request({"--outline-only"}).outlineOnly);

    // Mixes the two spellings, "--flag value" and "--flag=value", since both must set the same
    // member.
    const BatchRequest r = request({"--svg", "a.svg", "--dxf=b.dxf", "--pdf", "c.pdf", "--units", "cm",
                                    "--rights-and-lefts", "--save-design=d.gorecraft"});
    EXPECT_EQ(r.svg, "a.svg");
    EXPECT_EQ(r.dxf, "b.dxf");
    EXPECT_EQ(r.pdf, "c.pdf");
    EXPECT_EQ(r.saveDesign, "d.gorecraft");
    EXPECT_TRUE(r.centimetres);
    EXPECT_TRUE(r.rightsAndLefts);
    // The last of a repeated flag wins, and "in" undoes an earlier "cm".
    EXPECT_FALSE(request({"--units=cm", "--units", "in"}).centimetres);

    const struct {
        const char* word;
        Paper paper;
    } papers[] = {{"letter", Paper::Letter},
                  {"a4", Paper::A4},
                  {"a0", Paper::A0},
                  {"36x48", Paper::Sheet36x48},
                  {"34x44", Paper::Sheet34x44},
                  {"roll24", Paper::Roll24},
                  {"roll36", Paper::Roll36},
                  {"roll42", Paper::Roll42},
                  {"roll44", Paper::Roll44},
                  {"roll60", Paper::Roll60}};
    // Ties this table to AllPapers: a paper added there stops the build until its word is listed
    // here.
    static_assert(std::size(papers) == std::size(AllPapers));
    for (const auto& p : papers)
        EXPECT_EQ(AllPapers[request({"--paper", p.word}).paper], p.paper) << p.word;

    // The words are matched by case, so A4 is refused although a4 is accepted. The message repeats
    // the text as typed.
    EXPECT_EQ(usageProblem({"--paper", "A4"}),
              "--paper takes letter, a4, a0, 36x48, 34x44, roll24, roll36, roll42, roll44 or roll60, not "
              "'A4'");
    // A flag without a value refuses one even when it reads as agreement, so "=yes" is an error
    // and not a longer way to set it.
    EXPECT_EQ(usageProblem({"--outline-only=yes"}), "--outline-only takes no value");
    EXPECT_EQ(usageProblem({"--units=mm"}), "--units takes in or cm, not 'mm'");
    EXPECT_FALSE(none.dxfR2000);
    EXPECT_TRUE(request({"--dxf-version", "r2000"}).dxfR2000);
    // The later r12 has to clear what r2000 set.
    EXPECT_FALSE(request({"--dxf-version=r2000", "--dxf-version=r12"}).dxfR2000);
    EXPECT_EQ(usageProblem({"--dxf-version", "R2000"}), "--dxf-version takes r12 or r2000, not 'R2000'");
    EXPECT_EQ(usageProblem({"--dxf-version"}), "--dxf-version needs a value");
    EXPECT_EQ(usageProblem({"--rights-and-lefts=yes"}), "--rights-and-lefts takes no value");
    EXPECT_EQ(usageProblem({"--no-variable=1"}), "--no-variable takes no value");
    EXPECT_EQ(usageProblem({"--svg"}), "--svg needs a value");
    EXPECT_EQ(usageProblem({"--save-design"}), "--save-design needs a value");
}
