#pragma once

#include <string>

#include "core/design/inputs.h"
#include "core/design/summaryrow.h"
#include "core/drawing/patternpieces.h"

// The figures of the drawings and their exports in the drawing unit. In
// inches they read as they always have: a summary row as the Results message
// shows it, lengths as "662.40 in", the design's entries as typed. In
// centimetres every one is metric: m³, m², kg, g/m², g/m³ and cm, in the
// row's own pattern (lengths with two decimals), so no figure of a drawing
// or an export keeps a customary unit.

// A summary row's "figure unit": lengths in the drawing unit.
std::string DrawingFigure(const SummaryRow& row, DrawingUnit unit);

// The payload: "1000 lb" as typed, or "453.59 kg" with two decimals.
std::string PayloadFigure(const DesignInputs& in, DrawingUnit unit);

// The design in a few words, for the views' captions: "1000 lb payload,
// 15 ft mouth, 12 gores" or "453.59 kg payload, 457.20 cm mouth, 12 gores".
std::string DesignName(const DesignInputs& in, DrawingUnit unit);

// The design in a line for the drawings window: "Design of 1000 lb under a
// 15 ft mouth, 12 gores." or "Design of 453.59 kg under a 457.20 cm mouth,
// 12 gores."
std::string DesignLine(const DesignInputs& in, DrawingUnit unit);
