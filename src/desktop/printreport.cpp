/*
 * Paints the design report on a paged device, and runs it from a print and a preview action. The
 * sections are painted in a fixed order over one Pages object, whose y is the shared cursor: a
 * section draws at y and moves it down, and where its content may overflow it has Pages turn the
 * page first. Sizes are held in inches and become device units through the device's resolution, so
 * one set of sizes serves both printer and preview. The command keeps a copy of the last completed
 * run, and works out the engineering figures anew for each print or preview.
 */
#include "desktop/printreport.h"

#include <QAction>
#include <QApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPolygonF>
#include <QPrinter>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/design/summaryrow.h"
#include "core/drawing/drawingfigures.h"
#include "core/drawing/drawingscale.h"
#include "core/drawing/stationtable.h"
#include "desktop/export/drawingpaint.h"
#include "desktop/export/qtext.h"
#include "desktop/support/messages.h"
#include "desktop/support/printdialogs.h"

namespace {

// Sizes on paper, in.
constexpr double TitleHeight = 0.24;
constexpr double HeadingHeight = 0.15;
constexpr double TextHeight = 0.12;
// The largest type a table gets; both kinds of table scale it down when their text is too wide for
// the page.
constexpr double TableTextHeight = 0.105;
constexpr double FooterHeight = 0.1;
constexpr double LinePen = 0.012;
constexpr double FinePen = 0.007;
constexpr double Gap = 0.2;
constexpr double MinMargin = 0.5;
// A profile gets at most this share of a page, so the pattern usually joins
// it on the first page; below the least room it starts a page of its own.
constexpr double ProfileShare = 0.5;
constexpr double LeastProfileRoom = 2.5;
// The most height the pattern's drawing is planned for, with the station numbers around it
// included.
constexpr double PatternRoom = 2.5;

// The pages as they fill, top to bottom; device units, `inch` to the inch.
class Pages {
public:
    // The page size is read once, here, so the margins must be set before. Members are initialised
    // in the order they are declared, so inch has to stay declared ahead of bottom. At 1200 units
    // to the inch and 12000 units of height, bottom is 12000 - 2 * 0.1 * 1200 = 11760.
    Pages(QPainter& p, QPagedPaintDevice& device)
        : p_(p), device_(device), inch(device.logicalDpiY()), width(device.width()),
          bottom(device.height() - 2 * FooterHeight * inch) {}

    // Sized in pixels from the device's own resolution: 0.12 in at 1200 units to the inch is 144.
    // The floor of 1 is there because Qt refuses a pixel size of zero.
    void font(double heightInches, bool bold = false) {
        QFont f = exportFont();
        f.setPixelSize(std::max(1, static_cast<int>(std::lround(heightInches * inch))));
        f.setBold(bold);
        p_.setFont(f);
    }
    // Goes by the font now set on the painter, so font() must come before it and before what
    // relies on it, such as wrapped().
    double lineStep() const { return QFontMetricsF(p_.font(), &device_).lineSpacing(); }
    bool fits(double height) const { return y + height <= bottom; }
    // A new page unless the height fits on this one or this one is empty.
    void keep(double height) {
        // Without the test on y, a block taller than a whole page would leave an empty page before
        // it.
        if (!fits(height) && y > 0)
            next();
    }
    void next() {
        // The footer goes on the page being left, so it is drawn before the device turns the page
        // and before the number goes up. The last page never comes through here; paintReport draws
        // its footer.
        footer();
        device_.newPage();
        ++page;
        y = 0;
    }
    void footer() {
        // Saved and restored because a page may turn in the middle of a table or a text, whose
        // font and pen must carry on unchanged on the next page.
        p_.save();
        font(FooterHeight);
        p_.setPen(Qt::black);
        p_.drawText(QRectF(0, device_.height() - FooterHeight * 1.5 * inch, width, FooterHeight * 1.5 * inch),
                    Qt::AlignRight | Qt::AlignVCenter,
                    QStringLiteral("Gorecraft design report, page %1").arg(page));
        p_.restore();
    }
    // The height a text takes across the page in the current font, wrapped
    // at blanks where it does not fit one line.
    double wrapped(const QString& text) const {
        // The height of 1e9 stands for no limit, so only the width makes the text wrap. An empty
        // text still counts as one line.
        const QRectF r =
            QFontMetricsF(p_.font(), &device_).boundingRect(QRectF(0, 0, width, 1e9), Qt::TextWordWrap, text);
        return std::max(lineStep(), r.height());
    }
    // Does not look for the end of the page: a caller whose text may not fit calls keep() first,
    // as lines() does.
    void paragraph(const QString& text, Qt::Alignment align = Qt::AlignLeft) {
        const double h = wrapped(text);
        p_.drawText(QRectF(0, y, width, h), align | Qt::AlignTop | Qt::TextWordWrap, text);
        y += h;
    }
    void heading(const QString& text) {
        font(HeadingHeight, true);
        paragraph(text);
    }

