// Comparing designs: each design's figures are those its own run gives, every
// way a run ends is listed, the stop reaches every design, and the
// differences to the current design read as the table shows them.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>
#include <vector>

#include "core/base/runerror.h"
#include "core/base/units.h"
#include "core/study/compare.h"
#include "support/testsupport.h"

namespace {

const FieldTexts ReferenceFields = {"1800", "0", "0", "0", "12", "6", "0", "20"};

DesignFile designOf(const FieldTexts& fields) {
    DesignFile design;
    design.fields = fields;
    return design;
}

RunInputs runOf(const FieldTexts& fields) { return {fields, RunSettings{}}; }

// The two ways a design comes in, a file and a run's inputs, each solved beside
// the other: the figures are those of the design's own run, to the bit, and
// neither writes BALLOON.TXT or BALLSTEP.TXT.
TEST(Compare, FiguresOfTwoDesignsAreThoseOfTheirOwnRuns) {
    const Calculation& design = practical();
    const Calculation reference = solvedCalculation(ReferenceFields);
    ScratchDirectory scratch;
    const std::atomic<bool> stop{false};
    const std::vector<CompareResult> results = SolveComparison(
        {{"practical.gorecraft", designOf(practicalFields())}, {"Run 1", runOf(ReferenceFields)}}, stop);
    ASSERT_EQ(results.size(), 2u);
    const Calculation* own[] = {&design, &reference};
    for (std::size_t k = 0; k < 2; ++k) {
        SCOPED_TRACE(results[k].name);
        ASSERT_TRUE(results[k].completed()) << results[k].outcome;
        EXPECT_EQ(results[k].outcome, "Completed");
        const std::vector<SummaryRow> expected = SummaryRows(own[k]->inputs, own[k]->summary);
        ASSERT_EQ(results[k].rows.size(), expected.size());
        for (std::size_t r = 0; r < expected.size(); ++r) {
            EXPECT_STREQ(results[k].rows[r].label, expected[r].label);
            EXPECT_EQ(results[k].rows[r].value, expected[r].value) << expected[r].label;
            EXPECT_EQ(results[k].rows[r].ShownText(), expected[r].ShownText());
        }
    }
    EXPECT_EQ(results[0].name, "practical.gorecraft");
    EXPECT_EQ(results[1].name, "Run 1");
    EXPECT_EQ(readFile("BALLOON.TXT"), "<missing>");
    EXPECT_EQ(readFile("BALLSTEP.TXT"), "<missing>");

    // The reference against the practical design, as the table sets it out.
    const SummaryRow& volume = results[1].rows[0];
    const SummaryRow& current = results[0].rows[0];
    const std::optional<FigureDifference> d = Difference(volume.value, current.value);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->change, reference.summary.EnvelopeVolume - design.summary.EnvelopeVolume);
    ASSERT_TRUE(d->percent);
    EXPECT_EQ(*d->percent, d->change / design.summary.EnvelopeVolume * 100);
}

struct OutcomeCase {
    const char* name;
    CompareDesign design;
    RunStatus status;
    std::string outcomeStart;
};

TEST(Compare, ListsEveryWayARunEnds) {
    DesignFile coldFile = designOf(practicalFields());
    coldFile.variableLift = true;
    coldFile.ambientTempText = "-500";
    DesignFile stepFile = designOf(practicalFields());
    stepFile.stepLength = -1; // a step the options dialog would refuse
    FieldTexts typo = practicalFields();
    typo[4] = "none"; // the gore count
    FieldTexts huge = practicalFields();
    huge[0] = "1e400";
    const OutcomeCase cases[] = {
        {"refused_field", {"typo", runOf(typo)}, RunStatus::Rejected, "Invalid Entry: "},
        {"refused_file_temperature", {"cold", coldFile}, RunStatus::Rejected, "Invalid Entry: "},
        {"refused_file_step",
         {"step", stepFile},
         RunStatus::Rejected,
         "Invalid Entry: Step Size must be larger than zero."},
        {"run_error", {"huge", runOf(huge)}, RunStatus::Failed, "Run error 6: Overflow"},
        {"frozen_search",
         {"frozen", designOf({"100", "40", "0", "0", "4", "6", "0", "20"})},
         RunStatus::NoConvergence,
         "No Convergence: The search for the mouth angle settled at "},
    };
    ScratchDirectory scratch;
    const std::atomic<bool> stop{false};
    for (const OutcomeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CompareResult result = SolveForComparison(c.design, stop);
        EXPECT_EQ(result.status, c.status);
        EXPECT_FALSE(result.stopped);
        EXPECT_EQ(result.outcome.substr(0, c.outcomeStart.size()), c.outcomeStart) << result.outcome;
        EXPECT_EQ(result.outcome.find('\n'), std::string::npos);
        EXPECT_TRUE(result.rows.empty());
    }
    // The refusal is the run's own message, which names the field.
    Calculation calc;
    RunSettings settings;
    settings.WriteFiles = false;
    const RunOutcome own = RunCalculation(calc, typo, settings, RunHooks{});
    ASSERT_EQ(own.status, RunStatus::Rejected);
    EXPECT_EQ(SolveForComparison({"typo", runOf(typo)}, stop).outcome,
              "Invalid Entry: Number of Gores must be a positive number");
    EXPECT_EQ(readFile("BALLOON.TXT"), "<missing>");
}

