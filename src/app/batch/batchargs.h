#pragma once

// The gorecraft-batch command's arguments, read and checked without a
// process: the command's main adds only the stop signals, the clock and the
// two streams, so what the arguments mean is tested in-process. What a run
// is asked for, and how it is made ready, is the core's run request; this
// unit adds the flags' spelling, the files to export and the usage text.

#include <cstddef>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/colours/colourpresets.h"
#include "core/study/runrequest.h"
#include "core/study/sweep.h"

// The --help text, shown on standard output, and after a usage error on
// standard error.
extern const char* const BatchUsage;

// A run request with what only the command line asks for: the files to
// write beside the two files, each as it was given.
struct BatchRequest : RunRequest {
    // --save-design FILE writes the design as given.
    std::optional<std::string> saveDesign;
    // The drawings, written after the two files by the same run.
    std::optional<std::string> svg;
    std::optional<std::string> dxf;
    std::optional<std::string> pdf;
    // --paper, its row in PaperTable (the word is the row's)
    std::size_t paper = 0;
    bool outlineOnly = false; // --outline-only: the print's tiles the lines cross
    bool rightsAndLefts = false;
    // --dxf-version r2000: the DXF as R2000, its unit in $INSUNITS, rather
    // than R12, which every cutter reads.
    bool dxfR2000 = false;

    // Panels, cut from rolls after the two files and the drawings: --panels
    // prints the totals, the CSVs are written.
    bool panels = false;
    std::optional<std::string> panelsCsv;
    std::optional<std::string> cornersCsv;
    std::optional<std::string> cutListCsv; // --cut-list-csv: every placed piece
    // The roll plan as DXF (--panels-dxf, in the unit of --units and the
    // version of --dxf-version) and the cutting report as PDF
    // (--cutting-report, through the export module).
    std::optional<std::string> panelsDxf;
    std::optional<std::string> cuttingReport;

    // Colours: the design file's colour design, or a preset laid over it on
    // the run's panels (--colour-preset); each fabric's order and every
    // piece's fabric as CSV.
    std::optional<ColourPreset> colourPreset;
    std::optional<std::string> coloursCsv;
    std::optional<std::string> pieceColoursCsv;

    // Any panel output asked for, so the panel settings are read.
    bool wantsPanels() const {
        return panels || panelsCsv || cornersCsv || cutListCsv || panelsDxf || cuttingReport || coloursCsv ||
               pieceColoursCsv;
    }

    // Engineering, after the panels: --engineering prints the figures, the
    // CSVs are written.
    bool engineering = false;
    std::optional<std::string> loadsCsv;
    std::optional<std::string> loadingChartCsv;

    // Any engineering output asked for, so the engineering settings and the
    // calculator's conditions are read.
    bool wantsEngineering() const { return engineering || loadsCsv || loadingChartCsv; }
};

struct BatchHelp {};
struct BatchVersion {}; // --version: "gorecraft-batch 0.3"

// Ends the command with status 64; the problem is a phrase such as
// "unknown option '--weight'".
struct BatchUsageError {
    std::string problem;
    bool showUsage = true; // false for a refused design file: its message says it all
};

using BatchArguments = std::variant<BatchRequest, BatchHelp, BatchVersion, BatchUsageError, SweepRequest>;

// Reads the arguments after the program's name from left to right; the first
// fault, --help or --version ends the reading.
BatchArguments ReadBatchArguments(const std::vector<std::string>& args);
BatchArguments ReadBatchArguments(int argc, const char* const* argv); // argv[0]: the program

// A file flag names standard output ("-", "/dev/stdout", "/dev/fd/1"): the
// results and the panel totals then go to standard error. Two such flags are
// a usage error.
bool WritesToStandardOutput(const BatchRequest& request);

// The one line --version prints.
std::string BatchVersionText();

// The text on standard error for a usage error: the problem, then the usage
// unless the error leaves it out.
std::string BatchUsageErrorText(const BatchUsageError& error);
