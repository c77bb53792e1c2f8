#include "desktop/frmcompare.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPolygonF>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

#include "desktop/export/drawingpaint.h"
#include "desktop/support/filedialogs.h"
#include "desktop/support/messages.h"

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

template <class W> W* named(W* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// The current design in black, the others in colours that stay apart for
// most colour-blind readers too.
const QColor Colours[] = {QColor(0, 0, 0), QColor(0, 114, 178), QColor(213, 94, 0), QColor(0, 158, 115)};

constexpr const char* CurrentName = "Current design";
constexpr const char* Filter = "Gorecraft design (*.gorecraft)";

// The summary's rows in their order, for the table's row headings: the
// labels do not depend on the figures.
const std::vector<SummaryRow>& figureRows() {
    static const std::vector<SummaryRow> rows = SummaryRows(DesignInputs{}, Summary{});
    return rows;
}

// A round length in inches, a few feet long, about a quarter of `span`.
double scaleBarInches(double span) {
    const double feet = span / 12 / 4;
    if (!(feet > 0))
        return 12;
    const double decade = std::pow(10.0, std::floor(std::log10(feet)));
    double step = decade;
    for (double m : {2.0, 5.0, 10.0})
        if (m * decade <= feet)
            step = m * decade;
    return std::max(step, 1.0) * 12;
}

} // namespace

// The profiles of the compared designs overlaid at one scale, each in its
// colour, with a legend; a design without a profile is named there with its
// outcome. The envelopes stand on their mouths: the load lines of different
// payloads would set them at different heights.
class CompareView : public QWidget {
public:
    CompareView(QWidget* owner, const std::vector<FrmCompare::Compared>& compared)
        : QWidget(owner), compared_(compared) {
        setObjectName(QStringLiteral("CompareView"));
        setMinimumSize(280, 240);
        setAutoFillBackground(true);
        setPalette(QPalette(Qt::white));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const QFontMetricsF m(p.font());
        const double line = m.height();
        const QRectF r(rect());
        // The legend.
        double y = r.top() + 8;
        for (const FrmCompare::Compared& c : compared_) {
            const bool drawn = c.outline.has_value();
            p.setPen(QPen(c.colour, 2.5));
            if (drawn)
                p.drawLine(QPointF(r.left() + 8, y + line / 2), QPointF(r.left() + 32, y + line / 2));
            p.setPen(drawn ? QColor(Qt::black) : QColor(110, 110, 110));
            QString text = q(c.result.name);
            if (drawn)
                text += QStringLiteral(": volume %1").arg(q(c.result.rows.front().ShownText()));
            else
                text += QStringLiteral(": no profile (%1)").arg(q(c.result.outcome));
            p.drawText(QRectF(r.left() + 40, y, r.width() - 48, line), Qt::AlignLeft | Qt::AlignVCenter,
                       m.elidedText(text, Qt::ElideRight, r.width() - 48));
            y += line;
        }

        Bounds bounds = Bounds::empty();
        for (const FrmCompare::Compared& c : compared_)
            if (c.outline) {
                bounds.add({c.outline->bounds.minX, c.outline->bounds.minY - c.outline->mouthHeight});
                bounds.add({c.outline->bounds.maxX, c.outline->bounds.maxY - c.outline->mouthHeight});
            }
        if (!(bounds.maxX >= bounds.minX)) {
            p.setPen(QColor(90, 90, 90));
            p.drawText(r.adjusted(0, y - r.top(), 0, 0), Qt::AlignCenter | Qt::TextWordWrap,
                       compared_.empty() ? QStringLiteral("Solving ...")
                                         : QStringLiteral("No design to draw: none of them solved."));
            return;
        }
        // Only the envelopes: from the mouth up.
        bounds.minY = std::max(bounds.minY, 0.0);
        const QRectF area = r.adjusted(16, y - r.top() + 12, -16, -16 - 2 * line);
        const QTransform t = fitTransform(bounds, area);

        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(QColor(150, 150, 150), 1, Qt::DotLine));
        p.drawLine(t.map(QPointF(0, bounds.minY)), t.map(QPointF(0, bounds.maxY)));
        // Drawn from the last added up, so the current design lies on top.
        for (auto c = compared_.rbegin(); c != compared_.rend(); ++c) {
            if (!c->outline)
                continue;
            const EnvelopeOutline& o = *c->outline;
            const double lift = -o.mouthHeight;
            for (double side : {1.0, -1.0}) {
                QPolygonF half;
                for (const Point2& point : o.meridian)
                    half << t.map(QPointF(side * point.x, point.y + lift));
                p.setPen(QPen(c->colour, c == compared_.rend() - 1 ? 2.2 : 1.6));
                p.drawPolyline(half);
            }
            p.drawLine(t.map(QPointF(-o.mouthRadius, 0)), t.map(QPointF(o.mouthRadius, 0)));
            if (o.hasHole) {
                p.setPen(QPen(c->colour, 1.2, Qt::DashLine));
                p.drawLine(t.map(QPointF(-o.holeRadius, o.holeHeight + lift)),
                           t.map(QPointF(o.holeRadius, o.holeHeight + lift)));
            }
        }

