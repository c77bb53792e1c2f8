#include "desktop/export/fullsizeprint.h"

#include <QFileDevice>
#include <QFont>
#include <QFontMetricsF>
#include <QIODevice>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "core/base/numberformat.h"
#include "core/base/units.h"
#include "core/design/summaryrow.h"
#include "core/drawing/drawingfigures.h"
#include "core/drawing/overviewmap.h"
#include "core/drawing/rollplandrawing.h"
#include "desktop/export/drawingpaint.h"
#include "desktop/export/qtext.h"

// The layouts come from the core in inches; this file only turns inches into
// device units (FullSizeResolution an inch) and draws.

namespace {

constexpr double R = FullSizeResolution;

// Sizes on paper, in inches.
constexpr double CutPen = 0.01;
constexpr double FinePen = 0.007;
constexpr double StationNumberHeight = 0.2;
// in, along a station line: a page the line crosses from edge to edge
// carries its number
constexpr double StationNumberRepeat = 6;
constexpr double TileLabelHeight = 0.18;
constexpr double NeighbourLabelHeight = 0.15;
constexpr double TitleHeight = 0.25;
constexpr double TextHeight = 0.12;
constexpr double LineStep = 0.19;
constexpr double SquareLabelHeight = 0.3;
constexpr double SquarePadding = 0.15;

const QColor Guide(110, 110, 110);
const QColor LeftOut(225, 225, 225);
// The strip a page shares with its neighbour: light enough that the lines
// over it read as on plain paper.
const QColor OverlapShade(238, 238, 238);

// The edge of an overlap strip, where the neighbour's trimmed edge is laid:
// long dashes and dots, unlike the pattern's dashed sewing lines.
QPen overlapPen() {
    QPen pen(Guide, FinePen * R);
    pen.setDashPattern({24, 6, 2, 6}); // pen widths
    return pen;
}

QPointF dev(Point2 pageInches) { return {pageInches.x * R, pageInches.y * R}; }

QRectF dev(const Bounds& b) { return {b.minX * R, b.minY * R, b.width() * R, b.height() * R}; }

void setFont(QPainter& p, double heightInches, bool bold = false) {
    QFont f = p.font();
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(heightInches * R))));
    f.setBold(bold);
    p.setFont(f);
}

// A page of the size in inches, without margins: the layouts place every
// mark from the paper's edge. The size goes in portrait form with the
// orientation apart, so Qt does not match a landscape size to a portrait
// paper of the same name. Qt writes the page box in whole points (A4 comes
// out 595 x 842); the drawing's scale follows from the resolution alone.
QPageLayout pageLayout(double width, double height) {
    const QPageSize size(QSizeF(std::min(width, height), std::max(width, height)), QPageSize::Inch, QString(),
                         QPageSize::ExactMatch);
    return QPageLayout(size, width > height ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
}

// The transform from pattern inches to device units that matches a page
// position function, which is affine.
template <class ToPage> QTransform toDevice(ToPage toPage) {
    const Point2 o = toPage({0, 0}), ex = toPage({1, 0}), ey = toPage({0, 1});
    return QTransform((ex.x - o.x) * R, (ex.y - o.y) * R, (ey.x - o.x) * R, (ey.y - o.y) * R, o.x * R,
                      o.y * R);
}

// The outline of a reference square, inside its outer edges so that the
// outer edges are the measure.
void frame(QPainter& p, const Bounds& b, double width) {
    const QRectF r = dev(b);
    const double w = width * R;
    p.fillRect(QRectF(r.left(), r.top(), r.width(), w), Qt::black);
    p.fillRect(QRectF(r.left(), r.bottom() - w, r.width(), w), Qt::black);
    p.fillRect(QRectF(r.left(), r.top(), w, r.height()), Qt::black);
    p.fillRect(QRectF(r.right() - w, r.top(), w, r.height()), Qt::black);
}

using Rows = std::vector<std::pair<QString, QString>>;

// A square's contents: its size in large type, a line on how to use it, then
// name and value rows, and a paragraph below.
void squareContents(QPainter& p, const Bounds& square, double frameWidth, const QString& size,
                    const QString& note, const Rows& rows, const QString& paragraph) {
    const double inset = frameWidth + SquarePadding;
    const QRectF inner =
        dev(Bounds{square.minX + inset, square.minY + inset, square.maxX - inset, square.maxY - inset});
    p.setPen(Qt::black);
    setFont(p, SquareLabelHeight, true);
    p.drawText(inner, Qt::AlignTop | Qt::AlignHCenter, size);
    double y = inner.top() + SquareLabelHeight * 1.4 * R;
    setFont(p, TextHeight);
    const double line = LineStep * R;
    p.drawText(QRectF(inner.left(), y, inner.width(), line), Qt::AlignHCenter | Qt::AlignVCenter, note);
    y += line * 1.5;
    for (const auto& [name, value] : rows) {
        const QRectF r(inner.left(), y, inner.width(), line);
        p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, name);
        p.drawText(r, Qt::AlignRight | Qt::AlignVCenter, value);
        y += line;
    }
    if (!paragraph.isEmpty())
        p.drawText(QRectF(inner.left(), y + line * 0.5, inner.width(), inner.bottom() - y), Qt::TextWordWrap,
                   paragraph);
}

