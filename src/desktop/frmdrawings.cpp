/*
 * Runs a window that draws one completed calculation as a profile, a gore pattern and a station
 * table, and follows a newer run while it solves. A run comes in through solveStarted, then
 * attemptStarted for its attempts, with a timer repainting the profile, and leaves through
 * solveEnded. Only a completed run replaces design_, from which outline_ and pattern_ are built;
 * otherwise the older design stays. The exports write pattern_, and updateControls enables their
 * buttons from design_, live_ and fullSize_. designLineShown_ tells whether the status line still
 * names the design, so that a change of unit rewrites only that text.
 */
#include "desktop/frmdrawings.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QIODevice>
#include <QLabel>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>

#include "core/base/numberformat.h"
#include "core/drawing/drawingfigures.h"
#include "core/drawing/dxf.h"
#include "core/drawing/stationtable.h"
#include "desktop/export/fullsizeprint.h"
#include "desktop/export/qtext.h"
#include "desktop/export/svgexport.h"
#include "desktop/fullsizeexport.h"
#include "desktop/printtiles.h"
#include "desktop/support/messages.h"
#include "desktop/support/named.h"
#include "desktop/support/paperbox.h"
#include "desktop/support/printdialogs.h"
#include "desktop/support/savefile.h"
#include "desktop/support/unitsbox.h"
#include "desktop/views/drawingviews.h"
#include "desktop/views/stationtableview.h"

namespace {

// Milliseconds: 1000 / 34 is about 29.4 refreshes a second, where 33 would already give 30.3.
constexpr int LiveRefreshMs = 34; // at most 30 refreshes a second

// A line over a view; long names are cut at the window's edge rather than
// widening it.
QLabel* caption(QWidget* owner, const char* name) {
    auto* label = named(new QLabel(owner), name);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return label;
}

} // namespace

