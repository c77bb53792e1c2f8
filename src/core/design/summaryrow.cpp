/*
 * Builds the list of labelled figures that describes a run and writes their numbers as text.
 * SummaryRows works out each figure's customary and metric value side by side, so the places that
 * write a summary pick rows by their bits and format them without converting anything but lengths.
 * FormatFigure applies a pattern, WindowFigure trims its result, and WindowText adds the unit.
 */
#include "core/design/summaryrow.h"

#include "core/base/lengthunit.h"
#include "core/base/numberformat.h"
#include "core/base/units.h"

std::string FormatFigure(FigurePattern pattern, double value) {
    switch (pattern) {
    case FigurePattern::Whole: return numberformat::whole(value);
    case FigurePattern::Grouped: return numberformat::grouped(value);
    case FigurePattern::UpTo2: return numberformat::upTo2(value);
    case FigurePattern::Plain: return numberformat::plain(value);
    }
    // The cases above return for all four enumerators; this line keeps a value cast from outside
    // the enum from running off the end of the function.
    return numberformat::upTo2(value);
}

std::string WindowFigure(FigurePattern pattern, double value) {
    std::string s = FormatFigure(pattern, value);
    // The emptiness test comes first because back() on an empty string is undefined. Only a point
    // in last place goes: "13042." loses it, "12.5" stays as it is.
    if (!s.empty() && s.back() == '.')
        s.pop_back();
    return s;
}

std::string SummaryRow::WindowText() const { return WindowFigure(shownPattern, value) + Superscripted(unit); }

std::vector<SummaryRow> SummaryRows(const DesignInputs& in, const Summary& s) {
    using enum FigurePattern;
    // As bits, Everywhere is 15, Run is 11 and Design is 9. StandsIn tests a single bit of such a
    // mask, so a new place needs a bit of its own.
    constexpr unsigned Everywhere = InBalloonFile | InResults | InProfile | InTitleBlock;
    constexpr unsigned Run = InBalloonFile | InResults | InTitleBlock; // not beside the profile
    constexpr unsigned Design = InBalloonFile | InTitleBlock;          // the entries
    constexpr SummaryLength None = SummaryLength::None;
    constexpr SummaryLength Inches = SummaryLength::Inches;
    constexpr SummaryLength Feet = SummaryLength::Feet;
    // The metric forms: m3, m2, kg, cm, g/m2 and g/m3 from the definitions of
    // the inch and the pound, the design's entries from their solver units.
    const double m3 = CubicInchesPerCubicFoot * MetresPerInch * MetresPerInch * MetresPerInch;
    // The inch factor enters once per dimension: a square foot is 144 x 0.0254 x 0.0254, about
    // 0.0929 m2, and a cubic foot 1728 x 0.0254 cubed, about 0.0283 m3.
    const double m2 = SquareInchesPerSquareFoot * MetresPerInch * MetresPerInch;
    const MetricFigure volume{s.EnvelopeVolume * m3, " m\u00b3"};
    const MetricFigure area{s.SurfaceArea * m2, " m\u00b2"};
    const MetricFigure angle{s.MouthAngleDegrees, " degrees"};
    const MetricFigure weight{s.EnvelopeWeight * KilogramsPerPound, " kg"};
    const MetricFigure width{s.MaxHalfGoreWidthWithSeams * CentimetresPerInch, " cm"};
    const MetricFigure gore{s.TotalGoreLength * CentimetresPerInch, " cm"};
    const MetricFigure payload{in.PayloadWeight * KilogramsPerPound, " kg"};
    const MetricFigure mouth{in.MouthDiameter * InchesPerFoot * CentimetresPerInch, " cm"};
    const MetricFigure hole{in.ParachuteDiameter * InchesPerFoot * CentimetresPerInch, " cm"};
    // MaterialWeight is in lb/in2, so the inches stand in the denominator and the metre factor
    // divides, once for each of the two. An entry of 1 oz/yd2 comes out at about 33.9 g/m2.
    const MetricFigure material{in.MaterialWeight * KilogramsPerPound * GramsPerKilogram / MetresPerInch /
                                    MetresPerInch,
                                " g/m\u00b2"};
    const MetricFigure gores{static_cast<double>(in.GoreCount), ""};
    const MetricFigure seam{in.SeamAllowance * CentimetresPerInch, " cm"};
    const MetricFigure station{in.StationLength * CentimetresPerInch, " cm"};
    // Three divisions here, for a weight per cubic inch: an entry of 20 lb/1000 ft3 comes out at
    // about 320.4 g/m3.
    const MetricFigure lift{in.SpecificLift * KilogramsPerPound * GramsPerKilogram / MetresPerInch /
                                MetresPerInch / MetresPerInch,
                            " g/m\u00b3"};
    // The values follow the member order of SummaryRow. The two patterns are neighbours of one
    // type, file first and shown second, so swapping them would still compile. Material weight and
    // specific lift are multiplied back from solver units to the units they were entered in. The
    // texts are string literals and the numbers copies, so the rows do not depend on the arguments
    // after the return.
    return {
        {"Balloon Volume", "Volume", s.EnvelopeVolume, " cubic feet", Whole, Grouped, None, Everywhere,
         volume},
        {"Balloon Surface Area", "Surface area", s.SurfaceArea, " square feet", Whole, Grouped, None,
         Everywhere, area},
        {"Mouth Angle", "Mouth angle", s.MouthAngleDegrees, " degrees", UpTo2, UpTo2, None, Everywhere,
         angle},
        {"Envelope Weight", "Envelope weight", s.EnvelopeWeight, " pounds", UpTo2, UpTo2, None, Everywhere,
         weight},
        {"Maximum 1/2 Gore Width", "Max 1/2 gore width", s.MaxHalfGoreWidthWithSeams, " inches", UpTo2, UpTo2,
         Inches, Run, width},
        {"Total Gore Length", "Total gore length", s.TotalGoreLength, " inches", UpTo2, UpTo2, Inches, Run,
         gore},
        {"Payload Weight", "Payload", in.PayloadWeight, " pounds", UpTo2, UpTo2, None, Design, payload},
        {"Mouth Diameter", "Mouth diameter", in.MouthDiameter, " feet", UpTo2, UpTo2, Feet, Design, mouth},
        {"Parachute Hole Diameter", "Parachute diameter", in.ParachuteDiameter, " feet", UpTo2, UpTo2, Feet,
         Design, hole},
        {"Material Weight", "Material weight", in.MaterialWeight * OzPerYd2PerLbPerIn2, " oz/yd2", UpTo2,
         UpTo2, None, Design, material},
        {"Number of Gores", "Gores", static_cast<double>(in.GoreCount), "", UpTo2, Plain, None, Design,
         gores},
        {"Seam Allowance", "Seam allowance", in.SeamAllowance, " inches", UpTo2, UpTo2, Inches, Design, seam},
        // BALLOON.TXT leaves the station length out: its rows show it.
        {"Station Length", "Station length", in.StationLength, " inches", UpTo2, UpTo2, Inches, InTitleBlock,
         station},
        {"Specific Lift", "Specific lift", in.SpecificLift * LbPer1000Ft3PerLbPerIn3, " lb/1000 ft3", UpTo2,
         UpTo2, None, Design, lift, " maximum (variable temperature)"},
    };
}
