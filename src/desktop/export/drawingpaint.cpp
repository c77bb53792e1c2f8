#include "desktop/export/drawingpaint.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "core/drawing/polylineclip.h"
#include "core/drawing/stationnumbers.h"

QPolygonF mappedPolygon(const std::vector<Point2>& points, const QTransform& toDevice) {
    QPolygonF out;
    out.reserve(static_cast<qsizetype>(points.size()));
    for (const Point2& p : points)
        out << toDevice.map(QPointF(p.x, p.y));
    return out;
}

namespace {

// A sewing or cut line, or only its runs that meet the drawn area. A dashed
// run starts its dashes where the whole line would have them there.
void drawLine(QPainter& painter, const std::vector<Point2>& line, bool closed, const QTransform& toDevice,
              const PatternPaintOptions& options) {
    if (!options.drawnArea) {
        if (closed)
            painter.drawPolygon(mappedPolygon(line, toDevice));
        else
            painter.drawPolyline(mappedPolygon(line, toDevice));
        return;
    }
    const ClippedLine clipped = ClipLine(line, *options.drawnArea, closed);
    if (clipped.whole) {
        painter.drawPolygon(mappedPolygon(line, toDevice));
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
        painter.drawPolyline(mappedPolygon(run.points, toDevice));
    }
    painter.setPen(pen);
}

QPointF map(const QTransform& t, Point2 p) { return t.map(QPointF(p.x, p.y)); }

// The device axis a direction runs along: the drawings turn by quarter turns
// at most, so every direction of the pattern is one of the device's axes.
int axisOf(QPointF d) { return std::fabs(d.x()) >= std::fabs(d.y()) ? 0 : 1; }

double along(QPointF p, int axis) { return axis == 0 ? p.x() : p.y(); }

QPointF unit(QPointF d) {
    const double length = std::hypot(d.x(), d.y());
    return length > 0 ? d / length : QPointF(0, 1);
}

// Every segment drawn, for the numbers to keep clear of.
std::vector<QLineF> segments(const std::vector<PieceLayout>& pieces) {
    std::vector<QLineF> out;
    auto add = [&out](const QPolygonF& line, bool closed) {
        for (qsizetype i = 1; i < line.size(); ++i)
            out.emplace_back(line[i - 1], line[i]);
        if (closed && line.size() > 2)
            out.emplace_back(line.back(), line.front());
    };
    for (const PieceLayout& piece : pieces) {
        out.insert(out.end(), piece.stationLines.begin(), piece.stationLines.end());
        add(piece.centreLine, false);
        add(piece.sewingEdge, false);
        add(piece.cutLine, true);
    }
    return out;
}

// How far beyond `from`, along the axis direction `away` (device axis and
// sign), a box of the size must stand, centred across on `from`, to keep
// `clearance` from every segment: a start just clear of `from` itself,
// then past each segment the box would still meet. The distance only grows,
// so every segment moves it once at most.
double clearDistance(QPointF from, int axis, double sign, QSizeF size, double clearance,
                     const std::vector<QLineF>& lines) {
    const int across = 1 - axis;
    const double depth = axis == 0 ? size.width() : size.height();
    const double breadth = axis == 0 ? size.height() : size.width();
    const double centre = along(from, across);
    const double lo = centre - breadth / 2 - clearance, hi = centre + breadth / 2 + clearance;
    double t = clearance + depth / 2;
    for (bool moved = true; moved;) {
        moved = false;
        for (const QLineF& s : lines) {
            const double p1 = along(s.p1(), across), p2 = along(s.p2(), across);
            if (std::max(p1, p2) < lo || std::min(p1, p2) > hi)
                continue;
            // The part of the segment within the box's breadth, as distances
            // beyond `from`.
            const double q1 = sign * (along(s.p1(), axis) - along(from, axis));
            const double q2 = sign * (along(s.p2(), axis) - along(from, axis));
            double qa = q1, qb = q2;
            if (p1 != p2) {
                const double ta = (std::clamp(lo, std::min(p1, p2), std::max(p1, p2)) - p1) / (p2 - p1);
                const double tb = (std::clamp(hi, std::min(p1, p2), std::max(p1, p2)) - p1) / (p2 - p1);
                qa = q1 + (q2 - q1) * ta;
                qb = q1 + (q2 - q1) * tb;
            }
            const double nearest = std::min(qa, qb), farthest = std::max(qa, qb);
            const double clear = farthest + clearance + depth / 2;
            // Strictly further only: the sum may round back onto the test.
            if (clear > t && nearest - clearance < t + depth / 2) {
                t = clear;
                moved = true;
            }
        }
    }
    return t;
}

QRectF boxAt(QPointF centre, QSizeF size) {
    return {centre.x() - size.width() / 2, centre.y() - size.height() / 2, size.width(), size.height()};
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

QFont labelFont(const QFont& base, const PatternPaintOptions& options) {
    QFont font = base;
    if (options.labelHeight > 0)
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(options.labelHeight))));
    return font;
}

