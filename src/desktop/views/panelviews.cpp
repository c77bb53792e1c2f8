/*
 * Paints two scaled drawings, a gore cut into panels and the rolls its pieces are laid on, from
 * data that the caller owns and the views hold by reference. The gore view works out its scale and
 * transform afresh at each paint, so it keeps no layout. The roll view derives its layout in
 * rows(), which both the painter and relayout() call, so the strips drawn and the height reserved
 * for them agree. New data behind the references shows only at the next repaint.
 */
#include "desktop/views/panelviews.h"

#include <QPainter>
#include <QPolygonF>
#include <QTransform>
#include <algorithm>
#include <cmath>

#include "core/base/numberformat.h"
#include "core/base/units.h"
#include "core/fabric/fabricunits.h"
#include "desktop/export/qtext.h"

// The optional itself is held by reference, so it must outlive the view; the owner may fill or
// empty it between paints.
GorePanelsView::GorePanelsView(QWidget* owner, const std::optional<PanelPlan>& plan)
    : QWidget(owner), plan_(plan) {
    setObjectName(QStringLiteral("GorePanelsView"));
    setMinimumWidth(120);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
}

void GorePanelsView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (!plan_ || plan_->panels.empty())
        return;
    p.setRenderHint(QPainter::Antialiasing);
    // The widest reach from the centre line over the cut lines, so one scale fits every panel.
    double half = 0;
    for (const Panel& panel : plan_->panels)
        for (const Point2& pt : panel.cutLine)
            half = std::max(half, std::fabs(pt.y));
    // A whole gore spans both sides of its centre line; otherwise one half is fitted, with room
    // for a seam allowance beside it.
    const bool whole = plan_->span == PanelSpan::Gore;
    const double across = whole ? 2 * half : half + plan_->seamAllowance;
    const double margin = 10;
    // The tighter direction sets one scale for both, which keeps the proportions. With 600 by 200
    // pixels inside the margins, a pattern 300 long and 50 across gets min(2, 4) = 2.
    const double scale =
        std::min((height() - 2 * margin) / plan_->patternEnd, (width() - 2 * margin) / across);
    // Written as a negation so that NaN stops here too; a view no larger than its margins also
    // ends here.
    if (!(scale > 0))
        return;
    // x across the gore, S up from the mouth at the bottom.
    const double centre = whole ? width() / 2.0 : (width() - half * scale) / 2.0;
    // Points are scaled first and then moved, and the negative factor turns S upward. With scale
    // 2, centre 100 and height 500, S = 100 at 10 across lands at (120, 290).
    QTransform t;
    t.translate(centre, height() - margin);
    t.scale(scale, -scale);
    // Pattern points hold S in x and the distance across in y, hence the swap.
    auto poly = [&t](const std::vector<Point2>& points) {
        QPolygonF out;
        for (const Point2& pt : points)
            out << t.map(QPointF(pt.y, pt.x));
        return out;
    };
    const QColor fills[] = {QColor(255, 236, 200), QColor(215, 232, 255)};
    for (const Panel& panel : plan_->panels) {
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(fills[panel.number % 2]);
        p.drawPolygon(poly(panel.cutLine));
        p.setPen(QPen(QColor(0, 0, 200), 1, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawPolygon(poly(panel.sewLine));
    }
    // The match marks, each drawn inward from the cut line along its notch
    // and long enough to see at any scale.
    p.setPen(QPen(QColor(170, 0, 170), 1.5));
    // A second pass, so that no panel's fill covers a neighbour's marks.
    for (const Panel& panel : plan_->panels)
        for (const Notch& n : panel.notches) {
            const QPointF a = t.map(QPointF(n.from.y, n.from.x));
            const QPointF b = t.map(QPointF(n.to.y, n.to.x));
            const QPointF d = b - a;
            const double length = std::hypot(d.x(), d.y());
            // A notch 2 pixels long is stretched by 6 / 2 = 3; one of no length has no direction
            // and is skipped, which also avoids a division by zero.
            if (length > 0)
                p.drawLine(a, a + d * (std::max(length, 6.0) / length));
        }
    // The numbers where a panel is tall enough on screen to hold one.
    QFont f = font();
    f.setPixelSize(11);
    p.setFont(f);
    p.setPen(Qt::black);
    for (const Panel& panel : plan_->panels) {
        const double tall = (panel.to - panel.from) * scale;
        if (tall < 12)
            continue;
        // Halfway up the panel, on the centre line of a whole gore or midway across a half.
        const QPointF m = t.map(QPointF(whole ? 0 : half / 2, (panel.from + panel.to) / 2));
        p.drawText(QRectF(m.x() - 30, m.y() - 8, 60, 16), Qt::AlignCenter, QString::number(panel.number));
    }
}

RollPlanView::RollPlanView(QWidget* owner, const RollPlan& rolls, const std::vector<PlacedPiece>& pieces)
    : QWidget(owner), rolls_(rolls), pieces_(pieces) {
    setObjectName(QStringLiteral("RollPlanView"));
}

void RollPlanView::showPlan(double rollWidth, DrawingUnit unit) {
    rollWidth_ = rollWidth;
    unit_ = unit;
    relayout();
    update();
}

// A strip's 70 pixels stand for the roll's width, which sets the scale along the roll too. For a
// roll 70 wide in a view 716 wide, a strip holds 700, so 1500 used gives strips from 0, 700 and
// 1400, with tops at 28, 106 and 184.
std::vector<RollPlanView::Row> RollPlanView::rows() const {
    std::vector<Row> out;
    if (!(rollWidth_ > 0))
        return out;
    const double scale = StripHeight / rollWidth_;
    // At least 1, so the loop below advances even in a view narrower than its margins.
    const double length = std::max(1.0, (width() - 2 * Margin) / scale);
    double y = Margin;
    for (std::size_t r = 0; r < rolls_.rollUsed.size(); ++r) {
        const double used = rolls_.rollUsed[r];
        y += CaptionHeight;
        bool first = true;
        for (double from = 0; from < used; from += length) {
            out.push_back({{static_cast<int>(r), from, from + length, rollWidth_, used}, y, first});
            first = false;
            y += StripHeight + Gap;
        }
    }
    return out;
}

// The width decides how many strips a roll takes, so the height is worked out again.
void RollPlanView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    relayout();
}

void RollPlanView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setRenderHint(QPainter::Antialiasing);
    for (const Row& row : rows()) {
        if (row.first) {
            const double used = rolls_.rollUsed[static_cast<std::size_t>(row.stretch.roll)];
            p.setPen(Qt::black);
            p.drawText(QPointF(Margin, row.top - 5), QStringLiteral("Roll %1: %2 used")
                                                         .arg(row.stretch.roll + 1)
                                                         .arg(q(FabricLengthFigure(used, unit_))));
        }
        paintRollStretch(p, pieces_, row.stretch, QRectF(Margin, row.top, width() - 2 * Margin, StripHeight),
                         10);
    }
}

// Reserves the height down to the last strip's bottom margin, 184 + 70 + 8 = 262 in the example at
// rows(). The rows depend on the width and not the height, so a resize in height alone gives the
// same figure.
void RollPlanView::relayout() {
    const std::vector<Row> all = rows();
    const int h = all.empty() ? 0 : static_cast<int>(all.back().top + StripHeight + Margin);
    if (minimumHeight() != h)
        setMinimumHeight(h);
}