QString lengthText(double inches, DrawingUnit unit) { return q(LengthFigure(inches, unit)); }

QString count(int n) { return q(numberformat::plain(n)); }

// The map of the tiles: every place of the grid, the left-out ones shaded,
// the pattern small, each printed tile's label, and the row letters and
// column numbers along the edges.
void paintMap(QPainter& p, const FullSizeLayout& l, const OverviewLayout& o, const GorePattern& pattern) {
    auto toPage = [&](Point2 x) { return MapPosition(o, l, x); };
    // From the cell's corners in device units, as the map has always been
    // drawn.
    auto cellRect = [&](int r, int c) {
        const Bounds b = MapCell(o, l, r, c);
        return QRectF(dev(Point2{b.minX, b.minY}), dev(Point2{b.maxX, b.maxY}));
    };
    for (int r = 0; r < l.rows; ++r)
        for (int c = 0; c < l.columns; ++c)
            if (!l.tileAt(r, c))
                p.fillRect(cellRect(r, c), LeftOut);

    PatternPaintOptions options;
    options.penWidth = FinePen * R;
    options.labelHeight = 0;
    paintPattern(p, pattern, toDevice(toPage), options);

    p.setPen(QPen(Guide, FinePen * R));
    p.setBrush(Qt::NoBrush);
    for (int r = 0; r < l.rows; ++r)
        for (int c = 0; c < l.columns; ++c)
            p.drawRect(cellRect(r, c));

    const TextWidth width = [&p](const std::string& text, double height) {
        setFont(p, height);
        return QFontMetricsF(p.font(), p.device()).horizontalAdvance(q(text)) / R;
    };
    const MapLabels labels = LayOutMapLabels(o, l, width);
    p.setPen(Qt::black);
    setFont(p, labels.cellHeight);
    for (const MapLabel& label : labels.cells)
        p.drawText(cellRect(label.row, label.column), Qt::AlignCenter, q(label.text));
    // The edge labels' boxes as the core places them, worked out here from
    // the cell in device units: the same figures, the same rounding, so a
    // print whose labels did not move keeps its bytes.
    const double room = OverviewMapLabelRoom * R;
    setFont(p, labels.rowHeight);
    for (const MapLabel& label : labels.rows) {
        const QRectF cell = cellRect(label.row, 0);
        const double extra =
            labels.inCells ? 0 : std::max(0.0, (labels.rowHeight * 1.2 * R - cell.height()) / 2);
        p.drawText(QRectF(cell.left() - room, cell.top() - extra, room * 0.85, cell.height() + 2 * extra),
                   Qt::AlignRight | Qt::AlignVCenter, q(label.text));
    }
    setFont(p, labels.columnHeight);
    for (const MapLabel& label : labels.columns) {
        const QRectF cell = cellRect(0, label.column);
        p.drawText(QRectF(cell.left(), cell.top() - room, cell.width(), room * 0.9),
                   Qt::AlignHCenter | Qt::AlignBottom | Qt::TextDontClip, q(label.text));
    }
}

