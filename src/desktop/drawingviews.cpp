/*
 * Paints the profile and pattern widgets from objects that the owner holds and the widgets only
 * refer to. Each paint event picks a source: the profile takes the live search first, then the
 * solved outline, then a notice, while the pattern view has only the pattern or a notice. The
 * painters then work alike: text at the top left takes its room out of the widget's rectangle,
 * fitTransform scales the bounds into the rest, and points are mapped to device units before
 * drawing, so pens and text keep their pixel sizes. The only state changed here is each view's
 * unit, which is applied when the text is formatted at the next paint.
 */
#include "desktop/drawingviews.h"

#include <QPainter>
#include <QPolygonF>
#include <QStringList>
#include <cmath>

#include "core/base/numberformat.h"
#include "core/design/summaryrow.h"
#include "desktop/drawingpaint.h"

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// A side of 1 gives the meridian as stored and -1 its mirror image about x = 0. The sign is
// applied before the transform, so both halves share one scale and meet on the axis.
QPolygonF meridianPolygon(const std::vector<Point2>& points, const QTransform& t, double side) {
    QPolygonF out;
    out.reserve(static_cast<qsizetype>(points.size()));
    for (const Point2& p : points)
        out << t.map(QPointF(side * p.x, p.y));
    return out;
}

// The text is centred across only: at.y() is the baseline, so callers shift it themselves to clear
// a line.
void drawCentredText(QPainter& p, QPointF at, const QString& text) {
    const QFontMetricsF m(p.font());
    p.drawText(QPointF(at.x() - m.horizontalAdvance(text) / 2, at.y()), text);
}

void paintNotice(QPainter& p, const QRect& r, const QString& text) {
    p.setPen(QColor(90, 90, 90));
    p.drawText(r, Qt::AlignCenter | Qt::TextWordWrap, text);
}

// The profile of the solved envelope: both halves of the meridian, the
// mouth, the load lines to the load-line point, the widest diameter, the
// height from mouth to crown and the parachute hole, with their figures.
void paintProfile(QPainter& p, const QRect& r, const EnvelopeOutline& o, const Calculation& calc,
                  DrawingUnit unit) {
    QStringList figures;
    for (const SummaryRow& row : SummaryRows(calc.inputs, calc.summary))
        if (row.StandsIn(InProfile))
            figures << q(row.shortLabel + std::string(" ") + row.ShownText());
    const QFontMetricsF m(p.font());
    const double line = m.height();
    for (int i = 0; i < figures.size(); ++i)
        p.drawText(QPointF(r.left() + 8, r.top() + 8 + m.ascent() + i * line), figures[i]);

    // The margins hold the labels drawn outside the outline: the figures above, the height's text
    // at the right, the mouth's text below. With a line height of 15 and four figures they come to
    // 76 at the top, 166 at the right and 31 at the bottom.
    const QRectF area = QRectF(r).adjusted(16, 16 + line * figures.size(), -16 - 10 * line, -16 - line);
    const QTransform t = fitTransform(o.bounds, area);
    auto at = [&](double x, double y) { return t.map(QPointF(x, y)); };

    p.setRenderHint(QPainter::Antialiasing, true);
    // Both load lines run from the mouth's rim to the outline's origin, so the load-line point
    // must lie at (0, 0) in its coordinates.
    p.setPen(QPen(QColor(150, 110, 40), 1));
    p.drawLine(at(-o.mouthRadius, o.mouthHeight), at(0, 0));
    p.drawLine(at(o.mouthRadius, o.mouthHeight), at(0, 0));
    p.setBrush(QColor(150, 110, 40));
    p.drawEllipse(at(0, 0), 2.5, 2.5);
    p.setBrush(Qt::NoBrush);

    p.setPen(QPen(Qt::black, 1.6));
    p.drawPolyline(meridianPolygon(o.meridian, t, 1));
    p.drawPolyline(meridianPolygon(o.meridian, t, -1));
    p.drawLine(at(-o.mouthRadius, o.mouthHeight), at(o.mouthRadius, o.mouthHeight));

    p.setPen(QPen(QColor(0, 0, 170), 1, Qt::DashLine));
    p.drawLine(at(-o.widestRadius, o.widestHeight), at(o.widestRadius, o.widestHeight));
    p.setPen(QColor(0, 0, 170));
    drawCentredText(p, at(0, o.widestHeight) - QPointF(0, 4),
                    QStringLiteral("Widest diameter %1").arg(q(LengthFigure(2 * o.widestRadius, unit))));
    // A mouth of radius 0 gets no label, though its line, then a single point, is still drawn
    // above.
    if (o.mouthRadius > 0)
        drawCentredText(p, at(0, o.mouthHeight) + QPointF(0, line),
                        QStringLiteral("Mouth %1").arg(q(LengthFigure(2 * o.mouthRadius, unit))));

    // Height from the mouth to the crown, beside the envelope.
    const double side = o.widestRadius * 1.08;
    // The line stands 8 % of the widest radius outside the envelope, and its text runs on into the
    // wide right margin of the area.
    const QPointF a = at(side, o.mouthHeight), b = at(side, o.crownHeight);
    p.setPen(QPen(QColor(0, 120, 0), 1));
    p.drawLine(a, b);
    p.drawLine(a - QPointF(5, 0), a + QPointF(5, 0));
    p.drawLine(b - QPointF(5, 0), b + QPointF(5, 0));
    p.drawText(QPointF(a.x() + 8, (a.y() + b.y()) / 2),
               QStringLiteral("Height %1").arg(q(LengthFigure(o.crownHeight - o.mouthHeight, unit))));

    if (o.hasHole) {
        p.setPen(QPen(QColor(200, 0, 0), 2));
        p.drawLine(at(-o.holeRadius, o.holeHeight), at(o.holeRadius, o.holeHeight));
        p.setPen(QColor(200, 0, 0));
        drawCentredText(p, at(0, o.holeHeight) + QPointF(0, line),
                        QStringLiteral("Parachute hole %1").arg(q(LengthFigure(2 * o.holeRadius, unit))));
    }
}

