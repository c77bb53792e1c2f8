/*
 * Runs a CSV of balloon designs, one design per row, and gives back the same rows with their
 * outcome and figures added. PrepareSweep turns the command's texts into a SweepPlan whose
 * settings RunSweep takes with the CSV text. RunSweep checks the header first, then lets several
 * threads draw row numbers from one shared counter; each row passes through guardedRow and
 * solveRow, which build a RunRequest, prepare it and solve it. Each result goes into its row's own
 * slot, so the output keeps the input's order whichever row ends first. Threads share the counter,
 * the progress figures behind a lock, and the interrupt flag.
 */
#include "core/study/sweep.h"

#include <array>
#include <charconv>
#include <chrono>
#include <exception>
#include <filesystem>
#include <mutex>
#include <new>
#include <set>
#include <thread>

#include <sched.h>

#include "core/base/csv.h"
#include "core/base/runerror.h"
#include "core/base/textnumber.h"
#include "core/design/calculation.h"
#include "core/design/summaryrow.h"
#include "core/files/designfile.h"
#include "core/study/timelimit.h"

// The last six names are matched by position to RowResult::figures, which solveRow fills in the
// order of SummaryRows. Moving a name here without moving its figure would put values under the
// wrong heading.
const char* const SweepResultColumns[8] = {"outcome",
                                           "message",
                                           "volume_ft3",
                                           "surface_area_ft2",
                                           "mouth_angle_deg",
                                           "envelope_weight_lb",
                                           "max_half_gore_width_in",
                                           "total_gore_length_in"};

const char* SweepOutcomeName(SweepOutcome outcome) {
    switch (outcome) {
    case SweepOutcome::Ok: return "ok";
    case SweepOutcome::Invalid: return "invalid";
    case SweepOutcome::Error: return "error";
    case SweepOutcome::NoConvergence: return "noconvergence";
    case SweepOutcome::Stopped: return "stopped";
    }
    // Reached only by a value that is none of the enumerators.
    return "error";
}

