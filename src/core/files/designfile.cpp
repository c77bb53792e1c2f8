/*
 * Turns the JSON text of a design into a DesignFile and back. Reading runs from ReadDesignFile to
 * ParseDesign, which checks size and nesting before readDesign walks the parsed tree; the helpers
 * below it throw Refused, and ParseDesign turns that into a DesignRefusal whose message begins
 * with the file's name. Missing keys leave the defaults of the settings structs in place. Keys the
 * code does not know, at the top level and directly inside its sections, are kept as JSON text and
 * put back by DesignText, so a read and a save carry them through. The reading and writing
 * functions of a section share one set of key and choice names and have to change together.
 */
#include "core/files/designfile.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "core/base/config.h"
#include "core/base/runerror.h"
#include "core/base/systemerror.h"
#include "core/base/wholefile.h"

namespace {

// Ordered, so that unknown keys keep the place they had and the writer's
// layout is the order in which it inserts.
using Json = nlohmann::ordered_json;

// Written by DesignText and demanded letter for letter by readDesign, so changing it would make
// designs already saved unreadable.
constexpr const char* FormatName = "gorecraft-design";

// The file's keys of the eight design fields, in the order of Field.
constexpr std::array<const char*, FieldCount> FieldKeys = [] {
    // The braces start the pointers as null: a constant expression may not leave the array
    // uninitialised before the loop fills it.
    std::array<const char*, FieldCount> keys{};
    for (int i = 0; i < FieldCount; ++i)
        keys[static_cast<std::size_t>(i)] = FieldRow(static_cast<Field>(i)).fileKey;
    return keys;
}();

// The texts of the lift calculator in the order of the file, each with its
// member; their keys and widgets are the field table's.
struct CalculatorText {
    // Row of the field table that gives the file key and, for FindInvalidText, the name.
    Field field;
    // Pointer to the text in DesignFile, so that one loop over the table can read, check or write
    // the texts through `design.*member`.
    std::string DesignFile::*member;
};
// Reading, checking and writing all loop over this table. A text added here is handled by the
// three of them; its place sets where DesignText writes it.
constexpr CalculatorText CalculatorTexts[] = {
    {Field::MolecularWeight, &DesignFile::molecularWeightText},
    {Field::Altitude, &DesignFile::altitudeText},
    {Field::AmbientTemp, &DesignFile::ambientTempText},
    {Field::EnvelopeTemp, &DesignFile::envelopeTempText},
};

// The keys of the settings beside the fields.
constexpr const char* StepLengthKey = SettingRow(Setting::StepLength).fileKey;
constexpr const char* VariableLiftKey = SettingRow(Setting::VariableLift).fileKey;
constexpr const char* GasKey = SettingRow(Setting::Gas).fileKey;

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool validUtf8(std::string_view s) {
    // Walks one character per round: the lead byte gives the number of bytes that follow and the
    // lowest code that length may carry. "é" is C3 A9: one byte follows, C3 leaves 0x03, and (0x03
    // << 6) | 0x29 is 0xE9, at least 0x80, so it passes.
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        int more;
        unsigned lowest;
        if (c < 0x80) {
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            more = 1;
            lowest = 0x80;
        } else if (c >= 0xE0 && c <= 0xEF) {
            more = 2;
            lowest = 0x800;
        } else if (c >= 0xF0 && c <= 0xF4) {
            more = 3;
            lowest = 0x10000;
        } else {
            // Lands here for 80 to BF, which cannot start a character, for C0 and C1, which could
            // only start overlong forms, and for F5 and up, which lie beyond U+10FFFF.
            return false;
        }
        // The character must end inside the text, or the loop below would read past it. With E2
        // and one byte left over, size - i is 2 and `more` is 2: refused.
        if (s.size() - i <= static_cast<std::size_t>(more))
            return false;
        // Strips the length bits off the lead byte: the mask is 0x1F, 0x0F or 0x07 for one, two or
        // three bytes to follow.
        unsigned code = c & (0x3Fu >> more);
        for (int k = 1; k <= more; ++k) {
            const auto t = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((t & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (t & 0x3Fu);
        }
        // The lead byte alone does not settle these cases: E0 80 80 decodes to 0, below 0x800; ED
        // A0 80 to the surrogate 0xD800; F4 90 80 80 to 0x110000.
        if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += static_cast<std::size_t>(more) + 1;
    }
    return true;
}

// A refusal raised while reading and caught once, in ParseDesign.
struct Refused {
    std::string problem;
};

// What a message quotes of the file's own text: at most QuoteLimit
// characters, so a megabyte string cannot make a megabyte message. Cut on a
// UTF-8 boundary; `fromEnd` keeps the last characters, where a parse error
// was found.
constexpr std::size_t QuoteLimit = 40;

// True for the second and later bytes of a UTF-8 character. excerpt counts the other bytes, which
// makes its count one of characters and not of bytes.
bool continuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Adds "..." on the side where text was dropped, beyond the QuoteLimit characters. A text of
// exactly 40 characters comes back whole; one of 41 loses one character and gains the dots.
std::string excerpt(std::string_view text, bool fromEnd = false) {
    std::size_t count = 0;
    if (fromEnd) {
        std::size_t i = text.size();
        while (i > 0 && count < QuoteLimit) {
            // Steps back first and counts on reaching a character's first byte, so the loop can
            // only stop where a character begins.
            --i;
            if (!continuationByte(text[i]))
                ++count;
        }
        return i == 0 ? std::string(text) : "..." + std::string(text.substr(i));
    }
    std::size_t i = 0;
    // Once the count is full the loop still takes continuation bytes, so that the last character
    // counted is not cut in half.
    while (i < text.size() && (count < QuoteLimit || continuationByte(text[i]))) {
        if (!continuationByte(text[i]))
            ++count;
        ++i;
    }
    return i == text.size() ? std::string(text) : std::string(text.substr(0, i)) + "...";
}

// A value of the file as the message shows it: its JSON text, cut.
std::string quoted(const Json& value) { return excerpt(value.dump()); }

// Raised by the parser's callback at the first level past the limit.
struct TooDeep {};

// Puts a key in quotation marks for a message, without escaping; the keys passed in are the code's
// own names and paths.
std::string keyText(std::string_view key) { return "\"" + std::string(key) + "\""; }

// "null", "an array", "a string": what the value is, for a message.
std::string kindOf(const Json& value) {
    // Handled apart because it takes no article; the other type names get "a" or "an" below.
    if (value.is_null())
        return "null";
    // Of the library's names only "array" and "object" begin with a vowel, so testing for these
    // two letters is enough.
    const std::string name = value.type_name();
    return (name[0] == 'a' || name[0] == 'o' ? "an " : "a ") + name;
}

// Gives messages such as "panels.span" should be a string, not a number. As it never returns,
// callers go on to use the value without an else.
[[noreturn]] void wrongType(const std::string& key, const char* wanted, const Json& value) {
    throw Refused{keyText(key) + " should be " + wanted + ", not " + kindOf(value)};
}

// The pointer leads into `object` and is good only as long as that tree stands unchanged. A key
// whose value is null gives a pointer, not nullptr, so callers that accept null test for it
// themselves.
const Json* member(const Json& object, const char* key) {
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// A missing key leaves `out` as it was, which is how the defaults of the design survive. `key` is
// looked up, `path` is what the message shows.
void readText(const Json& object, const char* key, const std::string& path, std::string& out) {
    if (const Json* v = member(object, key)) {
        if (!v->is_string())
            wrongType(path, "a string", *v);
        out = v->get<std::string>();
    }
}

// An object under `key`, or nullptr when the key is missing.
const Json* readObject(const Json& object, const char* key) {
    // An explicit null is refused like any other wrong type; only leaving the key out skips the
    // section.
    const Json* v = member(object, key);
    if (v && !v->is_object())
        wrongType(key, "an object", *v);
    return v;
}

// Collects the keys not in `known`, in the file's order, with their values as JSON text that
// putExtra parses again. A key that the code reads but that is missing from `known` would land
// here too, and on saving its old text would overwrite the current setting.
template <typename Known> ExtraKeys extraKeys(const Json& object, const Known& known) {
    ExtraKeys out;
    for (const auto& [key, value] : object.items()) {
        bool isKnown = false;
        for (const char* k : known)
            isKnown = isKnown || key == k;
        if (!isKnown)
            out.emplace_back(key, value.dump());
    }
    return out;
}

// Refuses in this order: no version, one that is not an integer, one above DesignFormatVersion,
// one below 1. Older versions from 1 up are read by the same code as the current one.
void readVersion(const Json& top) {
    const Json* v = member(top, "version");
    if (!v)
        throw Refused{"it has no \"version\""};
    // Holds for signed and unsigned integers alike; 1.0 is refused, because the parser stores a
    // number with a decimal point as floating.
    if (!v->is_number_integer())
        wrongType("version", "a whole number", *v);
    // Compared as a signed 64-bit number: a huge unsigned one reads as above.
    if (v->is_number_unsigned() ? v->get<std::uint64_t>() > DesignFormatVersion
                                : v->get<std::int64_t>() > DesignFormatVersion)
        throw Refused{"it is a design of version " + quoted(*v) +
                      ", written by a newer Gorecraft; this one reads version " +
                      std::to_string(DesignFormatVersion)};
    // Larger versions are gone by now, so the value fits a signed 64-bit number and only zero and
    // negative ones are left to refuse.
    if (v->get<std::int64_t>() < 1)
        throw Refused{"its \"version\" is " + quoted(*v) + ", which no Gorecraft writes"};
}

// The names of the panel settings' choices in the file.
constexpr const char* BoundaryModeNames[] = {"fill", "count", "at"};
// As with the other name lists for readChoice, a name's index is the enumerator's value: reading
// casts the index to the enum and writing indexes with the enum. Reordering either side alone
// would change the meaning of saved designs.
constexpr const char* SpanNames[] = {"gore", "half"};
constexpr const char* OrderByNames[] = {"rolls", "yards"};

// A settings object of the file ("panels", "engineering"): its keys are
// named in messages under the object's own.
struct Section {
    // Both members only refer to what the caller holds, so a Section must not outlive the JSON
    // object or the name it was made from.
    const Json& object;
    const char* name;
    std::string path(const char* key) const { return std::string(name) + "." + key; }
};

// Takes integers as well as fractions, so 60 and 60.0 read alike. Null is refused here; settings
// that may be empty go through readOptionalNumber. No range is checked.
double readNumber(const Section& section, const char* key, double fallback) {
    const Json* v = member(section.object, key);
    if (!v)
        return fallback;
    if (!v->is_number())
        wrongType(section.path(key), "a number", *v);
    return v->get<double>();
}

// A number that may be null: null and a missing key leave it empty.
std::optional<double> readOptionalNumber(const Section& section, const char* key) {
    // The fallback of 0 is never returned, since the key is known to be there; the call is made
    // for its type check and its message.
    if (const Json* v = member(section.object, key); v && !v->is_null())
        return readNumber(section, key, 0);
    return std::nullopt;
}

// The number must be stored as an integer: 12.0 is refused although it is whole, because a decimal
// point or an exponent makes the parser store a floating number.
int readWholeNumber(const Section& section, const char* key, int fallback) {
    const Json* v = member(section.object, key);
    if (!v)
        return fallback;
    if (!v->is_number_integer() || v->get<std::int64_t>() < INT32_MIN || v->get<std::int64_t>() > INT32_MAX)
        wrongType(section.path(key), "a whole number", *v);
    return static_cast<int>(v->get<std::int64_t>());
}

// Finds the text among `names` and returns its index as the enum value. The match is exact, so
// "Fill" is not "fill". An unknown text is refused rather than replaced by the fallback, which
// serves only a missing key.
template <typename Choice, std::size_t N>
Choice readChoice(const Section& section, const char* key, const char* const (&names)[N], Choice fallback) {
    const Json* v = member(section.object, key);
    if (!v)
        return fallback;
    const std::string path = section.path(key);
    if (!v->is_string())
        wrongType(path, "a string", *v);
    for (std::size_t i = 0; i < N; ++i)
        if (v->get<std::string>() == names[i])
            return static_cast<Choice>(i);
    std::string list;
    // Builds the list with commas and a last "or": three names give "fill", "count" or "at", two
    // give "gore" or "half".
    for (std::size_t i = 0; i < N; ++i)
        list += (i == 0 ? "\"" : i + 1 == N ? " or \"" : ", \"") + std::string(names[i]) + "\"";
    throw Refused{keyText(path) + " is " + quoted(*v) + ", not " + list};
}

// An empty value is written as null, which the optional readers take back as empty, so the key
// stays visible in the file.
template <typename T> Json optionalJson(const std::optional<T>& value) {
    return value ? Json(*value) : Json(nullptr);
}

// Starts from the default settings and passes each one's present value as the fallback, so a
// design that lacks a key gets its default. Only types and choice names are checked here, not
// whether the sizes make sense.
PanelSettings readPanels(const Json& panels, ExtraKeys& extra) {
    PanelSettings s;
    const Section section{panels, "panels"};
    s.rollWidth = readNumber(section, "roll_width", s.rollWidth);
    s.rollLength = readNumber(section, "roll_length", s.rollLength);
    s.panelSeam = readNumber(section, "panel_seam", s.panelSeam);
    s.mode = readChoice(section, "boundary_mode", BoundaryModeNames, s.mode);
    s.count = readWholeNumber(section, "panel_count", s.count);
    if (const Json* v = member(panels, "boundaries")) {
        if (!v->is_array())
            wrongType("panels.boundaries", "an array of numbers", *v);
        // Numbers are taken in the file's order, neither sorted nor compared with the panel count.
        // One element of another type refuses the whole design.
        for (const Json& b : *v) {
            if (!b.is_number())
                wrongType("panels.boundaries", "an array of numbers", *v);
            s.boundaries.push_back(b.get<double>());
        }
    }
    s.span = readChoice(section, "span", SpanNames, s.span);
    s.fabricWeight = readOptionalNumber(section, "fabric_weight");
    s.orderMargin = readNumber(section, "order_margin", s.orderMargin);
    s.orderBy = readChoice(section, "order_by", OrderByNames, s.orderBy);
    s.minTopPanel = readNumber(section, "min_top_panel", s.minTopPanel);
    s.mouthHem = readOptionalNumber(section, "mouth_hem");
    s.crownHem = readOptionalNumber(section, "crown_hem");
    s.selvedge = readNumber(section, "selvedge", s.selvedge);
    // Has to name every key read above; extraKeys takes the rest for unknown.
    static constexpr const char* known[] = {"roll_width",   "roll_length", "panel_seam",    "boundary_mode",
                                            "panel_count",  "boundaries",  "span",          "fabric_weight",
                                            "order_margin", "order_by",    "min_top_panel", "mouth_hem",
                                            "crown_hem",    "selvedge"};
    extra = extraKeys(panels, known);
    return s;
}

// Counterpart of readPanels. Whatever is left out here must read back as the same value, which
// holds because a missing key gives the default there.
Json panelsJson(const PanelSettings& s) {
    Json panels;
    panels["roll_width"] = s.rollWidth;
    panels["roll_length"] = s.rollLength;
    panels["panel_seam"] = s.panelSeam;
    panels["boundary_mode"] = BoundaryModeNames[static_cast<int>(s.mode)];
    panels["panel_count"] = s.count;
    panels["boundaries"] = s.boundaries;
    panels["span"] = SpanNames[static_cast<int>(s.span)];
    panels["fabric_weight"] = optionalJson(s.fabricWeight);
    panels["order_margin"] = s.orderMargin;
    // Whole rolls, the default, are left unsaid, so that a design saved
    // before fabric was ordered by the roll is written as it was.
    if (s.orderBy != OrderBy::Rolls)
        panels["order_by"] = OrderByNames[static_cast<int>(s.orderBy)];
    // Written only when they differ from their defaults, so a design that
    // never set them keeps the layout it had before they existed.
    const PanelSettings defaults;
    // An exact comparison will do: an untouched setting holds the very value of the default
    // object, and any other value must be written.
    if (s.minTopPanel != defaults.minTopPanel)
        panels["min_top_panel"] = s.minTopPanel;
    // Tests for a value, not for a nonzero one, so a hem set to 0 is written as 0 and stays
    // distinct from an empty one.
    if (s.mouthHem)
        panels["mouth_hem"] = *s.mouthHem;
    if (s.crownHem)
        panels["crown_hem"] = *s.crownHem;
    if (s.selvedge != defaults.selvedge)
        panels["selvedge"] = s.selvedge;
    return panels;
}

// The engineering settings' keys in the order the file has them.
constexpr const char* EngineeringKeys[] = {
    "bulge_angle",     "rules",          "limit_factor",  "envelope_factor",  "suspension_factor",
    "no_tapes",        "suspension",     "tape_strength", "fabric_strength",  "hot_strength_share",
    "cables",          "cable_strength", "cable_angle",   "crown_cap_radius", "mean_temperature",
    "max_temperature", "gross_weight",   "heat_transfer", "emissivity",       "fuel",
};

// Works as readPanels does, but takes its known keys from EngineeringKeys. A new setting needs a
// line here, its key in that list and a line in engineeringJson.
EngineeringSettings readEngineering(const Json& engineering, ExtraKeys& extra) {
    EngineeringSettings s;
    const Section section{engineering, "engineering"};
    s.bulgeAngle = readNumber(section, "bulge_angle", s.bulgeAngle);
    s.rules = readChoice(section, "rules", StrengthRulesNames, s.rules);
    s.limitFactor = readOptionalNumber(section, "limit_factor");
    s.envelopeFactor = readOptionalNumber(section, "envelope_factor");
    s.suspensionFactor = readOptionalNumber(section, "suspension_factor");
    // Needs a true or false: a 0 or 1 is refused, and so is null.
    if (const Json* v = member(engineering, "no_tapes")) {
        if (!v->is_boolean())
            wrongType(section.path("no_tapes"), "true or false", *v);
        s.noTapes = v->get<bool>();
    }
    s.suspension = readChoice(section, "suspension", SuspensionKindNames, s.suspension);
    s.tapeStrength = readOptionalNumber(section, "tape_strength");
    s.fabricStrength = readOptionalNumber(section, "fabric_strength");
    s.hotStrengthShare = readNumber(section, "hot_strength_share", s.hotStrengthShare);
    // Null is sifted out here because readWholeNumber refuses it; with null or no key the cable
    // count keeps its default.
    if (const Json* v = member(engineering, "cables"); v && !v->is_null())
        s.cables = readWholeNumber(section, "cables", 0);
    s.cableStrength = readOptionalNumber(section, "cable_strength");
    s.cableAngle = readOptionalNumber(section, "cable_angle");
    s.crownCapRadius = readNumber(section, "crown_cap_radius", s.crownCapRadius);
    s.meanTemperature = readNumber(section, "mean_temperature", s.meanTemperature);
    s.maxTemperature = readNumber(section, "max_temperature", s.maxTemperature);
    s.grossWeight = readOptionalNumber(section, "gross_weight");
    s.heatTransfer = readNumber(section, "heat_transfer", s.heatTransfer);
    s.emissivity = readNumber(section, "emissivity", s.emissivity);
    s.fuel = readOptionalNumber(section, "fuel");
    extra = extraKeys(engineering, EngineeringKeys);
    return s;
}

// Unlike panelsJson this leaves no key out: empty settings appear as null. The insertions follow
// the order of EngineeringKeys, and that is the order in the file.
Json engineeringJson(const EngineeringSettings& s) {
    Json engineering;
    engineering["bulge_angle"] = s.bulgeAngle;
    engineering["rules"] = StrengthRulesNames[static_cast<int>(s.rules)];
    engineering["limit_factor"] = optionalJson(s.limitFactor);
    engineering["envelope_factor"] = optionalJson(s.envelopeFactor);
    engineering["suspension_factor"] = optionalJson(s.suspensionFactor);
    engineering["no_tapes"] = s.noTapes;
    engineering["suspension"] = SuspensionKindNames[static_cast<int>(s.suspension)];
    engineering["tape_strength"] = optionalJson(s.tapeStrength);
    engineering["fabric_strength"] = optionalJson(s.fabricStrength);
    engineering["hot_strength_share"] = s.hotStrengthShare;
    engineering["cables"] = optionalJson(s.cables);
    engineering["cable_strength"] = optionalJson(s.cableStrength);
    engineering["cable_angle"] = optionalJson(s.cableAngle);
    engineering["crown_cap_radius"] = s.crownCapRadius;
    engineering["mean_temperature"] = s.meanTemperature;
    engineering["max_temperature"] = s.maxTemperature;
    engineering["gross_weight"] = optionalJson(s.grossWeight);
    engineering["heat_transfer"] = s.heatTransfer;
    engineering["emissivity"] = s.emissivity;
    engineering["fuel"] = optionalJson(s.fuel);
    return engineering;
}

// Indexed by the value of a region's `half`, for reading and writing, so the order must match the
// enumerators.
constexpr const char* HalfNames[] = {"both", "right", "left"};
constexpr const char* ColoursKeys[] = {"palette", "regions"};

// The objects of an array under `key` of "colours", each read as a Section
// named by its place ("colours.regions[2]").
template <typename Read> void readObjects(const Json& colours, const char* key, Read read) {
    const Json* v = member(colours, key);
    if (!v)
        return;
    const std::string path = std::string("colours.") + key;
    if (!v->is_array())
        wrongType(path, "an array of objects", *v);
    // Counts by index because the message names the place: the third region is
    // "colours.regions[2]".
    for (std::size_t i = 0; i < v->size(); ++i) {
        const Json& item = (*v)[i];
        // Kept in a variable because the Section below stores only a pointer to its characters. It
        // ends with this round of the loop, so `read` must not keep the Section.
        const std::string name = path + "[" + std::to_string(i) + "]";
        if (!item.is_object())
            wrongType(name, "an object", item);
        read(Section{item, name.c_str()});
    }
}

// Reads the palette and the regions through readObjects, whose callbacks append one entry per
// object, so the order in the file is the order in the design. Whether a region's fabric is in the
// palette is not checked here.
ColourDesign readColours(const Json& colours, ExtraKeys& extra) {
    ColourDesign design;
    // The file's palette replaces the default one instead of adding to it, so the default must go
    // before the first push_back. Without the key the default palette stays; an empty array leaves
    // no fabrics at all.
    if (member(colours, "palette"))
        design.palette.clear();
    readObjects(colours, "palette", [&](const Section& section) {
        Fabric f;
        readText(section.object, "name", section.path("name"), f.name);
        readText(section.object, "rgb", section.path("rgb"), f.rgb);
        f.weight = readOptionalNumber(section, "weight");
        design.palette.push_back(std::move(f));
    });
    readObjects(colours, "regions", [&](const Section& section) {
        ColourRegion r;
        readText(section.object, "fabric", section.path("fabric"), r.fabric);
        r.firstGore = readWholeNumber(section, "first_gore", r.firstGore);
        // Null or a missing key leaves the last gore as the new region has it; only a number sets
        // it.
        if (const Json* v = member(section.object, "last_gore"); v && !v->is_null())
            r.lastGore = readWholeNumber(section, "last_gore", 0);
        r.from = readNumber(section, "from", r.from);
        r.to = readOptionalNumber(section, "to");
        r.half = readChoice(section, "half", HalfNames, r.half);
        design.regions.push_back(std::move(r));
    });
    extra = extraKeys(colours, ColoursKeys);
    return design;
}

Json coloursJson(const ColourDesign& design) {
    Json colours;
    // Made an array at once: a plain Json starts as null, and with no fabrics to append it would
    // be written as null, which readObjects refuses.
    Json palette = Json::array();
    for (const Fabric& f : design.palette) {
        Json fabric;
        fabric["name"] = f.name;
        fabric["rgb"] = f.rgb;
        // A fabric without a weight gets no key, whereas a region's empty `last_gore` and `to` are
        // written as null. Both forms read back as empty.
        if (f.weight)
            fabric["weight"] = *f.weight;
        palette.push_back(std::move(fabric));
    }
    colours["palette"] = std::move(palette);
    Json regions = Json::array();
    for (const ColourRegion& r : design.regions) {
        Json region;
        region["fabric"] = r.fabric;
        region["first_gore"] = r.firstGore;
        region["last_gore"] = optionalJson(r.lastGore);
        region["from"] = r.from;
        region["to"] = optionalJson(r.to);
        region["half"] = HalfNames[static_cast<int>(r.half)];
        regions.push_back(std::move(region));
    }
    colours["regions"] = std::move(regions);
    return colours;
}

// Checks format and version before touching any setting, so a file of another kind or of a newer
// version is refused for that and not for some key with an unexpected type.
DesignFile readDesign(const Json& top) {
    if (!top.is_object())
        throw Refused{"it is not a Gorecraft design (its top level is not a JSON object)"};
    const Json* format = member(top, "format");
    if (!format)
        throw Refused{"it is not a Gorecraft design (it has no \"format\")"};
    if (!format->is_string())
        wrongType("format", "a string", *format);
    if (format->get<std::string>() != FormatName)
        throw Refused{"it is not a Gorecraft design (its \"format\" is " + quoted(*format) + ", not \"" +
                      FormatName + "\")"};
    readVersion(top);
    // Only its type is checked; the text is not kept, and saving writes the running program's own.
    if (const Json* v = member(top, "written_by"); v && !v->is_string())
        wrongType("written_by", "a string", *v);

    // Begins with the defaults, and a throw further down discards it whole, so no half-read design
    // gets out.
    DesignFile design;
    if (const Json* fields = readObject(top, "fields")) {
        for (int i = 0; i < FieldCount; ++i)
            readText(*fields, FieldKeys[static_cast<std::size_t>(i)],
                     std::string("fields.") + FieldKeys[static_cast<std::size_t>(i)],
                     design.fields[static_cast<std::size_t>(i)]);
        design.extraFields = extraKeys(*fields, FieldKeys);
    }
    // Lies at the top level of the file, beside "fields" and not inside it.
    if (const Json* v = member(top, VariableLiftKey)) {
        if (!v->is_boolean())
            wrongType(VariableLiftKey, "true or false", *v);
        design.variableLift = v->get<bool>();
    }
    if (const Json* calc = readObject(top, "lift_calculator")) {
        if (const Json* v = member(*calc, GasKey)) {
            const std::string path = std::string("lift_calculator.") + GasKey;
            if (!v->is_string())
                wrongType(path, "a string", *v);
            const std::string name = v->get<std::string>();
            // The name must equal a listed gas exactly. An unknown one is refused with the list of
            // names, so that the lift is not worked out for a gas the file did not ask for.
            const auto listed = std::find_if(std::begin(LiftGases), std::end(LiftGases),
                                             [&](const LiftGasInfo& gas) { return name == gas.name; });
            if (listed == std::end(LiftGases)) {
                std::string names;
                for (const LiftGasInfo& gas : LiftGases) {
                    if (!names.empty())
                        names += ", ";
                    names += '"';
                    names += gas.name;
                    names += '"';
                }
                throw Refused{keyText(path) + " is " + quoted(*v) + ", not one of " + names};
            }
            design.gas = listed->gas;
        }
        // Filled as the texts are read, so the keys known to extraKeys cannot drift from
        // CalculatorTexts.
        std::vector<const char*> known = {GasKey};
        for (const CalculatorText& t : CalculatorTexts) {
            const char* key = FieldRow(t.field).fileKey;
            readText(*calc, key, std::string("lift_calculator.") + key, design.*t.member);
            known.push_back(key);
        }
        design.extraCalculator = extraKeys(*calc, known);
    }
    if (const Json* v = member(top, StepLengthKey)) {
        if (!v->is_number())
            wrongType(StepLengthKey, "a number", *v);
        // A number too large for a double reads as infinity: refused with the
        // rest, so no inf reaches a run.
        const double step = v->get<double>();
        // Written as !(step > 0) so that a NaN would fail as well, which step <= 0 would let
        // through.
        if (!(step > 0) || !std::isfinite(step))
            throw Refused{keyText(StepLengthKey) + " should be a positive number of inches, not " +
                          quoted(*v)};
        design.stepLength = step;
    }
    if (const Json* panels = readObject(top, "panels"))
        design.panels = readPanels(*panels, design.extraPanels);
    if (const Json* engineering = readObject(top, "engineering"))
        design.engineering = readEngineering(*engineering, design.extraEngineering);
    if (const Json* colours = readObject(top, "colours"))
        design.colours = readColours(*colours, design.extraColours);
    // "written_by" has to be in this list although its text is dropped: as an extra key it would
    // be put back last and overwrite the name of the program that saves.
    const char* const known[] = {"format",        "version",         "written_by",  "fields",
                                 VariableLiftKey, "lift_calculator", StepLengthKey, "panels",
                                 "engineering",   "colours"};
    design.extra = extraKeys(top, known);
    return design;
}

// Appends unknown keys behind those already in `object`; a key already there would have its value
// replaced. The text must be valid JSON, as the dumps made by extraKeys are, or the parse throws.
void putExtra(Json& object, const ExtraKeys& extra) {
    for (const auto& [key, text] : extra)
        object[key] = Json::parse(text);
}

} // namespace

// `name` serves only to begin the messages; nothing is opened here. The result is either the
// design or a DesignRefusal.
DesignReading ParseDesign(std::string_view text, std::string_view name) {
    const std::string file(name);
    // Comes before parsing, so an oversized text costs no tree. A text of exactly the limit is
    // still read.
    if (text.size() > DesignFileLimit)
        return DesignRefusal{file + ": it is larger than 1 MiB, too large for a design"};
    Json top;
    // The parser's depth counts the levels above the value: 0 for the top.
    const Json::parser_callback_t depthCheck = [](int depth, Json::parse_event_t event, Json&) {
        // An object or array at depth d is level d + 1, so exactly DesignNestingLimit levels pass
        // and the next one throws. Stopping while parsing also keeps such a tree from reaching
        // dump, which recurses through the levels.
        if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) &&
            depth >= DesignNestingLimit)
            throw TooDeep{};
        return true;
    };
    try {
        top = Json::parse(text.begin(), text.end(), depthCheck);
    } catch (const TooDeep&) {
        return DesignRefusal{file + ": it nests objects and arrays more than " +
                             std::to_string(DesignNestingLimit) + " levels deep"};
    } catch (const Json::exception& e) {
        // "[json.exception.parse_error.101] parse error at line 1, ...": the
        // part after the library's tag says where. A number beyond a double
        // is the library's out_of_range error, refused the same way.
        std::string detail = e.what();
        if (const auto end = detail.find("] "); end != std::string::npos)
            detail.erase(0, end + 2);
        // "...; last read: '<token>'": the token read so far, which for a
        // string without its closing quote is the rest of the file; and
        // "number overflow parsing '<token>'". The token ends at the last
        // quote, or before "; expected ...".
        std::size_t at = std::string::npos, from = 0;
        // The first marker found wins and sets `from` just behind its opening quote; a failed
        // search leaves `at` at npos, so the second is tried.
        for (const std::string_view marker :
             {std::string_view("last read: '"), std::string_view("parsing '")})
            if (at == std::string::npos && (at = detail.find(marker)) != std::string::npos)
                from = at + marker.size();
        if (at != std::string::npos) {
            // Searched from the end because the token is the file's own text and may hold the same
            // words. A match before `from` is not the token's end and counts as none.
            std::size_t to = detail.rfind("'; expected ");
            if (to == std::string::npos || to < from)
                to = detail.back() == '\'' ? detail.size() - 1 : detail.size();
            // Puts the message together again with only the token shortened. Its last characters
            // are kept, as the parser stopped at its end.
            detail = detail.substr(0, from) +
                     excerpt(std::string_view(detail).substr(from, to - from), true) + detail.substr(to);
        }
        return DesignRefusal{file + ": it is not a JSON file (" + detail + ")"};
    }
    try {
        return readDesign(top);
    } catch (const Refused& r) {
        return DesignRefusal{file + ": " + r.problem};
    }
}

