#pragma once

// The gore cut into panels that a roll of fabric can hold. A gore is longer
// than any roll is wide, so it is cut across at panel boundaries along the
// seam; each panel is sewn to the next with a panel seam. The panels come
// from the same pattern rows as BALLOON.TXT (the stations, then the crown
// point or the hole edge), joined by straight lines.
//
// Lengths in inches and areas in square inches throughout; x runs along the
// seam from the mouth (the S of BALLOON.TXT), y across the gore from its
// centre line.

#include <optional>
#include <string>
#include <vector>

#include "core/base/point2.h"
#include "core/base/units.h"
#include "core/design/calculation.h"

// Where the boundaries between panels go.
enum class BoundaryMode {
    // Each piece cut as tall as the usable width from the mouth up (the
    // mouth panel sewn usable width - mouth hem - panel seam tall, the rest
    // usable width - 2 * panel seam), the top one what is left; a top panel
    // sewn under minTopPanel of the one below is merged with it and the two
    // split into equal sewn heights.
    Fill,
    Count, // PanelSettings::count panels of equal sewn height
    At     // at the S values in PanelSettings::boundaries
};

// What one piece spans across the gore: the whole gore, or one half of it
// from the centre line to the seam (cut as rights and lefts).
enum class PanelSpan { Gore, Half };

// How the fabric is bought: whole rolls, each roll begun paid for to its end
// (its unused tail counted as waste), or the cut lengths the plan uses.
enum class OrderBy { Rolls, Yards };

struct PanelSettings {
    double rollWidth = 60;                   // in, across the roll: a piece's height must fit it
    double rollLength = 100 * InchesPerYard; // in, of one roll
    double panelSeam = 1;                    // in, added to the top and the bottom of every piece
    BoundaryMode mode = BoundaryMode::Fill;
    int count = 1;                  // Count: the number of panels
    std::vector<double> boundaries; // At: S of each boundary, in, ascending, inside the pattern
    PanelSpan span = PanelSpan::Gore;
    // lb/in2, as the design's material weight; none: the design's own.
    std::optional<double> fabricWeight;
    double orderMargin = 0.15; // added to the length used when ordering (0.15 is 15 %)
    OrderBy orderBy = OrderBy::Rolls;
    // Fill: the least sewn height of the top panel, a share of the panel
    // below it (0.25 is 25 %); 0 keeps any top panel.
    double minTopPanel = 0.25;
    // in, the allowances at the mouth and at the crown point or hole edge;
    // none: the panel seam.
    std::optional<double> mouthHem;
    std::optional<double> crownHem;
    double selvedge = 0; // in, unusable along each edge of the roll

    double mouthHemOrSeam() const { return mouthHem.value_or(panelSeam); }
    double crownHemOrSeam() const { return crownHem.value_or(panelSeam); }
    // in, the width a piece's cut height must fit: the roll's less a
    // selvedge along each edge.
    double usableWidth() const { return rollWidth - 2 * selvedge; }

    bool operator==(const PanelSettings&) const = default;
};

// More panels than any gore is cut into; a count or a roll that would make
// more is refused rather than planned.
inline constexpr int MaxPanels = 1000;

// A corner of a piece, where a long side meets an end: on the sewing line
// and, beyond it, on the cut line.
struct PanelCorner {
    const char* name; // "lower left", "lower right", "upper left", "upper right"
    Point2 sew;
    Point2 cut;
};

// A match mark: a notch NotchLength long, from the cut line inward and
// normal to it, at S along the seam. The pieces are lined up by them when
// sewn: where each panel seam meets the gore seam and at the middle of each
// long side.
struct Notch {
    double s = 0;
    Point2 from; // on the cut line
    Point2 to;   // NotchLength inside it
};
inline constexpr double NotchLength = 0.25;

// A pattern row inside a panel: its S and the half width there on the
// sewing line and on the cut line (the half width plus the seam allowance).
struct PanelStation {
    double s = 0;
    double sew = 0;
    double cut = 0;
};