namespace {

using Clock = std::chrono::steady_clock;

// How solveRow uses a column's cell: Flag goes to ApplyRunSetting under the column's name,
// Variable is read as 1 or 0, and Design names the file the row starts from.
enum class ColumnKind { Flag, Variable, Design };

struct Column {
    ColumnKind kind;
    std::string name;
};

// The switch is skipped in the loop and added by its flag at the end, beside "design", which is no
// setting of a request and so is not in NamedSettings.
std::string knownColumns() {
    std::string out;
    for (const NamedSetting& setting : NamedSettings)
        if (setting.kind != SettingKind::Switch) {
            out += setting.name;
            out += ", ";
        }
    return out + SettingRow(Setting::VariableLift).flag + ", design";
}

// Turns the header into columns in file order, so that column k describes cell k of each row. The
// first fault ends the reading, and a refusal here stops the sweep before any row runs. A null
// header stands for a file without records.
std::variant<std::vector<Column>, SweepRefusal> readHeader(const CsvRecord* header) {
    if (header == nullptr)
        return SweepRefusal{"the file has no header line"};
    if (!header->fault.empty())
        return SweepRefusal{"the header's " + header->fault};
    std::vector<Column> columns;
    std::set<std::string> seen;
    for (const std::string& name : header->cells) {
        Column column{ColumnKind::Flag, name};
        if (name == SettingRow(Setting::VariableLift).flag) {
            column.kind = ColumnKind::Variable;
        } else if (name == "design") {
            column.kind = ColumnKind::Design;
        } else if (FindNamedSetting(name) == nullptr) {
            return SweepRefusal{"unknown column '" + name + "' in the header; the columns are " +
                                knownColumns()};
        }
        // insert reports false for a name already seen. Two columns of one name would give a row
        // two values for the same setting.
        if (!seen.insert(name).second)
            return SweepRefusal{"the header names the column '" + name + "' twice"};
        columns.push_back(std::move(column));
    }
    return columns;
}

// What one row came to. The figures stay empty for every outcome but Ok, which leaves their cells
// blank in the output.
struct RowResult {
    SweepOutcome outcome = SweepOutcome::Stopped;
    std::string message;
    std::array<std::string, 6> figures;
};

RowResult ended(SweepOutcome outcome, std::string message) {
    RowResult result;
    result.outcome = outcome;
    result.message = std::move(message);
    return result;
}

// The watch over one row's solve: its own stop flag, set at its time limit
// or when the sweep is interrupted.
struct RowWatch {
    // The run's hooks hold pointers to this object, so it must stay in place until RunCalculation
    // returns.
    const SweepSettings* settings = nullptr;
    std::atomic<bool> stop{false};
    SolveTimeLimit timeLimit;
    bool timedOut = false;
};

// Without a flag to look at, the sweep cannot be interrupted. Relaxed order is enough, as the flag
// announces no other data.
bool interrupted(const SweepSettings& settings) {
    return settings.interrupted && settings.interrupted->load(std::memory_order_relaxed);
}

// Starts the row's time limit with the solve, so that reading the design file and preparing the
// request do not count. An interruption that came since the row was taken up is caught here too.
void startRowSolve(void* context) {
    auto* watch = static_cast<RowWatch*>(context);
    watch->timeLimit.start();
    if (interrupted(*watch->settings))
        watch->stop.store(true, std::memory_order_relaxed);
}

void watchRow(void* context) {
    auto* watch = static_cast<RowWatch*>(context);
    if (interrupted(*watch->settings))
        watch->stop.store(true, std::memory_order_relaxed);
    if (watch->timeLimit.reached()) {
        // Kept apart from the stop flag because both causes raise that same flag; solveRow picks
        // its message by this one. If both apply, the time limit is named.
        watch->timedOut = true;
        watch->stop.store(true, std::memory_order_relaxed);
    }
}

constexpr const char* InterruptedBefore = "The sweep was interrupted before this design ran.";

// Takes one row from its cells to its result, returning at the first fault. The base request comes
// from the design file, or is a fresh one; the flag cells go over it, then the variable cell.
RowResult solveRow(const std::vector<Column>& columns, const CsvRecord& record,
                   const SweepSettings& settings) {
    if (!record.fault.empty())
        return ended(SweepOutcome::Invalid, "The row's " + record.fault + ".");
    if (record.cells.size() != columns.size())
        return ended(SweepOutcome::Invalid, "The row has " + std::to_string(record.cells.size()) +
                                                " cells where the header has " +
                                                std::to_string(columns.size()) + ".");
    // Unset means an empty or absent cell, which keeps the design's own choice, whereas "0" turns
    // variable lift off even if the design has it on. Both this and the design name are collected
    // before anything is applied, so the order of the columns does not matter.
    std::optional<bool> variable;
    std::string designName;
    for (std::size_t k = 0; k < columns.size(); ++k) {
        const std::string& cell = record.cells[k];
        if (columns[k].kind == ColumnKind::Variable && !cell.empty()) {
            if (cell != "0" && cell != "1")
                return ended(SweepOutcome::Invalid,
                             "The variable cell must be 1, 0 or empty, not '" + cell + "'.");
            variable = cell == "1";
        }
        if (columns[k].kind == ColumnKind::Design)
            designName = cell;
    }

    RunRequest request;
    if (!designName.empty()) {
        std::filesystem::path path(designName);
        // A relative name is taken from the CSV file's folder: with folder "study", "a.txt" is
        // read as "study/a.txt". An empty folder leaves the name relative to the working
        // directory.
        if (path.is_relative() && !settings.folder.empty())
            path = std::filesystem::path(settings.folder) / path;
        DesignReading reading = ReadDesignFile(path.string());
        if (const auto* refused = std::get_if<DesignRefusal>(&reading)) {
            // Named as the row names it, so the results read the same from
            // whatever folder the sweep ran.
            std::string message = refused->message;
            if (const std::string full = path.string(); message.compare(0, full.size(), full) == 0)
                message.replace(0, full.size(), designName);
            return ended(SweepOutcome::Invalid, message);
        }
        request = RequestFromDesign(std::get<DesignFile>(reading));
    }
    // An empty cell is its flag left out: the base's value stays.
    for (std::size_t k = 0; k < columns.size(); ++k)
        if (columns[k].kind == ColumnKind::Flag && !record.cells[k].empty())
            ApplyRunSetting(request, columns[k].name, record.cells[k]);
    if (variable)
        request.variable = *variable;

    const RunPreparation prepared = PrepareRun(request);
    if (const auto* refused = std::get_if<RunRejection>(&prepared))
        return ended(SweepOutcome::Invalid, refused->message);
    if (const auto* usage = std::get_if<RunRequestError>(&prepared))
        return ended(SweepOutcome::Invalid, usage->problem);
    if (const auto* error = std::get_if<RunError>(&prepared))
        return ended(SweepOutcome::Error, RunErrorLine(*error));
    PreparedRun run = std::get<PreparedRun>(prepared);
    // Rows may solve at the same time, and their figures go into the sweep's CSV instead.
    run.settings.WriteFiles = false;

    RowWatch watch;
    watch.settings = &settings;
    // The limit is the sweep's and applies to each row separately, not to the sweep as a whole.
    watch.timeLimit.limitSeconds = settings.timeLimitSeconds;
    const RunHooks hooks = WatchedRunHooks(watchRow, startRowSolve, &watch, &watch.stop);

    // Each row has a calculation of its own, so threads share no solver state through it.
    Calculation calc;
    const RunOutcome outcome = RunCalculation(calc, run.fields, run.settings, hooks);
    switch (outcome.status) {
    case RunStatus::Rejected: return ended(SweepOutcome::Invalid, outcome.rejection->message);
    case RunStatus::NoConvergence:
        return ended(SweepOutcome::NoConvergence, NoConvergenceLine(*outcome.noConvergence));
    case RunStatus::Failed:
        // A raised stop flag comes back as a failed run with the number Stop. Any other number is
        // a real run error.
        if (outcome.error->number() != runerror::Stop)
            return ended(SweepOutcome::Error, RunErrorLine(*outcome.error));
        return ended(SweepOutcome::Stopped, watch.timedOut
                                                ? "The solve reached the time limit and was stopped."
                                                : "The sweep was interrupted during this design's solve.");
    case RunStatus::Completed: break;
    }
    // The computed figures, the rows a run's Results message lists, in the
    // order of the result columns and as BALLOON.TXT writes them.
    RowResult result;
    result.outcome = SweepOutcome::Ok;
    // The bound keeps a longer summary from writing past the six figures; with a shorter one the
    // remaining cells stay empty.
    std::size_t column = 0;
    for (const SummaryRow& row : SummaryRows(calc.inputs, calc.summary))
        if (row.StandsIn(InResults) && column < result.figures.size())
            result.figures[column++] = row.FileFigure();
    return result;
}

// A row whose solve throws ends in error with what was thrown, the other
// rows' results kept: an exception leaving a thread would end the process.
RowResult guardedRow(const std::vector<Column>& columns, const CsvRecord& record,
                     const SweepSettings& settings) {
    // bad_alloc is caught ahead of std::exception, from which it derives, so that running out of
    // memory reads as the run error of that name and not as an internal error.
    try {
        return solveRow(columns, record, settings);
    } catch (const std::bad_alloc&) {
        return ended(SweepOutcome::Error, RunErrorLine(RunError(runerror::OutOfMemory,
                                                                runerror::describe(runerror::OutOfMemory))));
    } catch (const std::exception& e) {
        return ended(SweepOutcome::Error, std::string("internal error: ") + e.what());
    } catch (...) {
        return ended(SweepOutcome::Error, "internal error");
    }
}

// The message column holds one line.
std::string oneLine(const std::string& text) {
    // A CR directly before an LF is dropped and the LF becomes the space, so "a\r\nb" and "a\nb"
    // both give "a b". A CR on its own becomes a space as well.
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        out += text[i] == '\r' || text[i] == '\n' ? ' ' : text[i];
    }
    return out;
}

} // namespace

