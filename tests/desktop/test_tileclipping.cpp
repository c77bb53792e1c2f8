// A page of the full-size print draws only the runs of lines and the marks
// that meet it, and the numbers on it out of those laid out once for every
// page; painted on pixels, it must show exactly what the whole pattern,
// laid out for that page alone, painted on the same page shows. The dashed sewing lines are
// left out here: Qt's raster dasher does not keep the phase of a dash along
// a line hundreds of inches long, a PDF reader does, so for them the core's
// tests check where each run's dashes start.

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "core/drawing/fullsizelayout.h"
#include "desktop/export/drawingpaint.h"
#include "support/testsupport.h"

namespace {

// Device units an inch: the lines come out 1.5 pixels wide, drawn by the
// stroker the PDF's are (at a pixel or less Qt walks pixels instead).
constexpr double R = 150;

// The full-size print's sizes, scaled to R.
PatternPaintOptions pageOptions() {
    PatternPaintOptions options;
    options.penWidth = 0.01 * R;
    options.labelHeight = 0.2 * R;
    options.repeatLabelEvery = 6 * R;
    options.sewingColor = Qt::transparent;
    return options;
}

QTransform pageTransform(const FullSizeLayout& l, const Tile& t) {
    const Point2 o = PagePosition(l, t, {0, 0}), ex = PagePosition(l, t, {1, 0}),
                 ey = PagePosition(l, t, {0, 1});
    return QTransform((ex.x - o.x) * R, (ex.y - o.y) * R, (ey.x - o.x) * R, (ey.y - o.y) * R, o.x * R,
                      o.y * R);
}

// Whole without numbers given, else clipped to the page with those of them
// that fall on it.
QImage paintPage(const FullSizeLayout& l, const Tile& t, const GorePattern& pattern,
                 const PatternNumbers* numbers) {
    QImage image(static_cast<int>(l.pageWidth * R), static_cast<int>(l.pageHeight * R), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setFont(exportFont());
    p.setRenderHint(QPainter::Antialiasing);
    const double m = l.printableMargin;
    p.setClipRect(QRectF(m * R, m * R, (l.pageWidth - 2 * m) * R, (l.pageHeight - 2 * m) * R));
    const QTransform toDevice = pageTransform(l, t);
    PatternPaintOptions options = pageOptions();
    if (!numbers) {
        paintPattern(p, pattern, toDevice, options);
        return image;
    }
    options.drawnArea = DrawnArea(t);
    const QRectF shown = toDevice.mapRect(QRectF(options.drawnArea->minX, options.drawnArea->minY,
                                                 options.drawnArea->width(), options.drawnArea->height()));
    paintPattern(p, pattern, toDevice, options, numbers->meeting(toDevice, shown));
    return image;
}

} // namespace

TEST(TileClipping, PagesShowTheSameMarksAsTheWholePattern) {
    const Calculation& calc = practical();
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
        // Laid out for the first page, as the print does.
        QImage probe(1, 1, QImage::Format_RGB32);
        QPainter measure(&probe);
        measure.setFont(exportFont());
        const PatternPaintOptions options = pageOptions();
        const PatternNumbers numbers(pattern, pageTransform(layout, layout.tiles.front()), options,
                                     QFontMetricsF(labelFont(measure.font(), options), &probe));
        int differing = 0;
        for (std::size_t i = 0; i < layout.tiles.size(); i += c.every)
            if (const Tile& tile = layout.tiles[i];
                paintPage(layout, tile, pattern, &numbers) != paintPage(layout, tile, pattern, nullptr) &&
                ++differing <= 5)
                ADD_FAILURE() << "page " << tile.label << " differs";
        EXPECT_EQ(differing, 0);
    }
}
