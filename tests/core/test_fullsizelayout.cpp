#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "core/drawing/fullsizelayout.h"
#include "core/drawing/polylineclip.h"
#include "core/drawing/rollplandrawing.h"
#include "core/fabric/panels.h"
#include "support/testsupport.h"

namespace {

// Positions are sums of a few tile steps: exact but for rounding.
constexpr double Tol = 1e-9;

// A hand-made pattern of one piece with the given cut line.
GorePattern patternOf(std::vector<Point2> cut) {
    GorePattern p;
    PatternPiece piece;
    piece.cutLine = std::move(cut);
    p.bounds = {piece.cutLine[0].x, piece.cutLine[0].y, piece.cutLine[0].x, piece.cutLine[0].y};
    for (const Point2& q : piece.cutLine) {
        p.bounds.minX = std::min(p.bounds.minX, q.x);
        p.bounds.minY = std::min(p.bounds.minY, q.y);
        p.bounds.maxX = std::max(p.bounds.maxX, q.x);
        p.bounds.maxY = std::max(p.bounds.maxY, q.y);
    }
    p.pieces.push_back(std::move(piece));
    return p;
}

// Points along every cut line, no further apart than step.
std::vector<Point2> cutLinePoints(const GorePattern& pattern, double step) {
    std::vector<Point2> out;
    for (const PatternPiece& piece : pattern.pieces)
        for (std::size_t i = 0; i < piece.cutLine.size(); ++i) {
            const Point2 a = piece.cutLine[i], b = piece.cutLine[(i + 1) % piece.cutLine.size()];
            const int n = 1 + static_cast<int>(std::hypot(b.x - a.x, b.y - a.y) / step);
            for (int k = 0; k <= n; ++k)
                out.push_back({a.x + (b.x - a.x) * k / n, a.y + (b.y - a.y) * k / n});
        }
    return out;
}

// Points along every cut, centre and sewing line, no further apart than step.
std::vector<Point2> linePoints(const GorePattern& pattern, double step) {
    std::vector<Point2> out = cutLinePoints(pattern, step);
    for (const PatternPiece& piece : pattern.pieces)
        for (const std::vector<Point2>* line : {&piece.centreLine, &piece.sewingEdge})
            for (std::size_t i = 0; i + 1 < line->size(); ++i) {
                const Point2 a = (*line)[i], b = (*line)[i + 1];
                const int n = 1 + static_cast<int>(std::hypot(b.x - a.x, b.y - a.y) / step);
                for (int k = 0; k <= n; ++k)
                    out.push_back({a.x + (b.x - a.x) * k / n, a.y + (b.y - a.y) * k / n});
            }
    return out;
}

Bounds grown(const Bounds& r, double by) { return {r.minX - by, r.minY - by, r.maxX + by, r.maxY + by}; }

bool within(const Bounds& r, Point2 p) {
    return p.x >= r.minX && p.x <= r.maxX && p.y >= r.minY && p.y <= r.maxY;
}

struct PaperCase {
    const char* name;
    Paper paper;
    int pages;         // the practical design, one piece
    int outlinePages;  // the same, outline only
    double pageWidth;  // in
    double pageHeight; // in
    bool rotated;
};

void PrintTo(const PaperCase& c, std::ostream* os) { *os << c.name; }

class TilingPapers : public ::testing::TestWithParam<PaperCase> {};

} // namespace

