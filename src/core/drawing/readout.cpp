#include "core/drawing/readout.h"

#include <cmath>

#include "core/base/numberformat.h"
#include "core/base/units.h"

std::optional<SeamReading> ReadSeam(const GoreGeometry& geometry, double distance) {
    const auto& rows = geometry.GoreTable;
    const int last = geometry.LastPatternRow;
    if (rows.empty() || last < 0 || static_cast<std::size_t>(last) >= rows.size())
        return std::nullopt;
    if (!(distance >= rows.front().S && distance <= rows[static_cast<std::size_t>(last)].S))
        return std::nullopt;
    if (last == 0)
        return SeamReading{rows.front().W, 0, 0};
    for (int k = 0; k < last; ++k) {
        const GoreRow& a = rows[static_cast<std::size_t>(k)];
        const GoreRow& b = rows[static_cast<std::size_t>(k) + 1];
        if (distance > b.S)
            continue;
        // Two rows at one distance (a seam length that is a whole number of
        // stations ends on the last station and the crown point): the
        // width of the row before.
        const double f = b.S > a.S ? (distance - a.S) / (b.S - a.S) : 0;
        return SeamReading{a.W + (b.W - a.W) * f, k, k + 1};
    }
    return std::nullopt;
}

std::optional<double> EnvelopeRadiusAt(const EnvelopeOutline& outline, double height) {
    const auto& m = outline.meridian;
    std::optional<double> out;
    for (std::size_t i = 1; i < m.size(); ++i) {
        const Point2 a = m[i - 1], b = m[i];
        if (!(height >= std::min(a.y, b.y) && height <= std::max(a.y, b.y)))
            continue;
        const double x = b.y != a.y ? a.x + (b.x - a.x) * (height - a.y) / (b.y - a.y) : std::max(a.x, b.x);
        if (!out || x > *out)
            out = x;
    }
    if (!out && m.size() == 1 && height == m.front().y)
        out = m.front().x;
    return out;
}

std::optional<ScaleBar> ChooseScaleBar(double pixelsPerInch, double maxPixels, DrawingUnit unit) {
    const bool cm = unit == DrawingUnit::Centimetres;
    const double inchesPerUnit = cm ? 1 / CentimetresPerInch : 1;
    const double pixelsPerUnit = pixelsPerInch * inchesPerUnit;
    if (!(pixelsPerUnit > 0) || !std::isfinite(pixelsPerUnit) || !(maxPixels > 0))
        return std::nullopt;
    const double most = maxPixels / pixelsPerUnit; // the longest bar, in the unit
    // The power of ten at or below it, then the largest of 5, 2, 1 times it
    // that fits; the power is stepped down once more should rounding in
    // log10 have put it one too high.
    int power = static_cast<int>(std::floor(std::log10(most)));
    for (int tries = 0; tries < 2; ++tries, --power) {
        const double decade = std::pow(10.0, power);
        for (double mantissa : {5.0, 2.0, 1.0}) {
            const double length = mantissa * decade;
            if (!(length <= most))
                continue;
            ScaleBar bar;
            bar.inches = length * inchesPerUnit;
            bar.pixels = length * pixelsPerUnit;
            if (cm && length >= 100)
                bar.label = numberformat::plain(length / 100) + " m";
            else
                bar.label = numberformat::plain(length) + (cm ? " cm" : " in");
            return bar;
        }
    }
    return std::nullopt;
}
