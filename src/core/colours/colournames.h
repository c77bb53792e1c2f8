#pragma once

// Colours by name and by index: the named colours of web pages, for
// fabrics a preset names, and the standard 255-colour palette of drawing
// files, for the pieces a DXF draws in their fabric's colour.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct NamedColour {
    const char* name;  // lower case, no blanks: "lightblue"
    std::uint32_t rgb; // 0xrrggbb
};

// The 148 named colours of web pages, by name ascending; gray and grey
// spellings both.
extern const std::array<NamedColour, 148> CssColours;

// The colour of a name, its case and blanks not counted ("Light Blue" is
// lightblue), or none.
std::optional<std::uint32_t> CssColour(const std::string& name);

// "#rrggbb" in lower case, and back (none for any other text).
std::string RgbText(std::uint32_t rgb);
std::optional<std::uint32_t> ParseRgb(const std::string& text);

// A colour of the fabric's own for a name: its named colour, or one
// derived from the name (the same every time) that none of `taken`
// ("#rrggbb") already has.
std::string ColourForName(const std::string& name, const std::vector<std::string>& taken);

// The drawing palette's colours, index 1 to 255 at [index - 1].
extern const std::array<std::uint32_t, 255> AciColours;

// The palette index (1 to 255) nearest the colour by the squared distance
// of its red, green and blue; the lowest index on a tie.
int NearestAci(std::uint32_t rgb);
