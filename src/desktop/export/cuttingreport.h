#pragma once

#include <QString>

#include "core/design/calculation.h"
#include "core/drawing/patternpieces.h"
#include "core/fabric/panels.h"
#include "core/fabric/rollplan.h"

class QIODevice;

// The scale the cutting report draws the roll plan at, as 1:N: the smallest
// of a few round ratios at which the roll's width takes at most an inch and
// a half of the page.
int CuttingReportScale(double rollWidthInches);

// The cutting report as a PDF of US Letter pages, landscape: a summary page
// with the design, the panel settings and the totals, the piece table and
// the corner tables (the panel and corner CSVs laid out as tables, so the
// report and the files agree to the digit), the cut list as the panels
// window shows it, then the roll plan drawn at
// CuttingReportScale in stretches across as many pages as it needs, every
// page naming the scale. False, with the reason in error, when the device
// cannot take the document.
bool writeCuttingReport(QIODevice& out, const Calculation& calc, const PanelPlan& panels,
                        const RollPlan& rolls, const PanelSettings& settings, DrawingUnit unit,
                        QString* error);
