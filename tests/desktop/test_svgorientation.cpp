// The SVG export seen as a cutter's software sees it: rendered to pixels, the
// pattern must stand the way the drawings show it, station 0 at the left and
// the sewing edge above the centre line. A drawing mirrored either way keeps
// its size and its every line, so only the picture tells.

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <algorithm>
#include <cmath>

#include "desktop/frmdrawings.h"
#include "desktop/support/filedialogs.h"
#include "support/windowtest.h"

namespace {

// The height of a polyline at x, read linearly between its points; it runs
// from the mouth to the end in increasing x.
double heightAt(const std::vector<Point2>& line, double x) {
    for (std::size_t i = 1; i < line.size(); ++i)
        if (line[i].x >= x) {
            const Point2& a = line[i - 1];
            const Point2& b = line[i];
            return b.x == a.x ? std::max(a.y, b.y) : a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
        }
    return line.back().y;
}

bool ink(const QImage& image, int column, int row) { return qGray(image.pixel(column, row)) < 250; }

class SvgOrientation : public MainWindowFixture {};

} // namespace

TEST_F(SvgOrientation, StationZeroLeftAndSewingEdgeAboveTheCentreLine) {
    const QString path = QDir::current().filePath(QStringLiteral("gore.svg"));
    const filedialogs::Chooser previous =
        filedialogs::setChooser([&](QWidget*, const filedialogs::SaveRequest&) { return path; });
    // The practical design: 23.6 in wide at the mouth, 15.7 in at the 10 ft
    // hole, widest near the middle, so a mirror left to right shows too.
    typePractical();
    QTest::mouseClick(calculate, Qt::LeftButton);
    widget<QAction>("mnudrawings")->trigger();
    FrmDrawings* d = window->drawings();
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(d->hasDesign());
    d->saveSvg();
    filedialogs::setChooser(previous);

    const GorePattern& pattern = d->pattern();
    ASSERT_EQ(pattern.pieces.size(), 1u);
    const PatternPiece& piece = pattern.pieces[0];
    const Bounds& b = pattern.bounds;

    // Ten pixels to the inch, the export's half-inch margin all round.
    QSvgRenderer renderer(path);
    ASSERT_TRUE(renderer.isValid());
    constexpr double PerInch = 10;
    constexpr double Margin = 0.5;
    QImage image(static_cast<int>(std::round((b.width() + 2 * Margin) * PerInch)),
                 static_cast<int>(std::round((b.height() + 2 * Margin) * PerInch)), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(image.rect()));
    painter.end();
    const auto column = [&](double x) {
        return static_cast<int>(std::lround((Margin + x - b.minX) * PerInch));
    };
    const auto row = [&](double y) { return static_cast<int>(std::lround((Margin + b.maxY - y) * PerInch)); };

    // Along the pattern, the first ink from the top is the outer cut line, a
    // seam allowance above the sewing edge, and the last is the centre-side
    // cut a seam allowance below the centre line. Two pixels allow for the
    // rounding of the picture and of the lines' width.
    const double seam = pattern.seamAllowance;
    // The mouth, station 0, is at the left.
    for (double fraction = 0.05; fraction < 1; fraction += 0.1) {
        const double x = fraction * pattern.length;
        SCOPED_TRACE("x = " + std::to_string(x) + " in");
        const int c = column(x);
        int top = -1, bottom = -1;
        for (int r = 0; r < image.height(); ++r)
            if (ink(image, c, r)) {
                top = top < 0 ? r : top;
                bottom = r;
            }
        ASSERT_GE(top, 0) << "no ink";
        EXPECT_NEAR(top, row(heightAt(piece.sewingEdge, x) + seam), 2);
        EXPECT_NEAR(bottom, row(-seam), 2);
        EXPECT_TRUE(ink(image, c, row(0)) || ink(image, c, row(0) - 1) || ink(image, c, row(0) + 1))
            << "no centre line";
    }
}