    QPainter& p_;
    QPagedPaintDevice& device_;
    const double inch;
    const double width;
    const double bottom; // above the footer
    double y = 0;
    int page = 1;
};

// Pattern inches to device units at 1:n, the drawing's bounds centred in the
// target, the pattern's y up.
QTransform atScale(const Bounds& b, const QRectF& target, double inch, int n) {
    // With 1200 units to the inch and n = 10, s is 120, so 30 in of pattern take 3600 units, 3 in
    // on paper. The negative y factor turns the drawing upright, since device y grows downwards;
    // the offsets bring the centre of the bounds onto the centre of the target.
    const double s = inch / n;
    const QPointF c = target.center();
    const double cx = (b.minX + b.maxX) / 2, cy = (b.minY + b.maxY) / 2;
    return QTransform(s, 0, 0, -s, c.x() - cx * s, c.y() + cy * s);
}

// The design's eight entries and the run's figures: side by side, or one
// list under the other on a narrow page.
void figures(Pages& pages, const ReportDesign& d) {
    QPainter& p = pages.p_;
    const std::vector<SummaryRow> rows = SummaryRows(d.calc.inputs, d.calc.summary);
    pages.font(TextHeight);
    // The widest label of all the rows, so the values start at the same offset in both lists.
    double labels = 0;
    for (const SummaryRow& row : rows)
        labels = std::max(labels, QFontMetricsF(p.font(), &pages.device_).horizontalAdvance(q(row.label)));
    const double gap = 0.15 * pages.inch;
    // A page 7.5 in wide between its margins gives two columns of 3.75 in; under 6.5 in a single
    // list gets the full width.
    const bool sideBySide = pages.width / pages.inch >= 6.5;
    const double column = sideBySide ? pages.width / 2 : pages.width;
    const double top = pages.y;
    double bottom = top;
    // Draws one of the two lists and pushes bottom down to its end if that is lower. On a narrow
    // page the second list starts from that bottom; side by side, the longer list decides where
    // the next section begins.
    auto list = [&](double x, double y, const QString& title, bool run) {
        pages.font(HeadingHeight, true);
        p.drawText(QRectF(x, y, column, pages.lineStep()), Qt::AlignLeft | Qt::AlignVCenter, title);
        y += pages.lineStep();
        pages.font(TextHeight);
        const double step = pages.lineStep();
        for (const SummaryRow& row : rows) {
            // The run's figures are those of the Results message; the rest
            // are the design's eight entries.
            if (row.StandsIn(InResults) != run)
                continue;
            // In the drawings' unit, as the windows show the figures.
            QString value =
                q(d.unit == DrawingUnit::Centimetres ? DrawingFigure(row, d.unit) : row.WindowText());
            if (d.variableLift && row.variableLiftNote)
                value += q(row.variableLiftNote);
            // A figure too long for its column wraps onto the next line
            // rather than being cut at the column's edge.
            const QRectF room(x + labels + gap, y, column - labels - gap, 1e9);
            // At least one line step, so a short value keeps the rows evenly spaced, while a value
            // wrapped onto more lines pushes the next row down by its full height.
            const double height = std::max(
                step,
                QFontMetricsF(p.font(), &pages.device_).boundingRect(room, Qt::TextWordWrap, value).height());
            p.drawText(QRectF(x, y, labels, step), Qt::AlignLeft | Qt::AlignVCenter, q(row.label));
            p.drawText(QRectF(room.x(), y, room.width(), height),
                       Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, value);
            y += height;
        }
        bottom = std::max(bottom, y);
    };
    list(0, top, QStringLiteral("Design"), false);
    if (sideBySide)
        list(column, top, QStringLiteral("Summary"), true);
    else
        list(0, bottom + gap, QStringLiteral("Summary"), true);
    pages.y = bottom + Gap * pages.inch;
}

// Heading and caption are measured before anything is drawn, since the choice of page and scale
// depends on what they leave over.
void profile(Pages& pages, const ReportDesign& d) {
    const EnvelopeOutline o = BuildEnvelopeOutline(d.calc);
    QString text =
        QStringLiteral("Height from mouth to crown %1, widest diameter %2, mouth %3")
            .arg(q(LengthFigure(o.crownHeight - o.mouthHeight, d.unit)),
                 q(LengthFigure(2 * o.widestRadius, d.unit)), q(LongLengthFigure(2 * o.mouthRadius, d.unit)));
    if (o.hasHole)
        text += QStringLiteral(", parachute hole %1").arg(q(LongLengthFigure(2 * o.holeRadius, d.unit)));
    pages.font(HeadingHeight, true);
    // Two heading lines are set aside, though the heading is drawn later, because its text needs
    // the scale that is still to be chosen.
    const double heading = 2 * pages.lineStep();
    pages.font(TextHeight);
    const double caption = pages.wrapped(text);
    const double inch = pages.inch;
    // In inches: a page with 9.8 in above the footer gives the profile at most 4.9 in.
    const double most = (pages.bottom * ProfileShare) / inch;
    if ((pages.bottom - pages.y - heading - caption) / inch < LeastProfileRoom)
        pages.next();
    const double roomHeight = std::min(most, (pages.bottom - pages.y - heading - caption) / inch - Gap);
    // Both the width and the remaining height limit the scale, so a wide envelope may be drawn
    // lower than the room allows.
    const int n = RoundScale(o.bounds.width(), o.bounds.height(), pages.width / inch, roomHeight);
    // The scale is a divisor below, so without one the profile is left out.
    if (n == 0)
        return;
    pages.heading(QStringLiteral("Profile of the envelope, %1").arg(q(ScaleText(n))));
    // The height really taken at the chosen scale, not the room offered: 600 in at 1:150 take 4
    // in.
    const double drawn = o.bounds.height() / n * inch;
    const QRectF target(0, pages.y, pages.width, drawn);
    const QTransform t = atScale(o.bounds, target, inch, n);
    QPainter& p = pages.p_;
    auto at = [&](double x, double y) { return t.map(QPointF(x, y)); };
    // The outline holds one side of the envelope; a side of -1 mirrors it about the axis at x = 0.
    auto meridian = [&](double side) {
        QPolygonF line;
        for (const Point2& m : o.meridian)
            line << at(side * m.x, m.y);
        return line;
    };
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, LinePen * inch));
    p.drawPolyline(meridian(1));
    p.drawPolyline(meridian(-1));
    p.drawLine(at(-o.mouthRadius, o.mouthHeight), at(o.mouthRadius, o.mouthHeight));
    // Two grey lines run from the ends of the mouth to the origin of the outline's coordinates,
    // where they meet.
    p.setPen(QPen(QColor(120, 120, 120), FinePen * inch));
    p.drawLine(at(-o.mouthRadius, o.mouthHeight), at(0, 0));
    p.drawLine(at(o.mouthRadius, o.mouthHeight), at(0, 0));
    p.setPen(QPen(QColor(0, 0, 170), FinePen * inch, Qt::DashLine));
    p.drawLine(at(-o.widestRadius, o.widestHeight), at(o.widestRadius, o.widestHeight));
    if (o.hasHole) {
        p.setPen(QPen(QColor(200, 0, 0), LinePen * inch));
        p.drawLine(at(-o.holeRadius, o.holeHeight), at(o.holeRadius, o.holeHeight));
    }
    // Brings back the pen set before the drawing, so the caption is not printed in the colour of
    // the last line.
    p.restore();
    pages.y += drawn;
    pages.font(TextHeight);
    pages.paragraph(text, Qt::AlignHCenter);
    pages.y += Gap * inch;
}