// A run in progress, or one that did not complete: the attempts so far
// faintly, the last one boldly, and where the search stands or how it ended.
void paintLive(QPainter& p, const QRect& r, const LiveSearch& live, DrawingUnit unit) {
    const QFontMetricsF m(p.font());
    const std::vector<std::string> head = LiveSearchHeadlines(live, unit);
    for (std::size_t i = 0; i < head.size(); ++i)
        p.drawText(QPointF(r.left() + 8, r.top() + 8 + m.ascent() + static_cast<double>(i) * m.height()),
                   q(head[i]));

    // The room is fixed at two text lines instead of following head.size(), so a change in the
    // number of headlines does not move or rescale the drawing.
    const QRectF area = QRectF(r).adjusted(16, 16 + 2 * m.height(), -16, -16);
    const QTransform t = fitTransform(live.bounds(), area);
    p.setPen(QPen(QColor(190, 190, 190), 1));
    for (const std::vector<Point2>& trace : live.earlier()) {
        p.drawPolyline(meridianPolygon(trace, t, 1));
        p.drawPolyline(meridianPolygon(trace, t, -1));
    }
    // The current attempt comes after the earlier ones so that it lies on top where they cross.
    p.setPen(QPen(QColor(200, 0, 0), 2));
    p.drawPolyline(meridianPolygon(live.current(), t, 1));
    p.drawPolyline(meridianPolygon(live.current(), t, -1));
    // The axis, and the mouth's level where every attempt starts.
    p.setPen(QPen(QColor(120, 120, 120), 1, Qt::DotLine));
    p.drawLine(t.map(QPointF(0, live.bounds().minY)), t.map(QPointF(0, live.bounds().maxY)));
    p.drawLine(t.map(QPointF(live.bounds().minX, 0)), t.map(QPointF(live.bounds().maxX, 0)));
}

// The half-gore pattern to scale, mouth at the left, with its caption.
void paintPatternView(QPainter& p, const QRect& r, const GorePattern& pattern, DrawingUnit unit) {
    const QFontMetricsF m(p.font());
    const QString caption =
        QStringLiteral("%1, mouth at the left: %2 long, %3 seam allowance%4")
            .arg(q(PatternName(pattern)), q(LengthFigure(pattern.length, unit)),
                 q(LengthFigure(pattern.seamAllowance, unit)),
                 pattern.holeEdge ? QStringLiteral(", cut at the parachute hole") : QString());
    p.drawText(QPointF(r.left() + 8, r.top() + 8 + m.ascent()), caption);
    // Room beyond the cut lines for the station numbers.
    const double numbers = 20;
    // Station numbers are centred 0.9 of the label height beyond the pattern's outer edge, 9 units
    // for a height of 10, so the 20 kept above and below hold them.
    const QRectF area = QRectF(r).adjusted(12, 8 + m.height() + numbers, -24, -numbers);
    p.setRenderHint(QPainter::Antialiasing, true);
    PatternPaintOptions options;
    options.labelHeight = 10;
    // A station whose outer end lies less than 26 pixels from the last numbered one keeps its line
    // but loses its number. The area and repeat options stay at their defaults: everything is
    // drawn, each number at most once.
    options.minLabelGap = 26;
    paintPattern(p, pattern, fitTransform(pattern.bounds, area), options);
}

} // namespace

// The three arguments are kept as references, so the owner must keep those objects alive as long
// as the view can paint. The white palette works together with the automatic fill, which clears
// the widget before each paint.
ProfileView::ProfileView(QWidget* owner, const LiveSearch& live, const std::optional<Calculation>& design,
                         const EnvelopeOutline& outline)
    : QWidget(owner), live_(live), design_(design), outline_(outline) {
    setObjectName(QStringLiteral("ProfileView"));
    setMinimumSize(240, 200);
    setAutoFillBackground(true);
    setPalette(QPalette(Qt::white));
}

// The repaint is only scheduled; the figures are converted when paintEvent formats them.
void ProfileView::setUnit(DrawingUnit unit) {
    unit_ = unit;
    update();
}

// A running or kept search hides a solved design, even when design_ holds one. The outline is read
// only when design_ has a value, so the owner must set the two together.
void ProfileView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (live_.active() || live_.kept())
        paintLive(p, rect(), live_, unit_);
    else if (design_)
        paintProfile(p, rect(), outline_, *design_, unit_);
    else
        paintNotice(p, rect(), QStringLiteral("Calculate a design to see its drawings here."));
}

// As in ProfileView, the design and the pattern are references and must outlive the view.
PatternView::PatternView(QWidget* owner, const std::optional<Calculation>& design, const GorePattern& pattern)
    : QWidget(owner), design_(design), pattern_(pattern) {
    setObjectName(QStringLiteral("PatternView"));
    setMinimumSize(240, 120);
    setAutoFillBackground(true);
    setPalette(QPalette(Qt::white));
}

void PatternView::setUnit(DrawingUnit unit) {
    unit_ = unit;
    update();
}

// design_ serves only as the sign that pattern_ is ready, so the pattern must be filled by the
// time the design has a value.
void PatternView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (design_)
        paintPatternView(p, rect(), pattern_, unit_);
    else
        paintNotice(p, rect(), QStringLiteral("The half-gore pattern appears after a successful run."));
}
