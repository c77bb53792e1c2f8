#pragma once

// The panels gorecraft-batch plans after the two files and the drawings:
// the totals it prints and the two CSV files.

#include <optional>
#include <string>
#include <vector>

#include "app/batch/batchargs.h"
#include "core/base/runerror.h"
#include "core/design/calculation.h"

struct BatchPanels {
    std::optional<std::string> invalidEntry; // a setting that cannot be used: its message
    std::optional<RunError> error;           // a number beyond a double
    std::vector<std::string> totals;         // --panels: the lines for standard output
    std::vector<std::string> notWritten;     // one line a CSV not written, naming it and why
};

// Reads the panel settings, plans the completed run's panels and writes the
// CSVs asked for; nothing when the request asks for no panel output. A
// refused setting leaves every panel file unwritten.
BatchPanels RunBatchPanels(const BatchRequest& request, const Calculation& calc);
