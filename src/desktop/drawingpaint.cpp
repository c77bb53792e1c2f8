#include "desktop/drawingpaint.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

#include "core/drawing/polylineclip.h"

namespace {

QPolygonF mapped(const std::vector<Point2>& points, const QTransform& t) {
    QPolygonF out;
    out.reserve(static_cast<qsizetype>(points.size()));
    for (const Point2& p : points)
        out << t.map(QPointF(p.x, p.y));
    return out;
}

// A sewing or cut line, or only its runs that meet the drawn area. A dashed
// run starts its dashes where the whole line would have them there.
void drawLine(QPainter& painter, const std::vector<Point2>& line, bool closed, const QTransform& toDevice,
              const PatternPaintOptions& options) {
    if (!options.drawnArea) {
        if (closed)
            painter.drawPolygon(mapped(line, toDevice));
        else
            painter.drawPolyline(mapped(line, toDevice));
        return;
    }
    const ClippedLine clipped = ClipLine(line, *options.drawnArea, closed);
    if (clipped.whole) {
        painter.drawPolygon(mapped(line, toDevice));
        return;
    }
    const QPen pen = painter.pen();
    // Device units an inch, for the run's start in pen widths.
    const double scale = std::sqrt(std::abs(toDevice.determinant()));
    for (const LineRun& run : clipped.runs) {
        if (pen.style() != Qt::SolidLine && pen.widthF() > 0) {
            QPen offset = pen;
            offset.setDashOffset(pen.dashOffset() + run.lengthBefore * scale / pen.widthF());
            painter.setPen(offset);
        }
        painter.drawPolyline(mapped(run.points, toDevice));
    }
    painter.setPen(pen);
}

} // namespace

QFont exportFont() {
    // The windows' own face (see programlook.cpp), so an export reads like
    // the program that made it.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSize(8);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

void paintPattern(QPainter& painter, const GorePattern& pattern, const QTransform& toDevice,
                  const PatternPaintOptions& options) {
    painter.save();
    painter.setTransform(QTransform()); // device coordinates: text stays upright
    painter.setBrush(Qt::NoBrush);
    QFont font = painter.font();
    if (options.labelHeight > 0) {
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(options.labelHeight))));
        painter.setFont(font);
    }
    const QFontMetricsF metrics(font, painter.device());
    // What may show, in device units; a number is drawn if its box meets it.
    const std::optional<QRectF> shown =
        options.drawnArea ? std::optional<QRectF>(toDevice.mapRect(
                                QRectF(options.drawnArea->minX, options.drawnArea->minY,
                                       options.drawnArea->width(), options.drawnArea->height())))
                          : std::nullopt;
    auto showsText = [&](const QRectF& box) { return !shown || shown->intersects(box); };

    for (const PatternPiece& piece : pattern.pieces) {
        painter.setPen(QPen(options.stationColor, options.penWidth * 0.5));
        QPointF lastLabel;
        bool labelled = false;
        for (const StationMark& m : piece.stations) {
            const QPointF a = toDevice.map(QPointF(m.from.x, m.from.y));
            const QPointF b = toDevice.map(QPointF(m.to.x, m.to.y));
            if (!options.drawnArea || SegmentMeets(m.from, m.to, *options.drawnArea))
                painter.drawLine(a, b);
            if (options.labelHeight <= 0 || m.end)
                continue;
            if (options.repeatLabelEvery > 0) {
                // Beside the line, on the side the pattern's x grows to.
                const QLineF line(a, b);
                const QPointF along = line.unitVector().p2() - a;
                const QPointF side = toDevice.map(QPointF(m.from.x + 1, m.from.y)) - a;
                const double sideLength = std::hypot(side.x(), side.y());
                const QPointF off =
                    sideLength > 0 ? side / sideLength * (options.labelHeight * 0.9) : QPointF();
                const QString text = QString::number(m.number);
                const double w = metrics.horizontalAdvance(text);
                for (double s = options.repeatLabelEvery / 2; s < line.length();
                     s += options.repeatLabelEvery) {
                    const QPointF c = a + along * s + off;
                    const QRectF box(c.x() - w / 2, c.y() - metrics.height() / 2, w, metrics.height());
                    if (showsText(box))
                        painter.drawText(box, Qt::AlignCenter, text);
                }
            }
            if (labelled && QLineF(lastLabel, b).length() < options.minLabelGap)
                continue;
            // The number just beyond the outer cut line, centred on the mark.
            const QString text = QString::number(m.number);
            // Away from the centre line: along the mark, or across the
            // pattern where the mark has no length (a mouth of width 0).
            const double outward = m.to.y >= m.from.y ? 1 : -1;
            const QLineF across(b, toDevice.map(QPointF(m.to.x, m.to.y + outward)));
            const QPointF away = across.unitVector().p2() - b;
            const QPointF centre = b + away * (options.labelHeight * 0.9);
            const QRectF box(centre.x() - metrics.horizontalAdvance(text) / 2,
                             centre.y() - metrics.height() / 2, metrics.horizontalAdvance(text),
                             metrics.height());
            if (showsText(box))
                painter.drawText(box, Qt::AlignCenter, text);
            lastLabel = b;
            labelled = true;
        }

        QPen sewing(options.sewingColor, options.penWidth, Qt::DashLine);
        painter.setPen(sewing);
        drawLine(painter, piece.centreLine, false, toDevice, options);
        drawLine(painter, piece.sewingEdge, false, toDevice, options);

        painter.setPen(QPen(options.cutColor, options.penWidth));
        drawLine(painter, piece.cutLine, true, toDevice, options);
    }
    painter.restore();
}

QTransform fitTransform(const Bounds& bounds, const QRectF& target) {
    const double w = std::max(bounds.width(), 1e-9);
    const double h = std::max(bounds.height(), 1e-9);
    const double scale = std::min(target.width() / w, target.height() / h);
    const double cx = (bounds.minX + bounds.maxX) / 2;
    const double cy = (bounds.minY + bounds.maxY) / 2;
    // x' = centre.x + (x - cx) s, y' = centre.y - (y - cy) s
    const QPointF c = target.center();
    return QTransform(scale, 0, 0, -scale, c.x() - cx * scale, c.y() + cy * scale);
}
