// Design studies in-process: the CSV both ways, what a row means, every
// outcome in its row, the same bytes whatever the number of threads, slices,
// refusals before any row runs, and the interruption.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "app/batch/batchargs.h"
#include "core/design/calculation.h"
#include "core/design/outputfiles.h"
#include "core/study/sweep.h"
#include "support/testsupport.h"

namespace {

using Cells = std::vector<std::string>;

// Records and faults run in step: entry i of each describes record i. A fault does not drop its
// record, so a malformed line still has cells to compare. For example, 1,"2"x,3 reads as the cells
// 1, 2x and 3 together with a fault that names cell 2.
struct CsvCase {
    const char* name;
    std::string text;
    std::vector<Cells> records;
    std::vector<std::string> faults; // one per record, empty: well formed
};

TEST(SweepCsv, ReadsRecordsAndNamesTheirFaults) {
    // An unclosed quote takes in the rest of the text, line breaks included, so the two lines of
    // quote_never_closed come back as one record of two cells. Other faults stay with their
    // record: in text_after_closing_quote the following record, 4, is well formed.
    const CsvCase cases[] = {
        {"plain_lf", "a,b\n1,2\n", {{"a", "b"}, {"1", "2"}}, {"", ""}},
        {"crlf_and_no_final_end", "a,b\r\n1,2", {{"a", "b"}, {"1", "2"}}, {"", ""}},
        {"empty_cells_kept", ",\n,x,\n", {{"", ""}, {"", "x", ""}}, {"", ""}},
        {"blank_lines_are_no_records", "a\n\n\r\nb\n\n", {{"a"}, {"b"}}, {"", ""}},
        {"byte_order_mark_skipped", "\xEF\xBB\xBFpayload\n1\n", {{"payload"}, {"1"}}, {"", ""}},
        {"quoted_comma_quote_and_break",
         "\"a,b\",\"say \"\"hi\"\"\",\"two\r\nlines\"\n",
         {{"a,b", "say \"hi\"", "two\r\nlines"}},
         {""}},
        {"quoted_empty", "\"\",x\n", {{"", "x"}}, {""}},
        {"lone_cr_is_text", "a\rb,c\n", {{"a\rb", "c"}}, {""}},
        {"text_after_closing_quote",
         "1,\"2\"x,3\n4\n",
         {{"1", "2x", "3"}, {"4"}},
         {"cell 2 has text after its closing quote", ""}},
        {"quote_inside_bare_cell",
         "1,2\"3\n",
         {{"1", "2\"3"}},
         {"cell 2 has a quote but does not start with one"}},
        {"quote_never_closed",
         "1,\"2,3\n4,5\n",
         {{"1", "2,3\n4,5\n"}},
         {"cell 2 opens a quote that is never closed"}},
    };
    for (const CsvCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<CsvRecord> records = ReadCsvRecords(c.text);
        // Asserted rather than expected, because the loop below indexes the case's records and
        // faults by the reader's count and would run past their ends if the reader returned too
        // many.
        ASSERT_EQ(records.size(), c.records.size());
        for (std::size_t i = 0; i < records.size(); ++i) {
            EXPECT_EQ(records[i].cells, c.records[i]) << "record " << i;
            EXPECT_EQ(records[i].fault, c.faults[i]) << "record " << i;
        }
    }
}

TEST(SweepCsv, WritesWhatItReadsBack) {
    // One cell for each reason to quote: a comma, a quote, a line break of either form, a leading
    // space, a trailing tab or space. The plain word, the empty cell and the dash show what stays
    // bare.
    const Cells cells = {"plain",     "",      "a,b",     "say \"hi\"", "two\r\nlines",
                         "one\nline", " lead", "trail\t", "trail ",     "-"};
    const std::string line = CsvLine(cells);
    EXPECT_EQ(
        line,
        "plain,,\"a,b\",\"say \"\"hi\"\"\",\"two\r\nlines\",\"one\nline\",\" lead\",\"trail\t\",\"trail \",-\r\n");
    // The line holds two quoted line breaks besides its final one, yet must read back as one
    // record. The blanks at the ends of cells must survive as well, since the reader is compared
    // with the original cells exactly.
    const std::vector<CsvRecord> back = ReadCsvRecords(line);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].cells, cells);
    EXPECT_EQ(back[0].fault, "");
}