PatternLayout layOutPattern(const GorePattern& pattern, const QTransform& toDevice,
                            const PatternPaintOptions& options, const QFontMetricsF& metrics) {
    PatternLayout out;
    int stations = 0;
    for (const PatternPiece& piece : pattern.pieces) {
        PieceLayout p;
        for (const StationMark& m : piece.stations)
            p.stationLines.emplace_back(map(toDevice, m.from), map(toDevice, m.to));
        p.centreLine = mappedPolygon(piece.centreLine, toDevice);
        p.sewingEdge = mappedPolygon(piece.sewingEdge, toDevice);
        p.cutLine = mappedPolygon(piece.cutLine, toDevice);
        for (const auto& [from, to] : piece.marks)
            p.marks.emplace_back(map(toDevice, from), map(toDevice, to));
        out.pieces.push_back(std::move(p));
        stations = std::max(stations, static_cast<int>(piece.stations.size()));
    }
    if (!(options.labelHeight > 0))
        return out;

    const double perInch = UnitsPerInch(options.unit);
    auto text = [perInch](const StationMark& m) {
        return QString::fromStdString(StationNumberText(m.distance * perInch));
    };
    const double lineHeight = metrics.height();
    const double clearance = options.penWidth / 2 + labelGap(options);

    // Neighbouring numbers stand side by side along the seam: the widest
    // sets the step, with a clearance on either side so that a number beside
    // its line also stays short of the next numbered line.
    double widest = 0;
    for (const PatternPiece& piece : pattern.pieces)
        for (const StationMark& m : piece.stations)
            if (!m.end)
                widest = std::max(widest, metrics.horizontalAdvance(text(m)));
    const QPointF seam = toDevice.map(QPointF(pattern.stationLength, 0)) - toDevice.map(QPointF(0, 0));
    const int seamAxis = axisOf(seam);
    const double extent = (seamAxis == 0 ? widest : lineHeight) + 2 * clearance;
    out.step = StationNumberStep(std::fabs(along(seam, seamAxis)), extent, stations);

    const std::vector<QLineF> lines = segments(out.pieces);
    const double seamAllowance =
        std::hypot(toDevice.m21(), toDevice.m22()) * pattern.seamAllowance; // device units across
    for (std::size_t i = 0; i < pattern.pieces.size(); ++i) {
        const PatternPiece& piece = pattern.pieces[i];
        PieceLayout& laid = out.pieces[i];
        for (const StationMark& m : piece.stations) {
            if (!StationNumbered(m, out.step))
                continue;
            const QString label = text(m);
            const QSizeF size(metrics.horizontalAdvance(label), lineHeight);
            const QPointF a = map(toDevice, m.from), b = map(toDevice, m.to);

            if (options.repeatLabelEvery > 0) {
                // Beside the line, on the side the pattern's x grows to, and
                // short of the sewing lines at either end: the last by the
                // number's width again, for an edge that slopes across it.
                const QLineF line(a, b);
                const QPointF dir = unit(b - a);
                const QPointF side = unit(toDevice.map(QPointF(m.from.x + 1, m.from.y)) - a);
                const int sideAxis = axisOf(side);
                const double sideDepth = sideAxis == 0 ? size.width() : size.height();
                const double lineDepth = sideAxis == 0 ? size.height() : size.width();
                const QPointF off = side * (sideDepth / 2 + clearance);
                const double reach = lineDepth / 2 + clearance + seamAllowance + sideDepth + clearance;
                for (double s = options.repeatLabelEvery / 2; s + reach <= line.length();
                     s += options.repeatLabelEvery)
                    laid.labels.push_back({boxAt(a + dir * s + off, size), label});
            }

            // Beyond the outer cut line, away from the centre line: along the
            // mark, or across the pattern where the mark has no length (a
            // mouth of width 0).
            const double outward = m.to.y >= m.from.y ? 1 : -1;
            const QPointF away = toDevice.map(QPointF(m.to.x, m.to.y + outward)) - b;
            const int axis = axisOf(away);
            const double sign = along(away, axis) >= 0 ? 1 : -1;
            const double t = clearDistance(b, axis, sign, size, clearance, lines);
            const QPointF centre = axis == 0 ? b + QPointF(sign * t, 0) : b + QPointF(0, sign * t);
            laid.labels.push_back({boxAt(centre, size), label});
        }
    }
    return out;
}

