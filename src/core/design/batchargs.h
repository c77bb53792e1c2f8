#pragma once

// The gorecraft-batch command's arguments, read and checked without a
// process: the command's main adds only the stop signals, the clock and the
// two streams, so what the arguments mean is tested in-process.

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/base/runerror.h"
#include "core/design/calculation.h"

// The --help text, shown on standard output, and after a usage error on
// standard error.
extern const char* const BatchUsage;

// What the arguments ask for, each text as it was given. A design field left
// out is empty, as in a fresh window; a setting left out holds its default.
struct BatchRequest {
    FieldTexts fields;
    bool liftGiven = false; // --lift was given, even with an empty value
    bool variable = false;
    std::string step = "6";
    std::string ambient = "63";
    std::string envelope = "250";
    std::string altitude = "0";
    std::string gas = "hot-air";
    std::optional<std::string> timeLimit;
};

struct BatchHelp {};
struct BatchVersion {}; // --version: "gorecraft-batch 0.2"

// Ends the command with status 64; the problem is a phrase such as
// "unknown option '--weight'".
struct BatchUsageError {
    std::string problem;
};

// --sweep FILE.csv: a design study, every row of the CSV a run of its own
// (see core/design/sweep.h). Each text as it was given.
struct SweepRequest {
    std::string csvPath;
    std::optional<std::string> timeLimit; // per row
    // The options only a sweep reads.
    std::optional<std::string> jobs;
    std::optional<std::string> out;
    std::optional<std::string> rows;
};

using BatchArguments = std::variant<BatchRequest, BatchHelp, BatchVersion, BatchUsageError, SweepRequest>;

// Reads the arguments after the program's name from left to right; the first
// fault, --help or --version ends the reading.
BatchArguments ReadBatchArguments(const std::vector<std::string>& args);
BatchArguments ReadBatchArguments(int argc, const char* const* argv); // argv[0]: the program

// The one line --version prints.
std::string BatchVersionText();

// The text on standard error for a usage error: the problem, then the usage.
std::string BatchUsageErrorText(const BatchUsageError& error);

// A refused setting: the text of its "Invalid Entry" message. The design
// fields are refused by RunCalculation itself.
struct BatchRejection {
    std::string message;
};

// A request made ready for RunCalculation.
struct BatchRun {
    FieldTexts fields;
    RunSettings settings;
    double timeLimitSeconds = 0; // 0: no limit
};

using BatchPreparation = std::variant<BatchRun, BatchUsageError, BatchRejection, RunError>;

// Checks in the command's order, each ending the preparation: the time limit
// (a usage error), the step length, then under --variable the temperatures,
// the gas and the calculator's figures. Without --lift a variable-lift run
// takes the calculator's caption as its specific lift, as ticking the box
// puts it into the field. A number beyond a double is a run error.
BatchPreparation PrepareBatchRun(const BatchRequest& request);

// Design studies: one flag of a single run (a design field or a setting, by
// its name without the dashes) applied to a request exactly as the command
// line applies it, so that a sweep's cell means what its flag means. False
// for a name that is no such flag (--variable and --time-limit included).
bool ApplyBatchFlag(BatchRequest& request, std::string_view name, const std::string& value);