// Every flag a column may name means what it means on the command line.
TEST(SweepColumns, ApplyTheFlagAsTheCommandLineDoes) {
    // Walks the program's own table of settings, so a text setting added there is checked here
    // without a change to this test.
    for (const NamedSetting& setting : NamedSettings) {
        if (setting.kind == SettingKind::Switch)
            continue; // a cell of 1 or 0, not a flag's text
        const char* name = setting.name;
        SCOPED_TRACE(name);
        // 7.5x is no number, yet the arguments are accepted: at this stage the text is stored as
        // given, and a bad figure is refused later. Using such a text shows that neither path
        // parses or tidies it.
        const BatchArguments read = ReadBatchArguments({std::string("--") + name, "7.5x"});
        ASSERT_TRUE(std::holds_alternative<BatchRequest>(read));
        const BatchRequest& expected = std::get<BatchRequest>(read);
        // A fresh request for each name keeps an earlier setting from hiding a mistake: a value
        // stored in the wrong place differs from the expected request, where that place is still
        // at its default.
        BatchRequest applied;
        ASSERT_TRUE(ApplyRunSetting(applied, name, "7.5x"));
        EXPECT_EQ(applied.fields, expected.fields);
        // Whether a lift was given is kept beside the lift's text, so both paths have to agree on
        // it as well as on the text itself.
        EXPECT_EQ(applied.liftGiven, expected.liftGiven);
        EXPECT_EQ(std::vector<std::string>(
                      {applied.step, applied.ambient, applied.envelope, applied.altitude, applied.gas}),
                  std::vector<std::string>(
                      {expected.step, expected.ambient, expected.envelope, expected.altitude, expected.gas}));
    }
    BatchRequest request;
    // The function reports a name it does not take by returning false. Variable and design are
    // valid columns of a study but are not applied here: one holds a switch, the other names the
    // file the row starts from. Weight is not a column at all.
    for (const char* name : {"variable", "time-limit", "design", "weight", "sweep"})
        EXPECT_FALSE(ApplyRunSetting(request, name, "1")) << name;
}

// A dozen designs, one of every kind of ending. The heavy design at a 0.05 in
// element takes well over a second of solving, so the 0.1 s limit always
// stops it, and the others end in a few milliseconds even under the
// sanitizers.
const char* const StudyHeader =
    "payload,mouth,parachute,material,gores,station,seam,lift,step,variable,envelope,gas,design";
// StudyResults and EchoedInput are matched to this table by position, and tests pick rows by
// index: 2 is the variable profile and 14 the heavy design, which must stay last. Adding or moving
// a row means changing both tables, the indexes and the count of failed rows.
const char* const StudyRows[] = {
    "1800,0,0,0,12,6,0,20,,,,,",                   // reference: ok
    "600,1,0,1.5,12,12,0.5,67,,0,,,",              // ok
    "1800,0,0,0,12,6,0,,,1,,,",                    // variable, the calculator's figure: ok
    ",,,,,,,,,,,,reference-1800-lb.gorecraft",     // the example as its base: ok
    "1500,,,,,,,,,,,,reference-1800-lb.gorecraft", // the example, lighter: ok
    "abc,0,0,0,12,6,0,20,,,,,",                    // invalid field
    "1800,0,0,0,12,6,0,20,0,,,,",                  // invalid step
    "1800,0,0,0,12,6,0,20,,yes,,,",                // invalid switch
    "1800,0,0",                                    // invalid cell count
    "1800,0,0,0,12,6,0,\"20\"x,,,,,",              // broken quoting
    ",,,,,,,,,,,,no-such.gorecraft",               // a design file that is not there
    "1800,0,0,0,12,6,0,,,1,-600,,",                // refused temperature
    "1e400,1,0,1.5,12,12,0.5,67,,,,,",             // run error
    "100,40,0,1.5,12,12,0.5,20,,,,,",              // no convergence
    "1000,15,0,2.7,12,12,0.5,20,0.05,1,,,",        // stopped at the time limit
};

