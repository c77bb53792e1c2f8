/*
 * Turns fabric names and colour numbers into one another: a name is looked up in a sorted table of
 * web colours, a number is written as "#rrggbb" and read back, and a name outside the table gets a
 * colour hashed from its characters. ColourForName ties these together: it tries CssColour first,
 * then walks round the hues until RgbText gives a text the caller has not listed. NearestAci
 * stands apart, scanning the drawing palette for the closest entry. Nothing is kept between calls;
 * the functions share only the two constant tables, whose order the lookups rely on.
 */
#include "core/colours/colournames.h"

#include <algorithm>
#include <cctype>

// Keep the names in ascending byte order: CssColour searches by halving, so an entry out of place
// can hide itself or its neighbours. That is why darkgreen stands between darkgray and darkgrey.
// Keep the size equal to the number of entries as well, since a shortfall would leave null names
// at the end for the search to compare.
const std::array<NamedColour, 148> CssColours = {{
    {"aliceblue", 0xf0f8ff},
    {"antiquewhite", 0xfaebd7},
    {"aqua", 0x00ffff},
    {"aquamarine", 0x7fffd4},
    {"azure", 0xf0ffff},
    {"beige", 0xf5f5dc},
    {"bisque", 0xffe4c4},
    {"black", 0x000000},
    {"blanchedalmond", 0xffebcd},
    {"blue", 0x0000ff},
    {"blueviolet", 0x8a2be2},
    {"brown", 0xa52a2a},
    {"burlywood", 0xdeb887},
    {"cadetblue", 0x5f9ea0},
    {"chartreuse", 0x7fff00},
    {"chocolate", 0xd2691e},
    {"coral", 0xff7f50},
    {"cornflowerblue", 0x6495ed},
    {"cornsilk", 0xfff8dc},
    {"crimson", 0xdc143c},
    {"cyan", 0x00ffff},
    {"darkblue", 0x00008b},
    {"darkcyan", 0x008b8b},
    {"darkgoldenrod", 0xb8860b},
    {"darkgray", 0xa9a9a9},
    {"darkgreen", 0x006400},
    {"darkgrey", 0xa9a9a9},
    {"darkkhaki", 0xbdb76b},
    {"darkmagenta", 0x8b008b},
    {"darkolivegreen", 0x556b2f},
    {"darkorange", 0xff8c00},
    {"darkorchid", 0x9932cc},
    {"darkred", 0x8b0000},
    {"darksalmon", 0xe9967a},
    {"darkseagreen", 0x8fbc8f},
    {"darkslateblue", 0x483d8b},
    {"darkslategray", 0x2f4f4f},
    {"darkslategrey", 0x2f4f4f},
    {"darkturquoise", 0x00ced1},
    {"darkviolet", 0x9400d3},
    {"deeppink", 0xff1493},
    {"deepskyblue", 0x00bfff},
    {"dimgray", 0x696969},
    {"dimgrey", 0x696969},
    {"dodgerblue", 0x1e90ff},
    {"firebrick", 0xb22222},
    {"floralwhite", 0xfffaf0},
    {"forestgreen", 0x228b22},
    {"fuchsia", 0xff00ff},
    {"gainsboro", 0xdcdcdc},
    {"ghostwhite", 0xf8f8ff},
    {"gold", 0xffd700},
    {"goldenrod", 0xdaa520},
    {"gray", 0x808080},
    {"green", 0x008000},
    {"greenyellow", 0xadff2f},
    {"grey", 0x808080},
    {"honeydew", 0xf0fff0},
    {"hotpink", 0xff69b4},
    {"indianred", 0xcd5c5c},
    {"indigo", 0x4b0082},
    {"ivory", 0xfffff0},
    {"khaki", 0xf0e68c},
    {"lavender", 0xe6e6fa},
    {"lavenderblush", 0xfff0f5},
    {"lawngreen", 0x7cfc00},
    {"lemonchiffon", 0xfffacd},
    {"lightblue", 0xadd8e6},
    {"lightcoral", 0xf08080},
    {"lightcyan", 0xe0ffff},
    {"lightgoldenrodyellow", 0xfafad2},
    {"lightgray", 0xd3d3d3},
    {"lightgreen", 0x90ee90},
    {"lightgrey", 0xd3d3d3},
    {"lightpink", 0xffb6c1},
    {"lightsalmon", 0xffa07a},
    {"lightseagreen", 0x20b2aa},
    {"lightskyblue", 0x87cefa},
    {"lightslategray", 0x778899},
    {"lightslategrey", 0x778899},
    {"lightsteelblue", 0xb0c4de},
    {"lightyellow", 0xffffe0},
    {"lime", 0x00ff00},
    {"limegreen", 0x32cd32},
    {"linen", 0xfaf0e6},
    {"magenta", 0xff00ff},
    {"maroon", 0x800000},
    {"mediumaquamarine", 0x66cdaa},
    {"mediumblue", 0x0000cd},
    {"mediumorchid", 0xba55d3},
    {"mediumpurple", 0x9370db},
    {"mediumseagreen", 0x3cb371},
    {"mediumslateblue", 0x7b68ee},
    {"mediumspringgreen", 0x00fa9a},
    {"mediumturquoise", 0x48d1cc},
    {"mediumvioletred", 0xc71585},
    {"midnightblue", 0x191970},
    {"mintcream", 0xf5fffa},
    {"mistyrose", 0xffe4e1},
    {"moccasin", 0xffe4b5},
    {"navajowhite", 0xffdead},
    {"navy", 0x000080},
    {"oldlace", 0xfdf5e6},
    {"olive", 0x808000},
    {"olivedrab", 0x6b8e23},
    {"orange", 0xffa500},
    {"orangered", 0xff4500},
    {"orchid", 0xda70d6},
    {"palegoldenrod", 0xeee8aa},
    {"palegreen", 0x98fb98},
    {"paleturquoise", 0xafeeee},
    {"palevioletred", 0xdb7093},
    {"papayawhip", 0xffefd5},
    {"peachpuff", 0xffdab9},
    {"peru", 0xcd853f},
    {"pink", 0xffc0cb},
    {"plum", 0xdda0dd},
    {"powderblue", 0xb0e0e6},
    {"purple", 0x800080},
    {"rebeccapurple", 0x663399},
    {"red", 0xff0000},
    {"rosybrown", 0xbc8f8f},
    {"royalblue", 0x4169e1},
    {"saddlebrown", 0x8b4513},
    {"salmon", 0xfa8072},
    {"sandybrown", 0xf4a460},
    {"seagreen", 0x2e8b57},
    {"seashell", 0xfff5ee},
    {"sienna", 0xa0522d},
    {"silver", 0xc0c0c0},
    {"skyblue", 0x87ceeb},
    {"slateblue", 0x6a5acd},
    {"slategray", 0x708090},
    {"slategrey", 0x708090},
    {"snow", 0xfffafa},
    {"springgreen", 0x00ff7f},
    {"steelblue", 0x4682b4},
    {"tan", 0xd2b48c},
    {"teal", 0x008080},
    {"thistle", 0xd8bfd8},
    {"tomato", 0xff6347},
    {"turquoise", 0x40e0d0},
    {"violet", 0xee82ee},
    {"wheat", 0xf5deb3},
    {"white", 0xffffff},
    {"whitesmoke", 0xf5f5f5},
    {"yellow", 0xffff00},
    {"yellowgreen", 0x9acd32},
}};

