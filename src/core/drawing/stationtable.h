#pragma once

#include <string>
#include <vector>

#include "core/design/calculation.h"
#include "core/drawing/patternpieces.h"

// The station table beside the pattern: the rows of BALLOON.TXT with the
// half width as well, for a builder marking out fabric with a tape measure.

struct StationRow {
    // The station's number, the row of BALLOON.TXT counted from 0 at the
    // mouth, or for the last row "Crown point" or "Hole edge".
    std::string name;
    double distance = 0;  // in, along the seam from the mouth
    double halfWidth = 0; // in, the half gore width without allowance
    double cutWidth = 0;  // in, the half width and the allowance on both sides
};

// One row a station, the crown point or the hole edge last, cut at the hole
// as BALLOON.TXT is; the cut width is the file's figure.
std::vector<StationRow> StationRows(const Calculation& calc);

// A length as a tape measure reads it. Inches: feet, inches and sixteenths to
// the nearest sixteenth, the fraction reduced: 12' 3 5/8", 0' 0", 4' 11 1/2".
// Centimetres: metres, centimetres and millimetres to the nearest millimetre,
// a zero millimetre left out: 1 m 23 cm 4 mm, 0 m 60 cm.
std::string TapeMeasure(double inches, DrawingUnit unit);

// The table's column titles in the unit: "Station", "Along seam (in)",
// "Along seam (ft-in)", ... the same for the window, the printed report and
// the clipboard.
std::vector<std::string> StationColumns(DrawingUnit unit);

// The cells of one row, in the order of StationColumns: the figures with two
// decimals as in the files, each followed by its tape-measure form.
std::vector<std::string> StationCells(const StationRow& row, DrawingUnit unit);

// The table as tab-separated text for a spreadsheet: the column titles, then
// one line a row, each line ended by a line feed.
std::string StationTableText(const std::vector<StationRow>& rows, DrawingUnit unit);
