#include <gtest/gtest.h>

#include "core/drawing/overviewmap.h"
#include "support/testsupport.h"

namespace {

// Positions are sums of a few lengths: exact but for rounding.
constexpr double Tol = 1e-9;

const Calculation& practical() {
    static const Calculation calc = solvedCalculation(practicalFields());
    return calc;
}

struct PaperCase {
    const char* name;
    Paper paper;
};

void PrintTo(const PaperCase& c, std::ostream* os) { *os << c.name; }

class OverviewPapers : public ::testing::TestWithParam<PaperCase> {};

} // namespace

// The overview page holds the two squares at their exact sizes, side by side
// within the margins and clear of the map, and the map within the page.
TEST_P(OverviewPapers, HoldsTheSquares) {
    const FullSizeLayout l = LayOutFullSize(BuildGorePattern(practical(), true), GetParam().paper);
    const OverviewLayout o = LayOutOverview(l);
    EXPECT_NEAR(o.inchSquare.width(), 4, Tol);
    EXPECT_NEAR(o.inchSquare.height(), 4, Tol);
    EXPECT_NEAR(o.centimetreSquare.width(), 10 / 2.54, Tol);
    EXPECT_NEAR(o.centimetreSquare.height(), 10 / 2.54, Tol);
    EXPECT_LE(o.pageHeight, 200);
    for (const Bounds* b : {&o.inchSquare, &o.centimetreSquare, &o.map, &o.title}) {
        EXPECT_GE(b->minX, o.margin - Tol);
        EXPECT_GE(b->minY, o.margin - Tol);
        EXPECT_LE(b->maxX, o.pageWidth - o.margin + Tol);
        EXPECT_LE(b->maxY, o.pageHeight - o.margin + Tol);
    }
    EXPECT_GT(o.centimetreSquare.minX, o.inchSquare.maxX);
    EXPECT_LT(o.map.maxY, o.inchSquare.minY);
    EXPECT_GT(o.map.minY, o.title.maxY);
    // The map is the grid at one scale.
    const Point2 a = MapPosition(o, l, {l.grid.minX, l.grid.maxY});
    const Point2 b = MapPosition(o, l, {l.grid.maxX, l.grid.minY});
    EXPECT_NEAR(a.x, o.map.minX, Tol);
    EXPECT_NEAR(a.y, o.map.minY, Tol);
    EXPECT_NEAR(b.x, o.map.maxX, Tol);
    EXPECT_NEAR(b.y, o.map.maxY, Tol);
}

INSTANTIATE_TEST_SUITE_P(Paper, OverviewPapers,
                         ::testing::Values(PaperCase{"Letter", Paper::Letter}, PaperCase{"A4", Paper::A4},
                                           PaperCase{"Roll24", Paper::Roll24},
                                           PaperCase{"Roll36", Paper::Roll36},
                                           PaperCase{"Roll42", Paper::Roll42}),
                         [](const auto& info) { return std::string(info.param.name); });