// Tells a path that is not a regular file apart from a system error, and passes the path on as the
// name, so refusals from here and from ParseDesign begin alike.
DesignReading ReadDesignFile(const std::string& path) {
    const WholeFile file = ReadWholeFile(path, DesignFileLimit, FileKind::RegularOnly);
    if (file.notRegular)
        return DesignRefusal{path + ": not a regular file"};
    if (file.error != 0)
        return DesignRefusal{path + ": " + SystemErrorText(file.error)};
    return ParseDesign(file.text, path);
}

// Opens the file-local check to other code, so that they apply the same rule as FindInvalidText.
bool ValidUtf8(std::string_view text) { return validUtf8(text); }

// Looks at the fields first, then the calculator texts, and reports the first bad one by its file
// key and its name. The JSON library throws when it dumps invalid UTF-8, so this finds the text
// beforehand and can say which one it is.
std::optional<InvalidText> FindInvalidText(const DesignFile& design) {
    for (int i = 0; i < FieldCount; ++i)
        if (!validUtf8(design.fields[static_cast<std::size_t>(i)]))
            return InvalidText{FieldKeys[static_cast<std::size_t>(i)], FieldName(static_cast<Field>(i))};
    for (const CalculatorText& t : CalculatorTexts)
        if (!validUtf8(design.*t.member))
            return InvalidText{FieldRow(t.field).fileKey, FieldName(t.field)};
    return std::nullopt;
}

