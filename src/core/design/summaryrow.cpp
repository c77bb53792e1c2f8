#include "core/design/summaryrow.h"

#include "core/base/numberformat.h"
#include "core/base/units.h"

std::string FormatFigure(FigurePattern pattern, double value) {
    switch (pattern) {
    case FigurePattern::Whole: return numberformat::whole(value);
    case FigurePattern::Grouped: return numberformat::grouped(value);
    case FigurePattern::UpTo2: return numberformat::upTo2(value);
    case FigurePattern::Plain: return numberformat::plain(value);
    }
    return numberformat::upTo2(value);
}

std::vector<SummaryRow> SummaryRows(const DesignInputs& in, const Summary& s) {
    using enum FigurePattern;
    constexpr unsigned Everywhere = InBalloonFile | InResults | InProfile | InTitleBlock;
    constexpr unsigned Run = InBalloonFile | InResults | InTitleBlock; // not beside the profile
    constexpr unsigned Design = InBalloonFile | InTitleBlock;          // the entries
    constexpr SummaryLength None = SummaryLength::None;
    constexpr SummaryLength Inches = SummaryLength::Inches;
    constexpr SummaryLength Feet = SummaryLength::Feet;
    return {
        {"Balloon Volume", "Volume", s.EnvelopeVolume, " cubic feet", Whole, Grouped, None, Everywhere},
        {"Balloon Surface Area", "Surface area", s.SurfaceArea, " square feet", Whole, Grouped, None,
         Everywhere},
        {"Mouth Angle", "Mouth angle", s.MouthAngleDegrees, " degrees", UpTo2, UpTo2, None, Everywhere},
        {"Envelope Weight", "Envelope weight", s.EnvelopeWeight, " pounds", UpTo2, UpTo2, None, Everywhere},
        {"Maximum 1/2 Gore Width", "Max 1/2 gore width", s.MaxHalfGoreWidthWithSeams, " inches", UpTo2, UpTo2,
         Inches, Run},
        {"Total Gore Length", "Total gore length", s.TotalGoreLength, " inches", UpTo2, UpTo2, Inches, Run},
        {"Payload Weight", "Payload", in.PayloadWeight, " pounds", UpTo2, UpTo2, None, Design},
        {"Mouth Diameter", "Mouth diameter", in.MouthDiameter, " feet", UpTo2, UpTo2, Feet, Design},
        {"Parachute Hole Diameter", "Parachute diameter", in.ParachuteDiameter, " feet", UpTo2, UpTo2, Feet,
         Design},
        {"Material Weight", "Material weight", in.MaterialWeight * OzPerYd2PerLbPerIn2, " oz/yd2", UpTo2,
         UpTo2, None, Design},
        {"Number of Gores", "Gores", static_cast<double>(in.GoreCount), "", UpTo2, Plain, None, Design},
        {"Seam Allowance", "Seam allowance", in.SeamAllowance, " inches", UpTo2, UpTo2, Inches, Design},
        // BALLOON.TXT leaves the station length out: its rows show it.
        {"Station Length", "Station length", in.StationLength, " inches", UpTo2, UpTo2, Inches, InTitleBlock},
        {"Specific Lift", "Specific lift", in.SpecificLift * LbPer1000Ft3PerLbPerIn3, " lb/1000 ft3", UpTo2,
         UpTo2, None, Design, " maximum (variable temperature)"},
    };
}