        // A scale bar: every profile is drawn to it.
        const double inches = scaleBarInches(bounds.width());
        const QPointF a = t.map(QPointF(bounds.minX, 0)) + QPointF(0, line * 1.2);
        const QPointF b = a + QPointF(inches * t.m11(), 0);
        p.setPen(QPen(Qt::black, 1));
        p.drawLine(a, b);
        p.drawLine(a - QPointF(0, 4), a + QPointF(0, 4));
        p.drawLine(b - QPointF(0, 4), b + QPointF(0, 4));
        p.drawText(QPointF(b.x() + 6, a.y() + m.ascent() / 2 - 1),
                   QStringLiteral("%1 ft, one scale for all, mouths level").arg(inches / 12));
    }

private:
    const std::vector<FrmCompare::Compared>& compared_;
};

FrmCompare::FrmCompare(QWidget* owner, CompareSources sources)
    : QWidget(owner, Qt::Window), sources_(std::move(sources)) {
    setObjectName(QStringLiteral("FrmCompare"));
    setWindowTitle(QStringLiteral("Gorecraft Compare"));
    resize(1180, 640);

    auto* bar = new QHBoxLayout;
    addFile_ = named(new QPushButton(QStringLiteral("Add &File ..."), this), "CmdAddFile");
    bar->addWidget(addFile_);
    bar->addSpacing(12);
    runs_ = named(new QComboBox(this), "CboRuns");
    runs_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    bar->addWidget(runs_);
    addRun_ = named(new QPushButton(QStringLiteral("Add &Run"), this), "CmdAddRun");
    bar->addWidget(addRun_);
    bar->addSpacing(12);
    remove_ = named(new QPushButton(QStringLiteral("Re&move"), this), "CmdRemove");
    remove_->setToolTip(QStringLiteral("Take the design of the selected column out of the comparison"));
    bar->addWidget(remove_);
    bar->addStretch(1);
    compare_ = named(new QPushButton(QStringLiteral("&Solve Again"), this), "CmdCompare");
    compare_->setToolTip(QStringLiteral("Solve every design again, the current design as it stands now"));
    bar->addWidget(compare_);
    stopButton_ = named(new QPushButton(QStringLiteral("S&top"), this), "CmdStop");
    bar->addWidget(stopButton_);

    view_ = new CompareView(this, compared_);
    table_ = named(new QTableWidget(this), "TblCompare");
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectColumns);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setWordWrap(true);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(view_);
    splitter->addWidget(table_);
    // The table of four designs and three differences is the wider part.
    splitter->setSizes({380, 700});
    status_ = named(new QLabel(this), "LblStatus");
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(splitter, 1);
    layout->addWidget(status_);

    connect(addFile_, &QPushButton::clicked, this, &FrmCompare::addFile);
    connect(addRun_, &QPushButton::clicked, this, &FrmCompare::addRun);
    connect(remove_, &QPushButton::clicked, this, &FrmCompare::removeSelected);
    connect(compare_, &QPushButton::clicked, this, &FrmCompare::compare);
    connect(stopButton_, &QPushButton::clicked, this, &FrmCompare::stop);
    connect(table_, &QTableWidget::itemSelectionChanged, this, &FrmCompare::updateControls);
    runsChanged();
    fillTable();
}