// The position carries the index: entry i is palette index i + 1, so an insertion or a swap
// renumbers colours. Some colours occur twice, such as red at 1 and 10 and white at 7 and 255;
// NearestAci returns the earlier one.
const std::array<std::uint32_t, 255> AciColours = {
    0xff0000, 0xffff00, 0x00ff00, 0x00ffff, 0x0000ff, 0xff00ff, 0xffffff, 0x808080, 0xc0c0c0, 0xff0000,
    0xff7f7f, 0xa50000, 0xa55252, 0x7f0000, 0x7f3f3f, 0x4c0000, 0x4c2626, 0x260000, 0x261313, 0xff3f00,
    0xff9f7f, 0xa52900, 0xa56752, 0x7f1f00, 0x7f4f3f, 0x4c1300, 0x4c2f26, 0x260900, 0x261713, 0xff7f00,
    0xffbf7f, 0xa55200, 0xa57c52, 0x7f3f00, 0x7f5f3f, 0x4c2600, 0x4c3926, 0x261300, 0x261c13, 0xffbf00,
    0xffdf7f, 0xa57c00, 0xa59152, 0x7f5f00, 0x7f6f3f, 0x4c3900, 0x4c4226, 0x261c00, 0x262113, 0xffff00,
    0xffff7f, 0xa5a500, 0xa5a552, 0x7f7f00, 0x7f7f3f, 0x4c4c00, 0x4c4c26, 0x262600, 0x262613, 0xbfff00,
    0xdfff7f, 0x7ca500, 0x91a552, 0x5f7f00, 0x6f7f3f, 0x394c00, 0x424c26, 0x1c2600, 0x212613, 0x7fff00,
    0xbfff7f, 0x52a500, 0x7ca552, 0x3f7f00, 0x5f7f3f, 0x264c00, 0x394c26, 0x132600, 0x1c2613, 0x3fff00,
    0x9fff7f, 0x29a500, 0x67a552, 0x1f7f00, 0x4f7f3f, 0x134c00, 0x2f4c26, 0x092600, 0x172613, 0x00ff00,
    0x7fff7f, 0x00a500, 0x52a552, 0x007f00, 0x3f7f3f, 0x004c00, 0x264c26, 0x002600, 0x132613, 0x00ff3f,
    0x7fff9f, 0x00a529, 0x52a567, 0x007f1f, 0x3f7f4f, 0x004c13, 0x264c2f, 0x002609, 0x135817, 0x00ff7f,
    0x7fffbf, 0x00a552, 0x52a57c, 0x007f3f, 0x3f7f5f, 0x004c26, 0x264c39, 0x002613, 0x13581c, 0x00ffbf,
    0x7fffdf, 0x00a57c, 0x52a591, 0x007f5f, 0x3f7f6f, 0x004c39, 0x264c42, 0x00261c, 0x135858, 0x00ffff,
    0x7fffff, 0x00a5a5, 0x52a5a5, 0x007f7f, 0x3f7f7f, 0x004c4c, 0x264c4c, 0x002626, 0x135858, 0x00bfff,
    0x7fdfff, 0x007ca5, 0x5291a5, 0x005f7f, 0x3f6f7f, 0x00394c, 0x26427e, 0x001c26, 0x135858, 0x007fff,
    0x7fbfff, 0x0052a5, 0x527ca5, 0x003f7f, 0x3f5f7f, 0x00264c, 0x26397e, 0x001326, 0x131c58, 0x003fff,
    0x7f9fff, 0x0029a5, 0x5267a5, 0x001f7f, 0x3f4f7f, 0x00134c, 0x262f7e, 0x000926, 0x131758, 0x0000ff,
    0x7f7fff, 0x0000a5, 0x5252a5, 0x00007f, 0x3f3f7f, 0x00004c, 0x26267e, 0x000026, 0x131358, 0x3f00ff,
    0x9f7fff, 0x2900a5, 0x6752a5, 0x1f007f, 0x4f3f7f, 0x13004c, 0x2f267e, 0x090026, 0x171358, 0x7f00ff,
    0xbf7fff, 0x5200a5, 0x7c52a5, 0x3f007f, 0x5f3f7f, 0x26004c, 0x39267e, 0x130026, 0x1c1358, 0xbf00ff,
    0xdf7fff, 0x7c00a5, 0x9152a5, 0x5f007f, 0x6f3f7f, 0x39004c, 0x42264c, 0x1c0026, 0x581358, 0xff00ff,
    0xff7fff, 0xa500a5, 0xa552a5, 0x7f007f, 0x7f3f7f, 0x4c004c, 0x4c264c, 0x260026, 0x581358, 0xff00bf,
    0xff7fdf, 0xa5007c, 0xa55291, 0x7f005f, 0x7f3f6f, 0x4c0039, 0x4c2642, 0x26001c, 0x581358, 0xff007f,
    0xff7fbf, 0xa50052, 0xa5527c, 0x7f003f, 0x7f3f5f, 0x4c0026, 0x4c2639, 0x260013, 0x58131c, 0xff003f,
    0xff7f9f, 0xa50029, 0xa55267, 0x7f001f, 0x7f3f4f, 0x4c0013, 0x4c262f, 0x260009, 0x261317, 0x333333,
    0x505050, 0x696969, 0x828282, 0xbebebe, 0xffffff,
};

