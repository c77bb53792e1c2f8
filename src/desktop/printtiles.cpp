/*
 * Prints a pattern at full size through a QPrinter: a cover page, then one page for each tile of
 * the layout. printFullSizeTiles checks the page and lays the pattern out before it opens the
 * painter, so a refused page starts no print job. One scaled painter then serves the cover and the
 * tiles, which is why positions here are inches times R and not printer dots.
 */
#include "desktop/printtiles.h"

#include <QFont>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/base/numberformat.h"
#include "desktop/export/drawingpaint.h"
#include "desktop/export/fullsizeprint.h"
#include "desktop/export/qtext.h"

namespace {

// The tiles are drawn in the PDF's device units, an inch of FullSizeResolution.
constexpr double R = FullSizeResolution;

constexpr double TitleHeight = 0.22; // in, on paper
constexpr double TextHeight = 0.13;
constexpr double LineStep = 0.21;
constexpr double SquareSide = 4;
constexpr double FrameWidth = 0.03;

// Page inches to painter units; the result is true to size only under the scale that
// printFullSizeTiles sets.
QRectF dev(double x, double y, double w, double h) { return {x * R, y * R, w * R, h * R}; }

// The size is set in pixels because these follow the painter's scale, so the height holds at any
// printer resolution. QFont takes no pixel size below 1.
void setFont(QPainter& p, double heightInches, bool bold = false) {
    QFont f = exportFont();
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(heightInches * R))));
    f.setBold(bold);
    p.setFont(f);
}

// The first page: what the print is, how to use it, and a 4 in square whose
// outer edges a ruler checks before the tiles are cut.
void paintCover(QPainter& p, const FullSizeLayout& l, const GorePattern& pattern, DrawingUnit unit,
                const QString& paperName, const FullSizeSubject& subject) {
    const Bounds& area = l.printable;
    double y = area.minY;
    p.setPen(Qt::black);
    setFont(p, TitleHeight, true);
    p.drawText(dev(area.minX, y, area.width(), TitleHeight * 1.4), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("%1: %2 pages").arg(subject.heading).arg(l.pageCount));
    y += TitleHeight * 2;
    auto length = [unit](double inches) { return q(LengthFigure(inches, unit)); };
    // pageCount includes this cover, so a count of 13 reads as 12 pages after this one.
    const QString lines[] = {
        QStringLiteral("%1, %2 long").arg(subject.name, length(pattern.length)),
        QStringLiteral("Lines: %1").arg(fullSizeLegend()),
        QStringLiteral("Paper: %1, printed area %2 x %3")
            .arg(paperName, length(area.width()), length(area.height())),
        QStringLiteral("Tiles: %1 rows, %2 columns, %3 pages after this one, %4 overlap%5")
            .arg(l.rows)
            .arg(l.columns)
            .arg(l.pageCount - 1)
            .arg(length(l.overlap), l.outlineOnly ? QStringLiteral(", outline only") : QString()),
        QStringLiteral("Print at actual size (100 %), not fitted to the page."),
        QStringLiteral("Where two pages meet, trim one along its frame, lay it over the other so that the "
                       "trimmed edge meets the dash-dot line at the edge of the shaded strip and the "
                       "crosses match, and tape."),
    };
    setFont(p, TextHeight);
    for (const QString& line : lines) {
        const QRectF r = dev(area.minX, y, area.width(), LineStep * 3);
        const QRectF used = p.boundingRect(r, Qt::TextWordWrap, line);
        p.drawText(r, Qt::TextWordWrap, line);
        // The step follows the measured height of the wrapped text, so a long line pushes the next
        // one down: text 0.30 in high moves y by 0.30 + 0.08 = 0.38 in, and a short one by at
        // least LineStep.
        y += std::max(LineStep, used.height() / R + (LineStep - TextHeight));
    }
    // A printer page too small for the square below the text prints the tiles
    // without it.
    const Bounds s = CoverSquare(l);
    // y is now where another line would start. With a printable area ending at 10.5 in the
    // square's top is at 6.5 in, so it is drawn only if y is at most 6.29 in.
    if (s.maxX > area.maxX || s.minY < y + LineStep)
        return;
    const QRectF square = dev(s.minX, s.minY, s.width(), s.height());
    // The frame is four filled bars inside the square. A pen stroke would straddle the edges and
    // make the outer size 4.03 in.
    const double w = FrameWidth * R;
    p.fillRect(QRectF(square.left(), square.top(), square.width(), w), Qt::black);
    p.fillRect(QRectF(square.left(), square.bottom() - w, square.width(), w), Qt::black);
    p.fillRect(QRectF(square.left(), square.top(), w, square.height()), Qt::black);
    p.fillRect(QRectF(square.right() - w, square.top(), w, square.height()), Qt::black);
    const QRectF inner = square.adjusted(0.2 * R, 0.2 * R, -0.2 * R, -0.2 * R);
    setFont(p, 0.3, true);
    p.drawText(inner, Qt::AlignTop | Qt::AlignHCenter, QStringLiteral("4 in"));
    setFont(p, TextHeight);
    p.drawText(inner, Qt::AlignCenter | Qt::TextWordWrap,
               QStringLiteral("Check the print: the outer edges are 4 in apart."));
}

} // namespace

