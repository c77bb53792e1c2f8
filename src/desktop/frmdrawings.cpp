#include "desktop/frmdrawings.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QIODevice>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSvgGenerator>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <functional>

#include "core/base/numberformat.h"
#include "core/drawing/dxf.h"
#include "desktop/drawingpaint.h"
#include "desktop/filedialogs.h"
#include "desktop/fullsizeprint.h"
#include "desktop/messages.h"

namespace {

constexpr int LiveRefreshMs = 34; // at most 30 refreshes a second
constexpr int EarlierAttemptsKept = 16;
// The earlier attempts are faint context; drawing them costs by the pixel
// and by the point, and every live frame draws them all.
constexpr int PointsPerEarlierAttempt = 48;
constexpr int PointsPerCurrentAttempt = 400;
constexpr double SvgMargin = 0.5;    // in, around the pattern
constexpr int SvgDotsPerInch = 1000; // the SVG's user unit, 0.001 in

QString q(const std::string& s) { return QString::fromStdString(s); }

double degrees(double radians) { return radians / Pi * 180; }

// Both halves of a meridian.
void grow(Bounds& b, const std::vector<Point2>& points) {
    for (const Point2& p : points) {
        b.add(p);
        b.add({-p.x, p.y});
    }
}

QPolygonF meridianPolygon(const std::vector<Point2>& points, const QTransform& t, double side) {
    QPolygonF out;
    out.reserve(static_cast<qsizetype>(points.size()));
    for (const Point2& p : points)
        out << t.map(QPointF(side * p.x, p.y));
    return out;
}

void drawCentredText(QPainter& p, QPointF at, const QString& text) {
    const QFontMetricsF m(p.font());
    p.drawText(QPointF(at.x() - m.horizontalAdvance(text) / 2, at.y()), text);
}

void paintNotice(QPainter& p, const QRect& r, const QString& text) {
    p.setPen(QColor(90, 90, 90));
    p.drawText(r, Qt::AlignCenter | Qt::TextWordWrap, text);
}

// The profile of the solved envelope: both halves of the meridian, the
// mouth, the load lines to the load-line point, the widest diameter, the
// height from mouth to crown and the parachute hole, with their figures.
void paintProfile(QPainter& p, const QRect& r, const EnvelopeOutline& o, const Calculation& calc,
                  DrawingUnit unit) {
    QStringList figures;
    figures
        << QStringLiteral("Volume %1 cubic feet").arg(q(numberformat::grouped(calc.summary.EnvelopeVolume)))
        << QStringLiteral("Surface area %1 square feet")
               .arg(q(numberformat::grouped(calc.summary.SurfaceArea)))
        << QStringLiteral("Mouth angle %1 degrees")
               .arg(q(numberformat::upTo2(calc.summary.MouthAngleDegrees)))
        << QStringLiteral("Envelope weight %1 pounds")
               .arg(q(numberformat::upTo2(calc.summary.EnvelopeWeight)));
    const QFontMetricsF m(p.font());
    const double line = m.height();
    for (int i = 0; i < figures.size(); ++i)
        p.drawText(QPointF(r.left() + 8, r.top() + 8 + m.ascent() + i * line), figures[i]);

    const QRectF area = QRectF(r).adjusted(16, 16 + line * figures.size(), -16 - 10 * line, -16 - line);
    const QTransform t = fitTransform(o.bounds, area);
    auto at = [&](double x, double y) { return t.map(QPointF(x, y)); };

    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(QColor(150, 110, 40), 1));
    p.drawLine(at(-o.mouthRadius, o.mouthHeight), at(0, 0));
    p.drawLine(at(o.mouthRadius, o.mouthHeight), at(0, 0));
    p.setBrush(QColor(150, 110, 40));
    p.drawEllipse(at(0, 0), 2.5, 2.5);
    p.setBrush(Qt::NoBrush);

    p.setPen(QPen(Qt::black, 1.6));
    p.drawPolyline(meridianPolygon(o.meridian, t, 1));
    p.drawPolyline(meridianPolygon(o.meridian, t, -1));
    p.drawLine(at(-o.mouthRadius, o.mouthHeight), at(o.mouthRadius, o.mouthHeight));

