/*
 * Compares the main window's current design with added files and earlier runs, in a drawing and a
 * table. The designs are solved on a worker thread, which posts its results back to the window's
 * own thread, where solveEnded joins it and refreshes the display. Entry 0 of compared_ is the
 * current design and entry k + 1 belongs to added_[k]; removal and column selection depend on that
 * offset. A run completed in the main window replaces entry 0 without a solve, or waits in
 * pendingRun_ until the solve in progress ends.
 */
#include "desktop/frmcompare.h"

#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QTime>
#include <QVBoxLayout>
#include <cmath>

#include "desktop/export/qtext.h"
#include "desktop/support/filedialogs.h"
#include "desktop/support/messages.h"
#include "desktop/support/named.h"
#include "desktop/support/unitsbox.h"
#include "desktop/views/compareview.h"

namespace {

// The current design in black, the others in colours that stay apart for
// most colour-blind readers too.
const QColor Colours[] = {QColor(0, 0, 0), QColor(0, 114, 178), QColor(213, 94, 0), QColor(0, 158, 115)};

constexpr const char* Filter = "Gorecraft design (*.gorecraft)";

// Used both for a completed run and for the fields solved here, so the column's heading stays the
// same whichever of them fills it.
constexpr const char* CurrentName = "Current design";

// When the current design was taken, for its heading: "run at 14:05:12".
QString takenAt(const char* source) {
    return QStringLiteral("%1 at %2")
        .arg(QLatin1String(source), QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
}

} // namespace

FrmCompare::FrmCompare(QWidget* owner, CompareSources sources)
    : QWidget(owner, Qt::Window), sources_(std::move(sources)) {
    setObjectName(QStringLiteral("FrmCompare"));
    setWindowTitle(QStringLiteral("Gorecraft Compare"));
    resize(1180, 640);

    auto* bar = new QHBoxLayout;
    units_ = addUnitsBox(this, bar);
    bar->addSpacing(12);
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
    copy_ = named(new QPushButton(QStringLiteral("&Copy"), this), "CmdCopyTable");
    copy_->setToolTip(QStringLiteral("Copy the table as tab-separated text"));
    bar->addWidget(copy_);

    // The view is given the list once; later changes to it are followed only by update() or
    // setUnit().
    view_ = new CompareView(this, compared_);
    table_ = named(new QTableWidget(this), "TblCompare");
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A column stands for a design or its difference, so selecting whole columns, one at a time,
    // lets selectedDesign tell which design Remove means.
    table_->setSelectionBehavior(QAbstractItemView::SelectColumns);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setWordWrap(true);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(view_);
    splitter->addWidget(table_);
    // The table is the wider part: three designs and their two differences
    // fit it as the window opens.
    splitter->setSizes({330, 850});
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
    connect(copy_, &QPushButton::clicked, this, &FrmCompare::copyTable);
    // A change of unit only redraws and refills from the stored results; nothing is solved again.
    connect(units_, &QComboBox::currentIndexChanged, this, [this] {
        view_->setUnit(unit());
        fillTable();
    });
    // These come last: runsChanged ends in updateControls, which uses the buttons and the table,
    // and it already asks sources_ for the recent runs.
    runsChanged();
    fillTable();
}

FrmCompare::~FrmCompare() {
    // The solve may not outlive the window: its result is posted to it.
    stop_.store(true, std::memory_order_relaxed);
    // The join comes before the members are destroyed, as the worker still reads stop_ and posts
    // to this object. A result already posted but not delivered is dropped by Qt together with the
    // window.
    if (worker_.joinable())
        worker_.join();
}

// Solves each time the window is opened, so the current design shown is the one in the main
// window's fields at that moment.
void FrmCompare::openWindow() {
    show();
    raise();
    activateWindow();
    compare();
}

DrawingUnit FrmCompare::unit() const { return unitOf(units_); }

// Wraps a finished calculation as the first entry, with its outline, time and black colour, in the
// same shape the worker gives its results, so no second solve is needed.
FrmCompare::Compared FrmCompare::currentRun(const Calculation& calc) const {
    Compared c;
    c.result = ComparedRun(CurrentName, calc);
    c.taken = takenAt("run");
    c.outline = BuildEnvelopeOutline(c.result.calc);
    c.colour = Colours[0];
    return c;
}

// Puts the run in as the current design and leaves the other entries as they were solved. An empty
// list gains its first entry, so the list can be shorter than added_ plus one until the next
// solve.
void FrmCompare::runCompleted(const Calculation& calc) {
    if (busy()) {
        // The results on their way would overwrite the list, so the run is kept aside for
        // solveEnded. Of several runs completed during one solve, the last is kept.
        pendingRun_ = currentRun(calc);
        return;
    }
    if (compared_.empty())
        compared_.push_back(currentRun(calc));
    else
        compared_.front() = currentRun(calc);
    status_->setText(QStringLiteral("The current design is the main window's last run."));
    fillTable();
    view_->update();
    updateControls();
}

void FrmCompare::copyTable() {
    if (compared_.empty())
        return;
    std::vector<CompareResult> results;
    for (const Compared& c : compared_)
        results.push_back(c.result);
    // Built anew from the stored results in the unit now chosen, so the text holds cells in full
    // that the table's narrow columns may cut.
    QGuiApplication::clipboard()->setText(q(CompareTableText(BuildCompareTable(results, unit()))));
    status_->setText(QStringLiteral("Table copied: %1 designs in %2.")
                         .arg(compared_.size())
                         .arg(unit() == DrawingUnit::Centimetres ? QStringLiteral("metric units")
                                                                 : QStringLiteral("customary units")));
}

void FrmCompare::runsChanged() {
    // The box's rows and this copy share their indexes, so addRun takes the run that was listed
    // even if the main window's list has moved on since.
    offered_ = sources_.recentRuns();
    runs_->clear();
    for (const RecentRun& run : offered_)
        runs_->addItem(q(run.label()));
    // This row has index 0 while offered_ is empty; addRun's check against the list's size keeps
    // it from being used as a run.
    if (offered_.empty())
        runs_->addItem(QStringLiteral("No runs yet"));
    updateControls();
}

// The limit counts the added designs only, not the current one. A cancelled dialog or an
// unreadable file leaves the comparison unchanged, and an accepted file starts a new solve of the
// whole list.
void FrmCompare::addFile() {
    if (busy() || static_cast<int>(added_.size()) >= MaxDesigns)
        return;
    const QString path = filedialogs::chooseOpenName(
        this, {QStringLiteral("Add Design"), lastFolder_, QString::fromLatin1(Filter)});
    if (path.isEmpty())
        return;
    // Remembered before the file is read, so the next dialog opens in the same folder even when
    // this file is refused.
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
    // The run's inputs are copied in under its name, not its results; the solve that follows works
    // them out again.
    added_.push_back(
        {offered_[static_cast<std::size_t>(k)].name(), offered_[static_cast<std::size_t>(k)].inputs});
    compare();
}

// Takes the selected design out without solving again, since the remaining results do not depend
// on it.
void FrmCompare::removeSelected() {
    const int k = selectedDesign();
    if (busy() || k < 0)
        return;
    added_.erase(added_.begin() + k);
    // Index k in added_ is k + 1 here, after the current design. The test covers a list that holds
    // no result for that design yet.
    if (static_cast<int>(compared_.size()) > k + 1)
        compared_.erase(compared_.begin() + k + 1);
    table_->clearSelection();
    showSolved(); // the count said before counted the design taken out
    fillTable();
    view_->update();
    updateControls();
}

// Only asks the worker to stop. The window stays busy until the results are posted and solveEnded
// has run.
void FrmCompare::stop() { stop_.store(true, std::memory_order_relaxed); }

// Starts a solve of the current fields and the added designs. The worker gets its own copy of the
// list, so the window's lists are not shared between threads.
void FrmCompare::compare() {
    if (busy())
        return;
    std::vector<CompareDesign> designs;
    designs.push_back({CurrentName, sources_.currentDesign()});
    // A run set aside earlier is older than the fields just read and must not replace their
    // result.
    pendingRun_.reset();
    const QString taken = takenAt("fields");
    designs.insert(designs.end(), added_.begin(), added_.end());
    // Cleared before the thread starts, or an earlier Stop would end this solve too.
    stop_.store(false, std::memory_order_relaxed);
    status_->setText(designs.size() == 1 ? QStringLiteral("Solving the current design ...")
                                         : QStringLiteral("Solving %1 designs ...").arg(designs.size()));
    setCursor(Qt::BusyCursor);
    // A std::thread that is still joinable must not be assigned to, as that ends the program; the
    // busy check above and the join in solveEnded keep to this.
    worker_ = std::thread([this, taken, designs = std::move(designs)] {
        std::vector<Compared> results;
        std::size_t k = 0;
        for (CompareResult& result : SolveComparison(designs, stop_)) {
            Compared c;
            if (k == 0)
                c.taken = taken;
            // The colours repeat after four: designs 0 to 3 have their own, and a fifth, with k =
            // 4, would be black again.
            c.colour = Colours[k++ % std::size(Colours)];
            // A design that did not complete keeps an empty outline but still takes its place in
            // the list, so the indexes match added_.
            if (result.completed())
                c.outline = BuildEnvelopeOutline(result.calc);
            c.result = std::move(result);
            results.push_back(std::move(c));
        }
        // Widgets may be used only on the window's thread, so the results are moved into a queued
        // call that its event loop runs.
        QMetaObject::invokeMethod(
            this, [this, results = std::move(results)]() mutable { solveEnded(std::move(results)); },
            Qt::QueuedConnection);
    });
    updateControls();
}

void FrmCompare::solveEnded(std::vector<Compared> results) {
    // Posting the results was the worker's last act, so this wait is short. It also frees worker_
    // for the next solve.
    worker_.join();
    unsetCursor();
    compared_ = std::move(results);
    // A run that completed meanwhile is newer than the fields solved.
    if (pendingRun_) {
        compared_.front() = std::move(*pendingRun_);
        pendingRun_.reset();
    }
    showSolved();
    fillTable();
    view_->update();
    updateControls();
    emit solved();
}

// Counts the finished designs in the list as it stands, for use after a solve and after a removal.
// The current design is the one the others are measured against, so its failure is mentioned
// separately.
void FrmCompare::showSolved() {
    int completed = 0;
    for (const Compared& c : compared_)
        completed += c.result.completed() ? 1 : 0;
    QString text = QStringLiteral("%1 of %2 designs solved.").arg(completed).arg(compared_.size());
    if (!compared_.empty() && !compared_.front().result.completed())
        text += QStringLiteral(" The current design did not solve, so there are no differences to show.");
    status_->setText(text);
}

// Rebuilds the table from compared_. The results are copied in the same order, so a column's
// design number also indexes compared_ for its colour and time.
void FrmCompare::fillTable() {
    std::vector<CompareResult> results;
    for (const Compared& c : compared_)
        results.push_back(c.result);
    const CompareTable t = BuildCompareTable(results, unit());
    QStringList headings;
    // The current design says when it was taken: "(run at 14:05:12)".
    for (const CompareTable::Column& column : t.columns)
        headings << q(column.heading) + (column.design == 0 && !compared_.front().taken.isEmpty()
                                             ? QStringLiteral("\n(%1)").arg(compared_.front().taken)
                                             : QString());
    QStringList labels;
    for (const std::string& label : t.labels)
        labels << q(label);
    table_->clear();
    // The counts are set before the labels, which apply only to rows and columns that exist.
    table_->setRowCount(static_cast<int>(labels.size()));
    table_->setColumnCount(static_cast<int>(headings.size()));
    table_->setVerticalHeaderLabels(labels);
    table_->setHorizontalHeaderLabels(headings);
    for (std::size_t c = 0; c < t.columns.size(); ++c) {
        const CompareTable::Column& column = t.columns[c];
        // Differences are dark grey, and a design's column has the colour of its outline entry,
        // which links the table to the drawing.
        const QColor colour = column.difference ? QColor(60, 60, 60) : compared_[column.design].colour;
        if (!column.difference)
            table_->horizontalHeaderItem(static_cast<int>(c))->setForeground(colour);
        for (std::size_t r = 0; r < t.cells.size(); ++r) {
            const QString text = q(t.cells[r][c]);
            if (text.isEmpty())
                continue;
            auto* item = new QTableWidgetItem(text);
            item->setToolTip(text);
            item->setForeground(colour);
            // The first row keeps the default left alignment; the rows below it are aligned right.
            if (r > 0)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            table_->setItem(static_cast<int>(r), static_cast<int>(c), item);
        }
    }
    table_->resizeColumnsToContents();
    // Three designs and their two differences beside the labels at the
    // window's opening size: a longer cell shows whole in its tip.
    for (int c = 0; c < table_->columnCount(); ++c)
        table_->setColumnWidth(c, std::min(table_->columnWidth(c), 170));
}

// Gives the index in added_ of the selected column's design, or -1 when nothing is selected or the
// column is the current design's, which therefore cannot be removed.
int FrmCompare::selectedDesign() const {
    const QList<QTableWidgetSelectionRange> ranges = table_->selectedRanges();
    if (ranges.isEmpty())
        return -1;
    const bool reference = !compared_.empty() && compared_.front().result.completed();
    // Columns: the current design, then each design (and its difference).
    const int column = ranges.front().leftColumn();
    // With differences, columns 1 and 2 both give design 1, and 3 and 4 give design 2, while
    // column 0 gives 0. Without a solved current design there are no difference columns, so the
    // column number is the design number.
    const int design = reference ? (column + 1) / 2 : column;
    return design >= 1 && design <= static_cast<int>(added_.size()) ? design - 1 : -1;
}

// Sets each button from the present state, so it must run after a solve starts or ends and
// whenever the designs, the runs or the selection change. Stop is enabled only during a solve.
void FrmCompare::updateControls() {
    const bool idle = !busy();
    const bool room = static_cast<int>(added_.size()) < MaxDesigns;
    addFile_->setEnabled(idle && room);
    addRun_->setEnabled(idle && room && !offered_.empty());
    runs_->setEnabled(!offered_.empty());
    remove_->setEnabled(idle && selectedDesign() >= 0);
    compare_->setEnabled(idle);
    stopButton_->setEnabled(!idle);
    copy_->setEnabled(!compared_.empty());
    const QString full = QStringLiteral("At most %1 designs beside the current design").arg(MaxDesigns);
    addFile_->setToolTip(room ? QStringLiteral("Add a design file to the comparison") : full);
    addRun_->setToolTip(room ? QStringLiteral("Add the chosen run of the main window") : full);
}
