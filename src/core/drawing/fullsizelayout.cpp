#include "core/drawing/fullsizelayout.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "core/base/numberformat.h"
#include "core/base/units.h"
#include "core/drawing/polylineclip.h"

namespace {

// Home printers leave about a quarter inch unprinted, some half an inch at
// the trailing edge; half an inch on every edge suits them all. Roll
// printers reach within a few millimetres of the edges.
constexpr double SheetMargin = 0.5;
constexpr double RollMargin = 0.25;
// Wide enough to tape on and to carry the alignment crosses.
constexpr double Overlap = 0.5;
// Around the cut lines, for the line width and the station numbers set just
// outside the outer cut line.
constexpr double PatternPad = 0.5;
// Beyond a piece's cut lines, for its station numbers: a tile this near
// draws the piece.
constexpr double NumberRoom = 1;
// Around a tile's area, what its page draws: the width of a line ending just
// outside and the glyphs of a number standing across the edge.
constexpr double DrawnMargin = 0.25;
// A roll page as long as one person can lay out and line up on a floor; PDF
// readers refuse pages beyond 200 in.
constexpr double MaxRollPageLength = 120;
// A count of tiles from a length: the tolerance keeps an exact fit from
// costing a tile for the rounding of the bounds.
constexpr double FitTolerance = 1e-9;

int tilesFor(double length, double tile, double overlap) {
    if (!(length > tile))
        return 1;
    return static_cast<int>(std::ceil((length - overlap) / (tile - overlap) - FitTolerance));
}

bool inside(const std::vector<Point2>& polygon, Point2 p) {
    bool in = false;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Point2 a = polygon[i], b = polygon[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y))
            in = !in;
    }
    return in;
}

bool polylineMeets(const std::vector<Point2>& line, const Bounds& r) {
    for (std::size_t i = 0; i + 1 < line.size(); ++i)
        if (SegmentMeets(line[i], line[i + 1], r))
            return true;
    return line.size() == 1 && SegmentMeets(line[0], line[0], r);
}

bool cutLineMeets(const std::vector<Point2>& cut, const Bounds& r) {
    for (std::size_t i = 0; i < cut.size(); ++i)
        if (SegmentMeets(cut[i], cut[(i + 1) % cut.size()], r))
            return true;
    return false;
}

// The lines that decide which tiles print: every piece's cut line, closed,
// and with outlineOnly its centre and sewing lines; a line of one point is
// a segment of no length.
struct Segment {
    Point2 a, b;
};

std::vector<Segment> decidingSegments(const GorePattern& pattern, bool outlineOnly) {
    std::vector<Segment> out;
    auto add = [&out](const std::vector<Point2>& line, bool closed) {
        const std::size_t n = line.size();
        if (n == 1)
            out.push_back({line[0], line[0]});
        else if (n > 1)
            for (std::size_t i = 0; i < (closed ? n : n - 1); ++i)
                out.push_back({line[i], line[(i + 1) % n]});
    };
    for (const PatternPiece& piece : pattern.pieces) {
        add(piece.cutLine, true);
        if (outlineOnly) {
            add(piece.centreLine, false);
            add(piece.sewingEdge, false);
        }
    }
    return out;
}

// Is the point inside a piece's cut line?
bool insideAPiece(const GorePattern& pattern, Point2 p) {
    for (const PatternPiece& piece : pattern.pieces)
        if (!piece.cutLine.empty() && inside(piece.cutLine, p))
            return true;
    return false;
}