// Lines end in a bare LF here, while the results end in CRLF, so comparing the two also shows that
// the input's line ends are not carried over.
std::string studyText() {
    std::string text = std::string(StudyHeader) + "\n";
    for (const char* row : StudyRows)
        text += std::string(row) + "\n";
    return text;
}

// The folder is where the names in the design column are looked up, which lets the rows give a
// bare file name while the test runs in another directory. The time limit applies to each design's
// solve, not to the whole sweep.
SweepSettings studySettings(unsigned jobs) {
    SweepSettings settings;
    settings.jobs = jobs;
    settings.timeLimitSeconds = 0.1;
    settings.folder = GORECRAFT_EXAMPLES;
    return settings;
}

// Turns either ending of a sweep into one string. A refusal gets a prefix, so a test that expects
// a CSV fails with the refusal's message in view instead of an exception from the variant.
std::string sweepText(std::string_view csv, const SweepSettings& settings) {
    const SweepRun run = RunSweep(csv, settings);
    if (const auto* refused = std::get_if<SweepRefusal>(&run))
        return "refused: " + refused->message;
    return std::get<SweepResult>(run).csv;
}

// What each row of the study ends with, after its input cells.
const char* const StudyResults[] = {
    "ok,,90034.,9876.,50.16,0.,91.84,1072.64",
    "ok,,9297.,2173.,50.1,22.64,44.09,495.34",
    "ok,,103897.,10872.,48.3,0.,95.69,1133.77",
    "ok,,90034.,9876.,50.16,0.,91.84,1072.64",
    "ok,,75009.,8744.,50.15,0.,86.41,1009.33",
    "invalid,Payload Weight must be a positive number,,,,,,",
    "invalid,Step Size must be larger than zero.,,,,,,",
    "invalid,\"The variable cell must be 1, 0 or empty, not 'yes'.\",,,,,,",
    "invalid,The row has 3 cells where the header has 13.,,,,,,",
    "invalid,The row's cell 8 has text after its closing quote.,,,,,,",
    "invalid,no-such.gorecraft: No such file or directory,,,,,,",
    "invalid,Envelope Temperature must be above -459.7 deg F,,,,,,",
    "error,Run error 6: Overflow,,,,,,",
    "noconvergence,\"The search for the mouth angle settled at 0.00 degrees without closing the envelope: every "
    "further attempt would repeat the last one. The last attempt turned horizontal 108.65 inches from the axis, "
    "before reaching it. A heavier payload or a smaller mouth diameter usually lets such a design close; a lighter "
    "material or a lower specific lift can help as well.\",,,,,,",
    "stopped,The solve reached the time limit and was stopped.,,,,,,",
};

// The input cells as the results repeat them: as read, padded to the
// header's count.
const char* const EchoedInput[] = {
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    "1800,0,0,,,,,,,,,,",         // cut short: padded
    "1800,0,0,0,12,6,0,20x,,,,,", // the broken cell as it was read
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
};

// Begins with a comma because it is appended straight to the study's own header, and carries the
// CRLF that ends the joined line.
const char* const ResultHeader =
    ",outcome,message,volume_ft3,surface_area_ft2,mouth_angle_deg,envelope_weight_lb,"
    "max_half_gore_width_in,total_gore_length_in\r\n";

// Builds a whole result line from the echoed input, the outcome and the line end. A null in
// EchoedInput means the row is repeated just as it was written; the row 1800,0,0 instead comes
// back padded with empty cells to the header's 13.
std::string expectedRow(std::size_t k) {
    return std::string(EchoedInput[k] ? EchoedInput[k] : StudyRows[k]) + "," + StudyResults[k] + "\r\n";
}

// Rows appear in the order of the input, whichever thread finishes first, so one fixed text can be
// compared with a run at any number of jobs.
std::string expectedStudy() {
    std::string out = std::string(StudyHeader) + ResultHeader;
    for (std::size_t k = 0; k < std::size(StudyRows); ++k)
        out += expectedRow(k);
    return out;
}