    p.setPen(QPen(QColor(0, 0, 170), 1, Qt::DashLine));
    p.drawLine(at(-o.widestRadius, o.widestHeight), at(o.widestRadius, o.widestHeight));
    p.setPen(QColor(0, 0, 170));
    drawCentredText(p, at(0, o.widestHeight) - QPointF(0, 4),
                    QStringLiteral("Widest diameter %1").arg(q(LengthFigure(2 * o.widestRadius, unit))));
    if (o.mouthRadius > 0)
        drawCentredText(p, at(0, o.mouthHeight) + QPointF(0, line),
                        QStringLiteral("Mouth %1").arg(q(LengthFigure(2 * o.mouthRadius, unit))));

    // Height from the mouth to the crown, beside the envelope.
    const double side = o.widestRadius * 1.08;
    const QPointF a = at(side, o.mouthHeight), b = at(side, o.crownHeight);
    p.setPen(QPen(QColor(0, 120, 0), 1));
    p.drawLine(a, b);
    p.drawLine(a - QPointF(5, 0), a + QPointF(5, 0));
    p.drawLine(b - QPointF(5, 0), b + QPointF(5, 0));
    p.drawText(QPointF(a.x() + 8, (a.y() + b.y()) / 2),
               QStringLiteral("Height %1").arg(q(LengthFigure(o.crownHeight - o.mouthHeight, unit))));

    if (o.hasHole) {
        p.setPen(QPen(QColor(200, 0, 0), 2));
        p.drawLine(at(-o.holeRadius, o.holeHeight), at(o.holeRadius, o.holeHeight));
        p.setPen(QColor(200, 0, 0));
        drawCentredText(p, at(0, o.holeHeight) + QPointF(0, line),
                        QStringLiteral("Parachute hole %1").arg(q(LengthFigure(2 * o.holeRadius, unit))));
    }
}

// A run in progress: the attempts so far faintly, the one in progress
// boldly, and where the search stands.
void paintLive(QPainter& p, const QRect& r, const FrmDrawings::Live& live, DrawingUnit unit) {
    const QFontMetricsF m(p.font());
    const QString angle = q(numberformat::fixed2(live.mouthAngleDegrees));
    QString head =
        live.kept
            ? QStringLiteral("No convergence: the search settled at mouth angle %1 degrees").arg(angle)
            : QStringLiteral("Solving: attempt %1, mouth angle %2 degrees").arg(live.attempt).arg(angle);
    // A miss that turned past the horizontal did so within one element of
    // it, so only its distance from the axis tells; one that reached the axis
    // tells by how far it was from turning horizontal.
    QString miss;
    if (live.hasMiss)
        miss = live.reachedAxis ? QStringLiteral("Last miss: reached the axis %1 degrees short of horizontal")
                                      .arg(q(numberformat::fixed2(std::fabs(live.missDegrees))))
                                : QStringLiteral("Last miss: turned horizontal %1 from the axis")
                                      .arg(q(LengthFigure(live.missRadius, unit)));
    p.drawText(QPointF(r.left() + 8, r.top() + 8 + m.ascent()), head);
    if (!miss.isEmpty())
        p.drawText(QPointF(r.left() + 8, r.top() + 8 + m.ascent() + m.height()), miss);

    const QRectF area = QRectF(r).adjusted(16, 16 + 2 * m.height(), -16, -16);
    const QTransform t = fitTransform(live.bounds, area);
    p.setPen(QPen(QColor(190, 190, 190), 1));
    for (const std::vector<Point2>& trace : live.earlier) {
        p.drawPolyline(meridianPolygon(trace, t, 1));
        p.drawPolyline(meridianPolygon(trace, t, -1));
    }
    p.setPen(QPen(QColor(200, 0, 0), 2));
    p.drawPolyline(meridianPolygon(live.current, t, 1));
    p.drawPolyline(meridianPolygon(live.current, t, -1));
    // The axis, and the mouth's level where every attempt starts.
    p.setPen(QPen(QColor(120, 120, 120), 1, Qt::DotLine));
    p.drawLine(t.map(QPointF(0, live.bounds.minY)), t.map(QPointF(0, live.bounds.maxY)));
    p.drawLine(t.map(QPointF(live.bounds.minX, 0)), t.map(QPointF(live.bounds.maxX, 0)));
}

