/*
 * Turns distances along the seam into station numbers and picks how many stations apart the
 * numbers stand.
 */
#include "core/drawing/stationnumbers.h"

#include "core/base/numberformat.h"
#include "core/base/units.h"

double UnitsPerInch(DrawingUnit unit) { return unit == DrawingUnit::Centimetres ? CentimetresPerInch : 1; }

std::string StationNumberText(double distance) {
    std::string s = numberformat::upTo2(distance);
    if (s.back() == '.')
        s.pop_back();
    return s;
}

int StationNumberStep(double spacing, double extent, int stations) {
    // The series' leading digits, then a factor of ten.
    constexpr int Leading[] = {1, 2, 5};
    int step = 1;
    // With spacing 4 and extent 18, steps 1 and 2 give 4 and 8, and 5 gives 20, which is returned.
    for (int decade = 1, i = 0; step < stations; ++i) {
        if (step * spacing >= extent) // a NaN spacing never passes
            return step;
        if (i % 3 == 2)
            decade *= 10;
        step = Leading[(i + 1) % 3] * decade;
    }
    return step;
}
