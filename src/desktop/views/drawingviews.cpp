#include "desktop/views/drawingviews.h"

#include <QPainter>
#include <QPolygonF>
#include <QStringList>
#include <algorithm>
#include <cmath>

#include "core/base/numberformat.h"
#include "core/design/summaryrow.h"
#include "core/drawing/drawingfigures.h"
#include "core/drawing/profilelayout.h"
#include "core/drawing/readout.h"
#include "core/drawing/stationnumbers.h"
#include "desktop/export/drawingpaint.h"
#include "desktop/export/qtext.h"

namespace {

QPolygonF meridianPolygon(const std::vector<Point2>& points, const QTransform& t, double side) {
    QPolygonF out;
    out.reserve(static_cast<qsizetype>(points.size()));
    for (const Point2& p : points)
        out << t.map(QPointF(side * p.x, p.y));
    return out;
}

void paintNotice(QPainter& p, const QRect& r, const QString& text) {
    p.setPen(QColor(90, 90, 90));
    p.drawText(r, Qt::AlignCenter | Qt::TextWordWrap, text);
}

QPolygonF polygon(const std::vector<Point2>& points) {
    QPolygonF out;
    out.reserve(static_cast<qsizetype>(points.size()));
    for (const Point2& p : points)
        out << QPointF(p.x, p.y);
    return out;
}

QPointF point(Point2 p) { return {p.x, p.y}; }

QColor colourOf(ProfileLabelKind kind) {
    switch (kind) {
    case ProfileLabelKind::Figure: return Qt::black;
    case ProfileLabelKind::Widest:
    case ProfileLabelKind::Mouth: return QColor(0, 0, 170);
    case ProfileLabelKind::Height: return QColor(0, 120, 0);
    case ProfileLabelKind::Hole: return QColor(200, 0, 0);
    }
    return Qt::black;
}

QPen penOf(ProfileStroke stroke) {
    switch (stroke) {
    case ProfileStroke::Meridian:
    case ProfileStroke::Mouth: return QPen(Qt::black, 1.6);
    case ProfileStroke::LoadLine: return QPen(QColor(150, 110, 40), 1);
    case ProfileStroke::Widest: return QPen(QColor(0, 0, 170), 1, Qt::DashLine);
    case ProfileStroke::Height: return QPen(QColor(0, 120, 0), 1);
    case ProfileStroke::Hole: return QPen(QColor(200, 0, 0), 2);
    }
    return QPen(Qt::black, 1);
}

// The profile of the solved envelope: both halves of the meridian, the
// mouth, the load lines to the load-line point, the widest diameter, the
// height from mouth to crown and the parachute hole, with their figures,
// where the core's layout puts them. The layout is in view pixels at the
// fit; a zoom moves the drawing and carries each feature's label with it,
// upright and at its size, while the figure list stays where it is, over the
// drawing. Returns the transform that fits the envelope to the view.
QTransform paintProfile(QPainter& p, const QRect& r, const EnvelopeOutline& o, const Calculation& calc,
                        DrawingUnit unit, const QTransform& zoom, std::vector<QRectF>& labels) {
    labels.clear();
    const ProfileLayout l = profileLayoutFor(p.font(), r, o, calc, unit);
    auto z = [&zoom](Point2 at) { return zoom.map(point(at)); };
    p.setRenderHint(QPainter::Antialiasing, true);
    for (const ProfileSegment& s : l.segments)
        if (s.stroke != ProfileStroke::Meridian) {
            p.setPen(penOf(s.stroke));
            p.drawLine(z(s.a), z(s.b));
        }
    p.setPen(penOf(ProfileStroke::Meridian));
    p.drawPolyline(zoom.map(polygon(l.right)));
    p.drawPolyline(zoom.map(polygon(l.left)));
    if (o.mouthRadius > 0) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(150, 110, 40));
        p.drawEllipse(z(l.loadPoint), l.dotRadius, l.dotRadius);
        p.setBrush(Qt::NoBrush);
    }
    const bool zoomed = !zoom.isIdentity();
    for (const ProfileText& t : l.texts) {
        const QRectF box(t.box.minX, t.box.minY, t.box.width(), t.box.height());
        if (t.kind == ProfileLabelKind::Figure) {
            if (zoomed)
                p.fillRect(box, Qt::white);
            p.setPen(colourOf(t.kind));
            p.drawText(point(t.baseline), q(t.text));
            labels.push_back(box);
            continue;
        }
        p.setPen(colourOf(t.kind));
        p.drawText(z(t.baseline), q(t.text));
        labels.push_back(box.translated(z(t.baseline) - point(t.baseline)));
    }
    return QTransform(l.scale, 0, 0, -l.scale, l.origin.x, l.origin.y);
}

