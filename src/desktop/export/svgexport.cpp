/*
 * Writes a gore pattern as a full-size SVG by sizing a QSvgGenerator to the pattern's bounds plus
 * a margin and letting paintPattern draw through an inch-to-unit transform.
 */
#include "desktop/export/svgexport.h"

#include <QPainter>
#include <QSvgGenerator>
#include <cmath>

#include "desktop/export/drawingpaint.h"

namespace {

constexpr double SvgMargin = 0.5;    // in, around the pattern
constexpr int SvgDotsPerInch = 1000; // the SVG's user unit, 0.001 in

} // namespace

bool writeSvg(QIODevice& device, const GorePattern& pattern, DrawingUnit unit, const QString& title,
              QString* error) {
    const Bounds& b = pattern.bounds;
    const double widthIn = b.width() + 2 * SvgMargin;
    const double heightIn = b.height() + 2 * SvgMargin;
    // Rounded up so a fraction of a unit never trims the margin: 11.0003 in becomes 11001 units.
    const QSize size(static_cast<int>(std::ceil(widthIn * SvgDotsPerInch)),
                     static_cast<int>(std::ceil(heightIn * SvgDotsPerInch)));
    QSvgGenerator svg;
    svg.setOutputDevice(&device);
    svg.setResolution(SvgDotsPerInch);
    svg.setSize(size);
    // Matching the view box to the size keeps one user unit at 1/1000 in, so the drawing stays
    // 1:1.
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setTitle(title);
    svg.setDescription(QString::fromStdString(PatternName(pattern)) + QStringLiteral(" at full size; ") +
                       patternLegend());
    QPainter p;
    if (!p.begin(&svg)) {
        *error = QStringLiteral("The drawing could not be started.");
        return false;
    }
    p.setFont(exportFont());
    // Inches to the SVG's user units, y up, the pattern inside the margin.
    const double s = SvgDotsPerInch;
    // The negative y scale turns the pattern's y-up into SVG's y-down; minX and maxY both land at
    // 500, half an inch in from the left and top.
    const QTransform t(s, 0, 0, -s, (SvgMargin - b.minX) * s, (SvgMargin + b.maxY) * s);
    PatternPaintOptions options;
    options.penWidth = 0.02 * s;
    options.labelHeight = 0.3 * s;
    options.unit = unit;
    paintPattern(p, pattern, t, options);
    return p.end();
}