// The half-gore pattern to scale, mouth at the left, with its caption.
void paintPatternView(QPainter& p, const QRect& r, const GorePattern& pattern, DrawingUnit unit) {
    const QFontMetricsF m(p.font());
    const QString caption =
        QStringLiteral("Half-gore pattern, mouth at the left: %1 long, %2 seam allowance%3")
            .arg(q(LengthFigure(pattern.length, unit)), q(LengthFigure(pattern.seamAllowance, unit)),
                 pattern.holeEdge ? QStringLiteral(", cut at the parachute hole") : QString());
    p.drawText(QPointF(r.left() + 8, r.top() + 8 + m.ascent()), caption);
    // Room beyond the cut lines for the station numbers.
    const double numbers = 20;
    const QRectF area = QRectF(r).adjusted(12, 8 + m.height() + numbers, -24, -numbers);
    p.setRenderHint(QPainter::Antialiasing, true);
    PatternPaintOptions options;
    options.labelHeight = 10;
    options.minLabelGap = 26;
    paintPattern(p, pattern, fitTransform(pattern.bounds, area), options);
}

// A white area that one of the window's paint functions draws on.
class DrawingView : public QWidget {
public:
    using Paint = std::function<void(QPainter&, const QRect&)>;
    DrawingView(QWidget* owner, const char* name, QSize minimum, Paint paint)
        : QWidget(owner), paint_(std::move(paint)) {
        setObjectName(QString::fromLatin1(name));
        setMinimumSize(minimum);
        setAutoFillBackground(true);
        setPalette(QPalette(Qt::white));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        paint_(p, rect());
    }

private:
    Paint paint_;
};

bool writeSvg(QIODevice& device, const GorePattern& pattern, const QString& title, QString* error) {
    const Bounds& b = pattern.bounds;
    const double widthIn = b.width() + 2 * SvgMargin;
    const double heightIn = b.height() + 2 * SvgMargin;
    const QSize size(static_cast<int>(std::ceil(widthIn * SvgDotsPerInch)),
                     static_cast<int>(std::ceil(heightIn * SvgDotsPerInch)));
    QSvgGenerator svg;
    svg.setOutputDevice(&device);
    svg.setResolution(SvgDotsPerInch);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setTitle(title);
    svg.setDescription(QStringLiteral("Half-gore pattern at full size"));
    QPainter p;
    if (!p.begin(&svg)) {
        *error = QStringLiteral("The drawing could not be started.");
        return false;
    }
    // Inches to the SVG's user units, y up, the pattern inside the margin.
    const double s = SvgDotsPerInch;
    const QTransform t(s, 0, 0, -s, (SvgMargin - b.minX) * s, (SvgMargin + b.maxY) * s);
    PatternPaintOptions options;
    options.penWidth = 0.02 * s;
    options.labelHeight = 0.3 * s;
    options.minLabelGap = 0;
    paintPattern(p, pattern, t, options);
    return p.end();
}

