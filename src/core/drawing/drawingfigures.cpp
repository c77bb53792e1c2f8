/*
 * Writes summary rows and short descriptions of a design in the drawing unit. For a row,
 * DrawingFigure joins the number and the unit name, each chosen by the row's length kind and the
 * unit, so both must be asked for with the same unit. The three descriptions share PayloadFigure
 * and MouthFigure and differ only in their wording.
 */
#include "core/drawing/drawingfigures.h"

#include "core/base/lengthunit.h"
#include "core/base/numberformat.h"
#include "core/base/units.h"

double DrawingValue(const SummaryRow& row, DrawingUnit unit) {
    switch (row.length) {
    case SummaryLength::Inches: return ToUnit(row.value, unit);
    // ToUnit is given inches, as in the case above, so feet are multiplied first: a 15 ft mouth
    // goes in as 180.
    case SummaryLength::Feet: return ToUnit(row.value * InchesPerFoot, unit);
    case SummaryLength::None: break;
    }
    // Rows that are no length arrive here; a length has returned above and never uses its metric
    // value.
    return unit == DrawingUnit::Centimetres ? row.metric.value : row.value;
}

std::string DrawingNumber(const SummaryRow& row, double value, DrawingUnit) {
    // Lengths with two decimals, as LengthFigure writes them.
    if (row.length != SummaryLength::None)
        return numberformat::fixed2(value);
    return WindowFigure(row.shownPattern, value);
}

std::string DrawingUnitName(const SummaryRow& row, DrawingUnit unit) {
    const bool cm = unit == DrawingUnit::Centimetres;
    if (row.length != SummaryLength::None)
        return cm ? " cm" : " in";
    // The metric names already hold their raised powers as characters, so only the customary ones
    // go through Superscripted.
    return cm ? std::string(row.metric.unit) : Superscripted(row.unit);
}

std::string DrawingFigure(const SummaryRow& row, DrawingUnit unit) {
    return DrawingNumber(row, DrawingValue(row, unit), unit) + DrawingUnitName(row, unit);
}

// Two decimals in a sentence: the "0.##" pattern would leave "500." there.
std::string PayloadFigure(const DesignInputs& in, DrawingUnit unit) {
    if (unit == DrawingUnit::Centimetres)
        return numberformat::fixed2(in.PayloadWeight * KilogramsPerPound) + " kg";
    return numberformat::plain(in.PayloadWeight) + " lb";
}

namespace {

std::string MouthFigure(const DesignInputs& in, DrawingUnit unit) {
    return unit == DrawingUnit::Centimetres ? LongLengthFigure(in.MouthDiameter * InchesPerFoot, unit)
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

std::string EntriesName(const DesignInputs& in, DrawingUnit unit) {
    return PayloadFigure(in, unit) + ", " + MouthFigure(in, unit) + ", " + numberformat::plain(in.GoreCount) +
           " gores";
}