// Qt::Window makes this a window of its own although it has an owner, which still deletes it. The
// signals are connected after the widgets exist, since the handlers and updateControls() reach
// across most of them.
FrmDrawings::FrmDrawings(QWidget* owner) : QWidget(owner, Qt::Window) {
    setObjectName(QStringLiteral("FrmDrawings"));
    setWindowTitle(QStringLiteral("Gorecraft Drawings"));
    resize(1100, 700);

    // The bar in two rows, the view's and the exports', so a narrow
    // window keeps every control whole.
    auto* bar = new QHBoxLayout;
    auto* exportBar = new QHBoxLayout;
    units_ = addUnitsBox(this, bar);
    rightsAndLefts_ = named(new QCheckBox(QStringLiteral("&Rights and lefts"), this), "ChkRightsAndLefts");
    bar->addWidget(rightsAndLefts_);
    fit_ = named(new QPushButton(QStringLiteral("&Fit"), this), "CmdFit");
    fit_->setToolTip(QStringLiteral("Show the whole drawings again (Ctrl+0); a double-click fits one"));
    bar->addWidget(fit_);
    bar->addStretch(1);
    saveSvg_ = named(new QPushButton(QStringLiteral("Save S&VG ..."), this), "CmdSaveSvg");
    saveDxf_ = named(new QPushButton(QStringLiteral("Save &DXF ..."), this), "CmdSaveDxf");
    bar->addWidget(saveSvg_);
    bar->addWidget(saveDxf_);
    exportBar->addStretch(1);
    paper_ = newPaperBox(this);
    exportBar->addWidget(paper_);
    outlineOnly_ = named(new QCheckBox(QStringLiteral("&Outline only"), this), "ChkOutlineOnly");
    outlineOnly_->setToolTip(QStringLiteral("Print only the pages the pattern's lines cross, to trace the "
                                            "outline onto the fabric"));
    exportBar->addWidget(outlineOnly_);
    pages_ = named(new QLabel(this), "LblPages");
    // Room for a count of four digits, so the buttons beside the label keep their places as the
    // count goes from "1 page" into the thousands.
    pages_->setMinimumWidth(QFontMetrics(font()).horizontalAdvance(QStringLiteral("0000 pages")));
    exportBar->addWidget(pages_);
    print_ = named(new QPushButton(QStringLiteral("&Print Full Size ..."), this), "CmdPrintFullSize");
    exportBar->addWidget(print_);
    printTiles_ = named(new QPushButton(QStringLiteral("Print &Tiles ..."), this), "CmdPrintTiles");
    printTiles_->setToolTip(
        QStringLiteral("Print the full-size tiles on a printer at 100 %, tiled for its paper"));
    exportBar->addWidget(printTiles_);

    profileCaption_ = caption(this, "LblProfileCaption");
    showLastGood_ = named(new QPushButton(QStringLiteral("Show &Last Good Design"), this), "CmdShowLastGood");
    showLastGood_->setToolTip(QStringLiteral("Leave the attempts of the last run for the profile of the "
                                             "design the pattern shows"));
    // The views are handed the window's members once, here. After a change to them this class
    // calls only update() or fitDrawing(), so a method that alters the design, the outline, the
    // pattern or the live search has to ask for the repaint itself.
    profile_ = new ProfileView(this, live_, design_, outline_);
    patternCaption_ = caption(this, "LblPatternCaption");
    patternView_ = new PatternView(this, design_, pattern_);
    readout_ = named(new QLabel(this), "LblReadout");
    // One line high, text or none, so the views keep their size as the
    // pointer comes and goes.
    readout_->setText(QStringLiteral("Along"));
    // Measured while the sample word still stands in the label; clearing it first would leave no
    // line of text to measure.
    readout_->setMinimumHeight(readout_->sizeHint().height());
    readout_->clear();
    status_ = named(new QLabel(this), "LblStatus");
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    status_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    status_->setWordWrap(true);
    // Three lines high whatever it says: a long report of a search that did
    // not converge scrolls in its place instead of shrinking the views.
    auto* statusArea = named(new QScrollArea(this), "ScrStatus");
    statusArea->setWidget(status_);
    statusArea->setWidgetResizable(true);
    statusArea->setFrameShape(QFrame::NoFrame);
    // The label wraps its words and is resized to the area's width, so long text grows downwards
    // and only the vertical bar is needed.
    statusArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With a line spacing of 15 pixels, for example, this is 3 * 15 + 6 = 51 pixels.
    statusArea->setFixedHeight(3 * QFontMetrics(font()).lineSpacing() + 6);
    fieldsNotice_ = named(new QLabel(this), "LblFieldsNotice");
    fieldsNotice_->setText(QStringLiteral("The main window's fields hold another design than the one drawn: "
                                          "Calculate to draw them."));
    fieldsNotice_->setStyleSheet(QStringLiteral("color: #a04000;"));
    fieldsNotice_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    fieldsNotice_->hide();
    // Filled once, after status_ has been created. The SVG, DXF and full-size saves all pass this
    // one record on, so they share its window, title and status line.
    saves_.window = this;
    saves_.title = QStringLiteral("Gorecraft Drawings");
    saves_.status = status_;

    auto* profileHead = new QHBoxLayout;
    profileHead->addWidget(profileCaption_, 1);
    profileHead->addWidget(showLastGood_);
    // The station table beside the profile, which leaves room at its sides.
    stations_ = new StationTableView(this);
    copyTable_ = named(new QPushButton(QStringLiteral("&Copy Table"), this), "CmdCopyTable");
    copyTable_->setToolTip(
        QStringLiteral("Copy the station table as tab-separated text (Ctrl+C on the table)"));
    auto* table = new QVBoxLayout;
    table->addWidget(stations_, 1);
    table->addWidget(copyTable_, 0, Qt::AlignRight);
    auto* top = new QHBoxLayout;
    top->addWidget(profile_, 1);
    top->addLayout(table, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addLayout(exportBar);
    layout->addWidget(fieldsNotice_);
    layout->addLayout(profileHead);
    // Stretch 3 here against 2 for the pattern: of 500 pixels to share, the profile and table get
    // about 300 and the pattern 200. The other rows have no stretch and do not grow with the
    // window.
    layout->addLayout(top, 3);
    layout->addWidget(patternCaption_);
    layout->addWidget(patternView_, 2);
    layout->addWidget(readout_);
    layout->addWidget(statusArea);

    // Only sets the interval. The timer runs from solveStarted() to solveEnded(), so an idle
    // window has no ticks.
    liveTimer_.setInterval(LiveRefreshMs);
    connect(&liveTimer_, &QTimer::timeout, this, &FrmDrawings::refreshLive);
    // The captions and the table hold figures in the old unit and are written again. The status
    // line is rewritten only while it still names the design; a report of a save or a run must
    // outlive a change of unit.
    connect(units_, &QComboBox::currentIndexChanged, this, [this] {
        update();
        profile_->setUnit(unit());
        patternView_->setUnit(unit());
        updateCaptions();
        showStations();
        if (designLineShown_)
            showDesignLine();
    });
    // The casts give the list one element type, which the loop cannot deduce from two different
    // view classes. Both views write to the same readout line.
    for (ZoomView* view : {static_cast<ZoomView*>(profile_), static_cast<ZoomView*>(patternView_)})
        view->setReadoutHandler([this](const QString& text) { readout_->setText(text); });
    auto fitBoth = [this] {
        profile_->fitDrawing();
        patternView_->fitDrawing();
    };
    connect(fit_, &QPushButton::clicked, this, fitBoth);
    // A shortcut on the window works whichever of its controls has the focus.
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_0), this), &QShortcut::activated, this, fitBoth);
    connect(rightsAndLefts_, &QCheckBox::toggled, this, [this] { rebuildPattern(); });
    connect(paper_, &QComboBox::currentIndexChanged, this, [this] {
        clearNews();
        updateControls();
    });
    connect(outlineOnly_, &QCheckBox::toggled, this, [this] {
        clearNews();
        updateControls();
    });
    connect(saveSvg_, &QPushButton::clicked, this, &FrmDrawings::saveSvg);
    connect(saveDxf_, &QPushButton::clicked, this, &FrmDrawings::saveDxf);
    connect(print_, &QPushButton::clicked, this, &FrmDrawings::printFullSize);
    connect(showLastGood_, &QPushButton::clicked, this, &FrmDrawings::showLastGoodDesign);
    connect(copyTable_, &QPushButton::clicked, this, &FrmDrawings::copyTable);
    connect(printTiles_, &QPushButton::clicked, this, &FrmDrawings::printTiles);
    // Brings the buttons, the page count and the captions to their state without a design, so
    // nothing can be exported before the first run completes.
    updateControls();
}

