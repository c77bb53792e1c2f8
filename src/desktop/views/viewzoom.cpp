#include "desktop/views/viewzoom.h"

#include <algorithm>
#include <cmath>

double ViewZoom::maxZoom(double fitPixelsPerInch) {
    if (!(fitPixelsPerInch > 0) || !std::isfinite(fitPixelsPerInch))
        return 1;
    return std::max(1.0, MaxPixelsPerInch / fitPixelsPerInch);
}

void ViewZoom::zoomAbout(QPointF at, double factor, double fitPixelsPerInch) {
    if (!(factor > 0) || !std::isfinite(factor))
        return;
    const double next = std::clamp(zoom_ * factor, MinZoom, maxZoom(fitPixelsPerInch));
    // at = q * zoom + offset before and after, for the fit's point q under it.
    const double applied = next / zoom_;
    offset_ = at - (at - offset_) * applied;
    zoom_ = next;
}
