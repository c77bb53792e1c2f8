/*
 * Solves each design as a run of its own and turns the endings into a table of figures set against
 * the first design. SolveComparison spreads the designs over threads, and SolveForComparison
 * brings a design file or a window's run to the same inputs and maps the run's outcome to a
 * CompareResult. BuildCompareTable relies on rows being filled only for completed designs. The
 * solves share the caller's stop flag, which they only read, and each writes its own slot of the
 * results. RecentRuns separately keeps the inputs of the latest runs.
 */
#include "core/study/compare.h"

#include <cmath>
#include <system_error>
#include <thread>

#include "core/base/csv.h"
#include "core/base/runerror.h"
#include "core/study/runrequest.h"

namespace {

// One design's own stop flag: a run clears the flag it is given when it
// starts, so the shared one is only read, and copied into this one at every
// pause of the solve.
struct DesignWatch {
    const std::atomic<bool>* shared = nullptr;
    std::atomic<bool> stop{false};
};

// Passes the stop on in one direction only: it sets the design's own flag and never clears it.
// Relaxed order is enough, as the flag guards no other data.
void watchDesign(void* context) {
    auto* watch = static_cast<DesignWatch*>(context);
    if (watch->shared->load(std::memory_order_relaxed))
        watch->stop.store(true, std::memory_order_relaxed);
}

CompareResult ended(CompareResult result, RunStatus status, std::string outcome) {
    result.status = status;
    result.outcome = std::move(outcome);
    return result;
}

} // namespace

// Solves nothing and takes the status for granted, so `calc` must come from a completed run.
// fromFile stays false, which makes LegendName add the entries.
CompareResult ComparedRun(std::string name, const Calculation& calc) {
    CompareResult result;
    result.name = std::move(name);
    result.calc = calc;
    result.rows = SummaryRows(result.calc.inputs, result.calc.summary);
    return ended(std::move(result), RunStatus::Completed, "Completed");
}

CompareResult SolveForComparison(const CompareDesign& design, const std::atomic<bool>& stop) {
    CompareResult result;
    result.name = design.name;
    result.fromFile = std::holds_alternative<DesignFile>(design.source);
    RunInputs run;
    if (const auto* file = std::get_if<DesignFile>(&design.source)) {
        // A design file means what it means to the batch command.
        const RunPreparation prepared = PrepareRun(RequestFromDesign(*file));
        if (const auto* refused = std::get_if<RunRejection>(&prepared))
            return ended(std::move(result), RunStatus::Rejected, InvalidEntryLine(refused->message));
        if (const auto* usage = std::get_if<RunRequestError>(&prepared))
            return ended(std::move(result), RunStatus::Rejected, InvalidEntryLine(usage->problem));
        if (const auto* error = std::get_if<RunError>(&prepared))
            return ended(std::move(result), RunStatus::Failed, RunErrorLine(*error));
        // PrepareRun returns one of four kinds and the other three have returned above, so this
        // get finds its alternative.
        const PreparedRun& batch = std::get<PreparedRun>(prepared);
        run.fields = batch.fields;
        run.settings = batch.settings;
    } else {
        run = std::get<RunInputs>(design.source);
    }
    // Set after both branches, so it overrides whatever the settings of a captured run held.
    run.settings.WriteFiles = false;

    DesignWatch watch;
    watch.shared = &stop;
    // Also right before the solve, after the run has cleared its flag: a stop
    // asked for earlier still counts.
    const RunHooks hooks = WatchedRunHooks(watchDesign, watchDesign, &watch, &watch.stop);

    const RunOutcome outcome = RunCalculation(result.calc, run.fields, run.settings, hooks);
    // The status decides which detail of the outcome is read: the rejection, the frozen search or
    // the error. That detail must then be present.
    switch (outcome.status) {
    case RunStatus::Completed:
        // Every other ending leaves the rows empty, which BuildCompareTable shows as blank cells.
        result.rows = SummaryRows(result.calc.inputs, result.calc.summary);
        return ended(std::move(result), RunStatus::Completed, "Completed");
    case RunStatus::Rejected:
        return ended(std::move(result), RunStatus::Rejected, InvalidEntryLine(outcome.rejection->message));
    case RunStatus::NoConvergence:
        return ended(std::move(result), RunStatus::NoConvergence,
                     "No Convergence: " + NoConvergenceLine(*outcome.noConvergence));
    case RunStatus::Failed: break;
    }
    // A stop arrives as a run error with its own number, so it stays Failed and is told apart by
    // the `stopped` flag.
    if (outcome.error->number() == runerror::Stop) {
        result.stopped = true;
        return ended(std::move(result), RunStatus::Failed, "Stopped before its solve ended.");
    }
    return ended(std::move(result), RunStatus::Failed, RunErrorLine(*outcome.error));
}