TEST(Sweep, EveryOutcomeInItsRowTheSameAtOneAndEightJobs) {
    ScratchDirectory scratch; // a stray BALLOON.TXT would show here
    const std::string one = sweepText(studyText(), studySettings(1));
    EXPECT_EQ(one, expectedStudy());
    // Eight jobs finish the rows in an unpredictable order, yet the text must match byte for byte.
    // This also needs messages free of run-dependent values: the one for the time limit gives no
    // elapsed time.
    EXPECT_EQ(sweepText(studyText(), studySettings(8)), one);
    EXPECT_EQ(readFile("BALLOON.TXT"), "<missing>");
    EXPECT_EQ(readFile("BALLSTEP.TXT"), "<missing>");
}

// The six figures are the numbers of the first six summary lines of the
// BALLOON.TXT the same flags write, to the character.
TEST(Sweep, FiguresAreTheSummaryLinesOfBalloonTxt) {
    const std::string study = sweepText(studyText(), studySettings(2));
    const std::vector<CsvRecord> results = ReadCsvRecords(study);
    // The flags of the first three study rows, in the same order, so that design k belongs to
    // StudyRows[k]. The third leaves out the lift and gives the switch, as its row does.
    const std::vector<Cells> designs = {
        {"--payload", "1800", "--mouth", "0", "--parachute", "0", "--material", "0", "--gores", "12",
         "--station", "6", "--seam", "0", "--lift", "20"},
        {"--payload", "600", "--mouth", "1", "--parachute", "0", "--material", "1.5", "--gores", "12",
         "--station", "12", "--seam", "0.5", "--lift", "67"},
        {"--payload", "1800", "--mouth", "0", "--parachute", "0", "--material", "0", "--gores", "12",
         "--station", "6", "--seam", "0", "--variable"},
    };
    for (std::size_t k = 0; k < designs.size(); ++k) {
        SCOPED_TRACE(StudyRows[k]);
        // Either std::get throws if the flags are refused, which fails the test here rather than
        // letting it compare figures of a run that did not happen.
        const RunPreparation prepared = PrepareRun(std::get<BatchRequest>(ReadBatchArguments(designs[k])));
        const PreparedRun& run = std::get<PreparedRun>(prepared);
        // A new directory for each design, so the BALLOON.TXT read below can only come from this
        // pass of the loop.
        ScratchDirectory scratch;
        Calculation calc;
        RunHooks hooks;
        std::atomic<bool> stop{false};
        hooks.solver.stopRequested = &stop;
        ASSERT_EQ(RunCalculation(calc, run.fields, run.settings, hooks).status, RunStatus::Completed);
        // The summary follows the blank line after the gore table.
        const std::string balloon = readFile("BALLOON.TXT");
        // Skips the two line ends that close the gore table and its blank line, four characters in
        // all, which puts the position on the first summary line.
        std::size_t at = balloon.find("\r\n\r\n") + 4;
        Cells figures;
        for (int line = 0; line < 6; ++line) {
            const std::size_t eol = balloon.find("\r\n", at);
            const std::string text = balloon.substr(at, eol - at);
            // The figure lies between the equals sign and the next space. From Mouth Angle = 50.16
            // degrees this takes 50.16, and the unit is left behind. It stays text, since the
            // comparison is to the character.
            const std::size_t start = text.find(" = ") + 3;
            figures.push_back(text.substr(start, text.find(' ', start) - start));
            at = eol + 2;
        }
        // Record 0 is the header, so design k is in record k + 1. The 13 input cells come first,
        // which puts the outcome at index 13, the message at 14 and the six figures from 15 on.
        const Cells& row = results[k + 1].cells;
        EXPECT_EQ(row[13], "ok");
        EXPECT_EQ(Cells(row.begin() + 15, row.end()), figures);
    }
}

