/*
 * Turns a preset into regions of a colour design, and the batch's option text into a preset.
 * PresetFabric holds the pattern arithmetic for one piece; PresetRegions asks it about each panel
 * of a gore in turn and merges neighbours of one fabric into a region. ApplyPreset adds the
 * missing fabrics to the palette and puts those regions in place of the old ones. The arithmetic
 * needs at least one fabric in the preset, which ParseColourPreset ensures for the presets it
 * returns.
 */
#include "core/colours/colourpresets.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "core/colours/colournames.h"

namespace {

// The % of C++ keeps the sign of x, so -1 % 3 is -1, which this turns into 2. Chevrons and spiral
// go below 0 and need it. m must be above 0.
long long modulo(long long x, long long m) {
    const long long r = x % m;
    return r < 0 ? r + m : r;
}

// K: the gores over which the pattern repeats.
int repeatOf(const ColourPreset& preset, int gores) {
    if (preset.every)
        return *preset.every;
    if (preset.kind == PresetKind::Stripes) {
        const int m = static_cast<int>(preset.fabrics.size());
        // Mirroring folds the repeat in half, so it takes twice the gores to show all the fabrics:
        // three give K = 6 and u = 0 1 2 2 1 0.
        return preset.mirror ? 2 * m : m;
    }
    return gores;
}

} // namespace

bool PresetRepeats(PresetKind kind) { return kind != PresetKind::Solid && kind != PresetKind::Bands; }

// The fabrics must not be empty, as their number is the divisor of the last step.
std::size_t PresetFabric(const ColourPreset& preset, int gores, int panels, int gore, int panel,
                         GoreHalf half, double s, double length) {
    const long long m = static_cast<long long>(preset.fabrics.size());
    const long long k = std::max(1, repeatOf(preset, gores));
    const long long i = gore - 1, j = panel - 1;
    long long u = modulo(i, k);
    // With an odd K the middle gore stands alone: K = 5 gives 0 1 2 1 0.
    if (preset.mirror)
        u = std::min(u, k - 1 - u);
    long long x = 0;
    switch (preset.kind) {
    case PresetKind::Solid: x = 0; break;
    case PresetKind::Stripes: x = u; break;
    case PresetKind::Bands:
        if (preset.bandsByDistance) {
            // With 3 fabrics on a length of 600, a middle at 250 gives floor(1.25) = 1. The clamp
            // keeps a middle at or past the end in the last band instead of starting again at the
            // first.
            const double share = length > 0 ? std::floor(s * static_cast<double>(m) / length) : 0;
            x = std::clamp(static_cast<long long>(std::max(share, 0.0)), 0LL, m - 1);
        } else {
            // Whole-number division shares out uneven panels: 10 panels of 3 fabrics give bands of
            // 4, 3 and 3. With more fabrics than panels some are passed over.
            x = j * m / std::max(1, panels);
        }
        break;
    // For K = 8 the step by gore is 0 1 2 3 4 3 2 1. Mirrored, u is folded already and the min
    // changes nothing: 0 1 2 3 3 2 1 0.
    case PresetKind::Chevrons: x = j - std::min(u, k - u); break;
    case PresetKind::Spiral: x = j - u; break;
    case PresetKind::Checks:
        // Half gores count as two columns each, R before L: gore 1 is 0 and 1, gore 2 is 2 and 3,
        // so the colours alternate within a gore too.
        x = half == GoreHalf::Both ? u + j : 2 * u + j + (half == GoreHalf::Left ? 1 : 0);
        break;
    }
    return static_cast<std::size_t>(modulo(x, m));
}

std::vector<ColourRegion> PresetRegions(const ColourPreset& preset, const PanelPlan& plan) {
    std::vector<ColourRegion> out;
    const int panels = static_cast<int>(plan.panels.size());
    // A plan without panels has no pieces to read, so it gets the first fabric everywhere.
    if (preset.kind == PresetKind::Solid || panels == 0) {
        out.push_back(Everywhere(preset.fabrics.front()));
        return out;
    }
    std::vector<GoreHalf> halves = {GoreHalf::Both};
    // Only checks tell the halves apart; for the other kinds one region for both is enough.
    if (plan.span == PanelSpan::Half && preset.kind == PresetKind::Checks)
        halves = {GoreHalf::Right, GoreHalf::Left};
    // One run of panels of one fabric: from the first's lower sewn end (the
    // mouth's at 0) to the last's upper (the crown's left open).
    auto run = [&](std::size_t fabric, int gore, std::optional<int> lastGore, GoreHalf half, int first,
                   int last) {
        ColourRegion r = Everywhere(preset.fabrics[fabric]);
        r.firstGore = gore;
        r.lastGore = lastGore;
        r.from = first == 0 ? 0 : plan.panels[static_cast<std::size_t>(first)].from;
        if (last + 1 < panels)
            r.to = plan.panels[static_cast<std::size_t>(last)].to;
        r.half = half;
        out.push_back(std::move(r));
    };
    // Bands are read at gore 1 only and their regions left open to the last gore, so three bands
    // on 24 gores make 3 regions, not 72.
    const bool byGore = preset.kind != PresetKind::Bands;
    const int gores = byGore ? plan.gores : 1;
    for (int gore = 1; gore <= gores; ++gore)
        for (GoreHalf half : halves) {
            int first = 0;
            std::size_t fabric = 0;
            for (int p = 0; p < panels; ++p) {
                const Panel& panel = plan.panels[static_cast<std::size_t>(p)];
                const std::size_t f = PresetFabric(preset, plan.gores, panels, gore, panel.number, half,
                                                   (panel.from + panel.to) / 2, plan.patternEnd);
                if (p == 0) {
                    fabric = f;
                } else if (f != fabric) {
                    // A change of fabric closes the run before this panel; the call after the loop
                    // closes the last one. Fabrics 0 0 1 give panels 0 to 1, then 2. Indices are
                    // compared, not names, so a fabric listed twice in a row still makes separate
                    // runs.
                    run(fabric, gore, byGore ? std::optional<int>(gore) : std::nullopt, half, first, p - 1);
                    first = p;
                    fabric = f;
                }
            }
            run(fabric, gore, byGore ? std::optional<int>(gore) : std::nullopt, half, first, panels - 1);
        }
    return out;
}

