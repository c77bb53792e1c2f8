#include "core/drawing/drawingscale.h"

#include "core/base/numberformat.h"

namespace {

// Far beyond any envelope on any paper: a bound for the search.
constexpr long long LargestScale = 1000000000;

} // namespace

int RoundScale(double width, double height, double roomWidth, double roomHeight) {
    if (!(roomWidth > 0) || !(roomHeight > 0) || !(width >= 0) || !(height >= 0))
        return 0;
    for (long long decade = 1; decade <= LargestScale; decade *= 10)
        for (long long tenths : {10, 20, 25, 50}) {
            // 2.5 has no whole scale in the first decade.
            if (decade * tenths % 10 != 0)
                continue;
            const long long n = decade * tenths / 10;
            const double d = static_cast<double>(n);
            if (width / d <= roomWidth && height / d <= roomHeight)
                return static_cast<int>(n);
        }
    return 0;
}

std::string ScaleText(int n) { return "Scale 1:" + numberformat::integer(n); }
