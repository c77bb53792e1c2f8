#pragma once

#include <QColor>
#include <QLineF>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <QTransform>
#include <optional>
#include <vector>

#include "core/drawing/patternpieces.h"

class QFont;
class QFontMetricsF;
class QPainter;

// The face every export draws in, set by the export itself: the PDF and the
// SVG come out the same whichever program writes them, whatever the
// application's font. The size is set where a text is drawn.
QFont exportFont();

// A line of pattern or plan points on the device, point by point.
QPolygonF mappedPolygon(const std::vector<Point2>& points, const QTransform& toDevice);

// How a pattern is drawn on a device: the window's view, the SVG, the pages
// of the full-size print. Sizes are in device units.
struct PatternPaintOptions {
    double penWidth = 1;     // cut and sewing lines
    double labelHeight = 10; // station numbers, 0 for none
    // The station numbers are distances along the seam in this unit.
    DrawingUnit unit = DrawingUnit::Inches;
    // Numbers again along every numbered station line at this spacing, 0
    // for none: a page of the full-size print that shows the middle of a
    // panel shows neither end of its station lines.
    double repeatLabelEvery = 0;
    QColor cutColor = Qt::black;
    QColor sewingColor = QColor(0, 0, 200);
    QColor stationColor = QColor(120, 120, 120);
    // Pattern inches: only the lines and marks that meet it are drawn, the
    // rest could not show (a page of the full-size print). None: everything.
    std::optional<Bounds> drawnArea;
    // Device units: no station line or number is drawn inside it (a tile
    // page's header). None: nothing kept clear.
    std::optional<QRectF> keepClear;
};

// The lines as paintPattern draws them, in words for a legend: "solid
// black: cut line, dashed blue: sewing line, thin grey: station line".
QString patternLegend();

// A station number where the drawing sets it, in device coordinates.
struct PlacedLabel {
    QRectF box; // the text's advance by the font's line height, upright
    QString text;
};

// One piece as its drawing sets it on the device.
struct PieceLayout {
    std::vector<QLineF> stationLines;
    QPolygonF centreLine, sewingEdge;
    QPolygonF cutLine;         // closed: the first point is not repeated
    std::vector<QLineF> marks; // the match marks, notches into the cut line
    std::vector<PlacedLabel> labels;
};

// Everything a pattern drawing puts on its device, worked out before any of
// it is painted, so the numbers' places can be held against the lines.
struct PatternLayout {
    int step = 1; // every step-th station carries its number
    std::vector<PieceLayout> pieces;
};

// The station numbers and lines of a pattern on a device. Each number stands
// just beyond the outer cut line, centred on its station, pushed further out
// where a line within its width comes nearer; and beside its line again at
// every repeat. The step is the smallest at which neighbouring numbers keep
// the gap between them. toDevice maps inches (x along the seam, y across)
// to device coordinates, turning by quarter turns at most; text stays
// upright whatever it does. metrics are those of the numbers' font on the
// device.
PatternLayout layOutPattern(const GorePattern& pattern, const QTransform& toDevice,
                            const PatternPaintOptions& options, const QFontMetricsF& metrics);

// The least room, device units, between a station number and a line or
// another number.
inline double labelGap(const PatternPaintOptions& options) { return options.labelHeight * 0.3; }

// The station numbers of a drawing painted many times at one scale and turn,
// shifted each time: the pages of the full-size print. They are laid out
// once for the whole pattern, as layOutPattern sets them, and each page
// takes those that fall on it; laying them out again for every page would
// cost each page what the whole pattern costs.
class PatternNumbers {
public:
    PatternNumbers(const GorePattern& pattern, const QTransform& toDevice, const PatternPaintOptions& options,
                   const QFontMetricsF& metrics);
    int step() const { return step_; }
    // The numbers under toDevice, which differs from the one they were laid
    // out for by a shift only, whose boxes meet shown (device units).
    std::vector<PlacedLabel> meeting(const QTransform& toDevice, const QRectF& shown) const;

private:
    int step_ = 1;
    QPointF origin_;                  // where the pattern's origin stood
    std::vector<PlacedLabel> labels_; // by the left edge of their boxes
    double widest_ = 0;
};

// Draws every piece of the pattern as layOutPattern sets it: cut line,
// sewing lines, station marks and their numbers.
void paintPattern(QPainter& painter, const GorePattern& pattern, const QTransform& toDevice,
                  const PatternPaintOptions& options);

// Draws the pattern's lines and marks (those meeting the options' drawn area)
// and the numbers given, laid out already for toDevice.
void paintPattern(QPainter& painter, const GorePattern& pattern, const QTransform& toDevice,
                  const PatternPaintOptions& options, const std::vector<PlacedLabel>& labels);

// Draws a layout already worked out, on the device it was worked out for.
void paintPatternLayout(QPainter& painter, const PatternLayout& layout, const PatternPaintOptions& options);

// The font of the station numbers: the painter's face at the options' height.
QFont labelFont(const QFont& base, const PatternPaintOptions& options);

// The transform that fits bounds into a device rectangle at one scale for
// both axes, centred, with the pattern's y axis pointing up on the device.
QTransform fitTransform(const Bounds& bounds, const QRectF& target);
