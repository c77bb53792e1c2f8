#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/drawing/overviewmap.h"
#include "support/testsupport.h"

namespace {

// Positions are sums of a few lengths: exact but for rounding.
constexpr double Tol = 1e-9;

struct PaperCase {
    const char* name;
    Paper paper;
};

void PrintTo(const PaperCase& c, std::ostream* os) { *os << c.name; }

class OverviewPapers : public ::testing::TestWithParam<PaperCase> {};

// A font of fixed advance, as wide as the export font's widest digits.
double fixedWidth(const std::string& text, double height) { return 0.6 * height * text.size(); }

// A one-piece pattern, a plain rectangle of the given sides.
GorePattern rectangle(double length, double width) {
    GorePattern p;
    PatternPiece piece;
    piece.cutLine = {{0, 0}, {length, 0}, {length, width}, {0, width}};
    p.bounds = {0, 0, length, width};
    p.pieces.push_back(piece);
    return p;
}

bool apart(const Bounds& a, const Bounds& b, double gap) {
    return a.maxX + gap <= b.minX || b.maxX + gap <= a.minX || a.maxY + gap <= b.minY ||
           b.maxY + gap <= a.minY;
}

// The text's own box inside its label box: centred across, where the
// painter sets it.
Bounds textBox(const MapLabel& label, double height, bool alignRight) {
    const double w = fixedWidth(label.text, height);
    const double midY = (label.box.minY + label.box.maxY) / 2;
    const double x0 = alignRight ? label.box.maxX - w : (label.box.minX + label.box.maxX - w) / 2;
    return {x0, midY - height / 2, x0 + w, midY + height / 2};
}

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
                                           PaperCase{"Roll42", Paper::Roll42}, PaperCase{"A0", Paper::A0},
                                           PaperCase{"Sheet36x48", Paper::Sheet36x48},
                                           PaperCase{"Roll60", Paper::Roll60}),
                         [](const auto& info) { return std::string(info.param.name); });

// At any count of tiles every label is readable, inside its box, on the page
// and clear of its neighbours: in the cells while they have room, otherwise
// on the edges, every 2nd, 5th, 10th, ... row or column.
TEST(OverviewLabels, FitAtAnyCount) {
    struct Case {
        const char* name;
        GorePattern pattern;
        Paper paper;
        bool inCells;
    };
    const Case cases[] = {
        {"FewTilesOnARoll", BuildGorePattern(practical(), false), Paper::Roll42, true},
        {"SmallOnLetter", rectangle(60, 20), Paper::Letter, true},
        {"PracticalOnLetter", BuildGorePattern(practical(), true), Paper::Letter, false},
        {"PracticalOnA4", BuildGorePattern(practical(), false), Paper::A4, false},
        {"LongOnLetter", rectangle(3000, 30), Paper::Letter, false},
        {"HugeOnLetter", rectangle(4000, 1500), Paper::Letter, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FullSizeLayout l = LayOutFullSize(c.pattern, c.paper);
        const OverviewLayout o = LayOutOverview(l);
        const MapLabels m = LayOutMapLabels(o, l, fixedWidth);
        EXPECT_EQ(m.inCells, c.inCells);
        for (double h : {m.rowHeight, m.columnHeight})
            EXPECT_GE(h, MinMapLabelHeight);
        if (m.inCells) {
            EXPECT_GE(m.cellHeight, MinMapLabelHeight);
            ASSERT_EQ(m.cells.size(), l.tiles.size());
            for (std::size_t i = 0; i < l.tiles.size(); ++i) {
                const Tile& t = l.tiles[i];
                const Bounds cell = MapCell(o, l, t.row, t.column);
                EXPECT_EQ(m.cells[i].text, t.label);
                const Bounds text = textBox(m.cells[i], m.cellHeight, false);
                EXPECT_GE(text.minX, cell.minX - Tol);
                EXPECT_LE(text.maxX, cell.maxX + Tol);
                EXPECT_LE(m.cellHeight, cell.height());
            }
            EXPECT_EQ(m.rowEvery, 1);
        } else {
            EXPECT_TRUE(m.cells.empty());
            EXPECT_GT(m.rowEvery * m.columnEvery, 1);
        }
        // Every n-th row and column, the first always among them.
        EXPECT_EQ(m.rows.size(), LabelledPlaces(l.rows, m.rowEvery).size());
        ASSERT_FALSE(m.rows.empty());
        ASSERT_FALSE(m.columns.empty());
        EXPECT_EQ(m.rows.front().text, "A");
        EXPECT_EQ(m.columns.front().text, "1");

        // Row letters left of the map, column numbers above it, on the page
        // and clear of one another.
        auto check = [&](const std::vector<MapLabel>& labels, double height, bool rows) {
            std::vector<Bounds> boxes;
            for (const MapLabel& label : labels) {
                const Bounds text = textBox(label, height, rows);
                EXPECT_GE(text.minX, 0) << label.text;
                EXPECT_GE(text.minY, 0) << label.text;
                EXPECT_LE(text.maxX, o.pageWidth) << label.text;
                if (rows) {
                    EXPECT_LE(text.maxX, o.map.minX) << label.text;
                    EXPECT_GE(text.minX, o.margin - Tol) << label.text;
                    EXPECT_LE(height, label.box.height() + Tol) << label.text;
                } else {
                    EXPECT_LE(label.box.maxY, o.map.minY) << label.text;
                    EXPECT_GT(label.box.minY, o.title.maxY) << label.text;
                }
                for (const Bounds& b : boxes)
                    EXPECT_TRUE(apart(b, text, 0)) << label.text;
                boxes.push_back(text);
            }
        };
        check(m.rows, m.rowHeight, true);
        check(m.columns, m.columnHeight, false);
    }
}

TEST(OverviewLabels, LabelledPlacesCountFromOne) {
    const struct {
        int count, every;
        std::vector<int> places;
    } cases[] = {
        {4, 1, {0, 1, 2, 3}},     {7, 2, {0, 2, 4, 6}},  {12, 5, {0, 4, 9}},
        {30, 10, {0, 9, 19, 29}}, {45, 20, {0, 19, 39}}, {1, 5, {0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LabelledPlaces(c.count, c.every), c.places) << c.count << " every " << c.every;
}