FrmCompare::~FrmCompare() {
    // The solve may not outlive the window: its result is posted to it.
    stop_.store(true, std::memory_order_relaxed);
    if (worker_.joinable())
        worker_.join();
}

void FrmCompare::openWindow() {
    show();
    raise();
    activateWindow();
    compare();
}

void FrmCompare::runsChanged() {
    offered_ = sources_.recentRuns();
    runs_->clear();
    for (const RecentRun& run : offered_)
        runs_->addItem(q(run.label()));
    if (offered_.empty())
        runs_->addItem(QStringLiteral("No runs yet"));
    updateControls();
}

void FrmCompare::addFile() {
    if (busy() || static_cast<int>(added_.size()) >= MaxDesigns)
        return;
    const QString path = filedialogs::chooseOpenName(
        this, {QStringLiteral("Add Design"), lastFolder_, QString::fromLatin1(Filter)});
    if (path.isEmpty())
        return;
    lastFolder_ = QFileInfo(path).absolutePath();
    const DesignReading reading = ReadDesignFile(QFile::encodeName(path).toStdString());
    if (const auto* refusal = std::get_if<DesignRefusal>(&reading)) {
        messages::show(this,
                       {QStringLiteral("Add Design"), {q(refusal->message)}, messages::Icon::Exclamation});
        return;
    }
    added_.push_back({QFileInfo(path).fileName().toStdString(), std::get<DesignFile>(reading)});
    compare();
}

void FrmCompare::addRun() {
    const int k = runs_->currentIndex();
    if (busy() || static_cast<int>(added_.size()) >= MaxDesigns || k < 0 ||
        k >= static_cast<int>(offered_.size()))
        return;
    added_.push_back(
        {offered_[static_cast<std::size_t>(k)].name(), offered_[static_cast<std::size_t>(k)].inputs});
    compare();
}

void FrmCompare::removeSelected() {
    const int k = selectedDesign();
    if (busy() || k < 0)
        return;
    added_.erase(added_.begin() + k);
    if (static_cast<int>(compared_.size()) > k + 1)
        compared_.erase(compared_.begin() + k + 1);
    table_->clearSelection();
    fillTable();
    view_->update();
    updateControls();
}

void FrmCompare::stop() { stop_.store(true, std::memory_order_relaxed); }

void FrmCompare::compare() {
    if (busy())
        return;
    std::vector<CompareDesign> designs;
    designs.push_back({CurrentName, sources_.currentDesign()});
    designs.insert(designs.end(), added_.begin(), added_.end());
    stop_.store(false, std::memory_order_relaxed);
    status_->setText(designs.size() == 1 ? QStringLiteral("Solving the current design ...")
                                         : QStringLiteral("Solving %1 designs ...").arg(designs.size()));
    setCursor(Qt::BusyCursor);
    worker_ = std::thread([this, designs = std::move(designs)] {
        std::vector<Compared> results;
        std::size_t k = 0;
        for (CompareResult& result : SolveComparison(designs, stop_)) {
            Compared c;
            c.colour = Colours[k++ % std::size(Colours)];
            if (result.completed())
                c.outline = BuildEnvelopeOutline(result.calc);
            c.result = std::move(result);
            results.push_back(std::move(c));
        }
        QMetaObject::invokeMethod(
            this, [this, results = std::move(results)]() mutable { solveEnded(std::move(results)); },
            Qt::QueuedConnection);
    });
    updateControls();
}

