#pragma once

#include <string>

#include "core/drawing/patternpieces.h"

// The gore pattern as an ASCII DXF drawing for a cutting table or plotter.
// Lengths in the chosen unit, which the file states three ways: the comment
// that opens it, a note in the drawing ("Units: millimetres") below the
// pieces at the left, and in R2000 $INSUNITS (1 inches, 4 millimetres).
enum class DxfUnit { Inches, Millimetres };

// R12 (the default) has only POLYLINE, LINE and TEXT, which every cutter's
// software reads, and no header variable for the unit. R2000 (AC1015) names
// the unit in $INSUNITS, draws the lines as LWPOLYLINE and carries the
// handles, tables, blocks and objects that version requires.
enum class DxfVersion { R12, R2000 };

// Layers, one per tool: the knife follows CUT, the pen draws SEW and STATIONS.
inline constexpr const char* DxfCutLayer = "CUT";           // each piece's closed cut line
inline constexpr const char* DxfSewLayer = "SEW";           // the centre line and the curved sewing edge
inline constexpr const char* DxfStationsLayer = "STATIONS"; // station lines and their numbers

// Station numbers are the stations' distances along the seam in the file's
// unit ("36" in inches, "914.4" in millimetres), on every station of the
// regular step at which they stay clear of each other (StationNumberStep).
// They stand upright beside their line on the crown side, a little inside
// the sewing line, with the mouth side taken when the next line is too near.
// The line at the crown point or hole edge, where the piece ends, carries no
// number.
inline constexpr double DxfTextHeightInches = 0.5;

// The whole file, CR LF line ends. The title (the design in a line) follows
// the unit in the opening comments; characters outside printable ASCII are
// replaced so the comment stays one line of plain text.
std::string DxfText(const GorePattern& pattern, DxfUnit unit, const std::string& title,
                    DxfVersion version = DxfVersion::R12);

// The title the program gives a design's DXF, from the drawings window or
// the batch command: "Half-gore pattern: 1000 lb payload, 12 gores", or with
// rights and lefts "Right and left panels: ..."; in centimetres the payload
// in kilograms, "453.59 kg payload".
std::string DxfTitle(const Calculation& calc, const GorePattern& pattern,
                     DrawingUnit unit = DrawingUnit::Inches);

// The DXF's unit for the drawings' unit: centimetres draw in millimetres.
DxfUnit DxfUnitFor(DrawingUnit unit);
