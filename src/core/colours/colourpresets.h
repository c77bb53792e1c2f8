#pragma once

// Presets that fill a colour design from a few choices, each a formula in
// the gore, the panel and the half of a piece. With N gores, P panels and
// the preset's m fabrics f[0] to f[m - 1] (f[x] meaning f[x mod m], x mod m
// from 0 up even for x below 0), a piece of gore g (1 to N), panel p (1 to
// P) and half h is read at
//   i = g - 1 (0 to N - 1), j = p - 1 (0 to P - 1),
//   u = i mod K, K the repeat ("every K gores": the first K gores' pattern
//       repeated around; by default N, and for stripes m, or 2m mirrored),
//   u = min(u, K - 1 - u) when mirrored (gores u and K - 1 - u of each
//       repeat alike),
// and takes
//   solid:    f[0]
//   stripes:  f[u]                          one gore a fabric, on round
//   bands:    f[floor(j * m / P)]           m bands of whole panels, from the mouth; or,
//             by distance, f[floor(s * m / L)] for the piece's middle s of
//             the pattern's length L, the bands of equal length
//   chevrons: f[j - min(u, K - u)]          the band steps up a panel a gore for K / 2
//                                           gores, then down again
//   spiral:   f[j - u]                      up a panel a gore, on round
//   checks:   f[u + j], or of half gores f[2u + j + (h == L ? 1 : 0)]
// Bands do not depend on the gore: repeat and mirror leave them alone.
//
// The regions a preset gives are laid on the plan's pieces, one a gore and
// a run of panels of one fabric (from the mouth at 0, the top run to the
// crown), so that another panel plan reads them at its own pieces' middles.

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/colours/colourdesign.h"
#include "core/fabric/panels.h"

enum class PresetKind { Solid, Stripes, Bands, Chevrons, Spiral, Checks };

// The kinds' names, by the enum's order, as the batch's --colour-preset
// takes them.
inline constexpr const char* PresetKindNames[] = {"solid",    "stripes", "bands",
                                                  "chevrons", "spiral",  "checks"};

struct ColourPreset {
    PresetKind kind = PresetKind::Solid;
    std::vector<std::string> fabrics; // at least one
    std::optional<int> every;         // K, at least 1
    bool mirror = false;
    bool bandsByDistance = false; // bands: by distance along the seam rather than by panels

    bool operator==(const ColourPreset&) const = default;
};

// Whether the kind takes every= and mirror (all but solid and bands).
bool PresetRepeats(PresetKind kind);

// The index into preset.fabrics of the piece of gore `gore` (1 to gores),
// panel number `panel` (1 to panels) and half `half` (Both for a whole
// gore): the formulas above. Bands by distance read the piece's middle `s`
// on a pattern `length` long; the others leave them unused.
std::size_t PresetFabric(const ColourPreset& preset, int gores, int panels, int gore, int panel,
                         GoreHalf half, double s = 0, double length = 0);

// The regions that colour every piece of the plan as the preset does.
std::vector<ColourRegion> PresetRegions(const ColourPreset& preset, const PanelPlan& plan);

// The preset applied: the fabrics it names that the palette lacks added
// (ColourForName), and its regions in place of the design's.
void ApplyPreset(ColourDesign& design, const ColourPreset& preset, const PanelPlan& plan);

// The fabrics named that the palette lacks added, each with its colour
// from ColourForName, in the order named.
void AddMissingFabrics(ColourDesign& design, const std::vector<std::string>& names);

// A preset as the batch's --colour-preset writes it: KIND:F1,F2,... with
// ,every=K and ,mirror where the kind repeats, ,by=distance or ,by=panels
// for bands ("stripes:Red,White", "spiral:Red,Yellow,Blue,every=6",
// "bands:Red,White,Blue,by=distance"). The preset, or the usage message
// naming what is wrong.
struct PresetUsage {
    std::string message;
};
std::variant<ColourPreset, PresetUsage> ParseColourPreset(const std::string& text);