// The practical design's gore is 750 in long and 80 in wide with its
// allowance: hundreds of sheets, a handful of roll pages; outline only, a
// quarter of the sheets. Sheets take the
// orientation with fewer pages; a roll keeps its width across the page and
// runs the pattern down it, in pages of one length below the readers' limit.
TEST_P(TilingPapers, PracticalDesignPages) {
    const PaperCase& c = GetParam();
    const FullSizeLayout l = LayOutFullSize(BuildGorePattern(practical(), false), c.paper);
    EXPECT_EQ(l.pageCount, c.pages);
    EXPECT_EQ(l.pageCount, 1 + static_cast<int>(l.tiles.size()));
    EXPECT_NEAR(l.pageWidth, c.pageWidth, Tol);
    EXPECT_NEAR(l.pageHeight, c.pageHeight, Tol);
    EXPECT_EQ(l.rotated, c.rotated);
    EXPECT_LE(l.pageHeight, 200);
    // A tile fills the printable area of its page.
    const double across = l.rotated ? l.tileWidth : l.tileLength;
    const double down = l.rotated ? l.tileLength : l.tileWidth;
    EXPECT_NEAR(across + 2 * l.printableMargin, l.pageWidth, Tol);
    EXPECT_NEAR(down + 2 * l.printableMargin, l.pageHeight, Tol);

    // Outline only: fewer pages, in whichever orientation needs fewer of
    // them. Which tiles is the next test's.
    const FullSizeLayout outline = LayOutFullSize(BuildGorePattern(practical(), false), c.paper, true);
    EXPECT_TRUE(outline.outlineOnly);
    EXPECT_EQ(outline.pageCount, c.outlinePages);
    EXPECT_EQ(outline.pageCount, 1 + static_cast<int>(outline.tiles.size()));
    EXPECT_LE(outline.pageCount, l.pageCount);
}