// Only the space character is dropped, so a name with a tab or a hyphen finds nothing. An empty or
// all-blank name gives an empty key, which matches no entry.
std::optional<std::uint32_t> CssColour(const std::string& name) {
    std::string key;
    // The cast to unsigned char matters for bytes above 127, as in accented UTF-8 names: where
    // char is signed they are negative, and std::tolower is undefined for those.
    for (char c : name)
        if (c != ' ')
            key.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    // k is a std::string, so the comparison is of the characters and not of the pointers.
    const auto it = std::lower_bound(CssColours.begin(), CssColours.end(), key,
                                     [](const NamedColour& c, const std::string& k) { return c.name < k; });
    // lower_bound gives the first name not below the key, which may be just a neighbour: "lightb"
    // lands on lightblue and is turned down by the second test. A key after yellowgreen lands on
    // end(), which must be tested before it is dereferenced.
    if (it == CssColours.end() || it->name != key)
        return std::nullopt;
    return it->rgb;
}

// Gives six digits for any value, leading zeros included: 0x000080 becomes "#000080". Bits above
// the low 24 are ignored.
std::string RgbText(std::uint32_t rgb) {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string out = "#";
    // Takes four bits at a time from the top: 0x1e90ff gives 1 at shift 20, e at 16, and the last
    // f at 0.
    for (int shift = 20; shift >= 0; shift -= 4)
        out.push_back(Digits[(rgb >> shift) & 0xFu]);
    return out;
}

