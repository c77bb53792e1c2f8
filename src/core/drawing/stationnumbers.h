#pragma once

#include <string>

#include "core/drawing/patternpieces.h"

// Every drawing and export names a station by its distance along the seam
// from the mouth, the first figure of its BALLOON.TXT row, so a builder
// reads the pattern against the file and a tape measure laid along the seam.
// Only every step-th station carries its number: the numbers then stand one
// regular distance apart, and the step is the smallest at which they stay
// clear of each other at the output's scale and text size.

// The figures of a unit an inch: 1 for inches, 2.54 for centimetres.
double UnitsPerInch(DrawingUnit unit);

// A distance, already in the output's unit, as its station number: rounded
// to two decimals like BALLOON.TXT, trailing zeros and a bare point dropped:
// 36 -> "36", 37.5 -> "37.5", 91.44 -> "91.44".
std::string StationNumberText(double distance);

// The step of the series 1, 2, 5, 10, 20, 50, ... at which numbers that take
// `extent` along the seam, when one station length measures `spacing` on
// the output (both in the output's units), stand at least their extent
// apart: the smallest such step. When no step short of `stations` will do,
// a step of at least `stations`, which numbers the mouth alone.
int StationNumberStep(double spacing, double extent, int stations);

// Whether a station carries its number at a step: the mouth and every
// step-th station after it, never the line where the piece ends (the crown
// point or the hole edge, off the regular step).
inline bool StationNumbered(const StationMark& mark, int step) { return !mark.end && mark.row % step == 0; }
