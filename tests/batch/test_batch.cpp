// Runs the gorecraft-batch executable from outside, as a script would: each
// run gets a fresh temporary directory as its working directory, and the
// tests read its exit status, its two output streams and the files it leaves.
// What the arguments mean, each check and its message, is tested in-process
// in tests/core/test_batchargs.cpp; the rows here keep the streams, the exit
// statuses, the signals and the files of each kind of ending.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/batchdesign.h"
#include "support/dxfread.h"
#include "support/fifo.h"
#include "support/fulldisk.h"
#include "support/pdfdate.h"
#include "support/process.h"
#include "support/scratch.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int ExitOk = 0;
constexpr int ExitRunError = 1;
constexpr int ExitInvalidEntry = 2;
constexpr int ExitStopped = 3;
constexpr int ExitNoConvergence = 4;
constexpr int ExitUsage = 64;

// A directory of its own for every run, removed with whatever it holds; the
// test stays where it is and starts the run in it.
struct TempDir : ScratchDirectory {
    TempDir() : ScratchDirectory(ScratchDirectory::Stay) {}
};

std::optional<std::string> readFile(const fs::path& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f)
        return std::nullopt;
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

void writeFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

using process::Outcome;
using StandardOutput = process::Output;

// Runs the batch command in `dir` with `args`; with `interruptAfter` it sends
// `signal` that long after the start. `prefix` runs it under another command
// (another user). With `pendingAtStart` the child starts with `signal` blocked
// and a shell sends it to itself before it becomes the batch command, so the
// signal is pending, whatever the scheduler does, when main starts. A run
// still going after 30 s is killed and reported, so that a solve that fails to
// stop cannot hang the suite.
Outcome runBatch(const TempDir& dir, const std::vector<std::string>& args,
                 std::optional<std::chrono::milliseconds> interruptAfter = std::nullopt, int signal = SIGINT,
                 const std::vector<std::string>& prefix = {}, StandardOutput out = StandardOutput::Pipe,
                 bool pendingAtStart = false) {
    std::vector<std::string> argv = prefix;
    if (pendingAtStart) {
        // Blocked, the signal waits through exec for the command to unblock it.
        argv.insert(argv.end(),
                    {"/bin/sh", "-c", "kill -" + std::to_string(signal) + " $$; exec \"$0\" \"$@\""});
    }
    argv.push_back(GORECRAFT_BATCH);
    argv.insert(argv.end(), args.begin(), args.end());
    process::Options options;
    options.directory = dir.path();
    options.out = out;
    options.signalAfter = interruptAfter;
    options.signal = signal;
    if (pendingAtStart)
        options.blocked = {signal};
    options.limit = 30s;
    const Outcome o = process::run(argv, options);
    if (o.startError != 0)
        ADD_FAILURE() << "gorecraft-batch did not start: error " << o.startError;
    if (o.timedOut)
        ADD_FAILURE() << "gorecraft-batch still running after 30 s; killed";
    return o;
}

std::vector<std::string> splitLines(const std::string& text, char end = '\n') {
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(end, from)) != std::string::npos; from = at + 1)
        lines.push_back(text.substr(from, at - from));
    if (from < text.size())
        lines.push_back(text.substr(from));
    return lines;
}

// Lines of a file written with CRLF line ends; a bare LF fails the test.
std::vector<std::string> crlfLines(const std::string& text) {
    std::vector<std::string> lines = splitLines(text);
    for (std::string& line : lines) {
        EXPECT_TRUE(!line.empty() && line.back() == '\r') << "line without CRLF: " << line;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
    }
    return lines;
}

// A figure as the program writes it: digits, optional grouping commas, an
// optional fraction, and the trailing point of the "0." patterns.
double figure(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), ','), text.end());
    double v = std::nan("");
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    EXPECT_EQ(ec, std::errc()) << "not a number: " << text;
    return v;
}

// The figure that follows `label` at the start of a results line.
double figureAfter(const std::string& line, const std::string& label) {
    EXPECT_EQ(line.rfind(label, 0), 0u) << line;
    if (line.rfind(label, 0) != 0)
        return std::nan("");
    const std::string rest = line.substr(label.size());
    return figure(rest.substr(0, rest.find(' ')));
}

std::vector<double> csvNumbers(const std::string& line) {
    std::vector<double> out;
    for (const std::string& cell : splitLines(line, ','))
        out.push_back(figure(cell));
    return out;
}

// Runs for seconds (4.4 s in a release build) before it ends by itself:
// under the variable profile each search closes, but the crown heights take
// turns between three values, which only the limit of 50 searches ends, and
// at 0.2 in elements each search is long. Only a stop ends it sooner.
const std::vector<std::string> LongDesign = {"--payload", "1800",    "--mouth",    "8",         "--material",
                                             "100",       "--gores", "4",          "--station", "6",
                                             "--seam",    "0",       "--variable", "--step",    "0.2"};

const std::string GenericFirstLine = "The program was stopped due to the following error:";
const std::string GenericThirdLine = "If you were using realistic input values, please send me an email "
                                     "stating the error and the exact input values used.";

// The generic message: its fixed lines around the description, then the
// contact name and address (build settings, so only present, not compared).
void expectGenericMessage(const std::string& err, const std::string& description) {
    const std::vector<std::string> lines = splitLines(err);
    ASSERT_EQ(lines.size(), 6u) << err;
    EXPECT_EQ(lines[0], GenericFirstLine);
    EXPECT_EQ(lines[1], description);
    EXPECT_EQ(lines[2], GenericThirdLine);
    EXPECT_EQ(lines[3], "");
    EXPECT_FALSE(lines[4].empty());
    EXPECT_FALSE(lines[5].empty());
    EXPECT_EQ(err.back(), '\n');
}

// A row of a table of runs; the name is the test's parameter name.
struct Case {
    const char* name;
    std::vector<std::string> args;
    int exitCode;
    std::string stderrText; // rejections: the exact text; run errors: the description line
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
std::string caseName(const testing::TestParamInfo<Case>& info) { return info.param.name; }

// ---------------------------------------------------------------------------
// The reference design

const std::regex GroupedVolume(R"(Balloon Volume = [1-9]\d{0,2}(,\d{3})*\. cubic feet)");
const std::regex GroupedArea(R"(Balloon Surface Area = [1-9]\d{0,2}(,\d{3})*\. square feet)");

TEST(BatchReference, PrintsTheResultsTextAndWritesBothFiles) {
    TempDir dir;
    const Outcome o = runBatch(dir, design());
    ASSERT_EQ(o.exitCode, ExitOk) << o;
    EXPECT_EQ(o.err, "");

    // LF line ends, one after the last line too, and nothing but the text.
    EXPECT_EQ(o.out.find('\r'), std::string::npos);
    ASSERT_FALSE(o.out.empty());
    EXPECT_EQ(o.out.back(), '\n');
    const std::vector<std::string> lines = splitLines(o.out);
    ASSERT_EQ(lines.size(), 13u) << o.out;
    EXPECT_EQ(lines[0], "Results of Calculations:");
    EXPECT_EQ(lines[1], "");
    EXPECT_TRUE(std::regex_match(lines[2], GroupedVolume)) << lines[2];
    EXPECT_TRUE(std::regex_match(lines[3], GroupedArea)) << lines[3];
    EXPECT_EQ(lines[4], "Mouth Angle = 50.16 degrees"); // 50.15625 degrees
    EXPECT_EQ(lines[5], "Envelope Weight = 0. pounds"); // no material
    EXPECT_TRUE(std::regex_match(lines[6], std::regex(R"(Maximum 1/2 Gore Width = \d+(\.\d\d?)? inches)")))
        << lines[6];
    EXPECT_TRUE(std::regex_match(lines[7], std::regex(R"(Total Gore Length = \d+(\.\d\d?)? inches)")))
        << lines[7];
    EXPECT_EQ(lines[8], "");
    EXPECT_EQ(lines[9], "These values and the detailed gore dimensions");
    EXPECT_EQ(lines[10], "are listed in the BALLOON.TXT output file.");
    EXPECT_EQ(lines[11], "Detailed numbers for each incremental step in the");
    EXPECT_EQ(lines[12], "calculations are listed in the BALLSTEP.TXT output file.");

    EXPECT_EQ(dir.names(), (std::set<std::string>{"BALLOON.TXT", "BALLSTEP.TXT"}));
    for (const char* name : {"BALLOON.TXT", "BALLSTEP.TXT"}) {
        const std::optional<std::string> text = readFile(dir / name);
        ASSERT_TRUE(text && text->size() > 2) << name;
        EXPECT_EQ(text->substr(text->size() - 2), "\r\n") << name;
        crlfLines(*text);
    }
}

TEST(BatchReference, FiguresAgreeWithThePhysicsAndTheFiles) {
    TempDir dir;
    const Outcome o = runBatch(dir, design());
    ASSERT_EQ(o.exitCode, ExitOk) << o;
    const std::vector<std::string> results = splitLines(o.out);
    ASSERT_EQ(results.size(), 13u) << o.out;
    const double volume = figureAfter(results[2], "Balloon Volume = ");
    const double area = figureAfter(results[3], "Balloon Surface Area = ");
    const double maxHalfWidth = figureAfter(results[6], "Maximum 1/2 Gore Width = ");
    const double goreLength = figureAfter(results[7], "Total Gore Length = ");

    // With weightless fabric the gas alone carries the payload: 1800 lb at
    // 20 lb/1000 ft3 is 90,000 ft3. 0.5% leaves room for the 6 in elements
    // and the closing partial element.
    EXPECT_NEAR(volume * 20 / 1000, 1800, 1800 * 0.005);
    // No shape of that volume has less surface than the sphere; the natural
    // shape is close to one (10% is a wide margin against a wrong unit).
    const double sphereArea = std::cbrt(36 * M_PI * volume * volume);
    EXPECT_GE(area, sphereArea);
    EXPECT_LE(area, sphereArea * 1.1);

    // The step file: the gore length is the seam length at the crown, the
    // widest half gore is the widest row, a twelfth of the circumference
    // halved there (the file's figures are rounded to 0.01).
    const std::vector<std::string> steps = crlfLines(readFile(dir / "BALLSTEP.TXT").value_or(""));
    ASSERT_GE(steps.size(), 3u);
    EXPECT_EQ(steps[0], "S (in),R (in),Z (in),1/2 Gore Width (in),Area (in2),Volume (in3)");
    EXPECT_EQ(steps[1], "0.00,0.00,0.00,0.00,0.00,0.00"); // no mouth: the meridian starts on the axis
    double widest = 0, radiusThere = 0;
    for (std::size_t i = 1; i < steps.size(); ++i) {
        const std::vector<double> row = csvNumbers(steps[i]);
        ASSERT_EQ(row.size(), 6u) << steps[i];
        if (i + 1 < steps.size()) {
            EXPECT_DOUBLE_EQ(row[0], 6.0 * (i - 1)) << steps[i]; // one element is 6 in
        }
        if (row[3] > widest) {
            widest = row[3];
            radiusThere = row[1];
        }
    }
    const std::vector<double> crown = csvNumbers(steps.back());
    EXPECT_EQ(crown[1], 0); // the crown is on the axis
    EXPECT_NEAR(crown[0], goreLength, 0.005);
    EXPECT_NEAR(widest, maxHalfWidth, 0.005); // no seam allowance
    EXPECT_NEAR(M_PI * radiusThere / 12, widest, 0.01);

    // BALLOON.TXT: gore rows every 6 in up to the gore length, then the same
    // figures ungrouped and the inputs read back.
    const std::vector<std::string> balloon = crlfLines(readFile(dir / "BALLOON.TXT").value_or(""));
    ASSERT_GE(balloon.size(), 16u);
    EXPECT_EQ(balloon[0], "S (in),1/2 Gore Width (in)");
    const std::size_t blank = balloon.size() - 14;
    EXPECT_EQ(balloon[blank], "");
    EXPECT_NEAR(csvNumbers(balloon[blank - 1])[0], goreLength, 0.005);
    EXPECT_EQ(csvNumbers(balloon[2])[0], 6.0);
    const auto ungrouped = [](std::string s) {
        s.erase(std::remove(s.begin(), s.end(), ','), s.end());
        return s;
    };
    EXPECT_EQ(balloon[blank + 1], ungrouped(results[2]));
    EXPECT_EQ(balloon[blank + 2], ungrouped(results[3]));
    for (std::size_t k = 4; k <= 7; ++k)
        EXPECT_EQ(balloon[blank + k - 1], results[k]);
    EXPECT_EQ(balloon[blank + 7], "Payload Weight = 1800. pounds");
    EXPECT_EQ(balloon[blank + 11], "Number of Gores = 12.");
    EXPECT_EQ(balloon[blank + 13], "Specific Lift = 20. lb/1000 ft3");
}

// ---------------------------------------------------------------------------
// Arguments

TEST(BatchArguments, HelpGoesToStandardOutput) {
    TempDir dir;
    const Outcome o = runBatch(dir, {"--help"});
    EXPECT_EQ(o.exitCode, ExitOk) << o;
    EXPECT_EQ(o.err, "");
    EXPECT_EQ(o.out.rfind("Usage: gorecraft-batch [options]\n", 0), 0u) << o.out;
    EXPECT_NE(o.out.find("\n64 usage error; 70 internal error,"), std::string::npos);
    EXPECT_TRUE(dir.names().empty());
}

TEST(BatchArguments, VersionIsOneLineOnStandardOutput) {
    TempDir dir;
    const Outcome o = runBatch(dir, {"--version"});
    EXPECT_EQ(o.exitCode, ExitOk) << o;
    EXPECT_EQ(o.out, "gorecraft-batch 0.3\n");
    EXPECT_EQ(o.err, "");
    EXPECT_TRUE(dir.names().empty());
}

class BatchUsage : public testing::TestWithParam<Case> {};

// The problem, an empty line, then the text --help prints.
TEST_P(BatchUsage, PrintsTheUsageOnStandardError) {
    TempDir helpDir, dir;
    const std::string help = runBatch(helpDir, {"--help"}).out;
    const Outcome o = runBatch(dir, GetParam().args);
    EXPECT_EQ(o.exitCode, ExitUsage) << o;
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err, GetParam().stderrText + "\n\n" + help);
    EXPECT_TRUE(dir.names().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, BatchUsage,
    testing::Values(Case{"UnknownFlag", design() + std::vector<std::string>{"--weight", "1800"}, ExitUsage,
                         "gorecraft-batch: unknown option '--weight'"},
                    Case{"MissingValueAtTheEnd", design() + std::vector<std::string>{"--lift"}, ExitUsage,
                         "gorecraft-batch: --lift needs a value"},
                    Case{"TimeLimitNotPositive", design() + std::vector<std::string>{"--time-limit", "0"},
                         ExitUsage, "gorecraft-batch: --time-limit needs a positive number of seconds"}),
    caseName);

// ---------------------------------------------------------------------------
// Rejected entries: exit 2, "Invalid Entry: " and the message, nothing run

const std::string Payload = "Invalid Entry: Payload Weight must be a positive number\n";
const std::string Step = "Invalid Entry: Step Size must be larger than zero.\n";
const std::string MolecularWeight = "Invalid Entry: Molecular Weight must be a positive number\n";
const std::string EnvelopeTemp = "Invalid Entry: Envelope Temperature must be above -459.7 deg F\n";

class RunRejection : public testing::TestWithParam<Case> {};

TEST_P(RunRejection, NamesTheFirstBadEntryAndWritesNothing) {
    TempDir dir;
    const Outcome o = runBatch(dir, GetParam().args);
    EXPECT_EQ(o.exitCode, GetParam().exitCode) << o;
    EXPECT_EQ(o.err, GetParam().stderrText);
    EXPECT_EQ(o.out, "");
    EXPECT_TRUE(dir.names().empty());
}

// One row for each place a refusal comes from: a design field, a setting,
// the calculator, and the envelope known only after the solve.
INSTANTIATE_TEST_SUITE_P(
    Refusals, RunRejection,
    testing::Values(
        Case{"PayloadZero", design({{"payload", "0"}}), ExitInvalidEntry, Payload},
        Case{"StepZero", design() + Args{"--step", "0"}, ExitInvalidEntry, Step},
        Case{"GasUnknownName", design() + Args{"--variable", "--gas", "argon"}, ExitInvalidEntry,
             MolecularWeight},
        Case{"EnvelopeAtAbsoluteZero", design() + Args{"--variable", "--envelope=-459.7"}, ExitInvalidEntry,
             EnvelopeTemp},
        Case{"ParachuteAsWideAsTheEnvelope", design({{"parachute", "60"}}), ExitInvalidEntry,
             "Invalid Entry: Parachute Diameter must be less than the envelope's largest diameter (58.47 "
             "feet)\n"}),
    caseName);

// ---------------------------------------------------------------------------
// Run errors: exit 1 and the generic message, no file written

class BatchRunError : public testing::TestWithParam<Case> {};

TEST_P(BatchRunError, ShowsTheGenericMessage) {
    TempDir dir;
    const Outcome o = runBatch(dir, GetParam().args);
    EXPECT_EQ(o.exitCode, ExitRunError) << o;
    EXPECT_EQ(o.out, "");
    expectGenericMessage(o.err, GetParam().stderrText);
    EXPECT_TRUE(dir.names().empty());
}

INSTANTIATE_TEST_SUITE_P(Faults, BatchRunError,
                         testing::Values(
                             // From the run, and from the calculator before the fields (a
                             // pressure beyond a double).
                             Case{"GoresAbove16Bit", design({{"gores", "32768"}}), ExitRunError, "Overflow"},
                             Case{"CalculatorFaultBeforeFields",
                                  AllFieldsBad + Args{"--variable", "--altitude", "-1e300"}, ExitRunError,
                                  "Overflow"}),
                         caseName);

// ---------------------------------------------------------------------------
// Settings

TEST(BatchStep, TextWithAUnitStoresTheLeadingNumber) {
    TempDir six, three;
    const Outcome plain = runBatch(six, design());
    const Outcome withUnit = runBatch(three, design() + Args{"--step=3 in"});
    ASSERT_EQ(plain.exitCode, ExitOk) << plain;
    ASSERT_EQ(withUnit.exitCode, ExitOk) << withUnit;
    // The element length reaches the solver: the step file's rows are 3 in apart.
    const std::vector<std::string> steps = crlfLines(readFile(three / "BALLSTEP.TXT").value_or(""));
    ASSERT_GE(steps.size(), 3u);
    EXPECT_EQ(steps[2].rfind("3.00,", 0), 0u) << steps[2];

    TempDir again;
    const Outcome sixInches = runBatch(again, design() + Args{"--step=6 in"});
    ASSERT_EQ(sixInches.exitCode, ExitOk) << sixInches;
    EXPECT_EQ(sixInches.out, plain.out);
    EXPECT_EQ(readFile(again / "BALLSTEP.TXT"), readFile(six / "BALLSTEP.TXT"));
}

// The last line of BALLOON.TXT in a directory, with its line end.
std::string lastLine(const TempDir& dir) {
    const std::string text = readFile(dir / "BALLOON.TXT").value_or("");
    const std::size_t start = text.rfind('\n', text.size() >= 2 ? text.size() - 2 : 0);
    return start == std::string::npos ? text : text.substr(start + 1);
}

TEST(BatchVariable, WithoutLiftTheFieldHoldsTheCalculatorFigure) {
    TempDir fromCalculator, typed;
    const Outcome o = runBatch(fromCalculator, design({{"lift", std::nullopt}}) + Args{"--variable"});
    ASSERT_EQ(o.exitCode, ExitOk) << o;
    EXPECT_EQ(o.err, "");
    EXPECT_EQ(lastLine(fromCalculator), "Specific Lift = 20. lb/1000 ft3 maximum (variable temperature)\r\n");

    // The field holds the caption "20.00", not a figure with more digits: the
    // same run with that text typed gives the same bytes.
    const Outcome same = runBatch(typed, design({{"lift", "20.00"}}) + Args{"--variable"});
    ASSERT_EQ(same.exitCode, ExitOk) << same;
    EXPECT_EQ(same.out, o.out);
    for (const char* name : {"BALLOON.TXT", "BALLSTEP.TXT"})
        EXPECT_EQ(readFile(typed / name), readFile(fromCalculator / name)) << name;

    // The temperature profile changes the shape: not the constant-lift run.
    TempDir constant;
    EXPECT_NE(runBatch(constant, design()).out, o.out);
}

// ---------------------------------------------------------------------------
// Stopping the solve: exit 3, no file touched

const std::string OldBalloon = "an earlier BALLOON.TXT\r\n";

// Runs the long design in a directory holding an earlier BALLOON.TXT and
// no BALLSTEP.TXT; the stop must leave both as they were.
void expectStoppedWithoutTouchingFiles(const Args& extra, std::optional<std::chrono::milliseconds> interrupt,
                                       int signal = SIGINT) {
    TempDir dir;
    writeFile(dir / "BALLOON.TXT", OldBalloon);
    const Outcome o = runBatch(dir, LongDesign + extra, interrupt, signal);
    EXPECT_EQ(o.exitCode, ExitStopped) << o;
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(splitLines(o.err).size(), 1u) << o.err;
    EXPECT_EQ(o.err.back(), '\n');
    EXPECT_EQ(readFile(dir / "BALLOON.TXT"), OldBalloon);
    EXPECT_EQ(dir.names(), std::set<std::string>{"BALLOON.TXT"});
    // Stopped by the stop, not at once and not by the 30 s guard.
    EXPECT_GE(o.seconds, 0.25);
    EXPECT_LT(o.seconds, 10);
}

TEST(BatchStop, TimeLimitStopsTheSolve) {
    expectStoppedWithoutTouchingFiles({"--time-limit", "0.5"}, std::nullopt);

    // An empty directory stays empty.
    TempDir empty;
    const Outcome o = runBatch(empty, LongDesign + Args{"--time-limit=0.5"});
    EXPECT_EQ(o.exitCode, ExitStopped) << o;
    EXPECT_GE(o.seconds, 0.5);
    EXPECT_TRUE(empty.names().empty());
}

TEST(BatchStop, TimeLimitLetsAQuickRunFinish) {
    TempDir dir;
    const Outcome o = runBatch(dir, design() + Args{"--time-limit", "0.5"});
    EXPECT_EQ(o.exitCode, ExitOk) << o;
    EXPECT_EQ(dir.names(), (std::set<std::string>{"BALLOON.TXT", "BALLSTEP.TXT"}));
}

TEST(BatchStop, StopSignalsStopTheSolve) {
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        expectStoppedWithoutTouchingFiles({}, 300ms, signal);
    }

