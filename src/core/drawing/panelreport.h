#pragma once

// The panel plan and its roll plan as text: the two CSV files a cutting
// table works from and the totals the batch command prints. Only formats
// what the core computed; lengths in the unit asked for.

#include <string>
#include <vector>

#include "core/design/panels.h"
#include "core/design/rollplan.h"
#include "core/drawing/patternpieces.h"

// One row a panel: its sewn and cut ends along the seam, cut height and
// width, the pieces to cut and the areas of one piece. CRLF line ends, two
// decimals, as BALLOON.TXT.
std::string PanelsCsv(const PanelPlan& plan, DrawingUnit unit);

// Four rows a panel, its corners (lower left, lower right, upper left, upper
// right; lower is the mouth's side, right the side at the half gore width):
// S and the distance across from the gore's centre line, on the sewing line
// and on the cut line.
std::string CornersCsv(const PanelPlan& plan, DrawingUnit unit);

// The totals, one "Label = figure" line each: panels and pieces, the roll,
// the fabric used and to order, the cut area and weight, and the panels that
// no roll can hold. Inches, yards, square feet and pounds, or centimetres,
// metres, square metres and kilograms.
std::vector<std::string> PanelTotalsLines(const PanelPlan& plan, const RollPlan& rolls,
                                          const PanelSettings& settings, DrawingUnit unit);
