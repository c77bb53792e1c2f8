#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "core/design/calculation.h"
#include "core/drawing/patternpieces.h"
#include "core/fabric/panels.h"
#include "core/fabric/rollplan.h"

class QIODevice;

// The scale the cutting report draws the roll plan at, as 1:N: the smallest
// of a few round ratios at which the roll's width takes at most an inch and
// a half of the page.
int CuttingReportScale(double rollWidthInches);

// The width of a text in the report's type, in.
using ReportTextWidth = std::function<double(const QString& text)>;

// A table as the cutting report sets it within a page's width, in: each
// column as wide as its widest figure or as its heading (in bold) wrapped
// at blanks needs, the heading lines as few as the page allows; shrunk to
// the page only when no wrapping fits it. Side by side, as many copies of
// the columns as the width holds, the rows running down one and on into
// the next.
struct ReportTableLayout {
    std::vector<double> widths;        // in, each column, its padding to the next included
    double padding = 0;                // in, of each width: the room left after the column's text
    std::vector<QStringList> headings; // each column's heading, line by line
    int headingLines = 1;
    double tableWidth = 0; // in, the columns together
    double scale = 1;      // the type and the widths, below 1 only where the table is wider than the page
    int blocks = 1;        // copies of the columns side by side
};
ReportTableLayout layOutReportTable(const std::vector<QStringList>& rows, const ReportTextWidth& textWidth,
                                    const ReportTextWidth& headingWidth, double pageWidth, bool sideBySide);

// The cutting report as a PDF of US Letter pages, landscape: a summary page
// with the design, the panel settings and the totals, the piece table and
// the corner tables (the panel and corner CSVs laid out as tables, so the
// report and the files agree to the digit; the pieces' headings in words,
// the corner tables side by side), the cut list as the panels window shows
// it, the lines named, then the roll plan drawn at
// CuttingReportScale in stretches across as many pages as it needs, every
// page naming the scale. False, with the reason in error, when the device
// cannot take the document.
bool writeCuttingReport(QIODevice& out, const Calculation& calc, const PanelPlan& panels,
                        const RollPlan& rolls, const PanelSettings& settings, DrawingUnit unit,
                        QString* error);
