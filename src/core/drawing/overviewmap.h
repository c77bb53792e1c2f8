#pragma once

#include "core/drawing/fullsizelayout.h"

// The overview page that comes first in a full-size print: the title, the
// map of the tiles, and a 4 in and a 10 cm square to check the printer's
// scale with a ruler. All in page inches from the page's top-left corner, y
// down, as in the page grid.
struct OverviewLayout {
    double pageWidth = 0, pageHeight = 0;
    double margin = 0;
    Bounds title;            // the title line
    Bounds map;              // the whole tile grid at mapScale
    double mapScale = 0;     // page inches per pattern inch
    Bounds inchSquare;       // outer edges 4 in apart; holds the design's figures
    Bounds centimetreSquare; // outer edges 10 cm apart; holds the printing notes
    double frameWidth = 0;   // the squares' outline, drawn inside their edges
};

inline constexpr double OverviewMapLabelRoom = 0.3; // in, for the row letters and column numbers

// Sheets: a landscape page of the paper, the map as large as the room above
// the squares allows. A roll: its width, the map across it up to 12 in high,
// and as long as the map and the squares need.
OverviewLayout LayOutOverview(const FullSizeLayout& layout);

// Where a pattern point lands on the overview map, in page inches.
Point2 MapPosition(const OverviewLayout& overview, const FullSizeLayout& layout, Point2 patternPoint);
