#pragma once

// The roll plan as drawn: every placed piece's lines in roll coordinates and
// its name, for the panels window, the cutting report and the DXF alike, so
// that all three show the pieces where the plan puts them.

#include <string>
#include <utility>
#include <vector>

#include "core/base/point2.h"
#include "core/colours/colourdesign.h"
#include "core/colours/fabricbycolour.h"
#include "core/drawing/dxf.h"
#include "core/drawing/patternpieces.h"
#include "core/fabric/panels.h"
#include "core/fabric/rollplan.h"

// One placed piece, x along its roll from the roll's start and y across it
// from its near edge, inches.
struct PlacedPiece {
    std::string label;
    int roll = 0;
    std::vector<Point2> cutLine; // closed, the first point not repeated (PlacedOutline)
    std::vector<Point2> sewLine; // closed, the first point not repeated
    // Across the sewing line at each station of BALLOON.TXT inside the
    // piece, so the panels can be matched to the gore table when sewn.
    std::vector<std::pair<Point2, Point2>> stations;
    // The match marks (PanelNotches), each from the cut line inward.
    std::vector<std::pair<Point2, Point2>> marks;
    Point2 middle; // the middle of the cut line's extent, where the label stands
};

std::vector<PlacedPiece> PlacedPieces(const PanelPlan& panels, const RollPlan& rolls);

// One panel's piece as a pattern of its own, for the full-size print: its
// cut line, its sewing line (closed, as sewingEdge), the centre line of the
// gore, a station mark from cut line to cut line at each station between
// its sewn ends, numbered as in BALLOON.TXT, and its match marks.
GorePattern PanelPattern(const PanelPlan& panels, std::size_t panel, double stationLength);

// What a panel's piece is called where it is printed on its own.
struct PanelPieceName {
    std::string label; // "P8"; of half gores the right's, "P8R"
    // Its label and the pieces to cut: "P8, cut 16"; of half gores the
    // right, whose pattern it is, and the left, cut from it turned over:
    // "P8R, cut 16, and P8L, cut 16 turned over".
    std::string piece;
    // The same, then its cut height by its widest cut width and its sewn
    // ends along the seam: "P8, cut 16, 60.00 × 126.63 in, 406.00 to
    // 464.00 in along the seam" (in the unit, to the hundredth).
    std::string line;
};
PanelPieceName NameOfPanelPiece(const PanelPlan& panels, std::size_t panel, DrawingUnit unit);

// How far apart the rolls stand across the drawing: each roll is drawn
// above the one before it, this much clear of it.
inline constexpr double RollGapInches = 12;

// The roll plan as a DXF in the pattern DXF's conventions (its layers, its
// unit stated three ways, R12 or R2000): every piece where the plan places
// it, its cut line a closed polyline on CUT, its sewing line closed on SEW,
// its station marks and its label on STATIONS, its match marks on MARKS;
// each roll's edges and ends as
// lines on layer 0, roll r drawn r times the roll width and RollGapInches
// above the first, and its name (RollName) on STATIONS at its start, just
// beyond its far edge.
std::string RollPlanDxfText(const PanelPlan& panels, const RollPlan& rolls, const PanelSettings& settings,
                            DxfUnit unit, const std::string& title, DxfVersion version = DxfVersion::R12);

// The same, grouped by fabric: each fabric's rolls (ColourOrder's) one
// after another above the last fabric's, numbered from 1 for each fabric,
// the fabric's name beside its first roll's name, and each piece's label
// its label and its fabric's name ("P7R Red"); the fabric's texts in its
// colour, the palette's nearest index (NearestAci). The lines keep their
// layers. A fabric without pieces draws nothing.
std::string RollPlanDxfText(const PanelPlan& panels, const ColourDesign& design, const ColourOrder& order,
                            const PanelSettings& settings, DxfUnit unit, const std::string& title,
                            DxfVersion version = DxfVersion::R12);

// A roll as the roll-plan DXF names it, r from 0: "Roll 3, 100 yd", its
// length as the panels window's field gives it (in metres, "91.44 m", in a
// DXF drawn in millimetres).
std::string RollName(int roll, const PanelSettings& settings, DxfUnit unit);

// "Roll plan: 1000 lb payload, 12 gores, 60 in roll" (centimetres: the
// payload in kilograms and the roll in centimetres).
std::string RollPlanDxfTitle(const Calculation& calc, const PanelSettings& settings,
                             DrawingUnit unit = DrawingUnit::Inches);
