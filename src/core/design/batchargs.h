#pragma once

// The gorecraft-batch command's arguments, read and checked without a
// process: the command's main adds only the stop signals, the clock and the
// two streams, so what the arguments mean is tested in-process.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/base/runerror.h"
#include "core/design/calculation.h"
#include "core/design/designfile.h"
#include "core/design/panels.h"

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

    // Design files and exports.
    //
    // --design FILE: the design read, unknown keys and all, under the flags
    // given beside it; --save-design FILE writes the design as given.
    std::optional<DesignFile> design;
    std::optional<std::string> saveDesign;
    // A design's "other" gas: the gas text is a molecular weight even when
    // it spells a listed gas's name, as the calculator's own field would be.
    bool gasIsMolecularWeight = false;
    // The drawings, written after the two files by the same run.
    std::optional<std::string> svg;
    std::optional<std::string> dxf;
    std::optional<std::string> pdf;
    // --paper, in the order of AllPapers: letter, a4, a0, 36x48, 34x44,
    // roll24, roll36, roll42, roll44, roll60
    std::size_t paper = 0;
    bool outlineOnly = false; // --outline-only: the print's tiles the lines cross
    bool centimetres = false; // --units cm
    bool rightsAndLefts = false;
    // --dxf-version r2000: the DXF as R2000, its unit in $INSUNITS, rather
    // than R12, which every cutter reads.
    bool dxfR2000 = false;

    // Panels, cut from rolls after the two files and the drawings: --panels
    // prints the totals, the CSVs are written. Each setting as given, in the
    // units of --units; read by BatchPanelSettings.
    bool panels = false;
    std::optional<std::string> panelsCsv;
    std::optional<std::string> cornersCsv;
    // Left out: the design file's settings (--design), or else the
    // settings' defaults, 60 in, 100 yd and 1 in whatever the units.
    std::optional<std::string> rollWidth;     // in (cm)
    std::optional<std::string> rollLength;    // yd (m)
    std::optional<std::string> panelSeam;     // in (cm)
    std::optional<BoundaryMode> boundaryMode; // --panel-mode fill, count:N or at:LIST
    std::string panelCount;                   // count:N, the N as given
    std::string panelAt;                      // at:LIST, S values, comma-separated
    std::optional<PanelSpan> span;            // --span gore or half
    std::optional<std::string> fabricWeight;  // oz/yd2 (g/m2); none: the Material Weight
    std::optional<std::string> orderMargin;   // percent, default 15

    // The roll plan as DXF (--panels-dxf, in the unit of --units and the
    // version of --dxf-version) and the cutting report as PDF
    // (--cutting-report, through the export module).
    std::optional<std::string> panelsDxf;
    std::optional<std::string> cuttingReport;

    // Any panel output asked for, so the panel settings are read.
    bool wantsPanels() const { return panels || panelsCsv || cornersCsv || panelsDxf || cuttingReport; }
};

struct BatchHelp {};
struct BatchVersion {}; // --version: "gorecraft-batch 0.2"

// Ends the command with status 64; the problem is a phrase such as
// "unknown option '--weight'".
struct BatchUsageError {
    std::string problem;
    bool showUsage = true; // false for a refused design file: its message says it all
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

// The text on standard error for a usage error: the problem, then the usage
// unless the error leaves it out.
std::string BatchUsageErrorText(const BatchUsageError& error);

// A design file as the base of a request, as --design reads it with no other
// flag: the texts as the window holds them. A ticked design's lift field
// counts as typed; ticking an unticked one afterwards (--variable, a sweep's
// variable cell) takes the calculator's figure, as ticking the box would.
BatchRequest BatchRequestFromDesign(const DesignFile& design);

// The design the request gives, for --save-design: the design file read
// (its unknown keys kept) with every flag over it. The texts stand as given,
// checked or not; a step length the options dialog would refuse keeps the
// design's own (or the start value), since a file holds only a step the
// dialog took. Under variable lift without --lift the field holds the
// calculator's figure, as ticking the box puts it there, when the calculator
// takes its fields.
DesignFile BatchDesign(const BatchRequest& request);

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

// The panel settings of the request in inches, pounds per square inch and
// fractions: --units cm reads centimetres, metres and grams per square metre.
// Each flag given replaces its value in the design file's settings, or in
// the defaults without --design.
// A count that is not a whole number is refused here; the rest by
// PanelSettingsProblem once the pattern is known. A number beyond a double is
// a run error.
std::variant<PanelSettings, BatchRejection, RunError> BatchPanelSettings(const BatchRequest& request);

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
