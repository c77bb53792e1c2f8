/*
 * Sets a cutting plan out as a landscape Letter PDF: a summary with totals and the piece table,
 * then the corner tables, the cut list and the roll plan drawn to scale. writeCuttingReport gets
 * its rows as text from the core and passes them to Pages, whose cursor y, in inches down the
 * page, is moved on by text, tables and roll strips alike. Pages::table leaves column widths,
 * heading wraps, shrinking and side-by-side blocks to layOutReportTable, which measures only
 * through the functions it is given and so needs no painter. Positions are kept in inches and
 * multiplied by R where they reach the painter.
 */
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
// Every mark stays at least Margin inside the paper's edges.
constexpr double PageWidth = 11, PageHeight = 8.5, Margin = 0.5;
constexpr double TextHeight = 0.12, LineHeight = 0.19; // in
// The tallest a roll's width may be drawn; CuttingReportScale picks its scale to stay within it.
constexpr double MaxRollOnPage = 1.5;                  // in
constexpr double CellPad = 0.15;                       // in, between a column and the next
constexpr double BlockGap = 0.35;                      // in, between tables side by side
// The most lines layOutReportTable tries for a heading. A heading with fewer words than this
// simply uses fewer lines.
constexpr int MaxHeadingLines = 4;

// Splits at every comma with no regard to quotes, so it suits only CSV whose cells hold no commas.
// Empty lines are dropped, empty cells kept, so the columns stay in step.
std::vector<QStringList> csvRows(const std::string& csv) {
    std::vector<QStringList> rows;
    for (const QString& line : q(csv).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        rows.push_back(line.split(QLatin1Char(',')));
    return rows;
}

// The piece table's headings in words, for the panel CSV's columns; a
// column it does not know keeps its CSV name.
QString pieceHeading(const QString& column) {
    static const std::pair<const char*, const char*> words[] = {
        {"panel", "Panel"},
        {"count", "Pieces"},
        {"s_bottom_in", "Bottom along seam (in)"},
        {"s_top_in", "Top along seam (in)"},
        {"sew_half_width_bottom_in", "Sewn half width at bottom (in)"},
        {"sew_half_width_top_in", "Sewn half width at top (in)"},
        {"cut_height_in", "Cut height across the roll (in)"},
        {"cut_width_max_in", "Widest cut width (in)"},
        {"sew_area_in2", "Sewn area of a piece (in\u00b2)"},
        {"cut_area_in2", "Cut area of a piece (in\u00b2)"},
    };
    for (const auto& [csv, heading] : words)
        if (column == QLatin1String(csv))
            return QString::fromUtf8(heading);
    return column;
}

// A heading's words in lines no wider than the width, greedily; a word
// wider than the width stands on a line of its own.
QStringList wrapHeading(const QString& heading, double width, const ReportTextWidth& textWidth) {
    // The first word always opens a line, so an empty heading gives no lines at all.
    QStringList lines;
    for (const QString& word : heading.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!lines.isEmpty() && textWidth(lines.back() + QLatin1Char(' ') + word) <= width)
            lines.back() += QLatin1Char(' ') + word;
        else
            lines << word;
    }
    return lines;
}

// The narrowest width of at least `least` at which the heading wraps into at
// most `lines` lines: one of the widths of its runs of whole words.
double narrowestHeadingWidth(const QString& heading, int lines, double least,
                             const ReportTextWidth& textWidth) {
    const QStringList words = heading.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Greedy wrapping changes only at a width where some run of words just fits, so trying those
    // widths is enough. Runs narrower than `least` are raised to it.
    std::vector<double> candidates{least};
    for (qsizetype i = 0; i < words.size(); ++i)
        for (qsizetype j = i; j < words.size(); ++j)
            candidates.push_back(std::max(least, textWidth(words.mid(i, j - i + 1).join(QLatin1Char(' ')))));
    std::sort(candidates.begin(), candidates.end());
    for (double w : candidates) {
        const QStringList wrapped = wrapHeading(heading, w, textWidth);
        // The widths are checked as well as the count, because wrapHeading lets a word wider than
        // the width through on a line of its own.
        if (wrapped.size() <= lines && std::all_of(wrapped.begin(), wrapped.end(),
                                                   [&](const QString& line) { return textWidth(line) <= w; }))
            return w;
    }
    return candidates.back();
}