// A run in progress, or one that did not complete: the attempts so far
// faintly, the last one boldly, and where the search stands or how it ended.
void paintLive(QPainter& p, const QRect& r, const LiveSearch& live, DrawingUnit unit) {
    const QFontMetricsF m(p.font());
    const std::vector<std::string> head = LiveSearchHeadlines(live, unit);
    for (std::size_t i = 0; i < head.size(); ++i)
        p.drawText(QPointF(r.left() + 8, r.top() + 8 + m.ascent() + static_cast<double>(i) * m.height()),
                   q(head[i]));

    const QRectF area = QRectF(r).adjusted(16, 16 + 2 * m.height(), -16, -16);
    const QTransform t = fitTransform(live.bounds(), area);
    p.setPen(QPen(QColor(190, 190, 190), 1));
    for (const std::vector<Point2>& trace : live.earlier()) {
        p.drawPolyline(meridianPolygon(trace, t, 1));
        p.drawPolyline(meridianPolygon(trace, t, -1));
    }
    p.setPen(QPen(QColor(200, 0, 0), 2));
    p.drawPolyline(meridianPolygon(live.current(), t, 1));
    p.drawPolyline(meridianPolygon(live.current(), t, -1));
    // The axis, and the mouth's level where every attempt starts.
    p.setPen(QPen(QColor(120, 120, 120), 1, Qt::DotLine));
    p.drawLine(t.map(QPointF(0, live.bounds().minY)), t.map(QPointF(0, live.bounds().maxY)));
    p.drawLine(t.map(QPointF(live.bounds().minX, 0)), t.map(QPointF(live.bounds().maxX, 0)));
}

} // namespace

PatternViewLayout layOutPatternView(const QRect& r, const GorePattern& pattern, DrawingUnit unit,
                                    const QFont& font, const QPaintDevice* device, const QTransform& zoom) {
    PatternViewLayout out;
    const QFontMetricsF m(font, device);
    out.options.labelHeight = 10;
    out.options.unit = unit;
    // Zoomed in, the numbers beyond the cut line soon leave the view: they
    // stand along the station lines as well, as on the full-size print.
    if (zoom.m11() > 2)
        out.options.repeatLabelEvery = 160;
    const QFontMetricsF numbers(labelFont(font, out.options), device);

    // Room beyond the cut lines for the station numbers: the gap and a line
    // of them above the top and below the bottom (the left of a right and a
    // left has its numbers there), half the widest at either end.
    double widest = 0;
    for (const PatternPiece& piece : pattern.pieces)
        for (const StationMark& mark : piece.stations)
            widest = std::max(
                widest, numbers.horizontalAdvance(q(StationNumberText(mark.distance * UnitsPerInch(unit)))));
    const double across = out.options.penWidth / 2 + labelGap(out.options) + numbers.height() + 2;
    const double ends = widest / 2 + 8;
    const double captionLines = 3;
    QRectF area = QRectF(r).adjusted(ends, 8 + captionLines * m.height() + across, -ends, -across);
    area.setSize(area.size().expandedTo(QSizeF(1, 1)));
    out.fit = fitTransform(pattern.bounds, area);
    // The numbers are set where the zoom puts the lines, at their own size.
    out.toDevice = out.fit * zoom;
    out.pattern = layOutPattern(pattern, out.toDevice, out.options, numbers);

    // The caption over the drawing, each line cut short with an ellipsis
    // where the view is too narrow for it. The design's name stands above
    // the view; this says what the drawing is and how it is numbered.
    const QString shape =
        QStringLiteral("%1, mouth at the left: %2 long, %3 seam allowance%4")
            .arg(q(PatternName(pattern)), q(LengthFigure(pattern.length, unit)),
                 q(LengthFigure(pattern.seamAllowance, unit)),
                 pattern.holeEdge ? QStringLiteral(", cut at the parachute hole") : QString());
    const QString stations =
        QStringLiteral("Stations numbered by their distance along the seam in %1, every %2")
            .arg(unit == DrawingUnit::Centimetres ? QStringLiteral("centimetres") : QStringLiteral("inches"),
                 q(LengthFigure(pattern.stationLength * out.pattern.step, unit)));
    const double width = std::max(0.0, r.width() - 16.0);
    const QString legend = QStringLiteral("Lines: ") + patternLegend();
    for (const QString& line : {shape, stations, legend}) {
        const QString shown = m.elidedText(line, Qt::ElideRight, width);
        const QRectF box(r.left() + 8, r.top() + 8 + static_cast<double>(out.caption.size()) * m.height(),
                         m.horizontalAdvance(shown), m.height());
        out.caption.push_back(shown);
        out.captionBoxes.push_back(box);
    }
    // Zoomed, the drawing passes under the caption, which stays on top on a
    // white ground: a number it would cover is left out.
    if (!zoom.isIdentity())
        for (PieceLayout& piece : out.pattern.pieces)
            std::erase_if(piece.labels, [&out](const PlacedLabel& label) {
                return std::any_of(out.captionBoxes.begin(), out.captionBoxes.end(),
                                   [&label](const QRectF& c) { return c.intersects(label.box); });
            });
    return out;
}

