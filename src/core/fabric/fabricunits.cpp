/*
 * Converts the panel settings, held in inches, pounds per square inch and fractions of one, to
 * texts in the shown unit, and reads such texts back into them. Roll length and weight each have a
 * pair of helpers, one per direction, that must stay inverses of each other. Reading goes through
 * one lambda that parses a text, records the first fault and leaves its target alone on overflow;
 * a setting is converted and stored only after that succeeds. A fault in one entry therefore does
 * not keep the entries after it from being read.
 */
#include "core/fabric/fabricunits.h"

#include <cmath>
#include <string_view>
#include <vector>

#include "core/base/numberformat.h"
#include "core/base/textnumber.h"
#include "core/base/units.h"

namespace {

// A setting as the field shows it.
std::string figure(double v) { return numberformat::setting4(v); }

// The roll's length, inches, in yd or m, and back.
double shownRollLength(double inches, DrawingUnit unit) {
    // Yards are the common step for both units: 3600 in is 100 yd, shown as 100 or, with
    // centimetres, as 91.44 (metres, not centimetres).
    const double yards = inches / InchesPerYard;
    return unit == DrawingUnit::Centimetres ? yards * MetresPerYard : yards;
}
double rollLengthOf(double shown, DrawingUnit unit) {
    // Metres are brought to yards first, so 91.44 m becomes 100 yd and then 3600 in.
    return (unit == DrawingUnit::Centimetres ? shown / MetresPerYard : shown) * InchesPerYard;
}

// oz/yd2 or g/m2 for a weight in lb/in2, and back.
double shownWeight(double lbPerIn2, DrawingUnit unit) {
    // Ounces per square yard are the common step: 1 oz/yd2 shows as about 33.91 in g/m2.
    const double oz = lbPerIn2 * OzPerYd2PerLbPerIn2;
    return unit == DrawingUnit::Centimetres ? oz * GramsPerOunce / SquareMetresPerSquareYard : oz;
}
double weightOf(double shown, DrawingUnit unit) {
    // The same two factors as in shownWeight, undone in reverse order; changing one helper means
    // changing the other.
    const double oz =
        unit == DrawingUnit::Centimetres ? shown / GramsPerOunce * SquareMetresPerSquareYard : shown;
    return oz / OzPerYd2PerLbPerIn2;
}

// The parts of a boundary list between its commas, by the rules.
std::vector<std::string_view> listParts(std::string_view list, PanelTextRules rules) {
    // The parts are views into the caller's text, which must outlive them.
    std::vector<std::string_view> parts;
    // Ends as soon as nothing is left, so "120," gives one part and an empty list none, under
    // either rule.
    while (!list.empty()) {
        const std::size_t comma = list.find(',');
        // Without a comma the position is npos, and substr then takes the whole rest.
        const std::string_view part = list.substr(0, comma);
        if (rules == PanelTextRules::CommandLine || !BlankText(part))
            parts.push_back(part);
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
    }
    return parts;
}

} // namespace

PanelTexts PanelSettingsTexts(const PanelSettings& s, DrawingUnit unit) {
    PanelTexts t;
    t.rollWidth = figure(ToUnit(s.rollWidth, unit));
    t.rollLength = figure(shownRollLength(s.rollLength, unit));
    t.panelSeam = figure(ToUnit(s.panelSeam, unit));
    t.count = numberformat::integer(s.count);
    for (std::size_t i = 0; i < s.boundaries.size(); ++i)
        t.boundaries += (i == 0 ? "" : ", ") + figure(ToUnit(s.boundaries[i], unit));
    // A setting without a value keeps its empty text, which the Window rules read back as no
    // value; the CommandLine rules would not.
    if (s.fabricWeight)
        t.fabricWeight = figure(shownWeight(*s.fabricWeight, unit));
    // Held as a fraction and shown in per cent: 0.25 gives "25".
    t.orderMargin = figure(s.orderMargin * 100);
    t.minTopPanel = figure(s.minTopPanel * 100);
    if (s.mouthHem)
        t.mouthHem = figure(ToUnit(*s.mouthHem, unit));
    if (s.crownHem)
        t.crownHem = figure(ToUnit(*s.crownHem, unit));
    t.selvedge = figure(ToUnit(s.selvedge, unit));
    return t;
}