void pattern(Pages& pages, const ReportDesign& d) {
    const GorePattern g = BuildGorePattern(d.calc, false);
    const double inch = pages.inch;
    // Room beyond the cut lines for the station numbers, at the ends too,
    // so the mouth's and the crown's stay inside the margins.
    const double numbers = 0.2;
    // The margin for the numbers is taken off both sides, which leaves 2.5 - 0.4 = 2.1 in of
    // height. If the height decides, a pattern 40 in high needs n of at least 19.05; at 1:20 it is
    // 2 in high, and drawn comes to 2.4 in.
    const int n = RoundScale(g.bounds.width(), g.bounds.height(), pages.width / inch - 2 * numbers,
                             PatternRoom - 2 * numbers);
    if (n == 0)
        return;
    pages.font(HeadingHeight, true);
    const double drawn = (g.bounds.height() / n + 2 * numbers) * inch;
    // Keeps heading, text and drawing on one page, counting four heading lines for the words. The
    // heading font has to be set already, as lineStep() measures the current one.
    pages.keep(4 * pages.lineStep() + drawn);
    pages.heading(QStringLiteral("%1, mouth at the left, %2").arg(q(PatternName(g)), q(ScaleText(n))));
    pages.font(TextHeight);
    QPainter& p = pages.p_;
    pages.paragraph(QStringLiteral("%1 long, %2 seam allowance%3")
                        .arg(q(LengthFigure(g.length, d.unit)), q(LengthFigure(g.seamAllowance, d.unit)),
                             g.holeEdge ? QStringLiteral(", cut at the parachute hole") : QString()));
    PatternPaintOptions options;
    options.penWidth = LinePen * inch;
    options.labelHeight = 0.08 * inch;
    options.unit = d.unit;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The target is as high as drawn, numbers included, so centring the pattern in it leaves the
    // 0.2 in free above and below.
    paintPattern(
        p, g,
        atScale(g.bounds, QRectF(numbers * inch, pages.y, pages.width - 2 * numbers * inch, drawn), inch, n),
        options);
    p.restore();
    pages.y += drawn + Gap * inch;
}

