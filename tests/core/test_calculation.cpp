/*
 * Runs whole balloon calculations through RunCalculation and checks the outcome, the state left in
 * the calculation and the two output files. The tests share a fixture that holds the calculation,
 * settings, hooks and stop flag and works in a temporary directory. Field texts go in, are
 * checked, solved and turned into files; the hooks let a test watch the busy state, stop the solve
 * or make file access fail. Many tests first put an old file in place, because a run that does not
 * complete must leave earlier results as they were. Two further tests check the wording of the
 * no-convergence messages without running a solve.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <clocale>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <unistd.h>

#include "core/design/calculation.h"
#include "core/lift/liftcalc.h"
#include "support/testsupport.h"

namespace {

// Binary mode keeps the bytes as given, and an existing file is replaced. The stream is a
// temporary, so the file is written out and closed before the next statement runs.
void writeFile(const char* name, const std::string& text) { std::ofstream(name, std::ios::binary) << text; }

// The constant-lift reference design: 1800 lb, no mouth, no material,
// 20 lb/1000 ft3, 12 gores, stations every 6 in.
FieldTexts referenceFields() { return {"1800", "0", "0", "0", "12", "6", "0", "20"}; }

// Runs in a fresh temporary directory, the current one of the run.
class RunTest : public ::testing::Test {
protected:
    // The solver polls the flag through this pointer, so it has to be connected before a test
    // calls run. A test that replaces other hooks leaves this one in place.
    void SetUp() override { hooks.solver.stopRequested = &stop; }
    // Runs with whatever the test has put in the settings and hooks. The calculation is reused
    // from run to run, so a later run must not depend on it being new.
    RunOutcome run(const FieldTexts& fields) { return RunCalculation(calc, fields, settings, hooks); }

    Calculation calc;
    RunSettings settings;
    RunHooks hooks;
    std::atomic<bool> stop{false};
    // Constructed before the test body runs, so relative names such as BALLOON.TXT refer to the
    // temporary directory throughout the test.
    ScratchDirectory scratch_;
};

} // namespace

TEST_F(RunTest, ReferenceDesignWritesBothFilesAndTheResults) {
    const RunOutcome out = run(referenceFields());
    ASSERT_EQ(out.status, RunStatus::Completed) << (out.error ? out.error->description() : "");
    // The partial element at the crown has a column of its own: 178 x 6 = 1068 in, and the
    // remaining 4.64 in to 1072.64 make it 179, counted from column 0.
    EXPECT_EQ(calc.solver.ElementIndex, 179);

    // 179 columns: 178 whole elements and the 4.644 in partial one make a seam
    // of 1072.64 in; the results repeat the first six summary lines.
    const std::string results = out.resultsText;
    EXPECT_EQ(results.substr(0, 26), "Results of Calculations:\r\n");
    EXPECT_NE(results.find("\r\nMouth Angle = 50.16 degrees\r\nEnvelope Weight = 0. pounds\r\n"),
              std::string::npos);
    EXPECT_NE(results.find("\r\nTotal Gore Length = 1072.64 inches\r\n\r\n"), std::string::npos);
    // The last 58 characters are a line end and the 56 of the closing sentence, so this also shows
    // that no line break follows it.
    EXPECT_EQ(results.substr(results.size() - 58),
              "\r\ncalculations are listed in the BALLSTEP.TXT output file.");

    const std::string balloon = readFile("BALLOON.TXT");
    EXPECT_EQ(balloon.substr(0, 39), "S (in),1/2 Gore Width (in)\r\n0.00,0.00\r\n");
    // Rows 0 to 178 every 6 in, then the crown point at the full seam length.
    EXPECT_NE(balloon.find("\r\n1068.00,"), std::string::npos);
    // The crown row closes the table with a half width of zero, and a blank line parts it from the
    // summary. Readers of the file can rely on that blank line to find where the summary starts.
    EXPECT_NE(balloon.find("\r\n1072.64,0.00\r\n\r\nBalloon Volume = "), std::string::npos);
    EXPECT_NE(balloon.find("\r\nNumber of Gores = 12.\r\n"), std::string::npos);

    const std::string ballstep = readFile("BALLSTEP.TXT");
    const std::string crown = "\r\n1072.64,0.00,690.59,0.00,";
    EXPECT_NE(ballstep.find(crown), std::string::npos);
    EXPECT_EQ(ballstep.substr(ballstep.size() - 2), "\r\n");
    // One header and one line per column 0 to 179.
    EXPECT_EQ(std::count(ballstep.begin(), ballstep.end(), '\n'), 181);
}

TEST_F(RunTest, SecondRunReplacesBothFilesCompletely) {
    // A 1 in step gives about six times as many lines as the 6 in step that follows, so the second
    // file is much shorter than the first. Anything left of the old file would show as extra text
    // at its end.
    settings.StepLength = 1;
    ASSERT_EQ(run(referenceFields()).status, RunStatus::Completed);
    const std::size_t longStep = readFile("BALLSTEP.TXT").size();
    settings.StepLength = 6;
    ASSERT_EQ(run(referenceFields()).status, RunStatus::Completed);
    const std::string ballstep = readFile("BALLSTEP.TXT");
    // The ratio is near 1074 lines to 181, just under 6; a factor of 5 leaves room for lines of
    // different length.
    EXPECT_LT(ballstep.size() * 5, longStep);
    // The expected texts are built again from the state the run left in the calculation, which
    // ties the files to the table, inputs, summary and geometry a caller can read afterwards.
    EXPECT_EQ(ballstep, BallstepText(calc.solver.Table, 179, 6, calc.geometry));
    EXPECT_EQ(readFile("BALLOON.TXT"), BalloonText(calc.inputs, calc.summary, calc.geometry, false));
}

TEST_F(RunTest, RejectedFieldTouchesNothing) {
    writeFile("BALLOON.TXT", "old");
    bool busy = false;
    hooks.context = &busy;
    // The hook is a plain function with a context pointer, so the lambda captures nothing and
    // reaches the test's flag through the pointer set above.
    hooks.enterBusy = [](void* b) { *static_cast<bool*>(b) = true; };
    FieldTexts fields = referenceFields();
    // Just below the 6 in step, the least station length that is accepted.
    fields[5] = "5.99";
    const RunOutcome out = run(fields);
    ASSERT_EQ(out.status, RunStatus::Rejected);
    EXPECT_EQ(out.rejection->field, Field::StationLength);
    // The fields are judged before the busy state begins, so a caller has no busy display to take
    // down after a rejection.
    EXPECT_FALSE(busy);
    EXPECT_EQ(readFile("BALLOON.TXT"), "old");
    EXPECT_EQ(readFile("BALLSTEP.TXT"), "<missing>");
}

TEST_F(RunTest, GoreCountBeyond16BitsIsARunErrorBeforeTheBusyState) {
    bool busy = false;
    hooks.context = &busy;
    hooks.enterBusy = [](void* b) { *static_cast<bool*>(b) = true; };
    FieldTexts fields = referenceFields();
    // One more than 32767, the largest signed 16-bit number. The text is a valid positive number,
    // so the run ends as a run error, Overflow, and not as a rejected field.
    fields[4] = "32768";
    const RunOutcome out = run(fields);
    ASSERT_EQ(out.status, RunStatus::Failed);
    EXPECT_EQ(out.error->number(), 6);
    EXPECT_FALSE(busy);
    EXPECT_EQ(FailureMessageLines(*out.error)[1], "Overflow");
}

TEST_F(RunTest, StopDuringTheSolveLeavesThePreviousFiles) {
    writeFile("BALLOON.TXT", "previous");
    writeFile("BALLSTEP.TXT", "previous");
    // 100 lb under a 40 ft mouth does not converge; stop after 1,000 pauses,
    // long before its search freezes.
    struct Count {
        // Counts the solver's pauses and holds the flag to raise, since the hook receives nothing
        // but one context pointer.
        long elements = 0;
        std::atomic<bool>* stop;
    } count{0, &stop};
    hooks.solver.context = &count;
    // Called from within the solve at each pause. Raising the flag here stops the run at a known
    // point without a second thread or any timing.
    hooks.solver.letEventsRun = [](void* p) {
        auto* c = static_cast<Count*>(p);
        if (++c->elements == 1000)
            c->stop->store(true);
    };
    stop = true; // left from an earlier run: the run clears it at its start
    const RunOutcome out = run({"100", "40", "0", "0", "4", "6", "0", "20"});
    ASSERT_EQ(out.status, RunStatus::Failed);
    // A stop is reported as a failed run with a number of its own, 32767, and not as a separate
    // status.
    EXPECT_EQ(out.error->number(), 32767);
    // Exactly 1,000 shows that the solver looks at the flag after the pause in which it was raised
    // and does not go on to another element.
    EXPECT_EQ(count.elements, 1000);
    EXPECT_EQ(readFile("BALLOON.TXT"), "previous");
    EXPECT_EQ(readFile("BALLSTEP.TXT"), "previous");
}

TEST_F(RunTest, FrozenSearchEndsWithNoConvergenceAndTouchesNoFile) {
    struct Case {
        const char* name;
        FieldTexts fields;
        std::vector<std::string> lines;
    };
    // The lines that follow the case's own three are the same for both cases, so they are kept
    // once and appended below.
    const std::vector<std::string> advice = {
        "",
        "A heavier payload or a smaller mouth diameter usually lets such a design close;",
        "a lighter material or a lower specific lift can help as well.",
        "",
        "BALLOON.TXT and BALLSTEP.TXT were not changed.",
    };
    const Case cases[] = {
        {"wide_mouth_light_payload",
         {"100", "40", "0", "0", "4", "6", "0", "20"},
         {"The search for the mouth angle settled at 0.00 degrees without closing the envelope:",
          "every further attempt would repeat the last one.",
          "The last attempt turned horizontal 41.41 inches from the axis, before reaching it."}},
        {"heavy_fabric_first_element",
         {"1", "14", "0", "300", "12", "6", "0", "20"},
         {"The search for the mouth angle settled at 61.92 degrees without closing the envelope:",
          "every further attempt would repeat the last one.",
          "The last attempt turned horizontal 83.52 inches from the axis, before reaching it."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile("BALLOON.TXT", "previous");
        // One file exists beforehand and the other does not, which checks both halves of the
        // promise: an old file is not changed and a missing one is not created. Unlinking keeps
        // this true for each case.
        unlink("BALLSTEP.TXT");
        const RunOutcome out = run(c.fields);
        ASSERT_EQ(out.status, RunStatus::NoConvergence);
        ASSERT_TRUE(out.noConvergence.has_value());
        EXPECT_FALSE(out.error.has_value());
        // The outcome carries its own copy of the last angle, so the message can be written
        // without the solver. The two must agree.
        EXPECT_EQ(out.noConvergence->MouthAngle, calc.solver.MouthAngle);
        std::vector<std::string> expected = c.lines;
        expected.insert(expected.end(), advice.begin(), advice.end());
        EXPECT_EQ(NoConvergenceLines(*out.noConvergence), expected);
        EXPECT_EQ(readFile("BALLOON.TXT"), "previous");
        EXPECT_EQ(readFile("BALLSTEP.TXT"), "<missing>");
    }
}

// Under the variable profile each search closes but the crown height fed
// back cycles. The rule is exact: the third search returns to the first's
// height with a swing as large; the alternation that settles repeats its
// height of two searches back within 1 in, with a swing no smaller, only at
// the 8th; three heights in turn never do, and the 50th search ends them.
TEST_F(RunTest, CrownHeightCycleEndsWithNoConvergenceAndTouchesNoFile) {
    struct Case {
        const char* name;
        FieldTexts fields; // the lift field from the calculator
        const char* ambient;
        const char* envelope;
        double step;
        int searches;
        // The lower height comes first, as in the message, whatever order the searches found them
        // in.
        const char* heights;
    };
    const Case cases[] = {
        {"two_heights_at_once",
         {"500", "4", "0", "100", "12", "12", "0", ""},
         "63",
         "250",
         6,
         3,
         "0.00 and 530.50"},
        {"alternation_that_settles",
         {"100", "20", "0", "0", "12", "6", "0", ""},
         "63",
         "300",
         6,
         8,
         "532.29 and 2553.14"},
        {"three_heights_in_turn",
         {"900", "16", "0", "100", "12", "12", "0", ""},
         "0",
         "200",
         12,
         50,
         "0.00 and 1497.64"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile("BALLOON.TXT", "previous");
        unlink("BALLSTEP.TXT");
        const VariableRun variable = variableRun(c.ambient, c.envelope, c.step);
        // Replaces the settings as a whole, so nothing from the case before remains. The lift text
        // that goes with these temperatures is put into the last field below.
        settings = variable.settings;
        FieldTexts fields = c.fields;
        fields.back() = variable.liftText;
        // A new counter for each case, so the expected number of searches starts from zero. It
        // hooks into the solver and must outlive the run, which it does as a local of the loop
        // body.
        SearchCount count;
        count.install(hooks.solver, calc.solver);
        const RunOutcome out = run(fields);
        ASSERT_EQ(out.status, RunStatus::NoConvergence);
        const NoConvergence& cycle = *out.noConvergence;
        EXPECT_TRUE(cycle.CrownHeightCycle);
        // The exact number pins down the rule for detecting a cycle. A looser test would end the
        // alternating case before its 8th search, and a stricter one would let the first case go
        // beyond its 3rd.
        EXPECT_EQ(count.searches, c.searches);
        // The last search closed; its crown is one of the two.
        EXPECT_EQ(cycle.MouthAngle, calc.solver.MouthAngle);
        // Zero tells that the last search did close, unlike a frozen search for the mouth angle.
        // What failed to settle is the crown height passed from one search to the next.
        EXPECT_EQ(cycle.ClosureSign, 0);
        // Compared for exact equality, because the reported height is meant to be the solver's own
        // value and not a rounded one.
        EXPECT_TRUE(calc.solver.CrownHeight == cycle.LowerCrownHeight ||
                    calc.solver.CrownHeight == cycle.HigherCrownHeight);
        EXPECT_LT(cycle.LowerCrownHeight, cycle.HigherCrownHeight);
        EXPECT_EQ(
            NoConvergenceLines(cycle),
            (std::vector<std::string>{"The search for the envelope's shape settled without closing: the "
                                      "crown height alternates between " +
                                          std::string(c.heights) + " inches.",
                                      "",
                                      "A lighter material or a heavier payload usually lets such a "
                                      "design settle.",
                                      "", "BALLOON.TXT and BALLSTEP.TXT were not changed."}));
        EXPECT_EQ(readFile("BALLOON.TXT"), "previous");
        EXPECT_EQ(readFile("BALLSTEP.TXT"), "<missing>");
    }
}

// A crown a rounding error below the load-line point shows as 0.00, never
// -0.00; the study's one line joins the lines without the last.
TEST(NoConvergenceLines, NameBothCrownHeightsOfACycle) {
    NoConvergence cycle;
    cycle.CrownHeightCycle = true;
    // At two decimals this rounds to zero, where ordinary number formatting would keep the minus
    // sign.
    cycle.LowerCrownHeight = -2.9873977503088840e-15;
    cycle.HigherCrownHeight = 1504.0412;
    EXPECT_EQ(NoConvergenceLines(cycle).front(),
              "The search for the envelope's shape settled without closing: the "
              "crown height alternates between 0.00 and 1504.04 inches.");
    // Large enough to round to -0.01, so here the sign has to stay: the sign is dropped for values
    // that show as zero, not for every negative height.
    cycle.LowerCrownHeight = -0.006;
    EXPECT_EQ(NoConvergenceLine(cycle),
              "The search for the envelope's shape settled without closing: the crown "
              "height alternates between -0.01 and 1504.04 inches. A lighter material or "
              "a heavier payload usually lets such a design settle.");
}

TEST(NoConvergenceLines, TellHowTheLastAttemptMissed) {
    struct Case {
        const char* name;
        // The values stand in this order: the mouth angle, the closure sign, the distance from the
        // axis in inches and the final angle, with both angles in radians.
        NoConvergence frozen;
        std::string miss;
    };
    const double deg = Pi / 180;
    // The closure sign chooses the sentence and the other values fill it in. With 1 the attempt
    // reached the axis, and -85.5 degrees is 4.50 short of -90. With -1 it turned horizontal
    // first, and a distance below zero gives the wording for reaching the axis. With 0 it ended at
    // exactly -90 degrees, 12 in away.
    const Case cases[] = {
        {"reached_the_axis",
         {10 * deg, 1, -2.5, -85.5 * deg},
         "The last attempt reached the axis 4.50 degrees short of turning horizontal."},
        {"turned_horizontal_off_the_axis",
         {10 * deg, -1, 41.405, -90.04 * deg},
         "The last attempt turned horizontal 41.41 inches from the axis, before reaching it."},
        {"turned_horizontal_at_the_axis",
         {10 * deg, -1, -0.5, -91 * deg},
         "The last attempt turned past the horizontal as it reached the axis."},
        {"ended_exactly_horizontal",
         {10 * deg, 0, 12, -Pi / 2},
         "The last attempt ended exactly horizontal, but 12.00 inches from the axis."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> lines = NoConvergenceLines(c.frozen);
        // Asserted because lines[2] is read below, which would be out of range in a shorter
        // message.
        ASSERT_GE(lines.size(), 3u);
        EXPECT_EQ(lines[0],
                  "The search for the mouth angle settled at 10.00 degrees without closing the envelope:");
        EXPECT_EQ(lines[2], c.miss);
    }
}

TEST_F(RunTest, RefusedAccessLeavesBothPreviousFiles) {
    struct Case {
        const char* name;
        const char* refused; // the file the system refuses
        int errnoValue;
        const char* line; // under the message: the file and the system's reason
    };
    // In the third case BALLOON.TXT may be written and BALLSTEP.TXT may not, yet neither may
    // change. Both files therefore have to be checked before the first one is replaced.
    const Case cases[] = {
        {"balloon_permission_denied", "BALLOON.TXT", EACCES, "BALLOON.TXT: Permission denied"},
        {"balloon_read_only_fs", "BALLOON.TXT", EROFS, "BALLOON.TXT: Read-only file system"},
        {"ballstep_permission_denied", "BALLSTEP.TXT", EACCES, "BALLSTEP.TXT: Permission denied"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile("BALLOON.TXT", "previous");
        writeFile("BALLSTEP.TXT", "previous");
        // A std::string, so that the hook compares the names as text; two char pointers would
        // compare addresses. It is captured by value, as the hook stays installed beyond this
        // statement.
        const std::string refused = c.refused;
        const int e = c.errnoValue;
        // The reason is put in errno and -1 returned, as a system call reports failure. For the
        // other file errno is set too, but the 0 means it is not to be read.
        hooks.files.canWrite = [refused, e](const char* name) {
            errno = e;
            return name == refused ? -1 : 0;
        };
        const RunOutcome out = run(referenceFields());
        ASSERT_EQ(out.status, RunStatus::Failed);
        EXPECT_EQ(out.error->number(), 70);
        // The general message names both files, so the last line is what tells the user which one
        // was refused and why.
        EXPECT_EQ(FailureMessageLines(*out.error),
                  (std::vector<std::string>{
                      "The program was halted because the BALLOON.TXT and/or BALLSTEP.TXT",
                      "files are already open in another program, or the disk is write protected.",
                      "Correct the problem and rerun the calculations.", c.line}));
        EXPECT_EQ(readFile("BALLOON.TXT"), "previous");
        EXPECT_EQ(readFile("BALLSTEP.TXT"), "previous");
    }
}

TEST_F(RunTest, FullDiskEndsAsError61NamingTheFile) {
    // Fails each write as a full disk would, after the files could already be opened. The access
    // check passes here, so this is another path than the refused access above.
    hooks.files.write = [](int, const void*, std::size_t) -> ssize_t {
        errno = ENOSPC;
        return -1;
    };
    const RunOutcome out = run(referenceFields());
    ASSERT_EQ(out.status, RunStatus::Failed);
    EXPECT_EQ(out.error->number(), 61);
    const std::vector<std::string> lines = FailureMessageLines(*out.error);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], "The program was stopped due to the following error:");
    EXPECT_EQ(lines[1], "BALLOON.TXT: No space left on device");
    EXPECT_EQ(lines[3], "");
    // The failed run must not leave an empty or partial file under the real name, where it could
    // be taken for a result.
    EXPECT_EQ(readFile("BALLOON.TXT"), "<missing>");
    EXPECT_EQ(readFile("BALLSTEP.TXT"), "<missing>");
}

TEST_F(RunTest, VariableProfileUsesTheSettingsTakenAtTheStart) {
    // The calculator gets the same temperatures as the run below. Its result goes into the
    // settings and its lift text into the lift field, so the figures the run takes in belong
    // together.
    const LiftResult lift = CalcLift({"63", "250", "0", 28.966});
    settings.VariableLift = true;
    settings.Lift.MolecularWeight = 28.966;
    StoreLift(settings.Lift, lift);
    // The run reads the temperatures from these texts, and the checks on the solver's inputs show
    // that they arrive there as the numbers 63 and 250.
    settings.AmbientTempText = "63";
    settings.EnvelopeTempText = "250";
    FieldTexts fields = referenceFields();
    fields[7] = lift.specificLiftText;
    ASSERT_EQ(run(fields).status, RunStatus::Completed);
    EXPECT_EQ(calc.solver.in.Lift.AmbientTemp, 63);
    EXPECT_EQ(calc.solver.in.Lift.EnvelopeTemp, 250);
    const std::string balloon = readFile("BALLOON.TXT");
    EXPECT_NE(balloon.find("\r\nSpecific Lift = 20. lb/1000 ft3 maximum (variable temperature)\r\n"),
              std::string::npos);
}

TEST_F(RunTest, FilesAreTheSameUnderADecimalCommaLocale) {
    ASSERT_EQ(run(referenceFields()).status, RunStatus::Completed);
    const std::string balloon = readFile("BALLOON.TXT");
    const std::string ballstep = readFile("BALLSTEP.TXT");

    // Copied into a string because the pointer setlocale returns may refer to storage that a later
    // call overwrites.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "the set-up generates de_DE.UTF-8";
    // Makes sure that the comma is really in force; with a point the comparison below would pass
    // without testing anything.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    // Both files are removed so that the second run has to write them anew; otherwise files left
    // from the first would match themselves.
    unlink("BALLOON.TXT");
    unlink("BALLSTEP.TXT");
    const RunOutcome out = run(referenceFields());
    // Restored before the outcome is asserted, since a failed assertion leaves the test at once
    // and would hand the German locale on to later tests in this process.
    std::setlocale(LC_ALL, before.c_str());
    ASSERT_EQ(out.status, RunStatus::Completed);
    EXPECT_EQ(readFile("BALLOON.TXT"), balloon);
    EXPECT_EQ(readFile("BALLSTEP.TXT"), ballstep);
    EXPECT_NE(balloon.find("\r\nMouth Angle = 50.16 degrees\r\n"), std::string::npos);
}

TEST_F(RunTest, ArithmeticFaultsInTheSolveEndAsRunErrors) {
    struct Case {
        const char* name;
        FieldTexts fields;
        int error;
    };
    // The fields pass the checks on input, and the trouble appears within the arithmetic. Each
    // kind of fault keeps its own number: 5 for the root of a negative, 11 for a division by zero
    // and 6 for an overflow.
    const Case cases[] = {
        // A pressure no chord angle can balance: the square root of a negative.
        {"lift_beyond_any_balance", {"1", "0", "0", "0", "4", "6", "0", "1e9"}, 5},
        // Fabric so heavy that the tension vanishes, then divides.
        {"tension_vanishes", {"1800", "0", "0", "1e20", "4", "6", "0", "20"}, 11},
        {"results_beyond_a_double", {"1e300", "0", "0", "0", "4", "6", "0", "1e-300"}, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RunOutcome out = run(c.fields);
        ASSERT_EQ(out.status, RunStatus::Failed);
        EXPECT_EQ(out.error->number(), c.error);
        EXPECT_EQ(FailureMessageLines(*out.error)[0], "The program was stopped due to the following error:");
        EXPECT_EQ(readFile("BALLOON.TXT"), "<missing>");
    }
}

// Under the variable profile the calculator's temperatures are checked first,
// ambient before envelope, then the calculator's fault, then the fields; all
// before the busy state. Without it the temperatures are not read.
TEST_F(RunTest, TemperaturesAtOrBelowAbsoluteZeroAreRefusedFirst) {
    // Bad in all its fields, so a check made in the wrong order would show at once: the message
    // would be about the payload weight and not about the temperature or the calculator's fault.
    const FieldTexts allBad = {"0", "-1", "-1", "-1", "0", "1", "-1", "0"};
    struct Case {
        const char* name;
        bool variable;
        const char* ambient;
        const char* envelope;
        bool calculatorFault;
        FieldTexts fields;
        RunStatus status;
        // Read for rejected cases alone. The case that fails with Overflow fills it with Weight,
        // which is not compared.
        Field refused; // Rejected
        const char* message;
    };
    const Case cases[] = {
        {"ambient_far_below", true, "-10000", "250", false, referenceFields(), RunStatus::Rejected,
         Field::AmbientTemp, "Ambient Temperature must be above -459.7 deg F"},
        // Exactly -459.7 would divide by zero: refused instead.
        {"envelope_exactly_absolute_zero", true, "63", "-459.7", false, referenceFields(),
         RunStatus::Rejected, Field::EnvelopeTemp, "Envelope Temperature must be above -459.7 deg F"},
        {"ambient_before_envelope", true, "-459.7", "-459.7", false, referenceFields(), RunStatus::Rejected,
         Field::AmbientTemp, "Ambient Temperature must be above -459.7 deg F"},
        {"before_calculator_fault_and_fields", true, "-500", "250", true, allBad, RunStatus::Rejected,
         Field::AmbientTemp, "Ambient Temperature must be above -459.7 deg F"},
        {"calculator_fault_before_fields", true, "63", "250", true, allBad, RunStatus::Failed, Field::Weight,
         "Overflow"},
        {"constant_lift_reads_no_temperature", false, "-10000", "-10000", false, allBad, RunStatus::Rejected,
         Field::Weight, "Payload Weight must be a positive number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile("BALLOON.TXT", "previous");
        bool busy = false;
        hooks.context = &busy;
        hooks.enterBusy = [](void* b) { *static_cast<bool*>(b) = true; };
        settings.VariableLift = c.variable;
        settings.AmbientTempText = c.ambient;
        settings.EnvelopeTempText = c.envelope;
        // The settings belong to the fixture and last through the loop, so a fault set by one case
        // would otherwise decide the next one as well.
        settings.LiftFault.reset();
        if (c.calculatorFault)
            settings.LiftFault = RunError(runerror::Overflow, "Overflow");
        const RunOutcome out = run(c.fields);
        ASSERT_EQ(out.status, c.status);
        if (c.status == RunStatus::Rejected) {
            EXPECT_EQ(out.rejection->field, c.refused);
            EXPECT_EQ(out.rejection->message, c.message);
        } else {
            // A run error gives its description as a C string, hence the comparison by content and
            // not by pointer.
            EXPECT_STREQ(out.error->description(), c.message);
        }
        EXPECT_FALSE(busy);
        EXPECT_EQ(readFile("BALLOON.TXT"), "previous");
        EXPECT_EQ(readFile("BALLSTEP.TXT"), "<missing>");
    }
}

// A 60 ft hole in the reference envelope, about 58.5 ft across at its widest:
// the pattern would end behind the row before it. Refused once the shape is
// solved (after the busy state began), before any file is written.
TEST_F(RunTest, HoleAsWideAsTheEnvelopeIsRefusedAfterTheSolve) {
    writeFile("BALLOON.TXT", "previous");
    bool busy = false;
    hooks.context = &busy;
    hooks.enterBusy = [](void* b) { *static_cast<bool*>(b) = true; };
    FieldTexts fields = referenceFields();
    // The enumerators of Field double as indexes into the field texts, which is why the cast is
    // enough to find the parachute's entry.
    fields[static_cast<std::size_t>(Field::ParachuteDiam)] = "60";
    const RunOutcome out = run(fields);
    ASSERT_EQ(out.status, RunStatus::Rejected);
    EXPECT_EQ(out.rejection->field, Field::ParachuteDiam);
    EXPECT_EQ(out.rejection->message,
              "Parachute Diameter must be less than the envelope's largest diameter (58.47 feet)");
    // This refusal needs the solved shape, so unlike a bad field it comes after the busy state has
    // begun. A caller must be ready to leave that state on a rejection too.
    EXPECT_TRUE(busy);
    EXPECT_EQ(readFile("BALLOON.TXT"), "previous");
    EXPECT_EQ(readFile("BALLSTEP.TXT"), "<missing>");

    // The figure is the largest station radius in feet of diameter; a hole
    // just under it is cut, at a row that does not fall behind the one before.
    const double largest = calc.geometry.MaxStationRadius;
    // The radius is in inches: doubling it gives the diameter and dividing by 12 gives feet, which
    // together is a division by 6. About 350.8 in makes 58.47 ft.
    EXPECT_NEAR(largest / 6, 58.47, 0.005);
    fields[static_cast<std::size_t>(Field::ParachuteDiam)] = "58";
    ASSERT_EQ(run(fields).status, RunStatus::Completed);
    const GoreGeometry& g = calc.geometry;
    // Asserted first because the row number used below has a meaning only if the edge of the hole
    // was found.
    ASSERT_TRUE(g.HoleEdgeFound);
    // The distance along the seam must not decrease from one pattern row to the next, and the last
    // row, where the hole is cut, is the one that a wide hole could push back.
    EXPECT_GE(g.GoreTable[g.LastPatternRow].S, g.GoreTable[g.LastPatternRow - 1].S);
    EXPECT_GT(g.TotalGoreLength, 0);
}