    TempDir empty;
    const Outcome o = runBatch(empty, LongDesign, 300ms);
    EXPECT_EQ(o.exitCode, ExitStopped) << o;
    EXPECT_EQ(o.killedBy, 0);
    EXPECT_TRUE(empty.names().empty());
}

// A signal that arrives before the run (here: pending while a parent had it
// blocked) ends the command as a stop, whether the design would be solved or
// refused; nothing is written.
TEST(BatchStop, SignalBeforeTheRunIsAStop) {
    const Args refused = design({{"payload", "0"}});
    for (const Args& args : {design(), refused}) {
        TempDir dir;
        const Outcome o = runBatch(dir, args, std::nullopt, SIGTERM, {}, StandardOutput::Pipe, true);
        EXPECT_EQ(o.exitCode, ExitStopped) << o;
        EXPECT_EQ(o.killedBy, 0);
        EXPECT_EQ(o.err, "Stopped: the solve was interrupted; no file was written.\n");
        EXPECT_TRUE(dir.names().empty());
    }
}

// The heavy design at a fine step solves for a few tenths of a second and
// writes a BALLSTEP.TXT of some 700 kB.
const Args SlowDesign = {"--payload",  "1000", "--mouth",    "15",     "--parachute", "18",
                         "--material", "2.7",  "--gores",    "24",     "--station",   "12",
                         "--seam",     "0.75", "--variable", "--step", "0.05"};

// A signal at any moment from the start to the end of the run: before or
// during the solve it stops the run with the previous pair in place; once the
// write has begun the run finishes with the whole new pair. Never a mixed or
// cut pair, never a temporary left, never a process ended by the signal.
TEST(BatchStop, SignalAtAnyMomentLeavesOnePairWhole) {
    TempDir reference;
    const Outcome alone = runBatch(reference, SlowDesign);
    ASSERT_EQ(alone.exitCode, ExitOk);
    const auto newBalloon = readFile(reference / "BALLOON.TXT");
    const auto newBallstep = readFile(reference / "BALLSTEP.TXT");
    int stopped = 0, finished = 0;
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        // From 20 ms, once the process is surely past its start-up, to a
        // little after the end of a run on its own.
        for (int step = 0; step < 10; ++step) {
            const int delay = 20 + static_cast<int>(step * alone.seconds * 120);
            SCOPED_TRACE(std::string(strsignal(signal)) + " after " + std::to_string(delay) + " ms");
            TempDir dir;
            writeFile(dir / "BALLOON.TXT", "old\r\n");
            writeFile(dir / "BALLSTEP.TXT", "old\r\n");
            const Outcome o = runBatch(dir, SlowDesign, std::chrono::milliseconds(delay), signal);
            EXPECT_EQ(dir.names(), (std::set<std::string>{"BALLOON.TXT", "BALLSTEP.TXT"}));
            if (o.exitCode == ExitStopped) {
                ++stopped;
                EXPECT_EQ(readFile(dir / "BALLOON.TXT"), "old\r\n");
                EXPECT_EQ(readFile(dir / "BALLSTEP.TXT"), "old\r\n");
            } else {
                ++finished;
                EXPECT_EQ(o.exitCode, ExitOk) << o;
                EXPECT_TRUE(readFile(dir / "BALLOON.TXT") == newBalloon);
                EXPECT_TRUE(readFile(dir / "BALLSTEP.TXT") == newBallstep);
            }
        }
    }
    // The sweep reaches both sides of the solve's end.
    EXPECT_GT(stopped, 0);
    EXPECT_GT(finished, 0);
}

// ---------------------------------------------------------------------------
// A search that freezes on one mouth angle: exit 4, no file touched

TEST(BatchNoConvergence, FrozenSearchEndsByItselfWithTheExplanation) {
    struct Frozen {
        const char* name;
        Args args;
        const char* settled;
    };
    // The second settles on an attempt that ends at its first element; a
    // time limit used to be its only way out, and it no longer waits for it.
    const Frozen cases[] = {
        {"wide_mouth_light_payload", design({{"payload", "100"}, {"mouth", "40"}}), "0.00"},
        {"heavy_fabric_first_element",
         design({{"payload", "1"}, {"mouth", "14"}, {"material", "300"}}) + Args{"--time-limit", "1"},
         "61.92"},
    };
    for (const Frozen& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        writeFile(dir / "BALLOON.TXT", OldBalloon);
        const Outcome o = runBatch(dir, c.args);
        EXPECT_EQ(o.exitCode, ExitNoConvergence) << o;
        EXPECT_EQ(o.out, "");
        const std::vector<std::string> lines = splitLines(o.err);
        ASSERT_EQ(lines.size(), 8u) << o.err;
        EXPECT_EQ(lines[0], std::string("No Convergence: The search for the mouth angle settled at ") +
                                c.settled + " degrees without closing the envelope:");
        EXPECT_EQ(lines[1], "every further attempt would repeat the last one.");
        EXPECT_EQ(lines[2].rfind("The last attempt turned horizontal ", 0), 0u) << lines[2];
        EXPECT_EQ(lines[7], "BALLOON.TXT and BALLSTEP.TXT were not changed.");
        EXPECT_EQ(o.err.back(), '\n');
        EXPECT_EQ(readFile(dir / "BALLOON.TXT"), OldBalloon);
        EXPECT_EQ(dir.names(), std::set<std::string>{"BALLOON.TXT"});
        // Ended by itself; how long it takes is bench_core's BM_CyclingVariableSearch.
        EXPECT_FALSE(o.timedOut) << o;
    }
}

