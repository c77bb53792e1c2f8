#include "core/base/lengthunit.h"

#include "core/base/numberformat.h"

std::string LengthFigure(double inches, DrawingUnit unit) {
    if (unit == DrawingUnit::Centimetres)
        return numberformat::fixed2(inches * CentimetresPerInch) + " cm";
    return numberformat::fixed2(inches) + " in";
}