INSTANTIATE_TEST_SUITE_P(Paper, TilingPapers,
                         ::testing::Values(PaperCase{"Letter", Paper::Letter, 718, 189, 11, 8.5, false},
                                           PaperCase{"A4", Paper::A4, 675, 179, 297 / 25.4, 210 / 25.4,
                                                     false},
                                           PaperCase{"A0", Paper::A0, 45, 38, 841 / 25.4, 1189 / 25.4, false},
                                           PaperCase{"Sheet36x48", Paper::Sheet36x48, 41, 37, 36, 48, false},
                                           PaperCase{"Sheet34x44", Paper::Sheet34x44, 44, 39, 34, 44, false},
                                           PaperCase{"Roll24", Paper::Roll24, 23, 19, 24, 109, true},
                                           PaperCase{"Roll36", Paper::Roll36, 18, 17, 36, 109, true},
                                           PaperCase{"Roll42", Paper::Roll42, 15, 15, 42, 109, true},
                                           PaperCase{"Roll44", Paper::Roll44, 15, 15, 44, 109, true},
                                           PaperCase{"Roll60", Paper::Roll60, 13, 13, 60, 109, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Every point of both pieces' cut lines is on a printed tile, the grid's
// neighbours share exactly the overlap, and the labels name the place.
TEST_P(TilingPapers, TilesCoverTheCutLinesAndOverlap) {
    const GorePattern pattern = BuildGorePattern(practical(), true);
    const FullSizeLayout l = LayOutFullSize(pattern, GetParam().paper);
    for (const Point2& p : cutLinePoints(pattern, 0.05)) {
        bool covered = false;
        for (const Tile& t : l.tiles)
            covered = covered || within(t.area, p);
        ASSERT_TRUE(covered) << "(" << p.x << ", " << p.y << ")";
    }

    std::set<std::string> labels;
    for (const Tile& t : l.tiles) {
        EXPECT_TRUE(labels.insert(t.label).second) << t.label;
        EXPECT_EQ(t.label, RowLetters(t.row) + std::to_string(t.column + 1));
        EXPECT_EQ(l.tileAt(t.row, t.column), &t);
        EXPECT_NEAR(t.area.width(), l.tileLength, Tol);
        EXPECT_NEAR(t.area.height(), l.tileWidth, Tol);
        if (const Tile* right = l.tileAt(t.row, t.column + 1)) {
            EXPECT_NEAR(t.area.maxX - right->area.minX, l.overlap, Tol) << t.label;
            EXPECT_EQ(right->area.minY, t.area.minY);
        }
        if (const Tile* below = l.tileAt(t.row + 1, t.column)) {
            EXPECT_NEAR(below->area.maxY - t.area.minY, l.overlap, Tol) << t.label;
            EXPECT_EQ(below->area.minX, t.area.minX);
        }
    }
    EXPECT_GT(l.overlap, 0);
}

// A page shows its tile at 1:1 on the printable area and never mirrored: a
// right piece printed as a left one would cut the wrong panel.
TEST_P(TilingPapers, PageShowsTheTileUnmirrored) {
    const FullSizeLayout l = LayOutFullSize(BuildGorePattern(practical(), false), GetParam().paper);
    const Tile& t = l.tiles.at(l.tiles.size() / 2);
    const Point2 o = PagePosition(l, t, {t.area.minX, t.area.minY});
    const Point2 ex = PagePosition(l, t, {t.area.minX + 1, t.area.minY});
    const Point2 ey = PagePosition(l, t, {t.area.minX, t.area.minY + 1});
    const double dx[2] = {ex.x - o.x, ex.y - o.y}, dy[2] = {ey.x - o.x, ey.y - o.y};
    EXPECT_NEAR(std::hypot(dx[0], dx[1]), 1, Tol);
    EXPECT_NEAR(std::hypot(dy[0], dy[1]), 1, Tol);
    // Page y runs down, so an unmirrored picture has a negative determinant.
    EXPECT_NEAR(dx[0] * dy[1] - dx[1] * dy[0], -1, Tol);
    // On a roll the pattern's length runs down the page.
    EXPECT_NEAR(std::fabs(dx[1]), l.rotated ? 1 : 0, Tol);

    const double m = l.printableMargin;
    for (Point2 corner : {Point2{t.area.minX, t.area.minY}, Point2{t.area.maxX, t.area.maxY}}) {
        const Point2 p = PagePosition(l, t, corner);
        EXPECT_TRUE(std::fabs(p.x - m) < Tol || std::fabs(p.x - (l.pageWidth - m)) < Tol) << p.x;
        EXPECT_TRUE(std::fabs(p.y - m) < Tol || std::fabs(p.y - (l.pageHeight - m)) < Tol) << p.y;
    }
}

// Two neighbours list the same crosses, in the middle of their shared strip,
// and each marks where the other's printed area ends.
TEST_P(TilingPapers, NeighboursShareTheirMarks) {
    const FullSizeLayout l = LayOutFullSize(BuildGorePattern(practical(), true), GetParam().paper);
    int edges = 0;
    for (const Tile& t : l.tiles)
        for (const TileEdge& e : TileEdges(l, t)) {
            ++edges;
            const Tile& n = *e.neighbour;
            EXPECT_EQ(std::abs(n.row - t.row) + std::abs(n.column - t.column), 1);
            const std::vector<TileEdge> back = TileEdges(l, n);
            auto match =
                std::find_if(back.begin(), back.end(), [&](const TileEdge& b) { return b.neighbour == &t; });
            ASSERT_NE(match, back.end()) << t.label << " " << n.label;
            ASSERT_EQ(match->marks.size(), e.marks.size());
            for (std::size_t i = 0; i < e.marks.size(); ++i) {
                EXPECT_EQ(match->marks[i].x, e.marks[i].x);
                EXPECT_EQ(match->marks[i].y, e.marks[i].y);
                EXPECT_TRUE(within(t.area, e.marks[i]) && within(n.area, e.marks[i]));
            }
            // The overlap line is the neighbour's edge, inside this tile.
            const Bounds& a = n.area;
            for (Point2 p : {e.overlapFrom, e.overlapTo}) {
                EXPECT_TRUE(within(t.area, p));
                const bool onEdge = std::fabs(p.x - a.minX) < Tol || std::fabs(p.x - a.maxX) < Tol ||
                                    std::fabs(p.y - a.minY) < Tol || std::fabs(p.y - a.maxY) < Tol;
                EXPECT_TRUE(onEdge) << t.label << " " << n.label;
            }
        }
    EXPECT_GT(edges, 0);
}

// A tile is printed exactly when a cut line crosses it or it lies inside a
// piece. A thin diagonal band crosses few of its grid's places; a large
// square has places no cut line crosses that it still fills. When both
// orientations take as many pages, the page stands upright.
TEST(Tiling, LeavesOutTheTilesThePatternMisses) {
    struct Case {
        const char* name;
        GorePattern pattern;
        bool allPrinted;
        double pageWidth = 0; // in, when the orientation is checked
    };
    const Case cases[] = {
        {"DiagonalBand", patternOf({{0, 0}, {2, 0}, {100, 50}, {98, 50}}), false},
        {"Square", patternOf({{0, 0}, {40, 0}, {40, 40}, {0, 40}}), true},
        // 21 by 14 in with the pad: three tiles along and two across either
        // way, 7.5 by 10 in upright or 10 by 7.5 turned, all of them printed.
        {"TieStandsUpright", patternOf({{0, 0}, {20, 0}, {20, 13}, {0, 13}}), true, 8.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FullSizeLayout l = LayOutFullSize(c.pattern, Paper::Letter);
        // The band is narrower than a tile, so a place it crosses holds a
        // point of its outline.
        const std::vector<Point2> outline = cutLinePoints(c.pattern, 0.05);
        int printed = 0;
        for (int r = 0; r < l.rows; ++r)
            for (int col = 0; col < l.columns; ++col) {
                const Bounds a = GridCell(l, r, col);
                const bool crossed =
                    std::any_of(outline.begin(), outline.end(), [&](Point2 p) { return within(a, p); });
                const Tile* t = l.tileAt(r, col);
                printed += t != nullptr;
                if (!c.allPrinted) {
                    EXPECT_EQ(t != nullptr, crossed) << RowLetters(r) << col + 1;
                }
            }
        EXPECT_EQ(l.pageCount, 1 + printed);
        if (c.allPrinted)
            EXPECT_EQ(printed, l.rows * l.columns);
        else
            EXPECT_LT(printed, l.rows * l.columns / 2);
        if (c.pageWidth > 0) {
            EXPECT_EQ(l.rows * l.columns, 6);
            EXPECT_NEAR(l.pageWidth, c.pageWidth, Tol);
        }
    }
}

// Outline only keeps exactly the places of the grid that a cut, centre or
// sewing line crosses: a place holding a point of a line is printed, and a
// printed place has a line within the sampling step of it. On every paper,
// for a right and a left, and for a square whose inside spans whole tiles.
TEST_P(TilingPapers, OutlineOnlyKeepsTheTilesTheLinesCross) {
    constexpr double Step = 0.05;
    const GorePattern patterns[] = {BuildGorePattern(practical(), true),
                                    patternOf({{0, 0}, {40, 0}, {40, 40}, {0, 40}})};
    for (const GorePattern& pattern : patterns) {
        const FullSizeLayout l = LayOutFullSize(pattern, GetParam().paper, true);
        const std::vector<Point2> points = linePoints(pattern, Step);
        // The places each point lies in: its column and the one before it
        // (neighbours overlap), the same for rows.
        std::set<std::pair<int, int>> holding, near;
        const double stepX = l.tileLength - l.overlap, stepY = l.tileWidth - l.overlap;
        for (const Point2& p : points) {
            const int c0 = static_cast<int>(std::floor((p.x - l.grid.minX) / stepX));
            const int r0 = static_cast<int>(std::floor((l.grid.maxY - p.y) / stepY));
            for (int r = r0 - 2; r <= r0 + 1; ++r)
                for (int c = c0 - 2; c <= c0 + 1; ++c) {
                    if (r < 0 || c < 0 || r >= l.rows || c >= l.columns)
                        continue;
                    const Bounds a = GridCell(l, r, c);
                    if (within(a, p))
                        holding.insert({r, c});
                    if (within(grown(a, Step), p))
                        near.insert({r, c});
                }
        }
        for (const auto& [r, c] : holding)
            EXPECT_NE(l.tileAt(r, c), nullptr) << RowLetters(r) << c + 1;
        for (const Tile& t : l.tiles)
            EXPECT_TRUE(near.count({t.row, t.column})) << t.label;
    }
}

// On a roll the rows start at the pattern's straight side, not centred over
// it: a wider roll never takes more pages than a narrower one, for a half
// gore, a right and a left, and every panel cut as a whole gore or as half
// gores.
TEST(Tiling, WiderRollsTakeNoMorePages) {
    const Calculation& calc = practical();
    struct Case {
        std::string name;
        GorePattern pattern;
    };
    std::vector<Case> cases = {{"HalfGore", BuildGorePattern(calc, false)},
                               {"RightsAndLefts", BuildGorePattern(calc, true)}};
    for (PanelSpan span : {PanelSpan::Gore, PanelSpan::Half}) {
        PanelSettings settings;
        settings.span = span;
        const PanelPlan plan = BuildPanels(calc, settings);
        for (std::size_t i = 0; i < plan.panels.size(); ++i)
            cases.push_back({(span == PanelSpan::Gore ? "GorePanel" : "HalfPanel") + std::to_string(i + 1),
                             PanelPattern(plan, i, calc.inputs.StationLength)});
    }
    const Paper rolls[] = {Paper::Roll24, Paper::Roll36, Paper::Roll42, Paper::Roll44, Paper::Roll60};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (std::size_t i = 0; i + 1 < std::size(rolls); ++i) {
            const FullSizeLayout narrow = LayOutFullSize(c.pattern, rolls[i]);
            const FullSizeLayout wide = LayOutFullSize(c.pattern, rolls[i + 1]);
            EXPECT_LE(wide.pageCount, narrow.pageCount) << PaperName(rolls[i + 1]);
            EXPECT_NEAR(wide.grid.minY, c.pattern.bounds.minY - 0.5, Tol);
        }
    }
}

TEST(Tiling, NamesPapersAndRows) {
    EXPECT_EQ(PaperName(Paper::Letter), "Letter");
    EXPECT_EQ(PaperName(Paper::A4), "A4");
    EXPECT_EQ(PaperName(Paper::Roll24), "Roll 24 in");
    EXPECT_EQ(PaperName(Paper::Roll36), "Roll 36 in");
    EXPECT_EQ(PaperName(Paper::Roll42), "Roll 42 in");
    EXPECT_EQ(PaperName(Paper::A0), "A0");
    EXPECT_EQ(PaperName(Paper::Sheet36x48), "36 x 48 in");
    EXPECT_EQ(PaperName(Paper::Sheet34x44), "34 x 44 in");
    EXPECT_EQ(PaperName(Paper::Roll44), "Roll 44 in");
    EXPECT_EQ(PaperName(Paper::Roll60), "Roll 60 in");
    const std::pair<int, const char*> rows[] = {{0, "A"},   {25, "Z"},   {26, "AA"},
                                                {27, "AB"}, {701, "ZZ"}, {702, "AAA"}};
    for (const auto& [row, letters] : rows)
        EXPECT_EQ(RowLetters(row), letters) << row;
}

// A tile's page draws every piece that reaches into it, or whose station
// numbers might, and leaves out the rest: on sheets most tiles of a right
// and a left hold only one of the two.
TEST(Tiling, TilesDrawThePiecesThatReachThem) {
    const GorePattern pattern = BuildGorePattern(practical(), true);
    ASSERT_EQ(pattern.pieces.size(), 2u);
    const std::vector<Bounds> bounds = PieceBounds(pattern);
    ASSERT_EQ(bounds.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i)
        for (const Point2& p : pattern.pieces[i].cutLine)
            EXPECT_TRUE(within(bounds[i], p));

    const FullSizeLayout l = LayOutFullSize(pattern, Paper::Letter);
    int single = 0;
    for (const Tile& t : l.tiles) {
        SCOPED_TRACE(t.label);
        const GorePattern on = PiecesOnTile(pattern, bounds, t.area);
        EXPECT_EQ(on.bounds.minX, pattern.bounds.minX); // the whole pattern's scale and extent
        EXPECT_EQ(on.length, pattern.length);
        std::set<bool> mirrored;
        for (const PatternPiece& piece : on.pieces)
            mirrored.insert(piece.mirrored);
        EXPECT_EQ(mirrored.size(), on.pieces.size());
        // Nothing of a cut line that crosses the tile is missing from it.
        for (std::size_t i = 0; i < 2; ++i) {
            GorePattern one = pattern;
            one.pieces = {pattern.pieces[i]};
            const std::vector<Point2> points = cutLinePoints(one, 0.25);
            const bool crosses =
                std::any_of(points.begin(), points.end(), [&](Point2 p) { return within(t.area, p); });
            if (crosses) {
                EXPECT_EQ(mirrored.count(pattern.pieces[i].mirrored), 1u) << "piece " << i;
            }
        }
        single += on.pieces.size() == 1;
    }
    EXPECT_GT(single, static_cast<int>(l.tiles.size()) / 2);

    // A hand-made piece: a tile 1 in away still draws it, one further away
    // does not.
    const GorePattern square = patternOf({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    const std::vector<Bounds> sb = PieceBounds(square);
    struct Case {
        const char* name;
        Bounds area;
        std::size_t pieces;
    };
    const Case cases[] = {
        {"inside", {2, 2, 4, 4}, 1},
        {"across_the_cut_line", {8, 8, 12, 12}, 1},
        {"one_inch_beyond", {11, 0, 15, 10}, 1},
        {"further", {11.01, 0, 15, 10}, 0},
        {"below", {0, -15, 10, -1.01}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PiecesOnTile(square, sb, c.area).pieces.size(), c.pieces) << c.name;
}

namespace {

struct PrinterCase {
    const char* name;
    PrinterPage page;
};

void PrintTo(const PrinterCase& c, std::ostream* os) { *os << c.name; }

class TilingPrinterPages : public ::testing::TestWithParam<PrinterCase> {};

} // namespace

// A printer's page is tiled on its own printable area, each edge's margin
// kept: a tile fills that area at 1:1, unmirrored, and the tiles cover every
// cut line. Turning the page gives as few pages, since the pattern turns
// instead.
TEST_P(TilingPrinterPages, TilesFillThePrintableArea) {
    const PrinterPage& page = GetParam().page;
    const GorePattern pattern = BuildGorePattern(practical(), true);
    const FullSizeLayout l = LayOutFullSizeOnPage(pattern, page);
    EXPECT_EQ(l.pageWidth, page.width);
    EXPECT_EQ(l.pageHeight, page.height);
    const double across = page.width - page.left - page.right;
    const double down = page.height - page.top - page.bottom;
    EXPECT_NEAR(l.rotated ? l.tileWidth : l.tileLength, across, Tol);
    EXPECT_NEAR(l.rotated ? l.tileLength : l.tileWidth, down, Tol);
    ASSERT_FALSE(l.tiles.empty());
    for (const Tile& t : l.tiles) {
        const Point2 a = PagePosition(l, t, {t.area.minX, t.area.minY});
        const Point2 b = PagePosition(l, t, {t.area.maxX, t.area.maxY});
        EXPECT_NEAR(std::min(a.x, b.x), page.left, Tol) << t.label;
        EXPECT_NEAR(std::max(a.x, b.x), page.width - page.right, Tol) << t.label;
        EXPECT_NEAR(std::min(a.y, b.y), page.top, Tol) << t.label;
        EXPECT_NEAR(std::max(a.y, b.y), page.height - page.bottom, Tol) << t.label;
        const Point2 ex = PagePosition(l, t, {t.area.minX + 1, t.area.minY});
        const Point2 ey = PagePosition(l, t, {t.area.minX, t.area.minY + 1});
        EXPECT_NEAR((ex.x - a.x) * (ey.y - a.y) - (ex.y - a.y) * (ey.x - a.x), -1, Tol) << t.label;
    }
    for (const Point2& p : cutLinePoints(pattern, 0.5)) {
        const bool covered = std::any_of(l.tiles.begin(), l.tiles.end(), [&](const Tile& t) {
            return p.x >= t.area.minX && p.x <= t.area.maxX && p.y >= t.area.minY && p.y <= t.area.maxY;
        });
        ASSERT_TRUE(covered) << p.x << ", " << p.y;
    }
    const PrinterPage turned = {page.height, page.width, page.top, page.right, page.bottom, page.left};
    EXPECT_EQ(LayOutFullSizeOnPage(pattern, turned).pageCount, l.pageCount);
}

INSTANTIATE_TEST_SUITE_P(Drawing, TilingPrinterPages,
                         ::testing::Values(PrinterCase{"LetterUneven", {8.5, 11, 0.25, 0.3, 0.4, 0.6}},
                                           PrinterCase{"A3Landscape",
                                                       {420 / 25.4, 297 / 25.4, 0.2, 0.2, 0.2, 0.2}},
                                           PrinterCase{"Borderless", {8.5, 11, 0, 0, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A printer page of Letter with the paper's half-inch margins tiles exactly
// as the Letter paper does, whichever way the paper's layout turned.
TEST(Drawing, PrinterPageOfLetterTilesAsTheLetterPaper) {
    const GorePattern pattern = BuildGorePattern(practical(), false);
    const FullSizeLayout paper = LayOutFullSize(pattern, Paper::Letter);
    const FullSizeLayout printer = LayOutFullSizeOnPage(pattern, {8.5, 11, 0.5, 0.5, 0.5, 0.5});
    EXPECT_EQ(printer.pageCount, paper.pageCount);
    EXPECT_EQ(printer.tileLength, paper.tileLength);
    EXPECT_EQ(printer.tileWidth, paper.tileWidth);
    ASSERT_EQ(printer.tiles.size(), paper.tiles.size());
    for (std::size_t i = 0; i < paper.tiles.size(); ++i) {
        EXPECT_EQ(printer.tiles[i].label, paper.tiles[i].label);
        EXPECT_EQ(printer.tiles[i].area.minX, paper.tiles[i].area.minX);
        EXPECT_EQ(printer.tiles[i].area.maxY, paper.tiles[i].area.maxY);
    }
}

namespace {

GorePattern rectangle(double length, double width) {
    return patternOf({{0, 0}, {length, 0}, {length, width}, {0, width}});
}

} // namespace

// A drawing is at most 10^6 in long and wide, checked before a size or a
// tile count becomes an int.
TEST(Caps, PatternSizeAtAndPastTheLimit) {
    const struct {
        double length, width;
        const char* message; // none: drawn
    } cases[] = {
        {1e6, 1e6, nullptr},
        {1e6 + 0.01, 10,
         "The pattern is 1000000.01 in long; a drawing can be at most 1000000 in long and wide."},
        {10, 1e6 + 1,
         "The pattern is 1000001.00 in wide; a drawing can be at most 1000000 in long and wide."},
        {HUGE_VAL, 1, "The pattern is inf in long; a drawing can be at most 1000000 in long and wide."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        const std::optional<std::string> problem = PatternSizeProblem(rectangle(c.length, c.width));
        if (c.message) {
            EXPECT_EQ(problem, std::optional<std::string>(c.message));
        } else {
            EXPECT_EQ(problem, std::nullopt);
        }
    }
}

// A print is at most 20000 pages. A strip 5 in wide on Letter takes one row
// of landscape tiles, each 9.5 in further along: a page a tile and the
// overview. The largest pattern a drawing can be is counted in far less than
// a second, and the size limit comes first.
TEST(Caps, FullSizePagesAtAndPastTheLimit) {
    const auto strip = [](int tiles) { return rectangle(9.5 * tiles - 4.5, 5); };
    const struct {
        const char* name;
        GorePattern pattern;
        bool outlineOnly;
        long long pages;
        const char* message; // none: printed
    } cases[] = {
        {"AtTheLimit", strip(19999), false, 20000, nullptr},
        {"PastTheLimit", strip(20000), false, 20001,
         "The full-size print would take 20001 pages; at most 20000 can be printed."},
        {"OutlinePastTheLimit", strip(20000), true, 20001,
         "The full-size print would take 20001 pages; at most 20000 can be printed."},
        {"LargestDrawing", rectangle(1e6, 1e6), false, 15037804513LL,
         "The full-size print would take 15037804513 pages; at most 20000 can be printed."},
        {"LargestDrawingOutline", rectangle(1e6, 1e6), true, 496241LL,
         "The full-size print would take 496241 pages; at most 20000 can be printed."},
        {"PastTheSize", rectangle(2e6, 5), false, 0,
         "The pattern is 2000000.00 in long; a drawing can be at most 1000000 in long and wide."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // How long the largest drawing takes to count is bench_core's
        // BM_PageCountLargestDrawing.
        const std::optional<std::string> problem =
            FullSizePagesProblem(c.pattern, Paper::Letter, c.outlineOnly);
        if (c.message) {
            EXPECT_EQ(problem, std::optional<std::string>(c.message));
        } else {
            EXPECT_EQ(problem, std::nullopt);
        }
        if (c.pages > 0) {
            EXPECT_EQ(FullSizePageCount(c.pattern, Paper::Letter, c.outlineOnly), c.pages);
        }
    }
    EXPECT_EQ(LayOutFullSize(strip(19999), Paper::Letter).tiles.size(), 19999u);
}

// The tiles found from the lines agree with every place of the grid tried
// one by one: the pieces' cut lines or their inside, or with outlineOnly any
// line crossing the place.
TEST(Caps, PrintedTilesAreThoseEveryPlaceTriedAlone) {
    const GorePattern diamond = patternOf({{0, 0}, {90, 33}, {170, 0}, {90, -41}});
    GorePattern lens = patternOf({{0, 0}, {40, 20}, {100, 28}, {160, 12}, {200, 0}, {100, -3}});
    lens.pieces[0].centreLine = {{0, 0}, {200, 0}};
    lens.pieces[0].sewingEdge = {{3, 1}, {100, 25}, {197, 1}};
    for (const GorePattern* pattern : {&diamond, const_cast<const GorePattern*>(&lens)})
        for (Paper paper : {Paper::Letter, Paper::A4, Paper::Roll24})
            for (bool outlineOnly : {false, true}) {
                const FullSizeLayout layout = LayOutFullSize(*pattern, paper, outlineOnly);
                std::set<std::pair<int, int>> expected;
                for (int r = 0; r < layout.rows; ++r)
                    for (int c = 0; c < layout.columns; ++c) {
                        const Bounds cell = GridCell(layout, r, c);
                        const Point2 centre{(cell.minX + cell.maxX) / 2, (cell.minY + cell.maxY) / 2};
                        const auto& cut = pattern->pieces[0].cutLine;
                        bool inside = false;
                        for (std::size_t i = 0, j = cut.size() - 1; i < cut.size(); j = i++)
                            if ((cut[i].y > centre.y) != (cut[j].y > centre.y) &&
                                centre.x < cut[i].x + (centre.y - cut[i].y) * (cut[j].x - cut[i].x) /
                                                          (cut[j].y - cut[i].y))
                                inside = !inside;
                        bool cutMeets = false;
                        for (std::size_t i = 0; i < cut.size(); ++i)
                            cutMeets = cutMeets || SegmentMeets(cut[i], cut[(i + 1) % cut.size()], cell);
                        if (outlineOnly ? LinesCross(*pattern, cell) : cutMeets || inside)
                            expected.insert({r, c});
                    }
                std::set<std::pair<int, int>> found;
                for (const Tile& t : layout.tiles)
                    found.insert({t.row, t.column});
                EXPECT_EQ(found, expected) << PaperName(paper) << (outlineOnly ? ", outline only" : "");
                EXPECT_EQ(FullSizePageCount(*pattern, paper, outlineOnly), layout.pageCount);
            }
}