ProfileLayout profileLayoutFor(const QFont& font, const QRect& r, const EnvelopeOutline& o,
                               const Calculation& calc, DrawingUnit unit) {
    std::vector<std::string> figures;
    for (const SummaryRow& row : SummaryRows(calc.inputs, calc.summary))
        if (row.StandsIn(InProfile))
            figures.push_back(row.shortLabel + std::string(" ") + DrawingFigure(row, unit));
    ProfileLabelTexts labels;
    labels.widestName = "Widest diameter";
    labels.widest = LengthFigure(2 * o.widestRadius, unit);
    // The mouth and the hole, a few metres across, in metres in centimetres.
    labels.mouthName = "Mouth";
    if (o.mouthRadius > 0)
        labels.mouth = LongLengthFigure(2 * o.mouthRadius, unit);
    labels.heightName = "Height";
    labels.height = LengthFigure(o.crownHeight - o.mouthHeight, unit);
    labels.holeName = "Parachute hole";
    if (o.hasHole)
        labels.hole = LongLengthFigure(2 * o.holeRadius, unit);
    const QFontMetricsF m(font);
    ProfileFont measure;
    measure.width = [&m](const std::string& text) { return m.horizontalAdvance(q(text)); };
    measure.ascent = m.ascent();
    measure.descent = m.descent();
    measure.lineHeight = m.height();
    const Bounds view{double(r.left()), double(r.top()), double(r.left() + r.width()),
                      double(r.top() + r.height())};
    return LayOutProfile(o, view, figures, labels, measure);
}

ProfileView::ProfileView(QWidget* owner, const LiveSearch& live, const std::optional<Calculation>& design,
                         const EnvelopeOutline& outline)
    : ZoomView(owner), live_(live), design_(design), outline_(outline) {
    setObjectName(QStringLiteral("ProfileView"));
    setMinimumSize(240, 200);
    setAutoFillBackground(true);
    setPalette(QPalette(Qt::white));
}

std::optional<QTransform> ProfileView::paintView(QPainter& p, const QTransform& zoom) {
    labels_.clear();
    if (live_.active() || live_.kept()) {
        paintLive(p, rect(), live_, unit());
        return std::nullopt;
    }
    if (!design_) {
        paintNotice(p, rect(), QStringLiteral("Calculate a design to see its drawings here."));
        return std::nullopt;
    }
    return paintProfile(p, rect(), outline_, *design_, unit(), zoom, labels_);
}

QPainterPath ProfileView::outline() const {
    // Both halves of the meridian as one closed shape, and the load lines.
    QPolygonF shape = meridianPolygon(outline_.meridian, QTransform(), 1);
    const QPolygonF left = meridianPolygon(outline_.meridian, QTransform(), -1);
    for (auto point = left.crbegin(); point != left.crend(); ++point)
        shape << *point;
    QPainterPath path;
    path.addPolygon(shape);
    path.closeSubpath();
    path.addPolygon(QPolygonF({QPointF(-outline_.mouthRadius, outline_.mouthHeight), QPointF(0, 0),
                               QPointF(outline_.mouthRadius, outline_.mouthHeight)}));
    path.closeSubpath();
    return path;
}