PatternNumbers::PatternNumbers(const GorePattern& pattern, const QTransform& toDevice,
                               const PatternPaintOptions& options, const QFontMetricsF& metrics)
    : origin_(toDevice.map(QPointF(0, 0))) {
    PatternLayout layout = layOutPattern(pattern, toDevice, options, metrics);
    step_ = layout.step;
    for (PieceLayout& piece : layout.pieces)
        for (PlacedLabel& label : piece.labels) {
            widest_ = std::max(widest_, label.box.width());
            labels_.push_back(std::move(label));
        }
    std::stable_sort(labels_.begin(), labels_.end(),
                     [](const PlacedLabel& a, const PlacedLabel& b) { return a.box.left() < b.box.left(); });
}

std::vector<PlacedLabel> PatternNumbers::meeting(const QTransform& toDevice, const QRectF& shown) const {
    const QPointF shift = toDevice.map(QPointF(0, 0)) - origin_;
    const QRectF area = shown.translated(-shift);
    // Only the boxes whose left edge lies within the widest box of the area.
    auto from = std::lower_bound(labels_.begin(), labels_.end(), area.left() - widest_,
                                 [](const PlacedLabel& l, double x) { return l.box.left() < x; });
    std::vector<PlacedLabel> out;
    for (auto it = from; it != labels_.end() && it->box.left() <= area.right(); ++it)
        if (it->box.intersects(area))
            out.push_back({it->box.translated(shift), it->text});
    return out;
}

void paintPattern(QPainter& painter, const GorePattern& pattern, const QTransform& toDevice,
                  const PatternPaintOptions& options) {
    const QFont font = labelFont(painter.font(), options);
    const QFontMetricsF metrics(font, painter.device());
    if (!options.drawnArea) {
        paintPatternLayout(painter, layOutPattern(pattern, toDevice, options, metrics), options);
        return;
    }
    std::vector<PlacedLabel> labels;
    for (PieceLayout& piece : layOutPattern(pattern, toDevice, options, metrics).pieces)
        labels.insert(labels.end(), piece.labels.begin(), piece.labels.end());
    paintPattern(painter, pattern, toDevice, options, labels);
}

namespace {

// The pens below, as patternLegend names them.
QPen stationPen(const PatternPaintOptions& options) {
    return QPen(options.stationColor, options.penWidth * 0.5);
}
QPen sewingPen(const PatternPaintOptions& options) {
    return QPen(options.sewingColor, options.penWidth, Qt::DashLine);
}
QPen cutPen(const PatternPaintOptions& options) { return QPen(options.cutColor, options.penWidth); }

} // namespace