void AddMissingFabrics(ColourDesign& design, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        // Looked up afresh for each name, so one that occurs twice in the list is added once.
        if (FindFabric(design, name))
            continue;
        // Rebuilt each time to include the colours just added; otherwise two new fabrics could be
        // given the same derived colour.
        std::vector<std::string> taken;
        for (const Fabric& f : design.palette)
            taken.push_back(f.rgb);
        design.palette.push_back(Fabric{name, ColourForName(name, taken), std::nullopt});
    }
}

// The old regions are dropped, but the palette only grows: fabrics no longer used stay in it.
void ApplyPreset(ColourDesign& design, const ColourPreset& preset, const PanelPlan& plan) {
    AddMissingFabrics(design, preset.fabrics);
    design.regions = PresetRegions(preset, plan);
}

// Stops at the first problem. Options and fabrics may come in any order after the colon, and
// blanks and case are kept, so " Red" is not "Red". A fabric called "mirror", or with a comma or
// '=' in its name, cannot be written this way.
std::variant<ColourPreset, PresetUsage> ParseColourPreset(const std::string& text) {
    auto usage = [&](const std::string& why) {
        return PresetUsage{
            "--colour-preset takes KIND:FABRIC,FABRIC,... (KIND solid, stripes, bands, chevrons, "
            "spiral or checks), with ,every=K and ,mirror but for solid and bands, and ,by=panels "
            "or ,by=distance for bands: " +
            why + ", not '" + text + "'"};
    };
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos)
        return usage("no ':' after the kind");
    const std::string kind = text.substr(0, colon);
    ColourPreset preset;
    bool known = false;
    for (std::size_t i = 0; i < std::size(PresetKindNames); ++i)
        if (kind == PresetKindNames[i]) {
            // The cast relies on PresetKindNames following the enum's order.
            preset.kind = static_cast<PresetKind>(i);
            known = true;
        }
    if (!known)
        return usage("no kind '" + kind + "'");
    std::vector<std::string> items;
    // Text ending in the colon or a comma yields an empty last item, which is refused below.
    for (std::size_t at = colon + 1;;) {
        const std::size_t comma = text.find(',', at);
        items.push_back(text.substr(at, comma == std::string::npos ? std::string::npos : comma - at));
        if (comma == std::string::npos)
            break;
        at = comma + 1;
    }
    // Needed to notice a second by=, since by=panels leaves bandsByDistance at its default.
    bool by = false;
    for (const std::string& item : items) {
        if (item.empty())
            return usage("an empty fabric name");
        if (item == "mirror") {
            if (!PresetRepeats(preset.kind))
                return usage("mirror on " + kind);
            if (preset.mirror)
                return usage("mirror twice");
            preset.mirror = true;
        } else if (item.rfind("every=", 0) == 0) {
            if (!PresetRepeats(preset.kind))
                return usage("every= on " + kind);
            if (preset.every)
                return usage("every= twice");
            const std::string k = item.substr(6);
            // At most nine digits, so that std::stoi cannot go out of range; the digit test also
            // comes before it below, as it throws on text that is no number.
            bool digits = !k.empty() && k.size() <= 9;
            for (char c : k)
                digits = digits && c >= '0' && c <= '9';
            if (!digits || std::stoi(k) < 1)
                return usage("every= takes a whole number of gores from 1");
            preset.every = std::stoi(k);
        } else if (item.rfind("by=", 0) == 0) {
            if (preset.kind != PresetKind::Bands)
                return usage("by= on " + kind);
            if (by)
                return usage("by= twice");
            const std::string what = item.substr(3);
            if (what != "panels" && what != "distance")
                return usage("by= takes panels or distance");
            preset.bandsByDistance = what == "distance";
            by = true;
        } else if (item.find('=') != std::string::npos) {
            return usage("no option '" + item.substr(0, item.find('=') + 1) + "'");
        } else {
            preset.fabrics.push_back(item);
        }
    }
    // Reached by text with options only, such as "stripes:mirror".
    if (preset.fabrics.empty())
        return usage("no fabric named");
    if (preset.kind == PresetKind::Solid && preset.fabrics.size() > 1)
        return usage("solid takes one fabric");
    return preset;
}