// Slices of a study, each with the header, join to the whole study; a last
// row beyond the file ends the slice at its last row.
TEST(Sweep, SlicesJoinToTheWholeStudy) {
    std::string quick = std::string(StudyHeader) + "\n";
    // The condition k + 1 < size drops the last of the 15 rows. Otherwise the heavy design would
    // spend its time limit again in each run that covers it.
    for (std::size_t k = 0; k + 1 < std::size(StudyRows); ++k) // all but the timed one
        quick += std::string(StudyRows[k]) + "\n";
    SweepSettings settings = studySettings(3);
    const std::string whole = sweepText(quick, settings);
    const std::string header = std::string(StudyHeader) + ResultHeader;
    ASSERT_EQ(whole.substr(0, header.size()), header);

    std::string joined = header;
    // Rows count from 1 and both ends belong to the slice: 5, 1, 7 and 1 rows make up the 14. The
    // last slice asks for rows up to 100 and must end quietly at row 14.
    for (auto [first, last] : {std::pair<std::size_t, std::size_t>{1, 5}, {6, 6}, {7, 13}, {14, 100}}) {
        settings.firstRow = first;
        settings.lastRow = last;
        const std::string slice = sweepText(quick, settings);
        ASSERT_EQ(slice.substr(0, header.size()), header) << first << "-" << last;
        // Each slice repeats the header, so it is cut off before joining; leaving it in would put
        // header lines among the rows.
        joined += slice.substr(header.size());
    }
    EXPECT_EQ(joined, whole);

    settings.firstRow = 2;
    settings.lastRow = 3;
    // Rows 2 to 3 of the study are indexes 1 and 2 of the table, because the settings count from 1
    // and the array from 0.
    EXPECT_EQ(sweepText(quick, settings), header + expectedRow(1) + expectedRow(2));
    settings.firstRow = 50;
    settings.lastRow = 60;
    // A slice that lies wholly beyond the study is no refusal: it gives the header and no rows.
    EXPECT_EQ(sweepText(quick, settings), header);
}

