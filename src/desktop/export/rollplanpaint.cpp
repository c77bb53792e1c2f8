#include "desktop/export/rollplanpaint.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

#include "desktop/export/drawingpaint.h"

namespace {

// How wide a closed outline is along the device's x at the height y: where a
// name at that height has room.
double widthAt(const QPolygonF& outline, double y) {
    double lo = HUGE_VAL, hi = -HUGE_VAL;
    for (qsizetype i = 0; i < outline.size(); ++i) {
        const QPointF a = outline[i], b = outline[(i + 1) % outline.size()];
        if ((a.y() - y) * (b.y() - y) > 0 || a.y() == b.y())
            continue;
        const double x = a.x() + (b.x() - a.x()) * ((y - a.y()) / (b.y() - a.y()));
        lo = std::min(lo, x);
        hi = std::max(hi, x);
    }
    return hi > lo ? hi - lo : 0;
}

} // namespace

QString rollPlanLegend() {
    return QStringLiteral("solid black: cut line, dashed blue: sewing line, green: station line; "
                          "grey: the roll past its last piece");
}

void paintRollStretch(QPainter& painter, const std::vector<PlacedPiece>& pieces, const RollStretch& stretch,
                      const QRectF& target, double labelHeight) {
    if (!(stretch.to > stretch.from) || !(stretch.rollWidth > 0))
        return;
    // One scale both ways: the stretch's length fills the rectangle's width.
    const double scale = target.width() / (stretch.to - stretch.from);
    QTransform t;
    t.translate(target.left(), target.top() + stretch.rollWidth * scale);
    t.scale(scale, -scale);
    t.translate(0 - stretch.from, 0);
    const QRectF roll = t.mapRect(QRectF(stretch.from, 0, stretch.to - stretch.from, stretch.rollWidth));

    painter.save();
    const double pen = std::max(1.0, labelHeight / 10);
    painter.setPen(QPen(QColor(150, 150, 150), pen));
    painter.setBrush(QColor(250, 250, 245));
    painter.drawRect(roll);
    if (stretch.used > stretch.from && stretch.used < stretch.to) {
        // What lies past the roll's last piece stays on the roll.
        const double x = t.map(QPointF(stretch.used, 0)).x();
        painter.fillRect(QRectF(x, roll.top(), roll.right() - x, roll.height()), QColor(225, 225, 225));
    }
    painter.setClipRect(roll);
    QFont font = exportFont();
    font.setPixelSize(std::max(1, static_cast<int>(labelHeight)));
    painter.setFont(font);
    for (const PlacedPiece& piece : pieces) {
        if (piece.roll != stretch.roll)
            continue;
        const QPolygonF cut = mappedPolygon(piece.cutLine, t);
        if (!cut.boundingRect().intersects(roll))
            continue;
        painter.setPen(QPen(Qt::black, pen));
        painter.setBrush(QColor(255, 236, 200));
        painter.drawPolygon(cut);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(QColor(0, 0, 200), pen, Qt::DashLine));
        painter.drawPolygon(mappedPolygon(piece.sewLine, t));
        painter.setPen(QPen(QColor(0, 130, 0), pen));
        for (const auto& [a, b] : piece.stations)
            painter.drawLine(t.map(QPointF(a.x, a.y)), t.map(QPointF(b.x, b.y)));
        // The match marks along their notches, long enough to see at the
        // drawing's scale.
        painter.setPen(QPen(QColor(170, 0, 170), pen));
        for (const auto& [a, b] : piece.marks) {
            const QPointF from = t.map(QPointF(a.x, a.y));
            const QPointF d = t.map(QPointF(b.x, b.y)) - from;
            const double length = std::hypot(d.x(), d.y());
            if (length > 0)
                painter.drawLine(from, from + d * (std::max(length, 6 * pen) / length));
        }
        if (piece.middle.x >= stretch.from && piece.middle.x < stretch.to) {
            const QPointF m = t.map(QPointF(piece.middle.x, piece.middle.y));
            const QString label = QString::fromStdString(piece.label);
            const QRectF box(-4 * labelHeight, -labelHeight, 8 * labelHeight, 2 * labelHeight);
            painter.setPen(Qt::black);
            // A piece narrower along the roll than its name (the half gores
            // near the crown) carries the name upright across the roll, so
            // the names of neighbours never run together.
            const QRectF extent = cut.boundingRect();
            const double wide = QFontMetricsF(font).horizontalAdvance(label) + labelHeight;
            painter.save();
            painter.translate(m);
            if (wide > widthAt(cut, m.y()) && extent.height() > extent.width())
                painter.rotate(-90);
            painter.drawText(box, Qt::AlignCenter, label);
            painter.restore();
        }
    }
    painter.restore();
}