// The places of the grid a deciding line meets, as (column, row), sorted
// and each once. Each segment is tried only against the places its own
// stretch of each column could reach, a place on either side to spare, so
// the work follows the length of the lines and not the size of the grid.
std::vector<std::pair<int, int>> placesMet(const FullSizeLayout& layout, const std::vector<Segment>& lines) {
    std::vector<std::pair<int, int>> met;
    const double stepX = layout.tileLength - layout.overlap;
    const double stepY = layout.tileWidth - layout.overlap;
    auto clampTo = [](double v, int last) { return static_cast<int>(std::clamp(v, -1.0, double(last) + 1)); };
    for (const Segment& s : lines) {
        const double x0 = std::min(s.a.x, s.b.x), x1 = std::max(s.a.x, s.b.x);
        const int c0 = std::max(
            0, clampTo(std::floor((x0 - layout.grid.minX - layout.tileLength) / stepX), layout.columns) - 1);
        const int c1 = std::min(layout.columns - 1,
                                clampTo(std::floor((x1 - layout.grid.minX) / stepX), layout.columns) + 1);
        for (int c = c0; c <= c1; ++c) {
            const Bounds column = GridCell(layout, 0, c);
            // The segment's extent across the pattern within the column.
            double y0 = std::min(s.a.y, s.b.y), y1 = std::max(s.a.y, s.b.y);
            if (s.b.x != s.a.x) {
                const double ta = std::clamp((column.minX - s.a.x) / (s.b.x - s.a.x), 0.0, 1.0);
                const double tb = std::clamp((column.maxX - s.a.x) / (s.b.x - s.a.x), 0.0, 1.0);
                const double ya = s.a.y + (s.b.y - s.a.y) * ta, yb = s.a.y + (s.b.y - s.a.y) * tb;
                y0 = std::min(ya, yb);
                y1 = std::max(ya, yb);
            }
            const int r0 = std::max(
                0, clampTo(std::floor((layout.grid.maxY - layout.tileWidth - y1) / stepY), layout.rows) - 1);
            const int r1 = std::min(layout.rows - 1,
                                    clampTo(std::floor((layout.grid.maxY - y0) / stepY), layout.rows) + 1);
            for (int r = r0; r <= r1; ++r)
                if (SegmentMeets(s.a, s.b, GridCell(layout, r, c)))
                    met.emplace_back(c, r);
        }
    }
    std::sort(met.begin(), met.end());
    met.erase(std::unique(met.begin(), met.end()), met.end());
    return met;
}

// Visits every printed place of the grid, column by column, as a run of
// rows: the places a deciding line meets one by one, and without
// outlineOnly the places between them that lie inside a piece. A run of
// places in a column that no cut line meets is one stretch of the pattern
// (neighbouring tiles overlap) inside a piece or outside it all along, so
// its first place's centre decides for the run.
template <typename Visit>
void visitPrinted(const GorePattern& pattern, const FullSizeLayout& layout, Visit visit) {
    const std::vector<std::pair<int, int>> met =
        placesMet(layout, decidingSegments(pattern, layout.outlineOnly));
    auto gap = [&](int column, int from, int to) {
        if (layout.outlineOnly || from > to)
            return;
        const Bounds r = GridCell(layout, from, column);
        if (insideAPiece(pattern, {(r.minX + r.maxX) / 2, (r.minY + r.maxY) / 2}))
            visit(column, from, to);
    };
    std::size_t i = 0;
    for (int c = 0; c < layout.columns; ++c) {
        int next = 0;
        for (; i < met.size() && met[i].first == c; ++i) {
            gap(c, next, met[i].second - 1);
            visit(c, met[i].second, met[i].second);
            next = met[i].second + 1;
        }
        gap(c, next, layout.rows - 1);
    }
}

// The grid's rows and columns and where it lies: tiles of one size centred
// over the padded pattern; on a roll the rows start at the padded pattern's
// low edge across (its straight side) instead, so that a row holds as much
// of the pattern as its width can and a wider roll needs no more rows in any
// stretch than a narrower one.
FullSizeLayout sized(const GorePattern& pattern, FullSizeLayout layout) {
    const Bounds& b = pattern.bounds;
    const double length = b.width() + 2 * PatternPad;
    const double width = b.height() + 2 * PatternPad;
    layout.overlap = Overlap;
    layout.columns = tilesFor(length, layout.tileLength, Overlap);
    layout.rows = tilesFor(width, layout.tileWidth, Overlap);
    const double gridLength = layout.columns * (layout.tileLength - Overlap) + Overlap;
    const double gridWidth = layout.rows * (layout.tileWidth - Overlap) + Overlap;
    const double cx = (b.minX + b.maxX) / 2, cy = (b.minY + b.maxY) / 2;
    layout.grid = {cx - gridLength / 2, cy - gridWidth / 2, cx + gridLength / 2, cy + gridWidth / 2};
    if (IsRoll(layout.paper)) {
        layout.grid.minY = b.minY - PatternPad;
        layout.grid.maxY = layout.grid.minY + gridWidth;
    }
    return layout;
}

// The overview page and one page a printed tile, counted without making the
// tiles.
long long pagesOf(const GorePattern& pattern, const FullSizeLayout& layout) {
    long long pages = 1;
    visitPrinted(pattern, layout, [&pages](int, int from, int to) { pages += to - from + 1; });
    return pages;
}

