/*
 * Paints the results of a run as two charts: loads against height in side-by-side panels, and
 * gross lift against ambient temperature with a curve for each altitude. Nothing is cached between
 * paints: each paintEvent works out its ranges and points again from the figures and the unit last
 * set, and the setters only store values and ask for a repaint. Both follow the same path: find
 * the range in the shown unit, round it with roundAxis, draw the frame with Panel, then map points
 * with Panel::at and draw them with Panel::line. Values have to be converted to the shown unit
 * before they reach a Panel, because its axes are in that unit.
 */
#include "desktop/views/engineeringviews.h"

#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/base/numberformat.h"
#include "core/base/units.h"
#include "desktop/export/qtext.h"

namespace {

// An axis from `lo` to `hi` widened to round ticks, about `ticks` of them.
struct Axis {
    double lo = 0, hi = 1, step = 1;
};

// The step is the smallest of 1, 2, 5 or 10 times a power of ten that covers the range in `ticks`
// steps. For 0 to 37 with 4 ticks, raw is 9.25 and the decade 1, so the step is 10 and the axis
// runs from 0 to 40. For 0 to 130 with 6 ticks, raw is about 21.7, the step 50 and the axis ends
// at 150, with fewer steps than asked for.
Axis roundAxis(double lo, double hi, int ticks) {
    // Equal ends would make raw zero, which has no logarithm to take. The range is opened by a
    // tenth of its value, or by at least 1: 500 to 500 becomes 450 to 550, and 0 to 0 becomes -1
    // to 1.
    if (!(hi > lo)) {
        const double pad = std::max(std::fabs(hi) * 0.1, 1.0);
        lo -= pad;
        hi += pad;
    }
    const double raw = (hi - lo) / ticks;
    const double decade = std::pow(10.0, std::floor(std::log10(raw)));
    // Used only if rounding in the power or the logarithm leaves even ten decades just short of
    // raw.
    double step = decade * 10;
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * decade >= raw) {
            step = m * decade;
            break;
        }
    // Both ends move outward to multiples of the step, so zero falls on a tick whenever it is in
    // range, and the span that Panel::at divides by is not zero.
    return {std::floor(lo / step) * step, std::ceil(hi / step) * step, step};
}

// A tick's figure: the step's multiple without the sums' last-bit noise.
QString tickText(double value, double step) {
    // Rounding a tiny negative sum gives negative zero, so the test below swaps anything that
    // close to zero for a plain 0.0.
    const double rounded = std::round(value / step) * step;
    return q(numberformat::plain(std::fabs(rounded) < step * 1e-9 ? 0.0 : rounded));
}

const QColor Grid(225, 225, 225);
const QColor Ink(40, 40, 40);

// A panel's frame, ticks and titles; the map from figures to the panel.
class Panel {
public:
    // The painter is held by reference and has to outlive the panel.
    Panel(QPainter& p, QRectF area, Axis x, Axis y) : p_(p), area_(area), x_(x), y_(y) {}

    // Linear on both axes, with y flipped because pixels count downward. On a panel 200 wide
    // starting at 100, with an axis from 0 to 40, the figure 10 lands at 100 + 0.25 * 200 = 150.
    // Nothing is clamped: a figure off the axis maps outside the panel, and line() clips it.
    QPointF at(double x, double y) const {
        return {area_.left() + (x - x_.lo) / (x_.hi - x_.lo) * area_.width(),
                area_.bottom() - (y - y_.lo) / (y_.hi - y_.lo) * area_.height()};
    }
    void frame(const QString& xTitle, const QString& yTitle, bool yLabels) {
        const QFontMetricsF m(p_.font());
        p_.setPen(QPen(Grid, 1));
        // The ticks are reached by repeated addition, so the sum may end slightly above hi. The
        // slack of a millionth of a step keeps the last tick from being lost; the other tick loops
        // need it too.
        for (double v = x_.lo; v <= x_.hi + x_.step * 1e-6; v += x_.step)
            p_.drawLine(at(v, y_.lo), at(v, y_.hi));
        for (double v = y_.lo; v <= y_.hi + y_.step * 1e-6; v += y_.step)
            p_.drawLine(at(x_.lo, v), at(x_.hi, v));
        p_.setPen(QPen(Ink, 1));
        p_.drawRect(area_);
        for (double v = x_.lo; v <= x_.hi + x_.step * 1e-6; v += x_.step) {
            const QPointF a = at(v, y_.lo);
            p_.drawText(QRectF(a.x() - 40, a.y() + 2, 80, m.height()), Qt::AlignHCenter | Qt::AlignTop,
                        tickText(v, x_.step));
        }
        // Panels that share a height axis label it only once, at the leftmost panel.
        if (yLabels)
            for (double v = y_.lo; v <= y_.hi + y_.step * 1e-6; v += y_.step) {
                const QPointF a = at(x_.lo, v);
                p_.drawText(QRectF(a.x() - 64, a.y() - m.height() / 2, 60, m.height()),
                            Qt::AlignRight | Qt::AlignVCenter, tickText(v, y_.step));
            }
        p_.drawText(
            QRectF(area_.left() - 20, area_.bottom() + m.height() + 2, area_.width() + 40, m.height()),
            Qt::AlignHCenter | Qt::AlignTop, xTitle);
        if (!yTitle.isEmpty()) {
            p_.save();
            // After the turn, local x runs up the panel and local y to the right, so a rectangle
            // centred on zero along x is centred on the panel's height. The title's strip ends 56
            // pixels left of the frame, and callers have to leave that margin plus a line's
            // height.
            p_.translate(area_.left() - 56 - m.height(), area_.center().y());
            p_.rotate(-90);
            p_.drawText(QRectF(-area_.height() / 2, 0, area_.height(), m.height()), Qt::AlignCenter, yTitle);
            p_.restore();
        }
    }
    void line(const QPolygonF& points, const QPen& pen) {
        // The clip cuts curves off at the frame. Without the restore it would also cut the tick
        // figures and titles drawn afterwards outside the panel.
        p_.save();
        p_.setClipRect(area_);
        p_.setRenderHint(QPainter::Antialiasing);
        p_.setPen(pen);
        p_.drawPolyline(points);
        p_.restore();
    }

private:
    QPainter& p_;
    QRectF area_;
    Axis x_, y_;
};

