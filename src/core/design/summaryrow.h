#pragma once

#include <string>
#include <vector>

#include "core/design/goregeometry.h"
#include "core/design/inputs.h"

// The number patterns of the summary's figures.
enum class FigurePattern {
    Whole,   // "0."
    Grouped, // "#,###,##0."
    UpTo2,   // "0.##"
    Plain,   // a count: "12"
};

std::string FormatFigure(FigurePattern pattern, double value);
// The same as a window writes it: a whole number without the pattern's
// trailing point ("13,042", "12.5").
std::string WindowFigure(FigurePattern pattern, double value);

// The places that write a summary, one bit each; a row names where it stands.
enum SummaryPlace : unsigned {
    InBalloonFile = 1u, // BALLOON.TXT, under the pattern
    InResults = 2u,     // the "Results" message of a run
    InProfile = 4u,     // the drawings window, beside the profile
    InTitleBlock = 8u,  // the overview page of the full-size print
};

// A length that the drawings write in their drawing unit, not in the row's
// own pattern and unit.
enum class SummaryLength { None, Inches, Feet };

// A figure's metric form for the drawings in centimetres, in the same
// pattern as the customary one; lengths are written by the drawing unit.
struct MetricFigure {
    double value = 0;
    const char* unit = ""; // with its leading blank, " m\u00b3"; "" for a count
};

// One figure of the summary as every place writes it. BALLOON.TXT and the
// Results message write "label = figure unit", the drawings "short label"
// with "figure unit" (or the length in the drawing unit).
struct SummaryRow {
    const char* label;          // "Balloon Volume"
    const char* shortLabel;     // "Volume"
    double value;               // in the row's unit
    const char* unit;           // with its leading blank, " cubic feet"; "" for a count
    FigurePattern filePattern;  // in BALLOON.TXT
    FigurePattern shownPattern; // in the Results message and the drawings
    SummaryLength length;
    unsigned places; // SummaryPlace bits
    MetricFigure metric;
    // Written after the unit in BALLOON.TXT when the run used the variable
    // temperature profile; nullptr for every row but the specific lift.
    const char* variableLiftNote = nullptr;

    bool StandsIn(SummaryPlace place) const { return (places & place) != 0; }
    // The figure in the row's file pattern, as BALLOON.TXT and a design
    // study's result columns write it: "13,042." is shown, "13042." filed.
    std::string FileFigure() const { return FormatFigure(filePattern, value); }
    // "figure unit" in the row's shown pattern.
    std::string ShownText() const { return FormatFigure(shownPattern, value) + unit; }
    // The same in the metric value and unit.
    std::string MetricText() const { return FormatFigure(shownPattern, metric.value) + metric.unit; }
    // "figure unit" as a window or a report shows it: the shown pattern
    // without a trailing point, the unit's powers raised ("20 lb/1000 ft\u00b3").
    std::string WindowText() const;
};

// The summary rows of a run, in the order every place writes them: the
// computed figures, then the design's entries.
std::vector<SummaryRow> SummaryRows(const DesignInputs& in, const Summary& summary);