// One panel of the gore, cut `count` times.
struct Panel {
    int number = 0;          // 1 at the mouth
    double from = 0, to = 0; // S of the sewn ends
    // S of the cut ends: a panel seam beyond each sewn end, the mouth's and
    // the pattern's end included (so the mouth piece's cutFrom is below 0
    // and the top piece's cutTo beyond patternEnd). Past its sewn ends a
    // piece's long sides run on straight along their own end stretch; where
    // they meet each other before the panel seam's line (past a crown point,
    // or at a mouth of no width without a seam allowance) the cut ends in
    // that point.
    double cutFrom = 0, cutTo = 0;
    // Closed outlines, the first point not repeated: along the right-hand
    // side (y > 0) from the lower end to the upper, then back along the
    // left-hand side (the centre line for half gores). The cut's long sides
    // stand the design's seam allowance outside the sewing line's, across
    // the seam axis as BALLOON.TXT adds it; its ends stand a panel seam
    // outside the sewn ends, straight across.
    std::vector<Point2> sewLine;
    std::vector<Point2> cutLine;
    // Lower left, lower right, upper left, upper right: the sewing line's
    // corners at from and to, the cut line's at cutFrom and cutTo.
    std::vector<PanelCorner> corners;
    std::vector<PanelStation> stations; // the pattern rows strictly between from and to, S ascending
    // On the right-hand long side (y > 0) at each panel seam and at the
    // middle, S ascending, then the same on the left-hand side (the mirror
    // image, or the cut line beside the centre line of a half gore).
    std::vector<Notch> notches;
    int count = 0;        // pieces to cut: the gores, or twice as many half gores
    double sewArea = 0;   // in2, one piece, inside the sewing line
    double cutArea = 0;   // in2, one piece, inside the cut line
    double cutHeight = 0; // cutTo - cutFrom: the width of roll it takes
    double cutWidth = 0;  // in, the widest across the cut line: the length of roll it takes
};

struct PanelPlan {
    std::vector<Panel> panels; // from the mouth up
    PanelSpan span = PanelSpan::Gore;
    double patternEnd = 0;    // in, S of the crown point or the hole edge
    double seamAllowance = 0; // in, the design's, on the long sides
    double panelSeam = 0;     // in
    double mouthHem = 0;      // in, below the mouth panel's sewn end
    double crownHem = 0;      // in, above the top panel's sewn end
    double selvedge = 0;      // in: pieces stand this far inside the roll's near edge
    // Fill: the sewn height of a top panel under the least that was merged
    // with the one below, or none.
    std::optional<double> mergedTop;
    double fabricWeight = 0; // lb/in2, the setting or the design's material weight
    int gores = 0;           // the design's number of gores
    // in: the vertical load tape, one a seam (as many seams as gores) the
    // gore's length; the horizontal tape, the circumference on the sewing
    // line at every boundary between two panels, summed.
    double verticalTape = 0;
    double horizontalTape = 0;
    // in: the rings at the mouth and at the crown's hole edge, the
    // circumference on the sewing line at each (nothing at a crown point).
    double ringTape = 0;
};

// Why the settings cannot be used with this pattern, in words for an
// "Invalid Entry" message, or none. Checks the settings alone first (roll
// width, roll length, panel seam, count, margin, weight), then against the
// pattern's length (the boundaries, the number of panels the roll makes).
std::optional<std::string> PanelSettingsProblem(const PanelSettings& settings, const GoreGeometry& g);

// More pieces than a plan lays along rolls: each is a cut outline kept in
// memory, and 32767 gores of 1000 half-gore panels would make 65 million.
inline constexpr long long MaxPieces = 200000;

// Why the settings would cut the design's gores into more than MaxPieces
// pieces (the gores, times the panels of a gore, times 2 for half gores), in
// words for an "Invalid Entry" message, or none. The settings must pass
// PanelSettingsProblem.
std::optional<std::string> PanelPiecesProblem(const PanelSettings& settings, const GoreGeometry& g,
                                              int gores);

// The panels of the pattern rows 0 to LastPatternRow of a completed run.
// The settings must pass PanelSettingsProblem. A result beyond a double is a
// run error (overflow).
PanelPlan BuildPanels(const GoreGeometry& g, const DesignInputs& in, const PanelSettings& settings);
PanelPlan BuildPanels(const Calculation& calc, const PanelSettings& settings);

// The number of panels the settings in the Fill mode would cut the pattern
// into (at least 1): where "Equal panels" starts. The settings must pass
// PanelSettingsProblem in the Fill mode.
int FillPanelCount(const PanelSettings& settings, const GoreGeometry& g);

// The notches of one piece of the plan, as line segments from the cut line
// inward, in the panel's coordinates (x = S, y across the gore).
const std::vector<Notch>& PanelNotches(const PanelPlan& plan, std::size_t panel);

// The notch on the right-hand long side of a cut line (y > 0, its points S
// ascending, at least two) at S: its point there and NotchLength along the
// inward normal (towards y = 0) of the stretch above S, or of the one below
// it where `above` is false. The panels' notches and the pattern's match
// marks alike.
Notch NotchOn(const std::vector<Point2>& side, double s, bool above);

// The area inside a closed outline (the first point not repeated), in2.
double OutlineArea(const std::vector<Point2>& outline);