// Under the variable profile every search closes, but the crown height fed
// back cycles: an exact two-value cycle caught at the third search, an
// alternation that settles into one by the eighth, and three heights in turn,
// which only the limit of 50 searches ends. Each used to run until stopped.
TEST(BatchNoConvergence, CrownHeightCycleEndsByItselfWithTheExplanation) {
    struct Cycle {
        const char* name;
        Args args;
        const char* heights;
    };
    const Args variable = {"--variable"};
    const Cycle cases[] = {
        {"two_heights_at_once",
         design({{"payload", "500"},
                 {"mouth", "4"},
                 {"material", "100"},
                 {"station", "12"},
                 {"lift", std::nullopt}}) +
             variable,
         "0.00 and 530.50"},
        {"alternation_that_settles",
         design({{"payload", "100"}, {"mouth", "20"}, {"material", "0"}, {"lift", std::nullopt}}) + variable +
             Args{"--envelope", "300"},
         "532.29 and 2553.14"},
        {"three_heights_in_turn",
         design({{"payload", "900"},
                 {"mouth", "16"},
                 {"material", "100"},
                 {"station", "12"},
                 {"lift", std::nullopt}}) +
             variable + Args{"--step", "12", "--ambient", "0", "--envelope", "200"},
         "0.00 and 1497.64"},
    };
    for (const Cycle& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        writeFile(dir / "BALLOON.TXT", OldBalloon);
        const Outcome o = runBatch(dir, c.args);
        EXPECT_EQ(o.exitCode, ExitNoConvergence) << o;
        EXPECT_EQ(o.out, "");
        EXPECT_EQ(o.err,
                  std::string("No Convergence: The search for the envelope's shape settled without closing: "
                              "the crown height alternates between ") +
                      c.heights +
                      " inches.\n"
                      "\n"
                      "A lighter material or a heavier payload usually lets such a design settle.\n"
                      "\n"
                      "BALLOON.TXT and BALLSTEP.TXT were not changed.\n");
        EXPECT_EQ(readFile(dir / "BALLOON.TXT"), OldBalloon);
        EXPECT_EQ(dir.names(), std::set<std::string>{"BALLOON.TXT"});
        // Ended by itself; how long it takes is bench_core's BM_CyclingVariableSearch.
        EXPECT_FALSE(o.timedOut) << o;
    }
}

// ---------------------------------------------------------------------------
// Output files that cannot be written

const std::string AccessMessage =
    "The program was halted because the BALLOON.TXT and/or BALLSTEP.TXT\n"
    "files are already open in another program, or the disk is write protected.\n"
    "Correct the problem and rerun the calculations.\n";

// What stands at a name before the run: a folder or a FIFO is refused before
// anything changes (a FIFO once blocked the run), the file and the reason
// under the message; a symbolic link, even to a FIFO, is replaced by the new
// file and its target left alone.
TEST(BatchFiles, WhatStandsAtANameIsRefusedOrReplaced) {
    struct Case {
        const char* name;
        void (*prepare)(const TempDir& dir);
        const char* refused; // the line under the message; null: replaced
    };
    const Case cases[] = {
        {"folder_at_ballstep", [](const TempDir& d) { fs::create_directory(d / "BALLSTEP.TXT"); },
         "BALLSTEP.TXT: Is a directory"},
        {"fifo_at_balloon", [](const TempDir& d) { ASSERT_EQ(mkfifo((d / "BALLOON.TXT").c_str(), 0666), 0); },
         "BALLOON.TXT: Not a regular file"},
        {"link_to_a_fifo",
         [](const TempDir& d) {
             ASSERT_EQ(mkfifo((d / "target").c_str(), 0666), 0);
             fs::create_symlink("target", d / "BALLOON.TXT");
         },
         nullptr},
        {"link_to_a_file",
         [](const TempDir& d) {
             writeFile(d / "target", OldBalloon);
             fs::create_symlink("target", d / "BALLSTEP.TXT");
         },
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        c.prepare(dir);
        const std::set<std::string> before = dir.names();
        const Outcome o = runBatch(dir, design());
        if (c.refused) {
            EXPECT_EQ(o.exitCode, ExitRunError) << o;
            EXPECT_EQ(o.out, "");
            EXPECT_EQ(o.err, AccessMessage + c.refused + "\n");
            EXPECT_EQ(dir.names(), before);
        } else {
            EXPECT_EQ(o.exitCode, ExitOk) << o;
            for (const char* name : {"BALLOON.TXT", "BALLSTEP.TXT"})
                EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir / name))) << name;
            if (fs::is_regular_file(dir / "target")) {
                EXPECT_EQ(readFile(dir / "target"), OldBalloon);
            }
        }
    }
}

// Standard output that cannot be written fails the command with its reason,
// the help text too; the files of a run that succeeded stay as written.
TEST(BatchStandardOutput, UnwritableIsAFailureWithItsReason) {
    TempDir reference;
    ASSERT_EQ(runBatch(reference, design()).exitCode, ExitOk);
    struct Row {
        const char* name;
        Args args;
        StandardOutput out;
        std::string reason;
    };
    const Row rows[] = {
        {"results_to_full_disk", design(), StandardOutput::FullDisk, "No space left on device"},
        {"help_to_full_disk", {"--help"}, StandardOutput::FullDisk, "No space left on device"},
        {"results_to_closed_descriptor", design(), StandardOutput::Closed, "Bad file descriptor"},
        {"help_to_closed_descriptor", {"--help"}, StandardOutput::Closed, "Bad file descriptor"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.out == StandardOutput::FullDisk && fulldisk::Folder() < 0)
            continue; // no private tmpfs can be mounted here
        TempDir dir;
        const Outcome o = runBatch(dir, row.args, std::nullopt, SIGINT, {}, row.out);
        EXPECT_EQ(o.exitCode, ExitRunError) << o;
        EXPECT_EQ(o.err, "gorecraft-batch: cannot write to standard output: " + row.reason + "\n");
        if (row.args.front() == "--help") {
            EXPECT_TRUE(dir.names().empty());
            continue;
        }
        for (const char* name : {"BALLOON.TXT", "BALLSTEP.TXT"})
            EXPECT_EQ(readFile(dir / name), readFile(reference / name)) << name;
    }
}

TEST(BatchFiles, RefusedAccessGivesTheFileMessage) {
    // Root writes to a read-only file, so as root the run goes as nobody.
    std::vector<std::string> asNobody;
    if (geteuid() == 0) {
        if (access("/usr/bin/setpriv", X_OK) != 0)
            GTEST_SKIP() << "root writes to a read-only file, and setpriv is missing";
        asNobody = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
    }
    TempDir dir;
    fs::permissions(dir.path(), fs::perms::all);
    writeFile(dir / "BALLOON.TXT", OldBalloon);
    writeFile(dir / "BALLSTEP.TXT", OldBalloon);
    fs::permissions(dir / "BALLSTEP.TXT",
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const Outcome o = runBatch(dir, design(), std::nullopt, SIGINT, asNobody);
    EXPECT_EQ(o.exitCode, ExitRunError) << o;
    EXPECT_EQ(o.out, "");
    // As nobody, BALLOON.TXT (root's, 0644) is refused first.
    const std::string refused = asNobody.empty() ? "BALLSTEP.TXT" : "BALLOON.TXT";
    EXPECT_EQ(o.err, AccessMessage + refused + ": Permission denied\n");
    EXPECT_EQ(readFile(dir / "BALLOON.TXT"), OldBalloon);
    EXPECT_EQ(readFile(dir / "BALLSTEP.TXT"), OldBalloon);
    EXPECT_EQ(dir.names(), (std::set<std::string>{"BALLOON.TXT", "BALLSTEP.TXT"}));
}

// ---------------------------------------------------------------------------
// Every output file against what may stand at its name

struct FileFlag {
    const char* flag;
    bool fullBuildOnly; // written by the export module
    // Its refusal on standard error.
    std::string (*message)(const std::string& name, const std::string& reason);
};

std::string cannotWrite(const std::string& name, const std::string& reason) {
    return "gorecraft-batch: cannot write " + name + ": " + reason + "\n";
}

const FileFlag FileFlags[] = {
    {"--save-design", false,
     [](const std::string& name, const std::string& reason) {
         return "gorecraft-batch: " + name + ": " + reason + "\n";
     }},
    {"--svg", true, cannotWrite},
    {"--pdf", true, cannotWrite},
    {"--dxf", false, cannotWrite},
    {"--panels-csv", false, cannotWrite},
    {"--corners-csv", false, cannotWrite},
    {"--panels-dxf", false, cannotWrite},
    {"--cutting-report", true, cannotWrite},
    {"--out", false,
     [](const std::string& name, const std::string& reason) {
         return "gorecraft-batch: cannot write the results: " + name + ": " + reason + "\n";
     }},
};

// The command writing `flag`'s file to `name`, in `dir`; the full disk's
// folder, when there is one, is its descriptor 3.
Outcome runWithFile(const TempDir& dir, const FileFlag& flag, const std::string& name) {
    const bool sweep = std::string(flag.flag) == "--out";
    if (sweep && !fs::exists(dir / "s.csv"))
        writeFile(dir / "s.csv", "payload,mouth,parachute,material,gores,station,seam,lift\n"
                                 "1800,0,0,0,12,6,0,20\n");
    Args args = sweep ? Args{"--sweep", "s.csv"} : design();
    args.insert(args.end(), {flag.flag, name});
    process::Options options;
    options.directory = dir.path();
    options.descriptor3 = fulldisk::Folder();
    options.limit = 30s;
    std::vector<std::string> argv{GORECRAFT_BATCH};
    argv.insert(argv.end(), args.begin(), args.end());
    return process::run(argv, options);
}

struct DeviceState {
    dev_t rdev;
    ino_t ino;
    mode_t mode;
    bool operator==(const DeviceState&) const = default;
};

DeviceState deviceState(const char* name) {
    struct stat st {};
    EXPECT_EQ(lstat(name, &st), 0);
    return {st.st_rdev, st.st_ino, st.st_mode};
}

// Two writes of one file, the same bytes but for a PDF's creation date (a
// second may turn between them). Compared whole, not by EXPECT_EQ, whose
// line diff of two large drawings would take more memory than the machine has.
bool sameFile(const std::string& written, const std::string& reference) {
    const bool same = MaskedPdfDate(written) == MaskedPdfDate(reference);
    if (!same)
        ADD_FAILURE() << "the file differs from the reference: " << written.size() << " bytes against "
                      << reference.size();
    return same;
}

// Each flag's file through a FIFO, into /dev/null and standard output,
// replacing a link, refused at a folder and on a full disk: one behaviour and
// one message each. /dev/null is written into, never renamed over.
TEST(BatchFiles, EveryOutputFileGoesWhereItsNameSays) {
    const DeviceState devNull = deviceState("/dev/null");
    for (const FileFlag& flag : FileFlags) {
        SCOPED_TRACE(flag.flag);
        if (flag.fullBuildOnly && !GORECRAFT_FULL_BUILD)
            continue;
        const bool sweep = std::string(flag.flag) == "--out";
        TempDir dir;
        const Outcome reference = runWithFile(dir, flag, "reference");
        ASSERT_EQ(reference.exitCode, ExitOk) << reference;
        const std::optional<std::string> bytes = readFile(dir / "reference");
        ASSERT_TRUE(bytes && !bytes->empty());
        {
            SCOPED_TRACE("fifo");
            FifoReader reader(dir / "fifo");
            const Outcome o = runWithFile(dir, flag, "fifo");
            EXPECT_EQ(o.exitCode, ExitOk) << o;
            EXPECT_TRUE(sameFile(reader.got(), *bytes));
            EXPECT_TRUE(fs::is_fifo(fs::symlink_status(dir / "fifo")));
        }
        {
            SCOPED_TRACE("/dev/null");
            const Outcome o = runWithFile(dir, flag, "/dev/null");
            EXPECT_EQ(o.exitCode, ExitOk) << o;
            EXPECT_EQ(o.err, "");
            EXPECT_TRUE(deviceState("/dev/null") == devNull);
        }
        {
            SCOPED_TRACE("/dev/stdout");
            const Outcome o = runWithFile(dir, flag, "/dev/stdout");
            EXPECT_EQ(o.exitCode, ExitOk) << o;
            EXPECT_TRUE(sameFile(o.out, *bytes));
            // The results and totals make way for the file.
            EXPECT_EQ(o.err, sweep ? "" : reference.out);
        }
        {
            SCOPED_TRACE("link");
            writeFile(dir / "target", "target");
            fs::create_symlink("target", dir / "link");
            const Outcome o = runWithFile(dir, flag, "link");
            EXPECT_EQ(o.exitCode, ExitOk) << o;
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir / "link")));
            EXPECT_TRUE(sameFile(readFile(dir / "link").value_or(""), *bytes));
            EXPECT_EQ(readFile(dir / "target"), "target");
        }
        {
            SCOPED_TRACE("folder");
            fs::create_directory(dir / "folder");
            const Outcome o = runWithFile(dir, flag, "folder");
            EXPECT_EQ(o.exitCode, ExitRunError) << o;
            EXPECT_EQ(o.err, flag.message("folder", "Is a directory"));
            EXPECT_TRUE(fs::is_empty(dir / "folder"));
        }
        if (fulldisk::Folder() >= 0) {
            SCOPED_TRACE("full disk");
            const std::string name = "/proc/self/fd/3/drawing";
            const Outcome o = runWithFile(dir, flag, name);
            EXPECT_EQ(o.exitCode, ExitRunError) << o;
            EXPECT_EQ(o.err, flag.message(name, "No space left on device"));
        }
    }
    EXPECT_TRUE(deviceState("/dev/null") == devNull);
}

// A FIFO that no one reads: a stop signal ends the wait for a reader, the
// file named as not written, where it would otherwise wait for ever.
TEST(BatchFiles, AStopSignalEndsTheWaitForAFifosReader) {
    for (const FileFlag& flag : FileFlags) {
        SCOPED_TRACE(flag.flag);
        if (flag.fullBuildOnly && !GORECRAFT_FULL_BUILD)
            continue;
        const bool sweep = std::string(flag.flag) == "--out";
        TempDir dir;
        ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0666), 0);
        if (sweep)
            writeFile(dir / "s.csv", "payload,mouth,parachute,material,gores,station,seam,lift\n"
                                     "1800,0,0,0,12,6,0,20\n");
        std::vector<std::string> argv{GORECRAFT_BATCH};
        const Args args = (sweep ? Args{"--sweep", "s.csv"} : design()) + Args{flag.flag, "fifo"};
        argv.insert(argv.end(), args.begin(), args.end());
        process::Options options;
        options.directory = dir.path();
        options.signalAfter = 1500ms;
        options.signal = SIGINT;
        options.limit = 30s;
        const Outcome o = process::run(argv, options);
        EXPECT_FALSE(o.timedOut) << o;
        EXPECT_EQ(o.exitCode, ExitRunError) << o;
        EXPECT_NE(o.err.find(flag.message("fifo", "Interrupted system call")), std::string::npos) << o;
        EXPECT_TRUE(fs::is_fifo(fs::symlink_status(dir / "fifo")));
    }
}

// Standard output takes one file at most, whichever name says it.
TEST(BatchFiles, TwoFilesOnStandardOutputAreAUsageError) {
    TempDir dir;
    Args args = design();
    args.insert(args.end(), {"--dxf", "-", "--panels-csv", "/dev/fd/1"});
    const Outcome o = runBatch(dir, args);
    EXPECT_EQ(o.exitCode, ExitUsage) << o;
    EXPECT_EQ(splitLines(o.err).front(),
              "gorecraft-batch: --dxf and --panels-csv both name standard output; it can take one of them");
    EXPECT_TRUE(dir.names().empty());
}