// The columns all get the same width, and the type is fitted to the widest cell; table() below
// instead sizes each column by its own text.
void stationTable(Pages& pages, const ReportDesign& d) {
    const std::vector<StationRow> rows = StationRows(d.calc);
    const std::vector<std::string> columns = StationColumns(d.unit);
    QPainter& p = pages.p_;
    const double width = pages.width / static_cast<double>(columns.size());
    const double pad = 0.08 * pages.inch;
    // The type as large as the widest cell allows, so a narrow page keeps
    // every figure whole.
    pages.font(TableTextHeight);
    double widest = 0;
    const QFontMetricsF metrics(p.font(), &pages.device_);
    for (const StationRow& row : rows)
        for (const std::string& cell : StationCells(row, d.unit))
            widest = std::max(widest, metrics.horizontalAdvance(q(cell)));
    // With columns 0.8 in wide and a widest cell of 0.9 in, the type becomes 0.105 * 0.72 / 0.9 =
    // 0.084 in. It is never enlarged, and the floor of 1 avoids dividing by zero when there are no
    // rows.
    const double height = TableTextHeight * std::min(1.0, (width - pad) / std::max(widest, 1.0));
    pages.font(height);
    const double step = pages.lineStep() * 1.15;
    // Also called at the top of each further page. A title breaks before its bracket, so two steps
    // of height are set aside, and the regular font is set again for the rows that follow.
    auto titles = [&] {
        pages.font(height, true);
        for (std::size_t c = 0; c < columns.size(); ++c)
            p.drawText(QRectF(c * width, pages.y, width, 2 * step), Qt::AlignCenter,
                       q(columns[c]).replace(QStringLiteral(" ("), QStringLiteral("\n(")));
        pages.y += 2 * step;
        p.setPen(QPen(Qt::black, FinePen * pages.inch));
        p.drawLine(QPointF(0, pages.y), QPointF(pages.width, pages.y));
        pages.font(height);
    };
    pages.font(HeadingHeight, true);
    // Room for the heading, the two steps of titles and two rows, so the heading is not left alone
    // at the foot of a page.
    pages.keep(pages.lineStep() + 4 * step);
    pages.heading(d.unit == DrawingUnit::Centimetres ? QStringLiteral("Station table, in centimetres")
                                                     : QStringLiteral("Station table, in inches"));
    titles();
    for (const StationRow& row : rows) {
        if (!pages.fits(step)) {
            pages.next();
            titles();
        }
        const std::vector<std::string> cells = StationCells(row, d.unit);
        // The pad is left free at the right of each cell, which keeps right-aligned figures off
        // the next column.
        for (std::size_t c = 0; c < cells.size(); ++c)
            p.drawText(QRectF(c * width, pages.y, width - pad, step),
                       (c == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter, q(cells[c]));
        pages.y += step;
    }
}

// A table across the page: each column as wide as its widest text, the
// type made smaller where the whole would not fit; a cell may hold lines.
// Figures stand to the right, the texts of the `left` columns to the left.
// Carried over pages with its titles on each.
void table(Pages& pages, const QStringList& titles, const std::vector<QStringList>& rows,
           std::initializer_list<int> left = {0},
           const std::function<QColor(std::size_t row, int column)>& colour = {}) {
    QPainter& p = pages.p_;
    const double pad = 0.08 * pages.inch;
    const auto columns = static_cast<int>(titles.size());
    std::vector<double> widths(static_cast<std::size_t>(columns), 0);
    // Measured at full type size, line by line for a cell with several lines. Titles are measured
    // in bold because they are drawn in bold, which is usually wider.
    auto measure = [&](const QString& text, int c, bool bold) {
        pages.font(TableTextHeight, bold);
        const QFontMetricsF m(p.font(), &pages.device_);
        for (const QString& line : text.split(QLatin1Char('\n')))
            widths[static_cast<std::size_t>(c)] =
                std::max(widths[static_cast<std::size_t>(c)], m.horizontalAdvance(line));
    };
    for (int c = 0; c < columns; ++c)
        measure(titles[c], c, true);
    for (const QStringList& row : rows)
        for (int c = 0; c < columns && c < row.size(); ++c)
            measure(row[c], c, false);
    double total = 0;
    for (double w : widths)
        total += w + pad;
    // Type, columns and pads all shrink by this one factor. A table 9 in wide on a page of 7.5 in
    // gets 0.833, which makes the type 0.0875 in.
    const double shrink = std::min(1.0, pages.width / std::max(total, 1.0));
    const double height = TableTextHeight * shrink;
    // One entry more than there are columns: column c runs from edges[c] to edges[c + 1], and the
    // last entry is the table's right end.
    std::vector<double> edges(static_cast<std::size_t>(columns) + 1, 0);
    for (int c = 0; c < columns; ++c)
        edges[static_cast<std::size_t>(c) + 1] =
            edges[static_cast<std::size_t>(c)] + (widths[static_cast<std::size_t>(c)] + pad) * shrink;
    pages.font(height);
    const double step = pages.lineStep() * 1.15;
    // The cell with the most lines sets the height of its whole row; a row of empty cells still
    // takes one line.
    auto lines = [](const QStringList& row) {
        qsizetype n = 1;
        for (const QString& text : row)
            n = std::max(n, text.count(QLatin1Char('\n')) + 1);
        return static_cast<double>(n);
    };
    auto draw = [&](const QStringList& row, bool bold, std::size_t r) {
        const double h = lines(row) * step;
        pages.font(height, bold);
        for (int c = 0; c < columns && c < row.size(); ++c) {
            // Titles stay black, so the row index of 0 they are drawn with never reaches the
            // colour function. That function may also be empty, and then the whole table is black.
            p.setPen(colour && !bold ? colour(r, c) : QColor(Qt::black));
            const double x = edges[static_cast<std::size_t>(c)];
            const bool text = std::find(left.begin(), left.end(), c) != left.end();
            p.drawText(QRectF(x, pages.y, edges[static_cast<std::size_t>(c) + 1] - x - pad * shrink / 2, h),
                       (text ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter, row[c]);
        }
        p.setPen(Qt::black);
        pages.y += h;
    };
    auto header = [&] {
        draw(titles, true, 0);
        p.setPen(QPen(Qt::black, FinePen * pages.inch));
        p.drawLine(QPointF(0, pages.y), QPointF(edges.back(), pages.y));
    };
    // Titles stay together with the first row. The check for no rows is needed because front()
    // must not be called on an empty vector.
    pages.keep(lines(titles) * step + (rows.empty() ? 0 : lines(rows.front()) * step));
    header();
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // A row goes to the next page whole, with the titles drawn above it again, so a cell of
        // several lines is not split between pages.
        if (!pages.fits(lines(rows[r]) * step)) {
            pages.next();
            header();
        }
        draw(rows[r], false, r);
    }
    // The text after a table relies on the text font being set, not the table's smaller one.
    pages.font(TextHeight);
}

// Each text is measured and kept whole on its own, so a list can run on over pages while a single
// paragraph moves to the next one undivided.
void lines(Pages& pages, const QStringList& texts) {
    pages.font(TextHeight);
    for (const QString& text : texts) {
        pages.keep(pages.wrapped(text));
        pages.paragraph(text);
    }
}

void section(Pages& pages, const QString& title) {
    // Added before the check for room: if the page turns, y goes back to 0 and the new page starts
    // without the gap.
    pages.y += Gap * pages.inch / 2;
    pages.font(HeadingHeight, true);
    // Four heading lines, so some of what follows stays under the title. Ends in the text font,
    // which the section's content starts from.
    pages.keep(4 * pages.lineStep());
    pages.heading(title);
    pages.font(TextHeight);
}

// The engineering figures on a page of their own, in the report's unit.
void engineeringPage(Pages& pages, const ReportDesign& d) {
    // Dereferenced unchecked: paintReport calls this only when the design has engineering figures.
    const EngineeringFigures& f = *d.engineering;
    QPainter& p = pages.p_;
    pages.next();
    pages.font(TitleHeight, true);
    pages.paragraph(QStringLiteral("Engineering"));
    pages.font(TextHeight);
    pages.paragraph(
        QStringLiteral("What the envelope carries and lifts, from the same solve. A failed check is "
                       "information for the builder: it refuses nothing."));
    if (!f.problems.empty()) {
        p.setPen(QColor(192, 0, 0));
        for (const std::string& problem : f.problems)
            pages.paragraph(q(problem));
        // Later texts are drawn in whatever pen is current, so the red must not outlast the
        // problems.
        p.setPen(Qt::black);
    }
    // With no figures the page ends here, showing at most the problems.
    if (!f.figures)
        return;

    section(pages, QStringLiteral("Loads"));
    std::vector<QStringList> summary;
    for (const SummaryFigure& line : LoadSummary(f, d.unit))
        summary.push_back({QString::fromLatin1(line.caption), line.value});
    table(pages, {QStringLiteral("Figure"), QStringLiteral("Value")}, summary);

    section(pages, QStringLiteral("Strength"));
    // Kept beside the rows made from it, in the same order, so that the colour function can look
    // up a row's check by its index.
    const std::vector<StrengthRow> strength = StrengthRows(f, d.unit);
    std::vector<QStringList> rows;
    for (const StrengthRow& r : strength)
        rows.push_back({r.part, r.staticLoad, r.factors, r.rules, r.required, r.rated, r.margin, r.check});
    table(pages,
          {QStringLiteral("Part"), QStringLiteral("Static load"), QStringLiteral("Factors"),
           QStringLiteral("Rules"), QStringLiteral("Required"), QStringLiteral("Rated"),
           QStringLiteral("Margin"), QStringLiteral("Check")},
          rows, {0, 3}, [&](std::size_t r, int c) {
              // Column 7 is Check, the only one coloured: green for a pass, red for a failure,
              // black where pass holds no value.
              if (c != 7 || !strength[r].pass)
                  return QColor(Qt::black);
              return *strength[r].pass ? QColor(0, 128, 0) : QColor(192, 0, 0);
          });
    lines(pages, StrengthNotes(f, d.unit));

    const LoadingChart& chart = f.figures->chart;
    // The cells are indexed by altitude and temperature below, so a chart of any other size is
    // left out rather than read past its end.
    if (f.shows(ChartPart) &&
        chart.cells.size() == static_cast<std::size_t>(ChartTemperatures * ChartAltitudes)) {
        section(pages, QStringLiteral("Loading chart"));
        lines(pages, {ChartCaption(chart, f.air.gas, d.unit)});
        QStringList titles{QStringLiteral("Altitude")};
        // The cells lie altitude by altitude, so the first ChartTemperatures of them supply the
        // column titles, and the first cell of each altitude supplies its row title. With 5
        // temperatures, altitude 2 and temperature 3 is cell 2 * 5 + 3 = 13.
        for (int t = 0; t < ChartTemperatures; ++t)
            titles << ChartAmbientTitle(chart.cells[static_cast<std::size_t>(t)], d.unit);
        std::vector<QStringList> cells;
        for (int h = 0; h < ChartAltitudes; ++h) {
            QStringList row{
                ChartAltitudeTitle(chart.cells[static_cast<std::size_t>(h * ChartTemperatures)], d.unit)};
            for (int t = 0; t < ChartTemperatures; ++t)
                row << ChartCellText(chart.cells[static_cast<std::size_t>(h * ChartTemperatures + t)],
                                     d.unit);
            cells.push_back(row);
        }
        table(pages, titles, cells);
    }
    lines(pages, NeededLines(f, d.calc, d.unit));

    const QStringList fuel = FuelLines(f, d.calc, d.unit);
    if (!fuel.isEmpty()) {
        section(pages, QStringLiteral("Fuel estimate"));
        lines(pages, fuel);
    }
}

} // namespace