void paintOverview(QPainter& p, const FullSizeLayout& l, const OverviewLayout& o, const GorePattern& pattern,
                   const Calculation& calc, DrawingUnit unit, const FullSizeSubject& subject) {
    p.setPen(Qt::black);
    setFont(p, TitleHeight, true);
    p.drawText(
        dev(o.title), Qt::AlignLeft | Qt::AlignVCenter,
        QStringLiteral("%1 on %2: %3 pages").arg(subject.heading, q(PaperName(l.paper)), count(l.pageCount)));
    // What the print is of, then how its lines read.
    setFont(p, TextHeight);
    const double noteLine = o.notes.height() / OverviewNoteLines;
    const QString notes[OverviewNoteLines] = {subject.name, QStringLiteral("Lines: ") + fullSizeLegend()};
    for (int i = 0; i < OverviewNoteLines; ++i)
        p.drawText(
            QRectF(o.notes.minX * R, (o.notes.minY + i * noteLine) * R, o.notes.width() * R, noteLine * R),
            Qt::AlignLeft | Qt::AlignVCenter, notes[i]);

    paintMap(p, l, o, pattern);

    frame(p, o.inchSquare, o.frameWidth);
    frame(p, o.centimetreSquare, o.frameWidth);

    Rows design;
    for (const SummaryRow& row : SummaryRows(calc.inputs, calc.summary)) {
        if (!row.StandsIn(InTitleBlock))
            continue;
        design.push_back({q(row.shortLabel), q(DrawingFigure(row, unit))});
    }
    design.push_back({QStringLiteral("Pieces"), subject.pieces});
    // In centimetres the inch square stays as a second check of the scale,
    // its size given in both units so that it reads as a measure, not a figure.
    const bool metric = unit == DrawingUnit::Centimetres;
    squareContents(p, o.inchSquare, o.frameWidth,
                   metric ? QStringLiteral("4 in = 10.16 cm") : QStringLiteral("4 in"),
                   metric ? QStringLiteral("Inch check: the outer edges are 4 in (10.16 cm) apart.")
                          : QStringLiteral("Check the print: the outer edges are 4 in apart."),
                   design, QString());

    const QString pageSize =
        lengthText(l.pageWidth, unit) + QStringLiteral(" x ") + lengthText(l.pageHeight, unit);
    Rows printing = {
        {QStringLiteral("Paper"), q(PaperName(l.paper))},
        {QStringLiteral("Tile pages"), pageSize},
        {QStringLiteral("Pages"), QStringLiteral("this one and %1 tiles").arg(count(l.pageCount - 1))},
        {QStringLiteral("Grid"), QStringLiteral("%1 rows, %2 columns").arg(count(l.rows), count(l.columns))},
        {QStringLiteral("Overlap"), lengthText(l.overlap, unit)},
        {QStringLiteral("Station numbers"), unit == DrawingUnit::Centimetres
                                                ? QStringLiteral("centimetres along the seam")
                                                : QStringLiteral("inches along the seam")},
    };
    QString paragraph =
        QStringLiteral("Print at actual size (100 %), not fitted to the page. Where two pages meet, "
                       "trim one along its frame, lay it over the other so that the trimmed edge "
                       "meets the dash-dot line at the edge of the shaded strip and the crosses match, "
                       "and tape.");
    if (l.outlineOnly) {
        printing.push_back({QStringLiteral("Tiles"), QStringLiteral("outline only")});
        paragraph += QStringLiteral(" Only the pages the lines cross are printed: trace the outline "
                                    "onto the fabric.");
    }
    squareContents(p, o.centimetreSquare, o.frameWidth, QStringLiteral("10 cm"),
                   QStringLiteral("The outer edges are 10 cm apart."), printing, paragraph);
}

void cross(QPainter& p, QPointF at, double arm) {
    p.drawLine(QPointF(at.x() - arm, at.y()), QPointF(at.x() + arm, at.y()));
    p.drawLine(QPointF(at.x(), at.y() - arm), QPointF(at.x(), at.y() + arm));
    p.drawEllipse(at, arm * 0.4, arm * 0.4);
}

// The pattern's pens and numbers on a tile page, in device units.
PatternPaintOptions tileOptions(DrawingUnit unit) {
    PatternPaintOptions options;
    options.penWidth = CutPen * R;
    options.labelHeight = StationNumberHeight * R;
    options.unit = unit;
    options.repeatLabelEvery = StationNumberRepeat * R;
    return options;
}

