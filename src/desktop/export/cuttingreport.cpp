#include "desktop/export/cuttingreport.h"

#include <QFileDevice>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/base/numberformat.h"
#include "core/base/units.h"
#include "core/drawing/drawingfigures.h"
#include "core/drawing/rollplandrawing.h"
#include "core/fabric/fabricunits.h"
#include "core/fabric/panelreport.h"
#include "desktop/export/drawingpaint.h"
#include "desktop/export/qtext.h"
#include "desktop/export/rollplanpaint.h"

namespace {

constexpr int R = 300; // device units an inch: text and lines, no 1:1 drawing
constexpr double PageWidth = 11, PageHeight = 8.5, Margin = 0.5;
constexpr double TextHeight = 0.12, LineHeight = 0.19; // in
constexpr double MaxRollOnPage = 1.5;                  // in

std::vector<QStringList> csvRows(const std::string& csv) {
    std::vector<QStringList> rows;
    for (const QString& line : q(csv).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        rows.push_back(line.split(QLatin1Char(',')));
    return rows;
}

// Writes lines down the pages, starting a new page when one is full.
class Pages {
public:
    Pages(QPdfWriter& writer, QPainter& painter) : writer_(writer), painter_(painter) {}

    double top() const { return Margin + 0.1; }
    double bottom() const { return PageHeight - Margin; }
    double y = Margin + 0.1; // in, the next line's top

    void font(double height, bool bold = false) {
        QFont f = exportFont();
        f.setPixelSize(std::max(1, static_cast<int>(std::lround(height * R))));
        f.setBold(bold);
        painter_.setFont(f);
    }
    void newPage() {
        writer_.newPage();
        y = top();
    }
    void room(double height) {
        if (y + height > bottom())
            newPage();
    }
    void line(const QString& text, double height = TextHeight, bool bold = false) {
        room(height * 1.6);
        font(height, bold);
        painter_.drawText(QPointF(Margin * R, (y + height) * R), text);
        y += height * 1.6;
    }
    // A table: the first row the heading, repeated on each page it runs to;
    // columns as wide as their widest cell, right-aligned like figures.
    void table(const std::vector<QStringList>& rows) {
        if (rows.empty())
            return;
        font(TextHeight);
        const QFontMetricsF metrics(painter_.font(), &writer_);
        std::vector<double> widths;
        for (const QStringList& row : rows)
            for (qsizetype c = 0; c < row.size(); ++c) {
                if (static_cast<std::size_t>(c) >= widths.size())
                    widths.push_back(0);
                widths[static_cast<std::size_t>(c)] = std::max(widths[static_cast<std::size_t>(c)],
                                                               metrics.horizontalAdvance(row[c]) / R + 0.15);
            }
        double total = 0;
        for (double w : widths)
            total += w;
        const double fit = std::min(1.0, (PageWidth - 2 * Margin) / total);
        auto draw = [&](const QStringList& row, bool bold) {
            font(TextHeight * fit, bold);
            double x = Margin;
            for (qsizetype c = 0; c < row.size(); ++c) {
                const double w = widths[static_cast<std::size_t>(c)] * fit;
                painter_.drawText(QRectF(x * R, y * R, (w - 0.1 * fit) * R, LineHeight * R),
                                  Qt::AlignRight | Qt::AlignVCenter, row[c]);
                x += w;
            }
            y += LineHeight;
        };
        room(2 * LineHeight);
        draw(rows[0], true);
        for (std::size_t i = 1; i < rows.size(); ++i) {
            if (y + LineHeight > bottom()) {
                newPage();
                draw(rows[0], true);
            }
            draw(rows[i], false);
        }
        y += LineHeight / 2;
    }

private:
    QPdfWriter& writer_;
    QPainter& painter_;
};

QString lengthText(double inches, DrawingUnit unit) { return q(LengthFigure(inches, unit)); }

QString fabricText(double inches, DrawingUnit unit) { return q(FabricLengthFigure(inches, unit)); }

QString settingsLine(const PanelSettings& s, DrawingUnit unit) {
    QString mode;
    switch (s.mode) {
    case BoundaryMode::Fill: mode = QStringLiteral("panels fill the roll"); break;
    case BoundaryMode::Count: mode = QStringLiteral("%1 equal panels").arg(s.count); break;
    case BoundaryMode::At: mode = QStringLiteral("boundaries given"); break;
    }
    return QStringLiteral("Roll %1 wide, %2 long; panel seams %3; %4; %5")
        .arg(lengthText(s.rollWidth, unit), fabricText(s.rollLength, unit), lengthText(s.panelSeam, unit),
             mode,
             s.span == PanelSpan::Gore ? QStringLiteral("whole-gore pieces")
                                       : QStringLiteral("half-gore pieces, rights and lefts"));
}

} // namespace

int CuttingReportScale(double rollWidthInches) {
    for (int n : {5, 10, 20, 25, 50, 100, 200, 500, 1000})
        if (rollWidthInches / n <= MaxRollOnPage)
            return n;
    return 1000;
}

bool writeCuttingReport(QIODevice& out, const Calculation& calc, const PanelPlan& panels,
                        const RollPlan& rolls, const PanelSettings& settings, DrawingUnit unit,
                        QString* error) {
    auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    if (!out.isOpen() || !out.isWritable())
        return fail(QStringLiteral("The file is not open for writing."));

    QPdfWriter writer(&out);
    writer.setResolution(R);
    writer.setCreator(QStringLiteral("Gorecraft"));
    writer.setTitle(QStringLiteral("Cutting report"));
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape, QMarginsF()));
    QPainter painter;
    if (!painter.begin(&writer))
        return fail(QStringLiteral("The PDF could not be started."));
    painter.setRenderHint(QPainter::Antialiasing);
    Pages pages(writer, painter);

    // The summary: what was planned, and what it takes.
    pages.line(QStringLiteral("Gorecraft cutting report"), 0.22, true);
    pages.line(q(DesignLine(calc.inputs, unit)));
    pages.line(settingsLine(settings, unit));
    pages.y += LineHeight / 2;
    pages.line(QStringLiteral("Totals"), 0.15, true);
    for (const std::string& line : PanelTotalsLines(panels, rolls, settings, unit, TotalsReader::Window))
        pages.line(q(line));
    pages.y += LineHeight / 2;
    pages.line(QStringLiteral("Pieces, from the mouth up"), 0.15, true);
    pages.table(csvRows(PanelsCsv(panels, unit)));

    pages.newPage();
    pages.line(QStringLiteral("Corner tables"), 0.15, true);
    std::vector<QStringList> corners;
    for (const std::vector<std::string>& row : CornerTable(panels, unit)) {
        QStringList cells;
        for (const std::string& cell : row)
            cells << q(cell);
        corners.push_back(cells);
    }
    pages.table(corners);

    // The roll plan in stretches, each a page's width long at the scale.
    const int scale = CuttingReportScale(settings.rollWidth);
    const double stretchLength = (PageWidth - 2 * Margin) * scale;
    const double stripHeight = settings.rollWidth / scale;
    const std::vector<PlacedPiece> placed = PlacedPieces(panels, rolls);
    const QString heading =
        QStringLiteral("Roll plan, scale 1:%1 (the roll's width runs up the page, its length across)")
            .arg(scale);
    pages.newPage();
    pages.line(heading, 0.15, true);
    for (std::size_t r = 0; r < rolls.rollUsed.size(); ++r) {
        const double used = rolls.rollUsed[r];
        for (double from = 0; from < used; from += stretchLength) {
            const double to = from + stretchLength;
            if (pages.y + 1.6 * TextHeight + stripHeight + 0.1 > pages.bottom()) {
                pages.newPage();
                pages.line(heading, 0.15, true);
            }
            pages.line(QStringLiteral("Roll %1, from %2 to %3 of %4 used")
                           .arg(r + 1)
                           .arg(fabricText(from, unit), fabricText(std::min(to, used), unit),
                                fabricText(used, unit)));
            const QRectF target(Margin * R, pages.y * R, (PageWidth - 2 * Margin) * R, stripHeight * R);
            paintRollStretch(painter, placed, {static_cast<int>(r), from, to, settings.rollWidth, used},
                             target, 0.09 * R);
            pages.y += stripHeight + 0.15;
        }
    }
    if (!rolls.tooTall.empty() || !rolls.tooLong.empty())
        pages.line(QStringLiteral("Some panels fit no roll and are not placed: see the totals."));
    painter.end();

    if (auto* file = qobject_cast<QFileDevice*>(&out); file && file->error() != QFileDevice::NoError)
        return fail(file->errorString());
    return true;
}
