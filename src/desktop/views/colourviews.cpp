/*
 * Draws a chart of outlined pieces scaled to the widget, and turns left-button strokes over it
 * into callbacks with piece indexes. Painting and hit testing share chartTransform, one mapping
 * forward and the other through its inverse, so a click lands on the piece seen there. A press
 * starts a stroke, moves extend it from the last position, and the release ends it. The widget
 * changes no colours itself: the window does that in its callbacks and has to ask for the repaint.
 */
#include "desktop/views/colourviews.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

namespace {

// In pixels: the border all round, the strip at the left for panel numbers and the strip below for
// gore numbers.
constexpr double Margin = 8, Side = 24, Foot = 18;

} // namespace

// Chart and fills are kept as references, so both must outlive the view; what they hold at the
// next paint is what is drawn.
GoreChartView::GoreChartView(QWidget* owner, const GoreChart& chart, const std::vector<QColor>& fills)
    : QWidget(owner), chart_(chart), fills_(fills) {
    setObjectName(QStringLiteral("GoreChartView"));
    setMinimumSize(240, 240);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setCursor(Qt::CrossCursor);
}

QTransform GoreChartView::chartTransform() const {
    QTransform t;
    // Written as a negated test so that NaN is turned away as well; the identity comes back.
    if (!(chart_.width > 0) || !(chart_.height > 0))
        return t;
    const double w = width() - Side - 2 * Margin;
    const double h = height() - Foot - 2 * Margin;
    // One scale for both axes keeps the proportions. A 240 by 240 view leaves 200 by 206, so a
    // chart 100 wide and 50 high gets min(2, 4.12) = 2. A view too small for its margins gives 0,
    // not a mirrored chart.
    const double scale = std::max(0.0, std::min(w / chart_.width, h / chart_.height));
    // Centred across, the mouth on the foot's line.
    const double left = Margin + Side + (w - chart_.width * scale) / 2;
    t.translate(left, height() - Margin - Foot);
    // Chart y grows upwards and widget y downwards, hence the minus.
    t.scale(scale, -scale);
    return t;
}

void GoreChartView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (chart_.pieces.empty())
        return;
    p.setRenderHint(QPainter::Antialiasing);
    const QTransform t = chartTransform();
    p.setPen(QPen(Qt::black, 1));
    for (std::size_t i = 0; i < chart_.pieces.size(); ++i) {
        QPolygonF poly;
        for (const Point2& pt : chart_.pieces[i].outline)
            poly << t.map(QPointF(pt.x, pt.y));
        // Fills go with pieces by index; a piece beyond the end of the list is white.
        p.setBrush(i < fills_.size() ? fills_[i] : QColor(Qt::white));
        p.drawPolygon(poly);
    }
    QFont f = font();
    f.setPixelSize(10);
    p.setFont(f);
    const double scale = t.m11();
    // Gore numbers where they have room, panel numbers where a panel is tall enough.
    const int step = std::max(1, static_cast<int>(20 / std::max(1.0, chart_.pitch * scale)) + 1);
    for (int g = 1; g <= chart_.gores; ++g) {
        if (g != 1 && g % step != 0)
            continue;
        const QPointF at = t.map(QPointF(((g - 1) + 0.5) * chart_.pitch, 0));
        p.drawText(QRectF(at.x() - 15, at.y() + 2, 30, Foot - 2), Qt::AlignHCenter | Qt::AlignTop,
                   QString::number(g));
    }
    for (const ChartPiece& piece : chart_.pieces) {
        // Copy 0 alone is labelled, so a panel's number isn't repeated for its other copies.
        if (piece.copy != 0)
            continue;
        double lo = piece.outline.front().y, hi = lo;
        for (const Point2& pt : piece.outline) {
            lo = std::min(lo, pt.y);
            hi = std::max(hi, pt.y);
        }
        if ((hi - lo) * scale < 11)
            continue;
        const QPointF at = t.map(QPointF(0, (lo + hi) / 2));
        p.drawText(QRectF(at.x() - Side - 2, at.y() - 7, Side, 14), Qt::AlignRight | Qt::AlignVCenter,
                   QString::number(piece.ref.panel));
    }
}

void GoreChartView::touch(const QPointF& at) {
    bool invertible = false;
    // At scale 0 the transform has no inverse, and the point is dropped.
    const QPointF c = chartTransform().inverted(&invertible).map(at);
    if (!invertible)
        return;
    // A point outside the pieces reports nothing. A piece is reported again for each sampled point
    // inside it, so the receiver has to cope with repeats.
    if (const std::optional<std::size_t> piece = ChartPieceAt(chart_, {c.x(), c.y()}); piece && touched)
        touched(*piece);
}

void GoreChartView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    stroking_ = true;
    last_ = event->position();
    touch(last_);
}

void GoreChartView::mouseMoveEvent(QMouseEvent* event) {
    if (!stroking_ || !(event->buttons() & Qt::LeftButton))
        return;
    // Every piece the pointer passed over since the last event, however fast
    // it moved: the way there in steps of a few pixels.
    const QPointF to = event->position();
    const QPointF way = to - last_;
    // A move of 30 pixels gives 10 steps of 3. The loop starts at 1 because last_ itself was
    // touched by the event before.
    const int steps = std::max(1, static_cast<int>(std::hypot(way.x(), way.y()) / 3));
    for (int i = 1; i <= steps; ++i)
        touch(last_ + way * (static_cast<double>(i) / steps));
    last_ = to;
}

void GoreChartView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !stroking_)
        return;
    // Cleared before the callback, so strokeEnded runs with the stroke already over, even if it
    // touched no piece.
    stroking_ = false;
    if (strokeEnded)
        strokeEnded();
}
