#pragma once

// The pieces of a panel plan laid along rolls of fabric, and what that takes.
//
// On the roll, u runs along the roll from its start and v across it from one
// edge: a piece lies with its S across the roll (its cut height must fit the
// usable width) and its width along it. Pieces follow one another along the
// roll, each turned end for end when that lets it lie closer to the pieces
// before it; how close is found from the outlines themselves, not from boxes
// around them. Pieces short enough share a stretch of roll side by side
// across its width, each clear of the others. A piece never runs past a
// roll's end: it starts the next roll.

#include <string>
#include <vector>

#include "core/base/point2.h"
#include "core/fabric/panels.h"

// One piece on a roll.
struct Placement {
    int panel = 0;         // index into PanelPlan::panels
    int copy = 0;          // 0 to the panel's count - 1; of half gores the lefts follow the rights
    bool mirrored = false; // a left of half gores: the mirror image of a right
    bool turned = false;   // end for end: the upper end towards the roll's near edge
    int roll = 0;          // 0 for the first roll
    // Where the piece stands along the roll: its u is `along` plus its y
    // across the gore (minus y when mirrored or turned, not both); its v is
    // its S less the cut's lower end, or the cut's upper end less its S when
    // turned; and `across` more, where the piece lies beside others across
    // the roll. PlacedOutline gives the points.
    double along = 0;
    double across = 0;
    double start = 0, end = 0; // in, the piece's extent along its roll
};

struct RollTotals {
    int pieces = 0;        // pieces placed
    int rolls = 0;         // rolls begun
    double lengthUsed = 0; // in: over the rolls, each up to the end of its last piece
    double sewArea = 0;    // in2 of the pieces placed
    double cutArea = 0;    // in2 of the pieces placed
    double fabricArea = 0; // in2: the length used times the roll width
    double usedShare = 0;  // cutArea / fabricArea, 0 to 1
    // (lengthUsed - cutArea / roll width) / lengthUsed, 0 to 1: the share of
    // the length used that no piece takes; 0 for an empty plan.
    double waste = 0;
    double orderLength = 0; // in: the length used and the order margin
    double orderRolls = 0;  // whole rolls that hold the order length
    double pieceWeight = 0; // lb: the cut pieces at the fabric weight
    double orderWeight = 0; // lb: the order length at the roll width and the fabric weight
    double areaBound = 0;   // in: no plan is shorter than the cut area over the usable width
    // What is bought as the settings order it. By whole rolls: the larger of
    // the rolls begun and orderRolls, and every roll begun counted to its end,
    // so that the waste counts the tails; by yards, the length used as above
    // (rollsToOrder then orderRolls).
    int rollsToOrder = 0;
    double boughtLength = 0; // in
    double boughtArea = 0;   // in2: the bought length times the roll width
    double boughtWaste = 0;  // (boughtLength - cutArea / roll width) / boughtLength, 0 to 1
};

struct RollPlan {
    std::vector<Placement> placements; // in order along the rolls
    // Panels not placed, by index: cut taller than the roll is wide, or
    // wider than a roll is long.
    std::vector<int> tooTall;
    std::vector<int> tooLong;
    std::vector<double> rollUsed; // in, each roll up to the end of its last piece
    RollTotals totals;
};

// Lays every piece of the plan along rolls of the settings' usable width
// and length: the panels from the mouth up, each panel's pieces together (of
// half gores the rights, then the lefts), short pieces side by side across
// the width where that takes no more roll. A result beyond a double is a
// run error (overflow).
RollPlan PlanRolls(const PanelPlan& panels, const PanelSettings& settings);

// The same pieces end to end, one after another along the roll, each at the
// near edge: the plan PlanRolls never uses more roll than.
RollPlan PlanRollsEndToEnd(const PanelPlan& panels, const PanelSettings& settings);

// One placed piece as the cutting table marks it out.
struct CutPiece {
    std::string label;         // PieceLabel
    int roll = 0;              // 1 for the first roll
    double start = 0, end = 0; // in, along the roll from its start
    double across = 0;         // in, from the near edge to the piece's lowest point
    bool turned = false;       // end for end
};

// Every placed piece in the plan's order.
std::vector<CutPiece> CutList(const PanelPlan& panels, const RollPlan& rolls);

// The piece's label on the roll and in the drawings: "P7" for a whole gore
// of panel 7, "P7R" and "P7L" for its rights and lefts of half gores.
std::string PieceLabel(const PanelPlan& panels, const Placement& placement);

// The placed piece's cut line in roll coordinates (x = u along the roll from
// its start, y = v across it from the roll's edge, a selvedge inside it),
// the same points in the same order as the
// panel's cut line.
std::vector<Point2> PlacedOutline(const PanelPlan& panels, const Placement& placement);

// How far along the roll piece b must stand from piece a (both at along 0)
// to lie after it without overlap, sliding towards it until the outlines
// touch. Both are outlines in roll coordinates that every line across the
// roll meets in one stretch, with v from 0 up.
double Advance(const std::vector<Point2>& a, const std::vector<Point2>& b);