std::optional<PanelFault> ReadPanelEntries(const PanelEntries& entries, DrawingUnit unit,
                                           PanelTextRules rules, PanelSettings& s) {
    std::optional<PanelFault> fault;
    // The number of a text, false for one too large, named as the first
    // fault unless there is one.
    using Entry = std::optional<std::string> PanelEntries::*;
    // On overflow `into` keeps what it held, and the caller must not use it. The entry's member
    // pointer goes into the fault so that the caller can tell which text was refused.
    auto read = [&fault](std::string_view text, const char* name, Entry entry, double& into) {
        const TextNumber n = NumericValue(text);
        if (n.tooLarge) {
            if (!fault)
                fault = PanelFault{true, std::string(name) + " is too large.", entry};
            return false;
        }
        into = n.value;
        return true;
    };
    // Shared by the reads below. A failed read leaves an earlier field's number in it, so it may
    // be used only straight after a read that returned true.
    double v = 0;
    // A hem: blank in the window for the panel seam.
    auto hem = [&](const std::optional<std::string>& text, const char* name, Entry entry,
                   std::optional<double>& into) {
        // An absent text leaves the hem as it was, unlike a blank one in the window, which clears
        // it.
        if (!text)
            return;
        if (rules == PanelTextRules::Window && BlankText(*text))
            into.reset();
        else if (read(*text, name, entry, v))
            into = FromUnit(v, unit);
    };
    if (entries.rollWidth && read(*entries.rollWidth, "Roll Width", &PanelEntries::rollWidth, v))
        s.rollWidth = FromUnit(v, unit);
    if (entries.selvedge && read(*entries.selvedge, "Selvedge", &PanelEntries::selvedge, v))
        s.selvedge = FromUnit(v, unit);
    if (entries.rollLength && read(*entries.rollLength, "Roll Length", &PanelEntries::rollLength, v))
        s.rollLength = rollLengthOf(v, unit);
    if (entries.panelSeam && read(*entries.panelSeam, "Panel Seam Allowance", &PanelEntries::panelSeam, v))
        s.panelSeam = FromUnit(v, unit);
    hem(entries.mouthHem, "Mouth Hem", &PanelEntries::mouthHem, s.mouthHem);
    hem(entries.crownHem, "Crown Hem", &PanelEntries::crownHem, s.crownHem);
    // Per cent to a fraction, 25 to 0.25. The range is not tested here but in
    // PanelSettingsProblem.
    if (entries.minTopPanel && read(*entries.minTopPanel, "Least Top Panel", &PanelEntries::minTopPanel, v))
        s.minTopPanel = v / 100;
    if (entries.count && read(*entries.count, "Number of Panels", &PanelEntries::count, v)) {
        // Written as a negated range so that NaN fails too; 3.5 passes the range but differs from
        // its floor of 3.
        if (!(v >= 1 && v <= MaxPanels) || v != std::floor(v)) {
            if (s.mode == BoundaryMode::Count && !fault)
                fault = PanelFault{false,
                                   "Number of Panels must be a whole number from 1 to " +
                                       numberformat::integer(MaxPanels) + ".",
                                   &PanelEntries::count};
        } else {
            // Only whole numbers from 1 to MaxPanels get here, so the cast loses nothing.
            s.count = static_cast<int>(v);
        }
    }
    if (entries.boundaries) {
        // Collected apart from the settings, so that a boundary too large further along cannot
        // leave them with half a new list.
        std::vector<double> list;
        bool listRead = true;
        for (std::string_view part : listParts(*entries.boundaries, rules)) {
            if (!read(part, "A panel boundary", &PanelEntries::boundaries, v)) {
                listRead = false;
                break;
            }
            list.push_back(FromUnit(v, unit));
        }
        // A list that was read but has no parts also replaces the old one, leaving no boundaries.
        if (listRead)
            s.boundaries = std::move(list);
    }
    if (entries.fabricWeight) {
        if (rules == PanelTextRules::Window && BlankText(*entries.fabricWeight))
            s.fabricWeight.reset();
        else if (read(*entries.fabricWeight, "Fabric Weight", &PanelEntries::fabricWeight, v))
            s.fabricWeight = weightOf(v, unit);
    }
    if (entries.orderMargin && read(*entries.orderMargin, "Order Margin", &PanelEntries::orderMargin, v))
        s.orderMargin = v / 100;
    return fault;
}

std::string FabricLengthFigure(double inches, DrawingUnit unit) {
    // 450 in is 12.5 yd, giving "12.50 yd" or "11.43 m".
    const double yards = inches / InchesPerYard;
    return unit == DrawingUnit::Centimetres ? numberformat::fixed2(yards * MetresPerYard) + " m"
                                            : numberformat::fixed2(yards) + " yd";
}
