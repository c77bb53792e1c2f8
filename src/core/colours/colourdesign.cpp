/*
 * Decides which palette fabric a cut piece of a panel plan takes, and checks and edits the design
 * behind that choice. Regions refer to fabrics by name, so FindFabric turns a name into a palette
 * index, and renaming or removing a fabric rewrites the regions too. AssignPieces gets a copy's
 * gore and half from PieceOfCopy, then asks FabricAt for the fabric at the panel's middle. Palette
 * index 0 is the fallback where no region applies.
 */
#include "core/colours/colourdesign.h"

#include <cmath>

namespace {

// Lower case only, so ColoursProblem refuses "#FF0000" and accepts "#ff0000".
bool hexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

bool rgbText(const std::string& rgb) {
    if (rgb.size() != 7 || rgb[0] != '#')
        return false;
    for (std::size_t i = 1; i < rgb.size(); ++i)
        if (!hexDigit(rgb[i]))
            return false;
    return true;
}

// A piece spanning both halves follows the right one: a Left region alone does not colour it.
bool halfCovers(GoreHalf region, GoreHalf piece) {
    if (region == GoreHalf::Both)
        return true;
    if (piece == GoreHalf::Both)
        return region == GoreHalf::Right;
    return region == piece;
}

// Both ends of a range count, so a position on the border of two regions lies in both and
// FabricAt's order decides. An empty lastGore or to leaves that range open.
bool covers(const ColourRegion& r, int gore, double s, GoreHalf half) {
    return gore >= r.firstGore && (!r.lastGore || gore <= *r.lastGore) && s >= r.from &&
           (!r.to || s <= *r.to) && halfCovers(r.half, half);
}

} // namespace

bool IsDefaultColours(const ColourDesign& design) { return design == ColourDesign{}; }

std::optional<std::size_t> FindFabric(const ColourDesign& design, const std::string& name) {
    for (std::size_t i = 0; i < design.palette.size(); ++i)
        if (design.palette[i].name == name)
            return i;
    return std::nullopt;
}

std::optional<std::string> ColoursProblem(const ColourDesign& design) {
    if (design.palette.empty())
        return std::string("The colour design has no fabric.");
    for (std::size_t i = 0; i < design.palette.size(); ++i) {
        const Fabric& f = design.palette[i];
        const std::string which = "Fabric " + std::to_string(i + 1);
        if (f.name.empty())
            return which + " has no name.";
        // The search returns the first match, so a repeated name finds a smaller index than its
        // own.
        if (FindFabric(design, f.name) != i)
            return "The fabric \"" + f.name + "\" is named twice.";
        if (!rgbText(f.rgb))
            return "The fabric \"" + f.name + "\" has the colour \"" + f.rgb + "\", not one written #rrggbb.";
        if (f.weight && !(*f.weight > 0 && std::isfinite(*f.weight)))
            return "The fabric \"" + f.name + "\" has a weight that is not a positive number.";
    }
    for (std::size_t i = 0; i < design.regions.size(); ++i) {
        const ColourRegion& r = design.regions[i];
        const std::string which = "Colour region " + std::to_string(i + 1);
        if (!FindFabric(design, r.fabric))
            return which + " names the fabric \"" + r.fabric + "\", which the palette lacks.";
        if (r.firstGore < 1 || (r.lastGore && *r.lastGore < r.firstGore))
            return which + " covers no gore: its gores run from " + std::to_string(r.firstGore) + " to " +
                   (r.lastGore ? std::to_string(*r.lastGore) : std::string("the last")) + ".";
        // The negated comparisons also catch NaN, which a plain "from < 0" would let through. A
        // region with to equal to from is accepted.
        if (!(r.from >= 0 && std::isfinite(r.from)) || (r.to && !(*r.to >= r.from && std::isfinite(*r.to))))
            return which + " covers no distance along the seam.";
    }
    return std::nullopt;
}

PieceRef PieceOfCopy(const PanelPlan& plan, std::size_t panel, int copy) {
    PieceRef piece;
    piece.panel = plan.panels[panel].number;
    if (plan.span == PanelSpan::Gore) {
        piece.gore = copy + 1;
        return piece;
    }
    // With a count of 8, copies 0 to 3 are the right halves of gores 1 to 4, and copies 4 to 7 the
    // left halves of the same gores.
    const int half = plan.panels[panel].count / 2;
    piece.half = copy < half ? GoreHalf::Right : GoreHalf::Left;
    piece.gore = (copy < half ? copy : copy - half) + 1;
    return piece;
}

std::size_t FabricAt(const ColourDesign& design, int gore, double s, GoreHalf half) {
    // Runs from the last region back, so a later region lies over an earlier one. The test comes
    // before the decrement: index 0 is still visited and an empty list ends at once.
    for (std::size_t i = design.regions.size(); i-- > 0;) {
        const ColourRegion& r = design.regions[i];
        if (covers(r, gore, s, half))
            if (const std::optional<std::size_t> f = FindFabric(design, r.fabric))
                return *f;
    }
    return 0;
}

PieceFabrics AssignPieces(const ColourDesign& design, const PanelPlan& plan) {
    PieceFabrics out(plan.panels.size());
    for (std::size_t i = 0; i < plan.panels.size(); ++i) {
        const Panel& panel = plan.panels[i];
        const double middle = (panel.from + panel.to) / 2;
        out[i].reserve(static_cast<std::size_t>(panel.count));
        for (int copy = 0; copy < panel.count; ++copy) {
            const PieceRef piece = PieceOfCopy(plan, i, copy);
            out[i].push_back(FabricAt(design, piece.gore, middle, piece.half));
        }
    }
    return out;
}

std::vector<std::size_t> UnreachedRegions(const ColourDesign& design, const PanelPlan& plan) {
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < design.regions.size(); ++i) {
        const ColourRegion& r = design.regions[i];
        // Compares only where a region starts; one hidden under later regions is not listed.
        if (r.firstGore > plan.gores || r.from > plan.patternEnd)
            out.push_back(i);
    }
    return out;
}

void RenameFabric(ColourDesign& design, std::size_t fabric, const std::string& name) {
    // Copied before the entry is overwritten, as the regions still carry the old name.
    const std::string old = design.palette[fabric].name;
    design.palette[fabric].name = name;
    for (ColourRegion& r : design.regions)
        if (r.fabric == old)
            r.fabric = name;
}

// At least one fabric stays in the palette. When the first goes, the region inserted in front
// yields to those after it, because FabricAt reads backwards.
void RemoveFabric(ColourDesign& design, std::size_t fabric, std::size_t into) {
    if (design.palette.size() < 2 || fabric == into)
        return;
    const std::string old = design.palette[fabric].name;
    const std::string heir = design.palette[into].name;
    for (ColourRegion& r : design.regions)
        if (r.fabric == old)
            r.fabric = heir;
    // The first fabric is where no region reaches: those places go to the
    // heir too.
    if (fabric == 0)
        design.regions.insert(design.regions.begin(), Everywhere(heir));
    // Erased last, since both indexes refer to the full palette. Fabrics behind the gap move down
    // by one, so earlier AssignPieces results no longer match.
    design.palette.erase(design.palette.begin() + static_cast<std::ptrdiff_t>(fabric));
}
