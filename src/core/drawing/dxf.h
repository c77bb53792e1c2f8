#pragma once

#include <string>
#include <vector>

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
// The notches the pieces are lined up by, declared only where a drawing has them.
inline constexpr const char* DxfMarksLayer = "MARKS";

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

// A drawing other than the gore pattern (the roll plan), written with the
// pattern's layers, header, tables and unit statements. Lengths in inches.
struct DxfPath {
    const char* layer = DxfCutLayer;
    std::vector<Point2> points;
    bool closed = false;
};
struct DxfLine {
    const char* layer = DxfStationsLayer;
    Point2 from, to;
};
struct DxfNote {
    const char* layer = DxfStationsLayer;
    std::string text; // printable ASCII
    Point2 at;        // the lower left corner, DxfTextHeightInches high
    int colour = 0;   // its palette index (1 to 255, group 62); 0: the layer's
};
struct DxfDrawing {
    std::string kind; // what the opening comment calls it: "roll plan"
    std::vector<DxfPath> paths;
    std::vector<DxfLine> lines;
    std::vector<DxfNote> notes;
};

// The whole file, as DxfText writes a pattern: the comments, the header with
// the extents, the entities in the order given and the unit's note below
// everything at the left.
std::string DxfDrawingText(const DxfDrawing& drawing, DxfUnit unit, const std::string& title,
                           DxfVersion version = DxfVersion::R12);

// The DXF's unit for the drawings' unit: centimetres draw in millimetres.
DxfUnit DxfUnitFor(DrawingUnit unit);