// Returns a refusal only for a faulty header; a faulty row becomes a line of the result and the
// others go on.
SweepRun RunSweep(std::string_view csvText, const SweepSettings& settings) {
    const std::vector<CsvRecord> records = ReadCsvRecords(csvText);
    auto header = readHeader(records.empty() ? nullptr : &records.front());
    if (auto* refused = std::get_if<SweepRefusal>(&header))
        return *refused;
    const std::vector<Column>& columns = std::get<std::vector<Column>>(header);

    // Data rows FIRST to LAST, counted from 1 after the header.
    const std::size_t dataRows = records.size() - 1;
    // FIRST of 0 counts as 1 and LAST is cut to the rows there are: rows 3 to 10 of a file with 5
    // give first 3, last 5, count 3. The header is records[0], so data row 3 is records[3], which
    // is why rows are read as records[first + k].
    const std::size_t first = std::max<std::size_t>(settings.firstRow, 1);
    const std::size_t last = std::min(settings.lastRow, dataRows);
    const std::size_t count = first <= last ? last - first + 1 : 0;

    // Sized before the threads start and not resized after, so each thread can write its own slot
    // without a lock.
    std::vector<RowResult> results(count);
    std::atomic<std::size_t> next{0};
    std::mutex progressLock;
    SweepProgress progress;
    progress.total = count;
    const Clock::time_point start = Clock::now();

    // Rows are handed out one at a time as threads free up, so one slow
    // design holds up only its own thread.
    auto work = [&] {
        for (;;) {
            // Hands each index to exactly one thread. Relaxed order suffices because the counter
            // passes on nothing but the number; the results reach the calling thread through join.
            const std::size_t k = next.fetch_add(1, std::memory_order_relaxed);
            if (k >= count)
                return;
            // After an interruption the rows left are still drawn, each ending at once as Stopped,
            // so the output has a line for every row asked for.
            RowResult result = interrupted(settings) ? ended(SweepOutcome::Stopped, InterruptedBefore)
                                                     : guardedRow(columns, records[first + k], settings);
            const bool failed = result.outcome != SweepOutcome::Ok;
            results[k] = std::move(result);
            // The lock is held through the callback, so progress is reported by one thread at a
            // time with a rising count. A slow callback holds up the other threads as they finish
            // their rows.
            std::lock_guard<std::mutex> lock(progressLock);
            ++progress.done;
            progress.failed += failed ? 1 : 0;
            progress.elapsedSeconds = std::chrono::duration<double>(Clock::now() - start).count();
            if (settings.progress)
                settings.progress(progress);
        }
    };
    // No more threads than rows. The calling thread is one of the jobs, so 4 jobs start 3 threads;
    // with no rows the count is 0, none start and work returns at once.
    const unsigned jobs = static_cast<unsigned>(std::min<std::size_t>(std::max(settings.jobs, 1u), count));
    std::vector<std::thread> threads;
    for (unsigned j = 1; j < jobs; ++j) {
        try {
            threads.emplace_back(work);
        } catch (const std::system_error&) {
            break; // fewer threads than asked: the rows still all run
        }
    }
    work();
    // All threads must have ended before the results are read below, and before the locals they
    // refer to go away.
    for (std::thread& thread : threads)
        thread.join();

    SweepResult sweep;
    std::vector<std::string> headerCells = records.front().cells;
    headerCells.insert(headerCells.end(), std::begin(SweepResultColumns), std::end(SweepResultColumns));
    sweep.csv = CsvLine(headerCells);
    for (std::size_t k = 0; k < count; ++k) {
        // The input's cells as given, cut or padded to the header's count so
        // that every result column stays in its place.
        std::vector<std::string> cells = records[first + k].cells;
        cells.resize(columns.size());
        const RowResult& result = results[k];
        cells.push_back(SweepOutcomeName(result.outcome));
        cells.push_back(oneLine(result.message));
        cells.insert(cells.end(), result.figures.begin(), result.figures.end());
        sweep.csv += CsvLine(cells);
        sweep.failed += result.outcome != SweepOutcome::Ok ? 1 : 0;
    }
    sweep.rows = count;
    sweep.dataRows = dataRows;
    sweep.interrupted = interrupted(settings);
    return sweep;
}