// The sized grid with its printed tiles, row by row.
FullSizeLayout grid(const GorePattern& pattern, FullSizeLayout layout) {
    std::vector<std::pair<int, int>> printed;
    visitPrinted(pattern, layout, [&printed](int column, int from, int to) {
        for (int r = from; r <= to; ++r)
            printed.emplace_back(r, column);
    });
    std::sort(printed.begin(), printed.end());
    layout.tiles.reserve(printed.size());
    for (const auto& [r, c] : printed) {
        Tile tile;
        tile.row = r;
        tile.column = c;
        tile.label = RowLetters(r) + numberformat::integer(c + 1);
        tile.area = GridCell(layout, r, c);
        layout.tiles.push_back(std::move(tile));
    }
    layout.pageCount = 1 + static_cast<int>(layout.tiles.size());
    return layout;
}

FullSizeLayout sheetLayout(const GorePattern& pattern, Paper paper, bool outlineOnly, bool landscape) {
    const SheetSides s = SheetSidesOf(paper);
    FullSizeLayout layout;
    layout.paper = paper;
    layout.outlineOnly = outlineOnly;
    layout.pageWidth = landscape ? s.longSide : s.shortSide;
    layout.pageHeight = landscape ? s.shortSide : s.longSide;
    layout.printableMargin = SheetMargin;
    layout.printable = {SheetMargin, SheetMargin, layout.pageWidth - SheetMargin,
                        layout.pageHeight - SheetMargin};
    layout.tileLength = layout.pageWidth - 2 * SheetMargin;
    layout.tileWidth = layout.pageHeight - 2 * SheetMargin;
    return sized(pattern, layout);
}

// Across the roll the tiles take the printable width; along it the pages are
// as long as the pattern needs in the fewest pages within the longest page,
// to the next whole inch, so no page ends in a stretch of blank roll.
FullSizeLayout rollLayout(const GorePattern& pattern, Paper paper, bool outlineOnly) {
    FullSizeLayout layout;
    layout.paper = paper;
    layout.outlineOnly = outlineOnly;
    layout.rotated = true;
    layout.printableMargin = RollMargin;
    layout.pageWidth = RollWidth(paper);
    layout.tileWidth = layout.pageWidth - 2 * RollMargin;
    const double length = pattern.bounds.width() + 2 * PatternPad;
    const double longest = MaxRollPageLength - 2 * RollMargin;
    const int pages = tilesFor(length, longest, Overlap);
    const double tile = (length - Overlap) / pages + Overlap;
    layout.pageHeight = std::ceil(tile + 2 * RollMargin - FitTolerance);
    layout.tileLength = layout.pageHeight - 2 * RollMargin;
    layout.printable = {RollMargin, RollMargin, layout.pageWidth - RollMargin,
                        layout.pageHeight - RollMargin};
    return sized(pattern, layout);
}

FullSizeLayout printerLayout(const GorePattern& pattern, const PrinterPage& page, bool outlineOnly,
                             bool rotated) {
    FullSizeLayout layout;
    layout.outlineOnly = outlineOnly;
    layout.rotated = rotated;
    layout.pageWidth = page.width;
    layout.pageHeight = page.height;
    layout.printableMargin = std::min({page.left, page.top, page.right, page.bottom});
    layout.printable = {page.left, page.top, page.width - page.right, page.height - page.bottom};
    const double across = layout.printable.width(), down = layout.printable.height();
    layout.tileLength = rotated ? down : across;
    layout.tileWidth = rotated ? across : down;
    return sized(pattern, layout);
}

} // namespace

std::string PaperName(Paper paper) {
    for (const PaperInfo& row : PaperTable)
        if (row.paper == paper)
            return row.name;
    return "";
}

bool IsRoll(Paper paper) { return RollWidth(paper) > 0; }

SheetSides SheetSidesOf(Paper paper) {
    switch (paper) {
    case Paper::A4: return {210 / MillimetresPerInch, 297 / MillimetresPerInch};
    case Paper::A0: return {841 / MillimetresPerInch, 1189 / MillimetresPerInch};
    case Paper::Sheet36x48: return {36, 48};
    case Paper::Sheet34x44: return {34, 44};
    default: return {8.5, 11};
    }
}

