#pragma once

#include <QString>

#include "core/drawing/patternpieces.h"

class QIODevice;

// The title the program's SVGs carry.
inline constexpr const char* SvgTitle = "Gorecraft half-gore pattern";

// The pattern at full size as an SVG on an open, writable device: a half-inch
// margin all round, the user unit a thousandth of an inch. False when the
// drawing cannot be started (the reason in error) or finished.
bool writeSvg(QIODevice& device, const GorePattern& pattern, const QString& title, QString* error);