namespace {

// A whole number of decimal digits only.
std::optional<std::size_t> wholeNumber(std::string_view text) {
    std::size_t value = 0;
    // from_chars takes no sign for an unsigned type and reports a number too large; comparing the
    // end refuses trailing text. "12" gives 12, while "-1", "12x" and an empty text give none.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || text[0] == '+')
        return std::nullopt;
    return value;
}

} // namespace

// Checks the jobs, the rows, the time limit and then the CSV name, and answers with the first
// fault. No file is opened here.
std::variant<SweepPlan, RunRequestError> PrepareSweep(const SweepRequest& request) {
    SweepPlan plan;
    plan.csvPath = request.csvPath;
    plan.outPath = request.out;
    SweepSettings& settings = plan.settings;
    // "study/rows.csv" gives "study"; a bare "rows.csv" gives an empty folder.
    settings.folder = std::filesystem::path(request.csvPath).parent_path().string();

    constexpr std::size_t MostJobs = 1024;
    if (request.jobs) {
        const auto jobs = wholeNumber(*request.jobs);
        if (!jobs || *jobs < 1 || *jobs > MostJobs)
            return RunRequestError{"--jobs needs a whole number from 1 to " + std::to_string(MostJobs)};
        settings.jobs = static_cast<unsigned>(*jobs);
    } else {
        // The same ceiling holds for the default as for a number given.
        settings.jobs = std::max(1u, std::min<unsigned>(UsableCores(), MostJobs));
    }
    if (request.rows) {
        const std::string_view rows = *request.rows;
        const auto dash = rows.find('-');
        // Split at the first dash: "2-5" gives 2 and 5. "5" has no dash, "2-" has an empty end and
        // "1-2-3" leaves "2-3" as its second part, so all three are refused. A LAST beyond the
        // file passes, since RunSweep cuts it to the rows there are.
        const auto firstRow =
            dash == std::string_view::npos ? std::nullopt : wholeNumber(rows.substr(0, dash));
        const auto lastRow =
            dash == std::string_view::npos ? std::nullopt : wholeNumber(rows.substr(dash + 1));
        if (!firstRow || !lastRow || *firstRow < 1 || *firstRow > *lastRow)
            return RunRequestError{"--rows needs FIRST-LAST, two whole numbers with 1 <= FIRST <= LAST"};
        settings.firstRow = *firstRow;
        settings.lastRow = *lastRow;
    }
    if (request.timeLimit) {
        const TextNumber limit = NumericValue(*request.timeLimit);
        // Written as a negation so that a NaN, which compares false with everything, would be
        // refused along with zero and negative numbers.
        if (limit.tooLarge || !(limit.value > 0))
            return RunRequestError{"--time-limit needs a positive number of seconds"};
        settings.timeLimitSeconds = limit.value;
    }
    if (request.csvPath.empty())
        return RunRequestError{"--sweep needs the name of a CSV file"};
    return plan;
}

