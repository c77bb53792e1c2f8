#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/drawing/fullsizelayout.h"

// The overview page that comes first in a full-size print: the title, the
// map of the tiles, and a 4 in and a 10 cm square to check the printer's
// scale with a ruler. All in page inches from the page's top-left corner, y
// down, as in the page grid.
struct OverviewLayout {
    double pageWidth = 0, pageHeight = 0;
    double margin = 0;
    Bounds title;            // the title line
    Bounds notes;            // below it, OverviewNoteLines lines: what the print is of, the legend
    Bounds map;              // the whole tile grid at mapScale
    double mapScale = 0;     // page inches per pattern inch
    Bounds inchSquare;       // outer edges 4 in apart; holds the design's figures
    Bounds centimetreSquare; // outer edges 10 cm apart; holds the printing notes
    double frameWidth = 0;   // the squares' outline, drawn inside their edges
};

inline constexpr double OverviewMapLabelRoom = 0.3; // in, for the row letters and column numbers
inline constexpr int OverviewNoteLines = 2;

// Sheets: a landscape page of the paper, the map as large as the room above
// the squares allows. A roll: its width, the map across it up to 12 in high,
// and as long as the map and the squares need.
OverviewLayout LayOutOverview(const FullSizeLayout& layout);

// Where a pattern point lands on the overview map, in page inches.
Point2 MapPosition(const OverviewLayout& overview, const FullSizeLayout& layout, Point2 patternPoint);

// The map's labels, in page inches. While a cell has room for a readable
// label every printed tile carries its own, and every row and column is named
// at the edges, as a small print has always shown them. When the cells get
// too small the cells go unlabelled and the edges name every 2nd, 5th, 10th,
// ... row and column, at a readable size, so the labels fit at any count.
struct MapLabel {
    std::string text;
    Bounds box;              // the text is centred in it (row labels end at its right edge)
    int row = 0, column = 0; // the cell it names, or stands beside
};

struct MapLabels {
    bool inCells = true;
    double cellHeight = 0;       // in, the tiles' labels
    std::vector<MapLabel> cells; // one a printed tile, when inCells
    double rowHeight = 0;        // in, the row letters left of the map
    double columnHeight = 0;     // in, the column numbers above it
    int rowEvery = 1, columnEvery = 1;
    std::vector<MapLabel> rows, columns;
};

// The smallest tile label that still reads on paper, in.
inline constexpr double MinMapLabelHeight = 0.08;

// The width of a text set at a height, both in page inches: the painter's
// font decides.
using TextWidth = std::function<double(const std::string& text, double height)>;

// A map cell: the part of a tile's area nearer to it than to its neighbours
// (the tiles overlap), in page inches.
Bounds MapCell(const OverviewLayout& overview, const FullSizeLayout& layout, int row, int column);

MapLabels LayOutMapLabels(const OverviewLayout& overview, const FullSizeLayout& layout,
                          const TextWidth& width);

// The places of a grid line that an edge names when it names every n-th:
// all of them for 1; otherwise the first and then n, 2n, ... counted from 1,
// with the first left out where it would crowd the next.
std::vector<int> LabelledPlaces(int count, int every);
