#include "core/drawing/overviewmap.h"

#include <algorithm>
#include <cmath>

#include "core/base/numberformat.h"
#include "core/base/roundsteps.h"

namespace {

constexpr double TitleHeight = 0.4;
// The largest label of the map, in.
constexpr double TextHeight = 0.12;
constexpr double Gap = 0.25;
constexpr double NoteLineHeight = 0.19;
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
    const double notesHeight = OverviewNoteLines * NoteLineHeight;
    const double mapTop = TitleHeight + notesHeight + Gap + OverviewMapLabelRoom; // below the margin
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
    o.notes = {m, o.title.maxY, o.pageWidth - m, o.title.maxY + notesHeight};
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

Bounds MapCell(const OverviewLayout& o, const FullSizeLayout& l, int row, int column) {
    const Bounds a = GridCell(l, row, column);
    const double h = l.overlap / 2;
    const Point2 p = MapPosition(o, l, {a.minX + h, a.maxY - h});
    const Point2 q = MapPosition(o, l, {a.maxX - h, a.minY + h});
    return {p.x, p.y, q.x, q.y};
}

namespace {

// The round step at which labels `need` long, a cell apart, stand clear.
int steps(double need, double cell) {
    return FirstRoundStep([&](int every) { return every * cell >= need || every >= 1000000; });
}

} // namespace

std::vector<int> LabelledPlaces(int n, int every) {
    std::vector<int> out;
    if (every <= 1) {
        for (int i = 0; i < n; ++i)
            out.push_back(i);
        return out;
    }
    // With every 2nd the first and the 2nd stand side by side: the odd ones
    // then, 1, 3, 5.
    if (every == 2) {
        for (int i = 0; i < n; i += 2)
            out.push_back(i);
        return out;
    }
    out.push_back(0);
    for (int i = every - 1; i < n; i += every)
        out.push_back(i);
    return out;
}

MapLabels LayOutMapLabels(const OverviewLayout& o, const FullSizeLayout& l, const TextWidth& width) {
    MapLabels m;
    const Bounds cell0 = MapCell(o, l, 0, 0);
    const double cellLength = cell0.width(), cellWidth = cell0.height();
    const double edgeHeight = std::min(TextHeight, OverviewMapLabelRoom * 0.5);
    const double room = OverviewMapLabelRoom;

    // Labels as large as the cells allow, and no larger than the text.
    const std::string widest = RowLetters(l.rows - 1) + numberformat::integer(l.columns);
    const double advance = width(widest, 1);
    m.cellHeight = std::min({TextHeight, 0.6 * cellWidth, 0.85 * cellLength / advance});
    m.inCells = m.cellHeight >= MinMapLabelHeight;

    if (m.inCells) {
        for (const Tile& t : l.tiles)
            m.cells.push_back({t.label, MapCell(o, l, t.row, t.column), t.row, t.column});
        m.rowHeight = std::min(edgeHeight, cellWidth * 0.8);
        m.rowEvery = 1;
    } else {
        // Row letters at a readable size that fits the room left of the map.
        const double letters = width(RowLetters(l.rows - 1), 1);
        m.rowHeight = std::min(edgeHeight, room * 0.85 / letters);
        m.rowEvery = steps(m.rowHeight * 1.2, cellWidth);
    }
    for (int r : LabelledPlaces(l.rows, m.rowEvery)) {
        const Bounds c = MapCell(o, l, r, 0);
        // Beside a small cell the box reaches past it, room for the letters.
        const double extra = m.inCells ? 0 : std::max(0.0, (m.rowHeight * 1.2 - c.height()) / 2);
        m.rows.push_back(
            {RowLetters(r), {c.minX - room, c.minY - extra, c.minX - room * 0.15, c.maxY + extra}, r, 0});
    }

    m.columnHeight = edgeHeight;
    m.columnEvery =
        m.inCells ? std::max(1, static_cast<int>(std::ceil(
                                    width(numberformat::integer(l.columns), edgeHeight) * 1.5 / cellLength)))
                  : steps(width(numberformat::integer(l.columns), edgeHeight) * 1.5, cellLength);
    const std::vector<int> columns =
        m.inCells ? std::vector<int>() : LabelledPlaces(l.columns, m.columnEvery);
    auto column = [&](int c) {
        const Bounds b = MapCell(o, l, 0, c);
        m.columns.push_back(
            {numberformat::integer(c + 1), {b.minX, b.minY - room, b.maxX, b.minY - room * 0.1}, 0, c});
    };
    if (m.inCells)
        for (int c = 0; c < l.columns; c += m.columnEvery)
            column(c);
    else
        for (int c : columns)
            column(c);
    return m;
}