// Two runs of different designs started together in one folder, round after
// round: both succeed and the folder holds the pair of one of them.
TEST(BatchFiles, TwoRunsInOneFolderLeaveOneRunsPair) {
    const Args first = SlowDesign + Args{"--step", "0.5", "--gores", "12"};
    const Args second = SlowDesign + Args{"--step", "0.5", "--gores", "13"};
    std::set<std::pair<std::optional<std::string>, std::optional<std::string>>> pairs;
    for (const Args& args : {first, second}) {
        TempDir alone;
        ASSERT_EQ(runBatch(alone, args).exitCode, ExitOk);
        pairs.insert({readFile(alone / "BALLOON.TXT"), readFile(alone / "BALLSTEP.TXT")});
    }
    ASSERT_EQ(pairs.size(), 2u);
    TempDir dir;
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Outcome a, b;
        std::thread other([&] { b = runBatch(dir, second); });
        a = runBatch(dir, first);
        other.join();
        EXPECT_EQ(a.exitCode, ExitOk) << a;
        EXPECT_EQ(b.exitCode, ExitOk) << b;
        EXPECT_EQ(dir.names(), (std::set<std::string>{"BALLOON.TXT", "BALLSTEP.TXT"}));
        EXPECT_EQ(pairs.count({readFile(dir / "BALLOON.TXT"), readFile(dir / "BALLSTEP.TXT")}), 1u);
    }
}

// Another holder of the folder's lock, the test itself or a script's
// `flock .` around the command (whose child cannot take the lock its parent
// holds): the run waits ten seconds for it, then writes the pair without it
// and warns on standard error, naming the folder. A stop signal during the
// wait ends the command with 3 and the previous pair.
TEST(BatchFiles, AHeldFolderLockHoldsTheRunTenSecondsAtMost) {
    TempDir plain;
    const Outcome expected = runBatch(plain, design());
    ASSERT_EQ(expected.exitCode, ExitOk) << expected;
    const struct {
        const char* name;
        bool testHoldsTheLock;
        std::vector<std::string> prefix;
        std::optional<std::chrono::milliseconds> signalAfter;
    } cases[] = {
        {"held_by_another_process", true, {}, std::nullopt},
        {"flock_around_the_command", false, {"flock", "."}, std::nullopt},
        {"signal_while_waiting", true, {}, 1500ms},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        writeFile(dir / "BALLOON.TXT", "previous");
        writeFile(dir / "BALLSTEP.TXT", "previous");
        const int holder = open(dir.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ASSERT_GE(holder, 0);
        ASSERT_TRUE(!c.testHoldsTheLock || flock(holder, LOCK_EX | LOCK_NB) == 0);
        const Outcome o = runBatch(dir, design(), c.signalAfter, SIGTERM, c.prefix);
        close(holder);
        const std::string folder = fs::canonical(dir.path()).string();
        if (c.signalAfter) {
            EXPECT_EQ(o.exitCode, ExitStopped) << o;
            EXPECT_EQ(o.out, "");
            EXPECT_EQ(o.err, "Stopped: the run was interrupted while waiting for the lock on the folder " +
                                 folder + "; no file was written.\n");
            EXPECT_LT(o.seconds, 5);
            EXPECT_EQ(readFile(dir / "BALLOON.TXT"), "previous");
            EXPECT_EQ(readFile(dir / "BALLSTEP.TXT"), "previous");
        } else {
            EXPECT_EQ(o.exitCode, ExitOk) << o;
            EXPECT_EQ(o.out, expected.out);
            EXPECT_EQ(o.err,
                      "gorecraft-batch: warning: the folder " + folder +
                          " stayed locked by another program; BALLOON.TXT and BALLSTEP.TXT were replaced "
                          "without waiting longer for its lock\n");
            EXPECT_GE(o.seconds, 10);
            EXPECT_LT(o.seconds, 20);
            EXPECT_EQ(readFile(dir / "BALLOON.TXT"), readFile(plain / "BALLOON.TXT"));
            EXPECT_EQ(readFile(dir / "BALLSTEP.TXT"), readFile(plain / "BALLSTEP.TXT"));
        }
        EXPECT_EQ(dir.names(), (std::set<std::string>{"BALLOON.TXT", "BALLSTEP.TXT"}));
    }
}

// Design studies from outside: the results file written whole through a
// temporary, no other file, the exit statuses, and a signal that still
// leaves every row in the results.
const char* const SweepHeader =
    "payload,mouth,parachute,material,gores,station,seam,lift,step,variable,design";
const char* const SweepResultHeader = ",outcome,message,volume_ft3,surface_area_ft2,mouth_angle_deg,"
                                      "envelope_weight_lb,max_half_gore_width_in,total_gore_length_in\r\n";

TEST(BatchSweep, WritesTheResultsAndNoOtherFile) {
    TempDir dir;
    fs::create_directory(dir / "study");
    // A design file beside the CSV, named relative to the CSV's folder.
    writeFile(dir / "study/light.gorecraft",
              R"({"format": "gorecraft-design", "version": 1, "fields": {"payload_weight": "900",
              "mouth_diameter": "0", "parachute_diameter": "0", "material_weight": "0", "number_of_gores": "12",
              "station_length": "6", "seam_allowance": "0", "specific_lift": "20"}})");
    writeFile(dir / "study/s.csv",
              std::string(SweepHeader) +
                  "\n1800,0,0,0,12,6,0,20,,,\n,,,,,,,,,,light.gorecraft\nabc,0,0,0,12,6,0,20,,,\n"
                  "1,2\n");
    const Outcome toStdout = runBatch(dir, {"--sweep", "study/s.csv", "--jobs", "2"});
    ASSERT_EQ(toStdout.exitCode, ExitOk) << toStdout;
    EXPECT_EQ(toStdout.err, ""); // no progress line off a terminal
    const std::vector<std::string> lines = crlfLines(toStdout.out);
    ASSERT_EQ(lines.size(), 5u) << toStdout;
    EXPECT_EQ(lines[0] + "\r\n", SweepHeader + std::string(SweepResultHeader));
    EXPECT_EQ(lines[1], "1800,0,0,0,12,6,0,20,,,,ok,,90034.,9876.,50.16,0.,91.84,1072.64");
    EXPECT_EQ(lines[2].substr(0, 29), ",,,,,,,,,,light.gorecraft,ok,");
    EXPECT_EQ(lines[3], "abc,0,0,0,12,6,0,20,,,,invalid,Payload Weight must be a positive number,,,,,,");
    EXPECT_EQ(lines[4], "1,2,,,,,,,,,,invalid,The row has 2 cells where the header has 11.,,,,,,");

    const Outcome toFile = runBatch(dir, {"--sweep", "study/s.csv", "--out", "results.csv", "--jobs=3"});
    ASSERT_EQ(toFile.exitCode, ExitOk) << toFile;
    EXPECT_EQ(toFile.out, "");
    EXPECT_EQ(readFile(dir / "results.csv"), toStdout.out);
    EXPECT_EQ(dir.names(), (std::set<std::string>{"results.csv", "study"}));

    const Outcome slice = runBatch(dir, {"--sweep", "study/s.csv", "--rows", "2-3"});
    ASSERT_EQ(slice.exitCode, ExitOk) << slice;
    EXPECT_EQ(slice.out, lines[0] + "\r\n" + lines[2] + "\r\n" + lines[3] + "\r\n");
}

// Standard output as written: a NUL byte in an echoed cell passes through;
// rows asked for past the end of the file are named on standard error.
TEST(BatchSweep, ResultsAsWrittenAndRowsPastTheEndNoted) {
    TempDir dir;
    writeFile(dir / "s.csv", std::string(SweepHeader) + "\n1800,0,0,0,12,6,0,20,,,\nab" +
                                 std::string(1, '\0') + "c,0,0,0,12,6,0,20,,,\n");
    const Outcome whole = runBatch(dir, {"--sweep", "s.csv"});
    ASSERT_EQ(whole.exitCode, ExitOk) << whole;
    const std::vector<std::string> lines = crlfLines(whole.out);
    ASSERT_EQ(lines.size(), 3u) << whole;
    EXPECT_EQ(lines[2].substr(0, 4), "ab" + std::string(1, '\0') + "c");
    EXPECT_EQ(whole.err, "");
    const struct {
        const char* rows;
        std::size_t resultRows;
        const char* note;
    } cases[] = {
        {"2-5", 1, "gorecraft-batch: --rows 2-5 goes past the end of s.csv, 2 data rows: ran rows 2 to 2\n"},
        {"3-4", 0, "gorecraft-batch: --rows 3-4 goes past the end of s.csv, 2 data rows: ran none of them\n"},
        {"1-2", 2, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        const Outcome o = runBatch(dir, {"--sweep", "s.csv", "--rows", c.rows});
        EXPECT_EQ(o.exitCode, ExitOk) << o;
        EXPECT_EQ(crlfLines(o.out).size(), 1 + c.resultRows);
        EXPECT_EQ(o.err, c.note);
    }
}

TEST(BatchSweep, RefusalsEndWith64BeforeAnyRow) {
    TempDir dir;
    writeFile(dir / "s.csv", "payload,weight\n1800,1\n");
    // A folder, and a file one byte past the most a sweep reads (sparse: it
    // takes no room on the disk).
    fs::create_directory(dir / "folder.csv");
    writeFile(dir / "huge.csv", "");
    fs::resize_file(dir / "huge.csv", std::uintmax_t{256} * 1024 * 1024 + 1);
    const std::set<std::string> names = {"s.csv", "folder.csv", "huge.csv"};
    const struct {
        const char* name;
        std::vector<std::string> args;
        const char* err; // the start of standard error
    } cases[] = {
        {"unknown_column",
         {"--sweep", "s.csv", "--out", "r.csv"},
         "gorecraft-batch: s.csv: unknown column 'weight' in the header; the columns are payload,"},
        {"no_such_file",
         {"--sweep", "none.csv", "--out", "r.csv"},
         "gorecraft-batch: none.csv: No such file or directory\n"},
        {"bad_jobs",
         {"--sweep", "s.csv", "--jobs", "0", "--out", "r.csv"},
         "gorecraft-batch: --jobs needs a whole number from 1 to 1024\n\nUsage:"},
        {"flag_of_a_single_run",
         {"--sweep", "s.csv", "--gores", "12", "--out", "r.csv"},
         "gorecraft-batch: --gores cannot be used with --sweep"},
        {"folder",
         {"--sweep", "folder.csv", "--out", "r.csv"},
         "gorecraft-batch: folder.csv: Is a directory\n"},
        // Endless: refused unread, not read until the memory runs out.
        {"character_device",
         {"--sweep", "/dev/zero", "--out", "r.csv"},
         "gorecraft-batch: /dev/zero: a character device; --sweep reads a file, a FIFO or - (a pipe)\n"},
        {"too_large",
         {"--sweep", "huge.csv", "--out", "r.csv"},
         "gorecraft-batch: huge.csv: larger than 256 MiB, the most --sweep reads\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome o = runBatch(dir, c.args);
        EXPECT_EQ(o.exitCode, ExitUsage) << o;
        EXPECT_EQ(o.out, "");
        EXPECT_EQ(o.err.substr(0, std::strlen(c.err)), c.err) << o;
        EXPECT_EQ(dir.names(), names);
    }
}

// The study's CSV through a FIFO, however late its writer comes, or through
// standard input (-) from a pipe or a file; standard input that is a device
// is refused as a named one is. A FIFO with no writer is waited on until a
// stop signal, which ends the command with 3 and writes nothing.
TEST(BatchSweep, ReadsAFifoOrStandardInputAndASignalEndsTheWait) {
    const std::string csv = std::string(SweepHeader) + "\n1800,0,0,0,12,6,0,20,,,\n";
    TempDir plain;
    writeFile(plain / "s.csv", csv);
    const Outcome expected = runBatch(plain, {"--sweep", "s.csv"});
    ASSERT_EQ(expected.exitCode, ExitOk) << expected;

    const struct {
        const char* name;
        Args args;
        const char* shell; // with "$0" the command and "$@" its arguments; none: as it stands
        std::optional<std::chrono::milliseconds> writerAfter;
    } read[] = {
        {"fifo", {"--sweep", "w.csv"}, nullptr, 0ms},
        {"fifo_writer_late", {"--sweep", "w.csv"}, nullptr, 400ms},
        {"stdin_pipe", {"--sweep", "-"}, "cat s.csv | \"$0\" \"$@\"", std::nullopt},
        {"stdin_file", {"--sweep", "-"}, "exec \"$0\" \"$@\" < s.csv", std::nullopt},
    };
    for (const auto& c : read) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        writeFile(dir / "s.csv", csv);
        ASSERT_EQ(mkfifo((dir / "w.csv").c_str(), 0600), 0);
        std::thread writer([&] {
            if (!c.writerAfter)
                return;
            std::this_thread::sleep_for(*c.writerAfter);
            // Once the command has opened its end; given up after 20 s.
            int fd = -1;
            for (int i = 0; i < 2000 && fd < 0; ++i)
                if ((fd = open((dir / "w.csv").c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC)) < 0)
                    std::this_thread::sleep_for(10ms);
            ASSERT_GE(fd, 0) << "the command never opened the FIFO";
            EXPECT_EQ(write(fd, csv.data(), csv.size()), static_cast<ssize_t>(csv.size()));
            close(fd);
        });
        const std::vector<std::string> shell =
            c.shell ? std::vector<std::string>{"/bin/sh", "-c", c.shell} : std::vector<std::string>{};
        const Outcome o = runBatch(dir, c.args, std::nullopt, SIGINT, shell);
        writer.join();
        EXPECT_EQ(o.exitCode, ExitOk) << o;
        EXPECT_EQ(o.out, expected.out);
        EXPECT_EQ(o.err, "");
    }

    TempDir dir;
    const Outcome device = runBatch(dir, {"--sweep", "-"}, std::nullopt, SIGINT,
                                    {"/bin/sh", "-c", "exec \"$0\" \"$@\" < /dev/null"});
    EXPECT_EQ(device.exitCode, ExitUsage) << device;
    EXPECT_EQ(
        device.err,
        "gorecraft-batch: standard input: a character device; --sweep reads a file, a FIFO or - (a pipe)\n");

    ASSERT_EQ(mkfifo((dir / "w.csv").c_str(), 0600), 0);
    for (int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(strsignal(signal));
        const Outcome o = runBatch(dir, {"--sweep", "w.csv", "--out", "r.csv"}, 300ms, signal);
        EXPECT_EQ(o.exitCode, ExitStopped) << o;
        EXPECT_EQ(o.out, "");
        EXPECT_EQ(o.err, "Stopped: the sweep was interrupted while waiting for w.csv; no row ran.\n");
        EXPECT_LT(o.seconds, 5);
        EXPECT_EQ(dir.names(), std::set<std::string>{"w.csv"});
    }
}

// Forty designs that each take a good part of a second: the signal comes
// while the first are solving. Every row is still in the results, those not
// finished marked stopped, and the command ends with 3.
TEST(BatchSweep, ASignalStopsTheRowsAndStillWritesThemAll) {
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(strsignal(signal));
        TempDir dir;
        std::string csv = std::string(SweepHeader) + "\n1800,0,0,0,12,6,0,20,,,\n";
        for (int k = 0; k < 40; ++k)
            csv += "1000,15,0,2.7,12,12,0.5,20,0.05,1,\n";
        writeFile(dir / "s.csv", csv);
        const Outcome o = runBatch(dir, {"--sweep", "s.csv", "--jobs", "2", "--out", "r.csv"}, 300ms, signal);
        EXPECT_EQ(o.exitCode, ExitStopped) << o;
        EXPECT_EQ(o.err,
                  "Stopped: the sweep was interrupted; the rows it did not finish are marked stopped.\n");
        EXPECT_EQ(dir.names(), (std::set<std::string>{"r.csv", "s.csv"})); // no temporary left
        const std::vector<std::string> lines = crlfLines(readFile(dir / "r.csv").value_or(""));
        ASSERT_EQ(lines.size(), 42u);
        EXPECT_NE(lines[1].find(",ok,"), std::string::npos) << lines[1];
        int during = 0, before = 0;
        for (std::size_t k = 2; k < lines.size(); ++k) {
            during += lines[k].find(",stopped,The sweep was interrupted during") != std::string::npos;
            before += lines[k].find(",stopped,The sweep was interrupted before this design ran.") !=
                      std::string::npos;
        }
        EXPECT_GE(during, 1);
        EXPECT_GE(before, 30);
        EXPECT_EQ(
            during + before +
                std::count_if(lines.begin() + 2, lines.end(),
                              [](const std::string& line) { return line.find(",ok,") != std::string::npos; }),
            40);
    }
}