// The figures stand at the top left and the height beside the envelope at
// the right; the load lines narrow to a point at the bottom.
std::array<Qt::Corner, 3> ProfileView::scaleBarCorners() const {
    return {Qt::BottomLeftCorner, Qt::BottomRightCorner, Qt::TopRightCorner};
}

QString ProfileView::readoutAt(QPointF drawing) const {
    const double height = drawing.y() - outline_.mouthHeight;
    QString text = height >= 0
                       ? QStringLiteral("Height above the mouth %1").arg(q(LengthFigure(height, unit())))
                       : QStringLiteral("Below the mouth %1").arg(q(LengthFigure(-height, unit())));
    text += QStringLiteral(", %1 from the axis").arg(q(LengthFigure(std::fabs(drawing.x()), unit())));
    if (const auto radius = EnvelopeRadiusAt(outline_, drawing.y()))
        text += QStringLiteral(": envelope radius at this height %1").arg(q(LengthFigure(*radius, unit())));
    return text;
}

PatternView::PatternView(QWidget* owner, const std::optional<Calculation>& design, const GorePattern& pattern)
    : ZoomView(owner), design_(design), pattern_(pattern) {
    setObjectName(QStringLiteral("PatternView"));
    setMinimumSize(240, 120);
    setAutoFillBackground(true);
    setPalette(QPalette(Qt::white));
}

std::optional<QTransform> PatternView::paintView(QPainter& p, const QTransform& zoom) {
    labels_.clear();
    if (!design_) {
        paintNotice(p, rect(), QStringLiteral("The half-gore pattern appears after a successful run."));
        return std::nullopt;
    }
    const PatternViewLayout layout = layOutPatternView(rect(), pattern_, unit(), font(), this, zoom);
    labels_ = layout.captionBoxes;
    for (const PieceLayout& piece : layout.pattern.pieces)
        for (const PlacedLabel& label : piece.labels)
            if (label.box.intersects(rect()))
                labels_.push_back(label.box);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    paintPatternLayout(p, layout.pattern, layout.options);
    p.restore();
    for (std::size_t i = 0; i < layout.caption.size(); ++i) {
        if (!zoom.isIdentity())
            p.fillRect(layout.captionBoxes[i], QColor(255, 255, 255, 220));
        p.drawText(layout.captionBoxes[i], Qt::AlignLeft | Qt::AlignVCenter, layout.caption[i]);
    }
    return layout.fit;
}

PatternViewLayout PatternView::currentLayout() const {
    return layOutPatternView(rect(), pattern_, unit(), font(), this, zoom().transform());
}

QPainterPath PatternView::outline() const {
    QPainterPath path;
    for (const PatternPiece& piece : pattern_.pieces) {
        path.addPolygon(meridianPolygon(piece.cutLine, QTransform(), 1));
        path.closeSubpath();
    }
    return path;
}

// The caption stands at the top left; the pattern narrows to the crown at
// the right, and its straight side runs along the bottom.
std::array<Qt::Corner, 3> PatternView::scaleBarCorners() const {
    return {Qt::BottomRightCorner, Qt::TopRightCorner, Qt::BottomLeftCorner};
}

QString PatternView::readoutAt(QPointF drawing) const {
    if (!design_)
        return QString();
    const GoreGeometry& g = design_->geometry;
    const auto at = ReadSeam(g, drawing.x());
    if (!at)
        return QString();
    // The stations by their distance along the seam, as their numbers read.
    auto station = [&](int row) {
        return QStringLiteral("the station at %1")
            .arg(q(LengthFigure(g.GoreTable[static_cast<std::size_t>(row)].S, unit())));
    };
    const QString last =
        pattern_.holeEdge ? QStringLiteral("the hole edge") : QStringLiteral("the crown point");
    const QString to = at->toRow == g.LastPatternRow ? last : station(at->toRow);
    return QStringLiteral("Along the seam %1, between %2 and %3: half gore width %4 (%5 between the "
                          "cut lines)")
        .arg(q(LengthFigure(drawing.x(), unit())), station(at->fromRow), to,
             q(LengthFigure(at->halfWidth, unit())),
             q(LengthFigure(at->halfWidth + 2 * pattern_.seamAllowance, unit())));
}
