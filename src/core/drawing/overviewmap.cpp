#include "core/drawing/overviewmap.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double TitleHeight = 0.4;
constexpr double Gap = 0.25;
constexpr double InchSquareSide = 4;
constexpr double CentimetreSquareSide = 10 / CentimetresPerInch;
constexpr double SquareGap = 0.5;
constexpr double FrameWidth = 0.03;
// On a roll the map takes the page's width up to this height.
constexpr double MaxRollMapHeight = 12;

} // namespace

OverviewLayout LayOutOverview(const FullSizeLayout& layout) {
    OverviewLayout o;
    const double squaresHeight = InchSquareSide;
    const double squaresWidth = InchSquareSide + SquareGap + CentimetreSquareSide;
    const double gridLength = std::max(layout.grid.width(), 1e-9);
    const double gridWidth = std::max(layout.grid.height(), 1e-9);
    const double mapTop = TitleHeight + Gap + OverviewMapLabelRoom; // below the margin
    double spare = 0; // page height the map leaves over, shared above and below it
    o.margin = PrintableMargin(layout.paper);
    if (IsRoll(layout.paper)) {
        // The roll's width, and as long as the map and the squares need.
        o.pageWidth = RollWidth(layout.paper);
        const double mapWidth = o.pageWidth - 2 * o.margin - OverviewMapLabelRoom;
        o.mapScale = std::min(mapWidth / gridLength, MaxRollMapHeight / gridWidth);
        o.pageHeight = std::ceil(2 * o.margin + mapTop + gridWidth * o.mapScale + Gap + squaresHeight);
    } else {
        // Landscape, the only way the two squares fit side by side.
        const SheetSides s = SheetSidesOf(layout.paper);
        o.pageWidth = s.longSide;
        o.pageHeight = s.shortSide;
        const double mapWidth = o.pageWidth - 2 * o.margin - OverviewMapLabelRoom;
        const double mapHeight = o.pageHeight - 2 * o.margin - mapTop - Gap - squaresHeight;
        o.mapScale = std::min(mapWidth / gridLength, mapHeight / gridWidth);
        spare = mapHeight - gridWidth * o.mapScale;
    }
    const double m = o.margin;
    o.title = {m, m, o.pageWidth - m, m + TitleHeight};
    const double left = m + OverviewMapLabelRoom;
    const double room = o.pageWidth - m - left;
    const double mapX = left + (room - gridLength * o.mapScale) / 2;
    const double mapY = m + mapTop + spare / 2;
    o.map = {mapX, mapY, mapX + gridLength * o.mapScale, mapY + gridWidth * o.mapScale};

    const double bottom = o.pageHeight - m;
    const double x0 = m + (o.pageWidth - 2 * m - squaresWidth) / 2;
    o.inchSquare = {x0, bottom - InchSquareSide, x0 + InchSquareSide, bottom};
    const double x1 = x0 + InchSquareSide + SquareGap;
    o.centimetreSquare = {x1, bottom - CentimetreSquareSide, x1 + CentimetreSquareSide, bottom};
    o.frameWidth = FrameWidth;
    return o;
}

Point2 MapPosition(const OverviewLayout& o, const FullSizeLayout& layout, Point2 p) {
    return {o.map.minX + (p.x - layout.grid.minX) * o.mapScale,
            o.map.minY + (layout.grid.maxY - p.y) * o.mapScale};
}