double RollWidth(Paper paper) {
    switch (paper) {
    case Paper::Roll24: return 24;
    case Paper::Roll36: return 36;
    case Paper::Roll42: return 42;
    case Paper::Roll44: return 44;
    case Paper::Roll60: return 60;
    default: return 0;
    }
}

double PrintableMargin(Paper paper) { return IsRoll(paper) ? RollMargin : SheetMargin; }

const Tile* FullSizeLayout::tileAt(int row, int column) const {
    // Row by row, so a binary search on (row, column) finds it.
    auto it = std::lower_bound(
        tiles.begin(), tiles.end(), std::make_pair(row, column),
        [](const Tile& t, const std::pair<int, int>& key) { return std::make_pair(t.row, t.column) < key; });
    if (it == tiles.end() || it->row != row || it->column != column)
        return nullptr;
    return &*it;
}

namespace {

// The grid with its page count.
std::pair<FullSizeLayout, long long> counted(const GorePattern& pattern, FullSizeLayout layout) {
    const long long pages = pagesOf(pattern, layout);
    return {std::move(layout), pages};
}

// Of the two orientations, the one with fewer pages; the first (portrait,
// upright) on a tie.
std::pair<FullSizeLayout, long long> fewerPages(const GorePattern& pattern, FullSizeLayout first,
                                                FullSizeLayout second) {
    auto a = counted(pattern, std::move(first));
    auto b = counted(pattern, std::move(second));
    return b.second < a.second ? std::move(b) : std::move(a);
}

// The grid of the paper, sized, that needs the fewest pages.
std::pair<FullSizeLayout, long long> chosenGrid(const GorePattern& pattern, Paper paper, bool outlineOnly) {
    if (IsRoll(paper))
        return counted(pattern, rollLayout(pattern, paper, outlineOnly));
    return fewerPages(pattern, sheetLayout(pattern, paper, outlineOnly, false),
                      sheetLayout(pattern, paper, outlineOnly, true));
}

std::pair<FullSizeLayout, long long> chosenGrid(const GorePattern& pattern, const PrinterPage& page,
                                                bool outlineOnly) {
    return fewerPages(pattern, printerLayout(pattern, page, outlineOnly, false),
                      printerLayout(pattern, page, outlineOnly, true));
}

std::optional<std::string> pagesProblem(long long pages) {
    if (pages <= MaxFullSizePages)
        return std::nullopt;
    return "The full-size print would take " + numberformat::integer(pages) + " pages; at most " +
           numberformat::integer(MaxFullSizePages) + " can be printed.";
}

} // namespace

FullSizeLayout LayOutFullSize(const GorePattern& pattern, Paper paper, bool outlineOnly) {
    return grid(pattern, chosenGrid(pattern, paper, outlineOnly).first);
}

long long FullSizePageCount(const GorePattern& pattern, Paper paper, bool outlineOnly) {
    return chosenGrid(pattern, paper, outlineOnly).second;
}

FullSizeLayout LayOutFullSizeOnPage(const GorePattern& pattern, const PrinterPage& page, bool outlineOnly) {
    return grid(pattern, chosenGrid(pattern, page, outlineOnly).first);
}

std::optional<std::string> FullSizePagesProblem(const GorePattern& pattern, Paper paper, bool outlineOnly) {
    if (std::optional<std::string> size = PatternSizeProblem(pattern))
        return size;
    return pagesProblem(FullSizePageCount(pattern, paper, outlineOnly));
}

std::optional<std::string> FullSizePagesProblem(const GorePattern& pattern, const PrinterPage& page,
                                                bool outlineOnly) {
    if (std::optional<std::string> size = PatternSizeProblem(pattern))
        return size;
    // Tiles that overlap their neighbours on both sides need room between.
    if (!(page.width - page.left - page.right > 2 * Overlap) ||
        !(page.height - page.top - page.bottom > 2 * Overlap))
        return "The printer's page leaves too little room to print on.";
    return pagesProblem(chosenGrid(pattern, page, outlineOnly).second);
}

bool LinesCross(const GorePattern& pattern, const Bounds& r) {
    for (const PatternPiece& piece : pattern.pieces)
        if (cutLineMeets(piece.cutLine, r) || polylineMeets(piece.centreLine, r) ||
            polylineMeets(piece.sewingEdge, r))
            return true;
    return false;
}

