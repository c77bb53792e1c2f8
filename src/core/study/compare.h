#pragma once

// Comparing designs: each one solved as a run of its own that writes no
// file, its summary figures set beside those of the current design.

#include <atomic>
#include <cstddef>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/design/calculation.h"
#include "core/design/summaryrow.h"
#include "core/drawing/drawingfigures.h"
#include "core/files/designfile.h"

// The inputs of one run as the main window starts it: the eight texts and
// the settings taken at its start.
struct RunInputs {
    FieldTexts fields{};
    RunSettings settings;
};

// A design to compare: a design file as read, or the inputs of a run.
struct CompareDesign {
    std::string name; // the column's heading: "wind.gorecraft", "Run 2", "Current design"
    std::variant<DesignFile, RunInputs> source;
};

struct CompareResult {
    std::string name;
    RunStatus status = RunStatus::Failed;
    bool stopped = false; // Failed: the stop ended the solve
    // How the run ended, on one line: "Completed", the refusal's message,
    // "Run error 6: Overflow", the frozen search, or the stop.
    std::string outcome;
    Calculation calc;             // Completed: the solved design, for its profile
    std::vector<SummaryRow> rows; // Completed: its figures, in the summary's order
    bool fromFile = false;        // a design file, named by it

    bool completed() const { return status == RunStatus::Completed; }
};

// Solves one design as the Calculate command (a run's inputs) or the batch
// command (a design file) would, with the files left alone. Setting `stop`
// ends the solve as the Stop button ends a run.
CompareResult SolveForComparison(const CompareDesign& design, const std::atomic<bool>& stop);

// A completed run of the main window as a solve of its inputs would give it.
CompareResult ComparedRun(std::string name, const Calculation& calc);

// Every design on a thread of its own; the results in the order given.
std::vector<CompareResult> SolveComparison(const std::vector<CompareDesign>& designs,
                                           const std::atomic<bool>& stop);

// A figure less the same figure of the current design, in the row's unit,
// and that as a per cent of the current figure where it is not zero.
struct FigureDifference {
    double change = 0;
    std::optional<double> percent;
};

// Nothing where the change or the per cent is beyond a double.
std::optional<FigureDifference> Difference(double value, double current);

// The difference of two designs' figures of a row in the drawing unit, as
// DrawingValue gives them.
std::optional<FigureDifference> Difference(const SummaryRow& row, const SummaryRow& current,
                                           DrawingUnit unit);

// The change as the compare window writes it, as DrawingFigure writes the
// row in the unit, the per cent to two decimals: "+1,234 cubic feet
// (+5.2%)", "-4 (-33.33%)", "+10 feet" (the current figure was 0), "+2.54 cm";
// a change that rounds to nothing has no sign: "0 pounds (0%)".
std::string DifferenceText(const SummaryRow& row, const FigureDifference& difference,
                           DrawingUnit unit = DrawingUnit::Inches);

// A design as the legend names it: a file by its name, any other by its
// name and its entries in the unit once solved ("Run 2, 900 lb, 15 ft,
// 16 gores").
std::string LegendName(const CompareResult& result, DrawingUnit unit);

// The comparison as the window's table shows it and the clipboard takes it:
// a column per design, and after each but the current design (the first)
// its difference to the current design where the current design completed;
// a row for the outcome, then one per summary row, figures as DrawingFigure
// writes them in the unit.
struct CompareTable {
    struct Column {
        std::string heading;     // the design's name, or "vs current"
        std::size_t design = 0;  // index into the results
        bool difference = false; // the design less the current design
    };
    std::vector<Column> columns;
    std::vector<std::string> labels;             // "Outcome", then the summary rows' labels
    std::vector<std::vector<std::string>> cells; // a row per label, a cell per column
};
CompareTable BuildCompareTable(const std::vector<CompareResult>& results, DrawingUnit unit);

// The table as tab-separated text: the headings after an empty cell, then
// each label with its cells.
std::string CompareTableText(const CompareTable& table);

// The last few runs of the main window since the program started, newest
// first, whatever their outcome: each can be set beside the current design.
struct RecentRun {
    int number = 0; // counted from 1 since the program started
    RunInputs inputs;
    RunStatus status = RunStatus::Failed;
    bool stopped = false;

    std::string name() const; // "Run 3"
    // "Run 3: 1000 lb, 15 ft mouth, 12 gores (completed)", the fields as typed.
    std::string label() const;
};

class RecentRuns {
public:
    static constexpr std::size_t Kept = 5;

    void add(const RunInputs& inputs, const RunOutcome& outcome);
    const std::vector<RecentRun>& runs() const { return runs_; }

private:
    std::vector<RecentRun> runs_;
    int count_ = 0;
};