// The page's header: its name and place, and below it what the print is
// of, inside the overlap lines, where no neighbour covers it on the
// assembled pattern, and clear of the crosses' arms. Drawn, or only
// measured; the box it takes, in device units.
QRectF tileHeader(QPainter& p, const FullSizeLayout& l, const Tile& t, int page, const QString& subject,
                  bool draw) {
    const QRectF printable = dev(l.printable);
    const double inset = (1.5 * l.overlap + 0.1) * R;
    const QRectF room = printable.adjusted(inset, inset, -inset, -inset);
    auto text = [&](const QRectF& r, int flags, const QString& line) {
        if (draw)
            p.drawText(r, flags, line);
        return p.boundingRect(r, flags, line);
    };
    p.setPen(Qt::black);
    setFont(p, TileLabelHeight, true);
    const QRectF name = text(
        room, Qt::AlignLeft | Qt::AlignTop,
        QStringLiteral("%1   Row %2, Column %3   Page %4 of %5")
            .arg(q(t.label), q(RowLetters(t.row)), count(t.column + 1), count(page), count(l.pageCount)));
    QRectF box = name;
    if (!subject.isEmpty()) {
        setFont(p, TextHeight);
        const QRectF below = room.adjusted(0, name.height() + 0.04 * R, 0, 0);
        box = box.united(text(below, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, subject));
    }
    const double gap = 0.08 * R;
    return box.adjusted(-gap, -gap, gap, gap);
}

void paintTile(QPainter& p, const FullSizeLayout& l, const Tile& t, int page, const GorePattern& pattern,
               const PatternNumbers& numbers, DrawingUnit unit, const QString& subject) {
    const QRectF printable = dev(l.printable);
    auto toPage = [&](Point2 x) { return PagePosition(l, t, x); };
    p.save();
    p.setClipRect(printable);

    // The strips shared with the neighbours, shaded under everything.
    const std::vector<TileEdge> edges = TileEdges(l, t);
    for (const TileEdge& e : edges) {
        const Bounds& a = t.area;
        const Bounds& n = e.neighbour->area;
        const Point2 c0 = toPage({std::max(a.minX, n.minX), std::max(a.minY, n.minY)});
        const Point2 c1 = toPage({std::min(a.maxX, n.maxX), std::min(a.maxY, n.maxY)});
        p.fillRect(QRectF(dev(c0), dev(c1)).normalized(), OverlapShade);
    }
    // The station lines and numbers keep clear of the header.
    const QRectF header = tileHeader(p, l, t, page, subject, false);

    PatternPaintOptions options = tileOptions(unit);
    options.keepClear = header;
    // Only what crosses the page: a page shows a few inches of lines
    // hundreds of inches long, and only the numbers on it.
    options.drawnArea = DrawnArea(t);
    const QTransform onPage = toDevice(toPage);
    const QRectF shown = onPage.mapRect(QRectF(options.drawnArea->minX, options.drawnArea->minY,
                                               options.drawnArea->width(), options.drawnArea->height()));
    paintPattern(p, pattern, onPage, options, numbers.meeting(onPage, shown));

    // The trim line: the edge of what the page shows.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Guide, FinePen * R));
    const double half = FinePen * R / 2;
    p.drawRect(printable.adjusted(half, half, -half, -half));

    setFont(p, NeighbourLabelHeight);
    for (const TileEdge& e : edges) {
        p.setPen(overlapPen());
        p.drawLine(dev(toPage(e.overlapFrom)), dev(toPage(e.overlapTo)));
        // The arms reach past the strip, so the part left visible beside an
        // overlapping page carries on into that page's cross.
        p.setPen(QPen(Qt::black, FinePen * R));
        for (const Point2& mark : e.marks)
            cross(p, dev(toPage(mark)), l.overlap * R);
        p.setPen(Guide);
        const QPointF at = dev(toPage(e.labelAt));
        const double box = 2 * l.overlap * R;
        p.drawText(QRectF(at.x() - box, at.y() - box / 2, 2 * box, box), Qt::AlignCenter,
                   QStringLiteral("to %1").arg(q(e.neighbour->label)));
    }
    tileHeader(p, l, t, page, subject, true);
    p.restore();
}

} // namespace

FullSizeSubject patternSubject(const GorePattern& pattern, const Calculation& calc, DrawingUnit unit) {
    FullSizeSubject subject;
    subject.heading = QStringLiteral("Full-size gore pattern");
    subject.title = subject.heading;
    subject.name = q(PatternName(pattern)) + QStringLiteral(", ") + q(DesignName(calc.inputs, unit));
    subject.pieces =
        pattern.pieces.size() > 1 ? QStringLiteral("a right and a left") : QStringLiteral("one half gore");
    return subject;
}

