#include "core/drawing/stationnumbers.h"

#include "core/base/lengthunit.h"
#include "core/base/numberformat.h"
#include "core/base/roundsteps.h"

double UnitsPerInch(DrawingUnit unit) { return ToUnit(1, unit); }

std::string StationNumberText(double distance) {
    std::string s = numberformat::upTo2(distance);
    if (s.back() == '.')
        s.pop_back();
    return s;
}

int StationNumberStep(double spacing, double extent, int stations) {
    // A NaN spacing never passes, and ends at the count of stations.
    return FirstRoundStep([&](int step) { return step >= stations || step * spacing >= extent; });
}