// Writes lines down the pages, starting a new page when one is full.
class Pages {
public:
    // Keeps references only: the writer and the painter must outlive this object, and the painter
    // must already be painting on that writer.
    Pages(QPdfWriter& writer, QPainter& painter) : writer_(writer), painter_(painter) {}

    double top() const { return Margin + 0.1; }
    double bottom() const { return PageHeight - Margin; }
    // Public because the report adds its own gaps and moves it past the roll strips it paints
    // itself.
    double y = Margin + 0.1; // in, the next line's top

    void font(double height, bool bold = false) {
        // The size is set in pixels, which are the writer's device units: 0.12 in at 300 an inch
        // is 36. It is held to at least 1, since Qt refuses a pixel size of zero.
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
    // A line of text across the page, wrapped at blanks where it is wider
    // than the page's width inside the margins.
    void line(const QString& text, double height = TextHeight, bool bold = false) {
        // The font comes first, as boundingRect below measures with whatever font the painter
        // holds.
        font(height, bold);
        const QRectF across(Margin * R, 0, (PageWidth - 2 * Margin) * R, (bottom() - top()) * R);
        const double tall = painter_.boundingRect(across, Qt::TextWordWrap, text).height() / R;
        // One line takes at least 1.6 times its text height; wrapped text takes its measured
        // height plus 0.6 of a text height, half of which is left above it by the offset in
        // drawText.
        const double step = std::max(height * 1.6, tall + height * 0.6);
        // Called before drawing, since it may start a new page and reset y.
        room(step);
        painter_.drawText(across.translated(0, (y + height * 0.3) * R), Qt::TextWordWrap, text);
        y += step;
    }
    // The width of a text in the current font, kept for later.
    ReportTextWidth textWidth() const {
        // Measured against the writer, so that widths come out in its resolution and not the
        // screen's. The metrics are copied into the returned function, so a later font() does not
        // change what it measures.
        const QFontMetricsF metrics(painter_.font(), &writer_);
        return [metrics](const QString& text) { return metrics.horizontalAdvance(text) / R; };
    }
    // A table as layOutReportTable sets it: the first row the heading, in
    // bold, repeated atop every block and every page it runs to.
    void table(const std::vector<QStringList>& rows, bool sideBySide) {
        if (rows.empty())
            return;
        // Bold and regular widths are each taken while their font is set. Both are at full size;
        // the layout's scale is applied later to widths and font together.
        font(TextHeight, true);
        const ReportTextWidth bold = textWidth();
        font(TextHeight);
        const ReportTableLayout t =
            layOutReportTable(rows, textWidth(), bold, PageWidth - 2 * Margin, sideBySide);
        const double headingHeight = static_cast<double>(t.headingLines) * LineHeight;
        auto cells = [&](double left, double top, const QStringList& row) {
            double x = left;
            // Cells beyond the heading's columns have no width and are not drawn; a short row
            // leaves its last columns blank.
            for (qsizetype c = 0; c < row.size() && static_cast<std::size_t>(c) < t.widths.size(); ++c) {
                const double w = t.widths[static_cast<std::size_t>(c)] * t.scale;
                painter_.drawText(QRectF(x * R, top * R, (w - CellPad * t.scale) * R, LineHeight * R),
                                  Qt::AlignRight | Qt::AlignVCenter, row[c]);
                x += w;
            }
        };
        auto heading = [&](double left) {
            font(TextHeight * t.scale, true);
            for (int line = 0; line < t.headingLines; ++line) {
                QStringList row;
                for (const QStringList& h : t.headings) {
                    // Bottom-aligned, so the last lines stand over the figures.
                    const qsizetype from = t.headingLines - h.size();
                    row << (line >= from ? h[line - from] : QString());
                }
                cells(left, y + line * LineHeight, row);
            }
            // Back to the regular font, because the rows drawn next use whatever font is current.
            font(TextHeight * t.scale);
        };
        // BlockGap is not scaled. It matters only with two or more blocks, and those fit only
        // where the table is narrower than the page and the scale is 1.
        const double blockWidth = t.tableWidth * t.scale + BlockGap;
        // Row 0 is the heading, so the figures start at 1.
        std::size_t next = 1;
        // Keeps the heading from standing at the foot of a page with fewer than two rows under it.
        room(headingHeight + 2 * LineHeight);
        while (next < rows.size()) {
            // At least one row a block, so that `next` moves on and the loop ends. On a fresh page
            // with a one-line heading, (8.0 - 0.6 - 0.19) / 0.19 gives 37 rows.
            const int perBlock = std::max(1, static_cast<int>((bottom() - y - headingHeight) / LineHeight));
            double deepest = y;
            // Rows run down one block before the next begins to its right; `next` is carried
            // across blocks and pages.
            for (int b = 0; b < t.blocks && next < rows.size(); ++b) {
                const double left = Margin + b * blockWidth;
                heading(left);
                double rowTop = y + headingHeight;
                for (int r = 0; r < perBlock && next < rows.size(); ++r, ++next) {
                    cells(left, rowTop, rows[next]);
                    rowTop += LineHeight;
                }
                deepest = std::max(deepest, rowTop);
            }
            // The cursor goes below the longest block, as the last one may be shorter.
            y = deepest;
            // Only while rows remain, so a table that ends exactly at the foot adds no empty page.
            if (next < rows.size())
                newPage();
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

// Tries each heading line count from 1 to MaxHeadingLines and keeps the best layout. More lines
// allow narrower columns, which may let more blocks fit side by side or a wide table shrink less.
// The first row sets the number of columns; without rows the default layout is returned.
ReportTableLayout layOutReportTable(const std::vector<QStringList>& rows, const ReportTextWidth& textWidth,
                                    const ReportTextWidth& headingWidth, double pageWidth, bool sideBySide) {
    ReportTableLayout best;
    if (rows.empty())
        return best;
    const QStringList& head = rows.front();
    // The widest figure of each column.
    std::vector<double> figures(static_cast<std::size_t>(head.size()), 0);
    for (std::size_t r = 1; r < rows.size(); ++r)
        for (qsizetype c = 0; c < rows[r].size() && c < head.size(); ++c)
            figures[static_cast<std::size_t>(c)] =
                std::max(figures[static_cast<std::size_t>(c)], textWidth(rows[r][c]));
    bool found = false;
    for (int lines = 1; lines <= MaxHeadingLines; ++lines) {
        ReportTableLayout t;
        t.padding = CellPad;
        for (qsizetype c = 0; c < head.size(); ++c) {
            // A column is never narrower than its widest figure, so only headings wrap and figures
            // do not.
            const double w =
                narrowestHeadingWidth(head[c], lines, figures[static_cast<std::size_t>(c)], headingWidth);
            t.widths.push_back(w + CellPad);
            t.headings.push_back(wrapHeading(head[c], w, headingWidth));
            t.headingLines = std::max(t.headingLines, static_cast<int>(t.headings.back().size()));
            t.tableWidth += w + CellPad;
        }
        t.scale = std::min(1.0, pageWidth / t.tableWidth);
        // n tables need n widths and n - 1 gaps; adding one gap to the page's width makes that a
        // plain division. A 3 in table on 10 in gives 10.35 / 3.35, so 3 blocks, which take 9.7
        // in.
        t.blocks = sideBySide
                       ? std::max(1, static_cast<int>((pageWidth + BlockGap) / (t.tableWidth + BlockGap)))
                       : 1;
        // The most blocks, then the fewest heading lines; a table too wide
        // for the page at any count is shrunk at the fewest lines it has.
        const bool better =
            !found || t.blocks > best.blocks || (t.blocks == best.blocks && t.scale > best.scale + 1e-9);
        // At equal blocks a larger scale wins even with more heading lines. The 1e-9 keeps
        // rounding noise from counting as larger, so a tie stays with the fewer lines tried first.
        if (better) {
            best = t;
            found = true;
        }
    }
    return best;
}

// Takes the first, and so largest, scale at which the roll's width fits MaxRollOnPage. A 60 in
// roll is 2.4 in high at 1:25 and 1.2 in at 1:50, so 50 is chosen. A roll too wide even for 1:1000
// still gets 1000.
int CuttingReportScale(double rollWidthInches) {
    for (int n : {5, 10, 20, 25, 50, 100, 200, 500, 1000})
        if (rollWidthInches / n <= MaxRollOnPage)
            return n;
    return 1000;
}

// The device must already be open for writing and is left open. `error` may be null and is set
// only on failure.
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
    // Set before the painter begins, so that one painter unit is 1/R inch, as all positions here
    // assume.
    writer.setResolution(R);
    writer.setCreator(QStringLiteral("Gorecraft"));
    writer.setTitle(QStringLiteral("Cutting report"));
    // Zero page margins put the painter's origin at the paper's corner; Margin is then added by
    // the drawing code itself.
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
    // Only the heading row is put into words below; the figures stay as the CSV gives them.
    std::vector<QStringList> pieces = csvRows(PanelsCsv(panels, unit));
    if (!pieces.empty())
        for (QString& cell : pieces.front())
            cell = pieceHeading(cell);
    pages.table(pieces, false);

    pages.newPage();
    pages.line(QStringLiteral("Corner tables"), 0.15, true);
    std::vector<QStringList> corners;
    for (const std::vector<std::string>& row : CornerTable(panels, unit)) {
        QStringList cells;
        for (const std::string& cell : row)
            cells << q(cell);
        corners.push_back(cells);
    }
    pages.table(corners, true);

    pages.newPage();
    pages.line(QStringLiteral("Cut list, every piece where the roll plan places it"), 0.15, true);
    std::vector<QStringList> cutList;
    for (const std::vector<std::string>& row : CutListTable(panels, rolls, unit)) {
        QStringList cells;
        for (const std::string& cell : row)
            cells << q(cell);
        cutList.push_back(cells);
    }
    pages.table(cutList, true);

    // The roll plan in stretches, each a page's width long at the scale.
    const int scale = CuttingReportScale(settings.rollWidth);
    // The paper's usable width in roll inches: at 1:50, 10 in of page shows 500 in of roll, and a
    // 60 in roll makes a strip 1.2 in high.
    const double stretchLength = (PageWidth - 2 * Margin) * scale;
    const double stripHeight = settings.rollWidth / scale;
    const std::vector<PlacedPiece> placed = PlacedPieces(panels, rolls);
    const QString heading =
        QStringLiteral("Roll plan, scale 1:%1 (the roll's width runs up the page, its length across)")
            .arg(scale);
    pages.newPage();
    pages.line(heading, 0.15, true);
    pages.line(QStringLiteral("Lines: ") + rollPlanLegend());
    for (std::size_t r = 0; r < rolls.rollUsed.size(); ++r) {
        const double used = rolls.rollUsed[r];
        // A roll with nothing used gets no strip.
        for (double from = 0; from < used; from += stretchLength) {
            // May run past the used length. The last strip keeps its full span so that its scale
            // matches the others; only the caption is cut to `used`. With 1200 in used and 500 in
            // stretches, the last caption reads from 1000 to 1200.
            const double to = from + stretchLength;
            // Checks for caption and strip together, so a caption is not parted from its strip,
            // and repeats the heading on the new page, which room() alone would not do.
            if (pages.y + 1.6 * TextHeight + stripHeight + 0.1 > pages.bottom()) {
                pages.newPage();
                pages.line(heading, 0.15, true);
            }
            pages.line(QStringLiteral("Roll %1, from %2 to %3 of %4 used")
                           .arg(r + 1)
                           .arg(fabricText(from, unit), fabricText(std::min(to, used), unit),
                                fabricText(used, unit)));
            // Built after the caption is drawn, since that moves pages.y.
            const QRectF target(Margin * R, pages.y * R, (PageWidth - 2 * Margin) * R, stripHeight * R);
            paintRollStretch(painter, placed, {static_cast<int>(r), from, to, settings.rollWidth, used},
                             target, 0.09 * R);
            pages.y += stripHeight + 0.15;
        }
    }
    if (!rolls.tooTall.empty() || !rolls.tooLong.empty())
        pages.line(QStringLiteral("Some panels fit no roll and are not placed: see the totals."));
    // Ends the PDF before the device is asked for errors: its closing parts are written here, and
    // a full disk may show only now.
    painter.end();

    // Only file devices carry this error state; for another device, such as a memory buffer, the
    // check is passed over and the result is true.
    if (auto* file = qobject_cast<QFileDevice*>(&out); file && file->error() != QFileDevice::NoError)
        return fail(file->errorString());
    return true;
}
