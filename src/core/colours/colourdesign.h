#pragma once

// The envelope's colour design: a palette of named fabrics and where each
// goes, kept by position rather than by piece. A region covers a range of
// gores, a range of distance along the seam and a half of the gore; a piece
// of any panel plan takes the fabric of the last region that covers its
// middle, the palette's first fabric where none does. So a change of the
// panels, the gores or the span keeps the design.
//
// Numbering: gores 1 to N counter-clockwise seen from above, panel 1 at the
// mouth, the halves of a split gore R and L as PieceLabel names them.
// Distances in inches along the seam from the mouth (the S of the panels).

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/fabric/panels.h"

// Which part of a gore a region covers, or which part a piece is: the whole
// gore, or the right (R) or left (L) half of a split gore.
enum class GoreHalf { Both, Right, Left };

// A fabric of the palette.
struct Fabric {
    std::string name;
    std::string rgb = "#ffffff"; // "#rrggbb", lower case
    // lb/in2, as PanelSettings::fabricWeight; none: the panel plan's weight.
    std::optional<double> weight;

    bool operator==(const Fabric&) const = default;
};

struct ColourRegion {
    std::string fabric; // a palette name
    int firstGore = 1;
    std::optional<int> lastGore; // inclusive; none: to the last gore
    double from = 0;             // in along the seam
    std::optional<double> to;    // in, inclusive; none: to the crown
    // Both covers every piece; R and L cover their halves. A whole-gore
    // piece's middle lies on the centre line and is read on the right half:
    // Both and R regions cover it.
    GoreHalf half = GoreHalf::Both;

    bool operator==(const ColourRegion&) const = default;
};

// A region of the fabric over every gore, its whole length, both halves.
inline ColourRegion Everywhere(const std::string& fabric) {
    ColourRegion r;
    r.fabric = fabric;
    return r;
}

inline const char* const DefaultFabricName = "White";

struct ColourDesign {
    std::vector<Fabric> palette{Fabric{DefaultFabricName, "#ffffff", std::nullopt}};
    std::vector<ColourRegion> regions; // later regions over earlier ones

    bool operator==(const ColourDesign&) const = default;
};

// One fabric, "White", everywhere: the design a fresh window starts with
// and a design file without "colours" holds.
bool IsDefaultColours(const ColourDesign& design);

// The palette's index of the fabric of that name, or none.
std::optional<std::size_t> FindFabric(const ColourDesign& design, const std::string& name);

// Why the design cannot colour a plan, in words for an "Invalid Entry"
// message, or none: an empty palette, a fabric without a name or named
// twice, a colour not written "#rrggbb" in lower case, a weight that is not
// a positive number; a region naming a fabric the palette lacks, a first
// gore below 1 or a last gore before it, a distance below 0 or not a
// number, or an end before its start. Regions are counted from 1.
std::optional<std::string> ColoursProblem(const ColourDesign& design);

// One piece of a plan by position: its gore (1 to N), its panel's number
// and its half (Both for a whole-gore piece).
struct PieceRef {
    int gore = 0;
    int panel = 0;
    GoreHalf half = GoreHalf::Both;

    bool operator==(const PieceRef&) const = default;
};

// The piece a plan cuts as copy `copy` of panel index `panel`: a whole
// gore's copies are gores 1 to N; of half gores the rights of gores 1 to N,
// then the lefts, as the roll plan takes them.
PieceRef PieceOfCopy(const PanelPlan& plan, std::size_t panel, int copy);

// The palette index of the fabric at gore `gore`, `s` along the seam, on
// `half` (Both: a whole-gore piece). Regions naming no palette fabric
// cover nothing.
std::size_t FabricAt(const ColourDesign& design, int gore, double s, GoreHalf half);

// Every piece's palette index, by panel index, then copy as PieceOfCopy
// numbers them; each piece read at its middle: its gore, halfway between
// its sewn ends, its half.
using PieceFabrics = std::vector<std::vector<std::size_t>>;
PieceFabrics AssignPieces(const ColourDesign& design, const PanelPlan& plan);

// The regions (indices, ascending) that reach no piece's place on the plan:
// those that start past its last gore or past its pattern's end. A window
// says so after the gores were made fewer.
std::vector<std::size_t> UnreachedRegions(const ColourDesign& design, const PanelPlan& plan);

// The fabric renamed in the palette and in every region naming it.
void RenameFabric(ColourDesign& design, std::size_t fabric, const std::string& name);

// The fabric taken out of the palette, its regions given to fabric `into`
// (another index of the palette, counted before the removal). A design of
// one fabric keeps it.
void RemoveFabric(ColourDesign& design, std::size_t fabric, std::size_t into);
