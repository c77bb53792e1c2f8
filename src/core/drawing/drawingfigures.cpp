/*
 * Writes a design's figures as text in the drawing unit. Lengths go through LengthFigure, which is
 * handed inches, and other figures choose between their customary and metric forms. The caption
 * and the sentence share the payload and mouth helpers, so both name a design with the same
 * figures.
 */
#include "core/drawing/drawingfigures.h"

#include "core/base/numberformat.h"
#include "core/base/units.h"

std::string DrawingFigure(const SummaryRow& row, DrawingUnit unit) {
    switch (row.length) {
    case SummaryLength::Inches: return LengthFigure(row.value, unit);
    // Feet become inches first: 5.5 ft is passed on as 66.
    case SummaryLength::Feet: return LengthFigure(row.value * InchesPerFoot, unit);
    case SummaryLength::None: break;
    }
    return unit == DrawingUnit::Centimetres ? row.MetricText() : row.ShownText();
}

// Two decimals in a sentence: the "0.##" pattern would leave "500." there.
std::string PayloadFigure(const DesignInputs& in, DrawingUnit unit) {
    if (unit == DrawingUnit::Centimetres)
        return numberformat::fixed2(in.PayloadWeight * KilogramsPerPound) + " kg";
    return numberformat::plain(in.PayloadWeight) + " lb";
}

namespace {

std::string MouthFigure(const DesignInputs& in, DrawingUnit unit) {
    // A mouth of 15 ft is 180 in, written "457.20 cm"; otherwise it stays in feet.
    return unit == DrawingUnit::Centimetres ? LengthFigure(in.MouthDiameter * InchesPerFoot, unit)
                                            : numberformat::plain(in.MouthDiameter) + " ft";
}

} // namespace

std::string DesignName(const DesignInputs& in, DrawingUnit unit) {
    return PayloadFigure(in, unit) + " payload, " + MouthFigure(in, unit) + " mouth, " +
           numberformat::plain(in.GoreCount) + " gores";
}

std::string DesignLine(const DesignInputs& in, DrawingUnit unit) {
    return "Design of " + PayloadFigure(in, unit) + " under a " + MouthFigure(in, unit) + " mouth, " +
           numberformat::plain(in.GoreCount) + " gores.";
}