// ---------------------------------------------------------------------------
// Design files and drawings

TEST(BatchDesignFiles, SaveDesignChangesNothingElseOfTheRun) {
    for (const Args& args :
         {design(), design({{"payload", "0"}}) + Args{"--variable", "--altitude", "900"}}) {
        TempDir plain, saving;
        const Outcome without = runBatch(plain, args);
        const Outcome with =
            runBatch(saving, args + Args{"--save-design", (saving / "d.gorecraft").string()});
        EXPECT_EQ(with.exitCode, without.exitCode) << with;
        EXPECT_EQ(with.out, without.out);
        EXPECT_EQ(with.err, without.err);
        std::set<std::string> names = plain.names();
        names.insert("d.gorecraft");
        EXPECT_EQ(saving.names(), names);
        for (const char* name : {"BALLOON.TXT", "BALLSTEP.TXT"})
            EXPECT_EQ(readFile(saving / name), readFile(plain / name)) << name;
        // The saved design, refused or not, runs as the command line did.
        TempDir again;
        const Outcome reopened = runBatch(again, {"--design", (saving / "d.gorecraft").string()});
        EXPECT_EQ(reopened.exitCode, without.exitCode) << reopened;
        EXPECT_EQ(reopened.out, without.out);
        EXPECT_EQ(readFile(again / "BALLOON.TXT"), readFile(plain / "BALLOON.TXT"));
    }
}

TEST(BatchDesignFiles, RefusedFileEndsTheCommandBeforeAnythingRuns) {
    TempDir dir;
    writeFile(dir / "bad.gorecraft", R"({"format": "gorecraft-design", "version": 7})");
    const Outcome o =
        runBatch(dir, design() + Args{"--design", (dir / "bad.gorecraft").string(), "--save-design",
                                      (dir / "saved.gorecraft").string(), "--dxf", (dir / "p.dxf").string()});
    EXPECT_EQ(o.exitCode, ExitUsage) << o;
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err,
              "gorecraft-batch: " + (dir / "bad.gorecraft").string() +
                  ": it is a design of version 7, written by a newer Gorecraft; this one reads version 1\n");
    EXPECT_EQ(dir.names(), std::set<std::string>{"bad.gorecraft"});
}

// A design nested past the limit (here 65000 deep, which once ran the stack
// out) is refused like any bad file, by --design and by a sweep's design
// cell, the other rows' results kept.
TEST(BatchDesignFiles, DeepFileIsRefusedNotACrash) {
    TempDir dir;
    std::string deep = R"({"format": "gorecraft-design", "version": 1, "later": )";
    deep += std::string(65000, '[') + std::string(65000, ']') + "}";
    writeFile(dir / "deep.gorecraft", deep);
    const std::string tooDeep = ": it nests objects and arrays more than 64 levels deep";
    const Outcome o = runBatch(dir, design() + Args{"--design", "deep.gorecraft"});
    EXPECT_EQ(o.exitCode, ExitUsage) << o;
    EXPECT_EQ(o.err, "gorecraft-batch: deep.gorecraft" + tooDeep + "\n");
    EXPECT_EQ(dir.names(), std::set<std::string>{"deep.gorecraft"});

    writeFile(dir / "s.csv",
              std::string(SweepHeader) +
                  "\n1800,0,0,0,12,6,0,20,,,\n,,,,,,,,,,deep.gorecraft\n1800,0,0,0,12,6,0,20,,,\n");
    const Outcome sweep = runBatch(dir, {"--sweep", "s.csv"});
    ASSERT_EQ(sweep.exitCode, ExitOk) << sweep;
    const std::vector<std::string> lines = crlfLines(sweep.out);
    ASSERT_EQ(lines.size(), 4u) << sweep;
    EXPECT_EQ(lines[1], "1800,0,0,0,12,6,0,20,,,,ok,,90034.,9876.,50.16,0.,91.84,1072.64");
    EXPECT_EQ(lines[2], ",,,,,,,,,,deep.gorecraft,invalid,deep.gorecraft" + tooDeep + ",,,,,,");
    EXPECT_EQ(lines[3], lines[1]);
}

TEST(BatchDesignFiles, UnsavableDesignEndsTheCommandBeforeTheRun) {
    TempDir dir;
    const Outcome o = runBatch(dir, design({{"seam", "\xff"}}) + Args{"--save-design", "d.gorecraft"});
    EXPECT_EQ(o.exitCode, ExitRunError) << o;
    EXPECT_EQ(o.err, "gorecraft-batch: d.gorecraft: not saved, the text of \"seam_allowance\" is not valid "
                     "UTF-8\n");
    EXPECT_TRUE(dir.names().empty());
}