// y grows downwards, so maxY is the bottom edge. The square may reach outside the area; paintCover
// tests that before drawing.
Bounds CoverSquare(const FullSizeLayout& layout) {
    const Bounds& area = layout.printable;
    return {area.minX, area.maxY - SquareSide, area.minX + SquareSide, area.maxY};
}

PrinterPage PrinterPageOf(const QPageLayout& layout) {
    // The margins rather than the paint rectangle: a printer set to print on
    // the full page reports its whole paper as the paint rectangle.
    const QRectF full = layout.fullRect(QPageLayout::Inch);
    const QMarginsF m = layout.margins(QPageLayout::Inch);
    return {full.width(), full.height(), m.left(), m.top(), m.right(), m.bottom()};
}

bool printFullSizeTiles(QPrinter& printer, const GorePattern& pattern, DrawingUnit unit, bool outlineOnly,
                        const FullSizeSubject& subject, QString* error) {
    auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    // Copied before setFullPage changes the printer, so the check, the layout and the paper name
    // on the cover all describe the same page.
    const QPageLayout pageLayout = printer.pageLayout();
    if (const std::optional<std::string> problem =
            FullSizePagesProblem(pattern, PrinterPageOf(pageLayout), outlineOnly))
        return fail(QString::fromStdString(*problem));
    const FullSizeLayout layout = LayOutFullSizeOnPage(pattern, PrinterPageOf(pageLayout), outlineOnly);
    // Each side must exceed two overlaps: with 0.5 in of overlap, a side of exactly 1 in is
    // refused. The negated form also refuses a NaN size.
    if (!(layout.printable.width() > 2 * layout.overlap) || !(layout.printable.height() > 2 * layout.overlap))
        return fail(QStringLiteral("The printer's page leaves too little room to print on."));
    // The painter starts at the paper's corner, where the layout measures
    // from, and one inch is an inch on paper whatever the printer's
    // resolution.
    printer.setFullPage(true);
    QPainter painter;
    if (!painter.begin(&printer))
        return fail(QStringLiteral("The printer could not be started."));
    // Turns R units an inch into the printer's dots: 2 in is drawn as 2 * R and lands at dot 1200
    // on a 600 dpi printer.
    painter.scale(printer.logicalDpiX() / R, printer.logicalDpiY() / R);
    painter.setFont(exportFont());
    painter.setRenderHint(QPainter::Antialiasing);
    paintCover(painter, layout, pattern, unit, pageLayout.pageSize().name(), subject);
    // Worked out once, since the bounds and numbers serve every tile.
    const std::vector<Bounds> pieceBounds = PieceBounds(pattern);
    const PatternNumbers numbers = fullSizeNumbers(painter, layout, pattern, unit);
    // The cover is page 1, on the sheet that begin opened. Each tile asks for its sheet first, so
    // no blank one follows the last; a refusal at the first tile names page 2.
    int page = 1;
    for (const Tile& tile : layout.tiles) {
        if (!printer.newPage())
            return fail(QStringLiteral("The printer did not take page %1.").arg(page + 1));
        paintFullSizeTile(painter, layout, tile, ++page, PiecesOnTile(pattern, pieceBounds, tile.area),
                          numbers, unit, subject.name);
    }
    // Ended before the state is read, so that an error in finishing the job is seen too. On the
    // early returns the painter's destructor ends it.
    painter.end();
    if (printer.printerState() == QPrinter::Error)
        return fail(QStringLiteral("The printer reported an error."));
    return true;
}