void FrmCompare::solveEnded(std::vector<Compared> results) {
    worker_.join();
    unsetCursor();
    compared_ = std::move(results);
    int completed = 0;
    for (const Compared& c : compared_)
        completed += c.result.completed() ? 1 : 0;
    QString text = QStringLiteral("%1 of %2 designs solved.").arg(completed).arg(compared_.size());
    if (!compared_.front().result.completed())
        text += QStringLiteral(" The current design did not solve, so there are no differences to show.");
    status_->setText(text);
    fillTable();
    view_->update();
    updateControls();
    emit solved();
}

void FrmCompare::fillTable() {
    const std::vector<SummaryRow>& rows = figureRows();
    const bool reference = !compared_.empty() && compared_.front().result.completed();
    // A column per design, and after each but the current design its
    // difference to the current design.
    QStringList headings;
    for (std::size_t k = 0; k < compared_.size(); ++k) {
        headings << q(compared_[k].result.name);
        if (k > 0 && reference)
            headings << QStringLiteral("vs current");
    }
    QStringList labels{QStringLiteral("Outcome")};
    for (const SummaryRow& row : rows)
        labels << QString::fromLatin1(row.label);
    table_->clear();
    table_->setRowCount(static_cast<int>(labels.size()));
    table_->setColumnCount(static_cast<int>(headings.size()));
    table_->setVerticalHeaderLabels(labels);
    table_->setHorizontalHeaderLabels(headings);

    auto put = [this](int row, int column, const QString& text, const QColor& colour) {
        auto* item = new QTableWidgetItem(text);
        item->setToolTip(text);
        item->setForeground(colour);
        if (row > 0)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        table_->setItem(row, column, item);
    };
    int column = 0;
    for (std::size_t k = 0; k < compared_.size(); ++k) {
        const CompareResult& result = compared_[k].result;
        table_->horizontalHeaderItem(column)->setForeground(compared_[k].colour);
        put(0, column, q(result.outcome), compared_[k].colour);
        for (std::size_t r = 0; r < result.rows.size(); ++r)
            put(static_cast<int>(r) + 1, column, q(result.rows[r].ShownText()), compared_[k].colour);
        ++column;
        if (k == 0 || !reference)
            continue;
        const CompareResult& current = compared_.front().result;
        for (std::size_t r = 0; r < result.rows.size(); ++r) {
            const std::optional<FigureDifference> d = Difference(result.rows[r].value, current.rows[r].value);
            put(static_cast<int>(r) + 1, column,
                d ? q(DifferenceText(result.rows[r], *d)) : QStringLiteral("too large to show"),
                QColor(60, 60, 60));
        }
        ++column;
    }
    table_->resizeColumnsToContents();
    for (int c = 0; c < table_->columnCount(); ++c)
        table_->setColumnWidth(c, std::min(table_->columnWidth(c), 260));
}

int FrmCompare::selectedDesign() const {
    const QList<QTableWidgetSelectionRange> ranges = table_->selectedRanges();
    if (ranges.isEmpty())
        return -1;
    const bool reference = !compared_.empty() && compared_.front().result.completed();
    // Columns: the current design, then each design (and its difference).
    const int column = ranges.front().leftColumn();
    const int design = reference ? (column + 1) / 2 : column;
    return design >= 1 && design <= static_cast<int>(added_.size()) ? design - 1 : -1;
}

void FrmCompare::updateControls() {
    const bool idle = !busy();
    const bool room = static_cast<int>(added_.size()) < MaxDesigns;
    addFile_->setEnabled(idle && room);
    addRun_->setEnabled(idle && room && !offered_.empty());
    runs_->setEnabled(!offered_.empty());
    remove_->setEnabled(idle && selectedDesign() >= 0);
    compare_->setEnabled(idle);
    stopButton_->setEnabled(!idle);
    const QString full = QStringLiteral("At most %1 designs beside the current design").arg(MaxDesigns);
    addFile_->setToolTip(room ? QStringLiteral("Add a design file to the comparison") : full);
    addRun_->setToolTip(room ? QStringLiteral("Add the chosen run of the main window") : full);
}
