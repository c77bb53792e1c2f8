#include "core/design/outputfiles.h"

#include "core/base/numberformat.h"
#include "core/design/summaryrow.h"

namespace {

constexpr const char* Eol = "\r\n";

} // namespace

std::string BalloonText(const DesignInputs& in, const Summary& summary, const GoreGeometry& g,
                        bool variableLift) {
    using numberformat::fixed2;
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
    for (const SummaryRow& row : SummaryRows(in, summary)) {
        if (!row.StandsIn(InBalloonFile))
            continue;
        out += row.label;
        out += " = ";
        out += row.FileFigure();
        out += row.unit;
        if (variableLift && row.variableLiftNote)
            out += row.variableLiftNote;
        out += Eol;
    }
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