// show() alone would leave a window that is already open behind the others; raising and activating
// it brings it to the front.
void FrmDrawings::openWindow() {
    show();
    raise();
    activateWindow();
}

DrawingUnit FrmDrawings::unit() const { return unitOf(units_); }

Paper FrmDrawings::paper() const { return paperOf(paper_); }

bool FrmDrawings::outlineOnly() const { return outlineOnly_->isChecked(); }

// Takes over a completed calculation. The order matters: the outline and the pattern are built
// from design_, and rebuildPattern() ends in updateControls(), which writes the captions from
// runSinceDesign_ and the kept attempts, so both are reset first.
void FrmDrawings::showDesign(const Calculation& calc) {
    design_ = calc;
    runSinceDesign_ = false;
    // Attempts still kept would win over the design in updateCaptions(), and the profile would go
    // on being named after the earlier run.
    live_.dropKept();
    outline_ = BuildEnvelopeOutline(*design_);
    profile_->fitDrawing();
    rebuildPattern();
    showStations();
    // A new design's table starts at the mouth.
    stations_->scrollToTop();
    showDesignLine();
}

// A print refused for the paper or the pages chosen before is no longer
// the news once they change; any other line stands.
void FrmDrawings::clearNews() {
    // The refusal is recognised by its text: if a save has since written its own line, the texts
    // differ and that line stays. During a run the status belongs to the run. The remembered text
    // is forgotten in either case, so it cannot match at a later change.
    if (!live_.active() && !printProblem_.isEmpty() && status_->text() == printProblem_)
        showDesignLine();
    printProblem_.clear();
}

