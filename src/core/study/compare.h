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

    bool completed() const { return status == RunStatus::Completed; }
};

// Solves one design as the Calculate command (a run's inputs) or the batch
// command (a design file) would, with the files left alone. Setting `stop`
// ends the solve as the Stop button ends a run.
CompareResult SolveForComparison(const CompareDesign& design, const std::atomic<bool>& stop);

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

// The change in the row's shown pattern and unit, the per cent to two
// decimals: "+1,234. cubic feet (+5.2%)", "-4 (-33.33%)", "+10. feet" (the
// current figure was 0); a change that rounds to nothing has no sign:
// "0. pounds (0%)".
std::string DifferenceText(const SummaryRow& row, const FigureDifference& difference);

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
