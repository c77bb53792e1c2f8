#pragma once

#include <QString>

#include "core/drawing/patternpieces.h"

class QIODevice;

// The title the program's SVGs carry: "Gorecraft half-gore pattern", or
// "Gorecraft right and left panels".
inline QString SvgTitle(const GorePattern& pattern) {
    QString name = QString::fromStdString(PatternName(pattern));
    name[0] = name[0].toLower();
    return QStringLiteral("Gorecraft ") + name;
}

// The pattern at full size as an SVG on an open, writable device: a half-inch
// margin all round, the user unit a thousandth of an inch, the station
// numbers in the unit. False when the drawing cannot be started (the reason
// in error) or finished.
bool writeSvg(QIODevice& device, const GorePattern& pattern, DrawingUnit unit, const QString& title,
              QString* error);
