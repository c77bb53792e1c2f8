#pragma once

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/base/lengthunit.h"
#include "core/base/point2.h"
#include "core/design/calculation.h"
#include "core/fabric/panels.h"

// What the drawings and the exports draw, from the last successful run. All
// lengths in inches.

struct Bounds {
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    double width() const { return maxX - minX; }
    double height() const { return maxY - minY; }

    // Bounds that the first point added sets entirely.
    static Bounds empty() { return {HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL}; }
    void add(const Point2& p) {
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
};

// A station mark across one pattern piece: the row of BALLOON.TXT it stands
// for (0 at the mouth) and that row's distance along the seam, drawn from
// one cut line to the other.
struct StationMark {
    int row = 0;
    double distance = 0; // in from the mouth, the row's first figure
    bool end = false;    // the crown point or the hole edge, where the piece ends
    Point2 from;         // on the centre-side cut line
    Point2 to;           // on the outer cut line
};

// One half-gore panel laid flat: x along the seam from the mouth, y across
// the gore away from its centre line (the mirrored piece of a pair runs the
// other way). The seam allowance lies outside both long sides and none at
// the ends, so at every station the distance between the cut lines is the
// half gore width plus twice the allowance, the figure of BALLOON.TXT.
struct PatternPiece {
    std::vector<Point2> centreLine; // the straight sewing line, mouth to end
    std::vector<Point2> sewingEdge; // the curved sewing line at the half gore width
    std::vector<Point2> cutLine;    // closed: the first point is not repeated at the end
    std::vector<StationMark> stations;
    // Match marks, each a notch from the cut line inward; drawn only where
    // the pattern is cut into panels.
    std::vector<std::pair<Point2, Point2>> marks;
    bool mirrored = false;
};

struct GorePattern {
    std::vector<PatternPiece> pieces; // one piece, or a right and a left
    double seamAllowance = 0;
    double length = 0; // from the mouth to the crown point or hole edge
    double stationLength = 0;
    bool holeEdge = false; // the pattern ends at the parachute hole
    Bounds bounds;         // of every cut line
};

// The half-gore panel from the solved shape: the sewing edge through every
// element boundary and every station (they all lie on it), ended at the
// crown point or the hole edge. With rightsAndLefts a mirror-image piece is
// added across the centre-side cut line, so a right and a left share one
// straight cut.
GorePattern BuildGorePattern(const Calculation& calc, bool rightsAndLefts);

// Whether the pattern is to carry the match marks of the panels it is cut
// into, and of which: the design's panel settings, and whether its panels
// are in use (the panels window opened; in the batch, a panel flag given or
// a panel output asked for).
struct PanelMarking {
    PanelSettings settings;
    bool panelsInUse = false;
};

// The pattern carries match marks when its panels are in use or the panel
// settings differ from the defaults; a pattern of a design that never
// touched its panels stays unmarked.
bool MarksPattern(const PanelMarking& marking);

// The pattern as above, with the panels' match marks where MarksPattern
// says so and the settings can cut this pattern into panels (none where
// they cannot, or where the panels would be beyond a double).
GorePattern BuildGorePattern(const Calculation& calc, bool rightsAndLefts, const PanelMarking& marking);

// Adds the panels' match marks to every piece of the pattern: on its seam
// side (the cut line beyond the sewing edge), a notch at each panel seam and
// at the middle of each panel, where the panels' own right-hand notches
// stand along the seam, drawn from the pattern's cut line inward (the stretch
// above a seam); a mirrored piece takes their mirror images.
void AddPanelMarks(GorePattern& pattern, const PanelPlan& panels);

// The longest and the widest a pattern is drawn, in: an SVG counts its size
// in thousandths of an inch in an int, and a page grid its tiles.
inline constexpr double MaxPatternExtent = 1e6;

// Why the pattern cannot be drawn to a file or a printer, in words for an
// "Invalid Entry" message, or none: longer or wider than MaxPatternExtent
// ("The pattern is 1234567.89 in long; a drawing can be at most 1000000 in
// long and wide.").
std::optional<std::string> PatternSizeProblem(const GorePattern& pattern);

// What the pattern is, for captions, titles and descriptions: "Half-gore
// pattern", or with rights and lefts "Right and left panels".
std::string PatternName(const GorePattern& pattern);

// The envelope as seen from the side: radius x, height y above the load-line
// point.
struct EnvelopeOutline {
    std::vector<Point2> meridian; // mouth to crown; the other side is its mirror image
    double mouthRadius = 0, mouthHeight = 0;
    double crownHeight = 0;
    double widestRadius = 0, widestHeight = 0;
    bool hasHole = false; // the parachute hole cuts the envelope
    double holeRadius = 0, holeHeight = 0;
    Bounds bounds; // both halves and the load lines
};

EnvelopeOutline BuildEnvelopeOutline(const Calculation& calc);

// The meridian of an attempt in progress or just ended: columns 0 to
// lastColumn of the table, thinned to at most maxPoints points (the first and
// the last always kept).
std::vector<Point2> MeridianTrace(const StepTable& table, int lastColumn, int maxPoints);
