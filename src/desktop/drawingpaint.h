#pragma once

#include <QColor>
#include <QTransform>
#include <optional>

#include "core/drawing/patternpieces.h"

class QFont;
class QPainter;

// The face every export draws in, set by the export itself: the PDF and the
// SVG come out the same whichever program writes them, whatever the
// application's font. The size is set where a text is drawn.
QFont exportFont();

// How a pattern is drawn on a device: the window's view, the SVG, the pages
// of the full-size print. Sizes are in device units.
struct PatternPaintOptions {
    double penWidth = 1;     // cut and sewing lines
    double labelHeight = 10; // station numbers, 0 for none
    double minLabelGap = 24; // numbers closer together than this are thinned out
    // Numbers again along every station line at this spacing, 0 for none: a
    // page of the full-size print that shows the middle of a panel shows
    // neither end of its station lines.
    double repeatLabelEvery = 0;
    QColor cutColor = Qt::black;
    QColor sewingColor = QColor(0, 0, 200);
    QColor stationColor = QColor(120, 120, 120);
    // Pattern inches: only the lines and numbers that meet it are drawn, the
    // rest could not show (a page of the full-size print). None: everything.
    std::optional<Bounds> drawnArea;
};

// Draws every piece of the pattern: cut line, sewing lines, station marks and
// their numbers. toDevice maps inches (x along the seam, y across) to device
// coordinates; text stays upright whatever it does.
void paintPattern(QPainter& painter, const GorePattern& pattern, const QTransform& toDevice,
                  const PatternPaintOptions& options);

// The transform that fits bounds into a device rectangle at one scale for
// both axes, centred, with the pattern's y axis pointing up on the device.
QTransform fitTransform(const Bounds& bounds, const QRectF& target);
