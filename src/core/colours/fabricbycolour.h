#pragma once

// The fabric ordered colour by colour: each fabric's pieces laid along
// rolls of their own by the roll plan's own rule and in its order, what
// each fabric takes, and what all of them take together.

#include <cstddef>
#include <string>
#include <vector>

#include "core/colours/colourdesign.h"
#include "core/fabric/panels.h"
#include "core/fabric/rollplan.h"

struct FabricOrder {
    std::size_t fabric = 0; // palette index
    double weight = 0;      // lb/in2: the fabric's own, or the plan's
    // The fabric's pieces on its rolls, in the terms of the whole plan:
    // each placement's panel, copy and mirrored as the whole plan's, so
    // that PlacedOutline, PieceLabel and CutList take the whole plan. The
    // panels no roll can hold as the whole plan's indices, ascending.
    RollPlan rolls;
};

struct ColourOrder {
    std::vector<FabricOrder> fabrics; // one a palette fabric, in its order; a fabric without pieces too
    // All fabrics together: counts, lengths, areas and weights summed (the
    // rolls and rolls to order too, each fabric bought on rolls of its
    // own); the shares (used, waste, bought waste) of the sums.
    RollTotals totals;
};

// The colour design on the plan. The design must pass ColoursProblem and
// the plan come from the settings. A result beyond a double is a run error
// (overflow).
ColourOrder PlanFabricByColour(const ColourDesign& design, const PanelPlan& plan,
                               const PanelSettings& settings);

// One row a fabric, in the palette's order: its name, its colour, its
// pieces, their cut area in square inches to the unit, its rolls, the roll
// length used and the fabric to order with the margin in yards and the
// pieces' weight in pounds, to the hundredth; CRLF line ends, as the piece
// CSV.
std::string FabricOrderCsv(const ColourDesign& design, const ColourOrder& order);

// One row a piece, gore by gore from 1, its panels from the mouth up and of
// half gores R before L: the gore, the panel's number, the half (empty for
// a whole-gore piece) and its fabric's name; CRLF line ends.
std::string PieceColoursCsv(const ColourDesign& design, const PanelPlan& plan);

// The batch's lines after the panel totals, one pair a fabric in the
// palette's order: "Fabric To Order (Red) = 123.45 yd" and its "... in
// Metres" twin, as the totals write the fabric to order.
std::vector<std::string> FabricOrderLines(const ColourDesign& design, const ColourOrder& order);