std::vector<CompareResult> SolveComparison(const std::vector<CompareDesign>& designs,
                                           const std::atomic<bool>& stop) {
    // Sized before the first thread starts: the threads write to their slots by index, and a
    // vector growing meanwhile would move them.
    std::vector<CompareResult> results(designs.size());
    std::vector<std::thread> threads;
    std::size_t next = 1; // the first design runs on the calling thread
    for (; next < designs.size(); ++next) {
        try {
            // `k` is a copy because `next` goes on changing while the thread runs.
            threads.emplace_back([&, k = next] { results[k] = SolveForComparison(designs[k], stop); });
        } catch (const std::system_error&) {
            break; // no thread to be had: the rest run here, one after another
        }
    }
    // `next` is now the first index without a thread. With four designs and a failed start for
    // index 3, this thread solves 0 and 3.
    for (std::size_t k = 0; k < designs.size(); ++k)
        if (k == 0 || k >= next)
            results[k] = SolveForComparison(designs[k], stop);
    // The threads refer to `results` and to the caller's arguments, so they must end before the
    // return.
    for (std::thread& thread : threads)
        thread.join();
    return results;
}

// For 900 against a current 1000 the change is -100 and the per cent -10.
std::optional<FigureDifference> Difference(double value, double current) {
    FigureDifference d;
    d.change = value - current;
    if (!std::isfinite(d.change))
        return std::nullopt;
    // With a current figure of 0 the per cent stays empty and the change stands alone.
    if (current != 0) {
        const double percent = d.change / current * 100;
        // A finite change can still overflow here: 1e300 over a current 1e-10 would be 1e310
        // before the factor of 100.
        if (!std::isfinite(percent))
            return std::nullopt;
        d.percent = percent;
    }
    return d;
}

namespace {

// The sign in front of a figure's text, none for one that rounds to zero.
std::string signedText(double value, const std::string& magnitude) {
    // Judged on the rounded text, not the value: -0.004 written as "0" gets no minus. `magnitude`
    // must be made from the absolute value, or a negative one would carry two signs.
    if (magnitude.find_first_not_of("0.,") == std::string::npos)
        return magnitude;
    return (value < 0 ? "-" : "+") + magnitude;
}

} // namespace

std::optional<FigureDifference> Difference(const SummaryRow& row, const SummaryRow& current,
                                           DrawingUnit unit) {
    return Difference(DrawingValue(row, unit), DrawingValue(current, unit));
}

// `d` must come from the same row and unit, since the change does not record its own.
std::string DifferenceText(const SummaryRow& row, const FigureDifference& d, DrawingUnit unit) {
    std::string out =
        signedText(d.change, DrawingNumber(row, std::fabs(d.change), unit)) + DrawingUnitName(row, unit);
    if (d.percent)
        out +=
            " (" + signedText(*d.percent, WindowFigure(FigurePattern::UpTo2, std::fabs(*d.percent))) + "%)";
    return out;
}

