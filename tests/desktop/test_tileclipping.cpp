// A page of the full-size print draws only the runs of lines and the marks
// and numbers that meet it; painted on pixels, it must show exactly what the
// whole pattern painted on the same page shows. The dashed sewing lines are
// left out here: Qt's raster dasher does not keep the phase of a dash along
// a line hundreds of inches long, a PDF reader does, so for them the core's
// tests check where each run's dashes start.

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "core/drawing/fullsizelayout.h"
#include "desktop/drawingpaint.h"
#include "support/testsupport.h"

namespace {

// Device units an inch: the lines come out 1.5 pixels wide, drawn by the
// stroker the PDF's are (at a pixel or less Qt walks pixels instead).
constexpr double R = 150;

QImage paintPage(const FullSizeLayout& l, const Tile& t, const GorePattern& pattern, bool clipped) {
    QImage image(static_cast<int>(l.pageWidth * R), static_cast<int>(l.pageHeight * R), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setFont(exportFont());
    p.setRenderHint(QPainter::Antialiasing);
    const double m = l.printableMargin;
    p.setClipRect(QRectF(m * R, m * R, (l.pageWidth - 2 * m) * R, (l.pageHeight - 2 * m) * R));
    const Point2 o = PagePosition(l, t, {0, 0}), ex = PagePosition(l, t, {1, 0}),
                 ey = PagePosition(l, t, {0, 1});
    const QTransform toDevice((ex.x - o.x) * R, (ex.y - o.y) * R, (ey.x - o.x) * R, (ey.y - o.y) * R, o.x * R,
                              o.y * R);
    // The full-size print's sizes, scaled to R.
    PatternPaintOptions options;
    options.penWidth = 0.01 * R;
    options.labelHeight = 0.2 * R;
    options.minLabelGap = 0.6 * R;
    options.repeatLabelEvery = 6 * R;
    options.sewingColor = Qt::transparent;
    if (clipped)
        options.drawnArea = DrawnArea(t);
    paintPattern(p, pattern, toDevice, options);
    return image;
}

} // namespace

TEST(TileClipping, PagesShowTheSameMarksAsTheWholePattern) {
    const Calculation calc = solvedCalculation(practicalFields());
    // Every few pages of each print: the mouth's and the end's corners, the
    // station numbers at the outer edges, pages turned on a roll.
    const struct {
        const char* name;
        bool rightsAndLefts;
        Paper paper;
        std::size_t every;
    } cases[] = {{"Letter, rights and lefts", true, Paper::Letter, 6},
                 {"Roll 24 in", false, Paper::Roll24, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const GorePattern pattern = BuildGorePattern(calc, c.rightsAndLefts);
        // The pages the lines cross.
        const FullSizeLayout layout = LayOutFullSize(pattern, c.paper, true);
        ASSERT_FALSE(layout.tiles.empty());
        int differing = 0;
        for (std::size_t i = 0; i < layout.tiles.size(); i += c.every)
            if (const Tile& tile = layout.tiles[i];
                paintPage(layout, tile, pattern, true) != paintPage(layout, tile, pattern, false) &&
                ++differing <= 5)
                ADD_FAILURE() << "page " << tile.label << " differs";
        EXPECT_EQ(differing, 0);
    }
}