Bounds GridCell(const FullSizeLayout& layout, int row, int column) {
    Bounds a;
    a.minX = layout.grid.minX + column * (layout.tileLength - layout.overlap);
    a.maxX = a.minX + layout.tileLength;
    a.maxY = layout.grid.maxY - row * (layout.tileWidth - layout.overlap);
    a.minY = a.maxY - layout.tileWidth;
    return a;
}

std::string RowLetters(int row) {
    // Bijective base 26: the letters of row + 1 with A for one and Z for 26.
    std::string s;
    for (int n = row + 1; n > 0; n = (n - 1) / 26)
        s.push_back(static_cast<char>('A' + (n - 1) % 26));
    std::reverse(s.begin(), s.end());
    return s;
}

Point2 PagePosition(const FullSizeLayout& layout, const Tile& tile, Point2 p) {
    const double left = layout.printable.minX, top = layout.printable.minY;
    if (layout.rotated)
        return {left + (p.y - tile.area.minY), top + (p.x - tile.area.minX)};
    return {left + (p.x - tile.area.minX), top + (tile.area.maxY - p.y)};
}

std::vector<Bounds> PieceBounds(const GorePattern& pattern) {
    std::vector<Bounds> out;
    for (const PatternPiece& piece : pattern.pieces) {
        Bounds b = Bounds::empty();
        for (const Point2& q : piece.cutLine)
            b.add(q);
        out.push_back(b);
    }
    return out;
}

GorePattern PiecesOnTile(const GorePattern& pattern, const std::vector<Bounds>& pieceBounds,
                         const Bounds& area) {
    GorePattern out = pattern;
    out.pieces.clear();
    for (std::size_t i = 0; i < pattern.pieces.size(); ++i) {
        const Bounds& b = pieceBounds[i];
        if (b.minX - NumberRoom <= area.maxX && b.maxX + NumberRoom >= area.minX &&
            b.minY - NumberRoom <= area.maxY && b.maxY + NumberRoom >= area.minY)
            out.pieces.push_back(pattern.pieces[i]);
    }
    return out;
}

Bounds DrawnArea(const Tile& tile) {
    const Bounds& a = tile.area;
    return {a.minX - DrawnMargin, a.minY - DrawnMargin, a.maxX + DrawnMargin, a.maxY + DrawnMargin};
}

std::vector<TileEdge> TileEdges(const FullSizeLayout& layout, const Tile& tile) {
    std::vector<TileEdge> edges;
    const Bounds& a = tile.area;
    const double o = layout.overlap;
    // Crosses a quarter of the way in from each end of the edge, clear of the
    // corners that four tiles share, where the row's or the column's own
    // extent puts them for both tiles of the pair.
    auto along = [o](double from, double to) {
        const double lo = from + o, hi = to - o;
        return std::vector<double>{lo + (hi - lo) / 4, lo + 3 * (hi - lo) / 4};
    };
    auto across = [&](const Tile* n, double x) {
        TileEdge e;
        e.neighbour = n;
        e.overlapFrom = {x, a.minY};
        e.overlapTo = {x, a.maxY};
        const double mid = (std::max(a.minX, n->area.minX) + std::min(a.maxX, n->area.maxX)) / 2;
        for (double y : along(a.minY, a.maxY))
            e.marks.push_back({mid, y});
        e.labelAt = {mid, (a.minY + a.maxY) / 2};
        edges.push_back(std::move(e));
    };
    auto upDown = [&](const Tile* n, double y) {
        TileEdge e;
        e.neighbour = n;
        e.overlapFrom = {a.minX, y};
        e.overlapTo = {a.maxX, y};
        const double mid = (std::max(a.minY, n->area.minY) + std::min(a.maxY, n->area.maxY)) / 2;
        for (double x : along(a.minX, a.maxX))
            e.marks.push_back({x, mid});
        e.labelAt = {(a.minX + a.maxX) / 2, mid};
        edges.push_back(std::move(e));
    };
    if (const Tile* n = layout.tileAt(tile.row, tile.column + 1))
        across(n, n->area.minX);
    if (const Tile* n = layout.tileAt(tile.row, tile.column - 1))
        across(n, n->area.maxX);
    if (const Tile* n = layout.tileAt(tile.row + 1, tile.column))
        upDown(n, n->area.maxY);
    if (const Tile* n = layout.tileAt(tile.row - 1, tile.column))
        upDown(n, n->area.minY);
    return edges;
}
