#pragma once

// Design studies: many designs solved from one CSV file, each row a run of
// its own, on several threads. A row means exactly what the same flags mean
// to gorecraft-batch; the results are one CSV row per input row, in input
// order, the same bytes whatever the number of threads.

#include <atomic>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/base/csv.h"
#include "core/study/runrequest.h"

// The columns the results add after the input's own.
extern const char* const SweepResultColumns[8];

// How a row ended, as the outcome column names it.
enum class SweepOutcome { Ok, Invalid, Error, NoConvergence, Stopped };
const char* SweepOutcomeName(SweepOutcome outcome);

struct SweepProgress {
    std::size_t done = 0;   // rows ended, in any way
    std::size_t failed = 0; // rows ended other than ok
    std::size_t total = 0;
    double elapsedSeconds = 0;
};

struct SweepSettings {
    unsigned jobs = 1;
    double timeLimitSeconds = 0; // per row, counted from its solve's start; 0: none
    // The data rows to run, counted from 1 after the header, both included.
    std::size_t firstRow = 1;
    std::size_t lastRow = static_cast<std::size_t>(-1);
    // The folder the design column's relative names start from; empty: the
    // current directory.
    std::string folder;
    // Set from outside (a signal): the running rows stop as the Stop button
    // stops a solve, and the rows not yet started are marked stopped.
    const std::atomic<bool>* interrupted = nullptr;
    // Called after each row ends, one call at a time, from the thread that ran it.
    std::function<void(const SweepProgress&)> progress;
};

// Refuses the whole study before any row runs: a header that is empty,
// broken, or names a column twice or a column that is no flag.
struct SweepRefusal {
    std::string message;
};

struct SweepResult {
    std::string csv; // the header, then one row per data row run
    std::size_t rows = 0;
    std::size_t dataRows = 0; // in the CSV, whether run or not
    std::size_t failed = 0;
    bool interrupted = false; // the interruption flag was seen
};

using SweepRun = std::variant<SweepResult, SweepRefusal>;

// Solves the selected rows of the CSV text, each independently and without
// writing a file.
SweepRun RunSweep(std::string_view csvText, const SweepSettings& settings);

// --sweep FILE.csv: a design study, every row of the CSV a run of its own.
// Each text as it was given.
struct SweepRequest {
    std::string csvPath;
    std::optional<std::string> timeLimit; // per row
    // The options only a sweep reads.
    std::optional<std::string> jobs;
    std::optional<std::string> out;
    std::optional<std::string> rows;
};

// A sweep request made ready to run: the CSV's path and the settings.
struct SweepPlan {
    std::string csvPath;
    std::optional<std::string> outPath;
    SweepSettings settings;
};

// Checks the sweep's options: --jobs a whole number from 1 (default:
// UsableCores), --rows FIRST-LAST with 1 <= FIRST <= LAST, --time-limit a positive
// number of seconds. The folder is the CSV's own.
std::variant<SweepPlan, RunRequestError> PrepareSweep(const SweepRequest& request);

// The CPUs the process may run on (its affinity), at least 1: the default
// number of jobs.
unsigned UsableCores();

// The progress line for a terminal: "37/200 designs, 2 failed, about 4 s left".
std::string SweepProgressText(const SweepProgress& progress);
