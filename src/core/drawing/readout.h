#pragma once

#include <optional>
#include <string>

#include "core/drawing/patternpieces.h"

// What the drawings window reads out under the pointer, and the length of its
// scale bar. Lengths in inches.

// The half gore width at a distance along the seam, as a builder marks it:
// straight between the pattern's rows, from the mouth to the crown point or
// the hole edge.
struct SeamReading {
    double halfWidth = 0; // without seam allowance
    int fromRow = 0;      // the GoreTable rows it lies between
    int toRow = 0;
};

// Nothing off the pattern's length (or for a distance that is not a number).
std::optional<SeamReading> ReadSeam(const GoreGeometry& geometry, double distance);

// The envelope's radius at a height above the load-line point, straight
// between the meridian's points. Where the meridian crosses the height more
// than once, the outermost crossing: the profile's silhouette. Nothing below
// the lowest point or above the crown.
std::optional<double> EnvelopeRadiusAt(const EnvelopeOutline& outline, double height);

// A scale bar of a round length (1, 2 or 5 times a power of ten) in the unit,
// the longest that fits in maxPixels at the drawing's scale; centimetres from
// 100 on are written in metres: "50 in", "20 cm", "1 m".
struct ScaleBar {
    double inches = 0;
    double pixels = 0;
    std::string label;
};

// Nothing for a scale that is not a positive number.
std::optional<ScaleBar> ChooseScaleBar(double pixelsPerInch, double maxPixels, DrawingUnit unit);