FullSizeSubject pieceSubject(const PanelPlan& panels, std::size_t panel, DrawingUnit unit) {
    const PanelPieceName name = NameOfPanelPiece(panels, panel, unit);
    FullSizeSubject subject;
    subject.heading = QStringLiteral("Full-size piece %1").arg(q(name.label));
    subject.name = q(name.line);
    subject.title = QStringLiteral("Full-size piece %1").arg(subject.name);
    subject.pieces = q(name.piece);
    return subject;
}

QString fullSizeLegend() {
    return patternLegend() + QStringLiteral(", shaded with a dash-dot edge: the strip two pages share");
}

PatternNumbers fullSizeNumbers(const QPainter& painter, const FullSizeLayout& layout,
                               const GorePattern& pattern, DrawingUnit unit) {
    const Tile first = layout.tiles.empty() ? Tile{} : layout.tiles.front();
    const PatternPaintOptions options = tileOptions(unit);
    return PatternNumbers(pattern, toDevice([&](Point2 x) { return PagePosition(layout, first, x); }),
                          options, QFontMetricsF(labelFont(painter.font(), options), painter.device()));
}

void paintFullSizeTile(QPainter& painter, const FullSizeLayout& layout, const Tile& tile, int page,
                       const GorePattern& piecesOnTile, const PatternNumbers& numbers, DrawingUnit unit,
                       const QString& subjectName) {
    paintTile(painter, layout, tile, page, piecesOnTile, numbers, unit, subjectName);
}

bool writeFullSizePdf(QIODevice& out, const GorePattern& pattern, const Calculation& calc, Paper paper,
                      DrawingUnit unit, QString* error, bool outlineOnly) {
    return writeFullSizePdf(out, pattern, calc, paper, unit, error, outlineOnly, PdfProgress{}, nullptr);
}

bool writeFullSizePdf(QIODevice& out, const GorePattern& pattern, const Calculation& calc, Paper paper,
                      DrawingUnit unit, QString* error, bool outlineOnly, const PdfProgress& progress,
                      bool* stopped) {
    return writeFullSizePdf(out, pattern, calc, paper, unit, error, outlineOnly, progress, stopped,
                            patternSubject(pattern, calc, unit));
}

bool writeFullSizePdf(QIODevice& out, const GorePattern& pattern, const Calculation& calc, Paper paper,
                      DrawingUnit unit, QString* error, bool outlineOnly, const PdfProgress& progress,
                      bool* stopped, const FullSizeSubject& subject) {
    if (stopped)
        *stopped = false;
    auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    if (!out.isOpen() || !out.isWritable())
        return fail(QStringLiteral("The file is not open for writing."));

    const FullSizeLayout layout = LayOutFullSize(pattern, paper, outlineOnly);
    const OverviewLayout overview = LayOutOverview(layout);
    auto goOn = [&](int written) {
        if (progress.pageWritten)
            progress.pageWritten(written, layout.pageCount);
        if (progress.stop && progress.stop->load()) {
            if (stopped)
                *stopped = true;
            return false;
        }
        return true;
    };

    QPdfWriter writer(&out);
    writer.setResolution(FullSizeResolution);
    writer.setCreator(QStringLiteral("Gorecraft"));
    writer.setTitle(subject.title);
    writer.setPageLayout(pageLayout(overview.pageWidth, overview.pageHeight));
    QPainter painter;
    if (!painter.begin(&writer))
        return fail(QStringLiteral("The PDF could not be started."));
    painter.setFont(exportFont());
    painter.setRenderHint(QPainter::Antialiasing);
    paintOverview(painter, layout, overview, pattern, calc, unit, subject);

    writer.setPageLayout(pageLayout(layout.pageWidth, layout.pageHeight));
    const std::vector<Bounds> pieceBounds = PieceBounds(pattern);
    // The numbers of every page at once: the pages differ by a shift only.
    const PatternNumbers numbers = fullSizeNumbers(painter, layout, pattern, unit);
    int page = 1;
    for (const Tile& tile : layout.tiles) {
        if (!goOn(page)) {
            painter.end();
            return fail(QStringLiteral("The print was stopped."));
        }
        writer.newPage();
        paintTile(painter, layout, tile, ++page, PiecesOnTile(pattern, pieceBounds, tile.area), numbers, unit,
                  subject.name);
    }
    painter.end();

    if (auto* file = qobject_cast<QFileDevice*>(&out); file && file->error() != QFileDevice::NoError)
        return fail(file->errorString());
    if (progress.pageWritten)
        progress.pageWritten(page, layout.pageCount);
    return true;
}
