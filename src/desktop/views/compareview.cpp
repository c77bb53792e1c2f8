/*
 * Paints a legend, then the outlines of the compared designs over one another at a common scale,
 * then a scale bar. The order matters: the legend's height decides where the drawing area starts,
 * the joint bounds of the outlines decide the transform, and the bar is measured with that
 * transform. Each outline is shifted so that its mouth lies at height 0, both when the bounds are
 * gathered and when it is drawn. Designs without an outline appear in the legend alone.
 */
#include "desktop/views/compareview.h"

#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

#include "core/base/numberformat.h"
#include "core/base/units.h"
#include "core/drawing/drawingfigures.h"
#include "desktop/export/drawingpaint.h"
#include "desktop/export/qtext.h"

namespace {

// A round length, a few feet or metres long, about a quarter of `span`
// inches: the length in inches and its text.
struct ScaleBar {
    double inches;
    QString text;
};

// Picks the largest of 1, 2, 5 or 10 times a power of ten that fits in a quarter of the span, but
// at least one whole unit. For 720 inches in feet the quarter is 15, the decade 10, and 2 * 10 is
// too long, so the bar is 10 ft, or 120 inches.
ScaleBar scaleBar(double span, DrawingUnit unit) {
    const bool metres = unit == DrawingUnit::Centimetres;
    // Inches in the bar's unit: a foot, or a metre.
    const double unitInches = metres ? 1 / MetresPerInch : InchesPerFoot;
    const double quarter = span / unitInches / 4;
    double step = 1;
    // The logarithm needs a positive number; an empty span keeps the step of 1.
    if (quarter > 0) {
        const double decade = std::pow(10.0, std::floor(std::log10(quarter)));
        step = decade;
        for (double m : {2.0, 5.0, 10.0})
            if (m * decade <= quarter)
                step = m * decade;
        step = std::max(step, 1.0);
    }
    return {step * unitInches,
            q(numberformat::plain(step)) + (metres ? QStringLiteral(" m") : QStringLiteral(" ft"))};
}

} // namespace

// The list is held by reference and must outlive the view. Nothing here watches it, so whoever
// changes it has to call update.
CompareView::CompareView(QWidget* owner, const std::vector<FrmCompare::Compared>& compared)
    : QWidget(owner), compared_(compared) {
    setObjectName(QStringLiteral("CompareView"));
    setMinimumSize(280, 240);
    setAutoFillBackground(true);
    setPalette(QPalette(Qt::white));
}

void CompareView::setUnit(DrawingUnit unit) {
    unit_ = unit;
    update();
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
        QString text = q(LegendName(c.result, unit_));
        // A design with an outline must have at least one result row, as the first one supplies
        // the volume.
        if (drawn)
            text += QStringLiteral(": volume %1").arg(q(DrawingFigure(c.result.rows.front(), unit_)));
        else
            text += QStringLiteral(": no profile (%1)").arg(q(c.result.outcome));
        p.drawText(QRectF(r.left() + 40, y, r.width() - 48, line), Qt::AlignLeft | Qt::AlignVCenter,
                   m.elidedText(text, Qt::ElideRight, r.width() - 48));
        y += line;
    }

    Bounds bounds = Bounds::empty();
    for (const FrmCompare::Compared& c : compared_)
        if (c.outline) {
            // A mouth at 100 and a top at 700 count as 0 and 600, the same shift as lift below.
            bounds.add({c.outline->bounds.minX, c.outline->bounds.minY - c.outline->mouthHeight});
            bounds.add({c.outline->bounds.maxX, c.outline->bounds.maxY - c.outline->mouthHeight});
        }
    // True when no outline was added. An empty list is taken as still solving, a filled one as
    // solved without any profile.
    if (!(bounds.maxX >= bounds.minX)) {
        p.setPen(QColor(90, 90, 90));
        p.drawText(r.adjusted(0, y - r.top(), 0, 0), Qt::AlignCenter | Qt::TextWordWrap,
                   compared_.empty() ? QStringLiteral("Solving ...")
                                     : QStringLiteral("No design to draw: none of them solved."));
        return;
    }
    // Only the envelopes: from the mouth up.
    bounds.minY = std::max(bounds.minY, 0.0);
    // Starts 12 pixels below the legend and leaves two text lines at the bottom for the scale bar.
    // With three entries of 15 pixels the legend ends at 8 + 45 = 53, so the drawing starts at 65.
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
        // The meridian is one half of the profile; negating x gives the other.
        for (double side : {1.0, -1.0}) {
            QPolygonF half;
            for (const Point2& point : o.meridian)
                half << t.map(QPointF(side * point.x, point.y + lift));
            // The last element in reverse is the first in the list, and it gets the thicker line.
            p.setPen(QPen(c->colour, c == compared_.rend() - 1 ? 2.2 : 1.6));
            p.drawPolyline(half);
        }
        // The mouth needs no lift: it is at 0 for each design by the shift above.
        p.drawLine(t.map(QPointF(-o.mouthRadius, 0)), t.map(QPointF(o.mouthRadius, 0)));
        if (o.hasHole) {
            p.setPen(QPen(c->colour, 1.2, Qt::DashLine));
            p.drawLine(t.map(QPointF(-o.holeRadius, o.holeHeight + lift)),
                       t.map(QPointF(o.holeRadius, o.holeHeight + lift)));
        }
    }

    // A scale bar: every profile is drawn to it.
    const ScaleBar bar = scaleBar(bounds.width(), unit_);
    // The bar hangs 1.2 text lines below the mouths, inside the two lines kept free under the
    // area.
    const QPointF a = t.map(QPointF(bounds.minX, 0)) + QPointF(0, line * 1.2);
    // m11 is the horizontal scale in pixels per inch, so the bar's length matches the drawing at
    // any window size.
    const QPointF b = a + QPointF(bar.inches * t.m11(), 0);
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(a, b);
    p.drawLine(a - QPointF(0, 4), a + QPointF(0, 4));
    p.drawLine(b - QPointF(0, 4), b + QPointF(0, 4));
    p.drawText(QPointF(b.x() + 6, a.y() + m.ascent() / 2 - 1),
               QStringLiteral("%1, one scale for all, mouths level").arg(bar.text));
}