// Without a drawn design there is nothing for the fields to differ from, so the notice stays
// hidden even on a mismatch. It is worked out only at this call; a later change of design needs
// another.
void FrmDrawings::showFieldsMatch(bool match) { fieldsNotice_->setVisible(design_.has_value() && !match); }

// The status line names the design in the drawing unit until a save or a
// run puts something else there.
void FrmDrawings::showDesignLine() {
    // The flag goes with the text: whoever writes another lasting message clears it, or the next
    // change of unit would replace that message with the design's name. Without a design the old
    // text stays, but is no longer taken for a design line.
    designLineShown_ = design_.has_value();
    if (design_)
        status_->setText(q(DesignLine(design_->inputs, unit())));
}

// An unchanged marking returns early and saves building the pattern again. A new one is stored
// even before there is a design, and rebuildPattern() applies it once a design arrives.
void FrmDrawings::setPanelMarking(const PanelMarking& marking) {
    if (marking.settings == marking_.settings && marking.panelsInUse == marking_.panelsInUse)
        return;
    marking_ = marking;
    // The same pattern with other marks: the view keeps its place.
    if (design_)
        pattern_ = BuildGorePattern(*design_, rightsAndLefts_->isChecked(), marking_);
    // The page count is taken from the pattern, so it is worked out again for the new marks.
    updateControls();
    patternView_->update();
}

// Builds the pattern from the design, the pair checkbox and the marking. Unlike setPanelMarking()
// it fits the view again. It also repaints the profile, which showDesign() relies on for its new
// outline. Ticking the checkbox without a design builds nothing.
void FrmDrawings::rebuildPattern() {
    if (design_)
        pattern_ = BuildGorePattern(*design_, rightsAndLefts_->isChecked(), marking_);
    // Another pattern, or a pair where there was one piece: seen whole.
    patternView_->fitDrawing();
    updateControls();
    profile_->update();
    patternView_->update();
}

// The rows are computed from the design alone and the unit is applied when they are shown, so this
// serves both a new design and a change of unit.
void FrmDrawings::showStations() {
    if (design_)
        stations_->showRows(StationRows(*design_), unit());
}

// Needs only a design, not the end of a run: the table goes on showing design_ while another one
// is solved.
void FrmDrawings::copyTable() {
    if (!design_)
        return;
    stations_->copyToClipboard();
    designLineShown_ = false;
    status_->setText(QStringLiteral("Station table copied: %1 rows in %2.")
                         .arg(stations_->rowCount())
                         .arg(unit() == DrawingUnit::Centimetres ? QStringLiteral("centimetres")
                                                                 : QStringLiteral("inches")));
}

void FrmDrawings::updateControls() {
    // While a run solves, the pattern is the previous design's: a file saved
    // then would be taken for the design being solved. One export at a time:
    // none while a print is being written.
    const bool ready = design_.has_value() && !live_.active();
    // fullSize_ is set from the start of a full-size print until fullSizeFinished(), which is how
    // long the saves and a second such print wait.
    const bool free = ready && !fullSize_;
    saveSvg_->setEnabled(free);
    saveDxf_->setEnabled(free);
    print_->setEnabled(free);
    printTiles_->setEnabled(ready);
    // Offered only when there is something to leave and something to return to: attempts kept from
    // a run that has ended, and an earlier design.
    showLastGood_->setEnabled(!live_.active() && live_.kept() && design_.has_value());
    updateCaptions();
    fit_->setEnabled(design_.has_value());
    copyTable_->setEnabled(design_.has_value());
    if (!design_) {
        pages_->clear();
        return;
    }
    // A pattern beyond a drawing's size has no grid to count.
    if (PatternSizeProblem(pattern_)) {
        pages_->setText(QStringLiteral("too large to print"));
        return;
    }
    // The count follows from the pattern, the paper and the outline choice, so whatever changes
    // one of them must call this method. The drawing unit plays no part in it. printFullSize()
    // puts the label's text into its dialog caption.
    const long long count = FullSizePageCount(pattern_, paper(), outlineOnly());
    pages_->setText(count == 1 ? QStringLiteral("1 page") : QStringLiteral("%1 pages").arg(count));
}