TEST(Sweep, RefusesAHeaderBeforeAnyRowRuns) {
    const struct {
        const char* name;
        const char* csv;
        const char* message;
    } cases[] = {
        {"unknown_column", "payload,weight\n1800,1\n",
         "unknown column 'weight' in the header; the columns are payload, mouth, parachute, material, gores, "
         "station, seam, lift, step, ambient, envelope, altitude, gas, variable, design"},
        {"flag_with_dashes", "--payload\n1800\n",
         "unknown column '--payload' in the header; the columns are "
         "payload, mouth, parachute, material, gores, station, seam, "
         "lift, step, ambient, envelope, altitude, gas, variable, design"},
        {"named_twice", "payload,mouth,payload\n1,2,3\n", "the header names the column 'payload' twice"},
        {"empty_file", "", "the file has no header line"},
        {"blank_lines_only", "\n\r\n", "the file has no header line"},
        {"broken_header", "payload,\"mouth\n1,2\n", "the header's cell 2 opens a quote that is never closed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int rowsRun = 0;
        SweepSettings settings;
        // Progress is reported as rows end, so a count still at zero shows that the header was
        // judged before any row was run.
        settings.progress = [&rowsRun](const SweepProgress&) { ++rowsRun; };
        const SweepRun run = RunSweep(c.csv, settings);
        ASSERT_TRUE(std::holds_alternative<SweepRefusal>(run));
        // The reader's fault text for a cell follows the words "the header's" here, while a row
        // with bad quoting reports the same kind of text after "The row's". A change to the
        // reader's wording therefore shows in both places.
        EXPECT_EQ(std::get<SweepRefusal>(run).message, c.message);
        EXPECT_EQ(rowsRun, 0);
    }
}

// A header alone is a study of no designs; a column that is no design flag
// is refused even then, and any subset of the flags will do.
TEST(Sweep, AnySubsetOfColumns) {
    SweepSettings settings;
    EXPECT_EQ(sweepText("gas\n", settings), std::string("gas") + ResultHeader);
    // The columns stand in another order than in the study, so cells must be matched by name. The
    // missing station column does not refuse the header; it leaves that field unset, and the row
    // alone ends as invalid. The 6 inches in the message are the step used when none is given.
    EXPECT_EQ(sweepText("gores,payload\n12,1800\n", settings),
              std::string("gores,payload") + ResultHeader +
                  "12,1800,invalid,Station Length cannot be less than the step length (6 inches).,,,,,,\r\n");
}

// A design file as a row's base means what --design means: ticking its
// unticked switch takes the calculator's figure, as ticking the box would, so
// the reference example ticked solves as the reference design ticked.
TEST(Sweep, ADesignTickedByItsRowTakesTheCalculatorsFigure) {
    // The ninth comma puts the 1 in the tenth column, variable. The same file without it,
    // StudyRows[3], solves at constant lift with a gore of 1072.64 in; ticked, it must give the
    // 1133.77 in of StudyRows[2].
    const std::string ticked = sweepText(std::string(StudyHeader) + "\n" + StudyRows[2] + "\n" +
                                             ",,,,,,,,,1,,,reference-1800-lb.gorecraft\n",
                                         studySettings(1));
    EXPECT_EQ(ticked, std::string(StudyHeader) + ResultHeader + expectedRow(2) +
                          ",,,,,,,,,1,,,reference-1800-lb.gorecraft," + StudyResults[2] + "\r\n");
}

TEST(Sweep, ProgressCountsEveryRowOnce) {
    std::vector<SweepProgress> seen;
    SweepSettings settings = studySettings(4);
    // The vector is filled without a lock although four jobs run, so the test depends on the sweep
    // calling the hook for one row at a time.
    settings.progress = [&seen](const SweepProgress& p) { seen.push_back(p); };
    const SweepRun run = RunSweep(studyText(), settings);
    const SweepResult& result = std::get<SweepResult>(run);
    ASSERT_EQ(seen.size(), std::size(StudyRows));
    // Done must rise by one with each call, 1 to 15, whatever the order in which the rows finish.
    // Total is the full count from the first call on.
    for (std::size_t k = 0; k < seen.size(); ++k) {
        EXPECT_EQ(seen[k].done, k + 1);
        EXPECT_EQ(seen[k].total, std::size(StudyRows));
    }
    // Rows 5 to 14 fail and rows 0 to 4 are ok. A design without convergence or stopped at its
    // limit counts as failed, just as an invalid row does.
    EXPECT_EQ(seen.back().failed, 10u);
    EXPECT_EQ(result.failed, 10u);
    EXPECT_EQ(result.rows, std::size(StudyRows));
    EXPECT_FALSE(result.interrupted);
}

TEST(Sweep, AnInterruptionStopsTheRestAndKeepsWhatEnded) {
    // Written from the progress hook here and from a second thread further down while the sweep
    // reads it, hence atomic.
    std::atomic<bool> interrupted{false};
    SweepSettings settings = studySettings(1);
    settings.interrupted = &interrupted;
    // Raised as the second row ends: one thread, so the third row onwards
    // never starts.
    settings.progress = [&interrupted](const SweepProgress& p) {
        if (p.done == 2)
            interrupted = true;
    };
    const SweepRun run = RunSweep(studyText(), settings);
    const SweepResult& result = std::get<SweepResult>(run);
    EXPECT_TRUE(result.interrupted);
    std::string expected = std::string(StudyHeader) + ResultHeader + expectedRow(0) + expectedRow(1);
    // Rows that would have been invalid, such as the one with abc, also report the interruption,
    // because they were not examined. Their input is still repeated and padded, so the result
    // keeps one line for each design.
    for (std::size_t k = 2; k < std::size(StudyRows); ++k)
        expected += std::string(EchoedInput[k] ? EchoedInput[k] : StudyRows[k]) +
                    ",stopped,The sweep was interrupted before this design ran.,,,,,,\r\n";
    EXPECT_EQ(result.csv, expected);

    // During a solve: the heavy design alone, interrupted from the start.
    const std::string heavy = std::string(StudyHeader) + "\n" + StudyRows[14] + "\n";
    // The settings still point at this flag, which the first half left raised. Without the reset
    // the heavy design would be reported as interrupted before it ran.
    interrupted = false;
    // Zero means no time limit, so the flag is what cuts this solve short; with the 0.1 s limit in
    // place the two endings could be confused.
    settings.timeLimitSeconds = 0;
    settings.progress = nullptr;
    // The 20 ms pause gives the solve time to begin, and the heavy design needs far longer than
    // that to finish. Raised too early, the flag would produce the other message, for a design
    // that had not started.
    std::thread raise([&interrupted] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        interrupted = true;
    });
    const SweepRun during = RunSweep(heavy, settings);
    // Joined before any check: the thread writes to a local of this test, and destroying a
    // std::thread that is still joinable ends the program.
    raise.join();
    EXPECT_EQ(std::get<SweepResult>(during).csv,
              std::string(StudyHeader) + ResultHeader + StudyRows[14] +
                  ",stopped,The sweep was interrupted during this design's solve.,,,,,,\r\n");
}

