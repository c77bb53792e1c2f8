/*
 * Turns a finished calculation's gore table into station rows, and those rows into text.
 * StationRows keeps its lengths in inches; the unit is applied only when StationCells formats a
 * row, so the same rows serve either unit. Each length becomes two cells, a decimal figure and a
 * tape-measure reading, both worked from the unrounded inches. StationTableText joins the titles
 * and the cells into tab-separated lines.
 */
#include "core/drawing/stationtable.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>
#include <utility>

#include "core/base/csv.h"
#include "core/base/lengthunit.h"
#include "core/base/numberformat.h"
#include "core/base/units.h"

namespace {

constexpr long long SixteenthsPerInch = 16;
constexpr long long SixteenthsPerFoot = 12 * SixteenthsPerInch;

// Half away from zero, as every figure of the program rounds. The lengths
// here are never negative, but a negative one would keep its sign.
long long nearest(double v) { return std::llround(v); }

// Rounds once to whole sixteenths and splits that count with integer division: 147.625 in is 2362
// sixteenths, 12 feet (2304) with 58 left, so 3 inches and 10/16, written 12' 3 5/8".
std::string feetInches(double inches) {
    // Times 16 is exact, so a length half-way between two sixteenths rounds up
    // as written, and one just short of a whole foot carries into the feet.
    const long long all = nearest(inches * SixteenthsPerInch);
    // The sign is taken off before dividing and written once in front, as / and % on a negative
    // count would put a minus on every part.
    const long long n = std::llabs(all);
    const long long num = n % SixteenthsPerInch;
    std::string out = all < 0 ? "-" : "";
    out += numberformat::integer(n / SixteenthsPerFoot);
    out += "' ";
    out += numberformat::integer(n % SixteenthsPerFoot / SixteenthsPerInch);
    if (num != 0) {
        const long long g = std::gcd(num, SixteenthsPerInch);
        out += ' ';
        out += numberformat::integer(num / g);
        out += '/';
        out += numberformat::integer(SixteenthsPerInch / g);
    }
    out += '"';
    return out;
}

std::string metresCentimetres(double inches) {
    // Rounding to whole millimetres before splitting lets 999.6 mm carry to 1 m 0 cm; 1234 mm
    // splits into 1 m, 23 cm and 4 mm.
    const long long all = nearest(inches * MillimetresPerInch);
    const long long n = std::llabs(all);
    std::string out = all < 0 ? "-" : "";
    out += numberformat::integer(n / 1000);
    out += " m ";
    out += numberformat::integer(n % 1000 / 10);
    out += " cm";
    if (n % 10 != 0) {
        out += ' ';
        out += numberformat::integer(n % 10);
        out += " mm";
    }
    return out;
}

std::string figure(double inches, DrawingUnit unit) { return numberformat::fixed2(ToUnit(inches, unit)); }

} // namespace

std::vector<StationRow> StationRows(const Calculation& calc) {
    const GoreGeometry& g = calc.geometry;
    std::vector<StationRow> rows;
    // An empty gore table gives -1 here, so the loop never runs and no rows come back.
    const int last = std::min(g.LastPatternRow, static_cast<int>(g.GoreTable.size()) - 1);
    for (int k = 0; k <= last; ++k) {
        const GoreRow& r = g.GoreTable[static_cast<std::size_t>(k)];
        std::string name = k < g.LastPatternRow ? numberformat::integer(k)
                           : g.HoleEdgeFound    ? "Hole edge"
                                                : "Crown point";
        // The cut width summed exactly as BALLOON.TXT sums it.
        rows.push_back({std::move(name), r.S, r.W, r.W + 2 * calc.inputs.SeamAllowance});
    }
    return rows;
}

std::string TapeMeasure(double inches, DrawingUnit unit) {
    return unit == DrawingUnit::Centimetres ? metresCentimetres(inches) : feetInches(inches);
}

std::vector<std::string> StationColumns(DrawingUnit unit) {
    const bool cm = unit == DrawingUnit::Centimetres;
    const std::string figureUnit = cm ? " (cm)" : " (in)";
    const std::string tapeUnit = cm ? " (m cm mm)" : " (ft-in)";
    std::vector<std::string> out = {"Station"};
    // Title pairs must stay in the order in which StationCells writes its values, since nothing
    // else ties a column to its title.
    for (const char* name : {"Along seam", "Half width", "Cut width"}) {
        out.push_back(name + figureUnit);
        out.push_back(name + tapeUnit);
    }
    return out;
}

std::vector<std::string> StationCells(const StationRow& row, DrawingUnit unit) {
    std::vector<std::string> out = {row.name};
    for (double v : {row.distance, row.halfWidth, row.cutWidth}) {
        // Both calls take inches and convert for themselves, so v must not be converted
        // beforehand.
        out.push_back(figure(v, unit));
        out.push_back(TapeMeasure(v, unit));
    }
    return out;
}

std::string StationTableText(const std::vector<StationRow>& rows, DrawingUnit unit) {
    std::string out = TabSeparatedLine(StationColumns(unit));
    for (const StationRow& row : rows)
        out += TabSeparatedLine(StationCells(row, unit));
    return out;
}