// Returns the number of pages painted, or 0 if painting could not begin on the device.
int paintReport(QPagedPaintDevice& device, const ReportDesign& d) {
    // Half an inch at least on every edge, whatever the printer would reach.
    const QMarginsF given = device.pageLayout().margins(QPageLayout::Inch);
    // Set before the painter begins and before Pages reads the page size. A given margin of 0.25
    // in becomes 0.5, while one of 0.7 is kept.
    device.setPageMargins(QMarginsF(std::max(given.left(), MinMargin), std::max(given.top(), MinMargin),
                                    std::max(given.right(), MinMargin), std::max(given.bottom(), MinMargin)),
                          QPageLayout::Inch);
    QPainter p;
    if (!p.begin(&device))
        return 0;
    Pages pages(p, device);
    p.setPen(Qt::black);
    pages.font(TitleHeight, true);
    pages.paragraph(QStringLiteral("Gorecraft design report"));
    pages.font(TextHeight);
    // The drawings' line, in their unit.
    QString line = q(DesignLine(d.calc.inputs, d.unit));
    // Goes in before the line's last character, which therefore still ends the line.
    if (d.variableLift)
        line.insert(line.size() - 1, QStringLiteral(", variable temperature profile"));
    pages.paragraph(line);
    pages.y += Gap * pages.inch;
    figures(pages, d);
    profile(pages, d);
    pattern(pages, d);
    stationTable(pages, d);
    if (d.engineering)
        engineeringPage(pages, d);
    // Earlier pages got their footer as they were turned; the last one gets it here, before the
    // painter ends.
    pages.footer();
    p.end();
    return pages.page;
}