QString patternLegend() {
    return QStringLiteral("solid black: cut line, dashed blue: sewing line, thin grey: station line");
}

namespace {

// Lines and numbers alike are drawn in device coordinates, so text stays
// upright whatever the drawing's turn; the caller restores the painter.
void startPatternPaint(QPainter& painter, const PatternPaintOptions& options) {
    painter.save();
    painter.setTransform(QTransform());
    painter.setBrush(Qt::NoBrush);
    painter.setFont(labelFont(painter.font(), options));
}

void paintLabels(QPainter& painter, const std::vector<PlacedLabel>& labels,
                 const PatternPaintOptions& options, const std::optional<QRectF>& shown) {
    painter.setPen(stationPen(options));
    for (const PlacedLabel& label : labels)
        if ((!shown || shown->intersects(label.box)) &&
            (!options.keepClear || !options.keepClear->intersects(label.box)))
            painter.drawText(label.box, Qt::AlignCenter, label.text);
}

} // namespace

void paintPattern(QPainter& painter, const GorePattern& pattern, const QTransform& toDevice,
                  const PatternPaintOptions& options, const std::vector<PlacedLabel>& labels) {
    startPatternPaint(painter, options);
    for (const PatternPiece& piece : pattern.pieces) {
        painter.setPen(stationPen(options));
        if (options.keepClear) {
            // Everything but the rectangle kept clear, within the clip
            // already set.
            painter.save();
            QPainterPath outside;
            outside.setFillRule(Qt::OddEvenFill);
            const QRectF around =
                painter.hasClipping() ? painter.clipBoundingRect() : QRectF(painter.window());
            outside.addRect(around.united(*options.keepClear).adjusted(-1, -1, 1, 1));
            outside.addRect(*options.keepClear);
            painter.setClipPath(outside, Qt::IntersectClip);
        }
        for (const StationMark& m : piece.stations)
            if (!options.drawnArea || SegmentMeets(m.from, m.to, *options.drawnArea))
                painter.drawLine(map(toDevice, m.from), map(toDevice, m.to));
        if (options.keepClear)
            painter.restore();

        painter.setPen(sewingPen(options));
        drawLine(painter, piece.centreLine, false, toDevice, options);
        drawLine(painter, piece.sewingEdge, false, toDevice, options);

        painter.setPen(cutPen(options));
        drawLine(painter, piece.cutLine, true, toDevice, options);
        // The match marks are cut too: notches into the cut line.
        for (const auto& [from, to] : piece.marks)
            if (!options.drawnArea || SegmentMeets(from, to, *options.drawnArea))
                painter.drawLine(map(toDevice, from), map(toDevice, to));
    }
    // What may show, in device units; a number is drawn if its box meets it.
    std::optional<QRectF> shown;
    if (options.drawnArea)
        shown = toDevice.mapRect(QRectF(options.drawnArea->minX, options.drawnArea->minY,
                                        options.drawnArea->width(), options.drawnArea->height()));
    paintLabels(painter, labels, options, shown);
    painter.restore();
}

void paintPatternLayout(QPainter& painter, const PatternLayout& layout, const PatternPaintOptions& options) {
    startPatternPaint(painter, options);
    for (const PieceLayout& piece : layout.pieces) {
        painter.setPen(stationPen(options));
        for (const QLineF& line : piece.stationLines)
            painter.drawLine(line);

        painter.setPen(sewingPen(options));
        painter.drawPolyline(piece.centreLine);
        painter.drawPolyline(piece.sewingEdge);

        painter.setPen(cutPen(options));
        painter.drawPolygon(piece.cutLine);
        for (const QLineF& line : piece.marks)
            painter.drawLine(line);
    }
    // The numbers over all the lines, as the print's pages set them.
    for (const PieceLayout& piece : layout.pieces)
        paintLabels(painter, piece.labels, options, std::nullopt);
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
