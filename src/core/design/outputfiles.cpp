#include "core/design/outputfiles.h"

#include "core/base/numberformat.h"

namespace {

constexpr const char* Eol = "\r\n";

void addLine(std::string& out, const std::string& label, const std::string& number, const char* unit) {
    out += label;
    out += number;
    out += unit;
    out += Eol;
}

} // namespace

std::string BalloonText(const DesignInputs& in, const Summary& summary, const GoreGeometry& g,
                        bool variableLift) {
    using numberformat::fixed2;
    using numberformat::upTo2;
    using numberformat::whole;
    std::string out = "S (in),1/2 Gore Width (in)\r\n";
    // The seam allowance goes on both long sides of the half-gore panel and
    // none on its ends, so every row, crown point and hole edge included,
    // gets twice the allowance.
    for (int k = 0; k <= g.LastPatternRow; ++k) {
        const GoreRow& row = g.GoreTable[static_cast<std::size_t>(k)];
        out += fixed2(row.S);
        out += ',';
        out += fixed2(row.W + 2 * in.SeamAllowance);
        out += Eol;
    }
    out += Eol;
    addLine(out, "Balloon Volume = ", whole(summary.EnvelopeVolume), " cubic feet");
    addLine(out, "Balloon Surface Area = ", whole(summary.SurfaceArea), " square feet");
    addLine(out, "Mouth Angle = ", upTo2(summary.MouthAngleDegrees), " degrees");
    addLine(out, "Envelope Weight = ", upTo2(summary.EnvelopeWeight), " pounds");
    addLine(out, "Maximum 1/2 Gore Width = ", upTo2(summary.MaxHalfGoreWidthWithSeams), " inches");
    addLine(out, "Total Gore Length = ", upTo2(summary.TotalGoreLength), " inches");
    addLine(out, "Payload Weight = ", upTo2(in.PayloadWeight), " pounds");
    addLine(out, "Mouth Diameter = ", upTo2(in.MouthDiameter), " feet");
    addLine(out, "Parachute Hole Diameter = ", upTo2(in.ParachuteDiameter), " feet");
    addLine(out, "Material Weight = ", upTo2(in.MaterialWeight * 20736), " oz/yd2");
    addLine(out, "Number of Gores = ", upTo2(in.GoreCount), "");
    addLine(out, "Seam Allowance = ", upTo2(in.SeamAllowance), " inches");
    addLine(out, "Specific Lift = ", upTo2(in.SpecificLift * 1728000),
            variableLift ? " lb/1000 ft3 maximum (variable temperature)" : " lb/1000 ft3");
    return out;
}

std::string BallstepText(const StepTable& table, int n, double stepLength, const GoreGeometry& g) {
    using numberformat::fixed2;
    std::string out = "S (in),R (in),Z (in),1/2 Gore Width (in),Area (in2),Volume (in3)\r\n";
    out.reserve(out.size() + static_cast<std::size_t>(n + 1) * 48);
    for (int i = 0; i <= n; ++i) {
        // The crown column sits at the full seam length, not n steps.
        const double S = i < n ? i * stepLength : stepLength * g.SeamLengthInSteps;
        out += fixed2(S);
        for (StepRow row : StepTable::AllRows) {
            out += ',';
            out += fixed2(table.Get(row, i));
        }
        out += Eol;
    }
    return out;
}