// A run clears the stop flag it is handed when it starts, so a stop asked for
// before a design's run begins must still end it, on every thread.
TEST(Compare, AStopAskedForEarlyEndsEveryDesign) {
    const std::atomic<bool> stop{true};
    const std::vector<CompareResult> results = SolveComparison(
        {{"a", runOf(practicalFields())}, {"b", designOf(ReferenceFields)}, {"c", runOf(ReferenceFields)}},
        stop);
    ASSERT_EQ(results.size(), 3u);
    for (const CompareResult& result : results) {
        SCOPED_TRACE(result.name);
        EXPECT_EQ(result.status, RunStatus::Failed);
        EXPECT_TRUE(result.stopped);
        EXPECT_EQ(result.outcome, "Stopped before its solve ended.");
    }
}

TEST(Compare, DifferencesReadAsTheTableShowsThem) {
    auto row = [](FigurePattern shown, const char* unit) {
        return SummaryRow{"Figure", "figure", 0, unit, shown, shown, SummaryLength::None, 0, {}};
    };
    struct Case {
        const char* name;
        SummaryRow row;
        double value, current;
        const char* text;
    };
    const Case cases[] = {
        {"larger", row(FigurePattern::UpTo2, " pounds"), 110, 100, "+10 pounds (+10%)"},
        {"smaller_count", row(FigurePattern::Plain, ""), 8, 12, "-4 (-33.33%)"},
        {"grouped", row(FigurePattern::Grouped, " cubic feet"), 98765.4, 100000,
         "-1,235 cubic feet (-1.23%)"},
        {"from_zero_no_percent", row(FigurePattern::UpTo2, " feet"), 10, 0, "+10 feet"},
        {"same", row(FigurePattern::UpTo2, " pounds"), 2.5, 2.5, "0 pounds (0%)"},
        {"rounds_to_nothing", row(FigurePattern::UpTo2, " degrees"), 30.001, 30, "0 degrees (0%)"},
        {"below_zero_rounds_to_nothing", row(FigurePattern::Whole, " square feet"), 99.9, 100,
         "0 square feet (-0.1%)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<FigureDifference> d = Difference(c.value, c.current);
        ASSERT_TRUE(d);
        EXPECT_EQ(DifferenceText(c.row, *d), c.text);
    }
    // Beyond a double: no figure rather than an infinite one.
    EXPECT_FALSE(Difference(1.5e308, -1.5e308));
    EXPECT_FALSE(Difference(1e300, 1e-300));
}

// In centimetres a row's metric figures are compared, lengths in cm with two
// decimals, whole numbers without their point and powers raised in inches.
TEST(Compare, DifferencesInTheDrawingUnit) {
    DesignInputs in{};
    in.MaterialWeight = 1.9 / OzPerYd2PerLbPerIn2;
    Summary a{}, b{};
    a.EnvelopeVolume = 10000; // ft3: 283.168... m3
    b.EnvelopeVolume = 9000;
    a.MaxHalfGoreWidthWithSeams = 41; // in
    b.MaxHalfGoreWidthWithSeams = 40;
    const std::vector<SummaryRow> rows = SummaryRows(in, a), current = SummaryRows(in, b);
    struct Case {
        const char* name;
        std::size_t row;
        DrawingUnit unit;
        const char* text;
    };
    const Case cases[] = {
        {"volume_in_feet", 0, DrawingUnit::Inches, "+1,000 cubic feet (+11.11%)"},
        // 1000 ft3 * 1728 * 0.0254^3 = 28.3168 m3.
        {"volume_in_metres", 0, DrawingUnit::Centimetres, "+28 m\u00b3 (+11.11%)"},
        {"width_in_inches", 4, DrawingUnit::Inches, "+1.00 in (+2.5%)"},
        {"width_in_centimetres", 4, DrawingUnit::Centimetres, "+2.54 cm (+2.5%)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<FigureDifference> d = Difference(rows[c.row], current[c.row], c.unit);
        ASSERT_TRUE(d);
        EXPECT_EQ(DifferenceText(rows[c.row], *d, c.unit), c.text);
    }
    // The material weight's unit with its power raised.
    const std::optional<FigureDifference> same = Difference(rows[9], current[9], DrawingUnit::Inches);
    ASSERT_TRUE(same);
    EXPECT_EQ(DifferenceText(rows[9], *same), "0 oz/yd\u00b2 (0%)");
}

// The legend names a file by its name and any other design by its name and
// entries; the table's text is a heading row and a row per label, tab-separated,
// the current design's differences left out.
TEST(Compare, LegendNamesAndTheTableAsText) {
    CompareResult file = ComparedRun("wind.gorecraft", practical());
    file.fromFile = true;
    const CompareResult run = ComparedRun("Run 2", practical());
    CompareResult refused;
    refused.name = "Run 3";
    refused.outcome = "Invalid Entry: Number of Gores must be a positive number";
    EXPECT_EQ(LegendName(file, DrawingUnit::Inches), "wind.gorecraft");
    EXPECT_EQ(LegendName(run, DrawingUnit::Inches), "Run 2, 1000 lb, 15 ft, 12 gores");
    EXPECT_EQ(LegendName(run, DrawingUnit::Centimetres), "Run 2, 453.59 kg, 4.57 m, 12 gores");
    EXPECT_EQ(LegendName(refused, DrawingUnit::Inches), "Run 3");

    const CompareTable table = BuildCompareTable({run, file, refused}, DrawingUnit::Inches);
    ASSERT_EQ(table.columns.size(), 5u);
    EXPECT_TRUE(table.columns[2].difference);
    EXPECT_EQ(table.columns[2].design, 1u);
    const std::string text = CompareTableText(table);
    const std::size_t first = text.find('\n');
    EXPECT_EQ(text.substr(0, first), "\tRun 2\twind.gorecraft\tvs current\tRun 3\tvs current");
    EXPECT_NE(text.find("\nOutcome\tCompleted\tCompleted\t\tInvalid Entry: Number of Gores must be a "
                        "positive number\t\n"),
              std::string::npos);
    EXPECT_NE(text.find("\nNumber of Gores\t12\t12\t0 (0%)\t\t\n"), std::string::npos);
    EXPECT_EQ(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')), table.labels.size() + 1);
}

TEST(Compare, RecentRunsKeepTheNewestFew) {
    RecentRuns recent;
    RunOutcome completed;
    completed.status = RunStatus::Completed;
    RunOutcome stopped;
    stopped.status = RunStatus::Failed;
    stopped.error = RunError(runerror::Stop, "Stop");
    for (int k = 1; k <= 7; ++k) {
        FieldTexts fields = practicalFields();
        fields[0] = std::to_string(100 * k);
        recent.add(runOf(fields), k == 7 ? stopped : completed);
    }
    ASSERT_EQ(recent.runs().size(), RecentRuns::Kept);
    EXPECT_EQ(recent.runs().front().label(), "Run 7: 700 lb, 15 ft mouth, 12 gores (stopped)");
    EXPECT_EQ(recent.runs()[1].label(), "Run 6: 600 lb, 15 ft mouth, 12 gores (completed)");
    EXPECT_EQ(recent.runs().back().name(), "Run 3");
    EXPECT_EQ(recent.runs().back().inputs.fields[0], "300");
}

} // namespace