// Each view says whose it is: during a run and after one that did not
// complete, the pattern (and the profile, once asked for) is the design from
// before it.
void FrmDrawings::updateCaptions() {
    // For the profile a running search comes first, then kept attempts, then the design. Say
    // design A is drawn and a run of B fails: the profile is named as the attempts at B, the
    // pattern as "last good design, A (before the last run)". Once the attempts are dropped, the
    // profile takes A's caption too.
    const bool running = live_.active();
    QString lastGood;
    if (design_)
        lastGood = runSinceDesign_
                       ? QStringLiteral("last good design, %1 (before %2)")
                             .arg(q(DesignName(design_->inputs, unit())),
                                  running ? QStringLiteral("this run") : QStringLiteral("the last run"))
                       : q(DesignName(design_->inputs, unit()));
    if (running)
        profileCaption_->setText(
            QStringLiteral("Profile: solving %1 (this run)").arg(q(DesignName(searched_, unit()))));
    else if (live_.kept())
        profileCaption_->setText(QStringLiteral("Profile: the attempts at %1 (the last run, not completed)")
                                     .arg(q(DesignName(searched_, unit()))));
    else
        profileCaption_->setText(
            QStringLiteral("Profile: %1").arg(design_ ? lastGood : QStringLiteral("no design yet")));
    if (design_)
        patternCaption_->setText(QStringLiteral("Pattern: %1").arg(lastGood));
    else
        patternCaption_->setText(running
                                     ? QStringLiteral("Pattern: none yet, it appears when a run completes")
                                     : QStringLiteral("Pattern: no design yet"));
}

// Switches the window to following a run. updateControls() comes after live_, searched_ and
// runSinceDesign_ are set, because the buttons and captions are worked out from them. design_ is
// left alone, so its pattern stays in view.
void FrmDrawings::solveStarted(const Calculation& calc) {
    live_.start(calc.solver);
    searched_ = calc.inputs;
    runSinceDesign_ = true;
    liveTimer_.start();
    // A "Saved ..." line left standing would be read as the new design's.
    designLineShown_ = false;
    status_->setText(
        QStringLiteral("Solving %1. Saving waits until the run ends.").arg(q(DesignName(searched_, unit()))));
    updateControls();
    profile_->update();
    patternView_->update();
}

// A hidden window counts the attempts and takes up the search at its next
// attempt once shown.
void FrmDrawings::attemptStarted(const SolverState& state) {
    // Nothing is repainted here. The attempt is only recorded, and the timer's next refreshLive()
    // draws it, so quick attempts do not each cost a repaint.
    if (isVisible())
        live_.attemptStarted(state);
    else
        live_.attemptPassed(state);
}

void FrmDrawings::refreshLive() {
    // The visibility test comes first, so a hidden window does not call refresh() at all.
    if (isVisible() && live_.refresh())
        profile_->update();
}

// The live search is ended for every outcome before anything else is updated, since
// updateControls() asks it whether a run is still active. A completed run is shown even if it was
// not being followed; any other outcome then changes nothing, and the status line stays.
void FrmDrawings::solveEnded(const RunOutcome& outcome, const Calculation& calc) {
    liveTimer_.stop();
    const bool wasLive = live_.end(outcome, calc.solver);
    if (outcome.status == RunStatus::Completed) {
        showDesign(calc);
        return;
    }
    if (!wasLive)
        return;
    QString text;
    switch (live_.ending()) {
    case LiveSearch::Ending::NoConvergence:
        // An outcome that ends this way must carry its noConvergence details, which are
        // dereferenced here.
        text = q(JoinLines(NoConvergenceLines(*outcome.noConvergence), "\n"));
        break;
    case LiveSearch::Ending::Stopped:
        text = QStringLiteral("Stopped by you at attempt %1.").arg(live_.attempt());
        break;
    case LiveSearch::Ending::Failed:
        text = q("The run failed with " + runerror::phrase(live_.errorNumber(), live_.reason()) + ".");
        break;
    case LiveSearch::Ending::Refused: text = q(live_.reason()); break;
    case LiveSearch::Ending::None: break;
    }
    if (design_)
        text += QStringLiteral("\nThe pattern below is the last design that closed.");
    designLineShown_ = false;
    status_->setText(text);
    updateControls();
    profile_->update();
    patternView_->update();
}