template <class W> W* named(W* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

FrmDrawings::FrmDrawings(QWidget* owner) : QWidget(owner, Qt::Window) {
    setObjectName(QStringLiteral("FrmDrawings"));
    setWindowTitle(QStringLiteral("Gorecraft Drawings"));
    resize(960, 680);

    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("&Units:"), this));
    units_ = named(new QComboBox(this), "CboUnits");
    units_->addItems({QStringLiteral("Inches"), QStringLiteral("Centimetres")});
    static_cast<QLabel*>(bar->itemAt(0)->widget())->setBuddy(units_);
    bar->addWidget(units_);
    rightsAndLefts_ = named(new QCheckBox(QStringLiteral("&Rights and lefts"), this), "ChkRightsAndLefts");
    bar->addWidget(rightsAndLefts_);
    bar->addStretch(1);
    saveSvg_ = named(new QPushButton(QStringLiteral("Save S&VG ..."), this), "CmdSaveSvg");
    saveDxf_ = named(new QPushButton(QStringLiteral("Save &DXF ..."), this), "CmdSaveDxf");
    bar->addWidget(saveSvg_);
    bar->addWidget(saveDxf_);
    bar->addSpacing(16);
    paper_ = named(new QComboBox(this), "CboPaper");
    for (Paper paper : AllPapers)
        paper_->addItem(q(PaperName(paper)));
    bar->addWidget(paper_);
    pages_ = named(new QLabel(this), "LblPages");
    pages_->setMinimumWidth(QFontMetrics(font()).horizontalAdvance(QStringLiteral("0000 pages")));
    bar->addWidget(pages_);
    print_ = named(new QPushButton(QStringLiteral("&Print Full Size ..."), this), "CmdPrintFullSize");
    bar->addWidget(print_);

    profile_ = new DrawingView(this, "ProfileView", {240, 200}, [this](QPainter& p, const QRect& r) {
        if (live_.active || live_.kept)
            paintLive(p, r, live_, unit());
        else if (design_)
            paintProfile(p, r, outline_, *design_, unit());
        else
            paintNotice(p, r, QStringLiteral("Calculate a design to see its drawings here."));
    });
    patternView_ = new DrawingView(this, "PatternView", {240, 120}, [this](QPainter& p, const QRect& r) {
        if (design_)
            paintPatternView(p, r, pattern_, unit());
        else
            paintNotice(p, r, QStringLiteral("The half-gore pattern appears after a successful run."));
    });
    status_ = named(new QLabel(this), "LblStatus");
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(profile_, 3);
    layout->addWidget(patternView_, 2);
    layout->addWidget(status_);

    liveTimer_.setInterval(LiveRefreshMs);
    connect(&liveTimer_, &QTimer::timeout, this, &FrmDrawings::refreshLive);
    connect(units_, &QComboBox::currentIndexChanged, this, [this] {
        update();
        profile_->update();
        patternView_->update();
    });
    connect(rightsAndLefts_, &QCheckBox::toggled, this, [this] { rebuildPattern(); });
    connect(paper_, &QComboBox::currentIndexChanged, this, [this] { updateControls(); });
    connect(saveSvg_, &QPushButton::clicked, this, &FrmDrawings::saveSvg);
    connect(saveDxf_, &QPushButton::clicked, this, &FrmDrawings::saveDxf);
    connect(print_, &QPushButton::clicked, this, &FrmDrawings::printFullSize);
    updateControls();
}

void FrmDrawings::openWindow() {
    show();
    raise();
    activateWindow();
}

DrawingUnit FrmDrawings::unit() const {
    return units_->currentIndex() == 1 ? DrawingUnit::Centimetres : DrawingUnit::Inches;
}

Paper FrmDrawings::paper() const {
    return AllPapers[static_cast<std::size_t>(std::max(0, paper_->currentIndex()))];
}

void FrmDrawings::showDesign(const Calculation& calc) {
    design_ = calc;
    live_.kept = false;
    outline_ = BuildEnvelopeOutline(*design_);
    rebuildPattern();
    status_->setText(QStringLiteral("Design of %1 lb under a %2 ft mouth, %3 gores.")
                         .arg(q(numberformat::plain(calc.inputs.PayloadWeight)),
                              q(numberformat::plain(calc.inputs.MouthDiameter)),
                              q(numberformat::plain(calc.inputs.GoreCount))));
}

void FrmDrawings::rebuildPattern() {
    if (design_)
        pattern_ = BuildGorePattern(*design_, rightsAndLefts_->isChecked());
    updateControls();
    profile_->update();
    patternView_->update();
}

void FrmDrawings::updateControls() {
    const bool ready = design_.has_value();
    saveSvg_->setEnabled(ready);
    saveDxf_->setEnabled(ready);
    print_->setEnabled(ready);
    if (!ready) {
        pages_->clear();
        return;
    }
    const int count = FullSizePageCount(pattern_, paper());
    pages_->setText(count == 1 ? QStringLiteral("1 page") : QStringLiteral("%1 pages").arg(count));
}