unsigned UsableCores() {
    // The CPUs this process may run on: under taskset or a Slurm allocation
    // fewer than the machine has.
    cpu_set_t cpus;
    // Process id 0 asks about the caller. The call can fail, for one when the machine has more
    // CPUs than cpu_set_t holds, and then the library's count is used.
    if (sched_getaffinity(0, sizeof cpus, &cpus) == 0 && CPU_COUNT(&cpus) > 0)
        return static_cast<unsigned>(CPU_COUNT(&cpus));
    // hardware_concurrency may return 0 when the count is unknown.
    return std::max(1u, std::thread::hardware_concurrency());
}

std::string SweepProgressText(const SweepProgress& progress) {
    std::string out = std::to_string(progress.done) + "/" + std::to_string(progress.total) + " designs, " +
                      std::to_string(progress.failed) + " failed";
    // The estimate is the mean time per finished row times the rows left: 4 of 10 done after 60 s
    // gives 15 x 6, "about 90 s left". It is left out before the first row ends, where it would
    // divide by zero, and once all are done.
    if (progress.done > 0 && progress.done < progress.total) {
        const double left = progress.elapsedSeconds / static_cast<double>(progress.done) *
                            static_cast<double>(progress.total - progress.done);
        // The time left is never negative, where adding a half rounds to the
        // nearest second (llround differs only just below a half).
        const auto seconds = static_cast<long long>(left + 0.5); // NOLINT(bugprone-incorrect-roundings)
        // From 120 s on, whole minutes to the nearest: 149 s gives 179 / 60 = 2 min and 150 s
        // gives 180 / 60 = 3 min.
        out += seconds >= 120 ? ", about " + std::to_string((seconds + 30) / 60) + " min left"
                              : ", about " + std::to_string(seconds) + " s left";
    }
    return out;
}