// Strict on purpose of being the inverse of RgbText: upper-case digits, the short "#fff" form and
// surrounding blanks all give none.
std::optional<std::uint32_t> ParseRgb(const std::string& text) {
    if (text.size() != 7 || text[0] != '#')
        return std::nullopt;
    std::uint32_t rgb = 0;
    for (std::size_t i = 1; i < text.size(); ++i) {
        const char c = text[i];
        std::uint32_t d;
        if (c >= '0' && c <= '9')
            d = static_cast<std::uint32_t>(c - '0');
        else if (c >= 'a' && c <= 'f')
            d = static_cast<std::uint32_t>(c - 'a' + 10);
        else
            return std::nullopt;
        // Each digit moves the earlier ones up four bits, so "#ff7f50" grows as 0xf, 0xff, 0xff7
        // and on to 0xff7f50. The length test limits this to 24 bits, so nothing overflows.
        rgb = rgb << 4 | d;
    }
    return rgb;
}

namespace {

// A hue from 0 to 359 as a full, somewhat darkened colour: the hue's
// six sectors each blend two of red, green and blue.
std::uint32_t hueColour(unsigned hue) {
    // Channels stay between these two values, so a derived colour is never black, white or fully
    // saturated.
    constexpr unsigned Top = 0xd0, Low = 0x40;
    const unsigned sector = hue / 60, within = hue % 60;
    // Multiplied before dividing, or the whole-number division would give 0 throughout the sector.
    // Hue 90 is sector 1, 30 within: falling is 0xd0 - 0x90 * 30 / 60 = 0x88, and the colour
    // 0x88d040.
    const unsigned rising = Low + (Top - Low) * within / 60;
    const unsigned falling = Top - (Top - Low) * within / 60;
    unsigned r = 0, g = 0, b = 0;
    switch (sector) {
    case 0: r = Top, g = rising, b = Low; break;
    case 1: r = falling, g = Top, b = Low; break;
    case 2: r = Low, g = Top, b = rising; break;
    case 3: r = Low, g = falling, b = Top; break;
    case 4: r = rising, g = Low, b = Top; break;
    // Sector 5, hues 300 to 359. A hue of 360 or more would also end here, so the caller reduces
    // it first.
    default: r = Top, g = Low, b = falling; break;
    }
    return r << 16 | g << 8 | b;
}

} // namespace

// The taken list counts only for derived colours. A name in the web table gets its own colour even
// if another fabric has it: "Grey" is #808080 beside a "Gray" of the same. The list is compared as
// text, so it must be in the lower-case form RgbText writes.
std::string ColourForName(const std::string& name, const std::vector<std::string>& taken) {
    if (const std::optional<std::uint32_t> css = CssColour(name))
        return RgbText(*css);
    // FNV-1a of the name picks the first hue tried; then on round by a
    // prime step until a colour not taken turns up.
    std::uint32_t hash = 2166136261u;
    // Unsigned arithmetic wraps at 32 bits, as the hash needs, and the cast stops bytes above 127
    // from being sign-extended where char is signed. The raw name is hashed, so here, unlike in
    // CssColour, case and blanks make a difference.
    for (char c : name)
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    unsigned hue = hash % 360;
    std::string rgb;
    // The 360 hues give 360 different colours, so the search fails only if the list holds them
    // all; the last one tried is then returned although taken.
    for (int tries = 0; tries < 360; ++tries) {
        rgb = RgbText(hueColour(hue));
        if (std::find(taken.begin(), taken.end(), rgb) == taken.end())
            break;
        // 137 shares no factor with 360, so 360 steps visit each hue once; a step of, say, 120
        // would see only three. The step is also wide, so names that start on one hue end up well
        // apart: 300 is followed by 77.
        hue = (hue + 137) % 360;
    }
    return rgb;
}

int NearestAci(std::uint32_t rgb) {
    // Signed, because the differences below can be negative and would wrap in unsigned arithmetic.
    // The largest sum, 3 * 255 * 255 = 195075, fits any long.
    auto channel = [](std::uint32_t c, int shift) { return static_cast<long>((c >> shift) & 0xFFu); };
    int best = 1;
    // A negative distance means no entry has been compared yet, so the first is always accepted.
    long bestDistance = -1;
    for (std::size_t i = 0; i < AciColours.size(); ++i) {
        long d = 0;
        for (int shift : {16, 8, 0}) {
            const long diff = channel(rgb, shift) - channel(AciColours[i], shift);
            d += diff * diff;
        }
        // Strictly less, so that the earliest of equal entries wins. Black, which the table lacks,
        // gives 18 (0x260000), the first of several entries at distance 38 * 38 = 1444.
        if (bestDistance < 0 || d < bestDistance) {
            best = static_cast<int>(i) + 1;
            bestDistance = d;
        }
    }
    return best;
}