void FrmDrawings::solveStarted(const SolverState& state) {
    live_ = Live{};
    live_.state = &state;
    live_.active = true;
    live_.bounds = {-1, 0, 1, 1};
    liveTimer_.start();
}

void FrmDrawings::attemptStarted(const SolverState& state) {
    if (!live_.active || !isVisible())
        return;
    if (live_.attempt > 0)
        captureAttempt();
    ++live_.attempt;
    live_.mouthAngleDegrees = degrees(state.MouthAngle);
    live_.attemptStart = {state.Table.Get(0, 0), state.Table.Get(1, 0)};
    // The last meridian drawn stays until the next refresh draws this one:
    // attempts often take less than a frame.
    if (live_.current.empty())
        live_.current = {{live_.attemptStart.x, 0}};
    live_.capturedUpTo = 0;
}

namespace {

// Heights from the attempt's own mouth: every attempt starts on one line, so
// their shapes compare, however far the mouth angle moves the mouth (at a
// small angle it lies far above the load-line point).
void fromMouth(std::vector<Point2>& trace, double mouthHeight) {
    for (Point2& p : trace)
        p.y -= mouthHeight;
}

} // namespace

// The attempt that has just ended: its last column is the one holding the
// end values the solver still has; columns beyond it belong to older, longer
// attempts. Its column 0 is already the new attempt's, so its own mouth point
// is put back.
void FrmDrawings::captureAttempt() {
    const SolverState& s = *live_.state;
    const StepTable& table = s.Table;
    int end = -1;
    for (int i = std::max(1, live_.capturedUpTo); i <= table.HighestColumn(); ++i)
        if (table.Get(0, i) == s.EndRadius && table.Get(1, i) == s.EndHeight) {
            end = i;
            break;
        }
    std::vector<Point2> trace = live_.current;
    if (end > 0) {
        trace = MeridianTrace(table, end, PointsPerEarlierAttempt);
        trace.front() = live_.attemptStart;
        fromMouth(trace, live_.attemptStart.y);
    }
    live_.earlier.push_back(std::move(trace));
    if (live_.earlier.size() > EarlierAttemptsKept)
        live_.earlier.erase(live_.earlier.begin());
    live_.hasMiss = true;
    live_.missDegrees = degrees(s.EndAngle + Pi / 2);
    live_.missRadius = s.EndRadius;
    live_.reachedAxis = !(s.EndRadius > 0);
}

void FrmDrawings::refreshLive() {
    if (!live_.active || !isVisible() || live_.attempt == 0)
        return;
    const SolverState& s = *live_.state;
    // Columns 0 to ElementIndex - 1 of the attempt in progress are complete.
    const int last = static_cast<int>(s.ElementIndex) - 1;
    if (last >= 1) {
        live_.current = MeridianTrace(s.Table, last, PointsPerCurrentAttempt);
        live_.current.front() = live_.attemptStart;
        fromMouth(live_.current, live_.attemptStart.y);
        live_.capturedUpTo = last;
    }
    fitLiveBounds();
    ++live_.frames;
    profile_->update();
}

// The scale follows what is drawn: the kept attempts and the current one.
void FrmDrawings::fitLiveBounds() {
    live_.bounds = {-1, 0, 1, 1};
    for (const std::vector<Point2>& trace : live_.earlier)
        grow(live_.bounds, trace);
    grow(live_.bounds, live_.current);
}

// A frozen search repeats its last attempt for ever, so that attempt, whole,
// and the ones before it are the explanation; the previous design would hide
// it.
void FrmDrawings::keepFrozenSearch(const SolverState& s, const NoConvergence& frozen) {
    const Point2 mouth = {s.Table.Get(0, 0), s.Table.Get(1, 0)};
    live_.current = MeridianTrace(s.Table, static_cast<int>(s.ElementIndex), PointsPerCurrentAttempt);
    fromMouth(live_.current, mouth.y);
    live_.kept = true;
    live_.mouthAngleDegrees = degrees(frozen.MouthAngle);
    live_.hasMiss = true;
    live_.missDegrees = degrees(frozen.EndAngle + Pi / 2);
    live_.missRadius = frozen.EndRadius;
    live_.reachedAxis = !(frozen.EndRadius > 0);
    fitLiveBounds();
    QString text = q(JoinLines(NoConvergenceLines(frozen), "\n"));
    if (design_)
        text += QStringLiteral("\nThe pattern below is the last design that closed.");
    status_->setText(text);
    profile_->update();
}

