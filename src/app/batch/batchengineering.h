#pragma once

// The engineering figures gorecraft-batch prints and writes after the two
// files, the drawings and the panels: the lines of --engineering, the loads
// along the meridian and the loading chart as CSV.

#include <optional>
#include <string>
#include <vector>

#include "app/batch/batchargs.h"
#include "core/base/lengthunit.h"
#include "core/base/runerror.h"
#include "core/design/calculation.h"
#include "core/engineering/engineering.h"

struct BatchEngineering {
    std::optional<std::string> invalidEntry; // a setting that cannot be used: its message
    std::optional<RunError> error;           // a figure beyond a double
    std::vector<std::string> lines;          // --engineering: the lines for standard output
    std::vector<std::string> notWritten;     // one line a CSV not written, naming it and why
};

// One "Name = value unit" a figure, in the order and the units of --help;
// the lines of a part that does not apply are left out.
std::vector<std::string> EngineeringLines(const Engineering& e, const EngineeringSettings& s,
                                          DrawingUnit unit);

// The loads, one CSV row a load row, in inches, pounds and lbf/ft2; the
// cells of a figure that does not hold there (T / r where r is 0, the tape,
// fabric and lobe figures above the hole edge) are empty.
std::string LoadsCsv(const EngineeringLoads& loads);
// The chart's cells, ambient varying fastest, in deg F, ft and lb.
std::string LoadingChartCsv(const LoadingChart& chart);

// Reads the engineering settings and the calculator's conditions, works out
// the completed run's figures and writes the CSVs asked for; nothing when
// the request asks for no engineering output. A setting that cannot be used
// leaves every engineering file unwritten and no line.
BatchEngineering RunBatchEngineering(const BatchRequest& request, const Calculation& calc);
