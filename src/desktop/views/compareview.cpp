#include "desktop/views/compareview.h"

#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

#include "desktop/export/drawingpaint.h"
#include "desktop/export/qtext.h"

namespace {

// A round length in inches, a few feet long, about a quarter of `span`.
double scaleBarInches(double span) {
    const double feet = span / 12 / 4;
    if (!(feet > 0))
        return 12;
    const double decade = std::pow(10.0, std::floor(std::log10(feet)));
    double step = decade;
    for (double m : {2.0, 5.0, 10.0})
        if (m * decade <= feet)
            step = m * decade;
    return std::max(step, 1.0) * 12;
}

} // namespace

CompareView::CompareView(QWidget* owner, const std::vector<FrmCompare::Compared>& compared)
    : QWidget(owner), compared_(compared) {
    setObjectName(QStringLiteral("CompareView"));
    setMinimumSize(280, 240);
    setAutoFillBackground(true);
    setPalette(QPalette(Qt::white));
}

void CompareView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QFontMetricsF m(p.font());
    const double line = m.height();
    const QRectF r(rect());
    // The legend.
    double y = r.top() + 8;
    for (const FrmCompare::Compared& c : compared_) {
        const bool drawn = c.outline.has_value();
        p.setPen(QPen(c.colour, 2.5));
        if (drawn)
            p.drawLine(QPointF(r.left() + 8, y + line / 2), QPointF(r.left() + 32, y + line / 2));
        p.setPen(drawn ? QColor(Qt::black) : QColor(110, 110, 110));
        QString text = q(c.result.name);
        if (drawn)
            text += QStringLiteral(": volume %1").arg(q(c.result.rows.front().ShownText()));
        else
            text += QStringLiteral(": no profile (%1)").arg(q(c.result.outcome));
        p.drawText(QRectF(r.left() + 40, y, r.width() - 48, line), Qt::AlignLeft | Qt::AlignVCenter,
                   m.elidedText(text, Qt::ElideRight, r.width() - 48));
        y += line;
    }

    Bounds bounds = Bounds::empty();
    for (const FrmCompare::Compared& c : compared_)
        if (c.outline) {
            bounds.add({c.outline->bounds.minX, c.outline->bounds.minY - c.outline->mouthHeight});
            bounds.add({c.outline->bounds.maxX, c.outline->bounds.maxY - c.outline->mouthHeight});
        }
    if (!(bounds.maxX >= bounds.minX)) {
        p.setPen(QColor(90, 90, 90));
        p.drawText(r.adjusted(0, y - r.top(), 0, 0), Qt::AlignCenter | Qt::TextWordWrap,
                   compared_.empty() ? QStringLiteral("Solving ...")
                                     : QStringLiteral("No design to draw: none of them solved."));
        return;
    }
    // Only the envelopes: from the mouth up.
    bounds.minY = std::max(bounds.minY, 0.0);
    const QRectF area = r.adjusted(16, y - r.top() + 12, -16, -16 - 2 * line);
    const QTransform t = fitTransform(bounds, area);

    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(QColor(150, 150, 150), 1, Qt::DotLine));
    p.drawLine(t.map(QPointF(0, bounds.minY)), t.map(QPointF(0, bounds.maxY)));
    // Drawn from the last added up, so the current design lies on top.
    for (auto c = compared_.rbegin(); c != compared_.rend(); ++c) {
        if (!c->outline)
            continue;
        const EnvelopeOutline& o = *c->outline;
        const double lift = -o.mouthHeight;
        for (double side : {1.0, -1.0}) {
            QPolygonF half;
            for (const Point2& point : o.meridian)
                half << t.map(QPointF(side * point.x, point.y + lift));
            p.setPen(QPen(c->colour, c == compared_.rend() - 1 ? 2.2 : 1.6));
            p.drawPolyline(half);
        }
        p.drawLine(t.map(QPointF(-o.mouthRadius, 0)), t.map(QPointF(o.mouthRadius, 0)));
        if (o.hasHole) {
            p.setPen(QPen(c->colour, 1.2, Qt::DashLine));
            p.drawLine(t.map(QPointF(-o.holeRadius, o.holeHeight + lift)),
                       t.map(QPointF(o.holeRadius, o.holeHeight + lift)));
        }
    }

    // A scale bar: every profile is drawn to it.
    const double inches = scaleBarInches(bounds.width());
    const QPointF a = t.map(QPointF(bounds.minX, 0)) + QPointF(0, line * 1.2);
    const QPointF b = a + QPointF(inches * t.m11(), 0);
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(a, b);
    p.drawLine(a - QPointF(0, 4), a + QPointF(0, 4));
    p.drawLine(b - QPointF(0, 4), b + QPointF(0, 4));
    p.drawText(QPointF(b.x() + 6, a.y() + m.ascent() / 2 - 1),
               QStringLiteral("%1 ft, one scale for all, mouths level").arg(inches / 12));
}