// Dropping the kept attempts is enough: updateControls() then disables this button and renames the
// profile, and the repaint follows. The report in the status line stays to be read.
void FrmDrawings::showLastGoodDesign() {
    if (live_.active() || !design_)
        return;
    live_.dropKept();
    updateControls();
    profile_->update();
}

void FrmDrawings::saveSvg() {
    // The same conditions disable the button; they are tested again for calls that do not come
    // through it. While a run is active, pattern_ still belongs to the design before it.
    if (!design_ || live_.active())
        return;
    // Refused before a file is chosen, as the batch command refuses --svg.
    if (const std::optional<std::string> problem = PatternSizeProblem(pattern_)) {
        designLineShown_ = false;
        status_->setText(q(*problem));
        return;
    }
    if (savefile::save(saves_, QStringLiteral("Save SVG"), QStringLiteral("GORE.svg"),
                       QStringLiteral("SVG drawing (*.svg)"), [this](QIODevice& device, QString* error) {
                           return writeSvg(device, pattern_, unit(), SvgTitle(pattern_), error);
                       }))
        designLineShown_ = false;
}

void FrmDrawings::saveDxf() {
    if (!design_ || live_.active())
        return;
    const DxfUnit dxfUnit = DxfUnitFor(unit());
    // The title is built before the DXF version is known, so it cannot depend on it; only the text
    // is made per version. The lambda refers to these locals and must not be kept beyond this
    // call.
    const std::string title = DxfTitle(*design_, pattern_, unit());
    if (savefile::saveDxf(saves_, dxfUnit, QStringLiteral("Save DXF in %1"), QStringLiteral("GORE"),
                          [&](DxfVersion version) { return DxfText(pattern_, dxfUnit, title, version); }))
        designLineShown_ = false;
}

