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
    // A setting that cannot be used, or a plan that leaves pieces unplaced:
    // its message.
    std::optional<std::string> invalidEntry;
    // A colour design that cannot colour the plan (ColoursProblem): its
    // message, said after the panel settings' and the engineering's.
    std::optional<std::string> coloursInvalidEntry;
    std::optional<RunError> error;       // a result beyond a double
    std::vector<std::string> totals;     // --panels: the lines for standard output
    std::vector<std::string> notWritten; // one line a CSV not written, naming it and why
};

// Reads the panel settings, plans the completed run's panels and writes the
// CSVs asked for; nothing when the request asks for no panel output. A
// refused setting, a piece no roll holds or a colour design that cannot
// colour the plan leaves every panel file unwritten and no total. A colour
// design other than the one-fabric default (the design file's, or the
// preset's laid on the plan) adds each fabric's order to the totals and
// groups the roll-plan DXF by fabric.
BatchPanels RunBatchPanels(const BatchRequest& request, const Calculation& calc);