// A row whose crown height cycles under the variable profile ends by itself,
// without a time limit, and the rows on both sides still run.
TEST(Sweep, ACyclingCrownHeightEndsItsRowAlone) {
    ScratchDirectory scratch;
    // The cycling design stands between two rows that solve, so the comparison shows that its
    // ending neither stops the sweep nor shifts its neighbours. No row names a design file, so no
    // folder is set.
    const std::string study = std::string(StudyHeader) + "\n" + StudyRows[2] + "\n" +
                              "500,4,0,100,12,12,0,,,1,,,\n" + StudyRows[1] + "\n";
    SweepSettings settings;
    settings.jobs = 2;
    EXPECT_EQ(
        sweepText(study, settings),
        std::string(StudyHeader) + ResultHeader + expectedRow(2) +
            "500,4,0,100,12,12,0,,,1,,,,noconvergence,The search for the envelope's shape settled without "
            "closing: the crown height alternates between 0.00 and 530.50 inches. A lighter material or a "
            "heavier payload usually lets such a design settle.,,,,,,\r\n" +
            expectedRow(1));
    EXPECT_EQ(readFile("BALLOON.TXT"), "<missing>");
}

// A run that skips the files never reaches the file layer.
TEST(Sweep, ARunWithoutFilesTouchesNone) {
    Calculation calc;
    RunSettings settings;
    // Skipping the files is what lets many designs run side by side, as the two output files have
    // fixed names in the current directory.
    settings.WriteFiles = false;
    RunHooks hooks;
    std::atomic<bool> stop{false};
    hooks.solver.stopRequested = &stop;
    int calls = 0;
    // Each of these hooks counts its call and reports failure. A run that touched the file layer
    // would show in the count even if it then carried on.
    hooks.files.create = [&calls](const char*) {
        ++calls;
        return -1;
    };
    hooks.files.lstat = [&calls](const char*, struct stat*) {
        ++calls;
        return -1;
    };
    hooks.files.openFolder = [&calls] {
        ++calls;
        return -1;
    };
    const RunOutcome outcome = RunCalculation(calc, practicalFields(), settings, hooks);
    EXPECT_EQ(outcome.status, RunStatus::Completed);
    EXPECT_EQ(calls, 0);
    // A positive volume shows that the design was really solved, so the zero count above does not
    // come from a run that ended early.
    EXPECT_GT(calc.summary.EnvelopeVolume, 0);
}