// Only starts the print: it checks, asks for a file, sets up the exporter and its progress dialog,
// and returns while pages are still being written. The rest happens in fullSizeFinished().
void FrmDrawings::printFullSize() {
    if (!design_ || live_.active() || fullSize_)
        return;
    const Paper chosen = paper();
    if (const std::optional<std::string> problem = FullSizePagesProblem(pattern_, chosen, outlineOnly())) {
        designLineShown_ = false;
        // Remembered so that clearNews() can take the refusal away once another paper or page
        // choice is made.
        printProblem_ = q(*problem);
        status_->setText(printProblem_);
        return;
    }
    // The page count stands in the window and in the dialog's caption.
    const QString caption =
        QStringLiteral("Print Full Size: %1 on %2").arg(pages_->text(), q(PaperName(chosen)));
    const QString path = savefile::chooseTarget(saves_, caption, QStringLiteral("GORE.pdf"),
                                                QStringLiteral("PDF document (*.pdf)"));
    // No file was chosen. Nothing has been created or disabled yet, so there is nothing to undo.
    if (path.isEmpty())
        return;

    // A print on sheets runs to hundreds of pages: written on a thread of its
    // own, the window serving events meanwhile.
    fullSize_ = new FullSizeExport({path, pattern_, *design_, chosen, unit(), outlineOnly()}, this);
    fullSize_->setObjectName(QStringLiteral("FullSizeExport"));
    // Within MaxFullSizePages, checked above.
    const int pages = static_cast<int>(FullSizePageCount(pattern_, chosen, outlineOnly()));
    progress_ = new QProgressDialog(QStringLiteral("Writing page 1 of %1").arg(pages),
                                    QStringLiteral("Cancel"), 0, pages, this);
    progress_->setObjectName(QStringLiteral("DlgFullSizeProgress"));
    progress_->setWindowTitle(QStringLiteral("Print Full Size"));
    // Modeless: the drawings stay to be looked at, only the exports wait.
    progress_->setWindowModality(Qt::NonModal);
    // By default the dialog would reset and hide itself on reaching its maximum, but the last page
    // written is not yet the end of the export. It stays until fullSizeFinished() deletes it.
    progress_->setAutoClose(false);
    progress_->setAutoReset(false);
    progress_->setMinimumDuration(500);
    progress_->setValue(0);
    // Cancelling is only a request. The exporter answers with its finished signal, and until then
    // fullSize_ stays set and the saves stay disabled.
    connect(progress_, &QProgressDialog::canceled, fullSize_, &FullSizeExport::cancel);
    // The label names the page being worked on, the bar those done. Of 12 pages, after 3 are
    // written it says "page 4 of 12" with the bar at 3; after the last, min() holds it at 12
    // instead of 13.
    connect(fullSize_, &FullSizeExport::pageWritten, progress_, [this](int written, int total) {
        progress_->setLabelText(
            QStringLiteral("Writing page %1 of %2").arg(std::min(written + 1, total)).arg(total));
        progress_->setValue(written);
    });
    connect(fullSize_, &FullSizeExport::finished, this, &FrmDrawings::fullSizeFinished);
    updateControls();
    status_->setText(QStringLiteral("Writing %1").arg(QDir::toNativeSeparators(path)));
    // Started last, with the signals connected and the buttons already updated, so that no
    // progress or early end is missed.
    fullSize_->start();
}

// Runs in answer to the exporter's own signal, so the exporter is released with deleteLater() and
// not deleted while it may still be emitting. Its path is read first, because the pointer is
// cleared next.
void FrmDrawings::fullSizeFinished(bool saved, bool cancelled, const QString& error) {
    const QString path = fullSize_->path();
    fullSize_->deleteLater();
    fullSize_ = nullptr;
    progress_->deleteLater();
    progress_ = nullptr;
    // Must follow the clearing of fullSize_, or the saves would stay disabled.
    updateControls();
    if (cancelled) {
        status_->setText(QStringLiteral("Not saved: %1").arg(QDir::toNativeSeparators(path)));
        return;
    }
    designLineShown_ = false;
    savefile::reportSave(saves_, path, saved, error);
}

// Unlike the full-size PDF, this prints within the call, so the window does not respond until the
// tiles are done; hence the wait cursor.
void FrmDrawings::printTiles() {
    if (!design_ || live_.active())
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Full-size gore pattern"));
    // The tiles follow the paper and margins chosen in the dialog, so the
    // page count is known only once it closes.
    if (!printdialogs::choosePrinter(this, printer, QStringLiteral("Print Tiles at Full Size")))
        return;
    QString error;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool printed = printFullSizeTiles(printer, pattern_, unit(), outlineOnly(),
                                            patternSubject(pattern_, *design_, unit()), &error);
    // Restored before the result is looked at, so that the failure path does not leave the wait
    // cursor standing over its message.
    QApplication::restoreOverrideCursor();
    if (!printed) {
        messages::show(this, {QStringLiteral("Gorecraft Drawings"),
                              {QStringLiteral("The tiles could not be printed:"), error},
                              messages::Icon::Exclamation});
        status_->setText(QStringLiteral("Not printed."));
        return;
    }
    // The output file name is empty when a real printer was chosen, and the printer's name is
    // given instead.
    const QString where = printer.outputFileName().isEmpty()
                              ? printer.printerName()
                              : QDir::toNativeSeparators(printer.outputFileName());
    // The paper named is the one set in the printer, not the choice in the window's paper box,
    // which this print does not use.
    status_->setText(QStringLiteral("Printed the full-size tiles on %1 to %2.")
                         .arg(printer.pageLayout().pageSize().name(), where));
}