std::string LegendName(const CompareResult& result, DrawingUnit unit) {
    if (result.fromFile || !result.completed())
        return result.name;
    return result.name + ", " + EntriesName(result.calc.inputs, unit);
}

CompareTable BuildCompareTable(const std::vector<CompareResult>& results, DrawingUnit unit) {
    CompareTable table;
    // Without a completed first design there is nothing to subtract, so no difference columns are
    // made. With one, three designs give five columns.
    const bool reference = !results.empty() && results.front().completed();
    for (std::size_t k = 0; k < results.size(); ++k) {
        table.columns.push_back({results[k].name, k, false});
        if (k > 0 && reference)
            table.columns.push_back({"vs current", k, true});
    }
    // The labels do not depend on the figures.
    table.labels.emplace_back("Outcome");
    const std::vector<SummaryRow> labels = SummaryRows(DesignInputs{}, Summary{});
    for (const SummaryRow& row : labels)
        table.labels.emplace_back(row.label);
    table.cells.assign(table.labels.size(), std::vector<std::string>(table.columns.size()));
    for (std::size_t c = 0; c < table.columns.size(); ++c) {
        const CompareTable::Column& column = table.columns[c];
        const CompareResult& result = results[column.design];
        if (!column.difference)
            table.cells[0][c] = result.outcome;
        // Row 0 of the cells is the outcome, so summary row r goes to r + 1.
        for (std::size_t r = 0; r < result.rows.size() && r + 1 < table.labels.size(); ++r) {
            std::string& cell = table.cells[r + 1][c];
            if (!column.difference) {
                cell = DrawingFigure(result.rows[r], unit);
                continue;
            }
            // Difference columns exist only when the first design completed, so its rows are
            // filled. Rows are paired by index, which needs the same row order in every design.
            const SummaryRow& current = results.front().rows[r];
            const std::optional<FigureDifference> d = Difference(result.rows[r], current, unit);
            cell = d ? DifferenceText(result.rows[r], *d, unit) : "too large to show";
        }
    }
    return table;
}

std::string CompareTableText(const CompareTable& table) {
    std::vector<std::string> headings{""};
    for (const CompareTable::Column& column : table.columns)
        headings.push_back(column.heading);
    std::string out = TabSeparatedLine(headings);
    for (std::size_t r = 0; r < table.labels.size(); ++r) {
        std::vector<std::string> cells{table.labels[r]};
        cells.insert(cells.end(), table.cells[r].begin(), table.cells[r].end());
        out += TabSeparatedLine(cells);
    }
    return out;
}

std::string RecentRun::name() const { return "Run " + std::to_string(number); }

std::string RecentRun::label() const {
    const char* ended = "failed";
    // Tested before the status, because a stopped run also has the status Failed.
    if (stopped)
        ended = "stopped";
    else if (status == RunStatus::Completed)
        ended = "completed";
    else if (status == RunStatus::Rejected)
        ended = "refused";
    else if (status == RunStatus::NoConvergence)
        ended = "no convergence";
    const FieldTexts& f = inputs.fields;
    return name() + ": " + f[static_cast<std::size_t>(Field::Weight)] + " lb, " +
           f[static_cast<std::size_t>(Field::MouthDiam)] + " ft mouth, " +
           f[static_cast<std::size_t>(Field::NumGores)] + " gores (" + ended + ")";
}

void RecentRuns::add(const RunInputs& inputs, const RunOutcome& outcome) {
    RecentRun run;
    // Numbers come from a running count, not the list's size, so they are not reused: after seven
    // runs the list holds 7, 6, 5, 4 and 3.
    run.number = ++count_;
    run.inputs = inputs;
    run.status = outcome.status;
    run.stopped =
        outcome.status == RunStatus::Failed && outcome.error && outcome.error->number() == runerror::Stop;
    runs_.insert(runs_.begin(), std::move(run));
    if (runs_.size() > Kept)
        runs_.pop_back();
}