void message(QPainter& p, const QRect& r, const QString& text) {
    p.setPen(QColor(90, 90, 90));
    p.drawText(r.adjusted(12, 12, -12, -12), Qt::AlignCenter | Qt::TextWordWrap, text);
}

const QColor TapeColour(0, 90, 200);
const QColor PressureColour(170, 40, 40);
const QColor LobeColour(0, 130, 60);
const QColor MeridionalColour(200, 120, 0);

} // namespace

LoadsPlotView::LoadsPlotView(QWidget* owner, const EngineeringFigures& figures)
    : QWidget(owner), figures_(figures) {
    setObjectName(QStringLiteral("LoadsPlotView"));
    setMinimumSize(420, 260);
    // The paint code draws no background of its own and relies on this white fill.
    setAutoFillBackground(true);
    setPalette(QPalette(Qt::white));
}

void LoadsPlotView::showUnit(DrawingUnit unit) {
    unit_ = unit;
    update();
}

void LoadsPlotView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!figures_.figures || figures_.figures->loads.rows.empty()) {
        message(p, rect(), QStringLiteral("The loads appear when a run completes."));
        return;
    }
    const EngineeringLoads& loads = figures_.figures->loads;
    const bool lobe = figures_.shows(LobePart);
    // Row heights are in inches, while ToShown takes a height in feet.
    auto rise = [&](const LoadRow& row) {
        return ToShown(Quantity::Height, row.height / InchesPerFoot, unit_);
    };
    // The ranges start from zero, so zero stays on the height and pressure axes even when all the
    // values lie to one side of it.
    double top = 0, bottom = 0;
    double tapeMost = 0, pressureLo = 0, pressureHi = 0, lobeMost = 0;
    // T / r grows without bound where the radius closes; its axis ends at
    // the largest value the fabric check would read, the rest runs off the
    // panel.
    double meridionalMost = loads.peakMeridionalTension.value_or(0);
    const bool capped = loads.peakMeridionalTension.has_value();
    for (const LoadRow& row : loads.rows) {
        top = std::max(top, rise(row));
        bottom = std::min(bottom, rise(row));
        const double pressure = ToShown(Quantity::Pressure, row.pressure, unit_);
        pressureLo = std::min(pressureLo, pressure);
        pressureHi = std::max(pressureHi, pressure);
        // Rows beyond the hole edge count towards the height and pressure ranges only, since the
        // other curves stop at the edge.
        if (row.beyondHoleEdge)
            continue;
        tapeMost = std::max(tapeMost, ToShown(Quantity::Force, row.tapeTension, unit_));
        lobeMost = std::max(lobeMost, ToShown(Quantity::LineTension, row.lobeHoopTension, unit_));
        // Without a peak to cap the axis, rows inside the crown cap radius are left out, so that
        // the growth near the closing crown does not flatten the rest of the curve. The value
        // stays unconverted here and is converted once, in the panel table.
        if (!capped && row.meridionalTension && row.radius >= figures_.usable.crownCapRadius)
            meridionalMost = std::max(meridionalMost, *row.meridionalTension);
    }

    const QFontMetricsF m(p.font());
    constexpr int Panels = 4;
    const double left = 72 + m.height(), right = 12, gap = 18;
    const double panelTop = 12 + m.height(), panelBottom = height() - 2.5 * m.height() - 12;
    // Four panels share what the margins and the three gaps leave: at width 800 with a line height
    // of 16, (800 - 88 - 12 - 54) / 4 = 161.5 pixels each.
    const double panelWidth = (width() - left - right - (Panels - 1) * gap) / Panels;
    if (!(panelWidth > 40) || !(panelBottom - panelTop > 40))
        return;
    // One height axis serves all the panels, so a given height is at the same level in each.
    const Axis heights = roundAxis(bottom, top, 6);
    const QString heightTitle = QStringLiteral("Height (%1)").arg(ShownUnit(Quantity::Height, unit_));

    // One figure a panel, each on its own axis: the fabric's two tensions
    // differ by orders of magnitude.
    struct PanelContent {
        QString title;
        double lo, hi;
        QColor colour;
        // A plain function pointer, so the lambdas can capture nothing. They return the stored
        // figure unconverted, and NaN where a row has none, which breaks the curve.
        double (*value)(const LoadRow&);
        Quantity quantity;
        bool toHoleEdge; // the pressure runs on over the parachute
        bool drawn;
    };
    const QString lineTension = ShownUnit(Quantity::LineTension, unit_);
    const PanelContent panels[Panels] = {
        {QStringLiteral("Tape tension (%1)").arg(ShownUnit(Quantity::Force, unit_)), 0, tapeMost, TapeColour,
         [](const LoadRow& r) { return r.tapeTension; }, Quantity::Force, true, true},
        {QStringLiteral("Pressure (%1)").arg(ShownUnit(Quantity::Pressure, unit_)), pressureLo, pressureHi,
         PressureColour, [](const LoadRow& r) { return r.pressure; }, Quantity::Pressure, false, true},
        {QStringLiteral("Lobe hoop tension (%1)").arg(lineTension), 0, lobeMost, LobeColour,
         [](const LoadRow& r) { return r.lobeHoopTension; }, Quantity::LineTension, true, lobe},
        {QStringLiteral("Fabric T / r (%1)").arg(lineTension), 0,
         ToShown(Quantity::LineTension, meridionalMost, unit_), MeridionalColour,
         [](const LoadRow& r) { return r.meridionalTension.value_or(NAN); }, Quantity::LineTension, true,
         true},
    };
    p.setPen(Ink);
    for (int i = 0; i < Panels; ++i) {
        const PanelContent& content = panels[i];
        const QRectF area(left + i * (panelWidth + gap), panelTop, panelWidth, panelBottom - panelTop);
        const Axis values = roundAxis(content.lo, content.hi, 4);
        Panel panel(p, area, values, heights);
        panel.frame(content.title, i == 0 ? heightTitle : QString(), i == 0);
        if (content.drawn) {
            // A line broken where the figure is unbounded.
            QPolygonF points;
            // Draws the run of points gathered so far and starts a new one. A lone point makes no
            // line and is dropped. The call after the loop is needed to draw the last run.
            auto flush = [&] {
                if (points.size() > 1)
                    panel.line(points, QPen(content.colour, 2));
                points.clear();
            };
            for (const LoadRow& row : loads.rows) {
                // The curve ends at the first row beyond the edge, and later rows are not looked
                // at, so the order of the rows matters.
                if (content.toHoleEdge && row.beyondHoleEdge)
                    break;
                const double v = content.value(row);
                if (std::isnan(v)) {
                    flush();
                    continue;
                }
                points << panel.at(ToShown(content.quantity, v, unit_), rise(row));
            }
            flush();
        }
        // A negative row means there is no hole edge to mark.
        if (loads.holeEdgeRow >= 0) {
            const double y = rise(loads.rows[static_cast<std::size_t>(loads.holeEdgeRow)]);
            panel.line(QPolygonF({panel.at(values.lo, y), panel.at(values.hi, y)}),
                       QPen(QColor(200, 0, 0), 1, Qt::DashLine));
        }
    }
    if (loads.holeEdgeRow >= 0) {
        p.setPen(QColor(200, 0, 0));
        p.drawText(QRectF(left, height() - m.height() - 4, width() - left - right, m.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Dashed: the hole edge"));
    }
}

LoadingChartView::LoadingChartView(QWidget* owner, const EngineeringFigures& figures)
    : QWidget(owner), figures_(figures) {
    setObjectName(QStringLiteral("LoadingChartView"));
    setMinimumSize(420, 260);
    setAutoFillBackground(true);
    setPalette(QPalette(Qt::white));
}

// The design weight is kept unconverted, and paintEvent converts it to the shown unit.
void LoadingChartView::showChart(DrawingUnit unit, bool atMaximum, double designWeight) {
    unit_ = unit;
    atMaximum_ = atMaximum;
    designWeight_ = designWeight;
    update();
}

void LoadingChartView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The part tested and the chart read below have to follow the same flag. The dereference of
    // the figures also relies on shows() being false while there are none.
    const unsigned part = atMaximum_ ? MaxChartPart : ChartPart;
    if (!figures_.shows(part)) {
        message(p, rect(),
                figures_.figures
                    ? QStringLiteral("No chart: a setting or the calculator's conditions cannot be "
                                     "used (named above).")
                    : QStringLiteral("The loading chart appears when a run completes."));
        return;
    }
    const LoadingChart& chart = atMaximum_ ? figures_.figures->maxChart : figures_.figures->chart;
    // Cells are stored altitude by altitude, with the temperatures running within each: cell a *
    // ChartTemperatures + t. The indexing below relies on this exact count.
    if (chart.cells.size() != static_cast<std::size_t>(ChartTemperatures * ChartAltitudes))
        return;
    const bool metric = unit_ == DrawingUnit::Centimetres;
    auto ambient = [&](const ChartCell& c) { return metric ? c.ambientC : c.ambientF; };
    const double weight = ToShown(Quantity::Weight, designWeight_, unit_);
    // Starting from the design's weight keeps its dashed line on the panel even when all the lifts
    // lie above it: a weight of 800 with lifts from 900 to 1300 gives an axis from 800 to 1300.
    double lo = weight, hi = weight;
    for (const ChartCell& c : chart.cells) {
        lo = std::min(lo, ToShown(Quantity::Weight, c.grossLift, unit_));
        hi = std::max(hi, ToShown(Quantity::Weight, c.grossLift, unit_));
    }
    const QFontMetricsF m(p.font());
    const double legendWidth = m.horizontalAdvance(QStringLiteral("0000.00 ft")) + 36;
    const QRectF area(76 + m.height(), 12 + m.height(), width() - 76 - m.height() - legendWidth - 16,
                      height() - 3.5 * m.height() - 24);
    if (!(area.width() > 60) || !(area.height() > 60))
        return;
    // The ends come from the first altitude's cells alone, so temperatures have to rise along a
    // row and the other altitudes have to span the same range.
    const Axis x = roundAxis(ambient(chart.cells.front()), ambient(chart.cells[ChartTemperatures - 1]), 9);
    Panel panel(p, area, x, roundAxis(lo, hi, 6));
    panel.frame(QStringLiteral("Ambient temperature (%1)").arg(ShownUnit(Quantity::Temperature, unit_)),
                QStringLiteral("Gross lift (%1)").arg(ShownUnit(Quantity::Weight, unit_)), true);
    p.setPen(Ink);
    QString gas = ChartGasText(chart, figures_.air.gas, unit_);
    gas[0] = gas[0].toUpper();
    p.drawText(QRectF(area.left(), 4, area.width(), m.height()), Qt::AlignLeft | Qt::AlignVCenter, gas);
    for (int a = 0; a < ChartAltitudes; ++a) {
        // The hue falls by 34 for each altitude, from 230 to 196 and so on. The seventh reaches
        // 26; an eighth would go below zero, outside the hues fromHsv accepts.
        const QColor colour = QColor::fromHsv(230 - a * 34, 200, 190 - a * 8);
        QPolygonF points;
        for (int t = 0; t < ChartTemperatures; ++t) {
            const ChartCell& c = chart.cells[static_cast<std::size_t>(a * ChartTemperatures + t)];
            points << panel.at(ambient(c), ToShown(Quantity::Weight, c.grossLift, unit_));
        }
        panel.line(points, QPen(colour, 2));
        // The first cell of the row gives the altitude for the whole curve's legend entry.
        const ChartCell& first = chart.cells[static_cast<std::size_t>(a * ChartTemperatures)];
        const double y = area.top() + a * m.height() * 1.2;
        p.setPen(QPen(colour, 2));
        p.drawLine(QPointF(area.right() + 10, y + m.height() / 2),
                   QPointF(area.right() + 30, y + m.height() / 2));
        p.setPen(Ink);
        p.drawText(QRectF(area.right() + 34, y, legendWidth, m.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   ShownValue(Quantity::Height, first.altitudeFt, unit_));
    }
    // The design's weight across the chart: where a line lies above it, the
    // balloon lifts the design on that day at that height.
    const QPointF a = panel.at(x.lo, weight), b = panel.at(x.hi, weight);
    panel.line(QPolygonF({a, b}), QPen(Qt::black, 1.5, Qt::DashLine));
    p.setPen(Ink);
    p.drawText(
        QRectF(a.x() + 6, a.y() - m.height() - 2, area.width() - 12, m.height()),
        Qt::AlignLeft | Qt::AlignVCenter,
        QStringLiteral("Payload + envelope %1").arg(ShownValue(Quantity::Weight, designWeight_, unit_)));
}
