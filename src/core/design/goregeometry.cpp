#include "core/design/goregeometry.h"

#include <cmath>

#include "core/base/numberformat.h"
#include "core/base/runerror.h"
#include "core/base/units.h"

GoreGeometry ComputeGeometry(StepTable& table, int n, double partialLength, double stepLength,
                             const DesignInputs& in) {
    using runerror::divisor;
    using runerror::finite;

    const double h = stepLength;
    const double c = partialLength;
    const double d = in.StationLength;
    const double N = in.GoreCount;
    auto R = [&](int i) { return table.Get(StepRow::Radius, i); };
    auto Z = [&](int i) { return table.Get(StepRow::Height, i); };

    GoreGeometry g;

    // Bands: a frustum one element long between neighbouring boundaries; the
    // crown band a flat disc of radius c, its volume a cone on that disc.
    double area = 0;
    double volume = 0;
    table.Set(StepRow::HalfGoreWidth, 0, finite(Pi * R(0) / N));
    table.Set(StepRow::BandArea, 0, 0);
    table.Set(StepRow::BandVolume, 0, 0);
    for (int i = 1; i <= n - 1; ++i) {
        const double r0 = R(i - 1);
        const double r1 = R(i);
        table.Set(StepRow::HalfGoreWidth, i, finite(Pi * r1 / N));
        const double A = finite(Pi * h * (r0 + r1));
        const double V = finite(Pi / 3 * (r0 * r0 + r0 * r1 + r1 * r1) * (Z(i) - Z(i - 1)));
        table.Set(StepRow::BandArea, i, A);
        table.Set(StepRow::BandVolume, i, V);
        area = finite(area + A);
        volume = finite(volume + V);
    }
    const double crownArea = finite(Pi * c * c);
    const double crownVolume = finite(crownArea * (Z(n) - Z(n - 1)) / 3);
    table.Set(StepRow::HalfGoreWidth, n, 0);
    table.Set(StepRow::BandArea, n, crownArea);
    table.Set(StepRow::BandVolume, n, crownVolume);
    area = finite(area + crownArea);
    volume = finite(volume + crownVolume);
    g.SurfaceArea = area / SquareInchesPerSquareFoot;
    g.EnvelopeVolume = volume / CubicInchesPerCubicFoot;

    // Stations along the seam.
    g.SeamLengthInSteps = finite((n - 1) + c / divisor(h));
    g.SeamLengthInStations = finite(g.SeamLengthInSteps * h / divisor(d));
    const double fullStations = std::floor(g.SeamLengthInStations);
    if (fullStations + 1 > 32767) // the crown point's row is 16 bits wide
        runerror::raise(runerror::Overflow);
    g.LastFullStation = static_cast<int>(fullStations);
    g.CrownPointRow = static_cast<std::int16_t>(g.LastFullStation + 1);
    g.GoreTable.assign(static_cast<std::size_t>(g.CrownPointRow) + 1, GoreRow{});
    for (int k = 0; k <= g.LastFullStation; ++k) {
        const double p = finite(k * d / h); // the station's position in element lengths
        const int j = static_cast<int>(std::floor(p));
        const double f = p - j;
        // Every column counts as one element length apart, the crown column
        // too. A station at or past the crown column (f > 0 there only by
        // rounding) reads the crown's radius: nothing lies beyond it.
        double r = R(j);
        if (f != 0 && j < n)
            r = finite(R(j) + (R(j + 1) - R(j)) * f);
        GoreRow& row = g.GoreTable[static_cast<std::size_t>(k)];
        row.S = finite(k * d);
        row.W = finite(Pi * r / N);
        if (row.W > g.MaxHalfGoreWidth)
            g.MaxHalfGoreWidth = row.W;
        if (k == 0 || r > g.MaxStationRadius)
            g.MaxStationRadius = r;
    }
    GoreRow& crown = g.GoreTable[static_cast<std::size_t>(g.CrownPointRow)];
    crown.S = finite(g.GoreTable[static_cast<std::size_t>(g.LastFullStation)].S +
                     (g.SeamLengthInStations - fullStations) * d);
    crown.W = 0;

    // The parachute hole: the pattern ends where the diameter, falling past the
    // widest point, reaches the hole's diameter. Never tested between the last
    // full station and the crown point.
    g.LastPatternRow = g.CrownPointRow;
    const double hole = in.ParachuteDiameter; // ft
    for (int k = 0; k < g.LastFullStation; ++k) {
        GoreRow& here = g.GoreTable[static_cast<std::size_t>(k)];
        GoreRow& next = g.GoreTable[static_cast<std::size_t>(k) + 1];
        if (!(next.W < here.W && 2 * next.W * N / Pi < InchesPerFoot * hole))
            continue;
        const double Ra = here.W * N / Pi;
        const double Rb = next.W * N / Pi;
        const double t = finite((Ra - (InchesPerFoot / 2) * hole) / divisor(Ra - Rb) * d);
        next.S = finite(here.S + t);
        next.W = (InchesPerFoot / 2) * hole * Pi / N; // half gore width of the hole's circle
        g.LastPatternRow = k + 1;
        g.HoleEdgeFound = true;
        g.TotalGoreLength = next.S;
        break;
    }
    if (!g.HoleEdgeFound)
        g.TotalGoreLength = crown.S;
    return g;
}

std::optional<InputRejection> HoleRefusal(const DesignInputs& in, const GoreGeometry& g) {
    const double holeRadius = (InchesPerFoot / 2) * in.ParachuteDiameter; // in
    if (in.ParachuteDiameter == 0 || holeRadius < g.MaxStationRadius)
        return std::nullopt;
    return InputRejection{Field::ParachuteDiam,
                          "Parachute Diameter must be less than the envelope's largest diameter (" +
                              numberformat::fixed2(g.MaxStationRadius / (InchesPerFoot / 2)) + " feet)"};
}

Summary SummaryFigures(const DesignInputs& in, double mouthAngle, const GoreGeometry& g) {
    using runerror::finite;
    Summary s;
    s.EnvelopeVolume = g.EnvelopeVolume;
    s.SurfaceArea = g.SurfaceArea;
    s.MouthAngleDegrees = finite(Degrees(mouthAngle));
    s.EnvelopeWeight = finite(g.SurfaceArea * in.MaterialWeight * SquareInchesPerSquareFoot);
    s.MaxHalfGoreWidthWithSeams = finite(g.MaxHalfGoreWidth + 2 * in.SeamAllowance);
    s.TotalGoreLength = g.TotalGoreLength;
    return s;
}
