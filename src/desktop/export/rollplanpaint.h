#pragma once

#include <QRectF>
#include <QString>
#include <vector>

#include "core/drawing/rollplandrawing.h"

class QPainter;

// A stretch of one roll drawn into a device rectangle: the roll from `from`
// to `to` inches along it (left to right) and its whole width (the near edge
// at the bottom), the pieces that lie on it clipped at the stretch's ends,
// each with its cut line, its sewing line, its station marks and, where its
// middle lies in the stretch, its label. Used by the panels window and the
// cutting report alike, so both show the plan as the DXF holds it.
struct RollStretch {
    int roll = 0;
    double from = 0, to = 0; // in along the roll
    double rollWidth = 0;    // in
    double used = 0;         // in: the roll's length up to its last piece, drawn as its end
};

void paintRollStretch(QPainter& painter, const std::vector<PlacedPiece>& pieces, const RollStretch& stretch,
                      const QRectF& target, double labelHeight);

// The lines as paintRollStretch draws them, in words for a legend.
QString rollPlanLegend();