// Builds the whole file in memory. Keys come out in the order they are inserted, so moving a line
// here changes the layout of saved files. Callers have to rule out invalid field texts first, as
// WriteDesignFile does, or get the exception.
std::string DesignText(const DesignFile& design) {
    if (FindInvalidText(design))
        throw std::invalid_argument("a design text is not valid UTF-8");
    Json top;
    top["format"] = FormatName;
    top["version"] = DesignFormatVersion;
    // Two literals joined by the compiler, which needs GORECRAFT_VERSION to be a string literal.
    top["written_by"] = "Gorecraft " GORECRAFT_VERSION;
    Json fields = Json::object();
    for (int i = 0; i < FieldCount; ++i)
        fields[FieldKeys[static_cast<std::size_t>(i)]] = design.fields[static_cast<std::size_t>(i)];
    // Called after the known keys, so the unknown ones of a section follow them.
    putExtra(fields, design.extraFields);
    top["fields"] = std::move(fields);
    top[VariableLiftKey] = design.variableLift;
    Json calc;
    calc[GasKey] = LiftGasName(design.gas);
    for (const CalculatorText& t : CalculatorTexts)
        calc[FieldRow(t.field).fileKey] = design.*t.member;
    putExtra(calc, design.extraCalculator);
    top["lift_calculator"] = std::move(calc);
    top[StepLengthKey] = design.stepLength;
    // A design that never changed its panels keeps the layout it had before
    // panels were planned.
    if (!(design.panels == PanelSettings{}) || !design.extraPanels.empty()) {
        // Reached also when the settings are the defaults but unknown keys were read: without a
        // section to hold them they would be lost on saving.
        Json panels = panelsJson(design.panels);
        putExtra(panels, design.extraPanels);
        top["panels"] = std::move(panels);
    }
    if (!(design.engineering == EngineeringSettings{}) || !design.extraEngineering.empty()) {
        Json engineering = engineeringJson(design.engineering);
        putExtra(engineering, design.extraEngineering);
        top["engineering"] = std::move(engineering);
    }
    // IsDefaultColours decides here, in place of the comparison with a fresh object used for the
    // two sections above.
    if (!IsDefaultColours(design.colours) || !design.extraColours.empty()) {
        Json colours = coloursJson(design.colours);
        putExtra(colours, design.extraColours);
        top["colours"] = std::move(colours);
    }
    putExtra(top, design.extra);
    // Indented by two spaces and ended with a newline, so the file ends in a complete line.
    return top.dump(2) + "\n";
}

// Returns nothing on success and otherwise the message to show. Invalid text and a RunError from
// writing come back this way; other exceptions pass through to the caller.
std::optional<std::string> WriteDesignFile(const std::string& path, const DesignFile& design,
                                           const FileLayer& files) {
    // Tested before DesignText, which would throw for the same text; here the user gets the key
    // that is at fault, and nothing has been written.
    if (const std::optional<InvalidText> bad = FindInvalidText(design))
        return path + ": not saved, the text of \"" + bad->key + "\" is not valid UTF-8";
    // Complete before WriteSingleFile is called, so a failure in building the text leaves the file
    // at `path` untouched.
    const std::string text = DesignText(design);
    try {
        WriteSingleFile({path.c_str(), text}, files);
    } catch (const RunError& e) {
        return std::string(e.description());
    }
    return std::nullopt;
}
