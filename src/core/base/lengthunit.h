#pragma once

#include <string>
#include <string_view>

#include "core/base/units.h"

// The unit a builder reads lengths in: the drawings, the exports, the panel
// settings and their totals. The arithmetic stays in inches; these are the
// one conversion between a unit and inches, each the single multiplication
// or division it names.
enum class DrawingUnit { Inches, Centimetres };

// Inches as a figure in the unit.
inline double ToUnit(double inches, DrawingUnit unit) {
    return unit == DrawingUnit::Centimetres ? inches * CentimetresPerInch : inches;
}

// A figure in the unit as inches.
inline double FromUnit(double value, DrawingUnit unit) {
    return unit == DrawingUnit::Centimetres ? value / CentimetresPerInch : value;
}

// A length in inches as a figure in the unit, two decimals as in the files,
// with its unit name: "662.40 in", "1682.50 cm".
std::string LengthFigure(double inches, DrawingUnit unit);

// A length a builder reads in metres in centimetre mode, a mouth or a hole
// across: "4.57 m" to the hundredth; in inches as LengthFigure.
std::string LongLengthFigure(double inches, DrawingUnit unit);

// A unit's name as the windows and the PDFs set it, its powers raised:
// "yd2" -> "yd\u00b2", "lb/1000 ft3" -> "lb/1000 ft\u00b3". A 2 or a 3 is a power
// where it follows a letter and ends the word; the files and the batch keep
// the plain ASCII names.
std::string Superscripted(std::string_view text);