void FrmDrawings::solveEnded(const RunOutcome& outcome, const Calculation& calc) {
    liveTimer_.stop();
    const bool wasLive = live_.active;
    live_.active = false;
    if (outcome.status == RunStatus::Completed) {
        showDesign(calc);
        return;
    }
    if (outcome.status == RunStatus::NoConvergence) {
        keepFrozenSearch(calc.solver, *outcome.noConvergence);
        return;
    }
    if (!wasLive)
        return;
    status_->setText(
        design_ ? QStringLiteral("The run did not complete; the drawings show the last design that did.")
                : QStringLiteral("The run did not complete."));
    profile_->update();
}

QString FrmDrawings::suggestedName(const char* extension) const {
    QString dir = lastDirectory_.isEmpty() ? QDir::currentPath() : lastDirectory_;
    return QDir(dir).filePath(QStringLiteral("GORE.%1").arg(QString::fromLatin1(extension)));
}

void FrmDrawings::save(const QString& caption, const char* extension, const QString& filter,
                       const std::function<bool(QIODevice&, QString*)>& write) {
    const QString path = filedialogs::chooseSaveName(this, {caption, suggestedName(extension), filter});
    if (path.isEmpty())
        return;
    lastDirectory_ = QFileInfo(path).absolutePath();
    QString error;
    // A full-size print on sheets runs to hundreds of pages and takes seconds.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool saved = filedialogs::saveAtomically(path, write, &error);
    QApplication::restoreOverrideCursor();
    if (!saved) {
        messages::show(
            this, {QStringLiteral("Gorecraft Drawings"),
                   {QStringLiteral("The file could not be saved:"), QDir::toNativeSeparators(path), error},
                   messages::Icon::Exclamation});
        status_->setText(QStringLiteral("Not saved: %1").arg(QDir::toNativeSeparators(path)));
        return;
    }
    status_->setText(QStringLiteral("Saved %1").arg(QDir::toNativeSeparators(path)));
}

void FrmDrawings::saveSvg() {
    if (!design_)
        return;
    save(QStringLiteral("Save SVG"), "svg", QStringLiteral("SVG drawing (*.svg)"),
         [this](QIODevice& device, QString* error) {
             return writeSvg(device, pattern_, QStringLiteral("Gorecraft half-gore pattern"), error);
         });
}

void FrmDrawings::saveDxf() {
    if (!design_)
        return;
    const DxfUnit dxfUnit = unit() == DrawingUnit::Inches ? DxfUnit::Inches : DxfUnit::Millimetres;
    const std::string title = "Half-gore pattern: " + numberformat::plain(design_->inputs.PayloadWeight) +
                              " lb payload, " + numberformat::plain(design_->inputs.GoreCount) + " gores";
    save(QStringLiteral("Save DXF"), "dxf", QStringLiteral("DXF drawing (*.dxf)"),
         [&](QIODevice& device, QString* error) {
             const std::string text = DxfText(pattern_, dxfUnit, title);
             if (device.write(text.data(), static_cast<qint64>(text.size())) !=
                 static_cast<qint64>(text.size())) {
                 *error = device.errorString();
                 return false;
             }
             return true;
         });
}

void FrmDrawings::printFullSize() {
    if (!design_)
        return;
    const Paper chosen = paper();
    // The page count stands in the window and in the dialog's caption.
    const QString caption =
        QStringLiteral("Print Full Size: %1 on %2").arg(pages_->text(), q(PaperName(chosen)));
    save(caption, "pdf", QStringLiteral("PDF document (*.pdf)"), [&](QIODevice& device, QString* error) {
        return writeFullSizePdf(device, pattern_, *design_, chosen, unit(), error);
    });
}