PrintReportCommand::PrintReportCommand(QWidget* window, QAction* print, QAction* preview,
                                       std::function<DrawingUnit()> unit)
    : QObject(window), window_(window), print_(print), preview_(preview), unit_(std::move(unit)) {
    // Both actions stay disabled until a run completes, as there is no design to report before
    // that.
    for (QAction* a : {print_, preview_}) {
        a->setEnabled(false);
        a->setStatusTip(QStringLiteral("Print a report of the last design calculated"));
    }
    connect(print_, &QAction::triggered, this, &PrintReportCommand::print);
    connect(preview_, &QAction::triggered, this, &PrintReportCommand::preview);
}

// A run that did not complete changes nothing, so the report stays with the last completed design.
// The design and its variable lift flag are replaced together, so they belong to the same run.
void PrintReportCommand::runEnded(const RunOutcome& outcome, const Calculation& calc) {
    if (outcome.status != RunStatus::Completed)
        return;
    design_ = calc;
    variableLift_ = runVariableLift_;
    print_->setEnabled(true);
    preview_->setEnabled(true);
}

void PrintReportCommand::print() {
    if (!design_)
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Gorecraft design report"));
    if (!printdialogs::choosePrinter(window_, printer, QStringLiteral("Print Design Report")))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Calling an empty std::function throws, so without a source of figures the report goes
    // without its engineering page. ReportDesign takes only a pointer to the figures, so this
    // local must outlive the painting.
    const std::optional<EngineeringFigures> engineering =
        engineering_ ? engineering_(*design_) : std::optional<EngineeringFigures>();
    const int pages =
        paintReport(printer, {*design_, variableLift_, unit_(), engineering ? &*engineering : nullptr});
    QApplication::restoreOverrideCursor();
    // Zero pages means that painting never began; the printer's state also catches an error that
    // came later.
    if (pages == 0 || printer.printerState() == QPrinter::Error)
        messages::show(window_, {QStringLiteral("Print"),
                                 {QStringLiteral("The report could not be printed.")},
                                 messages::Icon::Exclamation});
}

void PrintReportCommand::preview() {
    if (!design_)
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Gorecraft design report"));
    const std::optional<EngineeringFigures> engineering =
        engineering_ ? engineering_(*design_) : std::optional<EngineeringFigures>();
    // The paint callback refers to this local, and the design to the figures above, so the
    // callback must not be used after this method returns. The figures are worked out once,
    // however often the preview repaints.
    const ReportDesign design{*design_, variableLift_, unit_(), engineering ? &*engineering : nullptr};
    printdialogs::preview(window_, printer, [&design](QPrinter& p) { paintReport(p, design); });
}