TEST(SweepArguments, ReadAndChecked) {
    const struct {
        const char* name;
        std::vector<std::string> args;
        const char* problem; // nullptr: accepted
    } cases[] = {
        {"sweep_alone", {"--sweep", "s.csv"}, nullptr},
        {"every_option",
         {"--sweep=d/s.csv", "--jobs", "3", "--out", "r.csv", "--rows", "2-9", "--time-limit", "5"},
         nullptr},
        {"design_flag_with_sweep",
         {"--sweep", "s.csv", "--payload", "1800"},
         "--payload cannot be used with --sweep: a sweep takes each design from its row"},
        {"variable_with_sweep",
         {"--variable", "--sweep", "s.csv"},
         "--variable cannot be used with --sweep: a sweep takes each design from its row"},
        {"jobs_without_sweep", {"--payload", "1", "--jobs", "2"}, "--jobs is read only with --sweep"},
        {"rows_without_sweep", {"--rows", "1-2"}, "--rows is read only with --sweep"},
        {"sweep_needs_a_value", {"--sweep"}, "--sweep needs a value"},
        {"empty_file_name", {"--sweep", ""}, "--sweep needs the name of a CSV file"},
        {"zero_jobs", {"--sweep", "s.csv", "--jobs", "0"}, "--jobs needs a whole number from 1 to 1024"},
        {"too_many_jobs",
         {"--sweep", "s.csv", "--jobs", "1025"},
         "--jobs needs a whole number from 1 to 1024"},
        {"jobs_not_whole",
         {"--sweep", "s.csv", "--jobs", "2.5"},
         "--jobs needs a whole number from 1 to 1024"},
        {"jobs_signed", {"--sweep", "s.csv", "--jobs", "+2"}, "--jobs needs a whole number from 1 to 1024"},
        {"rows_backwards",
         {"--sweep", "s.csv", "--rows", "5-2"},
         "--rows needs FIRST-LAST, two whole numbers with 1 <= FIRST <= LAST"},
        {"rows_from_zero",
         {"--sweep", "s.csv", "--rows", "0-2"},
         "--rows needs FIRST-LAST, two whole numbers with 1 <= FIRST <= LAST"},
        {"rows_one_number",
         {"--sweep", "s.csv", "--rows", "4"},
         "--rows needs FIRST-LAST, two whole numbers with 1 <= FIRST <= LAST"},
        {"time_limit_zero",
         {"--sweep", "s.csv", "--time-limit", "0"},
         "--time-limit needs a positive number of seconds"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const BatchArguments read = ReadBatchArguments(c.args);
        std::string problem;
        // A problem can surface at either of two stages: while the arguments are read, or while
        // the sweep is prepared from them. Both are gathered into one string, so the table need
        // not say which stage refuses a case.
        if (const auto* usage = std::get_if<BatchUsageError>(&read)) {
            problem = usage->problem;
        } else {
            ASSERT_TRUE(std::holds_alternative<SweepRequest>(read));
            const auto prepared = PrepareSweep(std::get<SweepRequest>(read));
            if (const auto* usage = std::get_if<RunRequestError>(&prepared))
                problem = usage->problem;
        }
        // An accepted case leaves the problem empty, which is what a null in the table is compared
        // as.
        EXPECT_EQ(problem, c.problem ? c.problem : "");
    }

    // The same arguments as the case every_option, now checked for where each value ends up. The
    // folder d comes from the path of the CSV, so design files are looked up beside it, while the
    // output name r.csv stays as given.
    const auto plan = std::get<SweepPlan>(PrepareSweep(std::get<SweepRequest>(ReadBatchArguments(
        {"--sweep=d/s.csv", "--jobs", "3", "--out", "r.csv", "--rows", "2-9", "--time-limit", "5"}))));
    EXPECT_EQ(plan.csvPath, "d/s.csv");
    EXPECT_EQ(plan.settings.folder, "d");
    EXPECT_EQ(plan.outPath, "r.csv");
    EXPECT_EQ(plan.settings.jobs, 3u);
    EXPECT_EQ(plan.settings.firstRow, 2u);
    EXPECT_EQ(plan.settings.lastRow, 9u);
    EXPECT_EQ(plan.settings.timeLimitSeconds, 5);
    // Built directly, with each option left empty, to see the defaults. The number of jobs gets a
    // lower bound instead of a fixed value, and a CSV without a directory in its name gives an
    // empty folder.
    const auto defaults = std::get<SweepPlan>(PrepareSweep(SweepRequest{"s.csv", {}, {}, {}, {}}));
    EXPECT_GE(defaults.settings.jobs, 1u);
    EXPECT_EQ(defaults.settings.folder, "");
    EXPECT_FALSE(defaults.outPath);
}

TEST(SweepProgressLine, CountsAndTimeLeft) {
    // The time left is the average per finished design times the designs still to come: 0.8 s / 37
    // x 163 is about 3.5 s, shown as 4.
    EXPECT_EQ(SweepProgressText({37, 2, 200, 0.8}), "37/200 designs, 2 failed, about 4 s left");
    // With no design finished there is no average to work from, so the estimate is left out
    // instead of dividing by zero.
    EXPECT_EQ(SweepProgressText({0, 0, 200, 0}), "0/200 designs, 0 failed");
    // 3 s / 10 x 990 is 297 s, or 4.95 minutes: longer waits are given in minutes, here rounded to
    // 5.
    EXPECT_EQ(SweepProgressText({10, 0, 1000, 3}), "10/1000 designs, 0 failed, about 5 min left");
    EXPECT_EQ(SweepProgressText({200, 3, 200, 9}), "200/200 designs, 3 failed");
}

} // namespace
