#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

#include "core/drawing/fullsizelayout.h"
#include "core/drawing/polylineclip.h"
#include "support/testsupport.h"

namespace {

const Bounds Unit{0, 0, 1, 1};

bool same(Point2 a, Point2 b) { return a.x == b.x && a.y == b.y; }

// The segments the runs draw, as index pairs into the line, found by the
// points themselves; each run's points must follow one another on the line.
std::multiset<std::pair<std::size_t, std::size_t>> drawnSegments(const std::vector<Point2>& line,
                                                                 const ClippedLine& clipped, bool closed) {
    std::multiset<std::pair<std::size_t, std::size_t>> out;
    const std::size_t n = line.size();
    for (const LineRun& run : clipped.runs) {
        std::size_t i = 0;
        while (i < n && !same(line[i], run.points[0]))
            ++i;
        EXPECT_LT(i, n) << "a run starts off the line";
        for (std::size_t k = 1; k < run.points.size() && i < n; ++k) {
            const std::size_t j = closed ? (i + 1) % n : i + 1;
            EXPECT_TRUE(j < n && same(line[j], run.points[k])) << "a run skips or leaves the line";
            out.insert({i, j});
            i = j;
        }
    }
    return out;
}

} // namespace

// Touching an edge or a corner counts; a point is a segment of no length.
TEST(SegmentMeets, TheClosedRectangle) {
    const Bounds box{10, 10, 20, 20};
    struct Case {
        const char* name;
        Point2 a, b;
        bool meets;
    };
    const Case cases[] = {
        {"across", {0, 15}, {30, 15}, true},
        {"inside", {12, 12}, {18, 18}, true},
        {"vertical through", {15, 0}, {15, 30}, true},
        {"vertical beside", {21, 0}, {21, 30}, false},
        {"ends short", {0, 15}, {9.9, 15}, false},
        {"diagonal past the corner", {0, 19}, {19.5, 40}, false},
        {"diagonal through the corner", {0, 10}, {20, 30}, true},
        {"a point inside", {15, 15}, {15, 15}, true},
        {"a point outside", {5, 15}, {5, 15}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SegmentMeets(c.a, c.b, box), c.meets) << c.name;
}

// Hand-made lines against the unit square: which runs are kept, whole
// segments from point to point, and where along the line each one starts.
TEST(ClipLine, KeepsTheRunsThatMeetTheRectangle) {
    struct Case {
        const char* name;
        std::vector<Point2> line;
        bool closed;
        bool whole;
        std::vector<std::vector<Point2>> runs;
        std::vector<double> lengthsBefore;
    };
    const Case cases[] = {
        {"an open line out, across and out again, twice",
         {{-3, 0.5}, {-2, 0.5}, {2, 0.5}, {3, 0.5}, {3, 3}, {0.5, 3}, {0.5, -2}, {0.5, -3}},
         false,
         false,
         {{{-2, 0.5}, {2, 0.5}}, {{0.5, 3}, {0.5, -2}}},
         {1, 1 + 4 + 1 + 2.5 + 2.5}},
        {"a segment passing through with both ends far outside",
         {{-5, -5}, {5, 5}},
         false,
         false,
         {{{-5, -5}, {5, 5}}},
         {0}},
        {"a line touching a corner only", {{0, 2}, {2, 0}, {3, 3}}, false, false, {{{0, 2}, {2, 0}}}, {0}},
        {"a line that misses", {{2, 2}, {3, 2}, {3, -2}}, false, false, {}, {}},
        {"a closed square around the rectangle, every side outside",
         {{-1, -1}, {2, -1}, {2, 2}, {-1, 2}},
         true,
         false,
         {},
         {}},
        {"a closed line wholly inside", {{0.2, 0.2}, {0.8, 0.2}, {0.5, 0.8}}, true, true, {}, {}},
        // The run goes on over the closing segment into the first point: one
        // run, not two pieces cut where the line closes.
        {"a closed line whose run spans the closing segment",
         {{0.5, 0.5}, {0.5, 4}, {4, 4}, {4, 0.5}},
         true,
         false,
         {{{4, 0.5}, {0.5, 0.5}, {0.5, 4}}},
         {3 * 3.5}},
        {"a single point inside", {{0.5, 0.5}}, false, false, {{{0.5, 0.5}}}, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ClippedLine clipped = ClipLine(c.line, Unit, c.closed);
        EXPECT_EQ(clipped.whole, c.whole);
        ASSERT_EQ(clipped.runs.size(), c.runs.size());
        for (std::size_t i = 0; i < c.runs.size(); ++i) {
            ASSERT_EQ(clipped.runs[i].points.size(), c.runs[i].size()) << "run " << i;
            for (std::size_t k = 0; k < c.runs[i].size(); ++k)
                EXPECT_TRUE(same(clipped.runs[i].points[k], c.runs[i][k])) << "run " << i << " point " << k;
            EXPECT_DOUBLE_EQ(clipped.runs[i].lengthBefore, c.lengthsBefore[i]) << "run " << i;
        }
    }
}

// On every tile of the practical design's print on Letter, with rights and
// lefts, each line's runs draw exactly the segments that meet the tile's
// drawn area, each once, and a dashed line's runs start where the whole line
// stands at that point.
TEST(ClipLine, TilesOfThePracticalPrintDrawEverySegmentThatMeetsThem) {
    const Calculation& calc = practical();
    const GorePattern pattern = BuildGorePattern(calc, true);
    const FullSizeLayout layout = LayOutFullSize(pattern, Paper::Letter);
    std::size_t kept = 0, total = 0;
    for (const Tile& tile : layout.tiles) {
        const Bounds area = DrawnArea(tile);
        for (const PatternPiece& piece : pattern.pieces) {
            const struct {
                const std::vector<Point2>& line;
                bool closed;
            } lines[] = {{piece.cutLine, true}, {piece.sewingEdge, false}, {piece.centreLine, false}};
            for (const auto& l : lines) {
                const ClippedLine clipped = ClipLine(l.line, area, l.closed);
                const std::size_t n = l.line.size(), segments = l.closed ? n : n - 1;
                std::multiset<std::pair<std::size_t, std::size_t>> meeting;
                for (std::size_t i = 0; i < segments; ++i)
                    if (SegmentMeets(l.line[i], l.line[(i + 1) % n], area))
                        meeting.insert({i, (i + 1) % n});
                total += segments;
                if (clipped.whole) {
                    EXPECT_EQ(meeting.size(), segments);
                    kept += segments;
                    continue;
                }
                const auto drawn = drawnSegments(l.line, clipped, l.closed);
                ASSERT_EQ(drawn, meeting) << "tile " << tile.label;
                kept += drawn.size();
                for (const LineRun& run : clipped.runs) {
                    double before = 0;
                    for (std::size_t i = 0; !same(l.line[i], run.points[0]); ++i)
                        before += std::hypot(l.line[i + 1].x - l.line[i].x, l.line[i + 1].y - l.line[i].y);
                    EXPECT_NEAR(run.lengthBefore, before, 1e-9 * (1 + before));
                }
            }
        }
    }
    // A page of Letter shows a small part of a pattern hundreds of inches
    // long: the tiles together draw a small share of all the segments.
    EXPECT_LT(kept * 20, total);
}
