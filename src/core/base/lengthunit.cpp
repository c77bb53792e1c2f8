/*
 * Formats lengths held in inches as text with a unit name, converting just before the rounding to
 * two decimals, and raises the powers in unit names.
 */
#include "core/base/lengthunit.h"

#include "core/base/numberformat.h"

std::string LengthFigure(double inches, DrawingUnit unit) {
    if (unit == DrawingUnit::Centimetres)
        return numberformat::fixed2(inches * CentimetresPerInch) + " cm";
    return numberformat::fixed2(inches) + " in";
}

// 180 inches is 4.572 metres, so "4.57 m".
std::string LongLengthFigure(double inches, DrawingUnit unit) {
    if (unit == DrawingUnit::Centimetres)
        return numberformat::fixed2(inches * MetresPerInch) + " m";
    return LengthFigure(inches, unit);
}

std::string Superscripted(std::string_view text) {
    auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Testing i > 0 first keeps text[i - 1] in range. In "m23" neither digit is raised: the 2
        // has a digit after it, the 3 one before.
        const bool power = (c == '2' || c == '3') && i > 0 && letter(text[i - 1]) &&
                           (i + 1 == text.size() || !(letter(text[i + 1]) || digit(text[i + 1])));
        if (!power)
            out += c;
        else
            out += c == '2' ? "\u00b2" : "\u00b3";
    }
    return out;
}