// R12 unless --dxf-version asks for R2000, whose header names the unit.
TEST(BatchDrawings, DxfVersion) {
    const struct {
        const char* name;
        Args flags;
        const char* acadver;
        const char* insunits; // nullptr: none
    } cases[] = {
        {"default", {}, "AC1009", nullptr},
        {"r12", {"--dxf-version", "r12", "--units", "cm"}, "AC1009", nullptr},
        {"r2000 inches", {"--dxf-version=r2000"}, "AC1015", "     1"},
        {"r2000 millimetres", {"--dxf-version", "r2000", "--units", "cm"}, "AC1015", "     4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const Outcome o = runBatch(dir, design() + Args{"--dxf", "p.dxf"} + c.flags);
        ASSERT_EQ(o.exitCode, ExitOk) << o;
        const std::string dxf = readFile(dir / "p.dxf").value_or("");
        EXPECT_NE(dxf.find(std::string("$ACADVER\r\n  1\r\n") + c.acadver + "\r\n"), std::string::npos);
        const std::size_t units = dxf.find("$INSUNITS\r\n 70\r\n");
        if (c.insunits)
            EXPECT_EQ(dxf.substr(units + 16, 8), std::string(c.insunits) + "\r\n") << dxf.substr(0, 400);
        else
            EXPECT_EQ(units, std::string::npos);
    }
}

TEST(BatchDrawings, DxfFollowsTheFilesAndFailsAlone) {
    TempDir dir;
    const Outcome o = runBatch(dir, design() + Args{"--dxf", "p.dxf", "--units", "cm"});
    ASSERT_EQ(o.exitCode, ExitOk) << o;
    EXPECT_EQ(dir.names(), (std::set<std::string>{"BALLOON.TXT", "BALLSTEP.TXT", "p.dxf"}));
    const std::string dxf = readFile(dir / "p.dxf").value_or("");
    // In centimetres the title weighs the payload in kilograms: 1800 lb.
    EXPECT_NE(dxf.find("Half-gore pattern: 816.47 kg payload, 12 gores"), std::string::npos);
    EXPECT_NE(dxf.find("millimetres"), std::string::npos);

    // A run that ends without files writes no drawing.
    TempDir refused;
    EXPECT_EQ(runBatch(refused, design({{"gores", "0"}}) + Args{"--dxf", "p.dxf"}).exitCode,
              ExitInvalidEntry);
    EXPECT_TRUE(refused.names().empty());

    // One that cannot be written names its file; the two files stay and the
    // results are printed.
    TempDir failed;
    const Outcome f = runBatch(failed, design() + Args{"--dxf", "no/such/folder/p.dxf"});
    EXPECT_EQ(f.exitCode, ExitRunError) << f;
    EXPECT_EQ(f.err, "gorecraft-batch: cannot write no/such/folder/p.dxf: No such file or directory\n");
    EXPECT_EQ(f.out, o.out);
    EXPECT_EQ(failed.names(), (std::set<std::string>{"BALLOON.TXT", "BALLSTEP.TXT"}));
    EXPECT_EQ(readFile(failed / "BALLOON.TXT"), readFile(dir / "BALLOON.TXT"));
}

// The reference design's panel table to the byte, checked by hand against
// its BALLOON.TXT: panels sewn 58 in tall from the mouth (a 60 in roll less
// two 1 in panel seams), the half width at S 58 interpolated between the rows
// at 54 and 60 (10.85 + 1.21 * 4 / 6 = 11.66), the last panel from the row at
// 1044 (7.50) to the crown point (1072.64); with no seam allowance the mouth
// piece's sides meet at the mouth and the top piece's at the crown point, so
// those two are cut shorter than the roll is wide. The sewn areas add up to
// the gore's from the rows (118512 in2, 12 gores of it the 9876 ft2 of the
// surface area) to the rounding of each row.
TEST(BatchPanels, PanelTableToTheByte) {
    TempDir dir;
    const Outcome o =
        runBatch(dir, design() + Args{"--panels-csv", "panels.csv", "--corners-csv", "corners.csv"});
    ASSERT_EQ(o.exitCode, ExitOk) << o;
    EXPECT_EQ(readFile(dir / "panels.csv"), readFile(GORECRAFT_BATCH_GOLDEN "/reference-panels.csv"));
    const std::vector<std::string> corners = crlfLines(readFile(dir / "corners.csv").value_or(""));
    ASSERT_GE(corners.size(), 3u);
    EXPECT_EQ(corners[0], "panel,point,s_in,sew_half_width_in,cut_half_width_in");
    EXPECT_EQ(corners[3], "1,station,6.00,1.21,1.21");
    EXPECT_NE(std::find(corners.begin(), corners.end(), "19,bottom,1044.00,7.50,7.50"), corners.end());
    EXPECT_EQ(corners.back(), "19,cut top,1072.64,,0.00");
    // Inches whatever the unit.
    TempDir metric;
    ASSERT_EQ(runBatch(metric, design() + Args{"--units", "cm", "--panels-csv", "panels.csv"}).exitCode,
              ExitOk);
    EXPECT_EQ(readFile(metric / "panels.csv"), readFile(dir / "panels.csv"));
    // Without --panels nothing is added to the results.
    TempDir plain;
    EXPECT_EQ(o.out, runBatch(plain, design()).out);
}

// The totals after a blank line, one "Name = value unit" each; fabric
// lengths in yards to the hundredth whatever the unit.
TEST(BatchPanels, TotalsFollowTheResults) {
    TempDir plain;
    const std::string results = runBatch(plain, design()).out;
    const std::vector<std::string> names = {"Panels Per Gore",
                                            "Pieces",
                                            "Rolls",
                                            "Roll Length Used",
                                            "Roll Length Used in Metres",
                                            "Fabric Area Bought",
                                            "Fabric Area Used",
                                            "Waste",
                                            "Fabric Weight",
                                            "Fabric Weight To Order",
                                            "Order Margin",
                                            "Fabric To Order",
                                            "Fabric To Order in Metres",
                                            "Rolls To Order",
                                            "Vertical Load Tape",
                                            "Vertical Load Tape in Metres",
                                            "Horizontal Load Tape",
                                            "Horizontal Load Tape in Metres",
                                            "Ring Load Tape",
                                            "Ring Load Tape in Metres"};
    const struct {
        const char* name;
        Args flags;
        const char* pieces;
        bool metric; // areas in m2, not yd2
        double rollWidthYd;
        double margin;
        const char* roll; // the roll's length as Rolls To Order names it
    } cases[] = {
        {"inches", {}, "228", false, 60.0 / 36, 0.15, " x 100 yd"},
        {"centimetres, half gores",
         {"--units", "cm", "--span", "half", "--roll-width", "150", "--order-margin", "10"},
         "456",
         true,
         150 / 2.54 / 36,
         0.10,
         " x 91.44 m"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const Outcome o = runBatch(dir, design() + Args{"--panels"} + c.flags);
        ASSERT_EQ(o.exitCode, ExitOk) << o;
        ASSERT_EQ(o.out.substr(0, results.size()), results);
        const std::vector<std::string> totals = splitLines(o.out.substr(results.size()));
        ASSERT_EQ(totals.size(), 1 + names.size());
        EXPECT_EQ(totals[0], "");
        std::map<std::string, std::string> value;
        for (std::size_t i = 0; i < names.size(); ++i) {
            const std::string& line = totals[i + 1];
            const std::size_t eq = line.find(" = ");
            ASSERT_NE(eq, std::string::npos) << line;
            EXPECT_EQ(line.substr(0, eq), names[i]);
            value[line.substr(0, eq)] = line.substr(eq + 3);
        }
        EXPECT_EQ(value["Pieces"], c.pieces);
        const std::regex yards(R"(\d+\.\d\d yd)"), metres(R"(\d+\.\d\d m)"), percent(R"(\d+\.\d %)");
        for (const char* length :
             {"Roll Length Used", "Fabric To Order", "Vertical Load Tape", "Horizontal Load Tape"})
            EXPECT_TRUE(std::regex_match(value[length], yards)) << length << " = " << value[length];
        for (const char* length : {"Roll Length Used in Metres", "Fabric To Order in Metres",
                                   "Vertical Load Tape in Metres", "Horizontal Load Tape in Metres"})
            EXPECT_TRUE(std::regex_match(value[length], metres)) << length << " = " << value[length];
        EXPECT_TRUE(std::regex_match(value["Waste"], percent)) << value["Waste"];
        EXPECT_NE(value["Fabric Area Used"].find(c.metric ? " m2" : " yd2"), std::string::npos);
        // One vertical tape a seam, each the gore's length: 12 * 1072.64 in.
        EXPECT_EQ(value["Vertical Load Tape"], "357.55 yd");
        EXPECT_EQ(value["Vertical Load Tape in Metres"], "326.94 m"); // 12 * 1072.64 in * 0.0254 m
        const double used = std::stod(value["Roll Length Used"]);
        EXPECT_NEAR(std::stod(value["Fabric To Order"]), used * (1 + c.margin), 0.01);
        EXPECT_NEAR(std::stod(value["Roll Length Used in Metres"]), used * 0.9144, 0.01);
        // Whole rolls of 100 yd: as many as the order needs, and no fewer
        // than the rolls begun.
        const int rolls = std::stoi(value["Rolls"]);
        const int toOrder =
            std::max(rolls, static_cast<int>(std::ceil(std::stod(value["Fabric To Order"]) / 100)));
        EXPECT_EQ(value["Rolls To Order"], std::to_string(toOrder) + c.roll);
        // Waste: every roll begun, to its end, less the cut area over the
        // roll's width, against those rolls (figures rounded: a tenth of a
        // per cent).
        const double bought = 100.0 * rolls;
        const double cutYd2 = std::stod(value["Fabric Area Used"]) / (c.metric ? 0.83612736 : 1);
        EXPECT_NEAR(std::stod(value["Waste"]), (bought - cutYd2 / c.rollWidthYd) / bought * 100, 0.1);
        EXPECT_NEAR(std::stod(value["Fabric Area Bought"]) / (c.metric ? 0.83612736 : 1),
                    bought * c.rollWidthYd, 0.01);
        EXPECT_TRUE(std::regex_match(value["Ring Load Tape"], yards)) << value["Ring Load Tape"];
        EXPECT_EQ(dir.names(), (std::set<std::string>{"BALLOON.TXT", "BALLSTEP.TXT"}));
    }
}

// A panel setting the pattern cannot take: the two files written and the
// results printed, then "Invalid Entry" and no panel file.
TEST(BatchPanels, SettingThatCannotBeUsedIsAnInvalidEntryAfterTheFiles) {
    TempDir plain;
    const std::string results = runBatch(plain, design()).out;
    const struct {
        Args flags;
        const char* message;
    } cases[] = {
        {{"--roll-width", "2"},
         "Roll Width must be more than twice the Panel Seam Allowance: each panel is sewn to the next with one at "
         "either end."},
        {{"--panel-mode", "at:100,2000"}, "Panel boundary 2 lies at or beyond the end of the pattern."},
        {{"--panel-mode", "count:2.5"}, "Number of Panels must be a whole number from 1 to 1000."},
        {{"--units", "cm", "--roll-width", "5"},
         "Roll Width must be more than twice the Panel Seam Allowance: each panel is sewn to the next with one at "
         "either end."},
        {{"--roll-width", "1e400"}, "--roll-width: Roll Width is too large."},
        {{"--panel-mode", "at:100,1e400"}, "--panel-mode: A panel boundary is too large."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        TempDir dir;
        const Outcome o = runBatch(
            dir, design() + Args{"--panels", "--panels-csv", "p.csv", "--corners-csv", "c.csv"} + c.flags);
        EXPECT_EQ(o.exitCode, ExitInvalidEntry) << o;
        EXPECT_EQ(o.err, std::string("Invalid Entry: ") + c.message + "\n");
        EXPECT_EQ(o.out, results);
        EXPECT_EQ(dir.names(), (std::set<std::string>{"BALLOON.TXT", "BALLSTEP.TXT"}));
    }
    // A table that cannot be written names its file; the other is written.
    TempDir dir;
    const Outcome o =
        runBatch(dir, design() + Args{"--panels-csv", "no/such/p.csv", "--corners-csv", "c.csv"});
    EXPECT_EQ(o.exitCode, ExitRunError) << o;
    EXPECT_EQ(o.err, "gorecraft-batch: cannot write no/such/p.csv: No such file or directory\n");
    EXPECT_EQ(dir.names(), (std::set<std::string>{"BALLOON.TXT", "BALLSTEP.TXT", "c.csv"}));
}

// Work without bounds is refused after the two files, naming the flag, the
// figure and the limit: 200000 pieces at most, planned in a blink at the
// limit.
TEST(BatchPanels, PiecesPastTheLimitAreAnInvalidEntry) {
    const struct {
        const char* gores;
        Args flags;
        const char* err; // empty: planned
    } cases[] = {
        {"200", {"--panels", "--panel-mode", "count:1000"}, ""},
        {"201",
         {"--panels", "--panel-mode", "count:1000"},
         "Invalid Entry: --panels: The plan would cut 201000 pieces (201 gores of 1000 panels); at most 200000 "
         "can be planned.\n"},
        {"200",
         {"--panels-csv", "p.csv", "--panel-mode", "count:1000", "--span", "half"},
         "Invalid Entry: --panels-csv: The plan would cut 400000 pieces (200 gores of 1000 panels, in rights and "
         "lefts); at most 200000 can be planned.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.err);
        TempDir dir;
        const Outcome o = runBatch(dir, design({{"gores", c.gores}}) + c.flags);
        EXPECT_EQ(o.err, c.err) << o;
        if (*c.err) {
            EXPECT_EQ(o.exitCode, ExitInvalidEntry) << o;
            EXPECT_EQ(dir.names(), (std::set<std::string>{"BALLOON.TXT", "BALLSTEP.TXT"}));
        } else {
            EXPECT_EQ(o.exitCode, ExitOk) << o;
            EXPECT_NE(o.out.find("Pieces = 200000"), std::string::npos) << o.out;
        }
    }
}

// Plans that leave pieces uncut, of the reference design and the sport
// example: refused as an invalid entry after the two files, naming the
// panels and why, the results printed; no total and no panel file.
TEST(BatchPanels, PlansThatLeavePiecesUnplacedAreRefused) {
    const Args sport = {"--design", GORECRAFT_EXAMPLES "/sport-two-person.gorecraft"};
    Args files = {"--panels", "--panels-csv", "p.csv", "--corners-csv", "c.csv", "--panels-dxf", "r.dxf"};
#if GORECRAFT_FULL_BUILD
    files = files + Args{"--cutting-report", "r.pdf"};
#endif
    const struct {
        const char* name;
        Args args;
        const char* message;
    } cases[] = {
        {"one_panel", design() + Args{"--panel-mode", "count:1"},
         "Panel 1 is not placed: it is cut taller than the roll is wide (60 in). More panels or a wider roll would "
         "let it fit."},
        {"two_panels", design() + Args{"--panel-mode", "count:2"},
         "Panels 1, 2 are not placed: they are cut taller than the roll is wide (60 in). More panels or a wider "
         "roll would let them fit."},
        {"boundary_at_the_crown", design() + Args{"--panel-mode", "at:1072"},
         "Panel 1 is not placed: it is cut taller than the roll is wide (60 in). Closer boundaries or a wider roll "
         "would let it fit."},
        {"roll_of_a_yard", design() + Args{"--roll-length", "1"},
         "Panels 2 to 18 are not placed: they are cut wider than a roll is long (1 yd). A longer roll or "
         "half-gore pieces would let them fit."},
        {"roll_of_five_yards", design() + Args{"--roll-length", "5"},
         "Panels 10 to 12 are not placed: they are cut wider than a roll is long (5 yd). A longer roll or "
         "half-gore pieces would let them fit."},
        {"roll_of_a_ten_thousandth", design() + Args{"--roll-length", "0.0001"},
         "Panels 1 to 19 are not placed: they are cut wider than a roll is long (0.0001 yd). A longer roll or "
         "half-gore pieces would let them fit."},
        {"sport_one_panel", sport + Args{"--panel-mode", "count:1"},
         "Panel 1 is not placed: it is cut taller than the roll is wide (60 in). More panels or a wider roll would "
         "let it fit."},
        {"sport_roll_of_a_metre", sport + Args{"--units", "cm", "--roll-length", "1"},
         "Panels 1 to 15 are not placed: they are cut wider than a roll is long (1 m). A longer roll or half-gore "
         "pieces would let them fit."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir plain;
        const Outcome results = runBatch(plain, c.args);
        ASSERT_EQ(results.exitCode, ExitOk) << results;
        TempDir dir;
        const Outcome o = runBatch(dir, c.args + files);
        EXPECT_EQ(o.exitCode, ExitInvalidEntry) << o;
        EXPECT_EQ(o.err, std::string("Invalid Entry: ") + c.message + "\n");
        EXPECT_EQ(o.out, results.out);
        EXPECT_EQ(dir.names(), (std::set<std::string>{"BALLOON.TXT", "BALLSTEP.TXT"}));
        EXPECT_EQ(readFile(dir / "BALLOON.TXT"), readFile(plain / "BALLOON.TXT"));
    }
}

// ---------------------------------------------------------------------------
// Engineering: the figures after the results, the two CSV files

// The sport example through the command: its 2.06 in top panel is shared
// with the one below by default and kept at --min-top-panel 0; the hems
// stand at their distances in the corner table, the marks among its rows.
TEST(BatchPanels, SliverHemsAndMarksThroughTheFlags) {
    const Args sport = {"--design", GORECRAFT_EXAMPLES "/sport-two-person.gorecraft", "--panels"};
    auto line = [](const std::string& out, const std::string& name) {
        const std::size_t at = out.find("\n" + name + " = ");
        return at == std::string::npos ? std::string() : out.substr(at + 1, out.find('\n', at + 1) - at - 1);
    };
    TempDir shared, kept;
    const Outcome byDefault = runBatch(shared, sport + Args{"--corners-csv", "c.csv"});
    ASSERT_EQ(byDefault.exitCode, ExitOk) << byDefault;
    EXPECT_EQ(line(byDefault.out, "Panels Per Gore"), "Panels Per Gore = 15");
    // Panels of 58 in from the mouth; 812 to the hole edge at 814.06 is
    // shared with 754 to 812: two of 30.03 in.
    const std::string sharedCorners = readFile(shared / "c.csv").value_or("");
    EXPECT_NE(sharedCorners.find("\r\n14,bottom,754.00,"), std::string::npos) << sharedCorners;
    EXPECT_NE(sharedCorners.find("\r\n15,bottom,784.03,"), std::string::npos) << sharedCorners;
    const Outcome keep = runBatch(kept, sport + Args{"--min-top-panel", "0", "--corners-csv", "c.csv"});
    ASSERT_EQ(keep.exitCode, ExitOk) << keep;
    EXPECT_EQ(line(keep.out, "Panels Per Gore"), "Panels Per Gore = 15");
    EXPECT_NE(readFile(kept / "c.csv").value_or("").find("\r\n15,bottom,812.00,"), std::string::npos);

    TempDir dir;
    const Outcome hems = runBatch(dir, sport + Args{"--mouth-hem", "2", "--crown-hem", "0.5", "--selvedge",
                                                    "1", "--corners-csv", "c.csv"});
    ASSERT_EQ(hems.exitCode, ExitOk) << hems;
    const std::string corners = readFile(dir / "c.csv").value_or("");
    // The mouth piece cut 2 in below the mouth; the first boundary at the
    // usable width less the mouth hem and a panel seam: 58 - 2 - 1.
    EXPECT_NE(corners.find("\r\n1,cut bottom,-2.00,"), std::string::npos) << corners;
    EXPECT_NE(corners.find("\r\n1,seam mark,55.00,"), std::string::npos) << corners;
    EXPECT_NE(corners.find("\r\n1,middle mark,27.50,"), std::string::npos) << corners;
    EXPECT_NE(corners.find("\r\n2,bottom,55.00,"), std::string::npos) << corners;
}

const Args Sport = {"--design", GORECRAFT_EXAMPLES "/sport-two-person.gorecraft"};
const Args Reference = {"--design", GORECRAFT_EXAMPLES "/reference-1800-lb.gorecraft"};
const Args EngineeringFiles = {"--loads-csv", "loads.csv", "--loading-chart-csv", "chart.csv"};

std::string golden(const std::string& name) {
    const std::optional<std::string> text = readFile(GORECRAFT_BATCH_GOLDEN "/" + name);
    EXPECT_TRUE(text) << "no golden file " << name;
    return text.value_or("");
}

// The lines after the results, and both tables, to the byte: the sport
// balloon with its parachute hole, every rated strength given, under the
// variable profile; the reference design, closed at the mouth and the crown,
// tapeless under EASA's fibrous factor with a custom limit factor. The
// tables are in inches and pounds whatever the unit.
TEST(BatchEngineering, LinesAndTablesToTheByte) {
    const struct {
        const char* name; // the golden files: NAME-engineering.txt, DESIGN-loads.csv, DESIGN-chart.csv
        const char* design;
        Args args;
    } cases[] = {
        {"sport", "sport",
         Sport + Args{"--tape-strength", "1000", "--fabric-strength", "40", "--hot-strength-share", "80",
                      "--cables", "8", "--cable-strength", "3000", "--gross-weight", "1200", "--fuel", "80"}},
        {"sport-cm", "sport",
         Sport + Args{"--units", "cm", "--tape-strength", "4500", "--fabric-strength", "7000", "--cables",
                      "8", "--cable-strength", "13000", "--gross-weight", "550", "--fuel", "36",
                      "--max-temperature", "150"}},
        {"reference", "reference",
         Reference + Args{"--no-tapes", "--fabric-strength", "30", "--rules", "easa", "--suspension",
                          "fibrous", "--cables", "12", "--limit-factor", "1.5", "--gross-weight", "100000"}},
        {"reference-cm", "reference",
         Reference + Args{"--units", "cm", "--no-tapes", "--fabric-strength", "5000", "--rules", "easa",
                          "--suspension", "fibrous", "--cables", "12", "--crown-cap-radius", "20"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir plain;
        const Outcome results = runBatch(plain, c.args);
        ASSERT_EQ(results.exitCode, ExitOk) << results;
        TempDir dir;
        const Outcome o = runBatch(dir, c.args + Args{"--engineering"} + EngineeringFiles);
        ASSERT_EQ(o.exitCode, ExitOk) << o;
        EXPECT_EQ(o.err, "");
        // After a blank line.
        ASSERT_EQ(o.out.substr(0, results.out.size() + 1), results.out + '\n');
        EXPECT_EQ(o.out.substr(results.out.size() + 1), golden(std::string(c.name) + "-engineering.txt"));
        EXPECT_EQ(readFile(dir / "loads.csv"), golden(std::string(c.design) + "-loads.csv"));
        EXPECT_EQ(readFile(dir / "chart.csv"), golden(std::string(c.design) + "-chart.csv"));
        EXPECT_EQ(readFile(dir / "BALLOON.TXT"), readFile(plain / "BALLOON.TXT"));
        EXPECT_EQ(readFile(dir / "BALLSTEP.TXT"), readFile(plain / "BALLSTEP.TXT"));
    }
}

// After the panel totals; a table alone prints nothing; a failed check is
// information, not an error.
TEST(BatchEngineering, FollowsThePanelsAndAFailedCheckStillSucceeds) {
    TempDir plain, panels, lines;
    const std::string totals = runBatch(panels, design() + Args{"--panels"}).out;
    const std::string engineering = runBatch(lines, design() + Args{"--engineering"}).out;
    const std::string results = runBatch(plain, design()).out;
    ASSERT_EQ(engineering.substr(0, results.size()), results);
    TempDir dir;
    const Outcome both = runBatch(dir, design() + Args{"--engineering", "--panels"});
    EXPECT_EQ(both.exitCode, ExitOk) << both;
    EXPECT_EQ(both.out, totals + engineering.substr(results.size()));

    TempDir table;
    const Outcome alone = runBatch(table, design() + Args{"--loads-csv", "loads.csv"});
    EXPECT_EQ(alone.exitCode, ExitOk) << alone;
    EXPECT_EQ(alone.out, results);
    EXPECT_EQ(table.names(), (std::set<std::string>{"BALLOON.TXT", "BALLSTEP.TXT", "loads.csv"}));

    TempDir weak;
    const Outcome failed = runBatch(weak, design() + Args{"--engineering", "--tape-strength", "1"});
    EXPECT_EQ(failed.exitCode, ExitOk) << failed;
    EXPECT_EQ(failed.err, "");
    EXPECT_NE(failed.out.find("\nTape Strength Margin = 0.00\nTape Strength Check = FAIL\n"),
              std::string::npos)
        << failed.out;
}

// A setting that cannot be used: the two files written and the results
// printed, then "Invalid Entry" and no engineering line or file.
TEST(BatchEngineering, SettingThatCannotBeUsedIsAnInvalidEntryAfterTheFiles) {
    TempDir plain;
    const std::string results = runBatch(plain, design()).out;
    const struct {
        const char* name;
        Args flags;
        std::string message;
    } cases[] = {
        {"negative_limit_factor", {"--limit-factor", "-1"}, "Limit Load Factor must be a positive number"},
        {"negative_envelope_factor",
         {"--envelope-factor", "-5"},
         "Envelope Safety Factor must be a positive number"},
        {"zero_suspension_factor",
         {"--cables", "8", "--suspension-factor", "0"},
         "Suspension Safety Factor must be a positive number"},
        {"negative_tape_strength", {"--tape-strength", "-100"}, "Tape Strength must be a positive number"},
        {"negative_fabric_strength",
         {"--fabric-strength", "-1"},
         "Fabric Strength must be a positive number"},
        {"negative_cable_strength",
         {"--cables", "8", "--cable-strength", "-1"},
         "Cable Strength must be a positive number"},
        {"no_cables", {"--cables", "0"}, "Number of Cables must be a whole number of at least 1"},
        {"bulge_angle_0", {"--bulge-angle", "0"}, "Bulge Angle must be more than 0 and less than 90 degrees"},
        {"bulge_angle_90",
         {"--bulge-angle", "90"},
         "Bulge Angle must be more than 0 and less than 90 degrees"},
        {"emissivity_below_0", {"--emissivity", "-0.1"}, "Emissivity must be from 0 to 1"},
        {"emissivity_above_1", {"--emissivity", "1.5"}, "Emissivity must be from 0 to 1"},
        {"fuel_below_0", {"--fuel", "-1"}, "Fuel must not be negative"},
        {"share_in_per_cent",
         {"--hot-strength-share", "101"},
         "Hot Strength Share must be more than 0 and at most 100 per cent"},
        {"strength_beyond_a_double", {"--tape-strength", "1e400"}, "Tape Strength is too large"},
        {"unknown_rules", {"--rules", "icao"}, "--rules takes faa or easa, not 'icao'"},
        {"unknown_suspension",
         {"--suspension", "steel"},
         "--suspension takes metallic or fibrous, not 'steel'"},
        // The calculator's fields, read without the variable profile too.
        {"ambient_below_absolute_zero",
         {"--ambient", "-500"},
         "Ambient Temperature must be above -459.7 deg F"},
        {"molecular_weight_0", {"--gas", "0"}, "Molecular Weight must be a positive number"},
        // The first in the order of the fields.
        {"first_of_two",
         {"--fuel", "-1", "--bulge-angle", "0"},
         "Bulge Angle must be more than 0 and less than 90 degrees"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const Outcome o = runBatch(dir, design() + Args{"--engineering"} + EngineeringFiles + c.flags);
        EXPECT_EQ(o.exitCode, ExitInvalidEntry) << o;
        EXPECT_EQ(o.err, "Invalid Entry: " + c.message + "\n");
        EXPECT_EQ(o.out, results);
        EXPECT_EQ(dir.names(), (std::set<std::string>{"BALLOON.TXT", "BALLSTEP.TXT"}));
    }
    // The panel settings first, then the engineering settings, each on its
    // own line.
    TempDir dir;
    const Outcome o =
        runBatch(dir, design() + Args{"--panels", "--roll-width", "2", "--engineering", "--rules", "x"});
    EXPECT_EQ(o.exitCode, ExitInvalidEntry) << o;
    EXPECT_EQ(
        o.err,
        "Invalid Entry: Roll Width must be more than twice the Panel Seam Allowance: each panel is sewn to the "
        "next with one at either end.\nInvalid Entry: --rules takes faa or easa, not 'x'\n");
    EXPECT_EQ(o.out, results);
}

// A table that cannot be written names its file, the other is written and
// the lines printed; a calculator figure beyond a double is the run error,
// after the two files.
TEST(BatchEngineering, FilesThatCannotBeWrittenAndRunErrors) {
    TempDir lines;
    const std::string engineering = runBatch(lines, design() + Args{"--engineering"}).out;
    TempDir dir;
    const Outcome o = runBatch(dir, design() + Args{"--engineering", "--loads-csv", "no/such/l.csv",
                                                    "--loading-chart-csv", "c.csv"});
    EXPECT_EQ(o.exitCode, ExitRunError) << o;
    EXPECT_EQ(o.err, "gorecraft-batch: cannot write no/such/l.csv: No such file or directory\n");
    EXPECT_EQ(o.out, engineering);
    EXPECT_EQ(dir.names(), (std::set<std::string>{"BALLOON.TXT", "BALLSTEP.TXT", "c.csv"}));

    TempDir plain, high;
    const Outcome overflow = runBatch(high, design() + Args{"--engineering", "--altitude", "-1e300"});
    EXPECT_EQ(overflow.exitCode, ExitRunError) << overflow;
    expectGenericMessage(overflow.err, "Overflow");
    EXPECT_EQ(overflow.out, runBatch(plain, design()).out);
    EXPECT_EQ(high.names(), (std::set<std::string>{"BALLOON.TXT", "BALLSTEP.TXT"}));
}

// Without an engineering output the settings are not read, whatever they
// hold, as the panel settings are not without a panel output; --save-design
// keeps them.
TEST(BatchEngineering, SettingsWithoutAnEngineeringOutputAreNotRead) {
    const Args flags = {"--rules",    "icao",         "--bulge-angle", "0",     "--fuel",
                        "-1",         "--ambient",    "-1000",         "--gas", "0",
                        "--no-tapes", "--suspension", "fibrous"};
    TempDir plain, dir;
    const Outcome without = runBatch(plain, design());
    const Outcome o = runBatch(dir, design() + flags + Args{"--save-design", "d.gorecraft"});
    EXPECT_EQ(o.exitCode, ExitOk) << o;
    EXPECT_EQ(o.out, without.out);
    EXPECT_EQ(o.err, "");
    EXPECT_EQ(dir.names(), (std::set<std::string>{"BALLOON.TXT", "BALLSTEP.TXT", "d.gorecraft"}));
    const std::string saved = readFile(dir / "d.gorecraft").value_or("");
    for (const char* kept : {"\"bulge_angle\": 0.0,", "\"rules\": \"faa\",", "\"no_tapes\": true,",
                             "\"suspension\": \"fibrous\",", "\"fuel\": -1.0\n"})
        EXPECT_NE(saved.find(kept), std::string::npos) << kept << "\n" << saved;
}

#if GORECRAFT_FULL_BUILD

// Runs the command with environment variables set (or, with an empty
// value, removed) for it alone.
Outcome runBatchWith(const TempDir& dir, const std::vector<std::string>& env, const Args& args) {
    std::vector<std::string> prefix = {"/usr/bin/env"};
    for (const std::string& e : env)
        if (e.back() == '=')
            prefix.insert(prefix.begin() + 1, {"-u", e.substr(0, e.size() - 1)});
    for (const std::string& e : env)
        if (e.back() != '=')
            prefix.push_back(e);
    return runBatch(dir, args, std::nullopt, SIGINT, prefix);
}

// A model balloon a yard across: its drawings fit a page or two, so they
// are quick to print.
const Args ModelDesign = {"--design", GORECRAFT_EXAMPLES "/model-hot-air.gorecraft"};

TEST(BatchDrawings, SvgAndPdfOffscreenWhateverTheDisplay) {
    TempDir dir;
    // A display that does not exist: were the module to follow it, Qt would
    // abort for want of it.
    const Outcome o = runBatchWith(dir, {"QT_QPA_PLATFORM=xcb", "DISPLAY=:97", "WAYLAND_DISPLAY="},
                                   ModelDesign + Args{"--svg", "p.svg", "--pdf", "p.pdf", "--paper", "a4"});
    ASSERT_EQ(o.exitCode, ExitOk) << o;
    EXPECT_EQ(o.err, "");
    EXPECT_EQ(dir.names(), (std::set<std::string>{"BALLOON.TXT", "BALLSTEP.TXT", "p.pdf", "p.svg"}));
    EXPECT_EQ(readFile(dir / "p.svg").value_or("").rfind("<?xml", 0), 0u);
    EXPECT_EQ(readFile(dir / "p.pdf").value_or("").rfind("%PDF-", 0), 0u);
}

// A pattern longer than a drawing can be, and a print of more pages than a
// print is made of, are refused after the two files and before any drawing.
TEST(BatchDrawings, TooLargeToDrawIsAnInvalidEntry) {
    const Args huge = design({{"payload", "1e15"}, {"station", "1e6"}}) + Args{"--step", "1e6"};
    const Args large = design({{"payload", "180000"}, {"gores", "4"}});
    const struct {
        Args args;
        const char* err;
    } cases[] = {
        {huge + Args{"--dxf", "p.dxf", "--svg", "p.svg"},
         "Invalid Entry: --svg: The pattern is 8874007.71 in long; a drawing can be at most 1000000 in long and "
         "wide.\n"},
        {huge + Args{"--pdf", "p.pdf"},
         "Invalid Entry: --pdf: The pattern is 8874007.71 in long; a drawing can be at most 1000000 in long and "
         "wide.\n"},
        {large + Args{"--pdf", "p.pdf", "--panels-csv", "c.csv"},
         "Invalid Entry: --pdf: The full-size print would take 58134 pages; at most 20000 can be printed.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.err);
        TempDir dir;
        const Outcome o = runBatch(dir, c.args);
        EXPECT_EQ(o.exitCode, ExitInvalidEntry) << o;
        EXPECT_EQ(o.err, c.err);
        EXPECT_EQ(dir.names(), (std::set<std::string>{"BALLOON.TXT", "BALLSTEP.TXT"}));
    }
}

TEST(BatchDrawings, QtLoadsOnlyForSvgOrPdf) {
    // The dynamic loader's own account of the libraries it loads.
    auto loadsQt = [](const Args& extra) {
        TempDir dir;
        const Outcome o = runBatchWith(dir, {"LD_DEBUG=libs"}, ModelDesign + extra);
        EXPECT_EQ(o.exitCode, ExitOk) << o;
        return o.err.find("libQt6Core") != std::string::npos;
    };
    EXPECT_FALSE(loadsQt({}));
    EXPECT_FALSE(loadsQt({"--dxf", "p.dxf", "--help"}));
    EXPECT_FALSE(loadsQt({"--dxf", "p.dxf", "--paper", "roll36"}));
    EXPECT_TRUE(loadsQt({"--svg", "p.svg"}));
}

TEST(BatchDrawings, FailedExportsNameTheirFiles) {
    // The module missing: every SVG and PDF asked for says so, the DXF and
    // the two files are written.
    TempDir missing;
    const Outcome m = runBatchWith(missing, {"GORECRAFT_EXPORT_MODULE=/nonexistent/gorecraft-export.so"},
                                   ModelDesign + Args{"--svg", "p.svg", "--pdf", "p.pdf", "--dxf", "p.dxf"});
    EXPECT_EQ(m.exitCode, ExitRunError) << m;
    const std::string why = ": the SVG and PDF export module is not installed (looked for "
                            "/nonexistent/gorecraft-export.so)\n";
    EXPECT_EQ(m.err,
              "gorecraft-batch: cannot write p.svg" + why + "gorecraft-batch: cannot write p.pdf" + why);
    EXPECT_EQ(missing.names(), (std::set<std::string>{"BALLOON.TXT", "BALLSTEP.TXT", "p.dxf"}));

    // One file that cannot be written fails alone.
    TempDir dir;
    const Outcome o = runBatch(dir, ModelDesign + Args{"--svg", "no/such/folder/p.svg", "--pdf", "p.pdf"});
    EXPECT_EQ(o.exitCode, ExitRunError) << o;
    EXPECT_EQ(o.err.rfind("gorecraft-batch: cannot write no/such/folder/p.svg: ", 0), 0u) << o.err;
    EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1);
    EXPECT_EQ(dir.names(), (std::set<std::string>{"BALLOON.TXT", "BALLSTEP.TXT", "p.pdf"}));
}

#else

TEST(BatchDrawings, SvgAndPdfNeedTheFullBuild) {
    for (const char* flag : {"--svg", "--pdf"}) {
        TempDir dir;
        const Outcome o = runBatch(dir, design() + Args{flag, "p", "--dxf", "p.dxf", "--save-design", "d"});
        EXPECT_EQ(o.exitCode, ExitUsage) << o;
        EXPECT_EQ(o.err,
                  "gorecraft-batch: --svg and --pdf need the full build, with Qt; this gorecraft-batch "
                  "was built without it (--dxf works)\n");
        EXPECT_TRUE(dir.names().empty());
    }
}

#endif

// The pattern's drawings carry the panels' match marks only where panel
// settings are given: a panel flag (even at its default), a panel output, or
// a design file whose panel settings are not the defaults. The DXF's marks,
// read back with ezdxf, stand at the S and cut half width of the same
// settings' corner table, one at each S the table names; the SVG draws a
// line for each. Without panel settings both drawings are as they were.
TEST(BatchDrawings, MatchMarksOnlyWhereThePanelsAreGiven) {
    ScratchDirectory readBackHere; // dxfread writes its copy here
    TempDir files;
    const std::string narrow = (files.path() / "narrow.gorecraft").string();
    const std::string plain = (files.path() / "plain.gorecraft").string();
    ASSERT_EQ(runBatch(files, design() + Args{"--roll-width", "50", "--save-design", narrow}).exitCode,
              ExitOk);
    ASSERT_EQ(runBatch(files, design() + Args{"--save-design", plain}).exitCode, ExitOk);
    Args drawings = {"--dxf", "p.dxf"};
#if GORECRAFT_FULL_BUILD
    drawings = drawings + Args{"--svg", "p.svg"};
#endif
    TempDir baseline;
    ASSERT_EQ(runBatch(baseline, design() + drawings).exitCode, ExitOk);
    auto polylines = [](const std::optional<std::string>& svg) {
        std::size_t n = 0;
        for (std::size_t at = 0; svg && (at = svg->find("<polyline", at)) != std::string::npos; ++at)
            ++n;
        return n;
    };
    const struct {
        const char* name;
        Args args;
        bool marked;
    } cases[] = {
        {"nothing_of_the_panels", {}, false},
        {"a_design_file_of_the_default_settings", {"--design", plain}, false},
        {"a_panel_flag_at_its_default", {"--roll-width", "60"}, true},
        {"the_span", {"--span", "half"}, true},
        {"a_panel_output", {"--panels"}, true},
        {"a_design_file_of_its_own_settings", {"--design", narrow}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        ASSERT_EQ(runBatch(dir, c.args + design() + drawings).exitCode, ExitOk);
        const std::string dxf = readFile(dir / "p.dxf").value_or("");
        if (!c.marked) {
            EXPECT_EQ(readFile(dir / "p.dxf"), readFile(baseline / "p.dxf"));
            EXPECT_EQ(readFile(dir / "p.svg"), readFile(baseline / "p.svg"));
            EXPECT_EQ(dxf.find("MARKS"), std::string::npos);
            continue;
        }
        // The corner table of the same settings, from a run of its own.
        TempDir corners;
        ASSERT_EQ(runBatch(corners, c.args + design() + Args{"--corners-csv", "c.csv"}).exitCode, ExitOk);
        std::map<std::string, std::string> table; // S to the cut half width
        for (const std::string& line : splitLines(readFile(corners / "c.csv").value_or(""))) {
            const std::vector<std::string> f = dxfread::split(line, ',');
            if (f.size() == 5 && (f[1] == "seam mark" || f[1] == "middle mark"))
                table[f[2]] = f[4];
        }
        ASSERT_GT(table.size(), 3u);
        const dxfread::Readback r = dxfread::readBack(dxf);
        ASSERT_EQ(r.status, 0) << r.output;
        std::vector<dxfread::Line> marks;
        for (const dxfread::Line& l : r.lines)
            if (l.layer == "MARKS")
                marks.push_back(l);
        ASSERT_EQ(marks.size(), table.size());
        for (const dxfread::Line& m : marks) {
            char s[32];
            const auto end =
                std::to_chars(s, s + sizeof s, std::round(m.from.x * 100) / 100, std::chars_format::fixed, 2);
            const std::string at(s, end.ptr);
            ASSERT_EQ(table.count(at), 1u) << at;
            EXPECT_NEAR(m.from.y, dxfread::number(table[at]), 0.005 + 1e-9) << at;
            EXPECT_NEAR(std::hypot(m.to.x - m.from.x, m.to.y - m.from.y), 0.25, 1e-6) << at;
        }
#if GORECRAFT_FULL_BUILD
        EXPECT_EQ(polylines(readFile(dir / "p.svg")), polylines(readFile(baseline / "p.svg")) + marks.size());
#endif
    }
    (void)polylines;
}

} // namespace

// Colours: the sport balloon cut into 16 panels a gore and coloured by a
// preset, the fabrics' and the pieces' tables to the byte and each fabric's
// order after the totals.
const Args SportSixteen = Sport + Args{"--panel-mode", "count:16"};

TEST(BatchColours, FabricAndPieceTablesAndOrderLinesToTheByte) {
    TempDir plain;
    const Outcome totals = runBatch(plain, SportSixteen + Args{"--panels"});
    ASSERT_EQ(totals.exitCode, ExitOk) << totals;
    TempDir dir;
    const Outcome o = runBatch(dir, SportSixteen + Args{"--panels", "--colour-preset",
                                                        "spiral:Red,Yellow,Blue", "--colours-csv",
                                                        "fabrics.csv", "--piece-colours-csv", "pieces.csv"});
    ASSERT_EQ(o.exitCode, ExitOk) << o;
    EXPECT_EQ(o.err, "");
    // The plan's own totals as without colours, then the fabrics' lines.
    ASSERT_EQ(o.out.substr(0, totals.out.size()), totals.out);
    EXPECT_EQ(o.out.substr(totals.out.size()), golden("sport-spiral-order.txt"));
    EXPECT_EQ(readFile(dir / "fabrics.csv"), golden("sport-spiral-fabrics.csv"));
    const std::string pieces = readFile(dir / "pieces.csv").value_or("");
    EXPECT_EQ(pieces, golden("sport-spiral-pieces.csv"));
    // Up a panel a gore: gore 2's panel 2 takes gore 1's panel 1's fabric.
    const std::vector<std::string> rows = crlfLines(pieces);
    ASSERT_GE(rows.size(), 19u);
    EXPECT_EQ(rows[1], "1,1,,Red");
    EXPECT_EQ(rows[2], "1,2,,Yellow");
    EXPECT_EQ(rows[18], "2,2,,Red");
    // The colours change no other file.
    EXPECT_EQ(readFile(dir / "BALLOON.TXT"), readFile(plain / "BALLOON.TXT"));
    EXPECT_EQ(readFile(dir / "BALLSTEP.TXT"), readFile(plain / "BALLSTEP.TXT"));
}

// A malformed preset, or a fabric's name that is no UTF-8, ends the command
// before the run, as a malformed --panel-mode does.
TEST(BatchColours, MalformedPresetIsAUsageErrorBeforeTheRun) {
    const struct {
        const char* name;
        std::string preset;
    } cases[] = {
        {"unknown kind", "plaid:Red,White"},
        {"no fabrics", "stripes:"},
        {"no colon", "stripes"},
        {"repeat of zero", "spiral:Red,White,every=0"},
        {"mirrored bands", "bands:Red,White,mirror"},
        {"name not UTF-8", "stripes:Red,Wh\xffte"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const Outcome o = runBatch(
            dir, Sport + Args{"--panels", "--save-design", "saved.gorecraft", "--colour-preset", c.preset});
        EXPECT_EQ(o.exitCode, ExitUsage) << o;
        EXPECT_EQ(o.err.rfind("gorecraft-batch: --colour-preset: ", 0), 0u) << o.err;
        EXPECT_EQ(o.out, "");
        EXPECT_FALSE(fs::exists(dir / "BALLOON.TXT"));
        EXPECT_FALSE(fs::exists(dir / "saved.gorecraft"));
    }
}

// The sport design with a "colours" value spliced in before its last brace.
std::string sportWithColours(const std::string& colours) {
    std::string text = readFile(GORECRAFT_EXAMPLES "/sport-two-person.gorecraft").value_or("");
    const std::size_t end = text.rfind('}');
    EXPECT_NE(end, std::string::npos);
    return text.substr(0, end) + ",\n\"colours\": " + colours + "\n}\n";
}

// A region naming a fabric the palette lacks: the two files written and the
// results printed, then the panel outputs refused with their own line after
// the engineering settings' refusal.
TEST(BatchColours, RegionWithoutItsFabricIsAnInvalidEntryAfterTheFiles) {
    TempDir dir;
    writeFile(
        dir / "blue.gorecraft",
        sportWithColours(R"({"palette": [{"name": "White", "rgb": "#ffffff"}],)"
                         R"( "regions": [{"fabric": "Blue", "first_gore": 2, "from": 0, "half": "both"}]})"));
    const Outcome o = runBatch(dir, {"--design", "blue.gorecraft", "--panel-mode", "count:16", "--panels",
                                     "--colours-csv", "fabrics.csv", "--engineering", "--bulge-angle", "x"});
    EXPECT_EQ(o.exitCode, ExitInvalidEntry) << o;
    const std::vector<std::string> err = splitLines(o.err);
    ASSERT_EQ(err.size(), 2u) << o.err;
    EXPECT_EQ(err[0].rfind("Invalid Entry: ", 0), 0u);
    EXPECT_NE(err[0].find("ulge"), std::string::npos) << err[0];
    EXPECT_EQ(err[1].rfind("Invalid Entry: ", 0), 0u);
    EXPECT_NE(err[1].find("Blue"), std::string::npos) << err[1];
    EXPECT_TRUE(fs::exists(dir / "BALLOON.TXT"));
    EXPECT_TRUE(fs::exists(dir / "BALLSTEP.TXT"));
    EXPECT_FALSE(fs::exists(dir / "fabrics.csv"));
    EXPECT_EQ(o.out.find("Fabric To Order"), std::string::npos);
    // --save-design keeps the colour design as the file holds it, refused
    // region and all.
    TempDir saved;
    writeFile(saved / "blue.gorecraft", readFile(dir / "blue.gorecraft").value_or(""));
    runBatch(saved, {"--design", "blue.gorecraft", "--save-design", "again.gorecraft"});
    EXPECT_NE(readFile(saved / "again.gorecraft").value_or("").find("\"Blue\""), std::string::npos);
}

// Without a colour design, or with the one fabric everywhere spelt out, the
// totals and the roll plan are those of a plan without colours.
TEST(BatchColours, OneFabricEverywhereChangesNoOutput) {
    const Args outputs = {"--panel-mode", "count:16", "--panels", "--panels-dxf", "rolls.dxf"};
    TempDir plain;
    const Outcome a = runBatch(plain, Sport + outputs);
    ASSERT_EQ(a.exitCode, ExitOk) << a;
    TempDir white;
    writeFile(white / "white.gorecraft",
              sportWithColours(R"({"palette": [{"name": "White", "rgb": "#ffffff"}]})"));
    const Outcome b = runBatch(white, Args{"--design", "white.gorecraft"} + outputs);
    ASSERT_EQ(b.exitCode, ExitOk) << b;
    EXPECT_EQ(b.out, a.out);
    EXPECT_EQ(a.out.find("Fabric To Order ("), std::string::npos);
    EXPECT_EQ(readFile(white / "rolls.dxf"), readFile(plain / "rolls.dxf"));
}

// The roll plan by fabric, read back with ezdxf in both versions: every cut
// line closed on CUT, each fabric's pieces labelled with its name in its
// colour (red 1, white 7) as many times as the fabric has pieces, and each
// fabric's name once beside its first roll.
TEST(BatchColours, RollPlanDxfGroupsThePiecesByFabric) {
    for (const char* version : {"r12", "r2000"}) {
        SCOPED_TRACE(version);
        TempDir dir;
        const Outcome o = runBatch(dir, SportSixteen + Args{"--colour-preset", "stripes:Red,White",
                                                            "--panels-dxf", "rolls.dxf", "--dxf-version",
                                                            version, "--colours-csv", "fabrics.csv"});
        ASSERT_EQ(o.exitCode, ExitOk) << o;
        // The pieces of each fabric, from its CSV row.
        std::map<std::string, std::size_t> pieces;
        const std::vector<std::string> rows = crlfLines(readFile(dir / "fabrics.csv").value_or(""));
        for (std::size_t i = 1; i < rows.size(); ++i) {
            const std::vector<std::string> f = dxfread::split(rows[i], ',');
            ASSERT_GE(f.size(), 3u);
            pieces[f[0]] = static_cast<std::size_t>(std::stoul(f[2]));
        }
        ASSERT_EQ(pieces.size(), 2u);
        ScratchDirectory readBackHere;
        const dxfread::Readback r = dxfread::readBack(readFile(dir / "rolls.dxf").value_or(""));
        ASSERT_EQ(r.status, 0) << r.output;
        EXPECT_EQ(r.auditErrors, 0);
        std::size_t cuts = 0;
        for (const dxfread::Polyline& p : r.polylines) {
            EXPECT_TRUE(p.closed) << p.layer;
            cuts += p.layer == "CUT" ? 1 : 0;
        }
        EXPECT_EQ(cuts, pieces["Red"] + pieces["White"]);
        for (const auto& [fabric, colour] :
             {std::pair{std::string("Red"), 1}, std::pair{std::string("White"), 7}}) {
            SCOPED_TRACE(fabric);
            std::size_t labels = 0, names = 0;
            for (const dxfread::Text& t : r.texts) {
                const bool label =
                    t.text.size() > fabric.size() + 1 && t.text[0] == 'P' &&
                    t.text.compare(t.text.size() - fabric.size() - 1, std::string::npos, " " + fabric) == 0;
                if (!label && t.text != fabric)
                    continue;
                EXPECT_EQ(t.layer, "STATIONS");
                EXPECT_EQ(t.colour, colour) << t.text;
                (label ? labels : names) += 1;
            }
            EXPECT_EQ(labels, pieces[fabric]);
            EXPECT_EQ(names, 1u);
        }
    }
}
