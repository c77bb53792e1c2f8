#pragma once

#include <string>

#include "core/design/inputs.h"
#include "core/design/summaryrow.h"
#include "core/drawing/patternpieces.h"

// The figures of the drawings, the windows and their exports in the drawing
// unit. In inches: a summary row in the pattern of the Results message
// without its trailing point and with its powers raised ("56,622 cubic
// feet", "20 lb/1000 ft³"), lengths as "662.40 in", the design's entries as
// typed. In centimetres every one is metric: m³, m², kg, g/m², g/m³ and
// cm, in the row's own pattern (lengths with two decimals), so no figure of
// a drawing or an export keeps a customary unit.

// A summary row's "figure unit": lengths in the drawing unit.
std::string DrawingFigure(const SummaryRow& row, DrawingUnit unit);

// The row's figure in the drawing unit as a number, and any number of the
// row in that unit written as DrawingFigure writes it, without the unit's
// name; the name with its leading blank (" cm", " m³", "" for a count).
// A difference between two designs is written by these.
double DrawingValue(const SummaryRow& row, DrawingUnit unit);
std::string DrawingNumber(const SummaryRow& row, double value, DrawingUnit unit);
std::string DrawingUnitName(const SummaryRow& row, DrawingUnit unit);

// The payload: "1000 lb" as typed, or "453.59 kg" with two decimals.
std::string PayloadFigure(const DesignInputs& in, DrawingUnit unit);

// The design in a few words, for the views' captions: "1000 lb payload,
// 15 ft mouth, 12 gores" or "453.59 kg payload, 4.57 m mouth, 12 gores".
std::string DesignName(const DesignInputs& in, DrawingUnit unit);

// The design in a line for the drawings window: "Design of 1000 lb under a
// 15 ft mouth, 12 gores." or "Design of 453.59 kg under a 4.57 m mouth,
// 12 gores."
std::string DesignLine(const DesignInputs& in, DrawingUnit unit);

// The design by its entries, for a legend: "900 lb, 15 ft, 16 gores" or
// "408.23 kg, 4.57 m, 16 gores".
std::string EntriesName(const DesignInputs& in, DrawingUnit unit);
