#pragma once

#include <string>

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
